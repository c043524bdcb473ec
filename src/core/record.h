#pragma once

#include "core/isodate.h"
#include "core/json.h"
#include "core/recorddecl.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

// Records declared once.
//
// A record lists its fields once, in the order the service writes them: the JSON key, the member,
// and (deduced from the member's type, or named) the reader kind. That one table drives fromJson,
// toJson (keys in table order, absent values as null) and the list and object decoders:
//
//     struct Allbank {
//         std::optional<qint64> id;
//         std::optional<qint64> hotelId;
//         std::optional<QString> name;
//
//         static constexpr auto fields()
//         {
//             return record::fields(record::field("id", &Allbank::id),
//                 record::field("hotel_id", &Allbank::hotelId),
//                 record::field("name", &Allbank::name));
//         }
//         BRINMOOR_RECORD(Allbank)
//     };
//
// and in the .cpp: BRINMOOR_RECORD_DEFINE(allbank::Allbank), and the decoder as
// `return record::decodeList<Allbank>(text, error);`.
//
// Kinds deduced from the member's type (absent and null are the same thing):
//   std::optional<qint64>   optional integer (refuses 12.0 and "12")
//   qint64                  required integer
//   std::optional<QString>  optional text (refuses numbers)
//   QString                 required text
//   std::optional<double>   optional number (integer or float)
//   double                  required number
//   std::optional<bool>     optional boolean;  bool  required boolean
//   std::optional<QDate>    optional ISO date, keeping its calendar date; QDate  required date
//                           (both written back padded, "yyyy-MM-dd")
//   Json                    any JSON value, taken as it comes (null when absent)
//   R (a record)            required nested object;  std::optional<R>  optional nested object
//   QList<R>                required array of records;  std::optional<QList<R>>  optional array
//   ListReply<R> (named)   a required array of records read as a list reply is (below), into a
//                           QList<R>: record::field<record::ListReply<R>>("rooms", &T::rooms)
// A field with a rule of its own names its kind: record::field<MyKind>("key", &T::member), where
// MyKind has `static M read(const Json &object, std::string_view key)` (throws DecodeError) and
// `static Json write(const M &value)`. `object` holds the field's key with its value, or not the
// key at all when the value is absent.
//
// How replies are decoded: decodeList / decodeObject / decodeRows read the reply text as a stream
// (no document tree is built), straight into the fields, by exactly the rules of fromJson. A text
// that is not JSON anywhere gives "reply is not JSON". A list element that breaks a rule (not an
// object, a field of the wrong type or out of range) is left out and the others kept: one bad
// record does not hide the rest. Why it was left out (its place and the reason of its first field,
// in table order, that breaks a rule) goes to the debug console (noteSkippedRecord, through the
// UI thread when the decode runs on a worker). A list none of whose elements can be read fails
// with the first one's reason. A nested list inside a record is not a list reply: an element of it
// that breaks a rule fails its record (a room whose booking cannot be read is not a free room),
// unless its field is a ListReply: the look-up lists of a reply that carries several in one
// object are each read as a list reply, their left-out elements named by their key on the console
// once the whole reply has been read.
// Texts that repeat in a reply are kept once: the records of one decode share one QString for equal
// texts. A named kind gets its field's value as JSON and reads it with `read`. The decoders touch
// nothing but their arguments, so they may run on any thread.
//
// A list that can grow long is best held as record::List<T> (core/recordlist.h, by decodeRows):
// compact rows that make a T when one is asked for.
namespace record {

template <class T>
concept Record = requires { T::fields(); };

template <class M> struct Kind; // the deduced kinds, below

template <class R, class M, class K> struct Field {
    const char *key;
    M R::*member;
    using Member = M;
    using KindType = K;
};

// One row of a record's table. The kind is deduced from the member's type unless named.
template <class K = void, class R, class M> constexpr auto field(const char *key, M R::*member)
{
    using Chosen = std::conditional_t<std::is_void_v<K>, Kind<M>, K>;
    return Field<R, M, Chosen>{key, member};
}

// The table: the rows in the service's key order.
template <class... F> constexpr auto fields(F... rows)
{
    return std::tuple<F...>(rows...);
}

template <Record T> T fromJson(const Json &object);
template <Record T> Json toJson(const T &value);

// ---- Deduced kinds --------------------------------------------------------------------------

template <> struct Kind<std::optional<qint64>> {
    static std::optional<qint64> read(const Json &o, std::string_view k) { return optInt(o, k); }
    static Json write(const std::optional<qint64> &v) { return jsonOf(v); }
};
template <> struct Kind<qint64> {
    static qint64 read(const Json &o, std::string_view k) { return reqInt(o, k); }
    static Json write(qint64 v) { return Json(v); }
};
template <> struct Kind<std::optional<QString>> {
    static std::optional<QString> read(const Json &o, std::string_view k) { return optText(o, k); }
    static Json write(const std::optional<QString> &v) { return jsonOf(v); }
};
template <> struct Kind<QString> {
    static QString read(const Json &o, std::string_view k) { return reqText(o, k); }
    static Json write(const QString &v) { return toJsonText(v); }
};
template <> struct Kind<std::optional<double>> {
    static std::optional<double> read(const Json &o, std::string_view k) { return optNumber(o, k); }
    static Json write(const std::optional<double> &v) { return jsonOf(v); }
};
template <> struct Kind<double> {
    static double read(const Json &o, std::string_view k) { return reqNumber(o, k); }
    static Json write(double v) { return Json(v); }
};
template <> struct Kind<std::optional<bool>> {
    static std::optional<bool> read(const Json &o, std::string_view k) { return optBool(o, k); }
    static Json write(const std::optional<bool> &v) { return jsonOf(v); }
};
template <> struct Kind<bool> {
    static bool read(const Json &o, std::string_view k) { return reqBool(o, k); }
    static Json write(bool v) { return Json(v); }
};
template <> struct Kind<QDate> {
    static QDate read(const Json &o, std::string_view k) { return isodate::reqDate(o, k); }
    static Json write(QDate v) { return isodate::jsonOf(v); }
};
template <> struct Kind<std::optional<QDate>> {
    static std::optional<QDate> read(const Json &o, std::string_view k)
    {
        if (!::field(o, k))
            return std::nullopt;
        return isodate::reqDate(o, k);
    }
    static Json write(const std::optional<QDate> &v)
    {
        return v ? isodate::jsonOf(*v) : Json(nullptr);
    }
};
template <> struct Kind<Json> {
    static Json read(const Json &o, std::string_view k) { return anyValue(o, k); }
    static Json write(const Json &v) { return v; }
};
template <Record R> struct Kind<R> {
    static R read(const Json &o, std::string_view k) { return fromJson<R>(reqObject(o, k)); }
    static Json write(const R &v) { return toJson(v); }
};
template <Record R> struct Kind<std::optional<R>> {
    static std::optional<R> read(const Json &o, std::string_view k)
    {
        const Json *v = optObject(o, k);
        return v ? std::optional<R>(fromJson<R>(*v)) : std::nullopt;
    }
    static Json write(const std::optional<R> &v) { return v ? toJson(*v) : Json(nullptr); }
};
template <Record R> struct Kind<QList<R>> {
    static QList<R> read(const Json &o, std::string_view k)
    {
        const Json &array = reqArray(o, k);
        QList<R> out;
        out.reserve(qsizetype(array.size()));
        for (const Json &element : array) {
            if (!element.is_object())
                throw DecodeError("\"" + std::string(k) + "\": list element is not an object");
            out.append(fromJson<R>(element));
        }
        return out;
    }
    static Json write(const QList<R> &v)
    {
        Json out = Json::array();
        for (const R &element : v)
            out.push_back(toJson(element));
        return out;
    }
};
template <Record R> struct Kind<std::optional<QList<R>>> {
    static std::optional<QList<R>> read(const Json &o, std::string_view k)
    {
        if (!optArray(o, k))
            return std::nullopt;
        return Kind<QList<R>>::read(o, k);
    }
    static Json write(const std::optional<QList<R>> &v)
    {
        return v ? Kind<QList<R>>::write(*v) : Json(nullptr);
    }
};

// An array of records inside an object, read as a list reply is: an element that cannot be read
// is left out, the others are kept in order, and the debug console says which and why, naming the
// list by its key ("list reply \"rooms\": record 2 of 3 left out: ..."). The array must be there,
// and one none of whose elements can be read fails with the first one's reason, as a list reply
// does. For the look-up lists of a combined look-up reply, where one room the service cannot
// describe must not take every other choice with it; a record's own parts (a booking's payments)
// stay QList<R>, whose bad element fails the record.
template <Record R> struct ListReply {
    static QList<R> read(const Json &o, std::string_view k)
    {
        const Json &array = reqArray(o, k);
        SkippedRecords skipped;
        QList<R> out = readElements<R>(array, &fromJson<R>, skipped);
        if (out.isEmpty() && !skipped.empty())
            throw DecodeError(skipped.front().second);
        for (const auto &[at, reason] : skipped)
            noteSkippedRecord(at, qsizetype(array.size()), reason, k);
        return out;
    }
    static Json write(const QList<R> &v) { return Kind<QList<R>>::write(v); }
};

// ---- The table's work -----------------------------------------------------------------------

// A record from a JSON object; throws DecodeError when the value is not an object or a field
// breaks its kind's rule.
template <Record T> T fromJson(const Json &object)
{
    if (!object.is_object())
        throw DecodeError(std::string("expected an object, got ") + object.type_name());
    T out{};
    std::apply(
        [&](const auto &...row) {
            ((out.*(row.member) =
                     std::remove_cvref_t<decltype(row)>::KindType::read(object, row.key)),
                ...);
        },
        T::fields());
    return out;
}

// The record as a JSON object: every key of the table, in table order.
template <Record T> Json toJson(const T &value)
{
    Json out = Json::object();
    std::apply(
        [&](const auto &...row) {
            (out.emplace(row.key,
                 std::remove_cvref_t<decltype(row)>::KindType::write(value.*(row.member))),
                ...);
        },
        T::fields());
    return out;
}

// ---- The record's id ------------------------------------------------------------------------
//
// The row of a record's table keyed "id" holds the record's own id: what a list's row or a
// look-up's entry names the record by (to edit, delete or send it). A record without one (absent
// or null; for a JSON value, anything but an integer or a text) names nothing, so a list leaves it
// out and counts it (ListPage). A record kind whose table has no "id" row cannot be asked.

namespace detail {
template <Record T, std::size_t I = 0> constexpr std::size_t idRow()
{
    constexpr std::size_t rows = std::tuple_size_v<decltype(T::fields())>;
    if constexpr (I == rows)
        return rows;
    else if constexpr (std::string_view(std::get<I>(T::fields()).key) == std::string_view("id"))
        return I;
    else
        return idRow<T, I + 1>();
}

template <class M> bool namesARecord(const M &id)
{
    if constexpr (std::is_same_v<M, Json>)
        return id.is_number_integer() || id.is_string();
    else if constexpr (requires { id.has_value(); })
        return id.has_value();
    else
        return true; // a required id is always there
}
} // namespace detail

// The member of T's table keyed "id".
template <Record T> constexpr auto idMember()
{
    constexpr std::size_t row = detail::idRow<T>();
    static_assert(row < std::tuple_size_v<decltype(T::fields())>, "the record has no \"id\" field");
    return std::get<row>(T::fields()).member;
}

// Whether `value` has its id (idMember).
template <Record T> bool hasId(const T &value)
{
    return detail::namesARecord(value.*idMember<T>());
}

template <Record T> class List;
template <Record T> std::optional<List<T>> decodeRows(const QByteArray &text, QString *error);

} // namespace record

#include "core/recordstream.h"
#include "core/recordlist.h"

namespace record {

// A JSON array text to a list of records, in array order. An element that is not an object or
// breaks a rule is left out (why goes to the debug console); a reply that is not JSON, not an
// array, or none of whose elements can be read gives no value and, when `error` is given, the
// reason. Never throws.
template <Record T> std::optional<QList<T>> decodeList(const QByteArray &text, QString *error)
{
    return detail::decodeArray<T>(
        text, error, [](detail::Rows<T> &rows, detail::Decoder &decoder) {
            QList<T> out;
            out.reserve(qsizetype(rows.size()));
            for (const detail::Packed<T> &row : rows)
                out.append(detail::make<T>(row, decoder));
            return out;
        });
}

// The same list held compactly (core/recordlist.h). Same rules as decodeList.
template <Record T> std::optional<List<T>> decodeRows(const QByteArray &text, QString *error)
{
    return detail::decodeArray<T>(
        text, error, [](detail::Rows<T> &rows, detail::Decoder &decoder) {
            return List<T>(std::move(rows), decoder.takeTexts());
        });
}

// A JSON object text to one record. Same rules as decodeList.
template <Record T> std::optional<T> decodeObject(const QByteArray &text, QString *error)
{
    return detail::decodeOne<T>(text, error);
}

} // namespace record

// In the record's .cpp, at namespace scope, with the record's qualified name.
#define BRINMOOR_RECORD_DEFINE(T)                                                                  \
    T T::fromJson(const Json &json)                                                                \
    {                                                                                              \
        return ::record::fromJson<T>(json);                                                        \
    }                                                                                              \
    Json T::toJson() const                                                                         \
    {                                                                                              \
        return ::record::toJson(*this);                                                            \
    }
