/*
 * Decodes the parking list reply and turns a row's room number into display text.
 */
#include "parking/allparking.h"

#include "core/textform.h"

BRINMOOR_RECORD_DEFINE(allparking::Allparking)

namespace allparking {

QString roomNumberText(const Allparking &row)
{
    if (row.number.is_null())
        return QString();
    // The text "12A" shows as 12A, while a JSON number goes through textForm.
    if (row.number.is_string())
        return QString::fromStdString(row.number.get<std::string>());
    return textForm(row.number);
}

std::optional<QList<Allparking>> allparkingFromJson(const QByteArray &text, QString *error)
{
    return record::decodeList<Allparking>(text, error);
}

} // namespace allparking
