#pragma once

#include "core/record.h"

#include <QList>
#include <QString>

#include <optional>

// One staff user in full (GET /api/users/<id>): the user's own values, roles and permissions.
// Values may be absent or null unless said otherwise; a value of another type, a missing "roles"
// or "permissions" array, or a role or permission without its "pivot" object fails the reply.
namespace user {

struct RolePivot {
    std::optional<qint64> modelId;
    std::optional<qint64> roleId;
    std::optional<QString> modelType;

    static constexpr auto fields()
    {
        using R = RolePivot;
        return record::fields(record::field("model_id", &R::modelId),
            record::field("role_id", &R::roleId), record::field("model_type", &R::modelType));
    }
    BRINMOOR_RECORD(RolePivot)
};

struct Role {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> guardName;
    RolePivot pivot; // required

    static constexpr auto fields()
    {
        using R = Role;
        return record::fields(record::field("id", &R::id), record::field("name", &R::name),
            record::field("guard_name", &R::guardName), record::field("pivot", &R::pivot));
    }
    BRINMOOR_RECORD(Role)
};

struct PermissionPivot {
    std::optional<qint64> modelId;
    std::optional<qint64> permissionId;
    std::optional<QString> modelType;

    static constexpr auto fields()
    {
        using R = PermissionPivot;
        return record::fields(record::field("model_id", &R::modelId),
            record::field("permission_id", &R::permissionId),
            record::field("model_type", &R::modelType));
    }
    BRINMOOR_RECORD(PermissionPivot)
};

// A permission the user holds.
struct Permission {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> guardName;
    PermissionPivot pivot; // required

    static constexpr auto fields()
    {
        using R = Permission;
        return record::fields(record::field("id", &R::id), record::field("name", &R::name),
            record::field("guard_name", &R::guardName), record::field("pivot", &R::pivot));
    }
    BRINMOOR_RECORD(Permission)
};

// The user: the ten values of a user-list entry, then the roles and the permissions (both
// required arrays, kept in array order).
struct UserClass {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> phone;
    Json nid;
    std::optional<QString> address;
    std::optional<QString> photo;
    Json emailVerifiedAt;
    std::optional<qint64> hotelId;
    std::optional<qint64> status;
    QList<Role> roles;
    QList<Permission> permissions;

    static constexpr auto fields()
    {
        using R = UserClass;
        return record::fields(record::field("id", &R::id), record::field("name", &R::name),
            record::field("email", &R::email), record::field("phone", &R::phone),
            record::field("nid", &R::nid), record::field("address", &R::address),
            record::field("photo", &R::photo),
            record::field("email_verified_at", &R::emailVerifiedAt),
            record::field("hotel_id", &R::hotelId), record::field("status", &R::status),
            record::field("roles", &R::roles), record::field("permissions", &R::permissions));
    }
    BRINMOOR_RECORD(UserClass)
};

// The reply: {"user": {...}}, the object required.
struct User {
    UserClass user;

    static constexpr auto fields() { return record::fields(record::field("user", &User::user)); }
    BRINMOOR_RECORD(User)
};

// One JSON object text to a User; no value (and a reason) when it breaks a rule above.
std::optional<User> userFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace user
