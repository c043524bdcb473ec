#pragma once

// The front desk's bookings: one store that every route making or reading a booking shares, so
// that a booking made at the desk opens, takes payments, changes its room lines and checks out
// like the sample ones, and its figures agree wherever they are shown.
//
// A booking is one row of the store's table `records`:
//   {"id", "booking": header, "bookingDetails": room lines, "bankPayments", "cashPayments",
//    "mobilePayments", "services"}
// its header and room lines in the shape GET /api/bookings/<id> answers. The board lists a room
// as booked while a booking that is not checked out has a room line for it, so a check-in, a
// multiple-room booking, a room line moved to another room and a check-out all show there at once.
// The amounts due are the booking's total and its services' charges, less its payments and what
// was paid for the services.

#include "routes.h"

#include <QList>

namespace bookings {

inline const std::string records = "booking_records";
inline const std::string boardRooms = "board_rooms";

// The whole part of a number written as text ("19.5" gives 19, "-3" gives -3); nothing when the
// text is not a decimal number.
std::optional<qint64> wholePart(const QString &text);
// An amount as a booking holds it (an integer, or a text such as "1500"), 0 when it is neither.
qint64 amountOf(const Json &value);
// Today as the service writes a date ("2024-03-05"), and the time now ("2:30 PM").
std::string today();
std::string timeNow();
// The date in the field `name` sent as day-month-year ("5-3-2024", as the booking info tab and
// the multiple-room booking write it), written as the service writes it (formDate reads
// "2024-3-5").
std::optional<std::string> dayMonthYear(const HttpRequest &req, const QString &name);
// "The <key> <what>" as the service's list of messages for one key.
Json fieldError(const std::string &key, const std::string &what);
// 422 with the messages `errors` by key.
HttpResponse invalid(const Json &errors);

// Whether a booking other than `except` that is not checked out has a room line for `roomId`.
bool isBooked(MemoryStore &store, qint64 roomId, qint64 except = 0);
// The board's rooms, each with its current bookings {id, room_id, status, booking_id}: one per
// room line of a booking not checked out.
Json board(MemoryStore &store);
// The room of the board with this id, or nullptr.
const Json *boardRoom(MemoryStore &store, qint64 roomId);

// The invoice of booking `id`, and one room line of it as the record holds it.
std::string invoiceOf(qint64 id);
Json roomLine(qint64 id, qint64 bookingId, const Json &number, qint64 roomId, qint64 person,
    const std::string &names, const Json &checkIn, const Json &checkOut);

// A room of a new booking: the room and the guests who stay in it.
struct RoomStay {
    qint64 roomId = 0;
    qint64 person = 0;
    std::string names;
};

// The header of a new booking from a check-in or a multiple-room booking: the guest ("client" is
// the guest's name), the stay (its dates read by `date`: formDate or dayMonthYear), the guests
// and the figures, as sent.
// What cannot be taken goes into `errors` under its key (a figure that is not a number, a date
// that is not a date), so that no booking is stored that its own page could not read back.
using DateReader = std::optional<std::string> (*)(const HttpRequest &, const QString &);
Json readHeader(const HttpRequest &req, DateReader date, Json &errors);

// The payment a request makes: its "paid", a whole amount above 0, with a "payment_method" of
// "Cash", "Bank" or "MFS". Nothing when "paid" is empty, absent or 0 and `mayBeNone` (a booking,
// a check-out: no payment is made); otherwise what is wrong goes into `errors`.
std::optional<qint64> readPayment(const HttpRequest &req, bool mayBeNone, Json &errors);
// Records that payment in `record`, in the group of its method: a bank payment names the bank of
// the request's "bank" id, a mobile-money payment its "mobile_number".
void addPayment(MemoryStore &store, Json &record, const HttpRequest &req, qint64 amount);

// Stores a new booking of `header` (from readHeader) with one room line per stay, and the payment
// `paid` made with it as `req` describes it. Returns its id.
qint64 create(MemoryStore &store, Json header, const QList<RoomStay> &stays, const HttpRequest &req,
    std::optional<qint64> paid);

// The amounts of a booking as GET /api/total-due/<id> answers them.
Json due(const Json &record);

} // namespace bookings
