#pragma once

#include "core/record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace roomrenttype {

// A rate type of the room rents (GET /api/rents/type): its name only.
struct RoomRenttype {
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return record::fields(record::field("name", &RoomRenttype::name));
    }
    BRINMOOR_RECORD(RoomRenttype)
};

// A JSON array of rate types, in array order; no value (and a reason in `error`) when the text is
// not such an array or a name is not a text.
std::optional<QList<RoomRenttype>> roomRenttypeFromJson(
    const QByteArray &text, QString *error = nullptr);

// The items of the rent forms' "Type" drop-downs: each type's name in list order. A type without
// a name cannot be chosen (it would have to be sent as some made-up text), so it is left out.
QStringList typeNames(const QList<RoomRenttype> &types);

} // namespace roomrenttype
