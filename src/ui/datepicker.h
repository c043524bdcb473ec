#pragma once

#include "ui/pickerdialog.h"

#include <QDate>
#include <QList>

#include <functional>
#include <optional>

class QCalendarWidget;

// The date picker of the forms: a small modal dialog with a month calendar and OK and CANCEL,
// in the program's dark colours. It does not block: the answer comes through `done`.
//
//     DatePicker::pick(this, {Clock::today(), QDate(2000, 1, 1), QDate(5000, 1, 1)},
//         [this](std::optional<QDate> picked) { if (picked) ... });
//
// Tests script the answers (KeePassXC's MessageBox::setNextAnswer): a queued answer is given on
// the next turn of the event loop and no dialog is shown; without one the real dialog opens.
class DatePicker {
public:
    struct Options {
        QDate initial; // the date the picker opens on; invalid: today (the Clock seam)
        QDate first; // the first date that can be picked; invalid: no limit
        QDate last; // the last one; invalid: no limit
        bool operator==(const Options &other) const = default;
    };
    // The picked date, or nothing when the user cancelled.
    using Done = std::function<void(std::optional<QDate> picked)>;

    // Opens the picker over `parent`'s window. `done` runs once, unless `parent` has gone by
    // then; the dialog closes with `parent`.
    static void pick(QWidget *parent, const Options &options, Done done);

    // Tests: the next picker answers `answer` (nothing: cancelled) without showing a dialog.
    // Answers queue up.
    static void setNextAnswer(std::optional<QDate> answer);
    // Tests: what the pickers were asked, oldest first.
    static QList<Options> requests();
    // Tests: forgets the queued answers and the requests.
    static void reset();
};

// The dialog the picker shows. OK (or a double click on a day) gives the selected date; CANCEL,
// Escape or closing the window give nothing.
class DatePickerDialog : public PickerDialog {
    Q_OBJECT
public:
    explicit DatePickerDialog(const DatePicker::Options &options, QWidget *parent = nullptr);

    QCalendarWidget *calendar() const { return calendar_; }

private:
    QCalendarWidget *calendar_;
};
