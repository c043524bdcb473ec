/*
 * Turns the JSON text of a booking's totals into a Checkoutdue record.
 */
#include "booking/checkoutdue.h"

BRINMOOR_RECORD_DEFINE(checkoutdue::Checkoutdue)

std::optional<checkoutdue::Checkoutdue> checkoutdue::checkoutdueFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeObject<Checkoutdue>(text, error);
}
