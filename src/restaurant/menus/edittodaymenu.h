#pragma once

#include "core/record.h"

namespace edittodaymenu {

// One row of a daily menu (GET /api/menus/<id>): a food item put on the menu under a food
// category and a food type. "date" is required: a row without a date, or with one that is not an
// ISO date or date-time, fails the whole reply. The ids are what an update sends back.
struct EditTodaymenu {
    std::optional<qint64> id;
    QDate date;
    std::optional<qint64> hotelId;
    std::optional<qint64> foodCategoryId;
    std::optional<qint64> foodTypeId;
    std::optional<qint64> itemId;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        using R = EditTodaymenu;
        return record::fields(record::field("id", &R::id), record::field("date", &R::date),
            record::field("hotel_id", &R::hotelId),
            record::field("food_category_id", &R::foodCategoryId),
            record::field("food_type_id", &R::foodTypeId), record::field("item_id", &R::itemId),
            record::field("name", &R::name));
    }
    BRINMOOR_RECORD(EditTodaymenu)
};

// The reply of GET /api/menus/<id>: a JSON array of row objects, in array order.
std::optional<QList<EditTodaymenu>> editTodaymenuFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace edittodaymenu
