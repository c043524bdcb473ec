// A text from the service that a table cell or a drop-down cuts short can be read whole: a hover
// shows it in the program's plain tooltip, readable and bounded, and over a text shown whole no
// tooltip stands. (A user's name of 200 characters ended in "…" in the Users list, New Order's
// item list and cart with nothing on a hover, and the item chosen showed the field's hint
// "Select Iteam" as its tooltip.)
//
// A cut text ends with its mark where it ends as it is read: at the right of a left-to-right
// text, at the left of a right-to-left one, and after the program's caption where the text
// follows one. (A 200-character Arabic name showed "…" beside its first word, at the right, and
// ended mid-word at the left with no mark, in a list's cell, a drop-down's row and its box.)

#include "hotel/alluserpage.h"
#include "hotel/hotel.h"
#include "restaurant/neworderpage.h"
#include "restaurant/restaurant.h"
#include "support/pagekit.h"
#include "ui/datatable.h"
#include "ui/dropdowntextfrom.h"
#include "ui/elidedlabel.h"
#include "ui/tileview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

namespace cuttexttips {

enum class Subject {
    UsersListCell, // the Users list's Name cell
    CartRow, // New Order's cart: the line's item
    ItemListEntry, // New Order's item drop-down, its open list
    ChosenItem, // New Order's item drop-down, the box with its choice
    NameLabel, // a label of a name
    CaptionedLabel, // a label of a name after the program's caption ("Guest: ")
    RoomTile, // a tile of the room board: "ROOM NO: " and the room's number
};

// Where the mark "…" of a cut line is painted.
enum class MarkAt {
    Right, // at the line's right end
    Left, // at its left end
    Inside, // within the line, neither at its right end nor at its left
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

// The columns of `band` in `picture` that hold ink (a pixel nearer to the colour farthest from
// the band's most common colour, its background, than to the background): for each, its topmost
// and lowest ink rows; {-1, -1} for none. (A fixture's page without the program's dark fill shows
// the white text on light grey.)
QList<std::pair<int, int>> inkColumns(const QImage &picture, const QRect &band)
{
    QHash<QRgb, int> counts;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x)
            ++counts[picture.pixel(x, y)];
    }
    QRgb background = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.value() > counts.value(background))
            background = it.key();
    }
    const auto distance = [background](QRgb c) {
        return std::max({qAbs(qRed(c) - qRed(background)), qAbs(qGreen(c) - qGreen(background)),
            qAbs(qBlue(c) - qBlue(background))});
    };
    int farthest = 0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        farthest = std::max(farthest, distance(it.key()));
    const auto ink = [&](QRgb c) { return farthest > 0 && 2 * distance(c) > farthest; };
    QList<std::pair<int, int>> columns;
    for (int x = band.left(); x <= band.right(); ++x) {
        std::pair<int, int> rows {-1, -1};
        for (int y = band.top(); y <= band.bottom(); ++y) {
            if (ink(picture.pixel(x, y)))
                rows = {rows.first < 0 ? y : rows.first, y};
        }
        columns.append(rows);
    }
    return columns;
}

// Where the mark of the line painted in `band` of `widget` (in `font`) stands, as far as its
// pixels tell: a stretch as wide as two thirds of the mark whose ink is all low dots (no taller
// than a quarter of the font's height, as the mark's are and no letter is) at the line's right
// end, at its left end, or within it; a description of what was found.
QString markPlace(QWidget *widget, const QRect &band, const QFont &font, MarkAt expected)
{
    // From its window, which paints what stands behind it (a drop-down's list has no fill).
    QWidget *window = widget->window();
    const QImage picture = window->grab(QRect(widget->mapTo(window, band.topLeft()), band.size()))
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
    const QList<std::pair<int, int>> columns = inkColumns(picture, picture.rect());
    const QFontMetrics metrics(font);
    const int width = std::max(3, metrics.horizontalAdvance(mark) * 2 / 3);
    const int dot = metrics.height() / 4;
    int left = -1;
    int right = -1;
    for (int x = 0; x < columns.size(); ++x) {
        if (columns.at(x).first >= 0) {
            left = left < 0 ? x : left;
            right = x;
        }
    }
    if (left < 0 || right - left < 4 * width)
        return QStringLiteral("no line of text painted");
    // Whether the columns from `from` on, `width` of them, hold only low dots: ink no taller
    // than a dot, in more than one run of columns (a letter's low stroke joining the next is one).
    const auto dots = [&](int from) {
        int top = INT_MAX;
        int bottom = -1;
        int runs = 0;
        for (int x = from; x < from + width; ++x) {
            if (columns.at(x).first < 0)
                continue;
            runs += x == from || columns.at(x - 1).first < 0 ? 1 : 0;
            top = std::min(top, columns.at(x).first);
            bottom = std::max(bottom, columns.at(x).second);
        }
        return runs > 1 && bottom - top < dot;
    };
    const bool atRight = dots(right + 1 - width);
    const bool atLeft = dots(left);
    bool inside = false;
    for (int x = left + 2 * width; x + 3 * width <= right; ++x)
        inside = inside || dots(x);
    const QString found
        = QStringLiteral("a mark at the right: %1, at the left: %2, inside: %3")
              .arg(atRight ? "yes" : "no", atLeft ? "yes" : "no", inside ? "yes" : "no");
    const bool right_ = expected == MarkAt::Right && atRight && !atLeft;
    const bool left_ = expected == MarkAt::Left && atLeft && !atRight;
    const bool inside_ = expected == MarkAt::Inside && inside && !atRight && !atLeft;
    return right_ || left_ || inside_ ? QString() : found;
}

} // namespace cuttexttips

Q_DECLARE_METATYPE(cuttexttips::Subject)
Q_DECLARE_METATYPE(cuttexttips::MarkAt)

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
    void aCutTextEndsWithItsMarkWhereItEnds_data();
    void aCutTextEndsWithItsMarkWhereItEnds();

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
    if (subject == Subject::NameLabel || subject == Subject::CaptionedLabel) {
        auto *label = subject == Subject::NameLabel
            ? new ElidedLabel(name)
            : new ElidedLabel(QStringLiteral("Guest: "), name);
        if (!showPage(label))
            return nullptr;
        label->resize(420, 40);
        *at = label->rect().center();
        return label;
    }
    if (subject == Subject::RoomTile) {
        auto *view = new TileView(1.2, 12);
        auto *model = new QStandardItemModel(view);
        auto *tile = new QStandardItem(QStringLiteral("ROOM NO: ") + name);
        tile->setData(QColor(0x2E, 0x7D, 0x32), Qt::BackgroundRole);
        tile->setData(QStringList {QStringLiteral("Check In"), QStringLiteral("Check details")},
            TileView::ButtonsRole);
        model->appendRow(tile);
        view->setModel(model);
        view->setColumns(3);
        if (!showPage(view))
            return nullptr;
        const QRect caption = view->tileRect(0);
        *at = QPoint(caption.center().x(), caption.top() + 14);
        return view->viewport();
    }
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
    case Subject::NameLabel:
    case Subject::CaptionedLabel:
    case Subject::RoomTile:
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
        = QStringLiteral("Abdullah Al Mamun Chowdhury of the Grand Lakeside Hotel ")
              .repeated(4)
              .left(200);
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

void TestCutTextTips::aCutTextEndsWithItsMarkWhereItEnds_data()
{
    using cuttexttips::MarkAt;
    using cuttexttips::Subject;
    QTest::addColumn<Subject>("subject");
    QTest::addColumn<QString>("name");
    QTest::addColumn<MarkAt>("mark");

    const QString latin
        = QStringLiteral("Lakeside Grand Hotel of the Old Town ").repeated(6).left(200);
    // Words of tall letters, so that no stretch of them reads as the mark's low dots.
    const QString arabic = QString::fromUtf8("أطلال ظلال الكلا ").repeated(12).left(200);
    const struct {
        const char *where;
        Subject subject;
        MarkAt arabicMark; // where the Arabic name's mark stands
    } subjects[] = {
        {"users list", Subject::UsersListCell, MarkAt::Left},
        {"cart row", Subject::CartRow, MarkAt::Left},
        {"item list", Subject::ItemListEntry, MarkAt::Left},
        {"chosen item", Subject::ChosenItem, MarkAt::Left},
        {"name label", Subject::NameLabel, MarkAt::Left},
        // After the caption, at the end of the name as it is read: its left end.
        {"captioned label", Subject::CaptionedLabel, MarkAt::Inside},
        {"room tile", Subject::RoomTile, MarkAt::Inside},
    };
    for (const auto &row : subjects) {
        QTest::addRow("%s, left to right", row.where) << row.subject << latin << MarkAt::Right;
        QTest::addRow("%s, right to left", row.where) << row.subject << arabic << row.arabicMark;
    }
}

// A text cut short ends with its mark where it ends in reading order, read from the pixels
// painted: a left-to-right name at its right end, a right-to-left one at its left end (or, after
// a caption of the program's own, at the left end of the name, just after the caption).
void TestCutTextTips::aCutTextEndsWithItsMarkWhereItEnds()
{
    using cuttexttips::Subject;
    QFETCH(Subject, subject);
    QFETCH(QString, name);
    QFETCH(cuttexttips::MarkAt, mark);
    QPoint at;
    QWidget *pointed = subjectShowing(subject, name, &at);
    QVERIFY2(pointed, "the page shows the name");

    // The line of text the user reads, in `pointed`: the cell's or row's band, the box's text
    // (without its caret), the tile's caption above its buttons.
    QWidget *painted = pointed;
    QRect line;
    QFont font = pointed->font();
    switch (subject) {
    case Subject::UsersListCell:
    case Subject::CartRow:
    case Subject::ItemListEntry: {
        auto *view = qobject_cast<QAbstractItemView *>(pointed->parentWidget());
        QVERIFY(view);
        line = view->visualRect(view->indexAt(at)).adjusted(1, 1, -1, -1);
        font = view->font();
        break;
    }
    case Subject::ChosenItem: {
        for (QLabel *label : pointed->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                painted = label;
        }
        QVERIFY(painted != pointed);
        line = painted->rect();
        font = painted->font();
        break;
    }
    case Subject::NameLabel:
    case Subject::CaptionedLabel:
        line = pointed->rect();
        break;
    case Subject::RoomTile: {
        auto *view = qobject_cast<TileView *>(pointed->parentWidget());
        QVERIFY(view);
        const QRect tile = view->tileRect(0);
        line = QRect(tile.left() + 4, tile.top() + 4, tile.width() - 8,
            view->buttonRect(0, 0).top() - tile.top() - 8);
        font = view->font();
        break;
    }
    }
    const QFontMetrics metrics(font);
    // Only the rows the text stands in (a row's line under it, a tile's rounded edge left out).
    const int middle = line.center().y();
    line = QRect(line.left(), middle - metrics.height(), line.width(), 2 * metrics.height()) & line;
    QTRY_VERIFY2(cuttexttips::markPlace(painted, line, font, mark).isEmpty(),
        qPrintable(cuttexttips::markPlace(painted, line, font, mark)));
}

QTEST_MAIN(TestCutTextTips)
#include "tst_cuttexttips.moc"
