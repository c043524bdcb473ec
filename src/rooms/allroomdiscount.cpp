/*
 * Holds the field table of the room-discount record and decodes the list reply with it.
 */
#include "rooms/allroomdiscount.h"

#include "core/record.h"

namespace allromdiscount {

// The return type is deduced from the body, so this definition has to stand above the code that
// uses the table.
constexpr auto Allroomdiscount::fields()
{
    using R = Allroomdiscount;
    return record::fields(record::field("id", &R::id),
        record::field("start_date", &R::startDate), record::field("end_date", &R::endDate),
        record::field("discount", &R::discount), record::field("number", &R::number));
}

std::optional<QList<Allroomdiscount>> allroomdiscountFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<Allroomdiscount>(text, error);
}

} // namespace allromdiscount

BRINMOOR_RECORD_DEFINE(allromdiscount::Allroomdiscount)
