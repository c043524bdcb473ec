/*
 * Ties the shared JSON list holder to the VAT rates by giving it their path and decoder, and wraps
 * a percent in the body that each write sends.
 */
#include "restaurant/foodvatprovider.h"

Foodvatprovider::Foodvatprovider()
    : JsonListHolder(QStringLiteral("/api/food-vats"), &foodvatall::allFoodvatFromJson)
{
}

void Foodvatprovider::newfoodvat(const QString &percent, crud::OutcomeCompletion done)
{
    // The percent goes out as a JSON string, so "7.5" is sent with its quotes and not as a number.
    createEntry(Json {{"percent", percent.toStdString()}}, std::move(done));
}

void Foodvatprovider::updatefoodvat(qint64 id, const QString &percent, crud::OutcomeCompletion done)
{
    updateEntry(id, Json {{"percent", percent.toStdString()}}, std::move(done));
}
