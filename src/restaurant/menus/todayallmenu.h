#pragma once

#include "core/record.h"

namespace alltodaymenu {

// One daily menu of the menu list (GET /api/menus): its id, which the edit and delete requests
// name, and the text the list shows for it.
struct TodayAllMenu {
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return record::fields(
            record::field("id", &TodayAllMenu::id), record::field("name", &TodayAllMenu::name));
    }
    BRINMOOR_RECORD(TodayAllMenu)
};

// The reply of GET /api/menus: a JSON array of menu objects, in array order; no value when an
// element is not an object or holds a value of another type.
std::optional<QList<TodayAllMenu>> todayAllMenuFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace alltodaymenu
