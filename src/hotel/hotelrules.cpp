/*
 * Decodes the house rules object from JSON through the field list of HotelRules.
 */
#include "hotel/hotelrules.h"

BRINMOOR_RECORD_DEFINE(hotelrules::HotelRules)

namespace hotelrules {

std::optional<HotelRules> hotelRulesFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<HotelRules>(text, error);
}

} // namespace hotelrules
