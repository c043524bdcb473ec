#include "ui/datepicker.h"

#include "ui/icons.h"
#include "ui/seams.h"
#include "ui/theme.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QQueue>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct PickerState {
    QQueue<std::optional<QDate>> answers;
    QList<DatePicker::Options> requests;
};

PickerState &state()
{
    static PickerState s;
    return s;
}

QDate clamped(QDate date, QDate first, QDate last)
{
    if (first.isValid() && date < first)
        return first;
    if (last.isValid() && date > last)
        return last;
    return date;
}

QPushButton *dialogButton(const QString &text)
{
    auto *button = new QPushButton(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setMinimumHeight(36);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { color: %1; background: transparent; border: none; padding: 6px 16px;"
        " font-weight: bold; }"
        "QPushButton:hover { background: rgba(255,255,255,20); border-radius: 4px; }")
                              .arg(theme::primary.lighter(130).name()));
    return button;
}

} // namespace

DatePickerDialog::DatePickerDialog(const DatePicker::Options &options, QWidget *parent)
    : QDialog(parent)
    , calendar_(new QCalendarWidget)
    , ok_(dialogButton(QStringLiteral("OK")))
    , cancel_(dialogButton(QStringLiteral("CANCEL")))
{
    setObjectName(QStringLiteral("datePicker"));
    setWindowTitle(QStringLiteral("Select date"));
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
    if (options.first.isValid() || options.last.isValid())
        calendar_->setDateRange(options.first.isValid() ? options.first : calendar_->minimumDate(),
            options.last.isValid() ? options.last : calendar_->maximumDate());
    // White month arrows in place of the style's coloured ones.
    const struct {
        const char *name;
        char32_t glyph;
    } arrows[] = {{"qt_calendar_prevmonth", 0xF053}, {"qt_calendar_nextmonth", 0xF054}};
    for (const auto &arrow : arrows) {
        if (auto *button = calendar_->findChild<QToolButton *>(QLatin1String(arrow.name)))
            button->setIcon(Icons::icon(arrow.glyph, theme::text, 14));
    }
    calendar_->setMinimumSize(320, 240);

    const QDate initial = options.initial.isValid() ? options.initial : Clock::today();
    calendar_->setSelectedDate(clamped(initial, options.first, options.last));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 8);
    layout->setSpacing(8);
    layout->addWidget(calendar_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addWidget(ok_);
    layout->addLayout(buttons);

    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
}

void DatePicker::pick(QWidget *parent, const Options &options, Done done)
{
    state().requests.append(options);
    const bool hasParent = parent != nullptr;
    QPointer<QWidget> guard(parent);
    // `done` runs only while the page that asked still exists.
    const auto answer = [guard, hasParent, done](std::optional<QDate> picked) {
        if ((hasParent && !guard) || !done)
            return;
        done(picked);
    };

    if (!state().answers.isEmpty()) {
        const std::optional<QDate> scripted = state().answers.dequeue();
        QTimer::singleShot(0, [answer, scripted] { answer(scripted); });
        return;
    }

    auto *dialog = new DatePickerDialog(options, parent ? parent->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    const QMetaObject::Connection finished
        = QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answer](int result) {
              answer(result == QDialog::Accepted
                      ? std::optional<QDate>(dialog->calendar()->selectedDate())
                      : std::nullopt);
          });
    // The dialog goes with the page. A widget's destroyed() comes while it is still being taken
    // apart, before the guard above sees it gone: the answer is cut off first.
    if (parent)
        QObject::connect(parent, &QObject::destroyed, dialog, [dialog, finished] {
            QObject::disconnect(finished);
            dialog->close();
        });
    dialog->open();
}

void DatePicker::setNextAnswer(std::optional<QDate> answer)
{
    state().answers.enqueue(answer);
}

QList<DatePicker::Options> DatePicker::requests()
{
    return state().requests;
}

void DatePicker::reset()
{
    state().answers.clear();
    state().requests.clear();
}
