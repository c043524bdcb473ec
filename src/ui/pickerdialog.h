#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QQueue>
#include <QTimer>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

// What the date and time pickers share: the dark dialog with CANCEL and OK under the picker, the
// way an answer reaches the page that asked (only while that page exists), and the answers that
// tests queue in place of a user.

// The dialog: the picker's content above a row of CANCEL and OK. OK and Enter accept (Enter on a
// focused CANCEL rejects), CANCEL, Escape and closing the window reject. Tab walks the picker as
// it reads (tabwalk.h): its inputs, then CANCEL and OK; a digit typed where nothing takes it (on a
// button) goes to the picker's typing target.
class PickerDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton *okButton() const { return ok_; }
    QPushButton *cancelButton() const { return cancel_; }

protected:
    PickerDialog(const QString &objectName, const QString &title, QWidget *parent);
    // Puts the picker's own widget above the buttons.
    void setContent(QWidget *content);
    // Where a digit typed outside the picker's inputs goes (it takes the focus and the digit);
    // null: nowhere.
    virtual QWidget *typingTarget() const { return nullptr; }

    void keyPressEvent(QKeyEvent *event) override;

private:
    QVBoxLayout *layout_;
    QPushButton *ok_;
    QPushButton *cancel_;
};

namespace pickers {

// Opens `dialog` over `parent`'s window, window-modal and without blocking (application-modal
// when there is no parent). When it is closed, `finished(accepted)` runs, unless `parent` has gone
// by then; the dialog closes with `parent`, and its answer is cut off first.
void open(QWidget *parent, PickerDialog *dialog, std::function<void(bool accepted)> finished);

// The requests a kind of picker was asked and the answers tests queued for it
// (KeePassXC's MessageBox::setNextAnswer).
template <typename Value, typename Options>
class Script {
public:
    using Done = std::function<void(std::optional<Value>)>;

    void setNextAnswer(std::optional<Value> answer) { answers_.enqueue(answer); }
    QList<Options> requests() const { return requests_; }
    void reset()
    {
        answers_.clear();
        requests_.clear();
    }

    // Records the request. When an answer is queued, it is given to `done` on the next turn of
    // the event loop (like a user's click, after pick() has returned; never when `parent` has
    // gone by then) and this returns true: no dialog is to be shown.
    bool answer(QWidget *parent, const Options &options, Done done)
    {
        requests_.append(options);
        if (answers_.isEmpty())
            return false;
        const std::optional<Value> scripted = answers_.dequeue();
        const bool hasParent = parent != nullptr;
        QTimer::singleShot(0, [guard = QPointer<QWidget>(parent), hasParent, done, scripted] {
            if ((hasParent && !guard) || !done)
                return;
            done(scripted);
        });
        return true;
    }

private:
    QQueue<std::optional<Value>> answers_;
    QList<Options> requests_;
};

// A kind of picker: `Dialog` is made from `Options` and gives its `Value` through value().
// DatePicker and TimePicker are its two kinds.
template <typename Value, typename Options, typename Dialog>
class Picker {
public:
    // The picked value, or nothing when the user cancelled.
    using Done = std::function<void(std::optional<Value> picked)>;

    // Opens the picker over `parent`'s window. `done` runs once, unless `parent` has gone by
    // then; the dialog closes with `parent`.
    static void pick(QWidget *parent, const Options &options, Done done)
    {
        if (script().answer(parent, options, done))
            return;
        auto *dialog = new Dialog(options, parent ? parent->window() : nullptr);
        open(parent, dialog, [dialog, done](bool accepted) {
            if (done)
                done(accepted ? std::optional<Value>(dialog->value()) : std::nullopt);
        });
    }

    // Tests: the next picker of this kind answers `answer` (nothing: cancelled) without showing
    // a dialog. Answers queue up.
    static void setNextAnswer(std::optional<Value> answer) { script().setNextAnswer(answer); }
    // Tests: what the pickers of this kind were asked, oldest first.
    static QList<Options> requests() { return script().requests(); }
    // Tests: forgets the queued answers and the requests.
    static void reset() { script().reset(); }

private:
    static Script<Value, Options> &script()
    {
        static Script<Value, Options> s;
        return s;
    }
};

} // namespace pickers
