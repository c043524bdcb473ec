#pragma once

#include "ui/theme.h"

#include <QColor>
#include <QString>

class QAbstractButton;

// The look of the program's buttons, in one place so that every page's buttons behave alike on
// the dark pages: a pointing hand over them, a lighter fill under the mouse, a darker one while
// pressed, a ring in the focus colour while they hold the keyboard focus, dimmed text while
// disabled, and nothing drawn inside them but their text or icon (no platform focus rectangle).
// They take the focus from Tab only, so a click leaves no ring behind and the focus stays in the
// field being edited.
//
//     buttonlook::apply(save, buttonlook::filled());
//     buttonlook::apply(ok, buttonlook::textOnly(theme::primary));
namespace buttonlook {

struct Look {
    QColor background = theme::card; // transparent for a text or icon button
    QColor text = theme::text;
    int radius = 4;
    QString padding = QStringLiteral("0 24px");
    QString declarations; // more declarations for the button itself ("font-weight: bold;")
    QString rules; // more whole rules, appended as they are ("QPushButton:checked { ... }")
};

// The card-coloured button of the forms: Save, Submit, login, Choose File.
Look filled(const QColor &background = theme::card);
// A button that is only its text (OK and CANCEL of the pickers), or only its icon.
Look textOnly(const QColor &text = theme::text);

// The style sheet of `look` for buttons of the class `selector` (QPushButton, QToolButton...).
QString styleSheet(const Look &look, const QString &selector = QStringLiteral("QPushButton"));

// Gives `button` the look: its style sheet, the pointing hand and focus from Tab only.
void apply(QAbstractButton *button, const Look &look);

} // namespace buttonlook
