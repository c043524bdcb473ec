#pragma once

#include "core/record.h"

namespace hallcategory {

// A name under which halls are grouped (GET /api/hall-categories). Both fields may be absent.
struct Hallcategory {
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return record::fields(
            record::field("id", &Hallcategory::id), record::field("name", &Hallcategory::name));
    }
    BRINMOOR_RECORD(Hallcategory)
};

// The reply of GET /api/hall-categories, decoded as hall::hallFromJson decodes the halls.
std::optional<QList<Hallcategory>> hallcategoryFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace hallcategory
