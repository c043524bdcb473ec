// The permission catalogue record: what the sign-in and the staff pages decode from
// GET /api/permissions.

#include "hotel/records/allpermission.h"

#include <QTest>

using hotelpermission::Allpermission;
using hotelpermission::allpermissionFromJson;

namespace {

// A compact text of a decoded list (or "fail") that a table cell can hold.
QString describe(const std::optional<QList<Allpermission>> &list)
{
    // A list that decodes to nothing joins to an empty text, so "[]" and a failed decode stay
    // apart in the table.
    if (!list)
        return QStringLiteral("fail");
    QStringList items;
    for (const Allpermission &p : *list)
        items << QString::fromUtf8(jsonBytes(p.toJson()));
    return items.join(QLatin1Char('|'));
}

} // namespace

class TestAllpermission : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("decoded");

        QTest::newRow("empty array") << QByteArray("[]") << QString();
        // The second record arrives as guard_name, name, id and is expected back as id, name,
        // guard_name: the order written is the record's own, not the reply's.
        QTest::newRow("full records, in array order")
            << QByteArray(
                   R"([{"id":5,"name":"hall","guard_name":"web"},{"guard_name":"api","name":"x","id":1}])")
            << QStringLiteral(
                   R"({"id":5,"name":"hall","guard_name":"web"}|{"id":1,"name":"x","guard_name":"api"})");
        // A key that is absent and a key that is null end up the same, written back as null; the
        // unknown key "extra" is dropped without failing the record.
        QTest::newRow("missing and null keys are absent")
            << QByteArray(R"([{},{"id":null,"name":null,"guard_name":null,"extra":1}])")
            << QStringLiteral(
                   R"({"id":null,"name":null,"guard_name":null}|{"id":null,"name":null,"guard_name":null})");
        QTest::newRow("id as text") << QByteArray(R"([{"id":"5"}])") << QStringLiteral("fail");
        // A whole value written with a fraction part is refused as well: 5.0 is not taken for the
        // integer 5.
        QTest::newRow("id as 5.0") << QByteArray(R"([{"id":5.0}])") << QStringLiteral("fail");
        QTest::newRow("name as number")
            << QByteArray(R"([{"id":5,"name":5}])") << QStringLiteral("fail");
        QTest::newRow("guard_name as object")
            << QByteArray(R"([{"guard_name":{}}])") << QStringLiteral("fail");
        // The bare 2 is dropped and the list still decodes, whereas a wrongly typed key inside an
        // object, as in the rows above, fails the whole list.
        QTest::newRow("an element that is not an object is left out") << QByteArray(
            R"([{"id":1},2])") << QStringLiteral(R"({"id":1,"name":null,"guard_name":null})");
        QTest::newRow("an object, not an array")
            << QByteArray(R"({"id":1})") << QStringLiteral("fail");
        QTest::newRow("not JSON") << QByteArray("<html>") << QStringLiteral("fail");
        QTest::newRow("empty body") << QByteArray() << QStringLiteral("fail");
    }

    void decode()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, decoded);
        QString error;
        const auto list = allpermissionFromJson(body, &error);
        QCOMPARE(describe(list), decoded);
        // Checked in both directions: a failed decode must leave an error text, and a successful
        // one must leave it empty.
        QCOMPARE(error.isEmpty(), list.has_value());
    }
};

QTEST_MAIN(TestAllpermission)
#include "tst_allpermission.moc"
