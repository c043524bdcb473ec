/*
 * Checks the JSON readers, the parser, the writer and the list and object decoders, mostly with
 * tables of small documents. A strict-reader row travels as text: its document is parsed, the
 * reader named in the row is run on key "v", and the value or the failure is turned back into a
 * string to compare with the expected one. That lets a single test body serve readers of different
 * result types. The decoder tests use a small record whose own reading function throws, and check
 * that the caller gets an empty optional instead.
 */
#include "core/json.h"

#include <QTest>

// Decoding must never crash or let an exception out: the strict readers refuse values of the wrong
// type (12.0 and "12" are not integers, 12 is not a text), absent and null are both absent, and
// the list decoders turn any failure into "no value".

namespace {

// What a reader made of a value: its text, "absent", or "error".
template <class F> QString outcome(F read)
{
    // The reader has to be called inside this try, so callers pass a callable and not a finished
    // result. Only DecodeError becomes "error"; an exception of another type escapes and cannot
    // satisfy a row that expects a refusal.
    try {
        return read();
    } catch (const DecodeError &) {
        return QStringLiteral("error");
    }
}

QString show(const std::optional<qint64> &v)
{
    return v ? QString::number(*v) : QStringLiteral("absent");
}
// The angle brackets keep a present text apart from a missing one: an empty text shows as "<>",
// and a text reading "absent" would show as "<absent>".
QString show(const std::optional<QString> &v)
{
    return v ? QLatin1Char('<') + *v + QLatin1Char('>') : QStringLiteral("absent");
}
// QString::number keeps six significant digits here and drops a trailing ".0", so 12.0 shows as
// "12" and 12.5 as "12.5". A row with more digits would be compared after rounding.
QString show(const std::optional<double> &v)
{
    return v ? QString::number(*v) : QStringLiteral("absent");
}
QString show(const std::optional<bool> &v)
{
    return v ? QString(*v ? "true" : "false") : QStringLiteral("absent");
}

// Runs the reader named in a row and shows its result as text. Nothing is caught here: a
// DecodeError passes through to outcome(). A new reader needs a branch here before a row can name
// it.
QString read(const QString &reader, const Json &obj)
{
    const std::string_view k = "v";
    if (reader == "optInt")
        return show(optInt(obj, k));
    if (reader == "reqInt")
        return QString::number(reqInt(obj, k));
    if (reader == "optText")
        return show(optText(obj, k));
    if (reader == "reqText")
        return QLatin1Char('<') + reqText(obj, k) + QLatin1Char('>');
    if (reader == "optNumber")
        return show(optNumber(obj, k));
    if (reader == "reqNumber")
        return QString::number(reqNumber(obj, k));
    if (reader == "optBool")
        return show(optBool(obj, k));
    if (reader == "reqArray")
        return QString::number(reqArray(obj, k).size());
    if (reader == "optArray") {
        // This reader answers with a pointer, null when the value is absent, so it must be tested
        // before the size is asked for.
        const Json *a = optArray(obj, k);
        return a ? QString::number(a->size()) : QStringLiteral("absent");
    }
    if (reader == "reqObject")
        return QString::number(reqObject(obj, k).size());
    if (reader == "anyValue")
        return QString::fromStdString(anyValue(obj, k).dump());
    // A misspelt reader name ends the whole run, so it cannot be mistaken for a refused value.
    qFatal("unknown reader");
}

// A small record of the usual shape.
struct Bank {
    qint64 id = 0;
    std::optional<QString> name;
    // A missing or wrongly typed id throws, and so does a name of the wrong type; a name that is
    // absent or null just stays empty.
    static Bank fromJson(const Json &j) { return Bank {reqInt(j, "id"), optText(j, "name")}; }
};

} // namespace

class TestJson : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs it once for each
    // row, so the two names must change together.
    void strictReaders_data();
    void strictReaders();
    void parseNeverThrows_data();
    void parseNeverThrows();
    void keyOrderAndUtf8RoundTrip();
    void decodeList_data();
    void decodeList();
    void decodeObject();
};

void TestJson::strictReaders_data()
{
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("expected");

    QTest::newRow("int 12") << QByteArray(R"({"v":12})") << "optInt"
                            << "12";
    QTest::newRow("int negative") << QByteArray(R"({"v":-7})") << "optInt"
                                  << "-7";
    QTest::newRow("int refuses 12.0") << QByteArray(R"({"v":12.0})") << "optInt"
                                      << "error";
    QTest::newRow("int refuses \"12\"") << QByteArray(R"({"v":"12"})") << "optInt"
                                        << "error";
    QTest::newRow("int refuses true") << QByteArray(R"({"v":true})") << "optInt"
                                      << "error";
    // The value is a whole number, 100, but the exponent form alone is enough for the refusal.
    QTest::newRow("int refuses 1e2") << QByteArray(R"({"v":1e2})") << "optInt"
                                     << "error";
    // This is 2^64 - 1: it fits an unsigned 64-bit integer but not qint64, where a plain
    // conversion would give -1. The next row, 2^63 - 1, is the largest value that must still be
    // accepted.
    QTest::newRow("int refuses out of range")
        << QByteArray(R"({"v":18446744073709551615})") << "optInt"
        << "error";
    QTest::newRow("int largest") << QByteArray(R"({"v":9223372036854775807})") << "optInt"
                                 << "9223372036854775807";
    QTest::newRow("int absent") << QByteArray(R"({"w":1})") << "optInt"
                                << "absent";
    QTest::newRow("int null") << QByteArray(R"({"v":null})") << "optInt"
                              << "absent";
    QTest::newRow("required int absent") << QByteArray(R"({})") << "reqInt"
                                         << "error";
    QTest::newRow("required int null") << QByteArray(R"({"v":null})") << "reqInt"
                                       << "error";
    QTest::newRow("required int 5") << QByteArray(R"({"v":5})") << "reqInt"
                                    << "5";

    QTest::newRow("text") << QByteArray(R"({"v":"Sea view"})") << "optText"
                          << "<Sea view>";
    QTest::newRow("text empty is present") << QByteArray(R"({"v":""})") << "optText"
                                           << "<>";
    // An ordinary literal, because a raw one would leave \xc3\xa9 as typed characters; the two
    // bytes are the UTF-8 form of one letter.
    QTest::newRow("text unicode") << QByteArray("{\"v\":\"Caf\xc3\xa9\"}") << "optText"
                                  << "<Caf\u00e9>";
    QTest::newRow("text refuses number") << QByteArray(R"({"v":12})") << "optText"
                                         << "error";
    QTest::newRow("text refuses false") << QByteArray(R"({"v":false})") << "optText"
                                        << "error";
    QTest::newRow("text null") << QByteArray(R"({"v":null})") << "optText"
                               << "absent";
    QTest::newRow("required text absent") << QByteArray(R"({})") << "reqText"
                                          << "error";

    // The leniency goes one way: an integer is accepted where a number is wanted, while 12.0 is
    // refused where an integer is wanted.
    QTest::newRow("number from integer") << QByteArray(R"({"v":12})") << "optNumber"
                                         << "12";
    QTest::newRow("number from float") << QByteArray(R"({"v":12.5})") << "optNumber"
                                       << "12.5";
    QTest::newRow("number refuses text") << QByteArray(R"({"v":"12.5"})") << "optNumber"
                                         << "error";
    QTest::newRow("required number null") << QByteArray(R"({"v":null})") << "reqNumber"
                                          << "error";

    QTest::newRow("bool") << QByteArray(R"({"v":true})") << "optBool"
                          << "true";
    QTest::newRow("bool refuses 1") << QByteArray(R"({"v":1})") << "optBool"
                                    << "error";

    QTest::newRow("array") << QByteArray(R"({"v":[1,2]})") << "reqArray"
                           << "2";
    QTest::newRow("array refuses object") << QByteArray(R"({"v":{}})") << "reqArray"
                                          << "error";
    QTest::newRow("array null is absent") << QByteArray(R"({"v":null})") << "optArray"
                                          << "absent";
    QTest::newRow("object refuses array") << QByteArray(R"({"v":[]})") << "reqObject"
                                          << "error";

    QTest::newRow("any value as it comes") << QByteArray(R"({"v":{"a":[1,"x"]}})") << "anyValue"
                                           << R"({"a":[1,"x"]})";
    QTest::newRow("any value absent is null") << QByteArray(R"({})") << "anyValue"
                                              << "null";

    // Looking up a key in something that is not an object is an error, not "absent", even though
    // the element inside the array does have a "v".
    QTest::newRow("reading from an array") << QByteArray(R"([{"v":1}])") << "optInt"
                                           << "error";
    QTest::newRow("reading from a text") << QByteArray(R"("v")") << "optText"
                                         << "error";
}

void TestJson::strictReaders()
{
    QFETCH(QByteArray, doc);
    QFETCH(QString, reader);
    QFETCH(QString, expected);
    const std::optional<Json> obj = parseJson(doc);
    // Stops the row here if the document does not parse, so the dereference below always has a
    // value.
    QVERIFY(obj);
    QCOMPARE(outcome([&] { return read(reader, *obj); }), expected);
}

void TestJson::parseNeverThrows_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("object") << QByteArray(R"({"a":1})") << true;
    QTest::newRow("bare text") << QByteArray(R"("token")") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("html") << QByteArray("<html><body>Server Error</body></html>") << false;
    QTest::newRow("truncated") << QByteArray(R"({"a":[1,2)") << false;
    // The whole input has to be one JSON value; a valid beginning is not enough. The next row
    // likewise starts with a valid number, 1.
    QTest::newRow("trailing garbage") << QByteArray(R"({"a":1} x)") << false;
    QTest::newRow("bare token") << QByteArray("1|abcdef") << false;
    QTest::newRow("invalid utf-8") << QByteArray("\"\xff\xfe\"") << false;
}

void TestJson::parseNeverThrows()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QCOMPARE(parseJson(text).has_value(), valid);
}

void TestJson::keyOrderAndUtf8RoundTrip()
{
    // Keys keep the order in which they were written; the compact form is what goes on the wire.
    Json body = Json::object();
    // Sorted keys would put "alpha" first, so the expected bytes below fail if the order of
    // insertion is lost.
    body["zeta"] = 1;
    body["alpha"] = toJsonText(QStringLiteral("Caf\u00e9"));
    // A list of pairs that each begin with a text becomes an object. The 2.0 must be written with
    // its decimal point, since the integer reader tells 2.0 from 2.
    body["mid"] = {{"b", 2.0}, {"a", nullptr}};
    QCOMPARE(jsonBytes(body),
        QByteArray("{\"zeta\":1,\"alpha\":\"Caf\xc3\xa9\",\"mid\":{\"b\":2.0,\"a\":null}}"));
    // Comparing bytes also checks that parsing keeps the key order.
    QCOMPARE(jsonBytes(*parseJson(jsonBytes(body))), jsonBytes(body));

    // A text that is not valid UTF-8 cannot make the writer throw.
    Json bad = std::string("\xff");
    QVERIFY(!jsonBytes(bad).isEmpty());
}

void TestJson::decodeList_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count"); // -1: no value
    QTest::newRow("two banks") << QByteArray(R"([{"id":1,"name":"City"},{"id":2,"name":null}])")
                               << 2;
    // An empty array is a success with no elements, unlike the row of unreadable elements below,
    // which gives no value at all.
    QTest::newRow("empty array") << QByteArray("[]") << 0;
    QTest::newRow("not JSON") << QByteArray("<html>") << -1;
    QTest::newRow("object, not array") << QByteArray(R"({"data":[]})") << -1;
    // One element that cannot be read is left out; the others stay.
    QTest::newRow("element not an object, left out") << QByteArray(R"([{"id":1},2])") << 1;
    // When an array has elements and none can be read, the result is no value and not an empty
    // list, so a wholly unreadable answer does not look like "nothing there".
    QTest::newRow("only elements not objects") << QByteArray("[2,3]") << -1;
    QTest::newRow("id as text") << QByteArray(R"([{"id":"1"}])") << -1;
    QTest::newRow("id as 1.0") << QByteArray(R"([{"id":1.0}])") << -1;
    QTest::newRow("id missing") << QByteArray(R"([{"name":"x"}])") << -1;
    QTest::newRow("name as number") << QByteArray(R"([{"id":1,"name":5}])") << -1;
}

void TestJson::decodeList()
{
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    QString error;
    // The leading :: is needed because inside this class the plain name means the test slot, which
    // hides the free function.
    const std::optional<QList<Bank>> banks = ::decodeList<Bank>(body, &Bank::fromJson, &error);
    QCOMPARE(banks ? int(banks->size()) : -1, count);
    // The error text is set exactly when there is no value; a list that merely left out an
    // element, such as [{"id":1},2], reports none.
    QCOMPARE(error.isEmpty(), count >= 0);
    if (count == 2) {
        QCOMPARE(banks->at(0).id, qint64(1));
        QCOMPARE(banks->at(0).name, QStringLiteral("City"));
        QVERIFY(!banks->at(1).name);
    }
}

void TestJson::decodeObject()
{
    QCOMPARE(::decodeObject<Bank>(R"({"id":3,"name":"Bay"})", &Bank::fromJson)->id, qint64(3));
    QString error;
    // Valid JSON, but not an object: it must give no value and an error text.
    QVERIFY(!::decodeObject<Bank>("[]", &Bank::fromJson, &error));
    QVERIFY(!error.isEmpty());
    // The error argument may be omitted. The refused id throws inside fromJson, and the caller
    // sees only an empty optional.
    QVERIFY(!::decodeObject<Bank>(R"({"id":"3"})", &Bank::fromJson));
}

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
