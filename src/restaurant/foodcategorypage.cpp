/*
 * Describes the food category list as a FoodList, which FoodListPage turns into a working page.
 * The texts are fixed here, while the functions forward fetching, adding, updating and removing to
 * the FoodCategoryprovider from the registry. The rows are built from whatever list the holder has
 * when they are asked for.
 */
#include "restaurant/foodcategorypage.h"

#include "core/registry.h"
#include "restaurant/foodcategoryprovider.h"

FoodCategorypage::FoodCategorypage(QWidget *parent)
    : FoodListPage(kind(), parent)
{
}

// Static because the constructor needs the result before the base class exists.
FoodList FoodCategorypage::kind()
{
    // The functions below capture this pointer, so the holder must outlive each copy of the
    // returned FoodList.
    auto *holder = Registry::instance().get<FoodCategoryprovider>();
    // The request under an empty field, as the other lists ask for their value.
    const QString emptyText = QStringLiteral("Enter Food Category");
    // Designated initializers must keep the order in which FoodList declares its members. The edit
    // field has no initial value here, since editEntryDialog sets it for each entry.
    return {
        .title = QStringLiteral("Food Category"),
        .newButton = QStringLiteral("New Food Category"),
        .column = QStringLiteral("Name"),
        .newDialog = {.title = QStringLiteral("New Food Category"),
            .fields = {{.label = QStringLiteral("Name"),
                .hint = QStringLiteral("Name"),
                .emptyText = emptyText}},
            .succeeded = QStringLiteral("Food category Created Successfull"),
            .failed = QStringLiteral("Food category not Created")},
        .editDialog = {.title = QStringLiteral("Food Category update"),
            .fields = {{.label = QStringLiteral("name"),
                .hint = QStringLiteral("Name"),
                .emptyText = emptyText}},
            .succeeded = QStringLiteral("Food Category update Successfull"),
            .failed = QStringLiteral("Food Category not update")},
        .holder = holder,
        .rows = [holder] { return foodRows(holder->list(), [](const auto &e) { return e.name; }); },
        .fetch = [holder](auto done) { holder->getallfoodcategory(std::move(done)); },
        .add = [holder](const QString &name,
                   auto done) { holder->newfoodcategory(name, std::move(done)); },
        .update = [holder](qint64 id, const QString &name,
                      auto done) { holder->updatefoodcategory(id, name, std::move(done)); },
        .remove = [holder](qint64 id) { holder->deletefoodcategory(id); },
    };
}
