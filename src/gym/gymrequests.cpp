#include "gym/gymrequests.h"

namespace gymrequests {

QString editorNumber(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : QString();
}

DropdownTextFrom *recordChoice(const QString &name, const QString &hint,
    std::function<std::optional<QString>(const std::optional<QString> &)> idOf,
    const QString &message, std::optional<QString> *id)
{
    DropdownTextFrom::Options options;
    options.name = name;
    options.hinttext = hint;
    options.validator
        = [idOf, message](const std::optional<QString> &choice) -> std::optional<QString> {
        if (!idOf(choice))
            return message;
        return std::nullopt;
    };
    options.onSaved = [idOf, id](const std::optional<QString> &choice) {
        if (const auto found = idOf(choice))
            *id = found;
    };
    auto *field = new DropdownTextFrom(options);
    field->setShowsErrorText(true);
    return field;
}

} // namespace gymrequests
