/*
 * Decodes the look-up reply through the field table that TourHelper declares.
 */
#include "tour/tourhelper.h"

BRINMOOR_RECORD_DEFINE(tourhelper::TourHelper)

namespace tourhelper {

std::optional<TourHelper> tourHelperFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<TourHelper>(text, error);
}

} // namespace tourhelper
