#pragma once

#include "core/record.h"

#include <QMetaType>

namespace allgym {

// One gym as the service lists it (GET /api/gyms). The gym pages, the gym charge forms and the
// gym user form all read this list. Every field may be absent (missing or null in the reply). The
// two flags arrive as integers (1 available, 0 not) and travel back as the texts "1"/"0".
struct Allgym {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<QString> name;
    std::optional<qint64> capacity;
    std::optional<QString> type; // "Male", "Female" or "Combain", as the forms enter it
    std::optional<qint64> trainer;
    std::optional<qint64> ac;

    static constexpr auto fields()
    {
        using R = Allgym;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("name", &R::name), record::field("capacity", &R::capacity),
            record::field("type", &R::type), record::field("trainer", &R::trainer),
            record::field("ac", &R::ac));
    }
    BRINMOOR_RECORD(Allgym)
};

// The name a gym is offered and found by in the forms' drop-downs.
inline const std::optional<QString> &gymName(const Allgym &gym)
{
    return gym.name;
}

// The reply of GET /api/gyms: a JSON array of gym objects, in array order. No value when the text
// is not such an array or a value is of another kind (a flag or a capacity sent as text, a name
// sent as a number); `error` gets the reason for the debug console.
std::optional<QList<Allgym>> allgymFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace allgym

Q_DECLARE_METATYPE(allgym::Allgym)
