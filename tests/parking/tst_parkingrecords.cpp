// The car park's records: what decodes, what fails the whole reply, and the keys written back.
#include "parking/allcharge.h"
#include "parking/allparking.h"
#include "parking/allparkingchargetype.h"
#include "parking/allvehiclecategory.h"
#include "parking/editparking.h"
#include "parking/parkinginfo.h"

#include <QTest>

namespace {

// Decodes `body` with the decoder named `kind`: the number of records (1 for a single object),
// or -1 when the reply fails.
int decodedCount(const QString &kind, const QByteArray &body)
{
    // Works for the list decoders, whose result tests false on failure and otherwise dereferences
    // to a container. An empty list therefore gives 0 and a failed reply gives -1, and the rows
    // below depend on that difference.
    const auto count = [](const auto &decoded) {
        return decoded ? int(decoded->size()) : -1;
    };
    if (kind == "parking")
        return count(allparking::allparkingFromJson(body));
    if (kind == "charge type")
        return count(allparkingchargetype::parkingallchargetypeFromJson(body));
    if (kind == "rate")
        return count(allcharge::allChargeFromJson(body));
    if (kind == "category")
        return count(allvehiclecategory::allveichecategoryFromJson(body));
    // An edit reply decodes to a single object, so success counts as 1 however many charges it
    // holds.
    if (kind == "edit")
        return editparking::editParkingFromJson(body) ? 1 : -1;
    // The fall-through takes "info" and also any name not matched above, so a misspelled kind in
    // the table would be decoded as parkinginfo without a warning.
    return parkinginfo::parkinginfoFromJson(body) ? 1 : -1;
}

// The row is decoded by one test and compared byte for byte with the written record by another.
// Its key order, its explicit nulls and its lack of spaces outside the values must therefore stay
// as toJson() writes them.
const QByteArray fullRow
    = R"({"id":5,"hotel_id":"1","vehicle_category_id":"2","charge_id":"3","ticket":"T-1",)"
      R"("vehicle":"Axio","registration_number":"GA 11","in_time":"9:15 AM","out_time":null,)"
      R"("room_id":4,"user_id":null,"booking_id":"b","remark":"r","method":"Cash","charge":"50",)"
      R"("paid":"50","status":"1","number":"101","type":"Hourly","name":"Car"})";

} // namespace

class TestParkingRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodes_data();
    void decodes();
    void roomNumberText_data();
    void roomNumberText();
    void writesKeysInOrder();
};

void TestParkingRecords::decodes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count"); // -1: the whole reply fails

    QTest::newRow("parking: every field") << "parking" << QByteArray("[" + fullRow + "]") << 1;
    // Text, a number and even an array pass in these three id fields, while the record's own id
    // has to be a number, as a later row shows.
    QTest::newRow("parking: ids of any kind")
        << "parking" << QByteArray(R"([{"room_id":"4","user_id":7,"booking_id":[1]}])") << 1;
    // Two records go in and one is counted: a hotel_id of the wrong kind drops its own record,
    // whereas a wrong id or charge fails the whole reply with -1.
    QTest::newRow("parking: hotel id as a number is left out")
        << "parking" << QByteArray(R"([{"id":1},{"hotel_id":1}])") << 1;
    QTest::newRow("parking: charge as a number") << "parking" << QByteArray(R"([{"charge":50}])")
                                                 << -1;
    QTest::newRow("parking: id as text") << "parking" << QByteArray(R"([{"id":"5"}])") << -1;
    // The same row that passes inside brackets fails without them, because the decoder wants an
    // array at the top.
    QTest::newRow("parking: an object") << "parking" << fullRow << -1;
    QTest::newRow("edit: record and charges")
        << "edit"
        << QByteArray(R"({"parking":{"id":5,"status":"2"},"charges":[{"id":1,"type":"Hourly"}]})")
        << 1;
    // A missing charges key is a failure, not an empty list of charges.
    QTest::newRow("edit: no charges") << "edit" << QByteArray(R"({"parking":{"id":5}})") << -1;
    QTest::newRow("edit: parking null")
        << "edit" << QByteArray(R"({"parking":null,"charges":[]})") << -1;
    QTest::newRow("edit: status as a number")
        << "edit" << QByteArray(R"({"parking":{"status":1},"charges":[]})") << -1;
    QTest::newRow("edit: an array") << "edit" << QByteArray("[]") << -1;
    QTest::newRow("info: four arrays")
        << "info"
        << QByteArray(R"({"categories":[{"id":1,"name":"Car"}],"rooms":[{"id":2,"number":"101"}],)"
                      R"("banks":[],"mobileBanks":[]})")
        << 1;
    QTest::newRow("info: no mobile banks")
        << "info" << QByteArray(R"({"categories":[],"rooms":[],"banks":[]})") << -1;
    QTest::newRow("info: room number as a number")
        << "info"
        << QByteArray(R"({"categories":[],"rooms":[{"number":101}],"banks":[],"mobileBanks":[]})")
        << -1;
    // The second record has no type and still counts, so an absent key is accepted where a value
    // of the wrong kind is not.
    QTest::newRow("charge type: two") << "charge type"
                                      << QByteArray(R"([{"id":1,"type":"Hourly"},{"id":2}])") << 2;
    QTest::newRow("charge type: type as a number")
        << "charge type" << QByteArray(R"([{"type":1}])") << -1;
    QTest::newRow("rate: every field")
        << "rate"
        << QByteArray(
               R"([{"id":1,"hotel_id":1,"category":2,"type":"daily","charge":150,"name":"Bike"}])")
        << 1;
    QTest::newRow("rate: charge as text") << "rate" << QByteArray(R"([{"charge":"150"}])") << -1;
    // A whole number written with a decimal point is a float to the JSON parser, and the integer
    // field refuses it.
    QTest::newRow("rate: category 2.0") << "rate" << QByteArray(R"([{"category":2.0}])") << -1;
    // An empty array is a good reply with no records, hence 0 and not -1.
    QTest::newRow("category: empty") << "category" << QByteArray("[]") << 0;
    QTest::newRow("category: name as a number")
        << "category" << QByteArray(R"([{"name":4}])") << -1;
    QTest::newRow("category: not JSON") << "category" << QByteArray("<html>") << -1;
}

void TestParkingRecords::decodes()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    QCOMPARE(decodedCount(kind, body), count);
}

void TestParkingRecords::roomNumberText_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<QString>("shown");
    QTest::newRow("text") << QByteArray(R"("101")") << "101";
    QTest::newRow("null") << QByteArray("null") << "";
    QTest::newRow("a number") << QByteArray("101") << "101";
    // An object in the number's place is shown in a bare form, with no quotes around its key.
    QTest::newRow("an object") << QByteArray(R"({"a":1})") << "{a: 1}";
}

void TestParkingRecords::roomNumberText()
{
    QFETCH(QByteArray, number);
    QFETCH(QString, shown);
    // The bytes are spliced in as raw JSON, so the text row must bring its own quotes: "101" with
    // quotes arrives as a string, and 101 without them as a number.
    const auto rows = allparking::allparkingFromJson(R"([{"number":)" + number + "}]");
    QVERIFY(rows);
    QCOMPARE(allparking::roomNumberText(rows->first()), shown);
    // Absent is shown as null is.
    QCOMPARE(allparking::roomNumberText(allparking::Allparking {}), "");
}

void TestParkingRecords::writesKeysInOrder()
{
    const auto rows = allparking::allparkingFromJson("[" + fullRow + "]");
    QVERIFY(rows);
    // Comparing the dumps as text, not as parsed values, is what catches a changed key order.
    QCOMPARE(QString::fromStdString(rows->first().toJson().dump()), QString::fromUtf8(fullRow));

    // Both objects arrive with their keys in another order than the one expected back, so the
    // checks below fail if the writer merely repeats the input.
    const auto edit = editparking::editParkingFromJson(
        R"({"charges":[{"type":"Hourly","id":1}],"parking":{"status":"2"}})");
    QVERIFY(edit);
    const std::string written = edit->toJson().dump();
    // Keys absent from the input are written as null. The two checks cover the start and the end
    // of the text and leave the middle of the parking record open.
    QVERIFY(written.starts_with(R"({"parking":{"id":null,"hotel_id":null,)"));
    QVERIFY(written.ends_with(R"("status":"2"},"charges":[{"id":1,"type":"Hourly"}]})"));

    // This record is built in code and not decoded, which shows that fields nobody set are written
    // as null too.
    allcharge::AllCharge rate;
    rate.id = 3;
    rate.type = QStringLiteral("Weekly");
    QCOMPARE(QString::fromStdString(rate.toJson().dump()),
        R"({"id":3,"hotel_id":null,"category":null,"type":"Weekly","charge":null,"name":null})");
    const auto info = parkinginfo::parkinginfoFromJson(
        R"({"mobileBanks":[],"banks":[{"name":"City","id":1}],"rooms":[],"categories":[]})");
    QVERIFY(info);
    QCOMPARE(QString::fromStdString(info->toJson().dump()),
        R"({"categories":[],"rooms":[],"banks":[{"id":1,"name":"City"}],"mobileBanks":[]})");
}

// No widgets are used here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestParkingRecords)
#include "tst_parkingrecords.moc"
