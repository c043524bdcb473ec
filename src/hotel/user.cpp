/*
 * Decodes the text of a single-user reply into a User, with the record definitions its nested
 * types need.
 */
#include "hotel/user.h"

BRINMOOR_RECORD_DEFINE(user::RolePivot)
BRINMOOR_RECORD_DEFINE(user::Role)
BRINMOOR_RECORD_DEFINE(user::PermissionPivot)
BRINMOOR_RECORD_DEFINE(user::Permission)
BRINMOOR_RECORD_DEFINE(user::UserClass)
BRINMOOR_RECORD_DEFINE(user::User)

namespace user {

std::optional<User> userFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<User>(text, error);
}

} // namespace user
