/*
 * Supplies the shared list page with the texts, dialogs and calls for the VAT rates. The
 * constructor builds the description once and gives it to FoodListPage; from then on its functions
 * read the list from Foodvatprovider and forward adds, updates and deletes to it.
 */
#include "restaurant/foodvatpage.h"

#include "core/registry.h"
#include "restaurant/foodvatprovider.h"

FoodVatpage::FoodVatpage(QWidget *parent)
    : FoodListPage(kind(), parent)
{
}

FoodList FoodVatpage::kind()
{
    auto *holder = Registry::instance().get<Foodvatprovider>();
    // Both dialogs use a copy of this one field. The lambdas below forward its text unconverted,
    // so "7.5" stays a string down to the request body.
    const SetupField field {.label = QStringLiteral("Percent"),
        .hint = QStringLiteral("Percent"),
        .emptyText = QStringLiteral("Enter Food Vat")};
    // Designated initializers must follow the order in which FoodList declares its members, so a
    // new entry cannot go just anywhere.
    return {
        .title = QStringLiteral("Food Vat"),
        .newButton = QStringLiteral("New Food Vat"),
        .column = QStringLiteral("Percent"),
        .newDialog = {.title = QStringLiteral("New Food Vat"),
            .fields = {field},
            .succeeded = QStringLiteral("Food vat Created Successfull"),
            .failed = QStringLiteral("Food  vat not Created")},
        .editDialog = {.title = QStringLiteral("New Food Vat"),
            .fields = {field},
            .succeeded = QStringLiteral("Food Vat update Successfull"),
            .failed = QStringLiteral("Food Vat not update")},
        .holder = holder,
        .rows
        = [holder] { return foodRows(holder->list(), [](const auto &e) { return e.percent; }); },
        .fetch = [holder](auto done) { holder->getallfoodvat(std::move(done)); },
        .add = [holder](const QString &percent,
                   auto done) { holder->newfoodvat(percent, std::move(done)); },
        .update = [holder](qint64 id, const QString &percent,
                      auto done) { holder->updatefoodvat(id, percent, std::move(done)); },
        .remove = [holder](qint64 id) { holder->deletefoodvat(id); },
    };
}
