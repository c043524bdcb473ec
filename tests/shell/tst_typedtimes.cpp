// The time picker as each page that uses it opens it from its own field: the hour typed, Tab, the
// minutes typed, Tab, AM/PM, Enter; the field then shows that time and the page's Save sends it.

#include "app/areas.h"
#include "core/json.h"
#include "core/registry.h"
#include "hall/hallbookingprovider.h"
#include "hall/newhallbookingpage.h"
#include "parking/allparking.h"
#include "parking/editparkingpage.h"
#include "restaurant/tablebooking/newtablebookingpage.h"
#include "support/pagekit.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/formpage.h"
#include "ui/paymentfields.h"
#include "ui/seams.h"
#include "ui/textfrompage.h"
#include "ui/timepicker.h"

#include <QTest>

#include <memory>

namespace typedtimes {

const QString token = QStringLiteral("tok-typed-times");

// Parking 5 came in and has no out time yet.
const QByteArray parkingJson
    = R"([{"id":5,"hotel_id":"1","ticket":"T-5","vehicle":"Axio","registration_number":"GA-11",)"
      R"("in_time":"9:15 AM","out_time":null,"room_id":12,"remark":"Guest","method":"Cash",)"
      R"("charge":"50","paid":"40","status":"1","number":"102","type":"Hourly","name":"Car"}])";

// The page open on the service, the field whose picker is typed into, and where its time goes.
struct Opened {
    std::unique_ptr<FormPage> page;
    TextFromPage *field = nullptr;
    QString path; // of the Save's POST
    QString name; // of the time in its body
};

Opened openParking(TestService &service)
{
    service.reply("GET", "/api/parking-info", 200,
        R"({"categories":[{"id":1,"name":"Car"}],"rooms":[{"id":12,"number":"102"}],)"
        R"("banks":[],"mobileBanks":[]})");
    service.reply("GET", "/api/parking-charge-type", 200, R"([{"id":21,"type":"Hourly"}])");
    service.reply("GET", "/api/banks", 200, "[]");
    service.reply("GET", "/api/mobile-banks", 200, "[]");
    service.reply(
        "GET", "/api/parkings/5", 200, R"({"parking":{"id":5,"status":"1"},"charges":[]})");
    service.reply("POST", "/api/parkings/5", 200, R"({"message":"Parking Updated Successfully"})");
    auto *page = new EditParkingPage(allparking::allparkingFromJson(parkingJson)->first());
    return {std::unique_ptr<FormPage>(page), page->textField("out Time"), "/api/parkings/5",
        "out_time"};
}

// An hourly booking of the Annex, in house, in cash; `typed` is "Start Time" or "End Time" (the
// other time picked before it: 9:00 AM to start, 11:30 PM to end).
Opened openHallBooking(TestService &service, const QString &typed)
{
    service.reply("GET", "/api/halls", 200, R"([{"id":8,"name":"Annex"}])");
    service.reply("GET", "/api/booked-room", 200, R"([{"id":11,"number":"101"}])");
    service.reply("GET", "/api/banks", 200, "[]");
    service.reply("GET", "/api/mobile-banks", 200, "[]");
    service.reply("POST", "/api/get-rent", 200, R"({"rent":"500"})");
    service.reply("POST", "/api/hall-bookings", 200, R"({"message":"Booked"})");
    auto *page = new NewHallBookingPage;
    Opened opened {std::unique_ptr<FormPage>(page), nullptr, "/api/hall-bookings", {}};
    if (!QTest::qWaitFor([page] { return !page->isLoading(); })
        || !pagekit::pick(page->hallField(), "Annex")
        || !pagekit::pick(page->bookingTypeField(), "Hourly") || !QTest::qWaitFor([] {
               return bool(Registry::instance().get<HallbookingProvider>()->rentFor("8", "Hourly"));
           })
        || !pagekit::pick(page->guestTypeField(), "In House")
        || !pagekit::pick(page->roomField(), "101")
        || !pagekit::pick(page->payment()->dropdown(PaymentInput::Method), "Cash"))
        return opened;
    pagekit::type(page->payment()->textField(PaymentInput::Paid), "1500");
    const bool start = typed == QLatin1String("Start Time");
    TextFromPage *other = start ? page->endTimeField() : page->startTimeField();
    TimePicker::setNextAnswer(start ? QTime(23, 30) : QTime(9, 0));
    pagekit::tap(other);
    if (!QTest::qWaitFor([other] { return !other->text().isEmpty(); }))
        return opened;
    opened.field = start ? page->startTimeField() : page->endTimeField();
    opened.name = start ? "start_time" : "end_time";
    return opened;
}

Opened openTableBooking(TestService &service)
{
    service.reply("GET", "/api/table-bookings/room-table-info", 200,
        R"({"tables":[{"id":2,"number":"A2"}],"rooms":[{"id":6,"number":"102"}]})");
    service.reply("POST", "/api/table-bookings", 200, R"({"message":"saved"})");
    auto *page = new NewTableBookingpage;
    Opened opened {std::unique_ptr<FormPage>(page), nullptr, "/api/table-bookings", "start_time"};
    if (!QTest::qWaitFor([page] { return !page->isLoading(); })
        || !pagekit::pick(page->roomField(), "102") || !pagekit::pick(page->tableField(), "A2"))
        return opened;
    DatePicker::setNextAnswer(QDate(2024, 3, 5));
    pagekit::tap(page->dateField());
    if (!QTest::qWaitFor([page] { return !page->dateField()->text().isEmpty(); }))
        return opened;
    pagekit::type(page->durationField(), "2");
    opened.field = page->timeField();
    return opened;
}

// The value of `name` in a request's form fields or JSON body, "<none>" when it has none.
QString sentValue(const RecordedRequest &r, const QString &name)
{
    for (const QString &field : pagekit::sentFields(r)) {
        if (field.section(QLatin1Char('='), 0, 0) == name)
            return field.section(QLatin1Char('='), 1);
    }
    const Json body = Json::parse(r.body.toStdString(), nullptr, false);
    if (body.is_object() && body.contains(name.toStdString())
        && body[name.toStdString()].is_string())
        return QString::fromStdString(body[name.toStdString()].get<std::string>());
    return QStringLiteral("<none>");
}

} // namespace typedtimes

class TestTypedTimes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initAreas();
    }
    void init()
    {
        kit_ = std::make_unique<pagekit::Kit>(typedtimes::token);
        // The picker opens on the time of now: 4:42 PM.
        Clock::setNow(QDateTime(QDate(2024, 3, 7), QTime(16, 42, 10)));
    }
    void cleanup()
    {
        kit_.reset();
        Clock::setNow({});
    }

    void typedTimeIsSent_data();
    void typedTimeIsSent();

private:
    std::unique_ptr<pagekit::Kit> kit_;
};

void TestTypedTimes::typedTimeIsSent_data()
{
    QTest::addColumn<QString>("field"); // the page and its field
    QTest::addColumn<QString>("presses"); // in the picker the field opens
    QTest::addColumn<QString>("sent");

    QTest::newRow("Update Parking, out Time") << "parking"
                                              << "4 Tab 30 Enter"
                                              << "4:30 PM";
    QTest::newRow("Update Parking, out Time in the morning") << "parking"
                                                             << "9 Tab 05 Tab Up Enter"
                                                             << "9:05 AM";
    QTest::newRow("hall booking, Start Time") << "hall Start Time"
                                              << "10 Tab 15 Tab a Enter"
                                              << "10:15 AM";
    QTest::newRow("hall booking, End Time") << "hall End Time"
                                            << "1 Tab 45 Tab Down KeypadEnter"
                                            << "1:45 PM";
    QTest::newRow("table booking, Time") << "table"
                                         << "8 Tab 30 Tab p Tab Tab Enter"
                                         << "8:30 PM";
    QTest::newRow("table booking, Time at noon") << "table"
                                                 << "12 Tab 00 Enter"
                                                 << "12:00 PM";
}

void TestTypedTimes::typedTimeIsSent()
{
    QFETCH(QString, field);
    QFETCH(QString, presses);
    QFETCH(QString, sent);

    TestService &service = *kit_->service;
    typedtimes::Opened opened = field == QLatin1String("parking") ? typedtimes::openParking(service)
        : field == QLatin1String("table")
        ? typedtimes::openTableBooking(service)
        : typedtimes::openHallBooking(service, field.section(QLatin1Char(' '), 1));
    FormPage *page = opened.page.get();
    page->resize(1083, 800);
    page->show();
    QTRY_VERIFY(!page->isLoading());
    QVERIFY(opened.field);

    // The field's own click opens the real picker; the keys go to it as a keyboard sends them.
    pagekit::tap(opened.field);
    TimePickerDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = page->window()->findChild<TimePickerDialog *>()));
    pagekit::keys(dialog, presses);
    QTRY_COMPARE(opened.field->text(), sent);

    pagekit::press(page);
    QVERIFY(service.waitForRequests("POST", opened.path, 1));
    QCOMPARE(typedtimes::sentValue(service.lastRequest("POST", opened.path), opened.name), sent);
}

QTEST_MAIN(TestTypedTimes)
#include "tst_typedtimes.moc"
