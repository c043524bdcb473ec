/*
 * Decodes the item query's reply text into item records through the field list the header
 * declares, using the shared list decoder.
 */
#include "restaurant/menus/menuiteambytypecategory.h"

BRINMOOR_RECORD_DEFINE(menuitembytypecategory::Menuiteambytypecategory)

std::optional<QList<menuitembytypecategory::Menuiteambytypecategory>>
menuitembytypecategory::menuiteambytypecategoryFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Menuiteambytypecategory>(text, error);
}
