/*
 * Builds the text and drop-down fields of the room forms by filling an options struct and handing
 * it to the widget. Values travel one way: the field writes into the caller's string through a
 * callback, and later changes to that string don't reach the field.
 */
#include "rooms/roomformfields.h"

#include "ui/validators.h"

namespace roomform {

QStringList bathChoices()
{
    return {QStringLiteral("Available"), QStringLiteral("Not Available")};
}

TextFromPage *textField(const QString &name, const QString &hint, QString *target, bool required,
    KeyboardType keyboard, const QString &initialValue)
{
    TextFromPage::Options o;
    o.name = name;
    o.hinttext = hint;
    o.keyboardType = keyboard;
    if (required)
        o.validator = requiredTextValidator;
    o.initialValue = initialValue;
    // The lambda holds the bare pointer, so the string must live as long as the field can still be
    // saved.
    o.onSaved = [target](const QString &text) { *target = text; };
    return new TextFromPage(o);
}

DropdownTextFrom *dropdownField(const QString &name, const QString &hint, const QStringList &items,
    QString *target, bool required, bool storeOnChange, const std::optional<QString> &selected)
{
    DropdownTextFrom::Options o;
    o.name = name;
    o.hinttext = hint;
    o.items = items;
    o.selectedItem = selected;
    if (required)
        o.validator = requiredChoiceValidator;
    // No choice is stored as "", so the target can't tell it from a chosen empty text.
    const auto store
        = [target](const std::optional<QString> &choice) { *target = choice.value_or(QString()); };
    o.onSaved = store;
    if (storeOnChange)
        o.onChanged = store;
    return new DropdownTextFrom(o);
}

} // namespace roomform
