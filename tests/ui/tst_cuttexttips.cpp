// A text from the service that a table cell or a drop-down cuts short can be read whole: a hover
// shows it in the program's plain tooltip, readable and bounded, and over a text shown whole no
// tooltip stands. (A user's name of 200 characters ended in "…" in the Users list, New Order's
// item list and cart with nothing on a hover, and the item chosen showed the field's hint
// "Select Iteam" as its tooltip.)

#include "hotel/alluserpage.h"
#include "hotel/hotel.h"
#include "restaurant/neworderpage.h"
#include "restaurant/restaurant.h"
#include "support/pagekit.h"
#include "ui/datatable.h"
#include "ui/dropdowntextfrom.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <memory>

namespace cuttexttips {

enum class Subject {
    UsersListCell, // the Users list's Name cell
    CartRow, // New Order's cart: the line's item
    ItemListEntry, // New Order's item drop-down, its open list
    ChosenItem, // New Order's item drop-down, the box with its choice
};

const QChar mark(0x2026);

// What a tooltip shows of `whole`: its first 1,000 characters and the mark past them.
QString boundedTip(const QString &whole)
{
    return whole.size() > 1000 ? whole.left(1000) + mark : whole;
}

QByteArray jsonString(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return '"' + escaped.toUtf8() + '"';
}

// The tooltip on screen now, or null.
QLabel *tipOnScreen()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible())
            return qobject_cast<QLabel *>(w);
    }
    return nullptr;
}

// Where a user points at a table's cell: its middle, within the part of it in view.
QPoint cellPoint(QAbstractItemView *view, int row, int column)
{
    return view->visualRect(view->model()->index(row, column))
        .intersected(view->viewport()->rect())
        .center();
}

// The scroll area `widget` stands in, or null.
QScrollArea *scrollAreaOf(QWidget *widget)
{
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(w))
            return scroll;
    }
    return nullptr;
}

} // namespace cuttexttips

Q_DECLARE_METATYPE(cuttexttips::Subject)

class TestCutTextTips : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initHotel();
        initRestaurant();
    }
    void init() { kit_ = std::make_unique<pagekit::Kit>(QStringLiteral("tok-cut-texts")); }
    void cleanup()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        page_.reset();
        kit_.reset();
    }

    void cutTextShowsItsWholeTextInATip_data();
    void cutTextShowsItsWholeTextInATip();

private:
    // The row's subject shown with `name` for its record: the widget a user points at, and where.
    QWidget *subjectShowing(cuttexttips::Subject subject, const QString &name, QPoint *at);
    bool showPage(QWidget *page);

    std::unique_ptr<pagekit::Kit> kit_;
    std::unique_ptr<QWidget> page_;
};

bool TestCutTextTips::showPage(QWidget *page)
{
    page_.reset(page);
    page->resize(1100, 800);
    page->show();
    page->activateWindow();
    return QTest::qWaitForWindowExposed(page) && QTest::qWaitForWindowActive(page);
}

QWidget *TestCutTextTips::subjectShowing(
    cuttexttips::Subject subject, const QString &name, QPoint *at)
{
    using cuttexttips::Subject;
    TestService &service = *kit_->service;
    if (subject == Subject::UsersListCell) {
        service.reply("GET", "/api/users", 200,
            R"([{"id":1,"name":)" + cuttexttips::jsonString(name)
                + R"(,"email":"a@hotel.test","phone":"0171","address":"Road 1","photo":null}])");
        service.reply(
            "GET", "/api/permissions", 200, R"([{"id":1,"name":"all","guard_name":"web"}])");
        auto *list = new AlluserPage;
        if (!showPage(list) || !QTest::qWaitFor([list] { return !list->isBusy(); })
            || list->table()->model()->rowCount() != 1)
            return nullptr;
        *at = cuttexttips::cellPoint(list->table(), 0, 0);
        return list->table()->viewport();
    }

    service.reply("GET", "/api/orders/other-info", 200,
        R"({"tables":[{"id":1,"number":"A1"}],"rooms":[{"id":5,"number":"101"}],)"
        R"("vat":{"percent":"15"}})");
    service.reply("GET", "/api/food-categories", 200, R"([{"id":1,"name":"Lunch"}])");
    service.reply("GET", "/api/food-types", 200, R"([{"id":1,"name":"Rice"}])");
    service.reply("GET", "/api/items", 200,
        R"([{"id":3,"name":)" + cuttexttips::jsonString(name)
            + R"(,"price":20},{"id":4,"name":"Tea","price":20}])");
    auto *order = new NewOrderPage;
    if (!showPage(order) || !QTest::qWaitFor([order] { return !order->isLoading(); }))
        return nullptr;
    DropdownTextFrom *item = order->iteamField();
    QWidget *box = item->focusProxy();
    // The item's row in the open list, as a user points at it.
    const auto openList = [box]() -> QAbstractItemView * {
        QTest::mouseClick(box, Qt::LeftButton);
        QWidget *popup = QApplication::activePopupWidget();
        auto *list = popup ? popup->findChild<QAbstractItemView *>() : nullptr;
        return list && QTest::qWaitForWindowExposed(popup) ? list : nullptr;
    };
    QAbstractItemView *list = openList();
    if (!list)
        return nullptr;
    if (subject == Subject::ItemListEntry) {
        *at = cuttexttips::cellPoint(list, 0, 0);
        return list->viewport();
    }
    // Picked with a click on its row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cuttexttips::cellPoint(list, 0, 0));
    if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); })
        || item->currentChoice() != name)
        return nullptr;
    switch (subject) {
    case Subject::ChosenItem:
        *at = box->rect().center();
        return box;
    case Subject::CartRow: {
        QTest::mouseClick(order->addButton(), Qt::LeftButton);
        DataTable *cart = order->iteamdatatable();
        if (!QTest::qWaitFor([cart] { return cart->model()->rowCount() == 1; }))
            return nullptr;
        // Scrolled to, as a user scrolls the form down to its cart once it has grown its row.
        QScrollArea *scroll = cuttexttips::scrollAreaOf(cart);
        *at = cuttexttips::cellPoint(cart, 0, 0);
        const bool inView = QTest::qWaitFor([&] {
            if (scroll)
                scroll->ensureWidgetVisible(cart);
            return cart->viewport()->visibleRegion().contains(*at);
        });
        return inView ? cart->viewport() : nullptr;
    }
    case Subject::ItemListEntry:
    case Subject::UsersListCell:
        break;
    }
    return nullptr;
}

void TestCutTextTips::cutTextShowsItsWholeTextInATip_data()
{
    using cuttexttips::Subject;
    QTest::addColumn<Subject>("subject");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip"); // what a hover shows; empty: no tooltip

    const QString longName
        = QStringLiteral("Abdullah Al Mamun Chowdhury of the Grand Lakeside Hotel ").repeated(4).left(200);
    const QString longMarkup = QStringLiteral("<b>x</b> <img src=\"y.png\"> <i>y</i> ").repeated(7);
    const QString hugeName = QStringLiteral("Wide ").repeated(20000);
    const std::pair<const char *, Subject> subjects[] = {
        {"users list", Subject::UsersListCell},
        {"cart row", Subject::CartRow},
        {"item list", Subject::ItemListEntry},
        {"chosen item", Subject::ChosenItem},
    };
    for (const auto &[where, subject] : subjects) {
        QTest::addRow("%s, 200 characters", where) << subject << longName << longName;
        QTest::addRow("%s, cut markup", where) << subject << longMarkup << longMarkup;
        QTest::addRow("%s, 100,000 characters", where)
            << subject << hugeName << cuttexttips::boundedTip(hugeName);
        QTest::addRow("%s, short markup", where) << subject << "<b>x</b>" << QString();
        QTest::addRow("%s, short", where) << subject << "Amelia" << QString();
    }
}

// A hover over a cut text shows all of it (up to the bound), as it stands, in the tooltip's own
// colours, and no taller than the screen; over a text shown whole, nothing.
void TestCutTextTips::cutTextShowsItsWholeTextInATip()
{
    QFETCH(cuttexttips::Subject, subject);
    QFETCH(QString, name);
    QFETCH(QString, tip);
    QPoint at;
    QWidget *pointed = subjectShowing(subject, name, &at);
    QVERIFY2(pointed, "the page shows the name");
    if (tip.isEmpty()) {
        QVERIFY(!pagekit::showsToolTipAtRest(pointed, at));
        return;
    }
    const QString problem = pagekit::toolTipProblem(pointed, tip, at);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QLabel *shown = cuttexttips::tipOnScreen();
    QVERIFY(shown);
    QVERIFY(shown->height() < shown->screen()->availableGeometry().height());
}

QTEST_MAIN(TestCutTextTips)
#include "tst_cuttexttips.moc"
