#pragma once

#include "core/record.h"

#include <QMetaType>

namespace allorders {

// An order's money as the service writes it: a JSON number, whole or with a fraction (the order
// form sends fractions such as 1207.5 itself), or nothing. It is held as that JSON number, so a
// whole amount shows as the service wrote it ("1207") and a fraction as it came ("1207.5"); a
// text or any other value fails the reply.
struct Amount {
    static Json read(const Json &object, std::string_view key);
    static Json write(const Json &value) { return value; }
};

// The text a page shows for an amount: its decimal text, "null" when the service left it out.
QString amountText(const Json &amount);

// One order of the order list (GET /api/orders). "date" is required: a missing, null or
// unreadable date fails the whole list. "discount" comes in whatever JSON type the service
// chose and is kept as it came.
struct Allorders {
    std::optional<qint64> id;
    QDate date;
    std::optional<QString> time;
    std::optional<QString> invoice;
    std::optional<qint64> hotelId;
    std::optional<qint64> roomId;
    std::optional<qint64> tableId;
    std::optional<qint64> userId;
    std::optional<qint64> bookingId;
    Json subtotal;
    Json vat;
    Json discount;
    Json total;
    Json paid;
    std::optional<QString> method;
    std::optional<QString> room;
    std::optional<QString> table;

    static constexpr auto fields()
    {
        using R = Allorders;
        return record::fields(record::field("id", &R::id), record::field("date", &R::date),
            record::field("time", &R::time), record::field("invoice", &R::invoice),
            record::field("hotel_id", &R::hotelId), record::field("room_id", &R::roomId),
            record::field("table_id", &R::tableId), record::field("user_id", &R::userId),
            record::field("booking_id", &R::bookingId),
            record::field<Amount>("subtotal", &R::subtotal),
            record::field<Amount>("vat", &R::vat), record::field("discount", &R::discount),
            record::field<Amount>("total", &R::total), record::field<Amount>("paid", &R::paid),
            record::field("method", &R::method), record::field("room", &R::room),
            record::field("table", &R::table));
    }
    BRINMOOR_RECORD(Allorders)
};

// The reply of GET /api/orders: a JSON array of order objects, in array order.
std::optional<QList<Allorders>> allordersFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace allorders
