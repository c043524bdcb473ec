/*
 * Turns the booking reply into records, giving either the whole list or no value.
 */
#include "restaurant/tablebooking/alltablebooking.h"

BRINMOOR_RECORD_DEFINE(alltablebooking::Alltablebooking)

std::optional<QList<alltablebooking::Alltablebooking>> alltablebooking::alltablebookingFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<Alltablebooking>(text, error);
}
