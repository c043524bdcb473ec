/*
 * Decodes the logo reply through the field list that Profilelogo declares.
 */
#include "shell/profilelogo.h"

BRINMOOR_RECORD_DEFINE(Profilelogo)

std::optional<Profilelogo> profilelogoFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<Profilelogo>(text, error);
}
