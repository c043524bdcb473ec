/*
 * Feeds small JSON texts to the record readers of core/record.h and compares what comes back as
 * plain text, so that one expected string can judge readers with different result types. The
 * record types declare their keys in a static fields() table, and the show overloads turn a
 * decoded value into the text a data row expects. Most tests decode the same body by several
 * routes and require equal results. The tests on lists also compare the captured console lines,
 * which are state shared by the whole run, so each of them clears those lines before a decode
 * whose output it checks.
 */
#include "core/record.h"
#include "support/consolecapture.h"

#include <QTest>

// The record form: every reader kind with a value of the right type, of a wrong type, absent and
// null, read the four ways a record is read (fromJson over a parsed document, the streaming
// object decoder, the streaming list decoder, the compact list), which must all agree; then the
// rules of a whole reply and of the lists inside one, the sharing of repeated texts, and the
// compact list.

namespace {

struct Room {
    std::optional<qint64> id;
    std::optional<QString> number;
    // Pairs each JSON key with the member it fills. The order here matters beyond reading: keys
    // are written in it, and when several fields of a record are wrong, the first one in the table
    // is the one reported.
    static constexpr auto fields()
    {
        return record::fields(
            record::field("id", &Room::id), record::field("number", &Room::number));
    }
    // Whole lists are compared with QCOMPARE and ==, which need this on the element type. Being
    // defaulted, it takes in a newly added member by itself, whereas fields() has to be extended
    // by hand.
    bool operator==(const Room &) const = default;
};

// A count the service writes as a number or as a text of digits; absent is 0.
struct CountKind {
    // Gets the whole object and the key rather than the member's value, so the kind itself decides
    // what a missing key means. The rows in kinds_data expect 0 for null as well as for an absent
    // key.
    static qint64 read(const Json &object, std::string_view key)
    {
        const Json *v = ::field(object, key);
        if (!v)
            return 0;
        if (v->is_string()) {
            bool ok = false;
            // toLongLong gives 0 when the text is not a whole number in range, so without the ok
            // flag "x" would pass for a count of 0, the same as an absent one.
            const qint64 n = fromJsonText(v->get<std::string>()).toLongLong(&ok);
            if (!ok)
                throw DecodeError(std::string(key) + ": not a count");
            return n;
        }
        return asInt(*v, key);
    }
    // Writes a number whichever form was read, so a count that came as "12" goes out as 12.
    static Json write(qint64 v) { return Json(v); }
};

// A record of one field "v" of the kind under test.
template <class M, class K = void> struct One {
    // The braces start a plain number or boolean at zero or false instead of leaving it
    // indeterminate.
    M v {};
    static constexpr auto fields() { return record::fields(record::field<K>("v", &One::v)); }
    bool operator==(const One &) const = default;
};

QString show(qint64 v)
{
    return QString::number(v);
}
QString show(double v)
{
    // QString::number keeps six significant digits by default: 12.5 shows as "12.5" and 12.0 as
    // "12", but 1234567.0 would show as "1.23457e+06". Expected values in the rows have to stay
    // within that.
    return QString::number(v);
}
QString show(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
QString show(const QString &v)
{
    // The angle brackets keep an empty text, "<>", apart from an absent one, "absent", and the
    // text <12> apart from the number 12.
    return QLatin1Char('<') + v + QLatin1Char('>');
}
QString show(QDate v)
{
    return v.toString(Qt::ISODate);
}
QString show(const Json &v)
{
    return QString::fromStdString(v.dump());
}
QString show(const Room &r)
{
    // Handles the optional itself because the show template for optionals is declared further down
    // and would not be found from here. A room with id 1 and no number shows as "{1|absent}".
    const auto part = [](const auto &v) { return v ? show(*v) : QStringLiteral("absent"); };
    return QLatin1Char('{') + part(r.id) + QLatin1Char('|') + part(r.number) + QLatin1Char('}');
}
QString show(const QList<Room> &rooms)
{
    QStringList parts;
    for (const Room &r : rooms)
        parts.append(show(r));
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}
// Has to stay below the overloads it calls. Lookup through argument types finds nothing for a
// built-in type such as qint64, so an overload declared after this template would not be seen when
// it is instantiated.
template <class V> QString show(const std::optional<V> &v)
{
    return v ? show(*v) : QStringLiteral("absent");
}

// What each of the four readers makes of `object`: the member shown, or "error".
template <class M, class K = void> QStringList readAllWays(const QByteArray &object)
{
    using R = One<M, K>;
    // Collects one entry per reader in a fixed order: tree, streaming object, streaming list,
    // compact list. When a row fails, the index of the differing entry names the reader that
    // disagrees.
    QStringList out;
    const std::optional<Json> doc = parseJson(object);
    try {
        // The tree reader reports a refusal by throwing, while the other three return an empty
        // optional. The try block brings both styles to the same "error" text.
        out.append(show(record::fromJson<R>(*doc).v));
    } catch (const DecodeError &) {
        out.append(QStringLiteral("error"));
    }
    QString error;
    const std::optional<R> one = record::decodeObject<R>(object, &error);
    out.append(one ? show(one->v) : QStringLiteral("error"));
    // The list readers need an array, so the object becomes its only element. If that element
    // cannot be read, nothing is left and the whole reply fails, so a list that does come back has
    // an element at index 0.
    const QByteArray list = '[' + object + ']';
    const std::optional<QList<R>> all = record::decodeList<R>(list, &error);
    out.append(all ? show(all->at(0).v) : QStringLiteral("error"));
    const std::optional<record::List<R>> rows = record::decodeRows<R>(list, &error);
    out.append(rows ? show(rows->at(0).v) : QStringLiteral("error"));
    return out;
}

// Data rows can carry only values, while the readers need the type at compile time; this maps the
// one to the other. A new kind needs a branch here as well as its rows in kinds_data.
QStringList readAllWays(const QString &kind, const QByteArray &object)
{
    if (kind == "optional integer")
        return readAllWays<std::optional<qint64>>(object);
    if (kind == "integer")
        return readAllWays<qint64>(object);
    if (kind == "optional text")
        return readAllWays<std::optional<QString>>(object);
    if (kind == "text")
        return readAllWays<QString>(object);
    if (kind == "optional number")
        return readAllWays<std::optional<double>>(object);
    if (kind == "number")
        return readAllWays<double>(object);
    if (kind == "optional boolean")
        return readAllWays<std::optional<bool>>(object);
    if (kind == "boolean")
        return readAllWays<bool>(object);
    if (kind == "optional date")
        return readAllWays<std::optional<QDate>>(object);
    if (kind == "date")
        return readAllWays<QDate>(object);
    if (kind == "any value")
        return readAllWays<Json>(object);
    if (kind == "record")
        return readAllWays<Room>(object);
    if (kind == "optional record")
        return readAllWays<std::optional<Room>>(object);
    if (kind == "records")
        return readAllWays<QList<Room>>(object);
    if (kind == "optional records")
        return readAllWays<std::optional<QList<Room>>>(object);
    // Same member type as "records", but read by another rule: an unreadable element is left out
    // instead of failing the field. For [{"id":1},2] this gives "[{1|absent}]" where "records"
    // gives "error".
    if (kind == "records read as a list reply")
        return readAllWays<QList<Room>, record::ListReply<Room>>(object);
    if (kind == "kind of its own")
        return readAllWays<qint64, CountKind>(object);
    // Ends the process, so a misspelt kind in a row cannot pass as a result, and the function
    // needs no return value after it.
    qFatal("unknown kind");
}

// The eight fields of a booking row, shared by two record types.
struct Row {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> type;
    std::optional<double> total;
    std::optional<QDate> day;
    // Needs no optional around it: an absent key reads as JSON null, which the type can hold
    // itself.
    Json note;
    std::optional<Room> room;
    static constexpr auto fields()
    {
        // The member pointers belong to Row, yet the table also serves Booking, which inherits
        // fields() and adds no members of its own.
        return record::fields(record::field("id", &Row::id), record::field("name", &Row::name),
            record::field("type", &Row::type), record::field("total", &Row::total),
            record::field("day", &Row::day), record::field("note", &Row::note),
            record::field("room", &Row::room));
    }
    bool operator==(const Row &) const = default;
};
struct Booking : Row {
    // Compares the Row part through Row's own operator, which is all there is to compare here.
    bool operator==(const Booking &) const = default;
};

// A look-up reply that carries two lists and a figure in one object.
struct Lookup {
    // Both lists name the ListReply kind in fields(), so a bad element costs only itself. vat is a
    // plain integer and therefore required: a missing or null one fails the whole record.
    QList<Room> rooms;
    QList<Room> tables;
    qint64 vat = 0;
    static constexpr auto fields()
    {
        return record::fields(record::field<record::ListReply<Room>>("rooms", &Lookup::rooms),
            record::field<record::ListReply<Room>>("tables", &Lookup::tables),
            record::field("vat", &Lookup::vat));
    }
    bool operator==(const Lookup &) const = default;
};

QString show(const Lookup &l)
{
    // Joined without separators, since the brackets already mark where each list ends: one room
    // with id 1, no tables and a vat of 5 give "[{1|absent}][]5".
    return show(l.rooms) + show(l.tables) + QString::number(l.vat);
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its rows, so the two names of a pair must stay matched.
class TestRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, and its counterpart once after the last, so lines gathered
    // by one test are still there for the next unless it clears them.
    void initTestCase() { testenv::captureConsole(); }
    void cleanupTestCase() { testenv::releaseConsole(); }
    void kinds_data();
    void kinds();
    void wholeReply_data();
    void wholeReply();
    void listsInsideAReply_data();
    void listsInsideAReply();
    void listsInsideAListReply();
    void repeatedTextsShareOneString();
    void compactList();
    void writesKeysInTableOrder();
};

void TestRecord::kinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("value"); // empty: the key is absent
    QTest::addColumn<QString>("expected"); // "error": every reader refuses it

    // Puts the kind in front of the row name, because descriptions such as "absent" and "null"
    // recur under many kinds and a failure has to tell them apart.
    const auto row
        = [](const char *kind, const char *what, const char *value, const QString &expected) {
              QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(kind, what)))
                  << QString(kind) << QByteArray(value) << expected;
          };
    row("optional integer", "12", "12", "12");
    row("optional integer", "negative", "-7", "-7");
    row("optional integer", "largest", "9223372036854775807", "9223372036854775807");
    // Integers go by how the number is written, not by its value: 12.0 is a float in JSON and is
    // refused although it is whole. The number kinds do accept an integer, so 12 is fine there.
    row("optional integer", "12.0 refused", "12.0", "error");
    row("optional integer", "\"12\" refused", "\"12\"", "error");
    // One less than 2 to the power 64: it fits an unsigned 64-bit integer but not a signed one. A
    // plain cast would turn it into -1, so the range has to be checked.
    row("optional integer", "out of range", "18446744073709551615", "error");
    row("optional integer", "object refused", "{}", "error");
    row("optional integer", "absent", "", "absent");
    row("optional integer", "null", "null", "absent");
    row("integer", "5", "5", "5");
    row("integer", "text refused", "\"5\"", "error");
    row("integer", "absent", "", "error");
    row("integer", "null", "null", "error");

    row("optional text", "text", "\"Sea view\"", "<Sea view>");
    row("optional text", "empty text is there", "\"\"", "<>");
    row("optional text", "escapes", R"("Caf\u00e9 \"A\"")", "<Caf\u00e9 \"A\">");
    row("optional text", "number refused", "12", "error");
    row("optional text", "array refused", "[\"a\"]", "error");
    row("optional text", "absent", "", "absent");
    row("optional text", "null", "null", "absent");
    row("text", "text", "\"x\"", "<x>");
    row("text", "false refused", "false", "error");
    row("text", "absent", "", "error");
    row("text", "null", "null", "error");

    row("optional number", "integer", "12", "12");
    row("optional number", "float", "12.5", "12.5");
    row("optional number", "text refused", "\"12.5\"", "error");
    row("optional number", "absent", "", "absent");
    row("optional number", "null", "null", "absent");
    row("number", "3", "3", "3");
    row("number", "absent", "", "error");
    row("number", "null", "null", "error");
    row("number", "true refused", "true", "error");

    row("optional boolean", "true", "true", "true");
    row("optional boolean", "1 refused", "1", "error");
    row("optional boolean", "absent", "", "absent");
    row("optional boolean", "null", "null", "absent");
    row("boolean", "false", "false", "false");
    row("boolean", "text refused", "\"true\"", "error");
    row("boolean", "absent", "", "error");
    row("boolean", "null", "null", "error");

    // The date is taken as written, with no shift to local time: 23:30 UTC on the 7th would
    // already be the 8th in zones further east.
    row("optional date", "date and time keep the date", "\"2024-03-07T23:30:00Z\"", "2024-03-07");
    row("optional date", "no such day", "\"2024-02-30\"", "error");
    row("optional date", "number refused", "20240307", "error");
    row("optional date", "absent", "", "absent");
    row("optional date", "null", "null", "absent");
    row("date", "date", "\"2024-03-07\"", "2024-03-07");
    row("date", "not a date", "\"soon\"", "error");
    row("date", "absent", "", "error");
    row("date", "null", "null", "error");

    row("any value", "object as it comes", R"({"a":[1,"x",{"b":null}],"c":2.5})",
        R"({"a":[1,"x",{"b":null}],"c":2.5})");
    // Depends on the value keeping its float type, since dump writes an integer 12 without the
    // fraction.
    row("any value", "12.0 stays a float", "12.0", "12.0");
    row("any value", "text", "\"t\"", "\"t\"");
    row("any value", "absent is null", "", "null");
    row("any value", "null", "null", "null");

    // The keys come in the reverse of table order, while the shown text goes by member, so filling
    // by position would be caught.
    row("record", "object", R"({"number":"101","id":1})", "{1|<101>}");
    row("record", "empty object", "{}", "{absent|absent}");
    row("record", "a field of the wrong type", R"({"id":"1"})", "error");
    row("record", "array refused", "[]", "error");
    row("record", "text refused", "\"room\"", "error");
    row("record", "absent", "", "error");
    row("record", "null", "null", "error");
    row("optional record", "object", R"({"id":2})", "{2|absent}");
    row("optional record", "text refused", "\"x\"", "error");
    row("optional record", "absent", "", "absent");
    row("optional record", "null", "null", "absent");

    // From here the same bodies are given to both list kinds, so the rows can be read in pairs:
    // where this one expects "error" for a single bad element, the list reply expects the
    // remaining ones.
    row("records", "in order", R"([{"id":1},{"id":2,"number":"B"}])", "[{1|absent},{2|<B>}]");
    row("records", "empty", "[]", "[]");
    row("records", "an element that is not an object", R"([{"id":1},2])", "error");
    row("records", "an element with a wrong field", R"([{"id":1},{"number":3}])", "error");
    row("records", "object refused", "{}", "error");
    row("records", "absent", "", "error");
    row("records", "null", "null", "error");
    row("optional records", "array", R"([{"id":1}])", "[{1|absent}]");
    row("optional records", "element refused", "[1]", "error");
    row("optional records", "absent", "", "absent");
    row("optional records", "null", "null", "absent");
    row("records read as a list reply", "in order", R"([{"id":1},{"id":2,"number":"B"}])",
        "[{1|absent},{2|<B>}]");
    row("records read as a list reply", "empty", "[]", "[]");
    row("records read as a list reply", "an element that is not an object is left out",
        R"([{"id":1},2])", "[{1|absent}]");
    row("records read as a list reply", "an element with a wrong field is left out",
        R"([{"id":1},{"number":3}])", "[{1|absent}]");
    row("records read as a list reply", "an id out of range is left out",
        R"([{"id":12345678901234567890},{"id":2}])", "[{2|absent}]");
    // Elements were sent but none survived, which counts as a failure. An empty array, in
    // contrast, is a valid empty list.
    row("records read as a list reply", "none can be read", R"([{"id":"1"},3])", "error");
    row("records read as a list reply", "object refused", "{}", "error");
    row("records read as a list reply", "text refused", "\"x\"", "error");
    row("records read as a list reply", "absent", "", "error");
    row("records read as a list reply", "null", "null", "error");

    row("kind of its own", "number", "12", "12");
    row("kind of its own", "digits", "\"12\"", "12");
    row("kind of its own", "other text refused", "\"x\"", "error");
    row("kind of its own", "object refused", R"({"n":1})", "error");
    row("kind of its own", "absent", "", "0");
    row("kind of its own", "null", "null", "0");
}

// The value 12 becomes {"w":{"v":[1]},"v":12,"x":1}. The inner "v" is a trap for a streaming
// reader that matches keys at any depth, and the trailing "x" shows that reading goes on properly
// after the value.
void TestRecord::kinds()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    // Other keys around it, one with a nested value, are passed over.
    const QByteArray object = value.isEmpty()
        ? QByteArray(R"({"w":{"v":[1]},"x":1})")
        : QByteArray(R"({"w":{"v":[1]},"v":)") + value + QByteArray(R"(,"x":1})");
    // Repeats the expected text once per reader, so a row passes only if all four agree with it
    // and with each other.
    QCOMPARE(readAllWays(kind, object), QStringList(4, expected));
}

void TestRecord::wholeReply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected"); // the ids in order, or the reason
    QTest::addColumn<QStringList>("leftOut"); // the console lines of the elements left out

    const QStringList none;
    QTest::newRow("rows in order")
        << QByteArray(R"([{"id":1},{"id":2,"name":null}])") << "1,2" << none;
    QTest::newRow("empty") << QByteArray("[]") << "" << none;
    // The broken first element must not be reported, because the body is cut off later. A decoder
    // therefore cannot settle on a reason, or write to the console, before it has reached the end
    // of the text.
    QTest::newRow("not JSON, though an element breaks a rule first")
        << QByteArray(R"([{"id":"x"},{"id":)") << "reply is not JSON" << none;
    QTest::newRow("trailing text") << QByteArray(R"([{"id":1}] [])") << "reply is not JSON" << none;
    QTest::newRow("invalid UTF-8")
        << QByteArray("[{\"name\":\"\xff\"}]") << "reply is not JSON" << none;
    QTest::newRow("an object") << QByteArray(R"({"id":1})") << "reply is not a JSON array" << none;
    // The raw literal includes the quotes, so the body is a JSON text that merely looks like an
    // array.
    QTest::newRow("a text") << QByteArray(R"("[]")") << "reply is not a JSON array" << none;

    // One record that cannot be read does not hide the others.
    QTest::newRow("an id out of range among good records")
        << QByteArray(R"([{"id":1},{"id":12345678901234567890,"name":"B"},{"id":3}])") << "1,3"
        << QStringList {"list reply: record 2 of 3 left out: id: expected an integer in range, "
                        "got number"};
    QTest::newRow("elements that are not objects")
        << QByteArray(R"([7,{"id":1},[{"id":2}],null])") << "1"
        << QStringList {"list reply: record 1 of 4 left out: list element is not an object",
               "list reply: record 3 of 4 left out: list element is not an object",
               "list reply: record 4 of 4 left out: list element is not an object"};
    // The three fields are all wrong, and in the body name comes first. The reason still names id,
    // the first in fields(), so a streaming decoder cannot simply report the first fault it meets.
    QTest::newRow("within an element, the first field of the table")
        << QByteArray(R"([{"name":2,"type":[],"id":"3"},{"id":4}])") << "4"
        << QStringList {"list reply: record 1 of 2 left out: id: expected an integer, got string"};
    QTest::newRow("a nested record's field fails its record")
        << QByteArray(R"([{"id":1,"room":{"id":1.5}},{"id":2}])") << "2"
        << QStringList {"list reply: record 1 of 2 left out: id: expected an integer, got number"};
    // With nothing left, the reply is no list at all: the first reason.
    QTest::newRow("no element can be read") << QByteArray(R"([{"id":1.5},{"name":2},3])")
                                            << "id: expected an integer, got number" << none;
    // Nothing can be kept, so the reply fails with the reason of its first element, and the
    // console stays empty instead of listing what was left out.
    QTest::newRow("a list of numbers")
        << QByteArray("[1,2]") << "list element is not an object" << none;

    // The first id has the wrong type, yet the record is good: a fault found in an earlier value
    // has to be dropped when the same key comes again.
    QTest::newRow("a repeated key: the last value stands")
        << QByteArray(R"([{"id":"x","id":7}])") << "7" << none;
    QTest::newRow("unknown keys with nested values")
        << QByteArray(R"([{"extra":{"a":[1,{"b":[]}]},"id":4,"more":[[],{}]}])") << "4" << none;
}

void TestRecord::wholeReply()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QFETCH(QStringList, leftOut);
    // Generic because the decoders return different containers, QList and record::List; it needs
    // only that both can be walked as Booking.
    const auto ids = [](const auto &list) {
        QStringList out;
        for (const Booking &b : list)
            out.append(show(b.id));
        return out.join(QLatin1Char(','));
    };
    // Each of the three decoders tells the same reasons.
    testenv::consoleLines().clear();
    QString error;
    const std::optional<QList<Booking>> list = record::decodeList<Booking>(body, &error);
    QCOMPARE(list ? ids(*list) : error, expected);
    QCOMPARE(testenv::consoleLines(), leftOut);

    testenv::consoleLines().clear();
    const std::optional<record::List<Booking>> rows = record::decodeRows<Booking>(body, &error);
    QCOMPARE(rows ? ids(*rows) : error, expected);
    QCOMPARE(testenv::consoleLines(), leftOut);

    // The tree decoder agrees on which replies are refused and which records are left out.
    testenv::consoleLines().clear();
    // This route gives no reason text, so only success, the records and the console lines can be
    // compared with the streaming result.
    const auto tree = ::decodeList<Booking>(body, &record::fromJson<Booking>);
    QCOMPARE(tree.has_value(), list.has_value());
    if (tree)
        QCOMPARE(*tree, *list);
    QCOMPARE(testenv::consoleLines(), leftOut);
}

void TestRecord::listsInsideAReply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected"); // the record shown, or the reason
    QTest::addColumn<QStringList>("leftOut"); // the console lines of the elements left out

    const QStringList none;
    QTest::newRow("all good") << QByteArray(R"({"rooms":[{"id":1}],"tables":[],"vat":5})")
                              << "[{1|absent}][]5" << none;
    QTest::newRow("an id out of range among good rooms")
        << QByteArray(R"({"rooms":[{"id":1},{"id":12345678901234567890,"number":"B"},{"id":3}],)"
                      R"("tables":[{"id":4}],"vat":5})")
        << "[{1|absent},{3|absent}][{4|absent}]5"
        << QStringList {"list reply \"rooms\": record 2 of 3 left out: id: expected an integer "
                        "in range, got number"};
    // Positions count from 1 over the list as it was sent, separately for each list: the bad table
    // stands second of two, although only one is kept.
    QTest::newRow("a bad element in each list, each named")
        << QByteArray(R"({"rooms":[{"number":101},{"id":1}],"tables":[{"id":2},7],"vat":5})")
        << "[{1|absent}][{2|absent}]5"
        << QStringList {"list reply \"rooms\": record 1 of 2 left out: number: expected a text, "
                        "got number",
               "list reply \"tables\": record 2 of 2 left out: list element is not an object"};
    // The rest of the reply still follows its rules; a reply that fails says nothing of what its
    // lists left out.
    QTest::newRow("the reply fails after a list left one out")
        << QByteArray(R"({"rooms":[{"id":1.5},{"id":1}],"tables":[],"vat":"5"})")
        << "vat: expected an integer, got string" << none;
    QTest::newRow("no element of a list can be read")
        << QByteArray(R"({"rooms":[{"id":1.5}],"tables":[],"vat":5})")
        << "id: expected an integer, got number" << none;
    QTest::newRow("a list that is not an array")
        << QByteArray(R"({"rooms":{"id":1},"tables":[],"vat":5})") << "error" << none;
    QTest::newRow("a list missing") << QByteArray(R"({"tables":[],"vat":5})") << "error" << none;
    QTest::newRow("not an object") << QByteArray(R"([{"rooms":[],"tables":[],"vat":5}])")
                                   << "reply is not a JSON object" << none;
}

// A list inside a reply that carries several is read as a list reply: the element that cannot be
// read is left out, named on the console by its list, and the others are kept.
void TestRecord::listsInsideAReply()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QFETCH(QStringList, leftOut);

    testenv::consoleLines().clear();
    QString error;
    const std::optional<Lookup> lookup = record::decodeObject<Lookup>(body, &error);
    const QString got = lookup ? show(*lookup) : error;
    // "error" stands for a refusal whose exact wording is not checked; any other expected text has
    // to match to the letter.
    if (expected == "error")
        QVERIFY2(!lookup, qPrintable(got));
    else
        QCOMPARE(got, expected);
    QCOMPARE(testenv::consoleLines(), leftOut);

    // The tree reader keeps and leaves out the same records.
    const std::optional<Json> doc = parseJson(body);
    // Stays empty if fromJson throws, so the comparison at the end holds when both readers refuse
    // the body or when both produce equal records.
    std::optional<Lookup> tree;
    try {
        tree = record::fromJson<Lookup>(*doc);
    } catch (const DecodeError &) {
    }
    QVERIFY(tree == lookup);
}

// In a list reply whose records carry such lists, a record that is left out takes what its own
// lists left out with it: the console names only what a kept record left out.
void TestRecord::listsInsideAListReply()
{
    // The first and third records are kept, each with one bad element inside. The second loses a
    // room as well, but its null vat then fails the whole record.
    const QByteArray body = R"([{"rooms":[{"id":"x"},{"id":1}],"tables":[],"vat":5},)"
                            R"({"rooms":[{"id":"y"},{"id":2}],"tables":[],"vat":null},)"
                            R"({"rooms":[{"id":3}],"tables":[{"number":4},{"id":5}],"vat":6}])";
    // Lines from inside the kept records come first, in record order, and the outer list's own
    // line follows. The room with id "y" appears nowhere, as its record was dropped.
    const QStringList leftOut {
        "list reply \"rooms\": record 1 of 2 left out: id: expected an integer, got string",
        "list reply \"tables\": record 1 of 2 left out: number: expected a text, got number",
        "list reply: record 2 of 3 left out: \"vat\" is missing"};
    testenv::consoleLines().clear();
    const std::optional<QList<Lookup>> list = record::decodeList<Lookup>(body, nullptr);
    QVERIFY(list);
    QCOMPARE(list->size(), 2);
    QCOMPARE(show(list->at(0)) + show(list->at(1)), "[{1|absent}][]5[{3|absent}][{5|absent}]6");
    QCOMPARE(testenv::consoleLines(), leftOut);

    testenv::consoleLines().clear();
    const std::optional<record::List<Lookup>> rows = record::decodeRows<Lookup>(body, nullptr);
    QVERIFY(rows);
    QCOMPARE(rows->toList(), *list);
    QCOMPARE(testenv::consoleLines(), leftOut);
}

void TestRecord::repeatedTextsShareOneString()
{
    const QByteArray body = R"([{"id":1,"name":"Ann","type":"Deluxe","room":{"number":"Deluxe"}},
                               {"id":2,"name":"Bob","type":"Deluxe"},
                               {"id":3,"name":"Ann","type":"Suite"}])";
    const QList<Booking> list = *record::decodeList<Booking>(body, nullptr);
    // Equal addresses prove that two strings share one buffer, which comparing the texts could not
    // show. constData is needed because data() on a non-const string may detach it and so give it
    // a buffer of its own.
    const auto data = [](const std::optional<QString> &text) { return text->constData(); };
    QCOMPARE(data(list[0].type), data(list[1].type));
    // Sharing reaches across fields and into nested records: the booking type and the room number
    // are both "Deluxe" and use one buffer.
    QCOMPARE(data(list[0].type), data(list[0].room->number));
    QCOMPARE(data(list[0].name), data(list[2].name));
    QVERIFY(data(list[0].name) != data(list[1].name));
    QCOMPARE(*list[2].type, QStringLiteral("Suite"));

    const QList<Booking> again = record::decodeRows<Booking>(body, nullptr)->toList();
    QCOMPARE(again, list);
    QCOMPARE(data(again[0].type), data(again[1].type));
}

void TestRecord::compactList()
{
    Booking first;
    first.id = 1;
    first.name = QStringLiteral("Ann");
    first.total = 12.5;
    first.day = QDate(2024, 3, 7);
    first.note = Json::array({1, "x"});
    first.room = Room {5, QStringLiteral("101")};
    Booking second;
    second.name = QString(); // a null text is still a text that is there
    const QList<Booking> records {first, second, first};

    const record::List<Booking> rows(records);
    QCOMPARE(rows.size(), 3);
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.at(0), first);
    QCOMPARE(rows.at(1), second);
    QCOMPARE(rows.last(), first);
    QCOMPARE(rows.toList(), records);
    QVERIFY(rows == records);

    // One field without the whole record, a member of the shared base included.
    QCOMPARE(rows.value(0, &Row::name), std::optional<QString>(QStringLiteral("Ann")));
    // The second record has no id, and reading the single field gives an empty optional, not 0.
    QCOMPARE(rows.value(1, &Row::id), std::optional<qint64>());
    QCOMPARE(rows.value(0, &Row::day), std::optional<QDate>(QDate(2024, 3, 7)));
    // A nested record comes back whole as one field, and its own members are then read from it.
    QCOMPARE(rows.value(0, &Row::room)->number, std::optional<QString>(QStringLiteral("101")));

    QList<Booking> walked;
    for (const Booking &b : rows)
        walked.append(b);
    QCOMPARE(walked, records);
    QCOMPARE(std::distance(rows.begin(), rows.end()), 3);

    const record::List<Booking> copy = rows; // shares the rows
    QCOMPARE(copy.bytesHeld(), rows.bytesHeld());
    QVERIFY(copy == rows);
    QVERIFY(!(record::List<Booking>() == rows));
    // A default-constructed list can be used at once and counts as empty.
    QCOMPARE(record::List<Booking>().size(), 0);
}

void TestRecord::writesKeysInTableOrder()
{
    // The keys arrive out of table order, with name and type missing, an integer for total and a
    // time after the day, so the output shows what reading and writing normalise.
    const std::optional<Booking> b = record::decodeObject<Booking>(
        R"({"room":{"id":1},"note":[true],"id":3,"day":"2024-01-02T10:00","total":2})", nullptr);
    QVERIFY(b);
    // Absent optionals are written as null instead of being dropped, in the nested room too. total
    // comes out as 2.0 because the member is a double, and the day has lost its time.
    QCOMPARE(jsonText(record::toJson(*b)),
        QStringLiteral(R"({"id":3,"name":null,"type":null,"total":2.0,"day":"2024-01-02",)"
                       R"("note":[true],"room":{"id":1,"number":null}})"));
}

// Starts the tests with a QCoreApplication, so they need no display. The moc output is included
// after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
