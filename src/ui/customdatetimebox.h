#pragma once

#include "ui/barrierdialog.h"

#include <QColor>
#include <QDate>
#include <QDialog>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QLabel;
class QToolButton;

// A month calendar that picks one date or a range of dates between a first and a last
// selectable date. Clicking the title zooms out to the months of the year and then to the years
// of the decade; clicking a month or a year zooms back in. Painted in one widget (no widget per
// cell); texts are white. Tab reaches it: the keys move a day marked by a ring in the focus colour
// (the arrow keys by a day and a week, Page Up and Page Down by a month, Home and End to the
// month's ends, within the selectable dates), and Enter or Space click that day.
class RangeCalendar : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Single, Range };
    enum class View { Month, Year, Decade };

    explicit RangeCalendar(QWidget *parent = nullptr);

    void setDateRange(QDate first, QDate last);
    QDate firstDate() const { return first_; }
    QDate lastDate() const { return last_; }
    bool isSelectable(QDate date) const;

    Mode mode() const { return mode_; }
    void setMode(Mode mode);

    // The selection. In Single mode only the start counts; in Range mode the end is invalid
    // while the range has no end yet (after the first click of a new range).
    void setSelectedDate(QDate date);
    void setSelectedRange(QDate start, QDate end);
    void clearSelection();
    QDate selectionStart() const { return start_; }
    QDate selectionEnd() const { return end_; }
    // The selection as an opaque value: a QDate (Single) or a QVariantList {start, end} (Range);
    // invalid when nothing is selected.
    QVariant value() const;

    // The month shown (any date in it).
    void setDisplayDate(QDate date);
    QDate displayDate() const { return display_; }
    View view() const { return view_; }
    QString title() const;

    // Invalid (the default) leaves the background to whatever stands behind the calendar.
    void setBackground(const QColor &color);
    QColor background() const { return background_; }

    // Where the day cell of `date` stands in the month view, in widget coordinates; empty when
    // the date is not in the month shown or another view is up.
    QRect cellRect(QDate date) const;
    QRect titleRect() const;
    QRect previousRect() const;
    QRect nextRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The user changed the selection by clicking a day.
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    QRect gridRect() const;
    QDate firstShownDay() const;
    QRect cellAt(int row, int column, int rows, int columns, int top) const;
    void step(int direction);
    bool canStep(int direction) const;
    void clickDay(QDate date);
    void moveCursor(QDate date);

    QDate first_;
    QDate last_;
    Mode mode_ = Mode::Single;
    View view_ = View::Month;
    QDate start_;
    QDate end_;
    QDate display_;
    QColor background_;
    QPoint hover_ {-1, -1};
    QDate cursor_; // the day the keys are on
};

// The modal date-range box of the dashboard: four quick ranges on the left ("Today",
// "Last 7 Day", "Last Month", "Custom"), a calendar from 21 January 2020 to today with OK and
// CANCEL on the right. It returns nothing: it reports a start and an end text through callbacks
// as soon as the user chooses, and reports OK through a third; the caller keeps the texts and
// closes the box from `onSubmit`. CANCEL, Escape or a click outside the box close it with no
// callback.
//
// The quick ranges report the date at midnight as "yyyy-MM-dd HH:mm:ss.zzz"; a range clicked in
// the "Custom" view reports "yyyy-MM-dd". "Today" comes from the Clock seam.
//
// Only the chosen quick range is marked: filled, and the one stop of Tab among them (the arrow
// keys choose another, and the focus follows the choice, so no other button keeps its ring).
// Tab goes the chosen range, the calendar, OK, CANCEL; Enter presses OK, or CANCEL when it has
// the focus.
class CustomDatetimebox : public BarrierDialog {
    Q_OBJECT
public:
    using SubmitCallback = std::function<void(const QVariant &selection)>;
    using TextCallback = std::function<void(const QString &text)>;

    enum QuickRange { Today = 0, Last7Days = 1, LastMonth = 2, Custom = 3 };

    CustomDatetimebox(SubmitCallback onSubmit, TextCallback onStart, TextCallback onEnd,
        QWidget *parent = nullptr);

    int quickRange() const { return quickRange_; }
    std::optional<QString> pickedStart() const { return pickedStart_; }
    std::optional<QString> pickedEnd() const { return pickedEnd_; }

    QPushButton *quickButton(int range) const { return quickButtons_[range]; }
    QPushButton *okButton() const { return ok_; }
    QPushButton *cancelButton() const { return cancel_; }
    RangeCalendar *calendar() const { return calendar_; }

    // "2027-03-03 00:00:00.000": the date at midnight, as the quick ranges report it.
    static QString midnightText(QDate date);
    // The date of year, month and day where the month and the day may leave their range and
    // roll over as a calendar counts: month 0 is December of the year before, day 0 the last day
    // of the month before, and a day beyond the month's length runs into the next month.
    static QDate rolledDate(int year, int month, int day);
    static QDate firstSelectableDate() { return QDate(2020, 1, 21); }

protected:
    // The box with the buttons and the calendar, centred over the window.
    QRect placePanel(const QSize &window) override;
    // The arrow keys on the chosen quick range.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseQuickRange(int range);
    void calendarChanged();
    void rebuild();

    SubmitCallback onSubmit_;
    TextCallback onStart_;
    TextCallback onEnd_;

    // The range that "Last Month" hands to its calendar view.
    struct PickerController {
        QDate start;
        QDate end;
    } pickerController_;
    int quickRange_ = Today;
    std::optional<QString> pickedStart_;
    std::optional<QString> pickedEnd_;

    QPushButton *quickButtons_[4];
    RangeCalendar *calendar_;
    QPushButton *ok_;
    QPushButton *cancel_;
};
