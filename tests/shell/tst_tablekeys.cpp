// The tables of every list page with real keys, as a clerk without a mouse meets them: the table
// is one stop of Tab, shows its focus on its current row, and lets Tab and Shift+Tab go on; Enter
// on a row does what a click on its edit or view button does (the update page, the details page,
// the edit dialog), Delete asks to delete it and Enter in that question answers "Cancel". A key
// never presses a button that sends at once: a review's status button, or its delete, which
// asks nothing. A click on a row gives the table the keys, as Tab does. The close buttons of the
// photo and video strips are reached and pressed by keys too.

#include "listpagestestkit.h"

#include "app/areas.h"
#include "core/registry.h"
#include "hotel/hotelprofilepage.h"
#include "rooms/updateroompage.h"
#include "support/pagekit.h"
#include "ui/alert.h"
#include "ui/barrierdialog.h"
#include "ui/datatable.h"
#include "ui/listpage.h"
#include "ui/mediastrip.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetable.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace tablekeys {

const QString token = QStringLiteral("tok-table-keys");

// The list pages whose delete button deletes at once, without asking (the reviews' own rule): the
// Delete key leaves it to the mouse.
const QStringList deletingAtOnce {"HotelreviewShowPage", "RoomreviewShowPage"};

// A list page as the work area shows it: a menu button before it, then the page, which loads
// its one record.
struct ListWindow {
    ListWindow(pagekit::Kit &kit, const listpages::Row &row)
    {
        QStringList answers = row.answers;
        answers.append(
            QString::fromLatin1(row.path) + QLatin1Char('|') + QString::fromUtf8(row.good));
        listpages::scriptAnswers(*kit.service, answers);
        auto *layout = new QHBoxLayout(&window);
        menu = new QPushButton(QStringLiteral("All room"));
        menu->setFocusPolicy(Qt::TabFocus);
        layout->addWidget(menu, 0, Qt::AlignTop);
        page = PageTable::instance().build(
            PageDescriptor {QString::fromLatin1(row.name), row.argument});
        layout->addWidget(page, 1);
        window.resize(1400, 800);
        window.show();
        window.activateWindow();
        list = listpages::listPageIn(page);
    }

    // Whether the page shows its one row (its own loads ended) and the keys have brought the
    // focus to its table from the menu, with Tab.
    bool tabToTable()
    {
        if (!list || !QTest::qWaitForWindowActive(&window)
            || !QTest::qWaitFor(
                [this] { return table()->isVisible() && table()->model()->rowCount() == 1; }))
            return false;
        menu->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < 40 && QApplication::focusWidget() != table(); ++i)
            pagekit::keys(&window, "Tab");
        return QApplication::focusWidget() == table();
    }

    // Whether the page shows its one row and a click on the row's text has brought the focus to
    // its table, after a name was typed into the page's first field outside the table where it
    // has one (the banks' add form): a Return that reached that field would send it.
    bool clickIntoTable()
    {
        if (!list || !QTest::qWaitForWindowActive(&window)
            || !QTest::qWaitFor(
                [this] { return table()->isVisible() && table()->model()->rowCount() == 1; }))
            return false;
        for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
            if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()
                && !table()->isAncestorOf(edit)) {
                QTest::mouseClick(edit, Qt::LeftButton);
                if (!QTest::qWaitFor([edit] { return QApplication::focusWidget() == edit; }))
                    return false;
                QTest::keyClicks(edit, QStringLiteral("Agrani"));
                break;
            }
        }
        const QRect cell = table()->visualRect(table()->model()->index(0, 0));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
        return QTest::qWaitFor([this] { return QApplication::focusWidget() == table(); });
    }

    DataTable *table() const { return list->table(); }

    QList<int> ringedRows() const { return pagekit::rowsShowingFocus(table()); }

    QWidget window;
    QPushButton *menu;
    QWidget *page;
    ListPage *list = nullptr;
};

// The box open over the window, if any.
BarrierDialog *openBox()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<BarrierDialog *>(w); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// The changes sent so far, as "METHOD path".
QStringList changesSent(TestService &service)
{
    pagekit::settle(service);
    QStringList sent;
    for (const RecordedRequest &r : service.requests()) {
        if (r.method != "GET" || r.path.contains(QLatin1String("status")))
            sent.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path);
    }
    return sent;
}

// What a press on the table's row did: the page shown in the work area, the box opened, the
// changes sent. The box is closed again, so that the next press starts alike.
QString effectOf(pagekit::Kit &kit, const std::function<void()> &press)
{
    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
    redirectInner(PageDescriptor {QStringLiteral("(none)"), {}});
    const qsizetype before = changesSent(*kit.service).size();
    press();
    const QStringList sent = changesSent(*kit.service).mid(before);
    QStringList effect;
    const PageDescriptor &shown = pageSlots->innerCurrent();
    if (shown.name != QLatin1String("(none)"))
        effect.append(QStringLiteral("page %1 %2 %3")
                          .arg(shown.name, QString::fromLatin1(shown.argument.typeName()),
                              shown.argument.toString()));
    if (BarrierDialog *box = openBox()) {
        effect.append(QStringLiteral("box %1").arg(
            QString::fromLatin1(box->metaObject()->className())));
        box->reject();
        if (!QTest::qWaitFor([] { return openBox() == nullptr; }))
            effect.append(QStringLiteral("(the box stays open)"));
    }
    effect.append(sent);
    return effect.join(QStringLiteral("; "));
}

// Whether the question "Are You Sure To Delete." came, and Enter in it (where its focus stands)
// answered it: it has gone.
bool enterAnswersTheDeleteQuestion()
{
    if (!QTest::qWaitFor([] { return !AlertSeam::openAlerts().isEmpty(); })
        || AlertSeam::history().value(0) != deleteAlertSpec())
        return false;
    const QPointer<Alert> alert = AlertSeam::openAlerts().constFirst();
    QDialog *dialog = alert->dialog();
    if (!QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }))
        return false;
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && dialog->isAncestorOf(focus) ? focus : dialog, Qt::Key_Return);
    return QTest::qWaitFor([&alert] { return alert.isNull(); });
}

} // namespace tablekeys

class TestTableKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initAreas();
    }

    void everyListTableIsOneStopThatShowsItsRow_data() { addListRows(); }
    void everyListTableIsOneStopThatShowsItsRow();
    void enterDoesWhatTheRowsButtonDoes_data();
    void enterDoesWhatTheRowsButtonDoes();
    void deleteAsksAndEnterAnswersCancel_data() { addListRows(); }
    void deleteAsksAndEnterAnswersCancel();
    void photoCloseButtonsTakeTheKeys_data();
    void photoCloseButtonsTakeTheKeys();

private:
    static void addListRows()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < listpages::all().size(); ++i)
            QTest::newRow(listpages::all().at(i).name) << i;
    }
};

// Tab reaches the table once and leaves it either way; while it holds the focus the row the keys
// stand on shows the focus ring, and nothing does once the focus has gone on.
void TestTableKeys::everyListTableIsOneStopThatShowsItsRow()
{
    QFETCH(int, index);
    pagekit::Kit kit(tablekeys::token);
    tablekeys::ListWindow shown(kit, listpages::all().at(index));
    QVERIFY2(shown.tabToTable(), "Tab never reached the table");
    DataTable *table = shown.table();
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(shown.ringedRows(), QList<int> {0});

    pagekit::keys(&shown.window, "Tab");
    QWidget *next = QApplication::focusWidget();
    QVERIFY(next && next != table);
    QCOMPARE(pagekit::focusRingPixels(table->viewport()), 0);
    pagekit::keys(&shown.window, "Backtab");
    QCOMPARE(QApplication::focusWidget(), table);
    QCOMPARE(shown.ringedRows(), QList<int> {0});
    pagekit::keys(&shown.window, "Backtab");
    QVERIFY(QApplication::focusWidget() && QApplication::focusWidget() != table);
    QCOMPARE(pagekit::focusRingPixels(table->viewport()), 0);
}

void TestTableKeys::enterDoesWhatTheRowsButtonDoes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("click"); // the keys came to the table by a click on the row, not Tab
    for (int i = 0; i < listpages::all().size(); ++i) {
        const char *name = listpages::all().at(i).name;
        QTest::addRow("%s, by Tab", name) << i << false;
        QTest::addRow("%s, by a click on the row", name) << i << true;
    }
}

// Enter on the row does what a click on its edit or view button does: opens its update or details
// page or its edit dialog; where the row has no such button (the reviews' status button sends at
// once), nothing. A click on the row's text gives the table the keys on that row as Tab does, and
// Enter then presses no other button of the page: a name typed in the form above the list (the
// banks' "Submit") is not sent.
void TestTableKeys::enterDoesWhatTheRowsButtonDoes()
{
    QFETCH(int, index);
    QFETCH(bool, click);
    pagekit::Kit kit(tablekeys::token);
    tablekeys::ListWindow shown(kit, listpages::all().at(index));
    if (click)
        QVERIFY2(shown.clickIntoTable(), "a click on the row left the focus where it was");
    else
        QVERIFY2(shown.tabToTable(), "Tab never reached the table");
    DataTable *table = shown.table();
    QCOMPARE(shown.ringedRows(), QList<int> {0});

    const QString byKey = tablekeys::effectOf(kit, [&shown] {
        pagekit::keys(&shown.window, "Enter");
    });
    // The focus is back on the table once a box has closed.
    QTRY_COMPARE(QApplication::focusWidget(), table);

    const QList<TableAction> actions = table->tableModel()->actions();
    const auto first = std::find_if(actions.cbegin(), actions.cend(),
        [](TableAction a) { return a == TableAction::Edit || a == TableAction::View; });
    if (first == actions.cend()) {
        QCOMPARE(byKey, QString());
        return;
    }
    QVERIFY2(!byKey.isEmpty(), "Enter did nothing");
    table->scrollTo(table->model()->index(0, table->tableModel()->actionColumn()));
    const QRect button = table->actionButtonRect(0, *first);
    QVERIFY(!button.isEmpty());
    const QString byClick = tablekeys::effectOf(kit, [table, button] {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, button.center());
    });
    QCOMPARE(byKey, byClick);
}

// Delete on the row asks "Are You Sure To Delete." (the reviews' delete, which asks nothing, is
// left to the mouse); Enter in the question answers "Cancel": nothing is sent and the keys are
// back on the table.
void TestTableKeys::deleteAsksAndEnterAnswersCancel()
{
    QFETCH(int, index);
    const listpages::Row &row = listpages::all().at(index);
    pagekit::Kit kit(tablekeys::token);
    tablekeys::ListWindow shown(kit, row);
    QVERIFY2(shown.tabToTable(), "Tab never reached the table");
    DataTable *table = shown.table();
    const QString path = QString::fromLatin1(row.path);
    kit.service->reply("DELETE", path + QStringLiteral("/7"), 200, R"({"message":"Deleted"})");

    pagekit::keys(&shown.window, "Delete");
    if (!table->tableModel()->actions().contains(TableAction::Delete)) {
        QCOMPARE(tablekeys::changesSent(*kit.service), QStringList());
        QVERIFY(AlertSeam::openAlerts().isEmpty());
        return;
    }
    if (tablekeys::deletingAtOnce.contains(QString::fromLatin1(row.name))) {
        pagekit::settle(*kit.service);
        QCOMPARE(tablekeys::changesSent(*kit.service), QStringList());
        QVERIFY(AlertSeam::openAlerts().isEmpty());
        return;
    }
    QVERIFY(tablekeys::enterAnswersTheDeleteQuestion());
    QCOMPARE(tablekeys::changesSent(*kit.service), QStringList());
    QTRY_COMPARE(QApplication::focusWidget(), table);
}

void TestTableKeys::photoCloseButtonsTakeTheKeys_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("photos"); // the photo strip, else the video strip

    const QByteArray room = R"({"room":{"id":5,"hotel_id":1,"number":"305","type":"Suite"},)"
                            R"("roomVideos":[{"id":11,"hotel_id":1,"room_id":5,"video":"abc"}],)"
                            R"("roomPhotos":[{"id":21,"hotel_id":1,"room_id":5,)"
                            R"("photo":"http://127.0.0.1:9/p.jpg"},{"id":22,"hotel_id":1,)"
                            R"("room_id":5,"photo":"http://127.0.0.1:9/q.jpg"}]})";
    const QByteArray hotel
        = R"({"hotel":{"id":1,"name":"Lake View","division_id":"7","district_id":"1",)"
          R"("upozila_id":"2"},"divisions":[{"id":7,"name":"Dhaka"}],)"
          R"("districts":[{"id":1,"name":"Gazipur"}],"upozilas":[{"id":2,"name":"Kaliganj"}],)"
          R"("hotelPhotos":[{"id":1,"photo":"https://127.0.0.1:9/p1.png"}],)"
          R"("hotelVideos":[{"id":4,"video":"abc123"}]})";
    const QStringList roomAnswers {QStringLiteral("/api/room-types|[{\"type\":\"Suite\"}]"),
        QStringLiteral("/api/rooms/5|") + QString::fromUtf8(room)};
    const QStringList hotelAnswers {QStringLiteral("/api/hotel-info|") + QString::fromUtf8(hotel)};
    QTest::newRow("Update Room, a photo") << "UpdateroomPage" << QVariant(qint64(5)) << roomAnswers
                                          << true;
    QTest::newRow("Update Room, a video") << "UpdateroomPage" << QVariant(qint64(5)) << roomAnswers
                                          << false;
    QTest::newRow("Hotel Profile, a photo") << "HotelProfilePage" << QVariant() << hotelAnswers
                                            << true;
    QTest::newRow("Hotel Profile, a video") << "HotelProfilePage" << QVariant() << hotelAnswers
                                            << false;
}

// Tab reaches a picture's close button ("×"), which shows the focus ring; Return presses it, as
// a click does: the question comes, and Enter in it sends nothing.
void TestTableKeys::photoCloseButtonsTakeTheKeys()
{
    QFETCH(QString, page);
    QFETCH(QVariant, argument);
    QFETCH(QStringList, answers);
    QFETCH(bool, photos);

    pagekit::Kit kit(tablekeys::token);
    listpages::scriptAnswers(*kit.service, answers);
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *menu = new QPushButton(QStringLiteral("Hotel Profile"));
    menu->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(menu, 0, Qt::AlignTop);
    QWidget *shown = PageTable::instance().build(PageDescriptor {page, argument});
    layout->addWidget(shown, 1);
    window.resize(1400, 800);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto strip = [shown, photos]() -> MediaStrip * {
        if (auto *room = qobject_cast<UpdateroomPage *>(shown))
            return photos ? room->photoStrip() : room->videoStrip();
        if (auto *hotel = qobject_cast<HotelProfilePage *>(shown))
            return photos ? hotel->photoStrip() : hotel->videoStrip();
        return nullptr;
    };
    QTRY_VERIFY(strip() && strip()->closeButton(0) && strip()->closeButton(0)->isVisible());
    QToolButton *close = strip()->closeButton(0);
    QCOMPARE(pagekit::focusRingPixels(close), 0);

    menu->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < 80 && QApplication::focusWidget() != close; ++i)
        pagekit::keys(&window, "Tab");
    QCOMPARE(QApplication::focusWidget(), close);
    QTRY_VERIFY(pagekit::focusRingPixels(close) > 0);

    pagekit::keys(&window, "Enter");
    QVERIFY(tablekeys::enterAnswersTheDeleteQuestion());
    QCOMPARE(tablekeys::changesSent(*kit.service), QStringList());
    QTRY_COMPARE(QApplication::focusWidget(), close);
}

QTEST_MAIN(TestTableKeys)
#include "tst_tablekeys.moc"
