/*
 * Names the endpoint and decoder for JsonListHolder and builds the bodies for adding and renaming;
 * the base class does the sending.
 */
#include "restaurant/foodcategoryprovider.h"

FoodCategoryprovider::FoodCategoryprovider()
    : JsonListHolder(QStringLiteral("/api/food-categories"), &foodcategory::allFoodCategoryFromJson)
{
}

void FoodCategoryprovider::newfoodcategory(const QString &name, crud::OutcomeCompletion done)
{
    createEntry(Json {{"name", name.toStdString()}}, std::move(done));
}

void FoodCategoryprovider::updatefoodcategory(
    qint64 id, const QString &name, crud::OutcomeCompletion done)
{
    // toStdString gives UTF-8, the encoding the Json strings need.
    updateEntry(id, Json {{"name", name.toStdString()}}, std::move(done));
}
