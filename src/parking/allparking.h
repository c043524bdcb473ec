#pragma once

#include "core/record.h"
#include "parking/editparking.h"

namespace allparking {

// One row of the parking list (GET /api/parkings): the parking as the single-record reply gives
// it, and the names the service joins in. The forms work with the category's and the charge
// type's names ("name", "type"), not with the ids the row carries; the ticket and the in time are
// issued by the service and never sent back. Every field may be absent.
struct Allparking : editparking::Parking {
    Json number; // the room's number; any value, shown as text
    std::optional<QString> type; // the charge type's name
    std::optional<QString> name; // the vehicle category's name

    static constexpr auto fields()
    {
        using R = Allparking;
        return std::tuple_cat(editparking::Parking::fields(),
            record::fields(record::field("number", &R::number), record::field("type", &R::type),
                record::field("name", &R::name)));
    }
    BRINMOOR_RECORD(Allparking)
};

// The room number of a row as the pages show it: "" when absent or null, a text as it is, any
// other value in its text form.
QString roomNumberText(const Allparking &row);

// The reply of GET /api/parkings: a JSON array of rows, in array order. No value when the text is
// not such an array or a field holds a value of another type.
std::optional<QList<Allparking>> allparkingFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace allparking

Q_DECLARE_METATYPE(allparking::Allparking)
