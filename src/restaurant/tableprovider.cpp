/*
 * Builds one JSON body shape for both the create and the update of a table and leaves the sending
 * to JsonListHolder.
 */
#include "restaurant/tableprovider.h"

namespace {

Json body(const QString &number, const QString &capacity)
{
    // Both values travel as JSON strings, so a capacity of 4 goes out as "4".
    return Json {{"number", number.toStdString()}, {"capacity", capacity.toStdString()}};
}

} // namespace

TableProvider::TableProvider()
    : JsonListHolder(QStringLiteral("/api/tables"), &alltable::allTableFromJson)
{
}

void TableProvider::newtable(
    const QString &number, const QString &capacity, crud::OutcomeCompletion done)
{
    createEntry(body(number, capacity), std::move(done));
}

void TableProvider::updatetable(
    qint64 id, const QString &number, const QString &capacity, crud::OutcomeCompletion done)
{
    updateEntry(id, body(number, capacity), std::move(done));
}
