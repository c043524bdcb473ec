// The tour records: the tour list, one tour's details and the look-up lists; what decodes, what
// fails the whole reply, and the keys written back.
#include "tour/toure.h"
#include "tour/tourhelper.h"

#include <QTest>

namespace {

// The keys stand in the order toJson() must write them, without spaces, because
// writesKeysInOrder() compares the encoded text with this one character for character. Moving a
// key here breaks that test even though decoding would still work.
const QByteArray fullTour = R"({"id":1,"hotel_id":"1","guide_id":"3","type":"Package",)"
                            R"("tour_package_id":"2","duration":"6 hours","charge":"2200",)"
                            R"("name":"Karim","package":"City Tour"})";
// booking_id is null on purpose: the details test expects an empty value for it, and the round
// trip expects the null to be written back rather than the key dropped.
const QByteArray fullUser = R"({"id":4,"hotel_id":"1","tour_id":"1","booking_id":null,)"
                            R"("room_id":"11","person":"2","names":"A, B","paid":"500",)"
                            R"("number":"101"})";

// Decodes `body` with the decoder named `kind`: the number of records (tours, participants of
// the details, guides + packages of the look-up lists), or -1 when the reply fails.
int decodedCount(const QString &kind, const QByteArray &body)
{
    // The kind is matched as text, and whatever is neither "list" nor "details" goes to the
    // look-up decoder, so a misspelt kind in a data row would be tested against the wrong decoder.
    if (kind == QLatin1String("list")) {
        const auto list = toure::allToureFromJson(body);
        return list ? int(list->size()) : -1;
    }
    if (kind == QLatin1String("details")) {
        const auto details = toure::singletoredetailsFromJson(body);
        return details ? int(details->users.size()) : -1;
    }
    const auto helper = tourhelper::tourHelperFromJson(body);
    // Rooms are left out of the sum: two guides, one package and one room give 3. A reply that
    // differs only in its rooms can be told apart here only when it fails.
    return helper ? int(helper->guides.size() + helper->packages.size()) : -1;
}

} // namespace

// Runs the three decoders on small JSON texts. The decodes() table checks how many records survive
// or whether the whole reply fails, and the other two tests look at the decoded values and at the
// text written back. No service or widget is needed.
class TestTourRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodes_data();
    void decodes();
    void detailsKeepThePackageAsItCame();
    void writesKeysInOrder();
};

void TestTourRecords::decodes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count"); // -1: the whole reply fails

    QTest::newRow("list: every field") << "list" << QByteArray("[" + fullTour + "]") << 1;
    QTest::newRow("list: empty array") << "list" << QByteArray("[]") << 0;
    // Both objects count, giving 2: a null and an absent key are accepted alike, even for the id.
    QTest::newRow("list: nulls and absent keys")
        << "list" << QByteArray(R"([{"id":null,"package":null},{}])") << 2;
    QTest::newRow("list: id as text") << "list" << QByteArray(R"([{"id":"1"}])") << -1;
    // Only the tour with the numeric charge is dropped, so two objects give 1. The rows before and
    // after it show that a wrong type in id or tour_package_id fails the whole list instead.
    QTest::newRow("list: a charge as a number is left out")
        << "list" << QByteArray(R"([{"id":1},{"id":2,"charge":1500}])") << 1;
    QTest::newRow("list: package id as a number")
        << "list" << QByteArray(R"([{"tour_package_id":2}])") << -1;
    QTest::newRow("list: an object, not an array") << "list" << fullTour << -1;
    QTest::newRow("list: not JSON") << "list" << QByteArray("<html>") << -1;

    QTest::newRow("details: two participants")
        << "details" << QByteArray(R"({"tour":)" + fullTour + R"(,"users":[)" + fullUser + ","
                                   + fullUser + "]}")
        << 2;
    QTest::newRow("details: no participants")
        << "details" << QByteArray(R"({"tour":)" + fullTour + R"(,"users":[]})") << 0;
    // The same numeric package id that fails a list is accepted here, since the details take both
    // package values in whatever JSON type they come. The count is 0 because it counts
    // participants, not tours.
    QTest::newRow("details: package as a number and an object")
        << "details"
        << QByteArray(R"({"tour":{"tour_package_id":2,"package":{"name":"City"}},"users":[]})")
        << 0;
    QTest::newRow("details: no tour") << "details" << QByteArray(R"({"users":[]})") << -1;
    QTest::newRow("details: tour null")
        << "details" << QByteArray(R"({"tour":null,"users":[]})") << -1;
    QTest::newRow("details: users not an array")
        << "details" << QByteArray(R"({"tour":{},"users":{}})") << -1;
    // Unlike a tour with a bad charge in the list, a participant of the wrong type is not skipped:
    // it fails the details as a whole.
    QTest::newRow("details: a participant's person as a number")
        << "details" << QByteArray(R"({"tour":{},"users":[{"person":2}]})") << -1;
    QTest::newRow("details: an array") << "details" << QByteArray("[]") << -1;

    QTest::newRow("helper: three lists")
        << "helper"
        << QByteArray(R"({"guides":[{"id":1,"name":"A"},{"id":2,"name":null}],)"
                      R"("packages":[{"id":1,"name":"City"}],"rooms":[{"id":11,"number":"101"}]})")
        << 3;
    QTest::newRow("helper: empty lists")
        << "helper" << QByteArray(R"({"guides":[],"packages":[],"rooms":[]})") << 0;
    QTest::newRow("helper: no packages")
        << "helper" << QByteArray(R"({"guides":[],"rooms":[]})") << -1;
    QTest::newRow("helper: a guide id as text")
        << "helper" << QByteArray(R"({"guides":[{"id":"1"}],"packages":[],"rooms":[]})") << -1;
    // Rooms do not add to the count, yet a room that cannot be decoded still fails all three
    // lists, hence -1 and not 0.
    QTest::newRow("helper: a room number as a number")
        << "helper" << QByteArray(R"({"guides":[],"packages":[],"rooms":[{"number":101}]})")
        << -1;
}

void TestTourRecords::decodes()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    QCOMPARE(decodedCount(kind, body), count);
}

void TestTourRecords::detailsKeepThePackageAsItCame()
{
    const auto details = toure::singletoredetailsFromJson(
        R"({"tour":{"id":7,"tour_package_id":2,"package":{"name":"City"}},"users":[)" + fullUser
        + "]}");
    QVERIFY(details);
    QCOMPARE(details->tour.id, 7);
    // Comparing the dumped JSON shows the type as well as the value: a number dumps as 2, while a
    // text would dump with its quotes.
    QCOMPARE(QString::fromStdString(details->tour.tourPackageId.dump()), "2");
    QCOMPARE(QString::fromStdString(details->tour.package.dump()), R"({"name":"City"})");
    QCOMPARE(details->users.first().number, QStringLiteral("101"));
    QCOMPARE(details->users.first().names, QStringLiteral("A, B"));
    // The participant's booking_id came as null, which decodes to an empty value and not to an
    // empty text or zero.
    QVERIFY(!details->users.first().bookingId);
}

void TestTourRecords::writesKeysInOrder()
{
    const auto list = toure::allToureFromJson("[" + fullTour + "]");
    QVERIFY(list);
    // The dump is compact, so equality with the input proves the key order, the value types and
    // that no key was added or lost.
    QCOMPARE(QString::fromStdString(list->first().toJson().dump()), QString::fromUtf8(fullTour));

    const QByteArray details = R"({"tour":)" + fullTour + R"(,"users":[)" + fullUser + "]}";
    const auto decoded = toure::singletoredetailsFromJson(details);
    QVERIFY(decoded);
    QCOMPARE(QString::fromStdString(decoded->toJson().dump()), QString::fromUtf8(details));

    const QByteArray helper = R"({"guides":[{"id":1,"name":"A"}],"packages":[{"id":2,"name":)"
                              R"("City"}],"rooms":[{"id":11,"number":"101"}]})";
    // One entry in each list is enough here: the check is on the order guides, packages, rooms and
    // on the keys inside their entries.
    const auto lists = tourhelper::tourHelperFromJson(helper);
    QVERIFY(lists);
    QCOMPARE(QString::fromStdString(lists->toJson().dump()), QString::fromUtf8(helper));
}

// Decoding needs no window, so the guiless main is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestTourRecords)
#include "tst_tourrecords.moc"
