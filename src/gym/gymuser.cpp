/*
 * Decodes the gym registrations through the record helpers, using the field table declared in
 * GymUser.
 */
#include "gym/gymuser.h"

BRINMOOR_RECORD_DEFINE(gymuser::GymUser)

namespace gymuser {

std::optional<QList<GymUser>> gymUserFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<GymUser>(text, error);
}

} // namespace gymuser
