/*
 * Decodes the order list, with a strict reader for its money fields, and gives amounts their
 * display text.
 */
#include "restaurant/allorders.h"

#include "core/textform.h"

BRINMOOR_RECORD_DEFINE(allorders::Allorders)

Json allorders::Amount::read(const Json &object, std::string_view key)
{
    // A missing key and an explicit null both become JSON null, so later code has one empty form.
    const Json *value = ::field(object, key);
    if (!value || value->is_null())
        return Json(nullptr);
    if (!value->is_number())
        throw DecodeError("\"" + std::string(key) + "\": not a number");
    return *value;
}

QString allorders::amountText(const Json &amount)
{
    return textForm(amount);
}

std::optional<QList<allorders::Allorders>> allorders::allordersFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeList<Allorders>(text, error);
}
