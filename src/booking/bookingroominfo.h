#pragma once

#include "core/record.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// One existing booking as GET /api/bookings/<id> returns it: the header, the room lines and the
// payments in three groups. (The room board's current booking of a room is another type of the
// same name, allsingleroombooking::Booking.)
//
// Every integer refuses 12.0 and "12", every text refuses numbers, and the dates must be present
// ISO dates or date-times (kept as the calendar date written, written back "yyyy-MM-dd"). One
// refused value fails the whole booking.
namespace bookingroominfo {

// The header of a booking (28 keys, in the service's order).
struct Booking {
    std::optional<qint64> id; // the booking's id: the header update's path, the payments' "booking_id"
    std::optional<QString> invoice; // sent with every payment and at check-out
    std::optional<QString> userId;
    std::optional<qint64> hotelId;
    Json type;
    std::optional<QString> name; // the guest
    std::optional<QString> email;
    std::optional<QString> phone;
    Json address; // any value: shown in its text form
    Json paymentMethod;
    std::optional<qint64> room; // how many rooms the booking holds
    QDate checkIn;
    QDate checkOut;
    std::optional<QString> checkinTime;
    Json checkoutTime; // any value: shown in its text form
    std::optional<qint64> adult;
    std::optional<qint64> children;
    std::optional<qint64> rent;
    std::optional<qint64> vat; // the VAT percentage
    std::optional<qint64> vatAmount;
    std::optional<QString> subtotal; // a text, while the other amounts are integers
    std::optional<qint64> discount;
    std::optional<qint64> total;
    Json nidNumber; // any value: shown in its text form
    Json photo;
    std::optional<qint64> status;
    std::optional<qint64> bookedBy;
    Json nid;

    static constexpr auto fields()
    {
        using R = Booking;
        return record::fields(record::field("id", &R::id), record::field("invoice", &R::invoice),
            record::field("user_id", &R::userId), record::field("hotel_id", &R::hotelId),
            record::field("type", &R::type), record::field("name", &R::name),
            record::field("email", &R::email), record::field("phone", &R::phone),
            record::field("address", &R::address),
            record::field("payment_method", &R::paymentMethod), record::field("room", &R::room),
            record::field("check_in", &R::checkIn), record::field("check_out", &R::checkOut),
            record::field("checkin_time", &R::checkinTime),
            record::field("checkout_time", &R::checkoutTime), record::field("adult", &R::adult),
            record::field("children", &R::children), record::field("rent", &R::rent),
            record::field("vat", &R::vat), record::field("vat_amount", &R::vatAmount),
            record::field("subtotal", &R::subtotal), record::field("discount", &R::discount),
            record::field("total", &R::total), record::field("nid_number", &R::nidNumber),
            record::field("photo", &R::photo), record::field("status", &R::status),
            record::field("booked_by", &R::bookedBy), record::field("nid", &R::nid));
    }
    BRINMOOR_RECORD(Booking)
};

// One room line of a booking.
struct BookingDetail {
    std::optional<QString> number; // the room's number
    std::optional<qint64> id;
    std::optional<qint64> bookingId;
    Json orderId;
    std::optional<QString> invoice;
    std::optional<QString> userId;
    std::optional<qint64> hotelId;
    std::optional<qint64> roomId; // the room's id (what the room lines tab shows and sends)
    std::optional<qint64> person;
    std::optional<QString> name; // the guests' names as one text
    QDate checkIn;
    QDate checkOut;
    std::optional<qint64> status;
    std::optional<qint64> bookedBy;

    static constexpr auto fields()
    {
        using R = BookingDetail;
        return record::fields(record::field("number", &R::number), record::field("id", &R::id),
            record::field("booking_id", &R::bookingId), record::field("order_id", &R::orderId),
            record::field("invoice", &R::invoice), record::field("user_id", &R::userId),
            record::field("hotel_id", &R::hotelId), record::field("room_id", &R::roomId),
            record::field("person", &R::person), record::field("name", &R::name),
            record::field("check_in", &R::checkIn), record::field("check_out", &R::checkOut),
            record::field("status", &R::status), record::field("booked_by", &R::bookedBy));
    }
    BRINMOOR_RECORD(BookingDetail)
};

struct BankPayment {
    QDate date;
    std::optional<QString> bank;
    std::optional<QString> amount;

    static constexpr auto fields()
    {
        using R = BankPayment;
        return record::fields(record::field("date", &R::date), record::field("bank", &R::bank),
            record::field("amount", &R::amount));
    }
    BRINMOOR_RECORD(BankPayment)
};

// A cash payment carries its amount as an integer under "paid" (never "amount").
struct CashPayment {
    QDate date;
    std::optional<qint64> paid;

    static constexpr auto fields()
    {
        using R = CashPayment;
        return record::fields(record::field("date", &R::date), record::field("paid", &R::paid));
    }
    BRINMOOR_RECORD(CashPayment)
};

struct MobilePayment {
    QDate date;
    std::optional<QString> mobileNumber;
    std::optional<QString> amount;

    static constexpr auto fields()
    {
        using R = MobilePayment;
        return record::fields(record::field("date", &R::date),
            record::field("mobile_number", &R::mobileNumber), record::field("amount", &R::amount));
    }
    BRINMOOR_RECORD(MobilePayment)
};

// The whole booking. The header and the four arrays are required: a missing array is a failure,
// an empty one an empty list.
struct BookingInfo {
    Booking booking;
    QList<BookingDetail> bookingDetails;
    QList<BankPayment> bankPayments;
    QList<CashPayment> cashPayments;
    QList<MobilePayment> mobilePayments;

    static constexpr auto fields()
    {
        using R = BookingInfo;
        return record::fields(record::field("booking", &R::booking),
            record::field("bookingDetails", &R::bookingDetails),
            record::field("bankPayments", &R::bankPayments),
            record::field("cashPayments", &R::cashPayments),
            record::field("mobilePayments", &R::mobilePayments));
    }
    BRINMOOR_RECORD(BookingInfo)
};

// One JSON object; no value (and the reason) when it is not one or any value is refused.
std::optional<BookingInfo> bookingInfoFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace bookingroominfo

Q_DECLARE_METATYPE(bookingroominfo::BookingInfo)
