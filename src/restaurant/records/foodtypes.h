#pragma once

#include "core/record.h"

namespace foodtypes {

// One food type of the restaurant (GET /api/food-types). The food type list keeps them; the item,
// menu and order forms offer their names and send the chosen one's id. Both fields may be absent
// (missing or null in the reply).
struct Foodtypes {
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return record::fields(
            record::field("id", &Foodtypes::id), record::field("name", &Foodtypes::name));
    }
    BRINMOOR_RECORD(Foodtypes)
};

// The reply of GET /api/food-types: a JSON array of objects, in array order. No value when the
// text is not JSON, not an array, holds an element that is not an object, or a value of another
// type (an id written as "3" or 3.0, a name that is a number); `error` gets the reason.
std::optional<QList<Foodtypes>> foodtypesFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace foodtypes
