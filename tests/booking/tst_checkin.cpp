// The single-room check-in form: the running figures, the rent lookup, the stay dates, the
// booking VAT and payment-list chain, the payment group and the check-in request on the wire.

#include "bookingfixtures.h"

#include "booking/buttonsheetpage.h"
#include "booking/singleroombookprovider.h"
#include "core/json.h"
#include "ui/alert.h"
#include "ui/crud.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/elidedlabel.h"
#include "ui/notifications.h"
#include "ui/outcomecheck.h"
#include "ui/paymentfields.h"
#include "ui/photoblock.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QLineEdit>
#include <QPushButton>

using namespace bookingtest;

namespace {

// The path is written with a plain space because the test service looks requests up that way. On
// the wire the space travels as %20, which lookupFillsTheAmountAndFollowsTheDates checks against
// the recorded target.
const QString normalRate = QStringLiteral("/api/get-room-other-rent/7/Normal Rate");

// The service of a form for room 7: VAT 15, two banks named alike, one mobile-money account,
// a normal rate of 1500 a night.
void serveDesk(TestService &service)
{
    service.reply("GET", vatPath, 200, R"({"id":1,"hotel_id":1,"vat":15})");
    // Ids 3 and 9 share the name City Bank on purpose. A form that found the bank by its name
    // could not tell them apart, so paymentValuesOnTheWire can prove that the id of the picked row
    // is sent.
    service.reply("GET", banksPath, 200,
        R"([{"id":3,"hotel_id":1,"name":"City Bank"},{"id":4,"hotel_id":1,"name":"Lake Bank"},
            {"id":9,"hotel_id":1,"name":"City Bank"}])");
    service.reply("GET", mobileBanksPath, 200, R"([{"id":5,"hotel_id":1,"name":"bKash"}])");
    // The rent comes as a bare JSON integer for one night, not as an object. The form multiplies
    // it by the nights of the stay, so 5 to 7 March gives 2 x 1500 = 3000.
    service.reply("GET", normalRate, 200, "1500");
    service.reply("GET", "/api/bookings", 200, list({room(7, "107")}));
}

// Answers the date picker in advance and then clicks the field, since the date fields are
// read-only and can't be typed into. Dates are shown without leading zeros, so 5 March 2024 reads
// 2024-3-5. A QVERIFY or QTRY_COMPARE that fails here returns from this helper only; the calling
// test runs on, already marked as failed.
void pickDate(ButtonSheetPage *page, const QString &name, const QDate &date)
{
    TextFromPage *f = text(page, name);
    QVERIFY(f);
    // The answer has to be set before the click, because the click is what asks the picker for a
    // date.
    DatePicker::setNextAnswer(date);
    QTest::mouseClick(f->lineEdit(), Qt::LeftButton);
    QTRY_COMPARE(f->text(), QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day()));
}

// The figures as the form shows them: Amount, Vat/Tax, Vat/Tax Amount, Sub Total, Total.
QStringList figures(ButtonSheetPage *page)
{
    // The order of the names is the order of the expected lists in the tests, so a name added or
    // moved here means changing each of those lists.
    QStringList out;
    for (const char *name : {"Amount", "Vat/Tax", "Vat/Tax Amount", "Sub Total", "Total"})
        out.append(text(page, QString::fromLatin1(name))->text());
    return out;
}

// Fills every required input of the guest's part (not the dates nor the rate type).
void fillGuest(ButtonSheetPage *page)
{
    // Adult and Child are picked from lists while the rest is typed. Their values still go out as
    // strings, "2" and "0", as submitSendsTheBooking shows.
    QVERIFY(pick(choice(page, "Adult"), "2"));
    QVERIFY(pick(choice(page, "Child"), "0"));
    type(text(page, "Name"), "Asha Rahman");
    type(text(page, "Phone Number"), "01700000000");
    type(text(page, "Email"), "asha@example.com");
    type(text(page, "Address"), "12 Lake Road");
    type(text(page, "NID No"), "1990123456");
}

// Waits until the form shows: its VAT and payment lists have come, the VAT stands in its field.
void waitForForm(ButtonSheetPage *page)
{
    // The VAT is awaited as well as the end of loading, because the amounts worked out later
    // depend on it. A test in which the VAT load fails can't use this helper, as the field would
    // never read 15.
    QTRY_VERIFY(!page->isLoading());
    QTRY_COMPARE(text(page, "Vat/Tax")->text(), QStringLiteral("15"));
}

// A form with its stay picked (5 to 7 March, "Normal Rate") and its figures filled in.
void fillStay(TestService &service, ButtonSheetPage *page)
{
    // The dates are picked before the rate type, so on a fresh form the lookup starts only once
    // the rate type completes the stay. Tests that change a date afterwards count that lookup as
    // their second one.
    waitForForm(page);
    pickDate(page, "Check In", QDate(2024, 3, 5));
    pickDate(page, "Check Out", QDate(2024, 3, 7));
    // Counted just before the pick, because a test may build more than one form on the same
    // service. With one lookup already recorded by a first form, the second form has to wait for
    // number 2, not number 1.
    const qsizetype lookups = service.requests("GET", normalRate).size();
    QVERIFY(pick(choice(page, "Rate Type"), "Normal Rate"));
    QVERIFY(service.waitForRequests("GET", normalRate, int(lookups) + 1));
    // An earlier form's amount may show already: wait for this form's own lookup.
    QTRY_VERIFY(!Registry::instance().get<SingleroomBookProvider>()->rentLookupPending());
    QTRY_COMPARE(text(page, "Amount")->text(), QStringLiteral("3000"));
}

// A form ready to submit: stay, guest, a discount of 0, the total shown.
void fillAll(TestService &service, ButtonSheetPage *page)
{
    // The discount goes in last because Total stays empty without one. With 0 typed, 3000 + 450
    // VAT - 0 gives the 3450 that is waited for, so a test that submits next sends settled
    // figures.
    fillStay(service, page);
    fillGuest(page);
    type(text(page, "Discount"), "0");
    QTRY_COMPARE(text(page, "Total")->text(), QStringLiteral("3450"));
}

// Gives the body of the latest booking request, so after two submits it is the second form's
// booking. With no request yet, or a body that does not parse, the result is a null Json and
// comparisons with expected values fail.
Json sentBooking(TestService &service)
{
    const QList<RecordedRequest> posts = service.requests("POST", "/api/bookings");
    if (posts.isEmpty())
        return Json();
    return parseJson(posts.last().body).value_or(Json());
}

} // namespace

// Each test builds its own DeskKit, serves its replies and only then creates the form, since the
// form starts loading by itself. A slot ending in _data supplies the rows for the slot of the same
// name, which Qt Test runs once per row; initTestCase runs once before them all.
class TestCheckIn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpDesk(); }

    void figuresFollowTheirInputs_data();
    void figuresFollowTheirInputs();
    void lookupFillsTheAmountAndFollowsTheDates();
    void reversedStayIsMarkedAndLooksNothingUp();
    void sameDayGivesNoNights();
    void onlyTheNewestLookupApplies();
    void submitWaitsForTheRentLookup_data();
    void submitWaitsForTheRentLookup();
    void aFailedLookupEmptiesTheLookedUpAmount_data();
    void aFailedLookupEmptiesTheLookedUpAmount();
    void figuresOnlyTakeTheStaffInputs();
    void aFailedChainStepStopsIt_data();
    void aFailedChainStepStopsIt();

    void submitSendsTheBooking();
    void paymentValuesOnTheWire_data();
    void paymentValuesOnTheWire();
    void missingInputsStopTheSend();
    void onePressSendsOnce();
    void refusedBookingShowsErrorsAndKeepsTheForm();
    void aBookingNotKnownIsChecked_data();
    void aBookingNotKnownIsChecked();
    void photoTravelsAsItsPathAndIsDroppedByANewForm();
};

void TestCheckIn::figuresFollowTheirInputs_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QStringList>("shown"); // Vat/Tax Amount, Sub Total, Total

    // The VAT amount and the total lose their fraction while the subtotal keeps it. For 999 the
    // VAT is 149.85, shown as 149 and not rounded up to 150; the subtotal is 1148.85, and less
    // 19.5 it is 1129.35, shown as 1129.
    QTest::newRow("3000") << "3000" << "0" << QStringList {"450", "3450.0", "3450"};
    QTest::newRow("1234") << "1234" << "0" << QStringList {"185", "1419.1", "1419"};
    QTest::newRow("999, discount 19.5") << "999" << "19.5" << QStringList {"149", "1148.85", "1129"};
    // 15 percent of 3566 is 534.9, the subtotal is 4100.9, and less 99.9 that is exactly 4001.
    // Because the total is cut and not rounded, a tiny binary error just below 4001 would show as
    // 4000, so this row guards the decimal arithmetic.
    QTest::newRow("exact money") << "3566" << "99.9" << QStringList {"534", "4100.9", "4001"};
    // The discount is half a unit more than the subtotal of 3450, and the total then reads 0 and
    // not a negative figure.
    QTest::newRow("discount past the subtotal") << "3000" << "3450.5"
                                                << QStringList {"450", "3450.0", "0"};
    // An empty or unreadable discount empties only the total, since the VAT amount and the
    // subtotal don't depend on it. An unreadable amount, as in the last row, empties all three.
    QTest::newRow("discount emptied") << "3000" << "" << QStringList {"450", "3450.0", ""};
    QTest::newRow("discount not a number") << "3000" << "1o" << QStringList {"450", "3450.0", ""};
    QTest::newRow("amount not a number") << "30oo" << "0" << QStringList {"", "", ""};
}

void TestCheckIn::figuresFollowTheirInputs()
{
    QFETCH(QString, amount);
    QFETCH(QString, discount);
    QFETCH(QStringList, shown);
    DeskKit kit;
    serveDesk(*kit.service);
    ButtonSheetPage page(7);
    waitForForm(&page);

    // The discount first, then the amount: the total follows whichever changes last.
    type(text(&page, "Discount"), "0");
    type(text(&page, "Discount"), discount);
    type(text(&page, "Amount"), amount);
    QTRY_COMPARE(figures(&page), (QStringList {amount, "15"} + shown));

    // What the form shows is what the box keeps for the next run.
    Box *box = figuresBox();
    // These keys stand in the same order as the amount followed by the shown column, because the
    // loop pairs them by index. A value in the box that is not text counts as empty, which is what
    // the rows with blank figures expect.
    const QStringList keys {"amount", "totalvat", "totalsub", "total"};
    const QStringList expected = QStringList {amount} + shown;
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(box->get(keys[i]).isText() ? box->get(keys[i]).toText() : QString(), expected[i]);
}

void TestCheckIn::lookupFillsTheAmountAndFollowsTheDates()
{
    DeskKit kit;
    serveDesk(*kit.service);
    ButtonSheetPage page(7);
    fillStay(*kit.service, &page);
    // Total waits for a discount.
    QCOMPARE(figures(&page), (QStringList {"3000", "15", "450", "3450.0", ""}));
    // The lookup carries a Content-Type although it is a GET, unlike the VAT and bank loads
    // checked in aFailedChainStepStopsIt. The two kinds of request have to keep their own header
    // sets.
    const RecordedRequest lookup = kit.service->requests("GET", normalRate).first();
    QCOMPARE(lookup.target, QByteArray("/api/get-room-other-rent/7/Normal%20Rate"));
    QCOMPARE(ownHeaders(lookup),
        (QStringList {"content-type", "accept", "authorization"}));

    type(text(&page, "Discount"), "50");
    QTRY_COMPARE(text(&page, "Total")->text(), QStringLiteral("3400"));

    // A re-picked date looks the rent up again, and every figure follows it.
    pickDate(&page, "Check Out", QDate(2024, 3, 8));
    QVERIFY(kit.service->waitForRequests("GET", normalRate, 2));
    // Three nights make 4500, the VAT is 675 and the subtotal 5175.0. The discount of 50 typed
    // earlier is still in force, so the total is 5125.
    QTRY_COMPARE(figures(&page), (QStringList {"4500", "15", "675", "5175.0", "5125"}));
}

void TestCheckIn::reversedStayIsMarkedAndLooksNothingUp()
{
    DeskKit kit;
    serveDesk(*kit.service);
    ButtonSheetPage page(7);
    waitForForm(&page);
    // The rate type is picked before any date, so there is no stay to look up yet. The reversed
    // dates then complete the inputs, and picking Festival gives the form one more chance to send
    // a lookup it must hold back.
    QVERIFY(pick(choice(&page, "Rate Type"), "Normal Rate"));
    pickDate(&page, "Check In", QDate(2024, 3, 7));
    pickDate(&page, "Check Out", QDate(2024, 3, 6));
    TextFromPage *checkOut = text(&page, "Check Out");
    QCOMPARE(checkOut->errorText(), QStringLiteral("Check Out before Check In"));
    // In words under the field, as on the multiple-room form.
    QCOMPARE(errorLine(&page, checkOut), QStringLiteral("Check Out before Check In"));
    QVERIFY(pick(choice(&page, "Rate Type"), "Festival"));

    // Everything else the form requires is filled in, so the reversed stay is the only thing left
    // that can stop the booking.
    fillGuest(&page);
    type(text(&page, "Amount"), "100");
    type(text(&page, "Discount"), "0");
    page.saveButton()->button()->click();
    // The counts of 0 are taken after settling. Read straight after the click, they could be 0
    // merely because a request had not arrived yet.
    settle(*kit.service);
    QCOMPARE(kit.service->requests("GET", normalRate).size(), 0);
    QCOMPARE(kit.service->requests("GET", "/api/get-room-other-rent/7/Festival").size(), 0);
    QCOMPARE(kit.service->requests("POST", "/api/bookings").size(), 0);

    // Put right, the mark goes and the rent is looked up.
    pickDate(&page, "Check Out", QDate(2024, 3, 9));
    QVERIFY(checkOut->errorText() == std::nullopt);
    // Festival was the last rate type picked, so it is the one looked up once the dates are in
    // order. No rate type has to be picked again.
    QVERIFY(kit.service->waitForRequests("GET", "/api/get-room-other-rent/7/Festival", 1));
}

void TestCheckIn::sameDayGivesNoNights()
{
    DeskKit kit;
    serveDesk(*kit.service);
    ButtonSheetPage page(7);
    pickDate(&page, "Check In", QDate(2024, 3, 5));
    pickDate(&page, "Check Out", QDate(2024, 3, 5));
    // No error at all is std::nullopt, which differs from an error with empty text. A stay that
    // ends on the day it starts is accepted and not marked as reversed.
    QVERIFY(text(&page, "Check Out")->errorText() == std::nullopt);
    QVERIFY(pick(choice(&page, "Rate Type"), "Normal Rate"));
    QVERIFY(kit.service->waitForRequests("GET", normalRate, 1));
    // The lookup is still sent for a stay of no nights, and 0 x 1500 fills the amount with 0
    // instead of leaving it empty.
    QTRY_COMPARE(text(&page, "Amount")->text(), QStringLiteral("0"));
}

void TestCheckIn::onlyTheNewestLookupApplies()
{
    DeskKit kit;
    serveDesk(*kit.service);
    ReplyOptions slow;
    slow.held = true;
    // This replaces the immediate reply from serveDesk with one that is held back until release is
    // called. That fixes the order of the answers: Festival first, Normal Rate after it.
    kit.service->reply("GET", normalRate, 200, QByteArray("1500"), slow);
    kit.service->reply("GET", "/api/get-room-other-rent/7/Festival", 200, "2000");
    ButtonSheetPage page(7);
    pickDate(&page, "Check In", QDate(2024, 3, 5));
    pickDate(&page, "Check Out", QDate(2024, 3, 7));
    QVERIFY(pick(choice(&page, "Rate Type"), "Normal Rate"));
    QVERIFY(kit.service->waitForRequests("GET", normalRate, 1));
    QVERIFY(pick(choice(&page, "Rate Type"), "Festival"));
    QTRY_COMPARE(text(&page, "Amount")->text(), QStringLiteral("4000"));

    // The older reply comes last and is not applied.
    QCOMPARE(kit.service->release("GET", normalRate), 1);
    settle(*kit.service);
    QCOMPARE(text(&page, "Amount")->text(), QStringLiteral("4000"));
}

void TestCheckIn::submitWaitsForTheRentLookup_data()
{
    QTest::addColumn<QString>("typedBefore"); // an Amount typed before the stay changes
    QTest::addColumn<QString>("typedDuring"); // an Amount typed while the rent is looked up
    QTest::addColumn<QString>("sentAtOnce"); // the rent a Submit during the lookup sends, if any
    QTest::addColumn<QString>("amountAfter"); // Amount once the lookup has answered

    // What counts is when the amount was typed. One typed before the stay changed belongs to the
    // old stay and is replaced by 3 x 1500 = 4500; one typed during the lookup is newer, so it is
    // kept, can be submitted at once and survives the answer.
    QTest::newRow("looked up") << QString() << QString() << QString() << "4500";
    QTest::newRow("typed before the stay changed") << "2500" << QString() << QString() << "4500";
    QTest::newRow("typed while looking up") << QString() << "2500" << "2500" << "2500";
}

void TestCheckIn::submitWaitsForTheRentLookup()
{
    QFETCH(QString, typedBefore);
    QFETCH(QString, typedDuring);
    QFETCH(QString, sentAtOnce);
    QFETCH(QString, amountAfter);
    DeskKit kit;
    serveDesk(*kit.service);
    kit.service->reply("POST", "/api/bookings", 200, R"({"message":"Room Booking Successfully"})");
    ButtonSheetPage page(7);
    fillAll(*kit.service, &page); // two nights: 3000, total 3450
    if (!typedBefore.isEmpty())
        type(text(&page, "Amount"), typedBefore);

    // Three nights; Submit while their rent is still being looked up.
    kit.service->reply("GET", normalRate, 200, QByteArray("1500"), heldReply());
    pickDate(&page, "Check Out", QDate(2024, 3, 8));
    QVERIFY(kit.service->waitForRequests("GET", normalRate, 2));
    if (!typedDuring.isEmpty())
        type(text(&page, "Amount"), typedDuring);
    press(&page);
    settle(*kit.service);
    QCOMPARE(kit.service->requests("POST", "/api/bookings").size(), sentAtOnce.isEmpty() ? 0 : 1);
    if (sentAtOnce.isEmpty()) {
        // The form refuses the submit and says why on the Amount field, since the old 3000 for two
        // nights would otherwise go out with the new three-night stay.
        QCOMPARE(text(&page, "Amount")->errorText(), QStringLiteral("Looking up the rent"));
    } else {
        QVERIFY(sentBooking(*kit.service)["rent"] == Json(sentAtOnce.toStdString()));
        QVERIFY(sentBooking(*kit.service)["check_out"] == Json("2024-3-8"));
    }

    kit.service->release("GET", normalRate);
    QTRY_COMPARE(text(&page, "Amount")->text(), amountAfter);
    // The mark set by the refused submit has to go by itself once the rent is known, with no
    // typing by the clerk.
    QTRY_VERIFY(!text(&page, "Amount")->isInvalid());
    if (!sentAtOnce.isEmpty())
        return;
    // Now what is shown is what goes: the new stay's rent and the figures worked out from it.
    QTRY_VERIFY(!page.isSaving());
    QCOMPARE(text(&page, "Total")->text(), QStringLiteral("5175"));
    press(&page);
    QVERIFY(kit.service->waitForRequests("POST", "/api/bookings", 1));
    const Json sent = sentBooking(*kit.service);
    QVERIFY(sent["rent"] == Json("4500"));
    QVERIFY(sent["total"] == Json("5175"));
    QVERIFY(sent["check_out"] == Json("2024-3-8"));
}

void TestCheckIn::aFailedLookupEmptiesTheLookedUpAmount_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("rent");
    QTest::addColumn<QString>("typedAmount");
    QTest::addColumn<QString>("sentRent"); // empty: nothing is sent

    // Only a bare integer counts as a rent, and 3 x 1200 gives 3600. A fraction or a quoted number
    // is treated like a 500 even though the status is 200: the amount is emptied and nothing can
    // be sent.
    QTest::newRow("200 integer") << 200 << QByteArray("1200") << QString() << "3600";
    QTest::newRow("500") << 500 << QByteArray(R"({"message":"Server Error"})") << QString()
                         << QString();
    QTest::newRow("200 fraction") << 200 << QByteArray("12.5") << QString() << QString();
    QTest::newRow("200 text") << 200 << QByteArray(R"("1200")") << QString() << QString();
    // A failed lookup clears only an amount that a lookup filled in. The typed 2500 stays and is
    // sent, whereas a successful lookup would have replaced it, as submitWaitsForTheRentLookup
    // shows.
    QTest::newRow("500 after a typed amount")
        << 500 << QByteArray(R"({"message":"Server Error"})") << "2500" << "2500";
}

void TestCheckIn::aFailedLookupEmptiesTheLookedUpAmount()
{
    QFETCH(int, status);
    QFETCH(QByteArray, rent);
    QFETCH(QString, typedAmount);
    QFETCH(QString, sentRent);
    DeskKit kit;
    serveDesk(*kit.service);
    kit.service->reply("POST", "/api/bookings", 200, R"({"message":"Room Booking Successfully"})");
    ButtonSheetPage page(7);
    fillAll(*kit.service, &page);
    if (!typedAmount.isEmpty())
        type(text(&page, "Amount"), typedAmount);

    // Three nights instead of two, while the lookup answers the row's reply.
    kit.service->reply("GET", normalRate, status, rent);
    pickDate(&page, "Check Out", QDate(2024, 3, 8));
    QVERIFY(kit.service->waitForRequests("GET", normalRate, 2));
    settle(*kit.service);
    if (sentRent.isEmpty()) {
        QTRY_COMPARE(text(&page, "Amount")->text(), QString());
        QCOMPARE(text(&page, "Total")->text(), QString());
        QCOMPARE(text(&page, "Amount")->errorText(), QStringLiteral("Rent could not be looked up"));
    } else {
        QTRY_COMPARE(text(&page, "Amount")->text(), sentRent);
        QVERIFY(!text(&page, "Amount")->isInvalid());
    }

    page.saveButton()->button()->click();
    settle(*kit.service);
    const QList<RecordedRequest> posts = kit.service->requests("POST", "/api/bookings");
    QCOMPARE(posts.size(), sentRent.isEmpty() ? 0 : 1);
    if (!sentRent.isEmpty()) {
        const Json sent = sentBooking(*kit.service);
        QVERIFY(sent["rent"] == Json(sentRent.toStdString()));
        QVERIFY(sent["check_out"] == Json("2024-3-8"));
    }
}

void TestCheckIn::figuresOnlyTakeTheStaffInputs()
{
    DeskKit kit;
    serveDesk(*kit.service);
    ButtonSheetPage page(7);
    // These four are worked out or loaded, so they are disabled. The date fields below stay
    // enabled but read-only, because a click on them has to open the picker.
    for (const char *name : {"Vat/Tax", "Vat/Tax Amount", "Sub Total", "Total"})
        QVERIFY2(!text(&page, name)->isEnabled(), name);
    for (const char *name : {"Amount", "Discount"})
        QVERIFY2(text(&page, name)->isEnabled(), name);
    for (const char *name : {"Check In", "Check Out"})
        QVERIFY2(text(&page, name)->lineEdit()->isReadOnly(), name);
    // The list of picker requests is static and other tests pick dates too, so finding it empty
    // here also shows that nothing is carried over from them.
    QCOMPARE(DatePicker::requests(), QList<DatePicker::Options>());
    pickDate(&page, "Check In", QDate(2024, 3, 5));
    // With no date chosen yet the picker is asked with a null date, and the choice is limited to 1
    // January 1996 up to 1 January 2050.
    QCOMPARE(DatePicker::requests(),
        (QList<DatePicker::Options> {{QDate(), QDate(1996, 1, 1), QDate(2050, 1, 1)}}));
}

void TestCheckIn::aFailedChainStepStopsIt_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("loaded");
    // The loads run one after the other: VAT, banks, mobile banks. Each row lists the paths that
    // are still asked for, up to and including the failing one, so a failing VAT means neither
    // bank list is requested.
    QTest::newRow("VAT") << vatPath << QStringList {vatPath};
    QTest::newRow("banks") << banksPath << QStringList {vatPath, banksPath};
}

void TestCheckIn::aFailedChainStepStopsIt()
{
    QFETCH(QString, failing);
    QFETCH(QStringList, loaded);
    DeskKit kit;
    serveDesk(*kit.service);
    kit.service->reply("GET", failing, 500, R"({"message":"Server Error"})");
    ButtonSheetPage page(7);
    // Waits for the failing request itself and not through waitForForm, which would time out in
    // the VAT row because the field never gets its 15.
    QVERIFY(kit.service->waitForRequests("GET", failing, 1));
    settle(*kit.service);
    // A count of exactly 1 for the loaded paths also shows that the failed step is not tried
    // again.
    for (const QString &path : {vatPath, banksPath, mobileBanksPath})
        QCOMPARE(kit.service->requests("GET", path).size(), loaded.contains(path) ? 1 : 0);
    // The chain's loads are plain GETs: no Content-Type.
    for (const QString &path : loaded)
        QCOMPARE(ownHeaders(kit.service->requests("GET", path).first()),
            (QStringList {"accept", "authorization"}));
    // The payment group can still be used after the failure. Its lists are simply empty, so the
    // clerk can choose a method but no bank or mobile-money account.
    QVERIFY(pick(choice(&page, "Payment Method"), "Bank"));
    QCOMPARE(menuItems(choice(&page, "Bank List")), QStringList());
    QVERIFY(pick(choice(&page, "Payment Method"), "MFS"));
    QCOMPARE(menuItems(choice(&page, "Payment Type")), QStringList());
}

void TestCheckIn::submitSendsTheBooking()
{
    DeskKit kit;
    serveDesk(*kit.service);
    kit.service->reply("POST", "/api/bookings", 200, R"({"message":"Room Booking Successfully"})");
    ButtonSheetPage page(7);
    fillStay(*kit.service, &page);
    fillGuest(&page);
    // The coupon code is typed although the expected request has no key for it. The comparison of
    // keys below would fail if it were sent.
    type(text(&page, "Coupon Code"), "SPRING");
    type(text(&page, "Discount"), "0");
    QTRY_COMPARE(text(&page, "Total")->text(), QStringLiteral("3450"));
    // Counted before the submit, so the later wait asks for one load more than had already
    // happened, whatever loaded the board until then.
    const int boardLoads = kit.service->requests("GET", "/api/bookings").size();
    page.saveButton()->button()->click();
    QVERIFY(kit.service->waitForRequests("POST", "/api/bookings", 1));

    const RecordedRequest post = kit.service->requests("POST", "/api/bookings").first();
    QCOMPARE(ownHeaders(post), (QStringList {"content-type", "accept", "authorization"}));
    QCOMPARE(post.header("content-type"), QByteArray("application/json"));
    const Json sent = sentBooking(*kit.service);
    const Json expected = Json::parse(R"({
        "check_in": "2024-3-5", "check_out": "2024-3-7", "client": "Asha Rahman",
        "phone": "01700000000", "email": "asha@example.com", "address": "12 Lake Road",
        "adult": "2", "children": "0", "nid_number": "1990123456", "rent": "3000", "vat": "15",
        "vat_amount": "450", "discount": "0", "total": "3450", "payment_method": "Cash",
        "room_id": 7, "name": "kaveth", "paid": "", "bank_payment_type": null, "bank": null,
        "card_number": null, "cheque_number": null, "cheque_date": null, "mobile_number": null,
        "mfs_payment_type": null, "transaction_id": null, "subtotal": "3450.0", "nid": null})");
    // The keys are compared first so that a missing or extra one is reported plainly. The dumps
    // then compare types as well as values: figures are strings, such as "3450.0", while room_id
    // is the number 7 and inputs not used are null, except paid, which is an empty string.
    QCOMPARE(keysOf(sent), keysOf(expected));
    QCOMPARE(QString::fromStdString(sent.dump()), QString::fromStdString(expected.dump()));

    // Accepted: the service's words, the alert, and the board's rooms loaded again.
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Room Booking Successfully"});
    QTRY_COMPARE(AlertSeam::history().size(), 1);
    QCOMPARE(AlertSeam::history().first().title, QStringLiteral("Room Booking Successfull"));
    QCOMPARE(AlertSeam::history().first().type, AlertType::Success);
    QCOMPARE(AlertSeam::history().first().cancelText, QString());
    QVERIFY(kit.service->waitForRequests("GET", "/api/bookings", boardLoads + 1));
    // The form keeps its values, the box its figures.
    QCOMPARE(text(&page, "Name")->text(), QStringLiteral("Asha Rahman"));
    QCOMPARE(figuresBox()->get("total").toText(), QStringLiteral("3450"));
    QVERIFY(!page.isSaving());
}

void TestCheckIn::paymentValuesOnTheWire_data()
{
    QTest::addColumn<QStringList>("picks"); // "Label=choice" or "Label:typed"
    QTest::addColumn<QString>("expected"); // the ten payment keys of the request

    // Changing the method back to Cash does not clear the bank chosen before, so its id 4 still
    // goes out. Ids of banks and mobile-money accounts are sent as strings.
    QTest::newRow("Bank, a bank, then Cash keeps the bank")
        << QStringList {"Payment Method=Bank", "Bank List=Lake Bank", "Payment Method=Cash"}
        << R"({"payment_method":"Cash","paid":"","bank_payment_type":null,"bank":"4","card_number":null,"cheque_number":null,"cheque_date":null,"mobile_number":null,"mfs_payment_type":null,"transaction_id":null})";
    // "#1": the second row of that name.
    QTest::newRow("two banks named alike: the first picked")
        << QStringList {"Payment Method=Bank", "Payment=Debit/Credit Card", "Bank List=City Bank",
               "card Number:4111", "Paid:3450"}
        << R"({"payment_method":"Bank","paid":"3450","bank_payment_type":"Debit/Credit Card","bank":"3","card_number":"4111","cheque_number":null,"cheque_date":null,"mobile_number":null,"mfs_payment_type":null,"transaction_id":null})";
    QTest::newRow("two banks named alike: the second picked")
        << QStringList {"Payment Method=Bank", "Payment=Debit/Credit Card",
               "Bank List=City Bank#1", "card Number:4111", "Paid:3450"}
        << R"({"payment_method":"Bank","paid":"3450","bank_payment_type":"Debit/Credit Card","bank":"9","card_number":"4111","cheque_number":null,"cheque_date":null,"mobile_number":null,"mfs_payment_type":null,"transaction_id":null})";
    QTest::newRow("cheque")
        << QStringList {"Payment Method=Bank", "Payment=Cheque", "Cheque Number:778",
               "Date Of Cheque:2024-3-5"}
        << R"({"payment_method":"Bank","paid":"","bank_payment_type":"Cheque","bank":null,"card_number":null,"cheque_number":"778","cheque_date":"2024-3-5","mobile_number":null,"mfs_payment_type":null,"transaction_id":null})";
    QTest::newRow("mobile money")
        << QStringList {"Payment Method=MFS", "Payment Type=bKash", "Mobile Number:0171",
               "TrxnID:TX9"}
        << R"({"payment_method":"MFS","paid":"","bank_payment_type":null,"bank":null,"card_number":null,"cheque_number":null,"cheque_date":null,"mobile_number":"0171","mfs_payment_type":"5","transaction_id":"TX9"})";
}

void TestCheckIn::paymentValuesOnTheWire()
{
    QFETCH(QStringList, picks);
    QFETCH(QString, expected);
    DeskKit kit;
    serveDesk(*kit.service);
    kit.service->reply("POST", "/api/bookings", 200, R"({"message":"Room Booking Successfully"})");
    ButtonSheetPage page(7);
    fillAll(*kit.service, &page);
    QVERIFY(kit.service->waitForRequests("GET", mobileBanksPath, 1));
    // All three banks must be listed before the steps run. A pick made earlier could not find its
    // row, and City Bank#1 needs both rows of that name.
    QTRY_COMPARE(menuItems(choice(&page, "Bank List")).size(), 3);
    for (const QString &step : picks) {
        // The first = or : splits the step and also tells what to do. "Bank List=City Bank#1"
        // picks a row in Bank List, and "Paid:3450" types 3450 into Paid. A label therefore must
        // contain neither sign.
        const qsizetype at = step.indexOf(QRegularExpression("[=:]"));
        const QString label = step.left(at);
        if (step.at(at) == QLatin1Char('='))
            QVERIFY2(pickRow(choice(&page, label), step.mid(at + 1)), qPrintable(step));
        else
            type(text(&page, label), step.mid(at + 1));
    }
    page.saveButton()->button()->click();
    QVERIFY(kit.service->waitForRequests("POST", "/api/bookings", 1));
    const Json sent = sentBooking(*kit.service);
    // Only the ten payment keys are copied, so the rows need not repeat the rest of the booking. A
    // key that is absent becomes the text "missing", which keeps it apart from one sent as null.
    Json payment = Json::object();
    for (const char *key : {"payment_method", "paid", "bank_payment_type", "bank", "card_number",
             "cheque_number", "cheque_date", "mobile_number", "mfs_payment_type",
             "transaction_id"})
        payment[key] = sent.value(key, Json("missing"));
    QCOMPARE(QString::fromStdString(payment.dump()),
        QString::fromStdString(Json::parse(expected.toStdString()).dump()));
}

void TestCheckIn::missingInputsStopTheSend()
{
    DeskKit kit;
    serveDesk(*kit.service);
    ButtonSheetPage page(7);
    waitForForm(&page);
    pickDate(&page, "Check In", QDate(2024, 3, 5));
    page.saveButton()->button()->click();
    settle(*kit.service);
    QCOMPARE(kit.service->requests("POST", "/api/bookings").size(), 0);
    QCOMPARE(text(&page, "Name")->errorText(), QStringLiteral("Enter Your Name"));
    QCOMPARE(text(&page, "Total")->errorText(), QStringLiteral("Total Amount Empty"));
    // Check Out carries an error with empty text, so it is marked but shows no words. That is not
    // the same as std::nullopt, which stands for no error.
    QCOMPARE(text(&page, "Check Out")->errorText(), QString());
    for (const char *name : {"Rate Type", "Adult", "Child"})
        QVERIFY2(choice(&page, name)->isInvalid(), name);
    QVERIFY(!text(&page, "Check In")->isInvalid());
    // The payment inputs are never required.
    QVERIFY(!text(&page, "Paid")->isInvalid());
}

void TestCheckIn::onePressSendsOnce()
{
    DeskKit kit;
    serveDesk(*kit.service);
    ReplyOptions held;
    held.held = true;
    // The reply is held so that the page is still saving when the second press comes. With an
    // immediate reply the second press could count as a new booking.
    kit.service->reply("POST", "/api/bookings", 200, QByteArray(R"({"message":"ok"})"), held);
    ButtonSheetPage page(7);
    fillAll(*kit.service, &page);
    auto *submit = page.saveButton()->button();
    submit->click();
    QVERIFY(page.isSaving());
    submit->click();
    // Emitting the page's signal goes around the button. The guard against a second send therefore
    // has to cover the page's own save and can't rest on the button being disabled.
    Q_EMIT page.saveClicked();
    QVERIFY(kit.service->waitForRequests("POST", "/api/bookings", 1));
    settle(*kit.service);
    QCOMPARE(kit.service->requests("POST", "/api/bookings").size(), 1);
    QCOMPARE(kit.service->release("POST", "/api/bookings"), 1);
    QTRY_VERIFY(!page.isSaving());
}

void TestCheckIn::refusedBookingShowsErrorsAndKeepsTheForm()
{
    DeskKit kit;
    serveDesk(*kit.service);
    // The reply has both a general message and an errors text. The notification shows the errors
    // text, as it tells the clerk what is wrong.
    kit.service->reply("POST", "/api/bookings", 422,
        R"({"message":"The given data was invalid.","errors":"The room is already booked."})");
    ButtonSheetPage page(7);
    fillAll(*kit.service, &page);
    const int boardLoads = kit.service->requests("GET", "/api/bookings").size();
    page.saveButton()->button()->click();
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: The room is already booked."});
    QTRY_VERIFY(!page.isSaving());
    settle(*kit.service);
    QCOMPARE(AlertSeam::history().size(), 0);
    // The board is not loaded again after a refusal, since the service has plainly stored nothing.
    // This differs from the unknown outcome in aBookingNotKnownIsChecked, where a reload is the
    // only way to find out.
    QCOMPARE(kit.service->requests("GET", "/api/bookings").size(), boardLoads);
    QCOMPARE(text(&page, "Name")->text(), QStringLiteral("Asha Rahman"));
    QTRY_VERIFY(consoleHas("The room is already booked."));
}

void TestCheckIn::aBookingNotKnownIsChecked_data()
{
    QTest::addColumn<bool>("dropped"); // else answered 200 with what is not JSON
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("boardFails"); // the first load of the board is refused
    QTest::addColumn<QString>("shown"); // over "Submit" once the board answered

    const QString booked = QStringLiteral("The service holds room 107 as booked now.");
    const QString free = QStringLiteral("The service holds room 107 as free now.");
    // The text follows what the board says about the room and not how the booking request ended.
    // Dropped and unreadable replies thus lead to the same "booked" line when the booking was
    // stored.
    QTest::newRow("dropped, stored") << true << true << false << booked;
    QTest::newRow("dropped, not stored") << true << false << false << free;
    QTest::newRow("unreadable, stored") << false << true << false << booked;
    QTest::newRow("dropped, stored, the board refused first") << true << true << true << booked;
}

void TestCheckIn::aBookingNotKnownIsChecked()
{
    QFETCH(bool, dropped);
    QFETCH(bool, stored);
    QFETCH(bool, boardFails);
    QFETCH(QString, shown);
    DeskKit kit;
    serveDesk(*kit.service);
    // The service stores the booking (or not) and answers so that nobody can tell.
    auto booked = std::make_shared<bool>(false);
    // The flags are shared pointers because the service keeps these handlers and calls them later.
    // The booking handler writes booked and the board handler reads it, while the test switches
    // refuse and hold between steps.
    kit.service->replyWith(
        "POST", "/api/bookings", [booked, stored, dropped](const RecordedRequest &) {
            *booked = stored;
            HttpResponse r = HttpResponse::text(200, "<html>ok</html>", "text/html");
            r.drop = dropped;
            return r;
        });
    auto refuse = std::make_shared<bool>(false);
    auto hold = std::make_shared<bool>(false);
    // The board is built anew for each request: room 107 carries booking 502 if the booking was
    // stored and none if not. That is the only trace from which the form can learn the outcome.
    kit.service->replyWith("GET", "/api/bookings", [booked, refuse, hold](const RecordedRequest &) {
        if (*refuse)
            return HttpResponse::json(500, Json {{"message", "Server Error"}});
        HttpResponse r = HttpResponse::json(200,
            parseJson(list({room(7, "107", *booked ? QList<qint64> {502} : QList<qint64> {})}))
                .value_or(Json()));
        r.held = *hold;
        return r;
    });
    ButtonSheetPage page(7);
    // The page is really shown in this test because isVisible is false for children of a hidden
    // window, and the Reload button is clicked with the mouse.
    page.resize(1000, 1400);
    page.show();
    fillAll(*kit.service, &page);
    // Hold and refuse are switched on only after the form is filled and the loads are counted, so
    // they affect just the board loads that follow the submit.
    const int boardLoads = kit.service->requests("GET", "/api/bookings").size();
    *refuse = boardFails;
    *hold = !boardFails;
    page.saveButton()->button()->click();
    QVERIFY(kit.service->waitForRequests("POST", "/api/bookings", 1));

    // Whether it was saved is not known: the notice says so, the board's rooms are loaded again
    // as after a success, and "Submit" waits until they answer.
    QTRY_COMPARE(notificationTexts(),
        QStringList {"floating: " + (dropped ? crud::noReplyText() : crud::unreadableReplyText())});
    QTRY_VERIFY(kit.service->requests("GET", "/api/bookings").size() > boardLoads);
    if (!boardFails) {
        QTRY_VERIFY(page.outcomeCheck()->isChecking());
        QCOMPARE(page.outcomeCheck()->heading()->text(), crud::checkingLineText());
        QVERIFY(page.saveButton()->isBusy());
        // The signal is emitted directly because a busy button might swallow a real click. Even
        // so, the count stays at 1 while the check is open, so no second booking can go out before
        // the outcome is known.
        Q_EMIT page.saveButton()->clicked();
        settle(*kit.service);
        QCOMPARE(kit.service->requests("POST", "/api/bookings").size(), 1);
        *hold = false;
        // Hold is turned off before the release, so board loads after this one are answered at
        // once. The 1 shows that exactly one load was waiting.
        QCOMPARE(kit.service->release("GET", "/api/bookings"), 1);
    } else {
        const QString failed = QStringLiteral(
            "The rooms could not be loaded, so it is not known whether this booking was saved.");
        // When the board can't be loaded either, the form claims neither outcome. It offers a
        // reload, and only that second load, now answered, leads to the final line.
        QTRY_COMPARE(page.outcomeCheck()->heading()->text(), failed);
        QVERIFY(page.outcomeCheck()->reloadButton()->isVisible());
        *refuse = false;
        QTest::mouseClick(page.outcomeCheck()->reloadButton(), Qt::LeftButton);
    }
    QTRY_COMPARE(page.outcomeCheck()->heading()->text(), shown);
    QVERIFY(page.outcomeCheck()->isVisible());
    QTRY_VERIFY(!page.saveButton()->isBusy());
    // No success alert: nobody knows it succeeded.
    QCOMPARE(AlertSeam::history().size(), 0);
    settle(*kit.service);
    QCOMPARE(kit.service->requests("POST", "/api/bookings").size(), 1);
    // Once it answered, a clerk who still needs to book can.
    page.saveButton()->button()->click();
    QVERIFY(kit.service->waitForRequests("POST", "/api/bookings", 2));
}

void TestCheckIn::photoTravelsAsItsPathAndIsDroppedByANewForm()
{
    DeskKit kit;
    serveDesk(*kit.service);
    kit.service->reply("POST", "/api/bookings", 200, R"({"message":"ok"})");
    // The file name has a space in it, and the form shows only that name while the request carries
    // the whole path as text.
    const QString path = testenv::documentsPath() + QStringLiteral("/nid front.jpg");
    {
        ButtonSheetPage page(7);
        FileDialogSeam::setNextFiles({path});
        page.photoBlock()->chooseButton()->click();
        QTRY_COMPARE(page.photoBlock()->text(), QStringLiteral("nid front.jpg"));
        fillAll(*kit.service, &page);
        page.saveButton()->button()->click();
        QVERIFY(kit.service->waitForRequests("POST", "/api/bookings", 1));
        QCOMPARE(jsonText(sentBooking(*kit.service)["nid"]), jsonText(Json(path.toStdString())));
        // The form is destroyed at the end of this block, so the test first waits until the reply
        // has been dealt with. The next form is then created with no other form alive.
        QTRY_VERIFY(!page.isSaving());
    }
    // The next guest's form starts without the former guest's photo.
    ButtonSheetPage next(7);
    QCOMPARE(next.photoBlock()->text(), QString());
    fillAll(*kit.service, &next);
    next.saveButton()->button()->click();
    QVERIFY(kit.service->waitForRequests("POST", "/api/bookings", 2));
    // The service now has two bookings and sentBooking reads the later one. A null here shows that
    // the photo is gone from the request as well as from the new form's display.
    QCOMPARE(jsonText(sentBooking(*kit.service)["nid"]), QStringLiteral("null"));
}

// The test class is declared in this source file, so the moc output has to be included at its end.
// Without it the Q_OBJECT class would have no meta-object code to link.
QTEST_MAIN(TestCheckIn)
#include "tst_checkin.moc"
