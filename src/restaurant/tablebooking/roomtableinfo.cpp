/*
 * Decodes the booking form's look-up from one JSON object, giving both lists or no value.
 */
#include "restaurant/tablebooking/roomtableinfo.h"

BRINMOOR_RECORD_DEFINE(tablebooking::roomtableinfo::Roomtableinfo)

std::optional<tablebooking::roomtableinfo::Roomtableinfo>
tablebooking::roomtableinfo::roomtableinfoFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<Roomtableinfo>(text, error);
}
