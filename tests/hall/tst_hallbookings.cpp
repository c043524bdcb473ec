// Hall bookings against the test service: the booking form (its choices, the rent it works out,
// what it sends and when it sends nothing), the holder's loads and replies, and the booking list.
#include "core/registry.h"
#include "core/timeofday.h"
#include "hall/allhallbookingpage.h"
#include "hall/hallbookingprovider.h"
#include "hall/hallmanagement.h"
#include "hall/newhallbookingpage.h"
#include "support/pagekit.h"
#include "ui/alert.h"
#include "ui/datatable.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/notifications.h"
#include "ui/pagetable.h"
#include "ui/pagetitlebar.h"
#include "ui/paymentfields.h"
#include "ui/seams.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"
#include "ui/timepicker.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <ctime>

using namespace pagekit;

namespace {

// Handed to the Kit in init(); bookingRequest expects it back in the authorization header.
const QString token = QStringLiteral("tok-hallbook-9e2a");

// Two halls named "Padma": the first row is 7, the second ("Padma#1" in the steps) 9.
const QByteArray halls = R"([{"id":7,"name":"Padma"},{"id":8,"name":"Annex"},)"
                         R"({"id":9,"name":"Padma"},{"id":10,"name":"Meghna"}])";
// The form shows the number and sends the id: picking "204" travels as room_id=12.
const QByteArray rooms = R"([{"id":11,"number":"101"},{"id":12,"number":"204"}])";
const QByteArray banks = R"([{"id":1,"hotel_id":1,"name":"City Bank"},)"
                         R"({"id":2,"hotel_id":1,"name":"BRAC Bank"}])";
const QByteArray mobileBanks = R"([{"id":5,"hotel_id":1,"name":"bKash"}])";
// A daily booking with a room and both amounts, so its row in the list has a text in each data
// column.
const QByteArray firstBooking
    = R"({"id":5,"hall_id":9,"type":"In House","room_id":11,"booking_type":"Daily",)"
      R"("start_date":"2024-03-05","end_date":"2024-03-08","rent":6000,"paid":3000,)"
      R"("hall":"Padma","number":"101"})";
// The counterpart with gaps: rent is null, paid and number are absent, and the two times are
// written in different forms, 12-hour and 24-hour. The list has to show all of these.
const QByteArray secondBooking
    = R"({"id":6,"hall_id":8,"type":"Outside","booking_type":"Hourly","start_time":"2:30 PM",)"
      R"("end_time":"16:00","start_date":"2024-03-09","end_date":"2024-03-09","rent":null,)"
      R"("hall":"Annex"})";
const QByteArray bookings = "[" + firstBooking + "," + secondBooking + "]";

// Sets the local time zone while it lives.
class ZoneScope {
public:
    // An empty zone leaves the environment untouched, both here and in the destructor, so a row
    // can run in the zone of the machine.
    explicit ZoneScope(const QByteArray &zone)
        : old_(qgetenv("TZ"))
        , set_(!zone.isEmpty())
    {
        // Changing TZ alone is not enough, because the C library keeps the zone it has read until
        // tzset() is called.
        if (set_) {
            qputenv("TZ", zone);
            tzset();
        }
    }
    ~ZoneScope()
    {
        if (!set_)
            return;
        // qgetenv gives an empty array for a variable that was not set, so an empty old value is
        // restored by removing TZ.
        if (old_.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", old_);
        tzset();
    }

private:
    QByteArray old_;
    bool set_;
};

} // namespace

// Drives the real pages and their provider against a test service. Each test starts from the
// replies set in init(), overrides those it cares about, works the form through the helpers below
// and then looks at the requests the service recorded. Override a reply before the step that
// triggers its request, or the default one answers.
class TestHallBookings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpProgram();
        initHall();
    }
    // Qt Test runs this before each test function and again before each data row, so replies
    // changed by one row do not reach the next.
    void init()
    {
        // The service belongs to the kit, so the kit has to exist before the first reply is set.
        kit_ = std::make_unique<Kit>(token);
        service()->reply("GET", "/api/halls", 200, halls);
        service()->reply("GET", "/api/booked-room", 200, rooms);
        service()->reply("GET", "/api/banks", 200, banks);
        service()->reply("GET", "/api/mobile-banks", 200, mobileBanks);
        service()->reply("GET", "/api/hall-bookings", 200, bookings);
        service()->reply("POST", "/api/hall-bookings", 200, R"({"message":"Booked"})");
        perUnit_ = QStringLiteral("2000");
        // The handler reads perUnit_ when a request arrives, not now, so a test can change the
        // rent after init() by assigning the member. The rent goes out as a text, since a number
        // in its place does not decode.
        service()->replyWith("POST", "/api/get-rent", [this](const RecordedRequest &) {
            return HttpResponse::json(200, {{"rent", perUnit_.toStdString()}});
        });
    }
    void cleanup() { kit_.reset(); }

    void formShowsItsPlaces();
    void rentTable_data();
    void rentTable();
    void lateRentOfAnEarlierHallChangesNothing();
    void startDateThenHourlyEndTimeComputesNothing();
    void rentTheFormWroteGoesTypedRentStays();

    void bookingRequest_data();
    void bookingRequest();
    void hiddenValuesStillTravel();
    void missingChoiceSendsNothing_data();
    void missingChoiceSendsNothing();
    void methodPicksLoadTheirAccounts();
    void accountsThatFailToLoadSaySo_data();
    void accountsThatFailToLoadSaySo();
    void pressWhileSendingSendsNothing();
    void openingWaitsForBothLoads_data();
    void openingWaitsForBothLoads();

    void replies_data();
    void replies();
    void undecodableLoadKeepsList_data();
    void undecodableLoadKeepsList();

    void listShowsBookings();
    void duration_data();
    void duration();
    void deletedRowStaysUntilReopened();
    void menuNamesOpenPages();

private:
    // Gives the owning pointer itself by reference, so callers write service()->reply(...) for a
    // call and *service() where settle() wants the object. Valid only between init() and
    // cleanup().
    std::unique_ptr<TestService> &service() { return kit_->service; }
    // The open pages read from this same holder. Loading through it in a test therefore changes
    // what a form offers, which the "hall gone" and "room gone" rows rely on.
    HallbookingProvider *holder() { return Registry::instance().get<HallbookingProvider>(); }

    // Builds the form and waits until its opening loads have ended. Gives null when they do not
    // end in time, so callers check the result with QVERIFY first. The helpers report through
    // their return value because a failing QVERIFY does a plain return, which fits only a void
    // function.
    std::unique_ptr<NewHallBookingPage> openForm()
    {
        auto page = std::make_unique<NewHallBookingPage>();
        if (!QTest::qWaitFor([&] { return !page->isLoading(); }))
            page.reset();
        return page;
    }
    // Picks a hall (and a booking type) and waits until the rent of one unit for them is held.
    bool chooseHall(NewHallBookingPage *page, const QString &hall, const QString &bookingType)
    {
        // "Padma#1" means the second row named "Padma". A plain name could not tell halls 7 and 9
        // apart.
        if (!pickRow(page->hallField(), hall))
            return false;
        // The form starts on "Daily", so for a daily booking the type is normally left alone and
        // the hall pick is what asks for the rent.
        if (page->bookingTypeField()->currentChoice() != bookingType
            && !pick(page->bookingTypeField(), bookingType))
            return false;
        // Repeats the ids of the halls list above. A name not mentioned here falls through to 10,
        // the id of "Meghna", so a hall added to that list needs its own branch.
        const QString id = hall == QLatin1String("Padma#1") ? "9"
            : hall == QLatin1String("Padma")                ? "7"
            : hall == QLatin1String("Annex")                ? "8"
                                                            : "10";
        // The rent arrives after the pick, and nothing can be worked out before it is held. A
        // refused rent request leaves nothing held, so this then runs into its timeout and gives
        // false; tests that expect a refusal or a late reply use pick() instead.
        return QTest::qWaitFor([&] { return bool(holder()->rentFor(id, bookingType)); });
    }
    // Picks a date through the picker, whose answer has to be set before the tap opens it. The
    // text is both the source of the date and the text awaited in the field, so it must be written
    // as the form writes it: 2024-3-5, without leading zeros.
    static bool pickDate(TextFromPage *field, const QString &text)
    {
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-M-d"));
        DatePicker::setNextAnswer(date);
        tap(field);
        return QTest::qWaitFor([&] { return field->text() == text; });
    }
    // The same for a time, where the awaited text has the form "1:45 PM" or "12:30 AM".
    static bool pickTime(TextFromPage *field, const QString &text)
    {
        TimePicker::setNextAnswer(timeofday::parse(text));
        tap(field);
        return QTest::qWaitFor([&] { return field->text() == text; });
    }
    // The entries every booking needs, so that a save sends.
    static bool fillRequired(NewHallBookingPage *page)
    {
        // The hall is not among these; the caller picks it. The chain stops at the first pick that
        // fails. "Cash" is used because it needs no account to be chosen.
        return pick(page->guestTypeField(), "In House") && pick(page->roomField(), "204")
            && pick(page->payment()->dropdown(PaymentInput::Method), "Cash");
    }

    // Made anew in init() and dropped in cleanup(), so no recorded request or changed reply passes
    // from one test to another.
    std::unique_ptr<Kit> kit_;
    // The rent of one day or one hour that the service answers with. Kept as a text so that rows
    // can send "2000.50" or a value at the edge of 64 bits.
    QString perUnit_;
};

// ---- The form and its rent ------------------------------------------------------------------

void TestHallBookings::formShowsItsPlaces()
{
    auto page = openForm();
    QVERIFY(page);
    QCOMPARE(page->titleBar()->titleLabel()->text(), "Hall Booking");
    // One request for each list: opening the form must not load either of them twice.
    QCOMPARE(service()->requests("GET", "/api/halls").size(), 1);
    QCOMPARE(service()->requests("GET", "/api/booked-room").size(), 1);
    // Nothing else loads at opening: no rent, no banks.
    QCOMPARE(service()->requestCount(), 2);

    // Both halls named "Padma" stay in the menu as separate rows; the same name does not merge
    // them.
    QCOMPARE(menuItems(page->hallField()), (QStringList {"Padma", "Annex", "Padma", "Meghna"}));
    QCOMPARE(menuItems(page->roomField()), (QStringList {"101", "204"}));
    QCOMPARE(menuItems(page->guestTypeField()), (QStringList {"In House", "Outside"}));
    QCOMPARE(page->bookingTypeField()->currentChoice(), QStringLiteral("Daily"));
    DropdownTextFrom *method = page->payment()->dropdown(PaymentInput::Method);
    QCOMPARE(menuItems(method), (QStringList {"Cash", "Bank", "MFS"}));
    // The payment method starts empty, while the booking type starts on "Daily". This is why a
    // save can fail for want of a method but never for want of a booking type in these tests.
    QCOMPARE(method->currentChoice(), std::nullopt);

    // The places shown: Daily and no guest type yet.
    const auto shown = [&page] {
        // isVisibleTo(page) tells whether a field would be seen if the page were shown, so this
        // works for a page that is not on screen. findChildren walks the children in order, so the
        // comparisons below also pin the order of the fields.
        QStringList names;
        for (FormField *field : page->findChildren<FormField *>()) {
            if (field->isVisibleTo(page.get()))
                names.append(field->name());
        }
        return names;
    };
    QCOMPARE(shown(),
        (QStringList {"Hall", "Type", "Room", "Booking Type", "Start Date", "End Date", "Rent",
            "Payment Method", "Paid"}));
    QVERIFY(pick(page->guestTypeField(), "Outside"));
    QVERIFY(pick(page->bookingTypeField(), "Hourly"));
    QVERIFY(pick(method, "Bank"));
    // Each of the three picks has its own effect: "Outside" adds the four customer fields,
    // "Hourly" puts the times in the place of the dates, and "Bank" adds the bank drop-down.
    QCOMPARE(shown(),
        (QStringList {"Hall", "Type", "Name", "Phone", "Email", "Address", "Room", "Booking Type",
            "Start Time", "End Time", "Rent", "Payment Method", "Bank Name", "Paid"}));
    QVERIFY(pick(method, "MFS"));
    QVERIFY(shown().contains("Payment Type"));
    QVERIFY(!shown().contains("Bank Name"));

    // The pickers' fields take no typing.
    QVERIFY(page->startTimeField()->lineEdit()->isReadOnly());
    QVERIFY(page->endDateField()->lineEdit()->isReadOnly());
    // A date picker offers 1500-01-01 to 2050-01-01 and opens on today.
    QVERIFY(pick(page->bookingTypeField(), "Daily"));
    QVERIFY(pickDate(page->startDateField(), "2024-3-5"));
    // The seam records what each picker was asked for; the last entry belongs to the pick just
    // made.
    const DatePicker::Options asked = DatePicker::requests().last();
    QCOMPARE(asked.first, QDate(1500, 1, 1));
    QCOMPARE(asked.last, QDate(2050, 1, 1));
    QCOMPARE(asked.initial, Clock::today());
}

// Each row gives the rent of one unit, a start and an end, and what must come of them. A daily row
// holds dates and an hourly row times in the same two columns. An empty rent and an end error are
// separate matters: some rows work out nothing and are still sent.
void TestHallBookings::rentTable_data()
{
    QTest::addColumn<QString>("perUnit");
    QTest::addColumn<QString>("bookingType");
    QTest::addColumn<QByteArray>("zone"); // empty: as the machine has it
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("rent"); // "": nothing worked out
    QTest::addColumn<QString>("endError"); // "": the booking is sent

    // From the 5th to the 8th counts 3 days, the end day not included: 3 x 2000 = 6000.
    QTest::newRow("three days") << "2000"
                                << "Daily" << QByteArray() << "2024-3-5"
                                << "2024-3-8"
                                << "6000"
                                << "";
    // No day lies between the two dates, so the rent is 0. That is a worked-out rent and is
    // written and sent, unlike the empty one.
    QTest::newRow("the same day") << "2000"
                                  << "Daily" << QByteArray() << "2024-3-5"
                                  << "2024-3-5"
                                  << "0"
                                  << "";
    // An end before its start gives no rent and stops the save, with the reason under the end
    // field.
    QTest::newRow("end date before start") << "2000"
                                           << "Daily" << QByteArray() << "2024-3-8"
                                           << "2024-3-5"
                                           << ""
                                           << "End Date before Start Date";
    // The night to 31 March 2024 is an hour short in Berlin, so these two days last 47 hours.
    // Whole spans of 24 hours would count 1; calendar days count 2, giving 2 x 1000 = 2000.
    QTest::newRow("over the change to summer time")
        << "1000"
        << "Daily" << QByteArray("Europe/Berlin") << "2024-3-30"
        << "2024-4-1"
        << "2000"
        << "";
    // The hour numbers are subtracted: 13 - 10 = 3, and 3 x 500 = 1500. The half hour over is not
    // charged.
    QTest::newRow("hours, minutes do not count") << "500"
                                                 << "Hourly" << QByteArray() << "10:15 AM"
                                                 << "1:45 PM"
                                                 << "1500"
                                                 << "";
    // 12:30 AM is hour 0, so 2 - 0 = 2 hours and a rent of 1000. Only an hour and a half has
    // passed, which shows that hour numbers are counted and not full hours elapsed.
    QTest::newRow("from the first hour of the day") << "500"
                                                    << "Hourly" << QByteArray() << "12:30 AM"
                                                    << "2:00 AM"
                                                    << "1000"
                                                    << "";
    QTest::newRow("end time before start") << "500"
                                           << "Hourly" << QByteArray() << "1:45 PM"
                                           << "10:15 AM"
                                           << ""
                                           << "End Time before Start Time";
    // The service may send such a rent and it decodes as a text, but the form does not multiply
    // it. The rent stays empty and the booking still goes out.
    QTest::newRow("rent not a whole number") << "2000.50"
                                             << "Daily" << QByteArray() << "2024-3-5"
                                             << "2024-3-8"
                                             << ""
                                             << "";
    // The unit rent is the largest signed 64-bit number, so three days of it do not fit. The form
    // leaves the rent empty instead of writing a wrapped number.
    QTest::newRow("product beyond 64 bits") << "9223372036854775807"
                                            << "Daily" << QByteArray() << "2024-3-5"
                                            << "2024-3-8"
                                            << ""
                                            << "";
}

void TestHallBookings::rentTable()
{
    QFETCH(QString, perUnit);
    QFETCH(QString, bookingType);
    QFETCH(QByteArray, zone);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, rent);
    QFETCH(QString, endError);

    // Declared before the page so that it is destroyed after it: the zone holds for as long as the
    // form exists.
    const ZoneScope inZone(zone);
    // Set before a hall is picked, because that pick asks for the rent.
    perUnit_ = perUnit;
    auto page = openForm();
    QVERIFY(page);
    QVERIFY(chooseHall(page.get(), "Annex", bookingType));
    const QList<RecordedRequest> asked = service()->requests("POST", "/api/get-rent");
    // The last request is the one to check: an hourly row picks the hall while the form is still
    // on "Daily", so a request for the daily rent comes first. "Annex" travels as its id, 8.
    QCOMPARE(sentFields(asked.last()), (QStringList {"hall_id=8", "type=" + bookingType}));

    const bool daily = bookingType == "Daily";
    QVERIFY(daily ? pickDate(page->startDateField(), start)
                  : pickTime(page->startTimeField(), start));
    QVERIFY(daily ? pickDate(page->endDateField(), end) : pickTime(page->endTimeField(), end));
    // Compared without waiting: once the end field shows its text, the rent must be there as well.
    QCOMPARE(page->rentField()->text(), rent);

    QVERIFY(fillRequired(page.get()));
    type(page->payment()->textField(PaymentInput::Paid), "100");
    press(page.get());
    // Gives a booking that was sent time to arrive. Without it, the check that nothing was sent
    // could pass merely because the request was still on its way.
    settle(*service());
    const QList<RecordedRequest> sent = service()->requests("POST", "/api/hall-bookings");
    TextFromPage *endField = daily ? page->endDateField() : page->endTimeField();
    QCOMPARE(errorLine(page.get(), endField), endError);
    if (endError.isEmpty()) {
        QCOMPARE(sent.size(), 1);
        // The entry has to match as a whole, so a row without a rent looks for exactly "rent=" and
        // an unexpected amount fails it.
        QVERIFY(sentFields(sent.first()).contains("rent=" + rent));
    } else {
        QVERIFY(sent.isEmpty());
    }
}

// Two rent requests overlap and their replies come back in the wrong order. The rent belongs to a
// pair of hall and booking type, and a reply for a pair no longer chosen must not touch the field.
void TestHallBookings::lateRentOfAnEarlierHallChangesNothing()
{
    auto page = openForm();
    QVERIFY(page);
    // The first rent request (hall A) is answered only when the test lets it go.
    service()->replyOnce("POST", "/api/get-rent", 200, R"({"rent":"1000"})", heldReply());
    perUnit_ = QStringLiteral("3000");
    // A plain pick, since chooseHall() would wait for the very rent that is being held back.
    QVERIFY(pick(page->hallField(), "Annex"));
    // Makes sure that this request has taken the one-time reply before "Meghna" asks; otherwise
    // the held reply could go to the wrong hall.
    QVERIFY(service()->waitForRequests("POST", "/api/get-rent", 1));
    QVERIFY(pickDate(page->startDateField(), "2024-3-5"));
    QVERIFY(pickDate(page->endDateField(), "2024-3-8"));
    // Both dates are there but the rent of one day is not, so there is nothing to multiply yet.
    QCOMPARE(page->rentField()->text(), "");

    QVERIFY(pick(page->hallField(), "Meghna"));
    // 3 days at 3000. The rent is written when the reply arrives, with no further pick of a date.
    QTRY_COMPARE(page->rentField()->text(), "9000");
    // Set up before the release, so that the notification cannot come and go unseen.
    QSignalSpy notified(holder(), &ChangeNotifier::changed);
    QCOMPARE(service()->release("POST", "/api/get-rent"), 1);
    QVERIFY(notified.wait());
    settle(*service()); // the page's refresh after the notification has run
    // Had the late reply been used, the field would read 3000, from 3 days at 1000.
    QCOMPARE(page->rentField()->text(), "9000");
    const QList<RecordedRequest> asked = service()->requests("POST", "/api/get-rent");
    QCOMPARE(asked.size(), 2);
    QCOMPARE(sentFields(asked.at(0)), (QStringList {"hall_id=8", "type=Daily"}));
    QCOMPARE(sentFields(asked.at(1)), (QStringList {"hall_id=10", "type=Daily"}));
    // Hall A's rent is not held for hall B, and B's stays held.
    QCOMPARE(holder()->rentFor("10", "Daily")->rent, QStringLiteral("3000"));
}

// Dates and times are kept in separate fields and must not be mixed: a start date picked under
// "Daily" is no start for an end time picked under "Hourly".
void TestHallBookings::startDateThenHourlyEndTimeComputesNothing()
{
    perUnit_ = QStringLiteral("500");
    auto page = openForm();
    QVERIFY(page);
    QVERIFY(chooseHall(page.get(), "Annex", "Daily"));
    QVERIFY(pickDate(page->startDateField(), "2024-3-5"));
    QVERIFY(chooseHall(page.get(), "Annex", "Hourly"));
    QVERIFY(pickTime(page->endTimeField(), "2:00 PM"));
    // A start date and an end time are set, and the hourly rent is held. Still nothing is worked
    // out, because the start time is missing.
    QCOMPARE(page->rentField()->text(), "");
    // Once the start time is picked, the hours count.
    QVERIFY(pickTime(page->startTimeField(), "11:00 AM"));
    // 14 - 11 = 3 hours at 500.
    QCOMPARE(page->rentField()->text(), "1500");
    // Back to Daily: only one date was picked.
    QVERIFY(chooseHall(page.get(), "Annex", "Daily"));
    // The 1500 from the hours does not stay behind as a daily rent.
    QCOMPARE(page->rentField()->text(), "");
}

// The form tells a rent it wrote itself from one that was typed. Its own is cleared as soon as it
// no longer holds; a typed one is kept until a new rent can be worked out.
void TestHallBookings::rentTheFormWroteGoesTypedRentStays()
{
    auto page = openForm();
    QVERIFY(page);
    QVERIFY(chooseHall(page.get(), "Annex", "Daily"));
    QVERIFY(pickDate(page->startDateField(), "2024-3-5"));
    QVERIFY(pickDate(page->endDateField(), "2024-3-8"));
    QCOMPARE(page->rentField()->text(), "6000");

    // A hall without a rent: the rent worked out for the former hall goes.
    service()->replyWith("POST", "/api/get-rent", [](const RecordedRequest &) {
        return HttpResponse::json(422, {{"error", "No rent"}});
    });
    QVERIFY(pick(page->hallField(), "Meghna"));
    // Checked before the request is awaited: the old rent goes with the pick, not with the
    // refusal.
    QCOMPARE(page->rentField()->text(), "");
    QVERIFY(service()->waitForRequests("POST", "/api/get-rent", 2));

    // A typed rent stays when nothing can be worked out.
    type(page->rentField(), "7000");
    // The end now lies before the start of 5 March, and this hall has no rent either, so there is
    // nothing that could replace the typed 7000.
    QVERIFY(pickDate(page->endDateField(), "2024-3-1"));
    QCOMPARE(page->rentField()->text(), "7000");
    // ... and gives way to a rent that can.
    QVERIFY(pick(page->hallField(), "Annex"));
    // The service refuses every rent request by now, so the 2000 can come only from the rent
    // already held for "Annex": 1 day at 2000.
    QVERIFY(pickDate(page->endDateField(), "2024-3-6"));
    QCOMPARE(page->rentField()->text(), "2000");
}

// ---- What a booking sends -------------------------------------------------------------------

void TestHallBookings::bookingRequest_data()
{
    QTest::addColumn<QString>("guest");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("account"); // picked under "Bank" or "MFS"
    // Entries of the form name=value. bookingRequest() puts each one in the place of the entry
    // with the same name in the cash booking, so a row lists just what sets it apart.
    QTest::addColumn<QStringList>("differing"); // the fields that differ from the cash booking

    QTest::newRow("in house, cash") << "In House"
                                    << "Cash"
                                    << "" << QStringList {};
    // The bank travels as its id, 2 for "BRAC Bank", and not as its name.
    QTest::newRow("outside, bank")
        << "Outside"
        << "Bank"
        << "BRAC Bank"
        << QStringList {"type=Outside", "name=Karim", "phone=01711", "email=k@x.test",
               "address=Sylhet", "payment_method=Bank", "bank=2"};
    // The mobile-money account has a field of its own, so bank stays empty here.
    QTest::newRow("in house, mobile money") << "In House"
                                            << "MFS"
                                            << "bKash"
                                            << QStringList {"payment_method=MFS",
                                                   "mfs_payment_type=5"};
}

void TestHallBookings::bookingRequest()
{
    QFETCH(QString, guest);
    QFETCH(QString, method);
    QFETCH(QString, account);
    QFETCH(QStringList, differing);

    auto page = openForm();
    QVERIFY(page);
    // The second of the two halls named "Padma". The expected hall_id=9 shows that the form goes
    // by the chosen row; looking the hall up by its name would find 7.
    QVERIFY(chooseHall(page.get(), "Padma#1", "Daily"));
    QVERIFY(pick(page->guestTypeField(), guest));
    // These four fields are shown only for a guest from outside.
    if (guest == "Outside") {
        type(page->nameField(), "Karim");
        type(page->phoneField(), "01711");
        type(page->emailField(), "k@x.test");
        type(page->addressField(), "Sylhet");
    }
    QVERIFY(pick(page->roomField(), "204"));
    QVERIFY(pickDate(page->startDateField(), "2024-3-5"));
    QVERIFY(pickDate(page->endDateField(), "2024-3-8"));
    DropdownTextFrom *methodField = page->payment()->dropdown(PaymentInput::Method);
    QVERIFY(pick(methodField, method));
    if (!account.isEmpty()) {
        DropdownTextFrom *accounts = page->payment()->dropdown(
            method == "Bank" ? PaymentInput::Bank : PaymentInput::MobileBank);
        // The accounts are loaded by the method pick just made, so the menu may still be empty at
        // this point.
        QTRY_VERIFY(menuItems(accounts).contains(account));
        QVERIFY(pick(accounts, account));
    }
    type(page->payment()->textField(PaymentInput::Paid), "3000");
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", "/api/hall-bookings", 1));

    // A booking carries all 17 fields in this order, those without a value as empty texts. The
    // dates go out as the form shows them, without leading zeros, and the rent is 3 days at 2000.
    QStringList expected {"hall_id=9", "room_id=12", "type=In House", "name=", "phone=",
        "email=", "address=", "booking_type=Daily", "start_time=", "end_time=",
        "start_date=2024-3-5", "end_date=2024-3-8", "rent=6000", "payment_method=Cash", "bank=",
        "paid=3000", "mfs_payment_type="};
    // The part before the first "=" is the name. An entry whose name is not in the list above
    // changes nothing, so a row has to spell the names as they are sent.
    for (const QString &field : differing) {
        const QString name = field.section(QLatin1Char('='), 0, 0);
        for (QString &e : expected) {
            if (e.section(QLatin1Char('='), 0, 0) == name)
                e = field;
        }
    }
    const RecordedRequest r = service()->lastRequest("POST", "/api/hall-bookings");
    QCOMPARE(sentFields(r), expected);
    QCOMPARE(ownHeaders(r), (QStringList {"content-type", "accept", "authorization"}));
    // Only the start is compared, because a multipart content type goes on with a boundary.
    QVERIFY(r.header("content-type").startsWith("multipart/form-data"));
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    // The words come from the service's message, so the reply was read and not just received.
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Booked"});
    // The form keeps its values.
    QCOMPARE(page->rentField()->text(), "6000");
}

// Hiding a field does not empty it. The form is filled and sent once, then switched to choices
// that hide the customer, the times and the bank, and sent again.
void TestHallBookings::hiddenValuesStillTravel()
{
    perUnit_ = QStringLiteral("500");
    auto page = openForm();
    QVERIFY(page);
    QVERIFY(chooseHall(page.get(), "Annex", "Hourly"));
    QVERIFY(pickTime(page->startTimeField(), "10:15 AM"));
    QVERIFY(pickTime(page->endTimeField(), "1:45 PM"));
    QVERIFY(pick(page->guestTypeField(), "Outside"));
    type(page->nameField(), "Karim");
    QVERIFY(pick(page->roomField(), "101"));
    DropdownTextFrom *method = page->payment()->dropdown(PaymentInput::Method);
    QVERIFY(pick(method, "Bank"));
    // The banks arrive after the method is picked, so the menu has to fill before one can be
    // chosen.
    QTRY_VERIFY(menuItems(page->payment()->dropdown(PaymentInput::Bank)).contains("City Bank"));
    QVERIFY(pick(page->payment()->dropdown(PaymentInput::Bank), "City Bank"));
    type(page->payment()->textField(PaymentInput::Paid), "1500");
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", "/api/hall-bookings", 1));
    // A press during a running save is ignored, so the second booking has to wait for the first to
    // end.
    QTRY_VERIFY(!page->isSaving());

    // In house, by the day, in cash: the earlier customer, times and bank still travel.
    QVERIFY(pick(page->guestTypeField(), "In House"));
    QVERIFY(chooseHall(page.get(), "Annex", "Daily"));
    QVERIFY(pickDate(page->startDateField(), "2024-3-5"));
    // One day at 500 gives the rent=500 expected below, in place of the 1500 from the three hours.
    QVERIFY(pickDate(page->endDateField(), "2024-3-6"));
    QVERIFY(pick(method, "Cash"));
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", "/api/hall-bookings", 2));
    // Beside the hidden values, the guest's blank phone, email and address travel as empty texts,
    // and the 1500 typed as paid is unchanged. The bank goes as 1 although the method is now
    // "Cash".
    QCOMPARE(sentFields(service()->lastRequest("POST", "/api/hall-bookings")),
        (QStringList {"hall_id=8", "room_id=11", "type=In House", "name=Karim",
            "phone=", "email=", "address=", "booking_type=Daily", "start_time=10:15 AM",
            "end_time=1:45 PM", "start_date=2024-3-5", "end_date=2024-3-6", "rent=500",
            "payment_method=Cash", "bank=1", "paid=1500", "mfs_payment_type="}));
}

// "missing" names the choice left out, "field" the label of the form field that must show the
// reason, and "why" the reason itself. The two "gone" rows leave nothing out: the choice is made
// and its record then disappears from the list.
void TestHallBookings::missingChoiceSendsNothing_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("why");
    QTest::newRow("hall") << "hall"
                          << "Hall"
                          << "Select Hall";
    QTest::newRow("guest type") << "type"
                                << "Type"
                                << "Select type";
    QTest::newRow("room") << "room"
                          << "Room"
                          << "Select Room";
    QTest::newRow("payment method") << "method"
                                    << "Payment Method"
                                    << "Select Payment Method";
    QTest::newRow("a hall no longer listed") << "hall gone"
                                             << "Hall"
                                             << "Select Hall";
    QTest::newRow("a room no longer booked") << "room gone"
                                             << "Room"
                                             << "Select Room";
}

void TestHallBookings::missingChoiceSendsNothing()
{
    QFETCH(QString, missing);
    QFETCH(QString, field);
    QFETCH(QString, why);

    auto page = openForm();
    QVERIFY(page);
    // Each choice is made unless the row leaves it out, so a single empty field is the cause in
    // the first four rows.
    if (missing != "hall")
        QVERIFY(pick(page->hallField(), "Annex"));
    if (missing != "type")
        QVERIFY(pick(page->guestTypeField(), "Outside"));
    if (missing != "room")
        QVERIFY(pick(page->roomField(), "101"));
    if (missing != "method")
        QVERIFY(pick(page->payment()->dropdown(PaymentInput::Method), "Cash"));
    // Both lists are replaced in both rows, so hall 8 and room 11 are gone together. Each row then
    // looks at its own field, which also shows that the form marks both fields and does not stop
    // at the first.
    if (missing == "hall gone" || missing == "room gone") {
        // The lists load again (another page, a later visit) without the choice's record.
        service()->reply("GET", "/api/halls", 200, R"([{"id":9,"name":"Padma"}])");
        service()->reply("GET", "/api/booked-room", 200, R"([{"id":12,"number":"204"}])");
        bool loaded = false;
        // This load is called without a callback, so its end is read from the list below, which
        // shrinks from 4 halls to 1.
        holder()->gelallhall();
        holder()->getbookroom([&loaded](crud::Outcome) { loaded = true; });
        QTRY_VERIFY(loaded);
        QTRY_COMPARE(holder()->halls().size(), 1);
        // The page hears of the loads' end in its next refresh; a press before it is not taken.
        QTRY_VERIFY(!page->isLoading());
    }
    press(page.get());
    settle(*service());
    QVERIFY(service()->requests("POST", "/api/hall-bookings").isEmpty());
    // Found by the label the user sees, so the row does not need to know the accessor.
    auto *named = pagekit::field<FormField>(page.get(), field);
    QVERIFY(named);
    QCOMPARE(errorLine(page.get(), named), why);
    // What is missing is told under the field and not in a notification.
    QVERIFY(Notifications::history().isEmpty());
}

// Account lists are loaded when a method that needs them is picked, not when the form opens. The
// request counts add up over the test, so each step is checked against the total so far.
void TestHallBookings::methodPicksLoadTheirAccounts()
{
    auto page = openForm();
    QVERIFY(page);
    DropdownTextFrom *method = page->payment()->dropdown(PaymentInput::Method);
    QVERIFY(pick(method, "Cash"));
    // A count of 0 says something only after any request the pick might have started has had time
    // to arrive.
    settle(*service());
    QCOMPARE(service()->requests("GET", "/api/banks").size(), 0);

    // "Bank" loads the banks, then the mobile-money accounts.
    QVERIFY(pick(method, "Bank"));
    QTRY_COMPARE(menuItems(page->payment()->dropdown(PaymentInput::Bank)),
        (QStringList {"City Bank", "BRAC Bank"}));
    QVERIFY(service()->waitForRequests("GET", "/api/mobile-banks", 1));
    // "MFS" loads the mobile-money accounts alone, each time it is picked.
    QVERIFY(pick(method, "MFS"));
    // The total is 2: one load that followed the banks and one for this pick.
    QVERIFY(service()->waitForRequests("GET", "/api/mobile-banks", 2));
    QTRY_COMPARE(menuItems(page->payment()->dropdown(PaymentInput::MobileBank)),
        (QStringList {"bKash"}));
    // Picking "MFS" did not load the banks again.
    QCOMPARE(service()->requests("GET", "/api/banks").size(), 1);
    // The account loads never put the spinner up.
    QVERIFY(!page->isLoading());
}

void TestHallBookings::accountsThatFailToLoadSaySo_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("earlier"); // an earlier form loaded them first
    // Both failures run twice, with and without lists left over from an earlier form, which makes
    // four rows.
    for (const bool earlier : {false, true}) {
        const char *when = earlier ? ", after an earlier form loaded them" : "";
        QTest::addRow("banks%s", when) << "Bank"
                                       << "/api/banks"
                                       << "The banks could not be loaded." << earlier;
        QTest::addRow("mobile-money accounts%s", when)
            << "MFS"
            << "/api/mobile-banks"
            << "The mobile-money accounts could not be loaded." << earlier;
    }
}

// The accounts a method pick loads: a load that fails says so under the drop-down and stops the
// save, rather than offering nothing to choose, or what an earlier form loaded (an account
// deleted since would be sent); picking the method again loads them again.
void TestHallBookings::accountsThatFailToLoadSaySo()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QString, line);
    QFETCH(bool, earlier);

    // Takes the form as an argument because the test works with two of them, one after the other.
    const auto accountsOf = [&method](NewHallBookingPage *form) {
        return form->payment()->dropdown(
            method == "Bank" ? PaymentInput::Bank : PaymentInput::MobileBank);
    };
    // The first form fills the lists in the shared holder and is destroyed at the end of this
    // block, so the second form opens with accounts already held.
    if (earlier) {
        service()->reply("GET", "/api/banks", 200, banks);
        service()->reply("GET", "/api/mobile-banks", 200, mobileBanks);
        auto first = openForm();
        QVERIFY(first);
        QVERIFY(pick(first->payment()->dropdown(PaymentInput::Method), method));
        QTRY_VERIFY(!menuItems(accountsOf(first.get())).isEmpty());
        // Lets the loads of the first form end before the reply is changed; the mobile-money load
        // that follows the banks would otherwise still be running.
        settle(*service());
    }
    // Only the list under test fails. The other one still loads, so the line that appears belongs
    // to the failed list.
    service()->reply("GET", path, 500, QByteArray("<html>Server Error</html>"));
    auto page = openForm();
    QVERIFY(page);
    // The hall and the entries below make the booking complete, so the failed account load is the
    // one thing left that can stop the save.
    QVERIFY(chooseHall(page.get(), "Padma", "Daily"));
    QVERIFY(fillRequired(page.get()));
    DropdownTextFrom *methodField = page->payment()->dropdown(PaymentInput::Method);
    QVERIFY(pick(methodField, method));
    DropdownTextFrom *accounts = accountsOf(page.get());
    QTRY_COMPARE(errorLine(page.get(), accounts), line);
    press(page.get());
    settle(*service());
    QVERIFY(service()->requests("POST", "/api/hall-bookings").isEmpty());

    // The method picked again loads the accounts again; once they come the line goes.
    service()->reply("GET", "/api/banks", 200, banks);
    service()->reply("GET", "/api/mobile-banks", 200, mobileBanks);
    // Goes through "Cash" so that the next pick is again a change of method.
    QVERIFY(pick(methodField, "Cash"));
    QVERIFY(pick(methodField, method));
    QTRY_VERIFY(!menuItems(accounts).isEmpty());
    // Waited for separately, since the line may be cleared a moment after the menu has filled.
    QTRY_COMPARE(errorLine(page.get(), accounts), QString());
}

void TestHallBookings::pressWhileSendingSendsNothing()
{
    auto page = openForm();
    QVERIFY(page);
    QVERIFY(pick(page->hallField(), "Annex"));
    // Neither dates nor an amount are filled in, and the booking is still sent: apart from the
    // hall, these choices are enough.
    QVERIFY(fillRequired(page.get()));
    // The reply is held back so that the first request is certain to be running when the second
    // press comes.
    service()->reply("POST", "/api/hall-bookings", 422, R"({"error":"Taken"})", heldReply());
    press(page.get());
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", "/api/hall-bookings", 1));
    // The button shows its spinner while the request runs.
    QVERIFY(page->saveButton()->spinner()->isVisibleTo(page.get()));
    QVERIFY(!page->saveButton()->button()->isVisibleTo(page.get()));
    QCOMPARE(service()->release("POST", "/api/hall-bookings"), 1);
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Taken"});
    settle(*service());
    // Checked after the reply, which shows that the second press was dropped and not kept for
    // later.
    QCOMPARE(service()->requests("POST", "/api/hall-bookings").size(), 1);
    // A refusal leaves the form usable, and a press now sends again. Just the arrival of the
    // request is awaited.
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", "/api/hall-bookings", 2));
}

void TestHallBookings::openingWaitsForBothLoads_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("failure"); // "": answered late, with the list
    // Either list is tried with each of the five cases, which gives ten rows. The empty failure is
    // the late but good reply and is named "late" in the row.
    for (const char *path : {"/api/halls", "/api/booked-room"}) {
        for (const char *failure : {"", "no reply", "not JSON", "undecodable", "refused"})
            QTest::addRow("%s, %s", path, *failure ? failure : "late") << path << failure;
    }
}

void TestHallBookings::openingWaitsForBothLoads()
{
    QFETCH(QString, path);
    QFETCH(QString, failure);

    // Five ways to answer one load, while the other keeps its good reply from init(). Held back,
    // dropped, not JSON, JSON that does not decode because its id is a text, and a refusal.
    if (failure.isEmpty())
        service()->reply("GET", path, 200, path == "/api/halls" ? halls : rooms, heldReply());
    else if (failure == "no reply")
        service()->drop("GET", path);
    else if (failure == "not JSON")
        service()->replyNotJson("GET", path);
    else if (failure == "undecodable")
        service()->reply("GET", path, 200, R"([{"id":"1"}])");
    else
        service()->reply("GET", path, 500, R"({"message":"Server Error"})");

    // Built directly and not through openForm(), which would wait out the loading that is being
    // checked.
    NewHallBookingPage page;
    QVERIFY(page.isLoading());
    if (failure.isEmpty()) {
        // The other load has ended; the form still waits for this one.
        const QString other = path == "/api/halls" ? "/api/booked-room" : "/api/halls";
        QVERIFY(service()->waitForRequests("GET", other, 1));
        // Seeing the other list in the holder proves that its load has ended, so the page can be
        // waiting only for the held one.
        QTRY_VERIFY(other == "/api/halls" ? !holder()->halls().isEmpty()
                                          : !holder()->bookedRooms().isEmpty());
        settle(*service());
        QVERIFY(page.isLoading());
        QCOMPARE(service()->release("GET", path), 1);
    }
    QTRY_VERIFY(!page.isLoading());
    // A list that failed, with none from before, is named instead of empty drop-downs.
    QCOMPARE(page.isUnavailable(), !failure.isEmpty());
    // The page reports the failure itself, so no notification may repeat it.
    QVERIFY(Notifications::history().isEmpty());
}

// ---- The holder's replies -------------------------------------------------------------------

void TestHallBookings::replies_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");

    // An empty "shown" stands for the text about an unreadable reply. That text differs between
    // saving and deleting, so the loop below fills it in for each operation.
    const struct {
        const char *name;
        int status;
        QByteArray body;
        QStringList shown;
    } replies[] = {
        {"200", 200, R"({"message":"Done","error":"unused"})", {"floating: Done"}},
        // Whether a success that names no outcome was carried out is not known.
        {"200 without message", 200, R"({"status":1})", {}},
        {"422 error object", 422, R"({"error":{"room_id":["The room id field is required."]}})",
            {"floating: {room_id: [The room id field is required.]}"}},
        // A refusal without words is told with its status.
        {"not JSON", 500, "<html>Server Error</html>", {"floating: " + crud::refusedText(500)}},
    };
    for (const char *operation : {"newhallbooking", "deletehallbooking"}) {
        const crud::Act act
            = QByteArray(operation).startsWith("delete") ? crud::Act::Delete : crud::Act::Save;
        for (const auto &reply : replies) {
            const QStringList shown = reply.shown.isEmpty()
                ? QStringList {"floating: " + crud::unreadableReplyText(act)}
                : reply.shown;
            // Four replies for each of the two operations, eight rows in all.
            QTest::addRow("%s, %s", operation, reply.name)
                << QString::fromLatin1(operation) << reply.status << reply.body << shown;
        }
    }
}

void TestHallBookings::replies()
{
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);

    const bool create = operation == "newhallbooking";
    const QByteArray method = create ? "POST" : "DELETE";
    const QString path = create ? "/api/hall-bookings" : "/api/hall-bookings/5";
    service()->reply(method, path, status, body);
    // A bare widget takes the place of a page, so the holder is tested without the form's own
    // checks.
    QWidget page;
    QSignalSpy notified(holder(), &ChangeNotifier::changed);
    bool done = false;
    // Reused for the call at the end that sends nothing, so it has to stay in scope for the whole
    // test.
    const auto finished = [&done](crud::Outcome) { done = true; };
    if (create) {
        // The values the holder insists on are all set here. Rent and dates are left empty and do
        // not prevent the sending.
        HallBookingValues values;
        values.hallId = "9";
        values.roomId = "11";
        values.type = "In House";
        values.bookingType = "Daily";
        values.paymentMethod = "Cash";
        values.paid = "0";
        // True means that the request was started; how it ended comes later through the callback.
        QVERIFY(holder()->newhallbooking(&page, values, finished));
    } else {
        holder()->deletehallbooking(&page, 5, finished);
    }
    QTRY_VERIFY(done);
    QCOMPARE(service()->requests(method, path).size(), 1);
    QTRY_COMPARE(notificationTexts(), shown);
    // A reply that cannot be read (not JSON, a success without its message) notifies nobody; no
    // list is loaded again.
    const bool unreadable = body.startsWith('<') || (status == 200 && !body.contains("message"));
    // Of the four replies, the one with a message and the 422 with an error object notify once.
    // The HTML page and the 200 without a message notify nobody.
    QCOMPARE(notified.size(), unreadable ? 0 : 1);
    // Counts requests of every kind, so a list loaded again after the save or delete would show up
    // here.
    QCOMPARE(service()->requestCount(), 1);

    if (create) {
        // Without a value the booking needs, nothing is sent.
        HallBookingValues values;
        // Room, type, booking type, method and paid amount are missing, so the holder refuses by
        // returning false.
        values.hallId = "9";
        QVERIFY(!holder()->newhallbooking(&page, values, finished));
        settle(*service());
        // Still the one request from above.
        QCOMPARE(service()->requests(method, path).size(), 1);
    }
}

void TestHallBookings::undecodableLoadKeepsList_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    // The only record has its number in the wrong kind. The load counts as unreadable and not as
    // an empty list, which would have wiped the rooms held.
    QTest::newRow("a room number as a number")
        << "/api/booked-room" << QByteArray(R"([{"id":11,"number":101}])");
    QTest::newRow("a booking without start_date")
        << "/api/hall-bookings"
        << QByteArray(R"([{"id":5,"booking_type":"Daily","end_date":"2024-03-08"}])");
}

void TestHallBookings::undecodableLoadKeepsList()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);

    const bool roomList = path == "/api/booked-room";
    // Runs one load to its end and gives its outcome. When no callback comes in time it gives
    // NoReply, which neither of the comparisons below accepts.
    const auto load = [this, roomList] {
        std::optional<crud::Outcome> outcome;
        const auto finished = [&outcome](crud::Outcome o) { outcome = o; };
        if (roomList)
            holder()->getbookroom(finished);
        else
            holder()->gelallhallbooking(finished);
        if (!QTest::qWaitFor([&outcome] { return outcome.has_value(); }))
            return crud::Outcome::NoReply;
        return *outcome;
    };
    const auto held = [this, roomList] {
        return roomList ? holder()->bookedRooms().size() : holder()->hallbookings().size();
    };

    // The list must be filled first; otherwise there would be nothing for the bad reply to
    // overwrite.
    QCOMPARE(load(), crud::Outcome::Success);
    QCOMPARE(held(), qsizetype(2));
    service()->reply("GET", path, 200, body);
    QCOMPARE(load(), crud::Outcome::Unreadable);
    // The two records from the first load are still there, so a list is replaced only after a
    // reply that decodes.
    QCOMPARE(held(), qsizetype(2));
    // A load that fails must also end the busy state, or pages would wait for it forever.
    QVERIFY(!holder()->isBusy());
}

// ---- The list -------------------------------------------------------------------------------

void TestHallBookings::listShowsBookings()
{
    // Nothing is loaded by the test itself; creating the page starts the load.
    Allhallbookingpage page;
    // Loading until the rows arrive: no empty list passed off as the list.
    QVERIFY(page.isBusy());
    QTRY_COMPARE(page.table()->model()->rowCount(), 2);
    QTRY_VERIFY(!page.isBusy());
    QCOMPARE(page.titleBar()->titleLabel()->text(), "All Hall Booking");
    QCOMPARE(headerTexts(page.table()),
        (QStringList {"Hall", "Book By", "Type", "Duration", "Rent", "Paid", "Action"}));
    QCOMPARE(columnTexts(page.table(), 0), (QStringList {"Padma", "Annex"}));
    // A booking that came without a room number leaves this cell empty, whereas a missing amount
    // is written as "null".
    QCOMPARE(columnTexts(page.table(), 1), (QStringList {"101", ""}));
    QCOMPARE(columnTexts(page.table(), 2), (QStringList {"In House", "Outside"}));
    // The daily booking shows its dates and the hourly one its times, with "2:30 PM" turned into
    // 14:30.
    QCOMPARE(columnTexts(page.table(), 3),
        (QStringList {"05 Mar, 2024 - 08 Mar, 2024", "14:30-16:00"}));
    QCOMPARE(columnTexts(page.table(), 4), (QStringList {"6000", "null"}));
    // In the second booking rent is null and paid is absent, yet both are shown in the same way.
    QCOMPARE(columnTexts(page.table(), 5), (QStringList {"3000", "null"}));
    QCOMPARE(page.table()->tableModel()->actions(), QList<TableAction> {TableAction::Delete});
    QVERIFY(!page.table()->tableModel()->isStriped());
    QCOMPARE(page.table()->headerColor(), QColor(Qt::white));
}

void TestHallBookings::duration_data()
{
    // A piece of JSON placed after the two dates in duration(). It must not be empty or end with a
    // comma, since the text before it already does.
    QTest::addColumn<QByteArray>("fields"); // the booking's type and times
    QTest::addColumn<QString>("shown");
    // The start time is ignored: a daily booking goes by its dates.
    QTest::newRow("daily") << QByteArray(R"("booking_type":"Daily","start_time":"9:00 AM")")
                           << "05 Mar, 2024 - 08 Mar, 2024";
    // 12:05 AM is five minutes past midnight, so it becomes 00:05. The end may come before the
    // start, as nothing is worked out from it here.
    QTest::newRow("12-hour times")
        << QByteArray(R"("booking_type":"Hourly","start_time":"2:30 PM","end_time":"12:05 AM")")
        << "14:30-00:05";
    QTest::newRow("24-hour times, seconds")
        << QByteArray(R"("booking_type":"Hourly","start_time":"14:30","end_time":"16:00:00")")
        << "14:30-16:00";
    // Without a booking type the times are shown, although the record has dates too.
    QTest::newRow("no booking type")
        << QByteArray(R"("start_time":"9:05 AM","end_time":"10:00 AM")") << "09:05-10:00";
    // Text that is no time is passed through, and so is an end time that came as a number.
    QTest::newRow("not a time: as received")
        << QByteArray(R"("booking_type":"Hourly","start_time":"after lunch","end_time":1600)")
        << "after lunch-1600";
    // With both times missing, only the dash between them is left.
    QTest::newRow("absent times") << QByteArray(R"("booking_type":"Hourly")") << "-";
}

void TestHallBookings::duration()
{
    QFETCH(QByteArray, fields);
    QFETCH(QString, shown);

    const auto list = allhallbooking::allhallbookingFromJson(
        R"([{"start_date":"2024-03-05","end_date":"2024-03-08",)" + fields + "}]");
    QVERIFY(list);
    // A static call on a decoded record, so neither a page nor a load is needed.
    QCOMPARE(Allhallbookingpage::duration(list->first()), shown);
}

void TestHallBookings::deletedRowStaysUntilReopened()
{
    auto page = std::make_unique<Allhallbookingpage>();
    QTRY_COMPARE(page->table()->model()->rowCount(), 2);
    // The delay leaves a gap between the alert closing and the reply, in which the test can see
    // that nothing has been announced yet.
    service()->reply("DELETE", "/api/hall-bookings/6", 200, R"({"message":"Deleted"})",
        delayed(300));
    // The answer has to be in place before the click opens the alert.
    AlertSeam::setNextAnswer(true);
    // Row 1 is the second booking, whose id 6 appears in the path of the request.
    Q_EMIT page->table()->deleteClicked(1);
    QCOMPARE(AlertSeam::history().last().title, "ALERT");
    // The alert closes before the reply arrives; the row stays.
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    QVERIFY(Notifications::history().isEmpty());
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Deleted"});
    settle(*service());
    QCOMPARE(service()->requests("DELETE", "/api/hall-bookings/6").size(), 1);
    // The one load is from opening the page. A delete does not fetch the list again, which is why
    // the row stays.
    QCOMPARE(service()->requests("GET", "/api/hall-bookings").size(), 1);
    QCOMPARE(page->table()->model()->rowCount(), 2);

    // Opened again, the page shows the earlier rows until its own load replaces them.
    page.reset();
    // Delayed so that the earlier rows can be seen before the new list, with a single booking,
    // takes their place.
    service()->reply("GET", "/api/hall-bookings", 200, "[" + firstBooking + "]", delayed(200));
    page = std::make_unique<Allhallbookingpage>();
    // Compared without waiting: the rows come from the holder, which outlives the page that was
    // closed.
    QCOMPARE(page->table()->model()->rowCount(), 2);
    QTRY_COMPARE(page->table()->model()->rowCount(), 1);
}

void TestHallBookings::menuNamesOpenPages()
{
    // build() gives a plain pointer, so the unique_ptr takes care of deleting the page at the end
    // of the test.
    std::unique_ptr<QWidget> form(PageTable::instance().build({"NewHallBookingPage", {}}));
    // qobject_cast gives null for a null pointer and for a page of another class, so this checks
    // both that a page was built and that it is the right one.
    QVERIFY(qobject_cast<NewHallBookingPage *>(form.get()));
    std::unique_ptr<QWidget> list(PageTable::instance().build({"Allhallbookingpage", {}}));
    QVERIFY(qobject_cast<Allhallbookingpage *>(list.get()));
}

// The pages are widgets and need a full application object, unlike the records test, which runs
// without a GUI.
QTEST_MAIN(TestHallBookings)
#include "tst_hallbookings.moc"
