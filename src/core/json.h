#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// JSON as it travels: an ordered object keeps the order in which keys were written (request bodies
// and shown replies have a fixed order) and tells 12 from 12.0.
using Json = nlohmann::ordered_json;

// Thrown by the strict readers and by the records' fromJson when a value has the wrong type or a
// required value is missing. It never leaves a decoder: decodeList/decodeObject turn it into an
// empty optional.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a JSON text. Never throws: a text that is not JSON gives no value.
std::optional<Json> parseJson(const QByteArray &bytes);
std::optional<Json> parseJson(const QString &text);

// Compact JSON text ({"a":1}), UTF-8. Never throws: text that is not valid UTF-8 is replaced.
QByteArray jsonBytes(const Json &value);
QString jsonText(const Json &value);

// Conversions between QString and the JSON string type (UTF-8).
inline Json toJsonText(const QString &text)
{
    return Json(text.toStdString());
}
inline QString fromJsonText(const std::string &text)
{
    return QString::fromStdString(text);
}

// ---- Strict readers -------------------------------------------------------------------------
// Over a JSON object (`obj` that is not an object throws DecodeError). A key that is absent or
// holds null is absent. A value of another type throws DecodeError: an integer field refuses 12.0
// and "12", a text field refuses numbers, a number field takes integers and floats.

// The value under `key`, or nullptr when it is absent or null.
const Json *field(const Json &obj, std::string_view key);

std::optional<qint64> optInt(const Json &obj, std::string_view key);
qint64 reqInt(const Json &obj, std::string_view key);

std::optional<QString> optText(const Json &obj, std::string_view key);
QString reqText(const Json &obj, std::string_view key);

std::optional<double> optNumber(const Json &obj, std::string_view key);
double reqNumber(const Json &obj, std::string_view key);

std::optional<bool> optBool(const Json &obj, std::string_view key);
bool reqBool(const Json &obj, std::string_view key);

// Arrays and objects: the opt forms give nullptr when absent or null.
const Json *optArray(const Json &obj, std::string_view key);
const Json &reqArray(const Json &obj, std::string_view key);
const Json *optObject(const Json &obj, std::string_view key);
const Json &reqObject(const Json &obj, std::string_view key);

// Any value, taken as it comes (null when absent).
Json anyValue(const Json &obj, std::string_view key);

// The same checks on a bare value (an element of an array); `what` names it in the error.
qint64 asInt(const Json &value, std::string_view what = "value");
QString asText(const Json &value, std::string_view what = "value");
double asNumber(const Json &value, std::string_view what = "value");

// ---- Writers for toJson ---------------------------------------------------------------------
// An absent value is written as null.
inline Json jsonOf(const std::optional<qint64> &v)
{
    return v ? Json(*v) : Json(nullptr);
}
inline Json jsonOf(const std::optional<QString> &v)
{
    return v ? toJsonText(*v) : Json(nullptr);
}
inline Json jsonOf(const std::optional<double> &v)
{
    return v ? Json(*v) : Json(nullptr);
}
inline Json jsonOf(const std::optional<bool> &v)
{
    return v ? Json(*v) : Json(nullptr);
}
inline Json jsonOf(const QString &v)
{
    return toJsonText(v);
}

// ---- Whole-reply decoders -------------------------------------------------------------------

// Writes to the debug console (consoleLine, core/console.h) why record `index` (from 0) of a list
// reply of `count` elements was left out; `list` names a list inside the reply (its key), empty
// for a reply that is the list itself.
void noteSkippedRecord(
    qsizetype index, qsizetype count, const std::string &reason, std::string_view list = {});

// Counts the records left out (noteSkippedRecord) on its thread while it stands, so that a page
// can say how many it does not show. Counters nest: the innermost counts. Each work of handover
// (core/handover.h) decodes under one, and its take runs under one that starts from that count.
class LeftOutCounter {
public:
    explicit LeftOutCounter(int start = 0);
    ~LeftOutCounter();
    LeftOutCounter(const LeftOutCounter &) = delete;
    LeftOutCounter &operator=(const LeftOutCounter &) = delete;

    int count() const { return count_; }
    void add() { ++count_; }
    // Told apart from every other counter made in the program's run (from 1).
    quint64 serial() const { return serial_; }

private:
    int count_;
    quint64 serial_;
    LeftOutCounter *outer_;
};

// The records that the reply being taken left out because they could not be read (those of its
// lists and of the lists inside them): the count of this thread's innermost LeftOutCounter, 0
// without one. A load's completion runs while the reply that answers it is taken, so a page reads
// there how many records its load left out.
int recordsLeftOut();
// Which counter recordsLeftOut() reads (LeftOutCounter::serial), 0 without one: two continuations
// of one reply read the same, so a page counts that reply once.
quint64 leftOutCounterSerial();

// The elements of a list that could not be read: each one's place (from 0) and why.
using SkippedRecords = std::vector<std::pair<qsizetype, std::string>>;

// The elements of a JSON array made records by `fromJson`, in array order. An element that cannot
// be read (not an object, a wrong type inside) is left out, its place and reason added to
// `skipped`.
template <class T, class F>
QList<T> readElements(const Json &array, F fromJson, SkippedRecords &skipped)
{
    QList<T> out;
    out.reserve(qsizetype(array.size()));
    qsizetype index = 0;
    for (const Json &element : array) {
        try {
            if (!element.is_object())
                throw DecodeError("list element is not an object");
            out.append(fromJson(element));
        } catch (const DecodeError &e) {
            skipped.emplace_back(index, e.what());
        }
        ++index;
    }
    return out;
}

// A JSON array text to a list, one record per element (each element must be an object), in array
// order. An element that cannot be read (not an object, a wrong type inside) is left out, and why
// goes to the debug console; the others are kept. When no element can be read, or the reply is not
// JSON or not an array, it gives no value and, when `error` is given, a short reason for the debug
// console (the first element's reason). Never throws.
template <class T, class F>
std::optional<QList<T>> decodeList(const QByteArray &body, F fromJson, QString *error = nullptr)
{
    const std::optional<Json> doc = parseJson(body);
    if (!doc) {
        if (error)
            *error = QStringLiteral("reply is not JSON");
        return std::nullopt;
    }
    if (!doc->is_array()) {
        if (error)
            *error = QStringLiteral("reply is not a JSON array");
        return std::nullopt;
    }
    try {
        SkippedRecords skipped;
        QList<T> out = readElements<T>(*doc, fromJson, skipped);
        if (out.isEmpty() && !skipped.empty()) {
            if (error)
                *error = QString::fromStdString(skipped.front().second);
            return std::nullopt;
        }
        for (const auto &[at, reason] : skipped)
            noteSkippedRecord(at, qsizetype(doc->size()), reason);
        return out;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

// A JSON object text to one record. Same failure rules as decodeList.
template <class T, class F>
std::optional<T> decodeObject(const QByteArray &body, F fromJson, QString *error = nullptr)
{
    const std::optional<Json> doc = parseJson(body);
    if (!doc || !doc->is_object()) {
        if (error)
            *error = doc ? QStringLiteral("reply is not a JSON object")
                         : QStringLiteral("reply is not JSON");
        return std::nullopt;
    }
    try {
        return std::optional<T>(fromJson(*doc));
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}
