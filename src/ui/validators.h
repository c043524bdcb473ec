#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <functional>
#include <optional>

// A validator returns an error text, or nothing when the value is valid. An empty error text
// still marks the field invalid: required fields use it to show the error outline with no words.
using TextValidator = std::function<std::optional<QString>(const QString &text)>;
// A drop-down's value is its current choice, or nothing while none has been made.
using ChoiceValidator = std::function<std::optional<QString>(const std::optional<QString> &choice)>;

// The validator of every required text field: the empty text gives the empty error text; any
// other text, blanks included, is valid.
std::optional<QString> requiredTextValidator(const QString &text);

// The validator of every required drop-down: no choice gives the empty error text; any choice
// (the empty text included) is valid.
std::optional<QString> requiredChoiceValidator(const std::optional<QString> &choice);

// The drop-down text of a looked-up record: its name as text, "null" when it has none.
QString itemNameText(const std::optional<QString> &name);

template <class Record>
requires requires(const Record &r)
{
    {
        r.name
        } -> std::convertible_to<std::optional<QString>>;
}
QString itemNameText(const Record &record)
{
    return itemNameText(std::optional<QString>(record.name));
}

// The drop-down texts of a looked-up list, in its order.
template <class Entry> QStringList itemNameTexts(const QList<Entry> &entries)
{
    QStringList out;
    for (const Entry &e : entries)
        out.append(itemNameText(e.name));
    return out;
}
