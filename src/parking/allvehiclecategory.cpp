/*
 * Turns JSON text into a list of vehicle-category records through the shared decoder, passing the
 * error pointer along.
 */
#include "parking/allvehiclecategory.h"

BRINMOOR_RECORD_DEFINE(allvehiclecategory::Allveichecategory)

namespace allvehiclecategory {

std::optional<QList<Allveichecategory>> allveichecategoryFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<Allveichecategory>(text, error);
}

} // namespace allvehiclecategory
