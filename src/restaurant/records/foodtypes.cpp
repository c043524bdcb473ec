/*
 * Decodes a JSON array of food types by the fields the record declares.
 */
#include "restaurant/records/foodtypes.h"

BRINMOOR_RECORD_DEFINE(foodtypes::Foodtypes)

namespace foodtypes {

std::optional<QList<Foodtypes>> foodtypesFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Foodtypes>(text, error);
}

} // namespace foodtypes
