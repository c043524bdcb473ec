/*
 * Decodes the sign-up's division list from JSON text, passing `error` to the decoder.
 */
#include "shell/division.h"

BRINMOOR_RECORD_DEFINE(signup::Division)

namespace signup {

std::optional<QList<Division>> divisionFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Division>(text, error);
}

} // namespace signup
