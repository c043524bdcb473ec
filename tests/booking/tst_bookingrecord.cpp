// The booking record and its neighbours (services, due): what decodes, what fails the whole
// reply, and what the records write back.
#include "bookingrecordfixtures.h"

#include "booking/bookingroominfo.h"
#include "booking/bookingroomservice.h"
#include "booking/checkoutdue.h"

#include <QTest>

using namespace bookingrecordtest;

// Qt Test runs each _data slot first and then its namesake once per row, so the columns declared
// in the one must match the QFETCH names and types in the other.
class TestBookingRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesBooking_data();
    void decodesBooking();
    void writesDatesPadded_data();
    void writesDatesPadded();
    void keepsWhatItReads();
    void decodesServices_data();
    void decodesServices();
    void decodesDue();
};

// Each row makes one change to a booking that otherwise decodes, so a refusal can be put down to
// that change. A new row should keep to one change as well.
void TestBookingRecord::decodesBooking_data()
{
    QTest::addColumn<QString>("section"); // "" for the top level, else where the change goes
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // JSON text; "-" removes the key
    QTest::addColumn<bool>("decodes");

    QTest::newRow("as sent") << "booking" << "rent" << "1500" << true;
    // Json parses 1500.0 as a floating-point number. The row pins that a whole value is not
    // enough: the rent must be an integer in the JSON.
    QTest::newRow("rent 1500.0") << "booking" << "rent" << "1500.0" << false;
    QTest::newRow("rent as text") << "booking" << "rent" << "\"1500\"" << false;
    QTest::newRow("subtotal as text") << "booking" << "subtotal" << "\"1725.0\"" << true;
    QTest::newRow("subtotal as number") << "booking" << "subtotal" << "1725" << false;
    // The address takes a number where the name, a few rows down, refuses one: it is held as raw
    // Json, as keepsWhatItReads() shows.
    QTest::newRow("address as number") << "booking" << "address" << "12" << true;
    QTest::newRow("room null") << "booking" << "room" << "null" << true;
    // A missing id is let through, while a missing check-in fails the whole reply.
    QTest::newRow("id missing") << "booking" << "id" << "-" << true;
    QTest::newRow("check-in null") << "booking" << "check_in" << "null" << false;
    QTest::newRow("check-in missing") << "booking" << "check_in" << "-" << false;
    // Day first and without padding is not an ISO date, so the text is refused rather than read in
    // another order.
    QTest::newRow("check-in not a date") << "booking" << "check_in" << "\"5-3-2024\"" << false;
    QTest::newRow("name as number") << "booking" << "name" << "5" << false;
    QTest::newRow("header missing") << "" << "booking" << "-" << false;
    QTest::newRow("header null") << "" << "booking" << "null" << false;
    QTest::newRow("room lines missing") << "" << "bookingDetails" << "-" << false;
    QTest::newRow("cash payments missing") << "" << "cashPayments" << "-" << false;
    QTest::newRow("cash payments null") << "" << "cashPayments" << "null" << false;
    QTest::newRow("mobile payments empty") << "" << "mobilePayments" << "[]" << true;
    QTest::newRow("a payment that is not an object") << "" << "bankPayments" << "[1]" << false;
    QTest::newRow("room line person 2.0") << "bookingDetails" << "person" << "2.0" << false;
    QTest::newRow("room line without check-out") << "bookingDetails" << "check_out" << "-" << false;
    QTest::newRow("cash paid as text") << "cashPayments" << "paid" << "\"500\"" << false;
    // A cash payment carries its sum under "paid", so a stray "amount" of the wrong kind must not
    // fail the reply.
    QTest::newRow("cash payment with an amount too")
        << "cashPayments" << "amount" << "\"not read\"" << true;
    QTest::newRow("bank amount as number") << "bankPayments" << "amount" << "3000" << false;
    QTest::newRow("mobile number null") << "mobilePayments" << "mobile_number" << "null" << true;
}

void TestBookingRecord::decodesBooking()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, decodes);

    Json json = wholeBooking(9);
    Json *target = &json;
    // The target points into json itself, so the edit below shows up when json is turned into
    // bytes. For an array section such as "cashPayments" the change goes to the first element; the
    // second room line stays good, and one bad line is still enough to fail the reply.
    if (section == QLatin1String("booking"))
        target = &json["booking"];
    else if (!section.isEmpty())
        target = &json[section.toStdString()][0];
    // Parsing the value keeps its JSON type: 1500, 1500.0 and "1500" in quotes become three
    // different things. A lone "-" is not valid JSON, so it can't be mistaken for a value.
    if (value == QLatin1String("-"))
        target->erase(key.toStdString());
    else
        (*target)[key.toStdString()] = Json::parse(value.toStdString());

    QString error;
    const std::optional<bookingroominfo::BookingInfo> record
        = bookingroominfo::bookingInfoFromJson(bytes(json), &error);
    // A refusal must come with an error text as well as an empty record.
    QCOMPARE(record.has_value(), decodes);
    if (!decodes)
        QVERIFY(!error.isEmpty());
}

// An empty "written" column means that the date is refused and nothing is written.
void TestBookingRecord::writesDatesPadded_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("written");

    QTest::newRow("date and time") << "2024-03-05 14:30:00" << "2024-03-05";
    // 23:30 UTC is already the next day in zones east of it; the row pins that the date is taken
    // as sent, with no shift to local time.
    QTest::newRow("with a zone") << "2024-03-05T23:30:00.000000Z" << "2024-03-05";
    QTest::newRow("date alone") << "2024-3-5" << "";
    // A year below 1000 keeps its leading zero, so the text written has four digits for the year.
    QTest::newRow("year 987") << "0987-01-02" << "0987-01-02";
}

void TestBookingRecord::writesDatesPadded()
{
    QFETCH(QString, sent);
    QFETCH(QString, written);

    Json json = wholeBooking(9);
    json["booking"]["check_in"] = sent.toStdString();
    const std::optional<bookingroominfo::BookingInfo> record
        = bookingroominfo::bookingInfoFromJson(bytes(json));
    // The refusal is checked first, because toJson() below needs a record to call it on.
    if (written.isEmpty()) {
        QVERIFY(!record); // not an ISO date
        return;
    }
    QVERIFY(record);
    QCOMPARE(QString::fromStdString(record->toJson()["booking"]["check_in"].get<std::string>()),
        written);
}

void TestBookingRecord::keepsWhatItReads()
{
    // Both edits are ones the decoder accepts, but they end differently: the numeric address is
    // kept as it came, while the extra "amount" is dropped and must not come back in the output.
    Json json = wholeBooking(9);
    json["booking"]["address"] = 12;
    json["cashPayments"][0]["amount"] = "ignored";
    const std::optional<bookingroominfo::BookingInfo> record
        = bookingroominfo::bookingInfoFromJson(bytes(json));
    QVERIFY(record);

    const bookingroominfo::Booking &b = record->booking;
    QCOMPARE(b.id, 9);
    QCOMPARE(b.subtotal, QStringLiteral("1725.0"));
    QVERIFY(b.address == Json(12));
    QCOMPARE(b.checkOut, QDate(2024, 3, 8));
    QCOMPARE(record->bookingDetails.size(), 2);
    QCOMPARE(record->bookingDetails.at(1).roomId, 8);
    QCOMPARE(record->cashPayments.at(0).paid, 500);

    // Written back: the table's keys in order, dates padded, every payment group in place.
    const Json out = record->toJson();
    QStringList keys;
    for (auto it = out["booking"].begin(); it != out["booking"].end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    // The fixture's header has 28 keys, so the count shows that null ones such as photo and nid
    // are written too.
    QCOMPARE(keys.size(), 28);
    QCOMPARE(keys.first(), QStringLiteral("id"));
    QCOMPARE(keys.last(), QStringLiteral("nid"));
    QVERIFY(out["booking"]["check_out"] == Json("2024-03-08"));
    // The whole object is compared, so a leftover "amount" would fail here.
    QVERIFY(out["cashPayments"][0] == Json::parse(R"({"date":"2024-03-06","paid":500})"));
    QVERIFY(out["mobilePayments"][0]["mobile_number"] == Json("01811111111"));
}

void TestBookingRecord::decodesServices_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count"); // -1: fails

    // The second service has null for charge, paid and name and still counts; the date is what a
    // service can't do without, as the last row shows.
    QTest::newRow("two") << QByteArray(R"([{"date":"2024-03-05","charge":"800","paid":"0","name":"Laundry"},
        {"date":"2024-03-06 09:00:00","charge":null,"paid":null,"name":null}])")
                         << 2;
    QTest::newRow("empty array") << QByteArray("[]") << 0;
    // An empty object is not an empty list: it gives no list at all, where "[]" gives one of size
    // 0.
    QTest::newRow("empty object") << QByteArray("{}") << -1;
    QTest::newRow("charge as number")
        << QByteArray(R"([{"date":"2024-03-05","charge":800}])") << -1;
    QTest::newRow("no date") << QByteArray(R"([{"charge":"800"}])") << -1;
}

void TestBookingRecord::decodesServices()
{
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    const auto list = bookingroomservice::bookingroomserviceFromJson(body);
    // The missing list is mapped to -1 to keep it apart from an empty one, which gives 0.
    QCOMPARE(list ? int(list->size()) : -1, count);
}

void TestBookingRecord::decodesDue()
{
    const auto due = checkoutdue::checkoutdueFromJson(R"({"total_bill":5000,"total_paid":2000})");
    QVERIFY(due);
    QCOMPARE(due->totalBill, 5000);
    QCOMPARE(due->totalPaid, 2000);
    // The reply has no "due" key. It still decodes, and due stays unset instead of being worked
    // out as 5000 - 2000.
    QVERIFY(!due->due);
    // A fraction in the bill is refused, as is a top-level array on the next line.
    QVERIFY(!checkoutdue::checkoutdueFromJson(R"({"total_bill":5000.5})"));
    QVERIFY(!checkoutdue::checkoutdueFromJson("[]"));
}

// Decoding needs no widgets, so a QCoreApplication without a display is enough.
QTEST_GUILESS_MAIN(TestBookingRecord)
#include "tst_bookingrecord.moc"
