#pragma once

// Booking `id` as the service serves it to the update and check-out tab sets: the record, the bank
// lists, the amounts due and the services charged.

#include "bookingrecordfixtures.h"
#include "support/testservice.h"

#include <QString>

namespace bookingtabtest {

using bookingrecordtest::bytes;
using bookingrecordtest::wholeBooking;

inline QString bookingPath(qint64 id)
{
    return QStringLiteral("/api/bookings/%1").arg(id);
}

// The two loads of the check-out tabs: the services charged ("services") and the amounts due
// ("due"), of booking `id`.
inline QString checkOutLoadPath(const QString &load, qint64 id)
{
    return (load == QLatin1String("services") ? QStringLiteral("/api/booking-services/%1")
                                              : QStringLiteral("/api/total-due/%1"))
        .arg(id);
}

// The service's answer to that load: one laundry charge of 100 x id, or a bill of 1000 x id of
// which 500 is paid.
inline QByteArray checkOutLoadBody(const QString &load, qint64 id)
{
    if (load == QLatin1String("services")) {
        const Json service {{"date", "2024-03-05 09:00:00"}, {"charge", std::to_string(100 * id)},
            {"paid", nullptr}, {"name", "Laundry"}};
        return bytes(Json::array({service}));
    }
    return bytes(Json {{"total_bill", 1000 * id}, {"total_paid", 500}, {"due", 1000 * id - 500}});
}

// Booking `id` (guest "Guest <id>"), its banks, mobile-money accounts, due and services.
inline void serveBooking(TestService &service, qint64 id, Json booking = {})
{
    if (booking.is_null()) {
        booking = wholeBooking(id);
        booking["booking"]["name"] = "Guest " + std::to_string(id);
        booking["booking"]["invoice"] = "INV-" + std::to_string(id);
    }
    service.reply("GET", bookingPath(id), 200, bytes(booking));
    service.reply("GET", "/api/banks", 200,
        R"([{"id":3,"hotel_id":1,"name":"City Bank"},{"id":4,"hotel_id":1,"name":"Lake Bank"}])");
    service.reply("GET", "/api/mobile-banks", 200, R"([{"id":5,"hotel_id":1,"name":"bKash"}])");
    for (const QString &load : {QStringLiteral("due"), QStringLiteral("services")})
        service.reply("GET", checkOutLoadPath(load, id), 200, checkOutLoadBody(load, id));
}

} // namespace bookingtabtest
