/*
 * Turns the single-parking reply, one JSON object with a parking and its charges, into a record.
 */
#include "parking/editparking.h"

BRINMOOR_RECORD_DEFINE(editparking::Parking)
BRINMOOR_RECORD_DEFINE(editparking::Charge)
BRINMOOR_RECORD_DEFINE(editparking::EditParking)

namespace editparking {

std::optional<EditParking> editParkingFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<EditParking>(text, error);
}

} // namespace editparking
