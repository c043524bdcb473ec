/*
 * Turns the JSON array of hotel reviews into records, using the field list declared in
 * Hotelreviewshow.
 */
#include "hotel/hotelreviewshow.h"

BRINMOOR_RECORD_DEFINE(hotelreviewshow::Hotelreviewshow)

namespace hotelreviewshow {

std::optional<QList<Hotelreviewshow>> hotelreviewshowFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<Hotelreviewshow>(text, error);
}

} // namespace hotelreviewshow
