/*
 * Describes the food type list to the shared list page: its texts, its two dialogs and the calls
 * that read and change the entries. The constructor passes this description to FoodListPage, and
 * the functions stored in it lead each page action to FoodtypesProvider.
 */
#include "restaurant/foodtypepage.h"

#include "core/registry.h"
#include "restaurant/foodtypesprovider.h"

Foodtypepage::Foodtypepage(QWidget *parent)
    : FoodListPage(kind(), parent)
{
}

// Static, because it runs as the argument of the base constructor, before this object exists.
FoodList Foodtypepage::kind()
{
    auto *holder = Registry::instance().get<FoodtypesProvider>();
    const SetupField field {.label = QStringLiteral("name"),
        .hint = QStringLiteral("Name"),
        .emptyText = QStringLiteral("Enter Food Type")};
    // The lambdas copy the holder pointer, so the provider must outlive the page. The remove
    // function passes no completion, so a delete's outcome does not come back this way.
    return {
        .title = QStringLiteral("Food Type"),
        .newButton = QStringLiteral("New Food Type"),
        .column = QStringLiteral("Name"),
        .newDialog = {.title = QStringLiteral("New Food Type"),
            .fields = {field},
            .succeeded = QStringLiteral("Food Type Created Successfull"),
            .failed = QStringLiteral("Food Type not Created")},
        .editDialog = {.title = QStringLiteral("New Food Type"),
            .fields = {field},
            .succeeded = QStringLiteral("Food Type update Successfull"),
            .failed = QStringLiteral("Food Type not update")},
        .holder = holder,
        .rows = [holder] { return foodRows(holder->list(), [](const auto &e) { return e.name; }); },
        .fetch = [holder](auto done) { holder->getfoodtypes(std::move(done)); },
        .add
        = [holder](const QString &name, auto done) { holder->newfoodtype(name, std::move(done)); },
        .update = [holder](qint64 id, const QString &name,
                      auto done) { holder->updatefoodtype(id, name, std::move(done)); },
        .remove = [holder](qint64 id) { holder->deletefoodtype(id); },
    };
}
