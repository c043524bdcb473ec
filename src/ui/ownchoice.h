#pragma once

#include "core/json.h"
#include "ui/dropdowntextfrom.h"

#include <QString>

#include <optional>

// Whether `field` shows the choice it was given (selectedItem), not another that was picked, and
// shows something: an empty box stands for no record, and sends no id it does not show.
inline bool showsOwnChoice(const DropdownTextFrom &field)
{
    const std::optional<QString> choice = field.currentChoice();
    return choice && !choice->isEmpty() && choice == field.options().selectedItem;
}

// The id an update form sends for a look-up drop-down. While `field` still shows the record's
// own choice (the item it was given as selectedItem), the record's own id `own` is sent: a
// same-named other entry never takes its place, and a record whose entry is no longer listed
// keeps it. Only a pick of another text runs the look-up by text (idOfChoice: of equal texts the
// last entry wins); picking the shown text again keeps the record's own, since the menu cannot
// tell two entries of one name apart. A record without an id of its own (a new form) is always
// looked up by its text.
//
//     const auto id = idOfOwnChoice(*category_, ownIdText(rate.category), holder_->categories(),
//         [](const Category &c) { return c.name; });
template <class Entry, class Text>
std::optional<QString> idOfOwnChoice(const DropdownTextFrom &field,
    const std::optional<QString> &own, const QList<Entry> &entries, Text text)
{
    if (own && showsOwnChoice(field))
        return own;
    return idOfChoice(entries, text, field.currentChoice());
}

// A record's own id as the decimal text the forms send.
inline std::optional<QString> ownIdText(const std::optional<qint64> &id)
{
    return id ? std::optional<QString>(QString::number(*id)) : std::nullopt;
}

// An id the service gives as a number or as text (a null or any other value: none).
inline std::optional<QString> ownIdText(const Json &id)
{
    if (id.is_number_integer())
        return QString::number(id.get<qint64>());
    if (id.is_string())
        return QString::fromStdString(id.get<std::string>());
    return std::nullopt;
}
