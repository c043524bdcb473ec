// The records of the sign-up's look-up lists and their decoders: what they accept, what makes
// them fail, and what their writers give back.

#include "hotel/records/allservicestype.h"
#include "shell/distric.h"
#include "shell/division.h"
#include "shell/hoteltearmspolicy.h"
#include "shell/hoteltype.h"
#include "shell/hoteluserroles.h"
#include "shell/upozila.h"

#include <QTest>

namespace {

// Decodes `body` with the named decoder and writes the records back: the JSON text of the
// writers' output, or no value when the decoder fails.
template <class T, class Decoder>
std::optional<QByteArray> roundTrip(const QByteArray &body, Decoder decoder)
{
    QString error;
    const auto decoded = decoder(body, &error);
    if (!decoded) {
        // A decoder that fails must also say why. One that leaves the error empty gives this text
        // instead of no value, so a row that expects a failure does not pass by it.
        if (error.isEmpty())
            return QByteArray("(failed without a reason)");
        return std::nullopt;
    }
    // Chosen at compile time: a result with its own toJson() is written whole, and any other is
    // walked as a list of T.
    if constexpr (requires { decoded->toJson(); }) {
        return jsonBytes(decoded->toJson());
    } else {
        // Starts as an explicit array so that a list without records is written as "[]", which the
        // "an empty list" rows expect.
        Json array = Json::array();
        for (const T &record : *decoded)
            array.push_back(record.toJson());
        return jsonBytes(array);
    }
}

// T is named in each call because it can't be deduced from the decoder argument.
std::optional<QByteArray> decode(const QString &decoder, const QByteArray &body)
{
    if (decoder == "hotelType")
        return roundTrip<signup::HotelType>(body, &signup::hotelTypeFromJson);
    if (decoder == "division")
        return roundTrip<signup::Division>(body, &signup::divisionFromJson);
    if (decoder == "distric")
        return roundTrip<signup::Distric>(body, &signup::districFromJson);
    if (decoder == "upozila")
        return roundTrip<signup::Upozila>(body, &signup::upozilaFromJson);
    if (decoder == "allservicestype")
        return roundTrip<hotelservices::Allservicestype>(
            body, &hotelservices::allservicestypeFromJson);
    if (decoder == "hotelUserroles")
        return roundTrip<signup::HotelUserroles>(body, &signup::hotelUserrolesFromJson);
    if (decoder == "hotelTearmspolicy")
        return roundTrip<signup::HotelTearmspolicy>(body, &signup::hotelTearmspolicyFromJson);
    // A text rather than no value: a misspelled decoder name then fails its row even where a
    // failure is expected.
    return QByteArray("(no such decoder)");
}

} // namespace

// Qt Test calls decoders() once for each row that decoders_data() adds, pairing the two by name.
class TestSignupRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decoders_data()
    {
        QTest::addColumn<QString>("decoder");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("written"); // empty: the decoder fails

        // The four id-and-name lists share their rules and their writer.
        for (const char *d : {"hotelType", "division", "distric", "upozila"}) {
            // Streams the first column itself and returns the row, so the caller adds only body
            // and written. The prefix keeps row names apart: 4 lists with 8 cases each give 32
            // rows, such as "division: an empty list".
            const auto row = [d](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(d, name)))
                    << QString(d);
            };
            // Three records go in and three come out: "extra" is dropped, and both {"id":null} and
            // {} are written with id and name as null.
            row("records in order, absent and null read as absent")
                << QByteArray(R"([{"id":2,"name":"B","extra":true},{"id":null},{}])")
                << QByteArray(
                       R"([{"id":2,"name":"B"},{"id":null,"name":null},{"id":null,"name":null}])");
            row("an empty list") << QByteArray("[]") << QByteArray("[]");
            row("an id as text") << QByteArray(R"([{"id":"2","name":"B"}])") << QByteArray();
            // Equal to 2 in value, but written with a fraction: the decoder must refuse it, not
            // convert it.
            row("an id as 2.0") << QByteArray(R"([{"id":2.0,"name":"B"}])") << QByteArray();
            row("a name as a number") << QByteArray(R"([{"id":2,"name":5}])") << QByteArray();
            row("an object, not a list") << QByteArray(R"({"id":2,"name":"B"})") << QByteArray();
            // A field of the wrong type fails the whole list, while a bare 3 among the records is
            // only skipped.
            row("an element that is not an object is left out")
                << QByteArray(R"([{"id":2},3])") << QByteArray(R"([{"id":2,"name":null}])");
            row("not JSON") << QByteArray("<html>") << QByteArray();
        }

        // The keys come in shuffled. The comparison is by bytes, so the writer's order of id,
        // name, charge_apply matters.
        QTest::newRow("services: fields in order")
            << "allservicestype"
            << QByteArray(R"([{"charge_apply":"1","name":"Spa","id":4},{"name":"Gym"}])")
            << QByteArray(
                   R"([{"id":4,"name":"Spa","charge_apply":"1"},{"id":null,"name":"Gym","charge_apply":null}])");
        QTest::newRow("services: charge_apply as a number")
            << "allservicestype" << QByteArray(R"([{"id":4,"charge_apply":1}])") << QByteArray();
        // The body is a JSON string that holds "[]"; it must not be parsed a second time into a
        // list.
        QTest::newRow("services: a text body")
            << "allservicestype" << QByteArray(R"("[]")") << QByteArray();

        // The "data" wrapper is written back, but "total" is not.
        QTest::newRow("roles: names, a missing one as null")
            << "hotelUserroles" << QByteArray(R"({"data":[{"name":"Owner"},{}],"total":2})")
            << QByteArray(R"({"data":[{"name":"Owner"},{"name":null}]})");
        QTest::newRow("roles: no data")
            << "hotelUserroles" << QByteArray(R"({"roles":[]})") << QByteArray();
        QTest::newRow("roles: data null")
            << "hotelUserroles" << QByteArray(R"({"data":null})") << QByteArray();
        // Stricter than the id-and-name lists: an element that is not an object fails the whole
        // body here.
        QTest::newRow("roles: a role that is a text")
            << "hotelUserroles" << QByteArray(R"({"data":["Owner"]})") << QByteArray();
        QTest::newRow("roles: a bare list")
            << "hotelUserroles" << QByteArray(R"([{"name":"Owner"}])") << QByteArray();

        // The photo's nested object must come back unchanged.
        QTest::newRow("terms: any photo, fields in order")
            << "hotelTearmspolicy"
            << QByteArray(
                   R"({"type":"hotel","photo":{"a":[1]},"text":"T","priority":"1","name":"N","id":1})")
            << QByteArray(
                   R"({"id":1,"name":"N","priority":"1","text":"T","photo":{"a":[1]},"type":"hotel"})");
        QTest::newRow("terms: nothing set")
            << "hotelTearmspolicy" << QByteArray("{}")
            << QByteArray(
                   R"({"id":null,"name":null,"priority":null,"text":null,"photo":null,"type":null})");
        // The row "any photo, fields in order" accepts "1" as text; the same digit as a number
        // fails.
        QTest::newRow("terms: priority as a number")
            << "hotelTearmspolicy" << QByteArray(R"({"priority":1})") << QByteArray();
    }

    void decoders()
    {
        QFETCH(QString, decoder);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, written);
        const std::optional<QByteArray> result = decode(decoder, body);
        // Empty can stand for failure because even an empty list is written as two bytes, "[]".
        if (written.isEmpty())
            QCOMPARE(result, std::nullopt);
        else
            QCOMPARE(result, std::optional<QByteArray>(written));
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestSignupRecords)
#include "tst_signuprecords.moc"
