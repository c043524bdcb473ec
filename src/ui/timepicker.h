#pragma once

#include "ui/pickerdialog.h"

#include <QList>
#include <QTime>


class QSpinBox;

struct TimePickerOptions {
    QTime initial; // the time the picker opens on; invalid: now (the Clock seam)
    bool operator==(const TimePickerOptions &other) const = default;
};
class TimePickerDialog;

// The time picker of the forms, beside the date picker: a small modal dialog with the hour, the
// minutes and AM/PM, and OK and CANCEL, in the program's dark colours. It does not block: the
// answer (whole minutes) comes through `done`. The text a page writes for it is timeofday::text
// (core/timeofday.h): "9:15 PM".
//
//     TimePicker::pick(this, {}, [this](std::optional<QTime> picked) {
//         if (picked)
//             controller->setText(timeofday::text(*picked));
//     });
//
// Tests script the answers as for the date picker: a queued answer is given on the next turn of
// the event loop and no dialog is shown; without one the real dialog opens.
// pick, setNextAnswer, requests and reset: see pickers::Picker.
class TimePicker : public pickers::Picker<QTime, TimePickerOptions, TimePickerDialog> {
public:
    using Options = TimePickerOptions;
};

// The dialog the picker shows: the hour (1 to 12) and the minutes (00 to 59), each turned by the
// arrows above and below it, the wheel, the arrow keys or typing, and AM and PM. It opens with the
// hour's text selected. Tab goes hour, minutes, AM/PM (one stop, the half chosen; the arrow keys
// or A and P choose), OK, CANCEL; the arrows are clicked only. A digit typed on a button goes to
// the number last edited. OK (or Enter) gives the time shown; CANCEL, Escape or closing the
// window give nothing.
class TimePickerDialog : public PickerDialog {
    Q_OBJECT
public:
    explicit TimePickerDialog(const TimePicker::Options &options, QWidget *parent = nullptr);

    // The time shown, in whole minutes.
    QTime time() const;
    QTime value() const { return time(); }
    void setTime(QTime time);

    QSpinBox *hourBox() const { return hour_; }
    QSpinBox *minuteBox() const { return minute_; }
    QPushButton *amButton() const { return am_; }
    QPushButton *pmButton() const { return pm_; }

protected:
    QWidget *typingTarget() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSpinBox *hour_;
    QSpinBox *minute_;
    QPushButton *am_;
    QPushButton *pm_;
    QSpinBox *lastNumber_ = hour_;
};
