// The booked room, per-unit rent and hall booking records: what decodes, what fails the whole
// reply, and what is written back.
#include "bookedrooms/allbookroom.h"
#include "core/textform.h"
#include "hall/allhallbooking.h"
#include "hall/bookingrent.h"

#include <QTest>

namespace {

// One booking with the full set of keys, in the order toJson writes them back. The rows below cut
// or swap exact pieces of this text, so a change of spelling or spacing here makes a replacement
// miss, and the row then decodes the booking unchanged.
const QByteArray fullBooking
    = R"({"id":5,"hotel_id":1,"hall_id":7,"type":"Outside","booking_id":null,"room_id":11,)"
      R"("name":"Rahim","phone":1711000000,"email":null,"address":{"city":"Sylhet"},)"
      R"("booking_type":"Daily","start_time":null,"end_time":null,)"
      R"("start_date":"2024-03-05","end_date":"2024-03-08T23:30:00-05:00","rent":6000,)"
      R"("payment_method":"Cash","paid":3000,"hall":"Padma","number":"101"})";

// Swaps one piece of fullBooking and wraps the result in an array, the shape the decoder takes.
// QByteArray::replace changes each occurrence and leaves the text as it is when it finds none, so
// the piece has to occur exactly once.
QByteArray withBooking(const QByteArray &replace, const QByteArray &by)
{
    QByteArray one = fullBooking;
    one.replace(replace, by);
    return "[" + one + "]";
}

} // namespace

class TestHallBookingRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodes_data();
    void decodes();
    void bookingFields();
    void bookingWritesItsKeys();
    void rentReply_data();
    void rentReply();
};

void TestHallBookingRecords::decodes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count"); // -1: the whole reply fails

    // A null id and a missing number are both accepted, so the second record counts too.
    QTest::newRow("rooms: two") << "room"
                                << QByteArray(R"([{"id":11,"number":"101"},{"id":null}])") << 2;
    QTest::newRow("rooms: empty array") << "room" << QByteArray("[]") << 0;
    // A wrong kind in number costs that one record, while a wrong kind in id, as in the next rows,
    // fails the whole reply.
    QTest::newRow("rooms: a number as a number is left out")
        << "room" << QByteArray(R"([{"id":11,"number":"101"},{"id":12,"number":204}])") << 1;
    QTest::newRow("rooms: id as text") << "room" << QByteArray(R"([{"id":"11"}])") << -1;
    // JSON parsing reads 11.0 as a floating-point number, and the decoder refuses it as an id
    // although its value is whole.
    QTest::newRow("rooms: id 11.0") << "room" << QByteArray(R"([{"id":11.0}])") << -1;
    QTest::newRow("rooms: an object") << "room" << QByteArray(R"({"id":11})") << -1;
    QTest::newRow("bookings: every field") << "booking" << QByteArray("[" + fullBooking + "]")
                                           << 1;
    // The piece cut out includes its comma, so what remains is still valid JSON and the failure
    // comes from the missing key.
    QTest::newRow("bookings: without start_date")
        << "booking" << withBooking(R"("start_date":"2024-03-05",)", "") << -1;
    QTest::newRow("bookings: start_date null")
        << "booking" << withBooking(R"("2024-03-05")", "null") << -1;
    QTest::newRow("bookings: end_date not a date")
        << "booking" << withBooking(R"("2024-03-08T23:30:00-05:00")", R"("next week")") << -1;
    QTest::newRow("bookings: rent as text")
        << "booking" << withBooking(R"("rent":6000)", R"("rent":"6000")") << -1;
    QTest::newRow("bookings: paid 3000.5")
        << "booking" << withBooking(R"("paid":3000)", R"("paid":3000.5)") << -1;
    QTest::newRow("bookings: hall as a number")
        << "booking" << withBooking(R"("hall":"Padma")", R"("hall":3)") << -1;
    QTest::newRow("bookings: not JSON") << "booking" << QByteArray("<html>") << -1;
}

void TestHallBookingRecords::decodes()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, body);
    QFETCH(int, count);

    // A failed decode leaves -1 here, which keeps it apart from an empty array that decodes to 0
    // records.
    int decoded = -1;
    if (kind == "room") {
        if (const auto list = allbookroom::allbookroomFromJson(body))
            decoded = int(list->size());
    } else if (const auto list = allhallbooking::allhallbookingFromJson(body)) {
        decoded = int(list->size());
    }
    QCOMPARE(decoded, count);
}

void TestHallBookingRecords::bookingFields()
{
    const auto list = allhallbooking::allhallbookingFromJson("[" + fullBooking + "]");
    QVERIFY(list);
    const allhallbooking::Allhallbooking &b = list->first();
    QCOMPARE(b.id, 5);
    QCOMPARE(b.type, QStringLiteral("Outside"));
    QCOMPARE(b.bookingId, std::nullopt);
    // The customer's details are held as they came, whatever their kind.
    QCOMPARE(textForm(b.phone), "1711000000");
    // An object is written without quotes round its keys and texts, unlike the JSON dump of the
    // same address further down.
    QCOMPARE(textForm(b.address), "{city: Sylhet}");
    QVERIFY(b.email.is_null());
    // A date written with a time and a zone keeps the calendar date written in it.
    QCOMPARE(b.startDate, QDate(2024, 3, 5));
    // 23:30 on 8 March at -05:00 is already 04:30 on 9 March in UTC, so converting the zone would
    // give the wrong day.
    QCOMPARE(b.endDate, QDate(2024, 3, 8));
    QCOMPARE(b.rent, 6000);
    QCOMPARE(b.number, QStringLiteral("101"));
}

void TestHallBookingRecords::bookingWritesItsKeys()
{
    const auto list = allhallbooking::allhallbookingFromJson("[" + fullBooking + "]");
    QVERIFY(list);
    const Json json = list->first().toJson();
    QStringList keys;
    for (const auto &item : json.items())
        keys.append(QString::fromStdString(item.key()));
    // QStringList compares element by element, so this pins the order of the keys as well as their
    // names. Keys that came as null, such as booking_id, are written too.
    QCOMPARE(keys,
        (QStringList {"id", "hotel_id", "hall_id", "type", "booking_id", "room_id", "name", "phone",
            "email", "address", "booking_type", "start_time", "end_time", "start_date", "end_date",
            "rent", "payment_method", "paid", "hall", "number"}));
    QCOMPARE(QString::fromStdString(json["start_date"].dump()), R"("2024-03-05")");
    // The time and zone that came with end_date are not written back, just the calendar date.
    QCOMPARE(QString::fromStdString(json["end_date"].dump()), R"("2024-03-08")");
    QCOMPARE(QString::fromStdString(json["address"].dump()), R"({"city":"Sylhet"})");

    // An id that was absent is written as null instead of being dropped.
    const auto rooms = allbookroom::allbookroomFromJson(R"([{"number":"101"}])");
    QVERIFY(rooms);
    QCOMPARE(QString::fromStdString(rooms->first().toJson().dump()),
        R"({"id":null,"number":"101"})");
}

void TestHallBookingRecords::rentReply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QString>("rent"); // "<none>": no rent

    // The rent stays a text, and other keys beside it, here hall_id, do not disturb the decoding.
    QTest::newRow("a text") << QByteArray(R"({"rent":"2000","hall_id":7})") << true << "2000";
    QTest::newRow("not a whole number, still a text")
        << QByteArray(R"({"rent":"2000.50"})") << true << "2000.50";
    QTest::newRow("without rent") << QByteArray(R"({"message":"none"})") << true << "<none>";
    QTest::newRow("rent null") << QByteArray(R"({"rent":null})") << true << "<none>";
    // The rent given in a row that does not decode is a filler, as rentReply compares it only
    // after a successful decode.
    QTest::newRow("rent as a number") << QByteArray(R"({"rent":2000})") << false << "";
    QTest::newRow("an array") << QByteArray(R"([{"rent":"2000"}])") << false << "";
    QTest::newRow("not JSON") << QByteArray("<html>") << false << "";
}

void TestHallBookingRecords::rentReply()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);
    QFETCH(QString, rent);

    const auto decoded = bookingrent::bookingrentFromJson(body);
    QCOMPARE(bool(decoded), decodes);
    if (decoded)
        QCOMPARE(decoded->rent.value_or("<none>"), rent);
}

QTEST_GUILESS_MAIN(TestHallBookingRecords)
#include "tst_hallbookingrecords.moc"
