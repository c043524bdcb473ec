#pragma once

// The parts of a form that the tests over every form look for as a user reads them: its main
// button, its first single-line field, the forms a page shows, the "New ..." button of a list.
// Found by what they show, not by what the shared pieces were told, so that a page that makes its
// own button and never names it to the shared piece is still found (and caught).

#include <QHash>
#include <QList>
#include <QString>

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QWidget;

namespace formparts {

// The main buttons of the program as the user reads them: "Save", "Update", "Submit", the
// sign-in's "login", and the sign-up wizard's forward arrow ("Next").
bool isMain(const QAbstractButton *button);

// Whether `w` belongs to `form` rather than to a form nested in it.
bool ownedBy(const QWidget *w, const QWidget *form);

// The visible main buttons of `form` (its own, not a nested form's).
QList<QAbstractButton *> mainButtons(QWidget *form);

// The button reading `text` in `form` that shows, or null.
QAbstractButton *shownButton(QWidget *form, const QString &text);

// The first single-line field of `form` that takes typing, in the order of the page, or null.
QLineEdit *firstTypingField(QWidget *form);

// The forms of a page that show: the page itself, or forms inside it (a tab's). A page built on
// no FormPage that takes typing (the sign-in, the bank lists' add form) is a form of its own.
QList<QWidget *> shownForms(QWidget *page);

// The "New ..." button that shows on a list page, or null.
QPushButton *newButton(QWidget *page);

// The forms whose first single-line field stands in a line that a button of its own collects
// into a list before the main button sends the list, by the page's name: Enter in the line
// presses that button (New Order's item line and "Add"). A form that gives a line its own button
// and is not listed here fails the test of Enter on every form, as Enter there then does not do
// what a click on the main button does.
const QHash<QString, QString> &lineButtons();

} // namespace formparts
