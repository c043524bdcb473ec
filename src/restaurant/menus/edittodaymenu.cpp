/*
 * Decodes a daily menu reply into rows through the shared record decoder.
 */
#include "restaurant/menus/edittodaymenu.h"

BRINMOOR_RECORD_DEFINE(edittodaymenu::EditTodaymenu)

std::optional<QList<edittodaymenu::EditTodaymenu>> edittodaymenu::editTodaymenuFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<EditTodaymenu>(text, error);
}
