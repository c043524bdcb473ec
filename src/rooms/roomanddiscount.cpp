/*
 * Holds the tables that tie the look-up's JSON keys to record members, and the decoder that starts
 * from the outer object.
 */
#include "rooms/roomanddiscount.h"

#include "core/record.h"

namespace room_and_discount {

// fields() has a deduced return type, so code that calls it compiles only after its body; the
// tables therefore stand ahead of the decoder and the macros.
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

constexpr auto RooomAndDiscount::fields()
{
    using R = RooomAndDiscount;
    return record::fields(record::field<record::ListReply<Discount>>("discounts", &R::discounts),
        record::field<record::ListReply<Room>>("rooms", &R::rooms));
}

std::optional<RooomAndDiscount> rooomAndDiscountFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<RooomAndDiscount>(text, error);
}

} // namespace room_and_discount

BRINMOOR_RECORD_DEFINE(room_and_discount::Discount)
BRINMOOR_RECORD_DEFINE(room_and_discount::Room)
BRINMOOR_RECORD_DEFINE(room_and_discount::RooomAndDiscount)
