#pragma once

#include "restaurant/allorders.h"

namespace orderdetails {

// The order inside an order's details: the fields of an order of the list, except that
// "user_id" is kept in whatever JSON type it comes and "discount" is an amount.
struct Order {
    std::optional<qint64> id;
    QDate date;
    std::optional<QString> time;
    std::optional<QString> invoice;
    std::optional<qint64> hotelId;
    std::optional<qint64> roomId;
    std::optional<qint64> tableId;
    Json userId;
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
        using R = Order;
        using allorders::Amount;
        return record::fields(record::field("id", &R::id), record::field("date", &R::date),
            record::field("time", &R::time), record::field("invoice", &R::invoice),
            record::field("hotel_id", &R::hotelId), record::field("room_id", &R::roomId),
            record::field("table_id", &R::tableId), record::field("user_id", &R::userId),
            record::field("booking_id", &R::bookingId),
            record::field<Amount>("subtotal", &R::subtotal),
            record::field<Amount>("vat", &R::vat), record::field<Amount>("discount", &R::discount),
            record::field<Amount>("total", &R::total), record::field<Amount>("paid", &R::paid),
            record::field("method", &R::method), record::field("room", &R::room),
            record::field("table", &R::table));
    }
    BRINMOOR_RECORD(Order)
};

// One line of an order as the service keeps it.
struct Detail {
    std::optional<qint64> id;
    std::optional<QString> orderId;
    std::optional<qint64> hotelId;
    std::optional<QString> invoice;
    std::optional<QString> itemId;
    Json quantity;
    Json price;
    Json total;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        using R = Detail;
        using allorders::Amount;
        return record::fields(record::field("id", &R::id), record::field("order_id", &R::orderId),
            record::field("hotel_id", &R::hotelId), record::field("invoice", &R::invoice),
            record::field("item_id", &R::itemId), record::field<Amount>("quantity", &R::quantity),
            record::field<Amount>("price", &R::price), record::field<Amount>("total", &R::total),
            record::field("name", &R::name));
    }
    BRINMOOR_RECORD(Detail)
};

// One order with its lines (GET /api/orders/<id>): "order" is required (null fails the reply),
// then "details", the lines in order.
struct OrderDetails {
    Order order;
    QList<Detail> details;

    static constexpr auto fields()
    {
        return record::fields(record::field("order", &OrderDetails::order),
            record::field("details", &OrderDetails::details));
    }
    BRINMOOR_RECORD(OrderDetails)
};

std::optional<OrderDetails> orderDetailsFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace orderdetails
