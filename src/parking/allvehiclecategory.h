#pragma once

#include "core/record.h"

namespace allvehiclecategory {

// A vehicle category of the car park (GET /api/vehicle-categories), to which the parking rates
// refer. Both fields may be absent.
struct Allveichecategory {
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return record::fields(record::field("id", &Allveichecategory::id),
            record::field("name", &Allveichecategory::name));
    }
    BRINMOOR_RECORD(Allveichecategory)
};

std::optional<QList<Allveichecategory>> allveichecategoryFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allvehiclecategory
