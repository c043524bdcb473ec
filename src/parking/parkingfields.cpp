#include "parking/parkingfields.h"

TextFromPage *requiredParkingText(const QString &label, const QString &error,
    std::function<void(const QString &)> saved, const QString &initial)
{
    TextFromPage::Options o;
    o.name = label;
    o.hinttext = label;
    o.initialValue = initial;
    o.validator = [error](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return error;
        return std::nullopt;
    };
    o.onSaved = std::move(saved);
    return new TextFromPage(o);
}

QString lookupMissingText()
{
    return QStringLiteral(
        "The rooms and vehicle categories could not be loaded. Open the page again to try once "
        "more.");
}
