#include "restaurant/foodchoices.h"

#include "core/json.h"

#include <memory>

namespace foodchoices {

void load(ChangeNotifier *holder, Target target, crud::Rules rules, crud::OutcomeCompletion done)
{
    auto shared = std::make_shared<crud::OutcomeCompletion>(std::move(done));
    const auto finish = [shared](crud::Outcome outcome) {
        if (*shared)
            (*shared)(outcome);
    };
    // The types are fetched only once the categories have decoded; their fetch holds its own
    // loading flag from then on, so "loading" stays set across the two requests.
    crud::Apply apply = [holder, target, rules, finish](const QByteArray &body, QString *error) {
        auto list = foodcategory::allFoodCategoryFromJson(body, error);
        if (!list)
            return false;
        *target.categories = std::move(*list);
        // (Runs while the categories' reply is taken.) The page learns what the whole load left
        // out, the categories too, when the types' reply ends it.
        loadTypes(holder, target.types, target.typesLoading, rules,
            [finish, categoriesLeftOut = recordsLeftOut()](crud::Outcome outcome) {
                LeftOutCounter whole(categoriesLeftOut + recordsLeftOut());
                finish(outcome);
            });
        return true;
    };
    rules.busy = target.categoriesLoading;
    crud::send(ServiceRequest::get(QStringLiteral("/api/food-categories"), HeaderSet::TokenJson),
        holder, rules, nullptr, std::move(apply),
        crud::OutcomeCompletion([finish](crud::Outcome outcome) {
            if (outcome != crud::Outcome::Success)
                finish(outcome);
        }));
}

void loadTypes(ChangeNotifier *holder, QList<foodtypes::Foodtypes> *types, bool *busy,
    crud::Rules rules, crud::OutcomeCompletion done)
{
    rules.busy = busy;
    crud::send(ServiceRequest::get(QStringLiteral("/api/food-types"), HeaderSet::TokenJson), holder,
        rules, nullptr, crud::assignList(*types, &foodtypes::foodtypesFromJson), std::move(done));
}

} // namespace foodchoices
