/*
 * Decodes a booking's services from a JSON array, passing `error` on to record::decodeList.
 */
#include "booking/bookingroomservice.h"

BRINMOOR_RECORD_DEFINE(bookingroomservice::Bookingroomservice)

std::optional<QList<bookingroomservice::Bookingroomservice>>
bookingroomservice::bookingroomserviceFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Bookingroomservice>(text, error);
}
