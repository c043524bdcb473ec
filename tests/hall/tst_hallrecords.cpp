// The hall, hall category and hall rent records: what decodes, what fails the whole list, and
// the keys written back.
#include "hall/allhallrent.h"
#include "hall/hall.h"
#include "hall/hallcategory.h"

#include <QTest>

namespace {

// Decodes `body` with the decoder named `kind`; the number of records, or -1 when it fails.
int decodedCount(const QString &kind, const QByteArray &body)
{
    // The kind picks the decoder. A kind other than "hall" or "category" falls through to the rent
    // decoder, so a misspelt kind in a row tests rent records without warning.
    if (kind == QLatin1String("hall")) {
        const auto list = hall::hallFromJson(body);
        // -1 keeps a failed decode apart from an empty list, which gives 0.
        return list ? int(list->size()) : -1;
    }
    if (kind == QLatin1String("category")) {
        const auto list = hallcategory::hallcategoryFromJson(body);
        return list ? int(list->size()) : -1;
    }
    const auto list = hallrent::allHAllrentFromJson(body);
    return list ? int(list->size()) : -1;
}

// Also the expected output in writesKeysInOrder(), which compares the text exactly, so key order
// and the lack of spaces matter here. The null projector and the zero flags let the tests tell
// "not set" from 0.
const QByteArray fullHall = R"({"id":1,"hotel_id":2,"hall_category_id":3,"name":"Padma",)"
                            R"("capacity":50,"board":0,"stage":1,"projector":null,"ac":1,)"
                            R"("fan":1,"sound_system":0,"category":"Conference"})";

} // namespace

// Qt Test runs the private slots as tests, except that decodes_data() is called first to supply
// the rows for decodes().
class TestHallRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodes_data();
    void decodes();
    void hallFields();
    void writesKeysInOrder();
};

void TestHallRecords::decodes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count"); // -1: the whole list fails

    QTest::newRow("hall: every field") << "hall" << QByteArray("[" + fullHall + "]") << 1;
    QTest::newRow("hall: capacity as text")
        << "hall" << QByteArray(R"([{"id":1,"capacity":"50"}])") << -1;
    // Two records go in and the expected count is 1: a text flag costs one record, while the text
    // capacity in the row above fails the whole list.
    QTest::newRow("hall: a flag as text is left out")
        << "hall" << QByteArray(R"([{"id":1,"name":"A"},{"id":2,"board":"1"}])") << 1;
    // A number written with a fraction part is refused for capacity, even though its value is
    // whole.
    QTest::newRow("hall: capacity 50.0") << "hall" << QByteArray(R"([{"capacity":50.0}])") << -1;
    QTest::newRow("hall: name as number") << "hall" << QByteArray(R"([{"name":7}])") << -1;
    QTest::newRow("hall: empty array") << "hall" << QByteArray("[]") << 0;
    QTest::newRow("hall: an object, not an array") << "hall" << fullHall << -1;
    QTest::newRow("hall: not JSON") << "hall" << QByteArray("<html>") << -1;
    // A null id is accepted, so both records count.
    QTest::newRow("category: two") << "category"
                                   << QByteArray(R"([{"id":1,"name":"A"},{"id":null}])") << 2;
    QTest::newRow("category: id as text") << "category" << QByteArray(R"([{"id":"1"}])") << -1;
    QTest::newRow("category: empty array") << "category" << QByteArray("[]") << 0;
    QTest::newRow("rent: every field")
        << "rent"
        << QByteArray(R"([{"id":1,"hotel_id":1,"hall_id":2,"type":"Daily","rent":900,"name":"P"}])")
        << 1;
    QTest::newRow("rent: rent as text") << "rent" << QByteArray(R"([{"rent":"900"}])") << -1;
    QTest::newRow("rent: type as number") << "rent" << QByteArray(R"([{"type":1}])") << -1;
    QTest::newRow("rent: empty array") << "rent" << QByteArray("[]") << 0;
}

void TestHallRecords::decodes()
{
    // The names and types fetched here must match the columns added in decodes_data().
    QFETCH(QString, kind);
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    QCOMPARE(decodedCount(kind, body), count);
}

void TestHallRecords::hallFields()
{
    const auto halls = hall::hallFromJson(
        "[" + fullHall + R"(,{"id":2,"name":"No Category","capacity":null}])");
    // QVERIFY returns from the test on failure, so the list is not dereferenced below when
    // decoding failed.
    QVERIFY(halls);
    QCOMPARE(halls->size(), 2);
    const hall::Hall &h = halls->at(0);
    QCOMPARE(h.hallCategoryId, 3);
    QCOMPARE(h.capacity, 50);
    QCOMPARE(h.board, 0);
    QCOMPARE(h.stage, 1);
    // The body sends null here but 0 for board, so an unset value and a zero must stay distinct.
    QVERIFY(!h.projector);
    QCOMPARE(h.soundSystem, 0);
    QCOMPARE(h.category, QStringLiteral("Conference"));
    // A hall without "category" has no category name, and no capacity when it is null.
    QVERIFY(!halls->at(1).category);
    QVERIFY(!halls->at(1).capacity);
}

void TestHallRecords::writesKeysInOrder()
{
    const auto halls = hall::hallFromJson("[" + fullHall + "]");
    QVERIFY(halls);
    QCOMPARE(QString::fromStdString(halls->first().toJson().dump()),
        QString::fromUtf8(fullHall));

    // Only id and rent are set; the other keys must still be written, as null, in their usual
    // places.
    hallrent::AllHAllrent rent;
    rent.id = 4;
    rent.rent = 700;
    QCOMPARE(QString::fromStdString(rent.toJson().dump()),
        R"({"id":4,"hotel_id":null,"hall_id":null,"type":null,"rent":700,"name":null})");
    hallcategory::Hallcategory category;
    category.name = QStringLiteral("Banquet");
    QCOMPARE(QString::fromStdString(category.toJson().dump()), R"({"id":null,"name":"Banquet"})");
}

QTEST_GUILESS_MAIN(TestHallRecords)
#include "tst_hallrecords.moc"
