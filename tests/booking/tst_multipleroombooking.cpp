// The multiple-room booking: the running figures, the room rows and the nights, the checks before
// sending, the booking on the wire, and the opening's load chain.

#include "bookingfixtures.h"

#include "booking/multipleroombookingpage.h"
#include "booking/multipleroombookingprovider.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/leftoutline.h"
#include "ui/loadfailure.h"
#include "ui/notifications.h"
#include "ui/paymentfields.h"
#include "ui/photoblock.h"
#include "ui/spinner.h"
#include "ui/textcontroller.h"
#include "ui/textfrompage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

using namespace bookingtest;

namespace {

const QString boardPath = QStringLiteral("/api/bookings");
const QString multipleBookingPath = QStringLiteral("/api/booking/multiple");

// A room of the board with its rate (nothing: null).
QByteArray boardRoom(qint64 id, const QString &number, std::optional<qint64> rate, bool booked = false)
{
    // The first arg() fills %1 alone, and the second fills %2 to %4 in one pass, so a percent sign
    // inside the number or the bookings text is not taken for a marker. The bookings text has its
    // own %1, filled before it is put in. A booked room 6 thus carries one booking whose room_id
    // is 6.
    return QStringLiteral(R"({"id":%1,"number":"%2","rate":%3,"type":"Deluxe","situate":null,"facing":null,"beds":null,"bookings":%4})")
        .arg(id)
        .arg(number, rate ? QString::number(*rate) : QStringLiteral("null"),
            booked ? QStringLiteral(R"([{"id":1,"room_id":%1,"status":1,"booking_id":70}])").arg(id)
                   : QStringLiteral("[]"))
        .toUtf8();
}

// Three free rooms (103 at 2000, 104 at 1500, 105 without a rate) and a booked one (106); VAT
// 15; two banks named alike; one mobile-money account.
void serveMultipleDesk(TestService &service)
{
    // The booked room 106 stands second on the board, between 103 and 104. A menu reading 103,
    // 104, 105 therefore shows both that the booked room is dropped and that the board's order is
    // kept.
    service.reply("GET", boardPath, 200,
        list({boardRoom(3, "103", 2000), boardRoom(6, "106", 4000, true), boardRoom(4, "104", 1500),
            boardRoom(5, "105", std::nullopt)}));
    service.reply("GET", vatPath, 200, R"({"id":1,"hotel_id":1,"vat":15})");
    // The two banks named "City Bank" have the ids 3 and 9, so a test can tell from the id sent
    // which of the two rows was picked.
    service.reply("GET", banksPath, 200,
        R"([{"id":3,"hotel_id":1,"name":"City Bank"},{"id":4,"hotel_id":1,"name":"Lake Bank"},
            {"id":9,"hotel_id":1,"name":"City Bank"}])");
    service.reply("GET", mobileBanksPath, 200, R"([{"id":5,"hotel_id":1,"name":"bKash"}])");
    // This is the reply to a booking unless a test scripts another for the same path afterwards,
    // as the refusal and the held reply do.
    service.reply("POST", multipleBookingPath, 200, R"({"message":"Room Booking Successfully"})");
}

// Waits until the load chain has reached its last request and its results stand in the form. It
// fits only a desk served by serveMultipleDesk(), because it expects three free rooms, VAT 15 and
// one mobile-money account. A failed check here returns from this helper alone; the calling test
// runs on.
void waitForForm(TestService &service, MultipleRoomBookingPage *page)
{
    // The mobile-money list is the last link of the chain, so its request shows that the rooms,
    // the VAT and the banks have been asked for before it.
    QVERIFY(service.waitForRequests("GET", mobileBanksPath, 1));
    QTRY_VERIFY(!page->isLoading());
    QTRY_COMPARE(menuItems(page->rows().first()->roomField()).size(), 3);
    QTRY_COMPARE(text(page, "Vat Percentage")->text(), QStringLiteral("15"));
    QTRY_COMPARE(page->payment()->dropdown(PaymentInput::MobileBank)->options().items.size(), 1);
}

// Picks a date by a click on the line edit, as a user would. The field shows day and month without
// leading zeros, so 1 March 2024 reads "1-3-2024", which is also the form sent with the booking.
void pickDate(MultipleRoomBookingPage *page, const QString &name, const QDate &date)
{
    TextFromPage *f = text(page, name);
    QVERIFY(f);
    // The answer has to be set before the click, since the click is what asks the date picker for
    // a date.
    DatePicker::setNextAnswer(date);
    QTest::mouseClick(f->lineEdit(), Qt::LeftButton);
    QTRY_COMPARE(f->text(),
        QStringLiteral("%1-%2-%3").arg(date.day()).arg(date.month()).arg(date.year()));
}

// Adds rows until row `index` exists, then fills it: "room|person|names" (an empty room picks
// nothing).
void fillRow(MultipleRoomBookingPage *page, int index, const QString &spec)
{
    // The index must stay below the number of free rooms. The plus adds no row past that number,
    // so a larger index would keep this loop running for ever. With the served desk the highest
    // index is 2.
    while (page->rows().size() <= index)
        page->plusButton()->click();
    const QStringList parts = spec.split(QLatin1Char('|'));
    Multipleroomlist *row = page->rows().at(index);
    if (!parts.value(0).isEmpty())
        QVERIFY2(pick(row->roomField(), parts.value(0)), qPrintable(spec));
    // Person and names are typed even when the spec leaves them empty, so filling a row again also
    // clears what stood in them.
    type(row->personField(), parts.value(1));
    type(row->namesField(), parts.value(2));
}

// The guest party's details, the stay (1 to 4 March: 3 nights) and the photo (none: none).
void fillGuest(MultipleRoomBookingPage *page, const QString &photo)
{
    // Total Room is a typed figure of its own: it goes out as room=2 however many room rows a test
    // fills.
    type(text(page, "Name"), "Asha Rahman");
    type(text(page, "Phone"), "01700000000");
    type(text(page, "Email"), "asha@example.com");
    type(text(page, "NID Number"), "1990123456");
    type(text(page, "Total Room"), "2");
    type(text(page, "Adult"), "3");
    type(text(page, "Children"), "1");
    pickDate(page, "Check In", QDate(2024, 3, 1));
    pickDate(page, "Check Out", QDate(2024, 3, 4));
    // Leaving here keeps the form complete except for the photo, which is what the test of the
    // missing photo needs.
    if (photo.isEmpty())
        return;
    // The file has to be queued before the button is pressed, because the press opens the file
    // choice that takes it. The photo block then shows the bare file name, without its folder.
    FileDialogSeam::setNextFiles({photo});
    page->photoBlock()->chooseButton()->click();
    QTRY_COMPARE(page->photoBlock()->text(), QFileInfo(photo).fileName());
}

// The figures as the form shows them: Rent, Vat Amount, Subtotal, Total.
QStringList figures(MultipleRoomBookingPage *page)
{
    // The order of the four texts is fixed, as the tests compare the list as a whole. Total is ""
    // as long as no usable discount is typed.
    return {page->rentField()->text(), text(page, "Vat Amount")->text(),
        text(page, "Subtotal")->text(), text(page, "Total")->text()};
}

// A case with the desk served and a form open whose guest, stay and photo are filled in. The
// members are made in their order: the service is scripted before the page asks it.
struct FilledForm {
    // The body runs after all members exist, so it can already wait on the page and write the
    // photo into the folder.
    FilledForm()
    {
        waitForForm(*kit.service, &page);
        fillGuest(&page, writeFile(dir, "guest.jpg", "jpeg"));
    }

    DeskKit kit;
    // The comma expression turns a call without a result into a member initializer. That puts the
    // scripting after the kit is made and before the page is, and the page starts loading as soon
    // as it is constructed. Moving this member below the page would let the page ask a service
    // with no replies set.
    bool served = (serveMultipleDesk(*kit.service), true);
    QTemporaryDir dir;
    // Being last, the page is also destroyed first, while the service and the photo's folder still
    // exist.
    MultipleRoomBookingPage page;
};

// Keeps the indexed row fields in the order they were sent. The bracket in the pattern matters:
// without it other fields starting with one of these words would match too.
QStringList rowFields(const RecordedRequest &r)
{
    static const QRegularExpression rowField(QStringLiteral("^(room_id|name|person)\\["));
    return sentFields(r).filter(rowField);
}

void save(MultipleRoomBookingPage *page)
{
    page->saveButton()->button()->click();
}

} // namespace

// Each test makes its own kit, so scripted replies and recorded requests do not carry over from
// one test to the next. A slot ending in _data supplies the rows for the test of the same name,
// which then runs once for each row.
class TestMultipleRoomBooking : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, before the first test.
    void initTestCase() { setUpDesk(); }

    void figuresFollowTheirInputs_data();
    void figuresFollowTheirInputs();
    void rowRentsMakeTheTotalRoomRent();
    void datesAndRowsDriveEveryFigure();
    void aRoomWithoutRateWaitsForATypedRent();
    void reversedStayStopsTheSave();

    void rowsOnTheWire_data();
    void rowsOnTheWire();
    void bookingOnTheWire();
    void figuresThatCannotBeSentStopTheSave_data();
    void figuresThatCannotBeSentStopTheSave();
    void paymentOnTheWire_data();
    void paymentOnTheWire();
    void aSecondSaveAfterARefusalSendsTheSameFields();
    void onePressSendsOnce();
    void withoutAPhotoNothingIsSent();

    void plusAddsRowsUpToTheFreeRooms();
    void roomsLeftOutAreCountedOnce();
    void openingLoadsTheRoomsThenTheVat();
    void aFailedChainStepStopsIt_data();
    void aFailedChainStepStopsIt();
    void cashIsBookedWhileTheBankListsFail();
};

// The expected texts differ in form: the VAT amount and the total are cut to whole numbers, while
// the subtotal keeps its fraction and shows at least one decimal.
void TestMultipleRoomBooking::figuresFollowTheirInputs_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("discount"); // "-": none typed
    QTest::addColumn<QStringList>("shown"); // VAT amount, subtotal, total

    // 15 percent of 3000 is 450, the subtotal is 3450, and taking off 100 leaves 3350.
    QTest::newRow("discount 100") << "3000" << "15" << "100" << QStringList {"450", "3450.0", "3350"};
    // 3450 less 0.5 is 3449.5, cut to 3449. Cutting the discount to 0 first would give 3450.
    QTest::newRow("a fraction is taken before truncating")
        << "3000" << "15" << "0.5" << QStringList {"450", "3450.0", "3449"};
    // A discount larger than the subtotal is not held at zero: 3450 less 3500 shows as -50.
    QTest::newRow("discount past the subtotal")
        << "3000" << "15" << "3500" << QStringList {"450", "3450.0", "-50"};
    // 3450 less 3450.5 is -0.5. Cutting goes towards zero and the sign goes with it, so the text
    // is "0", not "-0" or "-1".
    QTest::newRow("between -1 and 0") << "3000" << "15" << "3450.5" << QStringList {"450", "3450.0", "0"};
    QTest::newRow("VAT 0") << "3000" << "0" << "0" << QStringList {"0", "3000.0", "3000"};
    // 15 percent of 1234 is 185.1. The VAT amount shows 185, yet the subtotal is built from the
    // uncut value: 1234 plus 185.1 is 1419.1, and the total is cut to 1419.
    QTest::newRow("1234") << "1234" << "15" << "0" << QStringList {"185", "1419.1", "1419"};
    // Without a discount there is no total at all, which is different from a discount of 0. An
    // emptied discount and one that is not a number end the same way.
    QTest::newRow("no discount typed") << "3000" << "15" << "-" << QStringList {"450", "3450.0", ""};
    QTest::newRow("discount emptied") << "3000" << "15" << "" << QStringList {"450", "3450.0", ""};
    QTest::newRow("discount not a number") << "3000" << "15" << "1o" << QStringList {"450", "3450.0", ""};
}

// Drives the provider directly, without a page or any served replies, so only the arithmetic is
// under test.
void TestMultipleRoomBooking::figuresFollowTheirInputs()
{
    QFETCH(QString, amount);
    QFETCH(QString, vat);
    QFETCH(QString, discount);
    QFETCH(QStringList, shown);
    DeskKit kit;
    auto *holder = Registry::instance().get<Multipleroombookingprovider>();
    // Clears what an earlier booking left in the provider, so that each data row starts from
    // nothing.
    holder->startBooking();
    // The discount first: the total follows whichever input changes last.
    if (discount != QStringLiteral("-"))
        holder->getdiscount(discount);
    holder->getvat(vat);
    // The arguments are the rent, the row's index and the number of rows: here one row whose rent
    // is the whole amount.
    holder->addtotalroomrent(Money::fromWholeText(amount), 0, 1);
    QCOMPARE(holder->amount(), std::optional<QString>(amount));
    // A missing VAT amount or subtotal becomes "none" and fails the comparison. A missing total
    // becomes "", because the rows without a usable discount expect exactly that.
    const QStringList figures {holder->vatAmountText().value_or("none"),
        holder->subtotalText().value_or("none"), holder->total().value_or("")};
    QCOMPARE(figures, shown);
}

// Follows the rents of three rows through the provider: each row's rent is kept under its index,
// the total is their sum, and a row without a rent adds nothing.
void TestMultipleRoomBooking::rowRentsMakeTheTotalRoomRent()
{
    DeskKit kit;
    auto *holder = Registry::instance().get<Multipleroombookingprovider>();
    holder->startBooking();
    holder->getvat(QStringLiteral("15"));
    // Filled out of order, row 1 without a rent.
    holder->addtotalroomrent(Money(2500), 2, 3);
    holder->addtotalroomrent(std::nullopt, 1, 3);
    holder->addtotalroomrent(Money(4000), 0, 3);
    QCOMPARE(holder->totalRoomRent(), std::optional<QString>("6500"));
    QCOMPARE(holder->rentText()->text(), QStringLiteral("6500"));
    QCOMPARE(holder->vatAmountText(), std::optional<QString>("975"));

    // Re-picking row 0 replaces its rent; nothing is counted twice.
    holder->addtotalroomrent(Money(3000), 0, 3);
    QCOMPARE(holder->totalRoomRent(), std::optional<QString>("5500"));

    // A Rent typed over is the amount; emptied, the total room rent is again.
    holder->rentText()->setText(QStringLiteral("5000"));
    holder->getamount(QStringLiteral("5000"));
    QCOMPARE(holder->vatAmountText(), std::optional<QString>("750"));
    // An empty Rent takes the typed amount away, and the sum of the row rents, 5500, counts again.
    holder->getamount(QString());
    QCOMPARE(holder->amount(), std::optional<QString>("5500"));

    // A new form starts its own booking.
    holder->startBooking();
    QCOMPARE(holder->rentText()->text(), QString());
    QCOMPARE(holder->totalRoomRent(), std::nullopt);
    // Only row 2 is filled in the new booking. A total of 100 shows that the earlier 3000 and 2500
    // were forgotten and not merely hidden.
    holder->addtotalroomrent(Money(100), 2, 3);
    QCOMPARE(holder->totalRoomRent(), std::optional<QString>("100"));
}

// Changes one input at a time and checks all four figures after it. The steps build on each other:
// the dates, rows and discount set earlier stay in force for the later ones.
void TestMultipleRoomBooking::datesAndRowsDriveEveryFigure()
{
    DeskKit kit;
    serveMultipleDesk(*kit.service);
    MultipleRoomBookingPage page;
    waitForForm(*kit.service, &page);

    // A check-out before any check-in: the nights stay 0.
    pickDate(&page, "Check Out", QDate(2024, 3, 4));
    // The row shows the rate of one night, 2000, while Rent is that rate times the nights. With 0
    // nights Rent is 0, and Total stays empty because no discount is typed.
    fillRow(&page, 0, "103||");
    QCOMPARE(page.rows().at(0)->rentField()->text(), QStringLiteral("2000"));
    QTRY_COMPARE(figures(&page), (QStringList {"0", "0", "0.0", ""}));

    // Both dates: 3 nights, and the picked row follows.
    pickDate(&page, "Check In", QDate(2024, 3, 1));
    QCOMPARE(page.nights(), 3);
    // 3 nights at 2000 make 6000, VAT is 900 and the subtotal 6900. The row was picked before the
    // nights were known, so it must be worked out again when the date comes.
    QTRY_COMPARE(figures(&page), (QStringList {"6000", "900", "6900.0", ""}));
    fillRow(&page, 1, "104||");
    type(text(&page, "Discount"), "75");
    // Both rows count: (2000 + 1500) times 3 is 10500, VAT is 1575, the subtotal 12075, and the
    // discount of 75 leaves 12000.
    QTRY_COMPARE(figures(&page), (QStringList {"10500", "1575", "12075.0", "12000"}));

    // 3 nights re-picked as 2: every row rent and figure follows.
    pickDate(&page, "Check Out", QDate(2024, 3, 3));
    // Two nights give 3500 times 2 = 7000, VAT 1050 and a subtotal of 8050. The discount typed
    // before still applies, so the total is 7975.
    QTRY_COMPARE(figures(&page), (QStringList {"7000", "1050", "8050.0", "7975"}));

    // A typed row rent does the same.
    type(page.rows().at(1)->rentField(), "2500");
    QTRY_COMPARE(figures(&page), (QStringList {"9000", "1350", "10350.0", "10275"}));

    // Typing Rent makes it the amount.
    type(page.rentField(), "8000");
    // The typed 8000 takes the place of the rows' 9000: VAT is 1200, the subtotal 9200 and the
    // total 9125.
    QTRY_COMPARE(figures(&page), (QStringList {"8000", "1200", "9200.0", "9125"}));
}

// Room 105 has no rate, so its rent field stays empty and its row adds nothing to Rent. Save
// refuses until a whole number is typed there, and only that row is marked.
void TestMultipleRoomBooking::aRoomWithoutRateWaitsForATypedRent()
{
    FilledForm form;
    DeskKit &kit = form.kit;
    MultipleRoomBookingPage &page = form.page;
    fillRow(&page, 0, "103|1|Ann");
    fillRow(&page, 1, "105|1|Bob");
    Multipleroomlist *row = page.rows().at(1);
    QCOMPARE(row->rentField()->text(), QString());
    // This is 3 nights of room 103 at 2000 and nothing for 105.
    QTRY_COMPARE(page.rentField()->text(), QStringLiteral("6000"));

    save(&page);
    settle(*kit.service);
    QCOMPARE(kit.service->requests("POST", multipleBookingPath).size(), 0);
    QCOMPARE(row->rentField()->errorText(), std::optional<QString>("Enter Room Rent"));
    QCOMPARE(errorLine(&page, row->rentField()), QStringLiteral("Enter Room Rent"));
    QVERIFY(!page.rows().at(0)->rentField()->isInvalid());

    // A rent that is not a whole number counts nothing either.
    type(row->rentField(), "1200.5");
    QTRY_COMPARE(page.rentField()->text(), QStringLiteral("6000"));
    type(row->rentField(), "1200");
    // The typed 1200 counts for 3 nights: 6000 + 3600 = 9600.
    QTRY_COMPARE(page.rentField()->text(), QStringLiteral("9600"));
    type(text(&page, "Discount"), "0");
    save(&page);
    QVERIFY(kit.service->waitForRequests("POST", multipleBookingPath, 1));
    QVERIFY(sentFields(kit.service->requests("POST", multipleBookingPath).first()).contains("rent=9600"));
}

// A check-out before the check-in is marked as soon as it is picked, without waiting for Save, and
// it keeps the booking from going out.
void TestMultipleRoomBooking::reversedStayStopsTheSave()
{
    FilledForm form;
    DeskKit &kit = form.kit;
    MultipleRoomBookingPage &page = form.page;
    fillRow(&page, 0, "103|1|Ann");
    // 28 February lies before the check-in of 1 March that fillGuest() picked. The later 2 March
    // makes one night.
    pickDate(&page, "Check Out", QDate(2024, 2, 28));
    TextFromPage *checkOut = text(&page, "Check Out");
    QCOMPARE(checkOut->errorText(), std::optional<QString>("Check Out before Check In"));
    save(&page);
    settle(*kit.service);
    QCOMPARE(kit.service->requests("POST", multipleBookingPath).size(), 0);

    // Put right, the mark goes and Save sends.
    pickDate(&page, "Check Out", QDate(2024, 3, 2));
    QCOMPARE(checkOut->errorText(), std::nullopt);
    save(&page);
    QVERIFY(kit.service->waitForRequests("POST", multipleBookingPath, 1));
}

// Either "sent" or "refusal" is filled in a data row, never both. Room 103 travels as its id 3 and
// room 104 as its id 4. All room ids come first, then all names, then all persons.
void TestMultipleRoomBooking::rowsOnTheWire_data()
{
    QTest::addColumn<QStringList>("rows"); // "room|person|names"
    QTest::addColumn<QStringList>("sent"); // the row fields; empty when nothing is sent
    QTest::addColumn<QString>("refusal"); // "row:field=text" when nothing is sent

    QTest::newRow("one room") << QStringList {"103|2|Ann,Bob"}
                              << QStringList {"room_id[0]=3", "name[0]=[Ann, Bob]", "person[0]=2"}
                              << QString();
    // The indexes are given after empty rows are dropped, so the third row on the form is sent as
    // index 1, without a gap.
    QTest::newRow("an empty row is left out")
        << QStringList {"103|1|Ann", "||", "104|2|Bob,Cy"}
        << QStringList {"room_id[0]=3", "room_id[1]=4", "name[0]=[Ann]", "name[1]=[Bob, Cy]",
               "person[0]=1", "person[1]=2"}
        << QString();
    // The names are split at the comma and joined again with a comma and a space. The typed space
    // is not trimmed, so "a, b" ends with two spaces before b.
    QTest::newRow("a space after a comma stays")
        << QStringList {"103|2|a, b"} << QStringList {"room_id[0]=3", "name[0]=[a,  b]", "person[0]=2"}
        << QString();
    QTest::newRow("no names") << QStringList {"103||"}
                              << QStringList {"room_id[0]=3", "name[0]=[]", "person[0]="} << QString();
    // A row is left out only when all of it is empty. One person without a room is enough to stop
    // the save, and the mark goes to row 1, not to the complete row 0.
    QTest::newRow("a person without a room")
        << QStringList {"103|1|Ann", "|1|"} << QStringList {} << "1:Room Number=Select Room Number";
    QTest::newRow("names without a room")
        << QStringList {"|1|Ann"} << QStringList {} << "0:Room Number=Select Room Number";
    // An empty row is not skipped when no row has a room, so the booking cannot go out without
    // any.
    QTest::newRow("no room at all") << QStringList {"||"} << QStringList {}
                                    << "0:Room Number=Select Room Number";
    // The mark goes to the later of the two rows, index 2, and the first choice of 103 stays as it
    // is.
    QTest::newRow("one room twice") << QStringList {"103|1|Ann", "104|1|Bob", "103|1|Cy"}
                                    << QStringList {} << "2:Room Number=Room already chosen";
}

// An expected list that is empty means that nothing may be sent. The rest of the test then looks
// for the mark on the Room field of the row named in the refusal.
void TestMultipleRoomBooking::rowsOnTheWire()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, sent);
    QFETCH(QString, refusal);
    FilledForm form;
    DeskKit &kit = form.kit;
    MultipleRoomBookingPage &page = form.page;
    for (int i = 0; i < rows.size(); ++i)
        fillRow(&page, i, rows.at(i));
    save(&page);
    if (!sent.isEmpty()) {
        QVERIFY(kit.service->waitForRequests("POST", multipleBookingPath, 1));
        QCOMPARE(rowFields(kit.service->requests("POST", multipleBookingPath).first()), sent);
        return;
    }
    settle(*kit.service);
    QCOMPARE(kit.service->requests("POST", multipleBookingPath).size(), 0);
    // The text before the first colon is the row and the rest is "field=text". "2:Room Number=Room
    // already chosen" gives row 2 and the text "Room Number=Room already chosen".
    const int row = refusal.section(QLatin1Char(':'), 0, 0).toInt();
    const QString what = refusal.section(QLatin1Char(':'), 1);
    DropdownTextFrom *room = page.rows().at(row)->roomField();
    // A field without an error reads "valid" here, so a missing mark shows up plainly in the
    // failure output.
    QCOMPARE(room->name() + "=" + room->errorText().value_or("valid"), what);
    QCOMPARE(errorLine(&page, room), what.section(QLatin1Char('='), 1));
}

// Checks a complete booking field by field, including the order. A field added to the booking,
// removed or moved has to be changed here as well.
void TestMultipleRoomBooking::bookingOnTheWire()
{
    FilledForm form;
    DeskKit &kit = form.kit;
    MultipleRoomBookingPage &page = form.page;
    fillRow(&page, 0, "103|2|Ann,Bob");
    fillRow(&page, 1, "104|1|Cy");
    type(text(&page, "Discount"), "100");
    // The save waits until the figures have settled, because they are sent as the form shows them:
    // 10500 + 1575 = 12075, less 100.
    QTRY_COMPARE(figures(&page), (QStringList {"10500", "1575", "12075.0", "11975"}));
    save(&page);
    QVERIFY(kit.service->waitForRequests("POST", multipleBookingPath, 1));

    const RecordedRequest post = kit.service->requests("POST", multipleBookingPath).first();
    QCOMPARE(ownHeaders(post), (QStringList {"content-type", "accept", "authorization"}));
    QVERIFY(post.header("content-type").startsWith("multipart/form-data; boundary="));
    QCOMPARE(post.header("authorization"), "Bearer " + token.toUtf8());
    // Untouched, the payment method and the other payment values travel as "".
    QCOMPARE(sentFields(post),
        (QStringList {"check_in=1-3-2024", "check_out=4-3-2024", "client=Asha Rahman",
            "phone=01700000000", "email=asha@example.com", "adult=3", "children=1",
            "nid_number=1990123456", "total=11975", "room=2", "payment_method=", "rent=10500",
            "vat=15", "vat_amount=1575", "subtotal=12075.0", "discount=100",
            "bank_payment_type=", "bank=", "card_number=", "cheque_number=", "cheque_date=",
            "paid=", "mobile_number=", "mfs_payment_type=", "transaction_id=", "room_id[0]=3",
            "room_id[1]=4", "name[0]=[Ann, Bob]", "name[1]=[Cy]", "person[0]=2", "person[1]=1"}));
    // The photo last, under its own name.
    QCOMPARE(partLayout(post).last(), QStringLiteral("photo=guest.jpg"));
    // 31 fields, of which six belong to the two rooms, and the photo make 32 parts.
    QCOMPARE(partLayout(post).size(), 32);
    QCOMPARE(post.part("photo")->data, QByteArray("jpeg"));

    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Room Booking Successfully"});
    QTRY_VERIFY(!page.isSaving());
    // The form keeps its values; the rooms are not loaded again.
    QCOMPARE(text(&page, "Name")->text(), QStringLiteral("Asha Rahman"));
    QCOMPARE(kit.service->requests("GET", boardPath).size(), 1);
    QTRY_VERIFY(consoleHas("Room Booking Successfully"));
}

// Rent and Total are the figures that can stop a save here. An empty discount is allowed and sends
// an empty total, but a discount that is not a number is refused.
void TestMultipleRoomBooking::figuresThatCannotBeSentStopTheSave_data()
{
    QTest::addColumn<QString>("rent"); // typed over Rent; empty: Rent as worked out
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QStringList>("marked"); // the fields that stop the save; none: it is sent

    QTest::newRow("worked-out rent, no discount") << QString() << QString() << QStringList();
    QTest::newRow("typed rent and discount") << "5000" << "100" << QStringList();
    QTest::newRow("rent in words") << "abc" << QString() << QStringList {"Rent"};
    // "1,000" is not read as a number. Total is marked too: a discount was typed, so a total is
    // due, but none can be worked out from this rent.
    QTest::newRow("rent with a thousands comma, a discount")
        << "1,000" << "100" << QStringList {"Rent", "Total"};
    QTest::newRow("discount in words") << QString() << "ten" << QStringList {"Total"};
}

void TestMultipleRoomBooking::figuresThatCannotBeSentStopTheSave()
{
    QFETCH(QString, rent);
    QFETCH(QString, discount);
    QFETCH(QStringList, marked);
    FilledForm form;
    DeskKit &kit = form.kit;
    MultipleRoomBookingPage &page = form.page;
    fillRow(&page, 0, "103|2|Ann");
    // Rent has to be worked out first. Typing over it earlier would leave it open whether the
    // typed or the computed figure was tested.
    QTRY_COMPARE(page.rentField()->text(), QStringLiteral("6000"));
    if (!rent.isEmpty())
        type(page.rentField(), rent);
    type(text(&page, "Discount"), discount);
    save(&page);
    settle(*kit.service);
    const QList<RecordedRequest> posts = kit.service->requests("POST", multipleBookingPath);
    QCOMPARE(posts.size(), marked.isEmpty() ? 1 : 0);
    QCOMPARE(page.rentField()->isInvalid(), marked.contains("Rent"));
    QCOMPARE(text(&page, "Total")->isInvalid(), marked.contains("Total"));
    if (marked.isEmpty()) {
        // What goes agrees with itself: a total exactly when a discount was typed.
        const QStringList sent = sentFields(posts.first());
        QVERIFY(sent.contains("discount=" + discount));
        // The list is searched for the whole text "total=", so this matches only an empty total,
        // and "subtotal=..." does not count as one.
        QCOMPARE(sent.contains(QStringLiteral("total=")), discount.isEmpty());
        QVERIFY(!sent.contains(QStringLiteral("vat_amount=")));
    }
}

// Each row plays a series of picks and lists all ten payment fields, so values that should stay
// empty are checked along with the filled ones.
void TestMultipleRoomBooking::paymentOnTheWire_data()
{
    QTest::addColumn<QStringList>("picks"); // "Label=choice" or "Label:typed"
    QTest::addColumn<QStringList>("expected"); // the payment fields as sent

    // "#1": the second row of that name.
    QTest::newRow("banks named alike: the first picked")
        << QStringList {"Payment Method=Bank", "Payment Type=Debit/Credit Card", "Bank Name=City Bank",
               "Card Number:4111", "Paid:5000"}
        << QStringList {"payment_method=Bank", "bank_payment_type=Debit/Credit Card", "bank=3",
               "card_number=4111", "cheque_number=", "cheque_date=", "paid=5000",
               "mobile_number=", "mfs_payment_type=", "transaction_id="};
    // The same name leads to another id: the first "City Bank" sends bank=3 and this one sends
    // bank=9.
    QTest::newRow("banks named alike: the second picked")
        << QStringList {"Payment Method=Bank", "Payment Type=Debit/Credit Card",
               "Bank Name=City Bank#1", "Card Number:4111", "Paid:5000"}
        << QStringList {"payment_method=Bank", "bank_payment_type=Debit/Credit Card", "bank=9",
               "card_number=4111", "cheque_number=", "cheque_date=", "paid=5000",
               "mobile_number=", "mfs_payment_type=", "transaction_id="};
    // Changing the method keeps the bank already picked, so bank=4 goes out together with
    // payment_method=MFS. The letter typed into the mobile number is dropped: "01a71" is sent as
    // 0171.
    QTest::newRow("a bank, then mobile money, keeps both ids")
        << QStringList {"Payment Method=Bank", "Bank Name=Lake Bank", "Payment Method=MFS",
               "Payment Type=bKash", "Mobile Number:01a71", "TrxnID:TX9"}
        << QStringList {"payment_method=MFS", "bank_payment_type=", "bank=4", "card_number=",
               "cheque_number=", "cheque_date=", "paid=", "mobile_number=0171",
               "mfs_payment_type=5", "transaction_id=TX9"};
    // No bank is picked here, and the cheque still goes out, with an empty bank.
    QTest::newRow("cheque")
        << QStringList {"Payment Method=Bank", "Payment Type=Cheque", "Cheque Number:778",
               "Date Of Cheque:5-3-2024"}
        << QStringList {"payment_method=Bank", "bank_payment_type=Cheque", "bank=",
               "card_number=", "cheque_number=778", "cheque_date=5-3-2024", "paid=",
               "mobile_number=", "mfs_payment_type=", "transaction_id="};
}

// Plays the steps in their order, which matters because the method picked first decides which
// fields are shown for the later steps.
void TestMultipleRoomBooking::paymentOnTheWire()
{
    QFETCH(QStringList, picks);
    QFETCH(QStringList, expected);
    DeskKit kit;
    serveMultipleDesk(*kit.service);
    QTemporaryDir dir;
    MultipleRoomBookingPage page;
    waitForForm(*kit.service, &page);
    QTRY_COMPARE(page.payment()->isShown(PaymentInput::Bank), false);
    fillGuest(&page, writeFile(dir, "guest.jpg", "jpeg"));
    fillRow(&page, 0, "103|2|Ann");
    for (const QString &step : picks) {
        // The first "=" or ":" splits the step and also tells what to do: "=" picks from a
        // drop-down, ":" types into a field.
        const qsizetype at = step.indexOf(QRegularExpression("[=:]"));
        const QString label = step.left(at);
        if (step.at(at) == QLatin1Char('=')) {
            // Two drop-downs are labelled "Payment Type": the one shown now.
            DropdownTextFrom *dropdown = nullptr;
            for (auto *d : page.findChildren<DropdownTextFrom *>()) {
                // The page itself is never shown in this test, so isVisible() would be false for
                // both drop-downs. isVisibleTo() ignores that and tells which one the chosen
                // method has opened.
                if (d->name() == label && d->isVisibleTo(&page))
                    dropdown = d;
            }
            QVERIFY2(dropdown && pickRow(dropdown, step.mid(at + 1)), qPrintable(step));
        } else {
            type(text(&page, label), step.mid(at + 1));
        }
    }
    save(&page);
    QVERIFY(kit.service->waitForRequests("POST", multipleBookingPath, 1));
    const QStringList fields = sentFields(kit.service->requests("POST", multipleBookingPath).first());
    QStringList payment;
    for (const char *key : {"payment_method", "bank_payment_type", "bank", "card_number",
             "cheque_number", "cheque_date", "paid", "mobile_number", "mfs_payment_type",
             "transaction_id"})
        payment += fields.filter(QRegularExpression(QStringLiteral("^%1=").arg(key)));
    QCOMPARE(payment, expected);
}

// A refused booking must leave the form ready to be sent again unchanged, the photo and the
// dropped empty row included.
void TestMultipleRoomBooking::aSecondSaveAfterARefusalSendsTheSameFields()
{
    FilledForm form;
    DeskKit &kit = form.kit;
    MultipleRoomBookingPage &page = form.page;
    // The reply has both a message and an errors object. The notification shows the errors and not
    // the message.
    kit.service->reply("POST", multipleBookingPath, 422,
        R"({"message":"The given data was invalid.","errors":{"client":["The client field is required."]}})");
    fillRow(&page, 0, "103|2|Ann");
    fillRow(&page, 1, "||");
    fillRow(&page, 2, "104|1|Bob");
    save(&page);
    QTRY_COMPARE(notificationTexts(),
        QStringList {"floating: {client: [The client field is required.]}"});
    // A press while the first booking is still under way sends nothing, so the second save has to
    // wait for the end of the first.
    QTRY_VERIFY(!page.isSaving());
    save(&page);
    QVERIFY(kit.service->waitForRequests("POST", multipleBookingPath, 2));
    const QList<RecordedRequest> posts = kit.service->requests("POST", multipleBookingPath);
    QCOMPARE(partLayout(posts.at(1)), partLayout(posts.at(0)));
    QCOMPARE(sentFields(posts.at(1)), sentFields(posts.at(0)));
    // Three rows were filled, but the empty one is left out both times: two rows of three fields
    // each make 6.
    QCOMPARE(rowFields(posts.at(1)).size(), 6);
}

// Holding the reply back keeps the page in its saving state, so the further presses surely fall
// into it.
void TestMultipleRoomBooking::onePressSendsOnce()
{
    FilledForm form;
    DeskKit &kit = form.kit;
    MultipleRoomBookingPage &page = form.page;
    ReplyOptions held;
    held.held = true;
    kit.service->reply("POST", multipleBookingPath, 200, QByteArray(R"({"message":"ok"})"), held);
    fillRow(&page, 0, "103|2|Ann");
    save(&page);
    QVERIFY(page.isSaving());
    QVERIFY(page.saveButton()->isBusy());
    save(&page);
    // The check is also called directly, past the button, so a button that ignores presses while
    // busy would not be enough to pass.
    page.validationchack();
    QVERIFY(kit.service->waitForRequests("POST", multipleBookingPath, 1));
    settle(*kit.service);
    QCOMPARE(kit.service->requests("POST", multipleBookingPath).size(), 1);
    QCOMPARE(kit.service->release("POST", multipleBookingPath), 1);
    QTRY_VERIFY(!page.isSaving());

    // Without any reply the spinner ends too.
    kit.service->drop("POST", multipleBookingPath);
    save(&page);
    QVERIFY(kit.service->waitForRequests("POST", multipleBookingPath, 2));
    QTRY_VERIFY(!page.isSaving());
}

// Uses a first form with a photo and then a second one without. The photo must not pass from one
// to the other, and Save must name it as missing.
void TestMultipleRoomBooking::withoutAPhotoNothingIsSent()
{
    DeskKit kit;
    serveMultipleDesk(*kit.service);
    QTemporaryDir dir;
    {
        MultipleRoomBookingPage page;
        waitForForm(*kit.service, &page);
        FileDialogSeam::setNextFiles({writeFile(dir, "earlier.jpg", "jpeg")});
        page.photoBlock()->chooseButton()->click();
        QTRY_COMPARE(page.photoBlock()->text(), QStringLiteral("earlier.jpg"));
    }
    // A new form does not carry the earlier guest's photo.
    MultipleRoomBookingPage page;
    QCOMPARE(page.photoBlock()->text(), QString());
    waitForForm(*kit.service, &page);
    fillGuest(&page, QString());
    fillRow(&page, 0, "103|2|Ann");
    // Clearing the history before Save lets the exact comparison below see only what this save
    // reports.
    Notifications::clearHistory();
    save(&page);
    settle(*kit.service);
    QCOMPARE(kit.service->requests("POST", multipleBookingPath).size(), 0);
    QCOMPARE(notificationTexts(), QStringList {"plain: Select Guest Photo"});
    QVERIFY(!page.isSaving());
}

// The number of rows is limited by the free rooms: three rooms allow three rows, and the fourth
// press is refused with a line on the console.
void TestMultipleRoomBooking::plusAddsRowsUpToTheFreeRooms()
{
    DeskKit kit;
    serveMultipleDesk(*kit.service);
    MultipleRoomBookingPage page;
    waitForForm(*kit.service, &page);
    // Every row offers every free room, in the board's order.
    QCOMPARE(menuItems(page.rows().at(0)->roomField()), (QStringList {"103", "104", "105"}));
    page.plusButton()->click();
    page.plusButton()->click();
    QCOMPARE(page.rows().size(), 3);
    QCOMPARE(menuItems(page.rows().at(2)->roomField()), (QStringList {"103", "104", "105"}));
    page.plusButton()->click();
    QCOMPARE(page.rows().size(), 3);
    QTRY_VERIFY(consoleHas("not allow"));

    // With no free room: one row, empty, and the plus adds nothing.
    DeskKit none;
    none.service->reply("GET", boardPath, 200, list({boardRoom(6, "106", 4000, true)}));
    none.service->reply("GET", vatPath, 200, R"({"id":1,"hotel_id":1,"vat":15})");
    MultipleRoomBookingPage empty;
    QTRY_VERIFY(!empty.isLoading());
    empty.plusButton()->click();
    QCOMPARE(empty.rows().size(), 1);
    QCOMPARE(menuItems(empty.rows().at(0)->roomField()), QStringList());
}

// A free room the board lists without an id could not be booked: each row's Room leaves it out,
// and the form's line counts it once, however many rows offer the rooms.
void TestMultipleRoomBooking::roomsLeftOutAreCountedOnce()
{
    DeskKit kit;
    serveMultipleDesk(*kit.service);
    // Set after serveMultipleDesk() and before the page is made, so the page loads this board. One
    // of the rooms without an id has a number and the other has none; both count as left out.
    kit.service->reply("GET", boardPath, 200,
        list({boardRoom(3, "103", 2000),
            R"({"id":null,"number":"107","rate":900,"type":"Deluxe","bookings":[]})",
            boardRoom(4, "104", 1500),
            R"({"id":null,"number":null,"rate":null,"type":null,"bookings":[]})"}));
    MultipleRoomBookingPage page;
    page.resize(1200, 800);
    // The line's isVisible() is true only when its window is shown, so this page has to be shown,
    // unlike in the tests that read only texts.
    page.show();
    QTRY_VERIFY(!page.isLoading());
    QTRY_COMPARE(menuItems(page.rows().at(0)->roomField()), (QStringList {"103", "104"}));
    QTRY_VERIFY(page.leftOutLine()->isVisible());
    QCOMPARE(page.leftOutLine()->text(), leftOutText(2));

    QTest::mouseClick(page.plusButton(), Qt::LeftButton);
    QTest::mouseClick(page.plusButton(), Qt::LeftButton);
    QCOMPARE(page.rows().size(), 3);
    QCOMPARE(menuItems(page.rows().at(2)->roomField()), (QStringList {"103", "104"}));
    // Three rows each leave out the same two rooms. The line still says two and not six.
    QCOMPARE(page.leftOutLine()->text(), leftOutText(2));
}

// Holds the board's reply back to see the page between its first request and the rest of the
// chain.
void TestMultipleRoomBooking::openingLoadsTheRoomsThenTheVat()
{
    DeskKit kit;
    serveMultipleDesk(*kit.service);
    auto *holder = Registry::instance().get<Multipleroombookingprovider>();
    // Leaves a rent in the provider as an earlier booking would, so the check below has something
    // to find if the new page did not clear it.
    holder->addtotalroomrent(Money(900), 0, 1);
    QCOMPARE(holder->rentText()->text(), QStringLiteral("900"));
    ReplyOptions held;
    held.held = true;
    kit.service->reply("GET", boardPath, 200, list({boardRoom(3, "103", 2000)}), held);

    MultipleRoomBookingPage page;
    // A new booking: the earlier rents and Rent are gone.
    QCOMPARE(page.rentField()->text(), QString());
    QCOMPARE(holder->totalRoomRent(), std::nullopt);
    QVERIFY(page.isLoading());
    QVERIFY(kit.service->waitForRequests("GET", boardPath, 1));
    settle(*kit.service);
    // The VAT waits for the rooms.
    QCOMPARE(kit.service->requests("GET", vatPath).size(), 0);
    // Only this release lets the rooms arrive, so the VAT request that follows can be tied to
    // them.
    QCOMPARE(kit.service->release("GET", boardPath), 1);
    QVERIFY(kit.service->waitForRequests("GET", vatPath, 1));
    QTRY_VERIFY(!page.isLoading());
    QCOMPARE(ownHeaders(kit.service->requests("GET", boardPath).first()),
        (QStringList {"content-type", "accept", "authorization"}));
    // The VAT request carries no content-type, unlike the request for the board.
    QCOMPARE(ownHeaders(kit.service->requests("GET", vatPath).first()),
        (QStringList {"accept", "authorization"}));
}

// "loaded" lists the paths that are asked for after the rooms, not those that answer well: a
// refused VAT was still asked for. A failure of the VAT or the banks ends the chain there, but
// rooms without a reply do not, and the other three are still requested.
void TestMultipleRoomBooking::aFailedChainStepStopsIt_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("noReply");
    QTest::addColumn<QStringList>("loaded");
    QTest::newRow("VAT refused") << vatPath << false << QStringList {vatPath};
    QTest::newRow("VAT without a reply") << vatPath << true << QStringList {vatPath};
    QTest::newRow("banks refused") << banksPath << false << QStringList {vatPath, banksPath};
    QTest::newRow("rooms without a reply") << boardPath << true << QStringList {vatPath, banksPath, mobileBanksPath};
}

void TestMultipleRoomBooking::aFailedChainStepStopsIt()
{
    QFETCH(QString, failing);
    QFETCH(bool, noReply);
    QFETCH(QStringList, loaded);
    DeskKit kit;
    serveMultipleDesk(*kit.service);
    // The two kinds of failure are scripted differently: a dropped request gets no answer, the
    // other an answer with status 500.
    if (noReply)
        kit.service->drop("GET", failing);
    else
        kit.service->reply("GET", failing, 500, R"({"message":"Server Error"})");
    MultipleRoomBookingPage page;
    QVERIFY(kit.service->waitForRequests("GET", failing, 1));
    // Every ending ends the spinner.
    QTRY_VERIFY(!page.isLoading());
    settle(*kit.service);
    // Both sides are checked at once: a path in the list must have been asked for, and a path not
    // in it must not.
    for (const QString &path : {vatPath, banksPath, mobileBanksPath})
        QCOMPARE(kit.service->requests("GET", path).isEmpty(), !loaded.contains(path));
    QVERIFY(pick(choice(&page, "Payment Method"), "Bank"));
    // The banks arrived when the chain went on to the mobile-money accounts.
    QCOMPARE(menuItems(choice(&page, "Bank Name")).isEmpty(), !loaded.contains(mobileBanksPath));
}

// Bank lists that could not be loaded stop Bank and MFS only: the form shows, each says so with
// "Reload", nothing goes out by an account nobody could pick, and a party paying cash is booked.
void TestMultipleRoomBooking::cashIsBookedWhileTheBankListsFail()
{
    DeskKit kit;
    serveMultipleDesk(*kit.service);
    kit.service->reply("GET", banksPath, 500, R"({"message":"Server Error"})");
    QTemporaryDir dir;
    MultipleRoomBookingPage page;
    page.resize(1200, 900);
    page.show();
    // waitForForm() cannot serve here: the banks fail, so the mobile-money accounts it waits for
    // are never requested.
    QVERIFY(kit.service->waitForRequests("GET", banksPath, 1));
    QTRY_VERIFY(!page.isLoading());
    QVERIFY(page.showsForm());
    QTRY_COMPARE(menuItems(page.rows().first()->roomField()).size(), 3);
    fillGuest(&page, writeFile(dir, "guest.jpg", "jpeg"));
    fillRow(&page, 0, "103|2|Ann");

    // The search goes by what is visible now and returns null when no such line shows. The page
    // has to be shown for this, which is why it was resized and opened above.
    const auto accountsLine = [&page]() -> LoadFailure * {
        for (LoadFailure *line : page.findChildren<LoadFailure *>()) {
            if (line->isVisible())
                return line;
        }
        return nullptr;
    };
    for (const char *method : {"Bank", "MFS"}) {
        QVERIFY(pick(choice(&page, "Payment Method"), method));
        QTRY_VERIFY(accountsLine());
        QCOMPARE(accountsLine()->text(),
            QStringLiteral("The banks and mobile-money accounts could not be loaded."));
        QCOMPARE(accountsLine()->reloadButton()->text(), QStringLiteral("Reload"));
    }
    // The loop ended with MFS picked, so this save is tried with a method whose accounts are
    // missing.
    save(&page);
    settle(*kit.service);
    QCOMPARE(kit.service->requests("POST", multipleBookingPath).size(), 0);

    QVERIFY(pick(choice(&page, "Payment Method"), "Cash"));
    QVERIFY(!accountsLine());
    type(text(&page, "Paid"), "1000");
    save(&page);
    QVERIFY(kit.service->waitForRequests("POST", multipleBookingPath, 1));
    const QStringList fields = sentFields(kit.service->requests("POST", multipleBookingPath).first());
    QVERIFY2(fields.contains("payment_method=Cash") && fields.contains("paid=1000"),
        qPrintable(fields.join(QLatin1Char(' '))));

    // "Reload" brings the lists once the service has them.
    QTRY_VERIFY(!page.isSaving());
    kit.service->reply("GET", banksPath, 200, R"([{"id":3,"hotel_id":1,"name":"City Bank"}])");
    QVERIFY(pick(choice(&page, "Payment Method"), "Bank"));
    QTRY_VERIFY(accountsLine());
    // The line disappears once the reload succeeds, and the drop-down already in the form fills
    // with the new list, so no new page is needed.
    QTest::mouseClick(accountsLine()->reloadButton(), Qt::LeftButton);
    QTRY_VERIFY(!accountsLine());
    QTRY_COMPARE(menuItems(choice(&page, "Bank Name")), QStringList {"City Bank"});
}

// Supplies main() with the application object that widgets need. The moc include below it is
// required because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TestMultipleRoomBooking)
#include "tst_multipleroombooking.moc"
