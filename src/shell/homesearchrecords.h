#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The rows of the dashboard's four date-range searches. The four records carry the same eight
// fields, each read from the JSON key of its name; they stay distinct types because each search
// has its own record and list decoder.
namespace homesearch {

struct SearchRow {
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> address;
    std::optional<qint64> room;
    std::optional<qint64> adult;
    std::optional<qint64> children;
    std::optional<qint64> total;

    bool operator==(const SearchRow &other) const = default;

    // Reads the eight keys; a missing key or null leaves the field absent, a value of another
    // type throws DecodeError.
    static SearchRow read(const Json &obj);
    // Writes the eight keys in field order, absent fields as null.
    Json toJson() const;
};

struct CombainHotelSearch : SearchRow {
    static CombainHotelSearch fromJson(const Json &obj) { return {SearchRow::read(obj)}; }
};

struct HotelBookingSearch : SearchRow {
    static HotelBookingSearch fromJson(const Json &obj) { return {SearchRow::read(obj)}; }
};

struct BrinmoorBookingsearch : SearchRow {
    static BrinmoorBookingsearch fromJson(const Json &obj) { return {SearchRow::read(obj)}; }
};

struct ResturentHistorySearch : SearchRow {
    static ResturentHistorySearch fromJson(const Json &obj) { return {SearchRow::read(obj)}; }
};

// List decoders: a JSON array text to records in array order. No value when the text is not a
// JSON array of objects or a field has the wrong type; `error` then says why.
std::optional<QList<CombainHotelSearch>> combainHotelSearchFromJson(
    const QByteArray &body, QString *error = nullptr);
std::optional<QList<HotelBookingSearch>> hotelbookingSearchFromJson(
    const QByteArray &body, QString *error = nullptr);
std::optional<QList<BrinmoorBookingsearch>> brinmoorbookingSearchFromJson(
    const QByteArray &body, QString *error = nullptr);
std::optional<QList<ResturentHistorySearch>> resturentSearchhistoryFromJson(
    const QByteArray &body, QString *error = nullptr);

} // namespace homesearch
