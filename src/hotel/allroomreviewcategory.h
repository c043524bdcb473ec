#pragma once

#include "core/record.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace allroomreviewcategory {

// One room review category: the service's id and a name, either may be absent. Other keys are
// ignored; a value of another type fails the whole reply. Nothing sends a whole category, so it
// has no toJson.
struct Allroomreviewcategory {
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return record::fields(record::field("id", &Allroomreviewcategory::id),
            record::field("name", &Allroomreviewcategory::name));
    }
    static Allroomreviewcategory fromJson(const Json &json)
    {
        return record::fromJson<Allroomreviewcategory>(json);
    }
    bool operator==(const Allroomreviewcategory &other) const = default;
};

// A JSON array of categories, in array order; no value (and a reason) when any element fails.
std::optional<QList<Allroomreviewcategory>> allroomreviewcategoryFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allroomreviewcategory

Q_DECLARE_METATYPE(allroomreviewcategory::Allroomreviewcategory)
