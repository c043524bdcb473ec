#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace signup {

// One role a person can hold at the hotel, offered on the sign-up's first page.
struct Datum {
    std::optional<QString> name;

    // Throws DecodeError when "name" is not a text.
    static Datum fromJson(const Json &json);
    // {"name": ...}
    Json toJson() const;
};

// The reply of GET /api/hotel-user-roles: an object whose "data" holds the roles.
struct HotelUserroles {
    QList<Datum> data;

    // Throws DecodeError when "data" is missing, is not an array of objects, or a role's name is
    // not a text.
    static HotelUserroles fromJson(const Json &json);
    // {"data": [ {"name": ...}, ... ]}
    Json toJson() const;
};

// A JSON object text to the roles; no value when it cannot be read (`error` says why).
std::optional<HotelUserroles> hotelUserrolesFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace signup
