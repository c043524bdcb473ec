/*
 * Decodes the list of guide charges and gives a charge's package as text; a null package is caught
 * before textForm and becomes an empty text.
 */
#include "tour/allguidecharge.h"

#include "core/textform.h"

BRINMOOR_RECORD_DEFINE(allguidecharge::AllGuideCharge)

namespace allguidecharge {

std::optional<QList<AllGuideCharge>> allGuideChargeFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<AllGuideCharge>(text, error);
}

QString packageText(const AllGuideCharge &charge)
{
    return charge.package.is_null() ? QString() : textForm(charge.package);
}

} // namespace allguidecharge
