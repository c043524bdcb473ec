#pragma once

#include "core/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace alluser {

// One staff user of the user list (GET /api/users). Every value may be absent or null; a value of
// another type fails the whole reply.
struct Alluser {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> phone;
    Json nid; // taken as it comes
    std::optional<QString> address;
    std::optional<QString> photo; // the photo's address as the service gives it
    Json emailVerifiedAt; // taken as it comes
    std::optional<qint64> hotelId;
    std::optional<qint64> status;

    // The ten keys in the service's order.
    static constexpr auto fields()
    {
        using R = Alluser;
        return record::fields(record::field("id", &R::id), record::field("name", &R::name),
            record::field("email", &R::email), record::field("phone", &R::phone),
            record::field("nid", &R::nid), record::field("address", &R::address),
            record::field("photo", &R::photo),
            record::field("email_verified_at", &R::emailVerifiedAt),
            record::field("hotel_id", &R::hotelId), record::field("status", &R::status));
    }
    BRINMOOR_RECORD(Alluser)
};

// A JSON array of users, in array order; `[]` gives an empty list. No value (and a reason) when
// any element fails.
std::optional<QList<Alluser>> alluserFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace alluser
