#pragma once

#include "restaurant/jsonrequests.h"
#include "restaurant/records/foodvatall.h"

// The restaurant's food VAT rates (/api/food-vats), kept on their own page. Bodies carry the one
// key "percent"; see jsonrequests.h for the headers and what a reply does. No busy flag.
class Foodvatprovider : public JsonListHolder<foodvatall::AllFoodvat> {
    Q_OBJECT
public:
    Foodvatprovider();

    // GET /api/food-vats: status 200 replaces the list.
    void getallfoodvat(crud::OutcomeCompletion done = {}) { fetchList(std::move(done)); }
    // POST /api/food-vats {"percent": ...}.
    void newfoodvat(const QString &percent, crud::OutcomeCompletion done = {});
    // POST /api/food-vats/<id> {"percent": ..., "_method": "put"}.
    void updatefoodvat(qint64 id, const QString &percent, crud::OutcomeCompletion done = {});
    // DELETE /api/food-vats/<id>.
    void deletefoodvat(qint64 id, crud::OutcomeCompletion done = {})
    {
        removeEntry(id, std::move(done));
    }
};
