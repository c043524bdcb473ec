#pragma once

#include "ui/pickerdialog.h"

#include <QDate>
#include <QList>


class QCalendarWidget;

struct DatePickerOptions {
    QDate initial; // the date the picker opens on; invalid: today (the Clock seam)
    QDate first; // the first date that can be picked; invalid: no limit
    QDate last; // the last one; invalid: no limit
    bool operator==(const DatePickerOptions &other) const = default;
};
class DatePickerDialog;

// The date picker of the forms: a small modal dialog with a month calendar and OK and CANCEL,
// in the program's dark colours. It does not block: the answer comes through `done`.
//
//     DatePicker::pick(this, {Clock::today(), QDate(2000, 1, 1), QDate(5000, 1, 1)},
//         [this](std::optional<QDate> picked) { if (picked) ... });
//
// Tests script the answers (KeePassXC's MessageBox::setNextAnswer): a queued answer is given on
// the next turn of the event loop and no dialog is shown; without one the real dialog opens.
// pick, setNextAnswer, requests and reset: see pickers::Picker.
class DatePicker : public pickers::Picker<QDate, DatePickerOptions, DatePickerDialog> {
public:
    using Options = DatePickerOptions;
};

// The dialog the picker shows. It opens with the keys in the calendar (the arrow keys move the
// day, digits type a date, also when typed on OK or CANCEL); Tab goes calendar, OK, CANCEL. OK,
// Enter or a double click on a day give the selected date; CANCEL, Escape or closing the window
// give nothing.
class DatePickerDialog : public PickerDialog {
    Q_OBJECT
public:
    explicit DatePickerDialog(const DatePicker::Options &options, QWidget *parent = nullptr);

    QCalendarWidget *calendar() const { return calendar_; }
    QDate value() const;

protected:
    QWidget *typingTarget() const override;

private:
    QCalendarWidget *calendar_;
};
