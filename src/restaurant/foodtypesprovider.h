#pragma once

#include "restaurant/jsonrequests.h"
#include "restaurant/records/foodtypes.h"

// The restaurant's food types (/api/food-types), kept on their own page. Bodies carry the one key
// "name"; see jsonrequests.h for the headers and what a reply does. No busy flag.
class FoodtypesProvider : public JsonListHolder<foodtypes::Foodtypes> {
    Q_OBJECT
public:
    FoodtypesProvider();

    // GET /api/food-types: status 200 replaces the list.
    void getfoodtypes(crud::OutcomeCompletion done = {}) { fetchList(std::move(done)); }
    // POST /api/food-types {"name": ...}.
    void newfoodtype(const QString &name, crud::OutcomeCompletion done = {});
    // POST /api/food-types/<id> {"name": ..., "_method": "put"}.
    void updatefoodtype(qint64 id, const QString &name, crud::OutcomeCompletion done = {});
    // DELETE /api/food-types/<id>.
    void deletefoodtype(qint64 id, crud::OutcomeCompletion done = {})
    {
        removeEntry(id, std::move(done));
    }
};
