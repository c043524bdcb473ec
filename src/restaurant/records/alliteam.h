#pragma once

#include "core/record.h"

#include <QMetaType>

namespace alliteam {

// One food item as the service lists it (GET /api/items): the item pages show and edit it, the
// orders decode their own fetch of the items with the same decoder. "price" is a whole number: a
// price with a fraction (12.5) fails the whole reply. "category" and "type" are the names of the
// item's food category and type, for display; the ids are what the forms send.
struct Alliteam {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<qint64> foodCategoryId;
    std::optional<qint64> foodTypeId;
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<qint64> price;
    std::optional<QString> photo;
    std::optional<QString> category;
    std::optional<QString> type;

    static constexpr auto fields()
    {
        using R = Alliteam;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("food_category_id", &R::foodCategoryId),
            record::field("food_type_id", &R::foodTypeId), record::field("name", &R::name),
            record::field("description", &R::description), record::field("price", &R::price),
            record::field("photo", &R::photo), record::field("category", &R::category),
            record::field("type", &R::type));
    }
    BRINMOOR_RECORD(Alliteam)
};

// The reply of GET /api/items: a JSON array of item objects, in array order; no value when any
// element is not an object or holds a value of another type than the fields above.
std::optional<QList<Alliteam>> alliteamFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace alliteam

// The item update page is opened with a copy of its row.
Q_DECLARE_METATYPE(alliteam::Alliteam)
