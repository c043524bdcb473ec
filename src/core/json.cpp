/*
 * Turns JSON text into values and reads typed values out of it, reporting each mismatch as a
 * DecodeError. A read by key goes through field(), which checks that it has an object and folds
 * null into absent; the req forms add required(), which turns absent into an error, and the type
 * check comes last. The second half counts skipped list records through a per-thread pointer to
 * the innermost LeftOutCounter, which noteSkippedRecord() adds to and the two query functions
 * read.
 */
#include "core/json.h"

#include "core/console.h"

#include <atomic>
#include <limits>

namespace {

// Being noreturn lets asInt() end on a call to it without a return value. The message names the
// JSON type, not the value: a text under "age" read as an integer gives "age: expected an integer,
// got string".
[[noreturn]] void fail(std::string_view what, std::string_view expected, const Json &got)
{
    throw DecodeError(
        std::string(what) + ": expected " + std::string(expected) + ", got " + got.type_name());
}

const Json &objectOf(const Json &obj, std::string_view key)
{
    if (!obj.is_object())
        throw DecodeError(
            "reading \"" + std::string(key) + "\": not a JSON object, got " + obj.type_name());
    return obj;
}

const Json &required(const Json &obj, std::string_view key)
{
    const Json *v = field(obj, key);
    if (!v)
        throw DecodeError("\"" + std::string(key) + "\" is missing");
    return *v;
}

} // namespace

// The text "null" is valid JSON and gives a value holding null; empty input is not JSON and gives
// no value.
std::optional<Json> parseJson(const QByteArray &bytes)
{
    // parse() with exceptions off gives a discarded value on error; it does not throw then.
    Json doc = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (doc.is_discarded())
        return std::nullopt;
    return doc;
}

std::optional<Json> parseJson(const QString &text)
{
    return parseJson(text.toUtf8());
}

QByteArray jsonBytes(const Json &value)
{
    // An indent of -1 keeps the output on one line. The replace handler is what prevents a throw:
    // dump() is strict by default and throws on invalid UTF-8.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

QString jsonText(const Json &value)
{
    return QString::fromUtf8(jsonBytes(value));
}

// The pointer leads into `obj` and is good only while `obj` lives and is not changed.
const Json *field(const Json &obj, std::string_view key)
{
    const Json &o = objectOf(obj, key);
    const auto it = o.find(key);
    if (it == o.end() || it->is_null())
        return nullptr;
    return &*it;
}

qint64 asInt(const Json &value, std::string_view what)
{
    // This test must come first, because is_number_integer() is true for unsigned values too. The
    // parser stores 12 as unsigned and -12 as signed. 9223372036854775808 is one above the qint64
    // maximum, so it is refused here instead of turning negative in the cast.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qint64>::max()))
            fail(what, "an integer in range", value);
        return qint64(u);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    fail(what, "an integer", value);
}

QString asText(const Json &value, std::string_view what)
{
    if (!value.is_string())
        fail(what, "a text", value);
    return fromJsonText(value.get_ref<const std::string &>());
}

// An integer is converted, so 12 gives 12.0; beyond 2^53 the double may be rounded.
double asNumber(const Json &value, std::string_view what)
{
    if (!value.is_number())
        fail(what, "a number", value);
    return value.get<double>();
}

std::optional<qint64> optInt(const Json &obj, std::string_view key)
{
    const Json *v = field(obj, key);
    return v ? std::optional<qint64>(asInt(*v, key)) : std::nullopt;
}

qint64 reqInt(const Json &obj, std::string_view key)
{
    return asInt(required(obj, key), key);
}

std::optional<QString> optText(const Json &obj, std::string_view key)
{
    const Json *v = field(obj, key);
    return v ? std::optional<QString>(asText(*v, key)) : std::nullopt;
}

QString reqText(const Json &obj, std::string_view key)
{
    return asText(required(obj, key), key);
}

std::optional<double> optNumber(const Json &obj, std::string_view key)
{
    const Json *v = field(obj, key);
    return v ? std::optional<double>(asNumber(*v, key)) : std::nullopt;
}

double reqNumber(const Json &obj, std::string_view key)
{
    return asNumber(required(obj, key), key);
}

std::optional<bool> optBool(const Json &obj, std::string_view key)
{
    const Json *v = field(obj, key);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean())
        fail(key, "true or false", *v);
    return v->get<bool>();
}

bool reqBool(const Json &obj, std::string_view key)
{
    const Json &v = required(obj, key);
    if (!v.is_boolean())
        fail(key, "true or false", v);
    return v.get<bool>();
}

// An empty array gives a pointer to it, so callers can tell [] from an absent key.
const Json *optArray(const Json &obj, std::string_view key)
{
    const Json *v = field(obj, key);
    if (v && !v->is_array())
        fail(key, "an array", *v);
    return v;
}

const Json &reqArray(const Json &obj, std::string_view key)
{
    const Json &v = required(obj, key);
    if (!v.is_array())
        fail(key, "an array", v);
    return v;
}

const Json *optObject(const Json &obj, std::string_view key)
{
    const Json *v = field(obj, key);
    if (v && !v->is_object())
        fail(key, "an object", *v);
    return v;
}

const Json &reqObject(const Json &obj, std::string_view key)
{
    const Json &v = required(obj, key);
    if (!v.is_object())
        fail(key, "an object", v);
    return v;
}

// Returns a copy, which may outlive `obj`. It still throws when `obj` is not an object.
Json anyValue(const Json &obj, std::string_view key)
{
    const Json *v = field(obj, key);
    return v ? *v : Json(nullptr);
}

namespace {
thread_local LeftOutCounter *currentLeftOut = nullptr;
} // namespace

// Saves the counter that was current before taking its place, which forms the nesting chain.
LeftOutCounter::LeftOutCounter(int start)
    : count_(start)
    , outer_(currentLeftOut)
{
    // Shared by the counters of all threads, hence atomic. The increment comes first, so serials
    // start at 1 and 0 stays free to mean no counter.
    static std::atomic<quint64> made {0};
    serial_ = ++made;
    currentLeftOut = this;
}

// Counters must end in reverse order of creation, on the thread that made them; otherwise the
// pointer could be left on a destroyed one.
LeftOutCounter::~LeftOutCounter()
{
    currentLeftOut = outer_;
}

int recordsLeftOut()
{
    return currentLeftOut ? currentLeftOut->count() : 0;
}

quint64 leftOutCounterSerial()
{
    return currentLeftOut ? currentLeftOut->serial() : 0;
}

// Without a counter the record is still written to the console. Places are shown from 1: index 0
// of 3 reads "record 1 of 3".
void noteSkippedRecord(
    qsizetype index, qsizetype count, const std::string &reason, std::string_view list)
{
    if (currentLeftOut)
        currentLeftOut->add();
    const QString which = list.empty()
        ? QStringLiteral("list reply")
        : QStringLiteral("list reply \"%1\"")
              .arg(QString::fromUtf8(list.data(), qsizetype(list.size())));
    // One pass over the pattern: nothing in a key or a reason is taken for a placeholder.
    consoleLine(QStringLiteral("%1: record %2 of %3 left out: %4")
                    .arg(which, QString::number(index + 1), QString::number(count),
                        QString::fromStdString(reason)));
}
