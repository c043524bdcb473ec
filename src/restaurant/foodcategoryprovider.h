#pragma once

#include "restaurant/jsonrequests.h"
#include "restaurant/records/foodcategory.h"

// The restaurant's food categories (/api/food-categories), kept on their own page. Bodies carry the
// one key "name"; see jsonrequests.h for the headers and what a reply does. No busy flag.
class FoodCategoryprovider : public JsonListHolder<foodcategory::AllFoodCategory> {
    Q_OBJECT
public:
    FoodCategoryprovider();

    // GET /api/food-categories: status 200 replaces the list.
    void getallfoodcategory(crud::OutcomeCompletion done = {}) { fetchList(std::move(done)); }
    // POST /api/food-categories {"name": ...}.
    void newfoodcategory(const QString &name, crud::OutcomeCompletion done = {});
    // POST /api/food-categories/<id> {"name": ..., "_method": "put"}.
    void updatefoodcategory(qint64 id, const QString &name, crud::OutcomeCompletion done = {});
    // DELETE /api/food-categories/<id>.
    void deletefoodcategory(qint64 id, crud::OutcomeCompletion done = {})
    {
        removeEntry(id, std::move(done));
    }
};
