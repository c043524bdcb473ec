#pragma once

#include "core/record.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The rows of the dashboard's four date-range searches. The four records carry the same eight
// fields, each read from the JSON key of its name; they stay distinct types because each search
// has its own record and list decoder, and share the one table of SearchRow.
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

    static constexpr auto fields()
    {
        using R = SearchRow;
        return record::fields(record::field("name", &R::name), record::field("email", &R::email),
            record::field("phone", &R::phone), record::field("address", &R::address),
            record::field("room", &R::room), record::field("adult", &R::adult),
            record::field("children", &R::children), record::field("total", &R::total));
    }
    BRINMOOR_RECORD(SearchRow)
};

struct CombainHotelSearch : SearchRow {
    BRINMOOR_RECORD(CombainHotelSearch)
};

struct HotelBookingSearch : SearchRow {
    BRINMOOR_RECORD(HotelBookingSearch)
};

struct BrinmoorBookingsearch : SearchRow {
    BRINMOOR_RECORD(BrinmoorBookingsearch)
};

struct ResturentHistorySearch : SearchRow {
    BRINMOOR_RECORD(ResturentHistorySearch)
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
