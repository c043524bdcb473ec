/*
 * Decodes the sign-up's district list from JSON text with the shared record decoder.
 */
#include "shell/distric.h"

BRINMOOR_RECORD_DEFINE(signup::Distric)

namespace signup {

std::optional<QList<Distric>> districFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Distric>(text, error);
}

} // namespace signup
