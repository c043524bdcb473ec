#pragma once

#include "core/press.h"
#include "ui/formvalues.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Enter as in any desktop program: Return, or Enter on the keypad, in a single-line text field of
// a page or dialog presses its main button (login, Save, Update, Submit). The press is the
// button's own click, so it takes the path a click takes: the page's checks and marks, its busy
// state, the button's double-press guard (PressGate). FormPage, FormDialog and the pages built on
// neither that have a main button (the sign-in, the sign-up wizard, the bank lists' add form)
// keep one each; no page handles the key itself.
//
// A section of fields that collects rows (an order's line: item, quantity, price) names its own
// button (addRowSection): Enter in one of its fields presses that button ("Add") instead of the
// main button, so the line joins the list instead of the list going out without it.
//
// Nothing is pressed
// - unless the key comes from a QLineEdit that takes typing: a multi-line field keeps Enter for a
//   new line, and a drop-down or a picker field opens on it;
// - while a drop-down's list or another popup is open, or a modal box other than the one that
//   holds the field is active (a picker): the key is theirs;
// - while the button is hidden (a BusyButton shows its spinner; the form is not shown) or
//   disabled, or when the scope has none;
// - when the main button's last press succeeded (or still waits for its answer) and the form
//   would send now what that press sent (FormValues): a payment's "Paid" stays with the cursor
//   in it, and a second Enter would send the same money again. What counts is the values, not
//   what happened to the widgets: a drop-down opened and closed, the same entry picked again, a
//   text typed and undone, a field the page filled in again all leave them as they were. The
//   outcome comes from the request layer: the button's press is a Press (core/press.h), current
//   while the click's handlers run, and every change sent under it, or by the replies and
//   hand-overs that follow from it, is tied to it, so no save path has to tell anything. A
//   refusal or a lost reply leave Enter pressing. A press that sent no change decides nothing.
//   A click on the main button always does what it does;
// - in a row section, when its button's last press added a line (the line's own fields and the
//   lines table changed by it) and neither has changed since: the same line is not added twice,
//   whatever else of the form changed (a discount, the payment); a line taken out of the table
//   may be added again.
// An Enter held back by one of the last two rules says so beside the button it did not press
// (tellHeldBack), once per press: a clerk who sees nothing happen believes it was sent. It says
// "Already sent" only once the service confirmed that press's send (status 200): while it waits
// the button shows it waiting, and a notice standing goes as soon as a change of that press is
// refused or gets no reply.
// An Enter from such a field is used up whether it pressed or not, so it never reaches a page
// around the scope (a tab's form never presses the button of the page that holds the tabs).
//
// A key held down presses once in its window: Return or Enter is taken again there only after it
// was released (the system's repeats, flagged as such or not, are dropped for the whole program).
// A press in another window (a box the press opened, the window under a box it closed) counts as
// a new one: the window that had the press may never see its release. But a double press is one
// press also when its first closed the window it went to: a Return or Enter within the system's
// double-click interval after such a close (on the press clock, PressGate) presses nothing in
// the window under it.
//
// Enter on a focused button, anywhere in the program, presses it as Space does (a menu row, the
// back arrow, a dialog's "Cancel"), under the same rule for a main button. In a dialog, Qt's rule
// stays: an auto-default push button takes the key itself, and a dialog that names a default
// button presses it (the delete alert: Enter answers "Cancel", also on a focused "Ok").
class EnterKey : public QObject {
public:
    // The main button now, or null for none.
    using MainButton = std::function<QAbstractButton *()>;

    // Watches the keys that reach `scope` (and is owned by it).
    EnterKey(QWidget *scope, MainButton mainButton);
    EnterKey(QWidget *scope, QAbstractButton *mainButton);
    ~EnterKey() override;

    void setMainButton(MainButton mainButton);
    void setMainButton(QAbstractButton *button);
    QAbstractButton *mainButton() const { return mainButton_ ? mainButton_() : nullptr; }

    // Enter in a field inside one of the widgets of `section` (or in one of them) presses
    // `button`, through its click, instead of the main button. `section` holds the line's
    // fields (New Order: the item, and the row of Quantity and Price). `lines` is the table the
    // button adds its line to: its rows are part of what the form sends.
    void addRowSection(
        const QList<QWidget *> &section, QAbstractButton *button, QAbstractItemView *lines);

    // Whether an Enter now would press the main button again for what a press sent that
    // succeeded, or still waits for its answer, with the form holding what that press sent: such
    // an Enter sends nothing. The press that decides is the newest that sent a change: one that
    // sent none (a press the double-press guard ignored, a form its checks refused) leaves the one
    // before it standing.
    bool repeatsPress() const;

    // Says beside the main button, for a few seconds, that an Enter was held back because the
    // form holds what a press already sent and the service confirmed (repeatsPress, the press
    // succeeded): "Already sent. ..." Nothing while that send still waits for its answer. One
    // notice for the program, shown again by each such press; it goes once the form would send
    // something else, or once a change of that press is refused or gets no reply.
    void tellHeldBack();

    // The EnterKey whose main button is `button`, or null.
    static EnterKey *ofMainButton(const QAbstractButton *button);

    // Follows the presses of `button`, the main button now (once per button): each is a Press
    // (core/press.h) whose outcome decides what the next Enter does.
    void followMainButton(QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A press of the main button: how its changes stand, and the form's values as it went down.
    struct Pressed {
        std::shared_ptr<const Press::Tally> tally;
        FormValues values;
    };
    struct RowSection {
        QList<QPointer<QWidget>> parts;
        QPointer<QAbstractButton> button;
        QPointer<QAbstractItemView> lines;
        // The line's values (its fields and the lines table) before the button's last press, and
        // after the last press that changed them (added its line).
        FormValues before;
        std::optional<FormValues> added;
    };

    // How the newest press that sent a change stands, when the form holds what it sent now;
    // nothing when no press sent one or the form would send something else.
    std::optional<Press::Standing> repeatedPress() const;
    // Whether an Enter now would repeat a press the service confirmed.
    bool repeatsConfirmedPress() const;
    // The row section of `field`, or null.
    RowSection *sectionOf(QWidget *field);
    FormValues values() const;
    FormValues lineValues(const RowSection &row) const;
    // Whether the row's button would add the line it added last, unchanged.
    bool lineAddedAgain(const RowSection &row) const;
    void mainPressed();
    void mainReleased();
    void mainClicked();
    // Forgets the presses that can no longer decide.
    void forgetSettledPresses();
    void rowPressed(RowSection *row);

    QWidget *scope_;
    MainButton mainButton_;
    std::vector<std::unique_ptr<RowSection>> rowSections_;
    // The press going down: made with the form's values as the button goes down, before the
    // page acts on the click; current from its release until the click's handlers have run.
    std::shared_ptr<Press> pressing_;
    FormValues pressingValues_;
    // The main button's clicked presses, oldest first: the newest that sent a change and those
    // after it, which may still send one.
    std::vector<Pressed> presses_;
    QList<QPointer<QAbstractItemView>> lines_;
};
