/*
 * Ties the shared JSON list holder to the food types by giving it their path and decoder, and
 * wraps a name in the body that each write sends.
 */
#include "restaurant/foodtypesprovider.h"

FoodtypesProvider::FoodtypesProvider()
    : JsonListHolder(QStringLiteral("/api/food-types"), &foodtypes::foodtypesFromJson)
{
}

void FoodtypesProvider::newfoodtype(const QString &name, crud::OutcomeCompletion done)
{
    createEntry(Json {{"name", name.toStdString()}}, std::move(done));
}

void FoodtypesProvider::updatefoodtype(qint64 id, const QString &name, crud::OutcomeCompletion done)
{
    // Id 7 and "Soup" become a POST to /api/food-types/7; the base adds "_method" to this body.
    updateEntry(id, Json {{"name", name.toStdString()}}, std::move(done));
}
