/*
 * Decodes the hotel profile reply, with its nested hotel, photos and videos, through the records'
 * own field tables; failure gives no value.
 */
#include "hotel/hotelprofiledata.h"

BRINMOOR_RECORD_DEFINE(hotel_profile::Hotel)
BRINMOOR_RECORD_DEFINE(hotel_profile::HotelPhoto)
BRINMOOR_RECORD_DEFINE(hotel_profile::HotelVideo)
BRINMOOR_RECORD_DEFINE(hotel_profile::HotelProfiledata)

namespace hotel_profile {

std::optional<HotelProfiledata> hotelProfiledataFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<HotelProfiledata>(text, error);
}

} // namespace hotel_profile
