/*
 * Decodes the upazila list reply by handing its text to the record decoder.
 */
#include "shell/upozila.h"

BRINMOOR_RECORD_DEFINE(signup::Upozila)

namespace signup {

std::optional<QList<Upozila>> upozilaFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Upozila>(text, error);
}

} // namespace signup
