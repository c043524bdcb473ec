// The client's front desk against the standalone test service, as a new user meets it after
// scripts/run.sh: a guest checked in from the room board (or booked into several rooms) opens
// from the board with the figures sent, takes a payment, changes a room line and checks out, and
// the board frees the room. The real pages in their page slot, the service's own routes served in
// the test process.

#include "standaloneservice.h"

#include "booking/bookingfixtures.h"

#include "booking/allroomdata.h"
#include "booking/bookingpaymentstable.h"
#include "booking/bookingtabset.h"
#include "booking/buttonsheetpage.h"
#include "booking/multipleroombookingpage.h"
#include "booking/singleroombooking.h"
#include "ui/alert.h"
#include "ui/datepicker.h"
#include "ui/formpage.h"
#include "ui/loadfailure.h"
#include "ui/notifications.h"
#include "ui/pagetitlebar.h"
#include "ui/photoblock.h"
#include "ui/seams.h"
#include "ui/slotview.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>

namespace frontdeskpages {

using namespace bookingtest;

// Room `number` as the board the slot shows has it on screen, once the board shows the reply of
// its own load (never what it keeps behind its spinner).
std::optional<allsingleroombooking::Allsingleroombooking> roomOn(
    SlotView &slot, const QString &number)
{
    auto *board = qobject_cast<SingleRoomBooking *>(slot.page());
    return board ? boardRoom(board, number) : std::nullopt;
}

// Clicks button `button` (0 the upper one) of room `number`'s tile on the board the slot shows.
bool pressTile(SlotView &slot, const QString &number, int button)
{
    auto *board = qobject_cast<SingleRoomBooking *>(slot.page());
    return board && clickTileButton(board, number, button);
}

template <class Page> Page *pageIn(SlotView &slot)
{
    return qobject_cast<Page *>(slot.page());
}

// Picks `date` in the picker that a click into the date field `name` opens.
void pickDate(QWidget *page, const QString &name, const QDate &date)
{
    DatePicker::setNextAnswer(date);
    tap(text(page, name));
}

// Types each text into the field of its label, in order, as a user would.
void typeInto(QWidget *page, const QList<QPair<const char *, const char *>> &texts)
{
    for (const auto &[label, value] : texts)
        type(text(page, QString::fromLatin1(label)), QString::fromUtf8(value));
}

// Shows the tab `title` of `set` and returns its page once it shows. While the booking reloads
// after a save the set shows no page, so this waits for the reload to end.
QWidget *showTab(BookingTabSet *set, const QString &title)
{
    for (int i = 0; i < set->tabBar()->count(); ++i) {
        if (set->tabBar()->tabText(i) == title)
            set->tabBar()->setCurrentIndex(i);
    }
    return QTest::qWaitFor([set] { return set->currentPage() != nullptr; }) ? set->currentPage()
                                                                            : nullptr;
}

// The payments the "Payments" tab lists, as "Method Amount".
QStringList listedPayments(QWidget *tab)
{
    auto *payments = qobject_cast<BookingPaymentsTable *>(tab);
    if (!payments)
        return {QStringLiteral("(no table)")};
    const QStringList methods = columnTexts(payments->table(), 1);
    const QStringList amounts = columnTexts(payments->table(), 4);
    QStringList out;
    for (int i = 0; i < methods.size(); ++i)
        out.append(methods[i] + QLatin1Char(' ') + amounts.value(i));
    return out;
}

// The figures the "Checkout" tab shows: Total Bill, Total Paid, Due.
QStringList dueShown(QWidget *tab)
{
    return {
        text(tab, "Total Bill")->text(), text(tab, "Total Paid")->text(), text(tab, "Due")->text()};
}

// The check-in of room 101 from its tile, 5 to 7 March at the normal rate (6000, VAT 900,
// discount 100: 6800), two adults and a child, 1000 paid in cash.
void checkInFromTheBoard(SlotView &slot)
{
    QTRY_VERIFY(roomOn(slot, "101"));
    QVERIFY(pressTile(slot, "101", 0));
    QTRY_VERIFY(pageIn<ButtonSheetPage>(slot));
    auto *form = pageIn<ButtonSheetPage>(slot);
    QTRY_VERIFY(!form->isLoading());
    QTRY_COMPARE(text(form, "Vat/Tax")->text(), QStringLiteral("15"));
    pickDate(form, "Check In", QDate(2024, 3, 5));
    pickDate(form, "Check Out", QDate(2024, 3, 7));
    QVERIFY(pick(choice(form, "Rate Type"), "Normal Rate"));
    QTRY_COMPARE(text(form, "Amount")->text(), QStringLiteral("6000"));
    QVERIFY(pick(choice(form, "Adult"), "2"));
    QVERIFY(pick(choice(form, "Child"), "1"));
    typeInto(form,
        {{"Name", "Asha Rahman"}, {"Phone Number", "01700000000"}, {"Email", "asha@example.com"},
            {"Address", "12 Lake Road"}, {"NID No", "1990123456"}, {"Paid", "1000"},
            {"Discount", "100"}});
    QTRY_COMPARE(text(form, "Total")->text(), QStringLiteral("6800"));
    press(form);
    QTRY_VERIFY(!AlertSeam::history().isEmpty());
    QCOMPARE(AlertSeam::history().last().title, QStringLiteral("Room Booking Successfull"));
    QCOMPARE(notificationTexts(), QStringList {"floating: Room Booking Successfully"});
    for (Alert *alert : AlertSeam::openAlerts())
        alert->close();
    form->titleBar()->backButton()->click();
}

// The multiple-room booking of rooms 103 (1234 a night) and 203 (3566) from its menu page, 5 to 7
// March (9600, VAT 1440, discount 40: 11000), 1000 paid in cash; then the board.
void bookRoomsTogether(SlotView &slot, const QString &photo)
{
    redirectInner(PageDescriptor {QStringLiteral("MultipleRoomBookingPage"), {}});
    QTRY_VERIFY(pageIn<MultipleRoomBookingPage>(slot));
    auto *form = pageIn<MultipleRoomBookingPage>(slot);
    QTRY_VERIFY(!form->isLoading());
    QTRY_COMPARE(text(form, "Vat Percentage")->text(), QStringLiteral("15"));
    typeInto(form,
        {{"Name", "Asha Rahman"}, {"Phone", "01700000000"}, {"Email", "asha@example.com"},
            {"NID Number", "1990123456"}, {"Total Room", "2"}, {"Adult", "2"}, {"Children", "1"}});
    pickDate(form, "Check In", QDate(2024, 3, 5));
    pickDate(form, "Check Out", QDate(2024, 3, 7));
    FileDialogSeam::setNextFiles({photo});
    form->photoBlock()->chooseButton()->click();
    QTRY_COMPARE(form->photoBlock()->text(), QFileInfo(photo).fileName());
    const QStringList rows[]
        = {{"103", "2", "Asha Rahman,Karim Rahman"}, {"203", "1", "Rafi Islam"}};
    for (int i = 0; i < 2; ++i) {
        while (form->rows().size() <= i)
            form->plusButton()->click();
        QVERIFY(pick(form->rows().at(i)->roomField(), rows[i][0]));
        type(form->rows().at(i)->personField(), rows[i][1]);
        type(form->rows().at(i)->namesField(), rows[i][2]);
    }
    QTRY_COMPARE(form->rentField()->text(), QStringLiteral("9600"));
    type(text(form, "Discount"), "40");
    QTRY_COMPARE(text(form, "Total")->text(), QStringLiteral("11000"));
    QVERIFY(pick(choice(form, "Payment Method"), "Cash"));
    type(text(form, "Paid"), "1000");
    press(form);
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Room Booking Successfully"});
    redirectInner(PageDescriptor {QStringLiteral("SingleRoomBooking"), {}});
}

} // namespace frontdeskpages

class TestFrontDeskPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { bookingtest::setUpDesk(); }

    void aBookingMadeAtTheDeskOpensPaysAndChecksOut_data();
    void aBookingMadeAtTheDeskOpensPaysAndChecksOut();
};

void TestFrontDeskPages::aBookingMadeAtTheDeskOpensPaysAndChecksOut_data()
{
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<QString>("room"); // the room whose tile opens the booking
    QTest::addColumn<QStringList>("header"); // Name, Check In, Total Room, Rent, Total
    QTest::addColumn<QString>("person"); // the first room line's persons

    QTest::newRow("check-in") << false << "101"
                              << QStringList {"Asha Rahman", "5-3-2024", "1", "6000", "6800"}
                              << "3";
    QTest::newRow("multiple rooms")
        << true << "103" << QStringList {"Asha Rahman", "5-3-2024", "2", "9600", "11000"} << "2";
}

void TestFrontDeskPages::aBookingMadeAtTheDeskOpensPaysAndChecksOut()
{
    QFETCH(bool, multiple);
    QFETCH(QString, room);
    QFETCH(QStringList, header);
    QFETCH(QString, person);
    using namespace frontdeskpages;
    DeskKit kit;
    StandaloneService desk;
    QVERIFY(desk.isListening());
    QVERIFY(!desk.signIn().isEmpty());
    QTemporaryDir dir;
    SlotView slot(SlotView::Inner);
    slot.resize(1400, 900);
    slot.show();
    redirectInner(PageDescriptor {QStringLiteral("SingleRoomBooking"), {}});

    if (multiple)
        bookRoomsTogether(slot, writeFile(dir, "guest.png", "\x89PNG\r\n\x1a\n"));
    else
        checkInFromTheBoard(slot);
    Notifications::clearHistory();

    // The board shows the room booked; its booking opens with the values sent.
    QTRY_VERIFY(roomOn(slot, room) && roomOn(slot, room)->isBooked());
    QVERIFY(pressTile(slot, room, 0));
    QTRY_VERIFY(pageIn<BookingTabSet>(slot));
    QPointer<BookingTabSet> set = pageIn<BookingTabSet>(slot);
    QTRY_VERIFY(set->currentPage());
    QVERIFY(!set->loadFailure()->isVisibleTo(set));
    QStringList shown;
    for (const char *label : {"Name", "Check In", "Total Room", "Rent", "Total"})
        shown.append(text(set->currentPage(), QString::fromLatin1(label))->text());
    QCOMPARE(shown, header);
    QTRY_COMPARE(listedPayments(showTab(set, "Payments")), QStringList {"Cash 1000"});

    // A payment of 500: told, and listed after the reload that follows it.
    QWidget *tab = showTab(set, "New Payment");
    QVERIFY(tab);
    QTRY_VERIFY(!qobject_cast<FormPage *>(tab)->isLoading());
    QVERIFY(pick(choice(tab, "Payment Method"), "Cash"));
    type(text(tab, "Paid"), "500");
    press(qobject_cast<FormPage *>(tab));
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Payment Successfully"});
    QTRY_COMPARE(listedPayments(showTab(set, "Payments")), (QStringList {"Cash 1000", "Cash 500"}));

    // The first room line takes one guest more.
    Notifications::clearHistory();
    tab = showTab(set, "Booking Detail Info");
    QVERIFY(tab);
    QCOMPARE(tab->findChildren<TextFromPage *>().isEmpty(), false);
    TextFromPage *persons = text(tab, "Person");
    QCOMPARE(persons->text(), person);
    type(persons, QString::number(person.toInt() + 1));
    press(qobject_cast<FormPage *>(tab));
    QTRY_COMPARE(
        notificationTexts(), QStringList {"floating: Booking Details Updated Successfully"});
    QTRY_VERIFY(showTab(set, "Booking Detail Info"));
    QCOMPARE(text(showTab(set, "Booking Detail Info"), "Person")->text(),
        QString::number(person.toInt() + 1));

    // Back on the board, the check-out tab set shows what is due and takes the rest.
    Notifications::clearHistory();
    set->titleBar()->backButton()->click();
    QTRY_VERIFY(roomOn(slot, room));
    QVERIFY(pressTile(slot, room, 1));
    QTRY_VERIFY(pageIn<BookingTabSet>(slot) && pageIn<BookingTabSet>(slot) != set);
    set = pageIn<BookingTabSet>(slot);
    QTRY_VERIFY(set->currentPage());
    tab = set->currentPage();
    const qint64 total = header.last().toLongLong();
    QTRY_COMPARE(
        dueShown(tab), (QStringList {header.last(), "1500", QString::number(total - 1500)}));
    type(text(tab, "Paid"), QString::number(total - 1500));
    press(qobject_cast<FormPage *>(tab));
    QTRY_COMPARE(notificationTexts(), QStringList {"plain: CheckOut Success"});
    QTRY_COMPARE(dueShown(tab), (QStringList {header.last(), header.last(), "0"}));

    // The room is free again: as soon as the board shows the answer to its load (the rooms it
    // kept from before stay behind its spinner).
    set->titleBar()->backButton()->click();
    QTRY_VERIFY(roomOn(slot, room));
    QVERIFY(!roomOn(slot, room)->isBooked());
}

QTEST_MAIN(TestFrontDeskPages)
#include "tst_frontdeskpages.moc"
