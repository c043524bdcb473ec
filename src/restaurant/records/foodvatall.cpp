/*
 * Decodes the list of VAT rates, keeping each percent as the text received.
 */
#include "restaurant/records/foodvatall.h"

BRINMOOR_RECORD_DEFINE(foodvatall::AllFoodvat)

namespace foodvatall {

std::optional<QList<AllFoodvat>> allFoodvatFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<AllFoodvat>(text, error);
}

} // namespace foodvatall
