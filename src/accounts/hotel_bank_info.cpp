/*
 * Decodes the hotel's bank account reply as a single record, using the record's own field list.
 */
#include "accounts/hotel_bank_info.h"

BRINMOOR_RECORD_DEFINE(hotel_bank_info::HotelBAnkinfo)

namespace hotel_bank_info {

std::optional<HotelBAnkinfo> hotelBAnkinfoFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<HotelBAnkinfo>(text, error);
}

} // namespace hotel_bank_info
