#pragma once

#include "ui/dropdowntextfrom.h"
#include "ui/textfrompage.h"

#include <QString>
#include <QStringList>

#include <functional>

// Builders of the labelled fields that the room forms share.
namespace roomform {

// The choices of the "Bath" drop-down.
QStringList bathChoices();

// A labelled text field storing its text into `target` when the form is saved.
TextFromPage *textField(const QString &name, const QString &hint, QString *target, bool required,
    KeyboardType keyboard = KeyboardType::Text, const QString &initialValue = QString());

// A labelled drop-down storing its choice ("" when none) into `target` when the form is saved
// and, with `storeOnChange`, also each time the user picks.
DropdownTextFrom *dropdownField(const QString &name, const QString &hint, const QStringList &items,
    QString *target, bool required, bool storeOnChange,
    const std::optional<QString> &selected = std::nullopt);

} // namespace roomform
