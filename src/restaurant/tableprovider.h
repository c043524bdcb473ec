#pragma once

#include "restaurant/alltable.h"
#include "restaurant/jsonrequests.h"

// The restaurant's tables (/api/tables), kept on their own page. Bodies carry "number" and
// "capacity" in this order; see jsonrequests.h for the headers and what a reply does. No busy
// flag.
class TableProvider : public JsonListHolder<alltable::AllTable> {
    Q_OBJECT
public:
    TableProvider();

    // GET /api/tables: status 200 replaces the list.
    void getalltable(crud::OutcomeCompletion done = {}) { fetchList(std::move(done)); }
    // POST /api/tables {"number": ..., "capacity": ...}.
    void newtable(
        const QString &number, const QString &capacity, crud::OutcomeCompletion done = {});
    // POST /api/tables/<id> {"number": ..., "capacity": ..., "_method": "put"}.
    void updatetable(qint64 id, const QString &number, const QString &capacity,
        crud::OutcomeCompletion done = {});
    // DELETE /api/tables/<id>.
    void deletetable(qint64 id, crud::OutcomeCompletion done = {})
    {
        removeEntry(id, std::move(done));
    }
};
