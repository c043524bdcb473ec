/*
 * Reports missing input through the optional itself: a returned text, even an empty one, means
 * invalid, and std::nullopt means valid.
 */
#include "ui/validators.h"

std::optional<QString> requiredTextValidator(const QString &text)
{
    if (text.isEmpty())
        return QString(QLatin1String(""));
    return std::nullopt;
}

std::optional<QString> requiredChoiceValidator(const std::optional<QString> &choice)
{
    if (!choice)
        return QString(QLatin1String(""));
    return std::nullopt;
}

QString itemNameText(const std::optional<QString> &name)
{
    return name ? *name : QStringLiteral("null");
}
