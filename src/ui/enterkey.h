#pragma once

#include <QObject>

#include <functional>

class QAbstractButton;
class QWidget;

// Enter as in any desktop program: Return, or Enter on the keypad, in a single-line text field of
// a page or dialog presses its main button (login, Save, Update, Submit). The press is the
// button's own click, so it takes the path a click takes: the page's checks and marks, its busy
// state, the button's double-press guard (PressGate). FormPage, FormDialog and the pages built on
// neither that have a main button (the sign-in, the sign-up wizard, the bank lists' add form)
// keep one each; no page handles the key itself.
//
// Nothing is pressed
// - unless the key comes from a QLineEdit that takes typing: a multi-line field keeps Enter for a
//   new line, and a drop-down or a picker field opens on it;
// - while a drop-down's list or another popup is open, or a modal box other than the one that
//   holds the field is active (a picker): the key is theirs;
// - while the main button is hidden (a BusyButton shows its spinner; the form is not shown) or
//   disabled, or when the scope has none.
// An Enter from such a field is used up whether it pressed or not, so it never reaches a page
// around the scope (a tab's form never presses the button of the page that holds the tabs). A
// key held down presses once.
class EnterKey : public QObject {
public:
    // The main button now, or null for none.
    using MainButton = std::function<QAbstractButton *()>;

    // Watches the keys that reach `scope` (and is owned by it).
    EnterKey(QWidget *scope, MainButton mainButton);
    EnterKey(QWidget *scope, QAbstractButton *mainButton);

    void setMainButton(MainButton mainButton) { mainButton_ = std::move(mainButton); }
    void setMainButton(QAbstractButton *button);
    QAbstractButton *mainButton() const { return mainButton_ ? mainButton_() : nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *scope_;
    MainButton mainButton_;
};
