/*
 * Provides the starting text of number fields and a drop-down whose choice is judged by record id
 * rather than by text.
 */
#include "gym/gymrequests.h"

namespace gymrequests {

QString editorNumber(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : QString();
}

DropdownTextFrom *recordChoice(const QString &name, const QString &hint, const QString &message,
    std::optional<QString> *id, const std::optional<QString> &selected,
    const std::optional<QString> &selectedId)
{
    DropdownTextFrom::Options options;
    options.name = name;
    options.hinttext = hint;
    options.selectedItem = selected;
    options.selectedId = selectedId;
    // Created before its callbacks are set because both capture the field itself; setOptions below
    // then hands over the completed options.
    auto *field = new DropdownTextFrom(options);
    options.validator = [field, message](const std::optional<QString> &) -> std::optional<QString> {
        // The chosen text is ignored, since two records may share a name and only the id tells
        // them apart.
        if (!field->currentId())
            return message;
        return std::nullopt;
    };
    options.onSaved = [field, id](const std::optional<QString> &) {
        // Without a current id the earlier value of *id stays. The target must outlive the field's
        // last save.
        if (const auto found = field->currentId())
            *id = found;
    };
    field->setOptions(options);
    field->setShowsErrorText(true);
    return field;
}

} // namespace gymrequests
