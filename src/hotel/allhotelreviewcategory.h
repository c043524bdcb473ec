#pragma once

#include "core/record.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace allhotelreviewcategory {

// One hotel review category: the service's id and a name, either may be absent. Other keys are
// ignored; a value of another type fails the whole reply. Nothing sends a whole category, so it
// has no toJson.
struct Allhotelreviewcategory {
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return record::fields(record::field("id", &Allhotelreviewcategory::id),
            record::field("name", &Allhotelreviewcategory::name));
    }
    static Allhotelreviewcategory fromJson(const Json &json)
    {
        return record::fromJson<Allhotelreviewcategory>(json);
    }
    bool operator==(const Allhotelreviewcategory &other) const = default;
};

// A JSON array of categories, in array order; no value (and a reason) when any element fails.
std::optional<QList<Allhotelreviewcategory>> allhotelreviewcategoryFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allhotelreviewcategory

Q_DECLARE_METATYPE(allhotelreviewcategory::Allhotelreviewcategory)
