/*
 * Builds a month calendar inside the shared picker dialog and reports the day selected in it. The
 * constructor does nearly all the work: it styles the calendar, applies the optional date limits,
 * then selects a starting day that respects them. The calendar widget itself holds the choice, so
 * value() reads it from there and no second copy has to be kept in step.
 */
#include "ui/datepicker.h"

#include "ui/icons.h"
#include "ui/seams.h"
#include "ui/theme.h"

#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QToolButton>

namespace {

// Brings a date inside the limits, skipping a limit that is invalid. With limits 2000-01-01 and
// 5000-01-01, 1999-12-31 becomes 2000-01-01, while a date between them comes back unchanged.
QDate clamped(QDate date, QDate first, QDate last)
{
    if (first.isValid() && date < first)
        return first;
    if (last.isValid() && date > last)
        return last;
    return date;
}

} // namespace

DatePickerDialog::DatePickerDialog(const DatePicker::Options &options, QWidget *parent)
    : PickerDialog(QStringLiteral("datePicker"), QStringLiteral("Select date"), parent)
    , calendar_(new QCalendarWidget)
{
    setStyleSheet(QStringLiteral(
        "QDialog#datePicker { background: #323645; }"
        "QCalendarWidget QWidget#qt_calendar_navigationbar { background: #282A37; }"
        "QCalendarWidget QToolButton { color: white; background: transparent; border: none;"
        " padding: 4px 8px; font-weight: bold; }"
        "QCalendarWidget QToolButton:hover { background: rgba(255,255,255,25); border-radius: 4px; "
        "}"
        "QCalendarWidget QMenu { background: #323645; color: white; }"
        "QCalendarWidget QSpinBox { background: #282A37; color: white; border: none;"
        " selection-background-color: #2196F3; }"
        "QCalendarWidget QAbstractItemView { background: #323645; color: white;"
        " selection-background-color: #2196F3; selection-color: white; outline: 0; }"
        "QCalendarWidget QAbstractItemView:disabled { color: rgba(255,255,255,60); }"));

    // A fixed locale keeps month and day names in English whatever the system language is.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    calendar_->setLocale(english);
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setGridVisible(false);
    // Weekends in the same white as the other days; the heading a little dimmer.
    QTextCharFormat days;
    days.setForeground(theme::text);
    calendar_->setWeekdayTextFormat(Qt::Saturday, days);
    calendar_->setWeekdayTextFormat(Qt::Sunday, days);
    QTextCharFormat heading;
    heading.setForeground(QColor(255, 255, 255, 160));
    heading.setBackground(theme::card);
    calendar_->setHeaderTextFormat(heading);
    // setDateRange takes both ends, so a side without a limit is filled with the calendar's own
    // bound. With no limits the range is left alone.
    if (options.first.isValid() || options.last.isValid())
        calendar_->setDateRange(options.first.isValid() ? options.first : calendar_->minimumDate(),
            options.last.isValid() ? options.last : calendar_->maximumDate());
    // White month arrows in place of the style's coloured ones.
    const struct {
        const char *name;
        char32_t glyph;
    } arrows[] = {{"qt_calendar_prevmonth", 0xF053}, {"qt_calendar_nextmonth", 0xF054}};
    for (const auto &arrow : arrows) {
        // These are object names internal to Qt's calendar; if one is not found, that arrow simply
        // keeps its default icon.
        if (auto *button = calendar_->findChild<QToolButton *>(QLatin1String(arrow.name)))
            button->setIcon(Icons::icon(arrow.glyph, theme::text, 14));
    }
    calendar_->setMinimumSize(320, 240);

    const QDate initial = options.initial.isValid() ? options.initial : Clock::today();
    // Today can lie outside the limits too: if the last date was yesterday, the calendar opens on
    // yesterday.
    calendar_->setSelectedDate(clamped(initial, options.first, options.last));

    // The calendar has the keys from the start (the dialog would give them to OK, where a typed
    // date is lost): arrows move the day, digits type a date, Enter picks it.
    setContent(calendar_);
    calendar_->setFocus();
    // A single click only selects a day; activated comes with Enter or a double click.
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
}

QDate DatePickerDialog::value() const
{
    return calendar_->selectedDate();
}

QWidget *DatePickerDialog::typingTarget() const
{
    return calendar_;
}
