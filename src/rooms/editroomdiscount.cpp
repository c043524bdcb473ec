/*
 * Holds the field tables that map JSON keys to the room discount records, and the decoder that
 * reads them. EditRoomdiscount nests the other three records, so decoding one reply object fills
 * the discount and both choice lists together. The tables are kept out of the header, which means
 * other files cannot evaluate fields().
 */
#include "rooms/editroomdiscount.h"

#include "core/record.h"

namespace editroomdiscount {

// The return type is deduced, so this body must come before any code that calls fields(); the same
// holds for the three tables below.
constexpr auto RoomDiscount::fields()
{
    using R = RoomDiscount;
    return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
        record::field("room_id", &R::roomId), record::field("discount_id", &R::discountId),
        record::field("start_date", &R::startDate), record::field("end_date", &R::endDate));
}

constexpr auto Discount::fields()
{
    return record::fields(record::field("id", &Discount::id),
        record::field("discount", &Discount::discount));
}

constexpr auto Room::fields()
{
    return record::fields(
        record::field("id", &Room::id), record::field("number", &Room::number));
}

constexpr auto EditRoomdiscount::fields()
{
    using R = EditRoomdiscount;
    return record::fields(record::field("roomDiscount", &R::roomDiscount),
        record::field<record::ListReply<Discount>>("discounts", &R::discounts),
        record::field<record::ListReply<Room>>("rooms", &R::rooms));
}

std::optional<EditRoomdiscount> editRoomdiscountFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<EditRoomdiscount>(text, error);
}

} // namespace editroomdiscount

// These stand outside the namespace, hence the qualified names, and after the tables.
BRINMOOR_RECORD_DEFINE(editroomdiscount::RoomDiscount)
BRINMOOR_RECORD_DEFINE(editroomdiscount::Discount)
BRINMOOR_RECORD_DEFINE(editroomdiscount::Room)
BRINMOOR_RECORD_DEFINE(editroomdiscount::EditRoomdiscount)
