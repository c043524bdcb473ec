/*
 * Defines the four tour records and parses the two tour replies by handing the text to the shared
 * record decoder, whose result and `error` go back to the caller unchanged.
 */
#include "tour/toure.h"

BRINMOOR_RECORD_DEFINE(toure::AllToure)
BRINMOOR_RECORD_DEFINE(toure::Tour)
BRINMOOR_RECORD_DEFINE(toure::User)
BRINMOOR_RECORD_DEFINE(toure::Singletoredetails)

namespace toure {

std::optional<QList<AllToure>> allToureFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<AllToure>(text, error);
}

std::optional<Singletoredetails> singletoredetailsFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<Singletoredetails>(text, error);
}

} // namespace toure
