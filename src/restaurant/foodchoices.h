#pragma once

#include "restaurant/records/foodcategory.h"
#include "restaurant/records/foodtypes.h"
#include "ui/crud.h"

#include <QList>

class ChangeNotifier;

// The food categories and types that the item and menu forms offer, loaded by their own holder:
// GET /api/food-categories, and only once that has decoded, GET /api/food-types, both with the
// JSON headers. A holder keeps the two lists and a loading flag for each request; the flags
// together say "loading" from the start of the category fetch until the types that follow it
// have their reply, or until the category fetch fails.
namespace foodchoices {

struct Target {
    QList<foodcategory::AllFoodCategory> *categories;
    QList<foodtypes::Foodtypes> *types;
    bool *categoriesLoading;
    bool *typesLoading;
};

// Starts the chain for `holder` under `rules` (its busy flags are set here). `done` runs once
// the whole load has ended: with the type fetch's outcome, or the category fetch's when that
// one did not succeed; it reads what both replies left out (recordsLeftOut(), core/json.h).
void load(ChangeNotifier *holder, Target target, crud::Rules rules, crud::OutcomeCompletion done);

// The type fetch alone, into `types`, with `busy` as its flag (may be null).
void loadTypes(ChangeNotifier *holder, QList<foodtypes::Foodtypes> *types, bool *busy,
    crud::Rules rules, crud::OutcomeCompletion done);

} // namespace foodchoices
