#pragma once

#include "ui/pickerdialog.h"

#include <QList>
#include <QTime>

#include <functional>
#include <optional>

class QSpinBox;

// The time picker of the forms, beside the date picker: a small modal dialog with the hour, the
// minutes and AM/PM, and OK and CANCEL, in the program's dark colours. It does not block: the
// answer comes through `done`. The text a page writes for the answer is timeofday::text
// (core/timeofday.h): "9:15 PM".
//
//     TimePicker::pick(this, {}, [this](std::optional<QTime> picked) {
//         if (picked)
//             controller->setText(timeofday::text(*picked));
//     });
//
// Tests script the answers as for the date picker: a queued answer is given on the next turn of
// the event loop and no dialog is shown; without one the real dialog opens.
class TimePicker {
public:
    struct Options {
        QTime initial; // the time the picker opens on; invalid: now (the Clock seam)
        bool operator==(const Options &other) const = default;
    };
    // The picked time (whole minutes), or nothing when the user cancelled.
    using Done = std::function<void(std::optional<QTime> picked)>;

    // Opens the picker over `parent`'s window. `done` runs once, unless `parent` has gone by
    // then; the dialog closes with `parent`.
    static void pick(QWidget *parent, const Options &options, Done done);

    // Tests: the next picker answers `answer` (nothing: cancelled) without showing a dialog.
    // Answers queue up.
    static void setNextAnswer(std::optional<QTime> answer);
    // Tests: what the pickers were asked, oldest first.
    static QList<Options> requests();
    // Tests: forgets the queued answers and the requests.
    static void reset();
};

// The dialog the picker shows: the hour (1 to 12) and the minutes (00 to 59), each turned by the
// arrows above and below it, the wheel, the arrow keys or typing, and AM and PM. OK (or Enter)
// gives the time shown; CANCEL, Escape or closing the window give nothing.
class TimePickerDialog : public PickerDialog {
    Q_OBJECT
public:
    explicit TimePickerDialog(const TimePicker::Options &options, QWidget *parent = nullptr);

    // The time shown, in whole minutes.
    QTime time() const;
    void setTime(QTime time);

    QSpinBox *hourBox() const { return hour_; }
    QSpinBox *minuteBox() const { return minute_; }
    QPushButton *amButton() const { return am_; }
    QPushButton *pmButton() const { return pm_; }

private:
    QSpinBox *hour_;
    QSpinBox *minute_;
    QPushButton *am_;
    QPushButton *pm_;
};
