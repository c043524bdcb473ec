#include "parking/parkingfields.h"

TextFromPage *requiredParkingText(const QString &label, const QString &error,
    std::function<void(const QString &)> saved, const QString &initial)
{
    return requiredTextField(label, error, initial, std::move(saved));
}

QString lookupMissingText()
{
    return QStringLiteral(
        "The rooms and vehicle categories could not be loaded. Open the page again to try once "
        "more.");
}
