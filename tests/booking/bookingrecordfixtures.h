/*
 * Builds one booking as a Json value rather than as text, so a test can overwrite, add or erase a
 * key before bytes() turns it into a reply body. wholeBooking() joins the header, the room lines
 * and the payment arrays. The id argument reaches the header alone: its invoice stays INV-9 and
 * the room lines keep booking_id 9.
 */
#pragma once

// A whole booking as GET /api/bookings/<id> returns it, for the tests of the booking record, its
// holder and its tab sets: booking `id` with two room lines and one payment of each kind.

#include "core/json.h"

#include <QByteArray>

namespace bookingrecordtest {

inline Json bookingHeader(qint64 id)
{
    Json header = Json::parse(R"({"id":0,"invoice":"INV-9","user_id":"1","hotel_id":1,"type":"single",
        "name":"Asha Rahman","email":"asha@example.com","phone":"01700000001",
        "address":"12 Lake Road","payment_method":"Cash","room":2,
        "check_in":"2024-03-05 14:30:00","check_out":"2024-03-08T11:00:00.000000Z",
        "checkin_time":"12:00 PM","checkout_time":"11:00 AM","adult":2,"children":1,"rent":1500,
        "vat":15,"vat_amount":225,"subtotal":"1725.0","discount":25,"total":1700,
        "nid_number":"1990123456","photo":null,"status":1,"booked_by":1,"nid":null})");
    header["id"] = id;
    return header;
}

inline Json roomLine(qint64 roomId, const char *names, const char *checkIn, const char *checkOut)
{
    // The number is text and the line's own id is ten times the room: room 7 gives "107" and 70.
    return {{"number", "10" + std::to_string(roomId)}, {"id", roomId * 10}, {"booking_id", 9},
        {"order_id", nullptr}, {"invoice", "INV-9"}, {"user_id", "1"}, {"hotel_id", 1},
        {"room_id", roomId}, {"person", 2}, {"name", names}, {"check_in", checkIn},
        {"check_out", checkOut}, {"status", 1}, {"booked_by", 1}};
}

inline Json wholeBooking(qint64 id)
{
    // Json::array keeps a lone payment inside an array; a braced list of key and value pairs by
    // itself would become an object.
    return {{"booking", bookingHeader(id)},
        {"bookingDetails",
            Json::array({roomLine(7, "Asha Rahman", "2024-03-05", "2024-03-08"),
                roomLine(8, "Karim Rahman", "2024-03-06", "2024-03-07")})},
        {"bankPayments",
            Json::array({{{"date", "2024-03-05 10:00:00"}, {"bank", "City Bank"}, {"amount", "3000"}}})},
        {"cashPayments", Json::array({{{"date", "2024-03-06"}, {"paid", 500}}})},
        {"mobilePayments",
            Json::array({{{"date", "2024-03-07"}, {"mobile_number", "01811111111"}, {"amount", "1500"}}})}};
}

inline QByteArray bytes(const Json &json)
{
    return QByteArray::fromStdString(json.dump());
}

} // namespace bookingrecordtest
