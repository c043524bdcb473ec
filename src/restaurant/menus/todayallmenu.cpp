/*
 * Turns the menu list's reply text into menu records through the shared list decoder.
 */
#include "restaurant/menus/todayallmenu.h"

BRINMOOR_RECORD_DEFINE(alltodaymenu::TodayAllMenu)

std::optional<QList<alltodaymenu::TodayAllMenu>> alltodaymenu::todayAllMenuFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<TodayAllMenu>(text, error);
}
