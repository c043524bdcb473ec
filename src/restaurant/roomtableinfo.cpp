/*
 * Decodes the order form's look-up from one JSON object, with the nested VAT record defined
 * alongside.
 */
#include "restaurant/roomtableinfo.h"

BRINMOOR_RECORD_DEFINE(roomtableinfo::Vat)
BRINMOOR_RECORD_DEFINE(roomtableinfo::OrderRoomTableinfo)

std::optional<roomtableinfo::OrderRoomTableinfo> roomtableinfo::orderRoomTableinfoFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeObject<OrderRoomTableinfo>(text, error);
}
