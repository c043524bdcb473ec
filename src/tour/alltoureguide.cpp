/*
 * Decodes the guide list and gives a guide's e-mail as text, with a JSON null handled before
 * textForm is reached.
 */
#include "tour/alltoureguide.h"

#include "core/textform.h"

BRINMOOR_RECORD_DEFINE(alltoureguide::AlltourGuide)

namespace alltoureguide {

QString emailText(const AlltourGuide &guide)
{
    return guide.email.is_null() ? QString() : textForm(guide.email);
}

std::optional<QList<AlltourGuide>> alltourGuideFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<AlltourGuide>(text, error);
}

} // namespace alltoureguide
