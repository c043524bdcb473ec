#include "ui/timepicker.h"

#include "ui/buttonlook.h"
#include "ui/icons.h"
#include "ui/seams.h"
#include "ui/theme.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char32_t chevronUp = 0xF077;
constexpr char32_t chevronDown = 0xF078;

// Minutes keep their two digits: 9:05, not 9:5.
class TwoDigitSpinBox : public QSpinBox {
protected:
    QString textFromValue(int value) const override
    {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    }
};

QToolButton *arrowButton(char32_t glyph, const QString &name)
{
    auto *button = new QToolButton;
    button->setIcon(Icons::icon(glyph, theme::text, 16));
    button->setIconSize(QSize(16, 16));
    button->setAutoRepeat(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    buttonlook::Look look = buttonlook::textOnly();
    look.padding = QStringLiteral("4px 28px");
    buttonlook::apply(button, look);
    return button;
}

// A number with an arrow above and below it.
QWidget *column(QSpinBox *box, const QString &what)
{
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setWrapping(true);
    box->setAlignment(Qt::AlignCenter);
    box->setAccessibleName(what);
    box->setFixedWidth(96);
    QFont big = box->font();
    big.setPixelSize(40);
    box->setFont(big);
    box->setStyleSheet(QStringLiteral(
        "QSpinBox { background: #282A37; color: white; border: 2px solid #282A37;"
        " border-radius: 8px; padding: 4px; selection-background-color: #2196F3; }"
        "QSpinBox:focus { border-color: %1; }")
                           .arg(theme::focus.name()));

    auto *widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *up = arrowButton(chevronUp, QStringLiteral("More ") + what);
    auto *down = arrowButton(chevronDown, QStringLiteral("Less ") + what);
    layout->addWidget(up, 0, Qt::AlignHCenter);
    layout->addWidget(box);
    layout->addWidget(down, 0, Qt::AlignHCenter);
    QObject::connect(up, &QToolButton::clicked, box, &QSpinBox::stepUp);
    QObject::connect(down, &QToolButton::clicked, box, &QSpinBox::stepDown);
    return widget;
}

QPushButton *halfDayButton(const QString &text)
{
    auto *button = new QPushButton(text);
    button->setCheckable(true);
    button->setMinimumSize(64, 40);
    buttonlook::Look look = buttonlook::textOnly();
    look.padding = QStringLiteral("6px 12px");
    look.declarations = QStringLiteral("font-weight: bold;");
    look.rules = QStringLiteral("QPushButton:checked { background: %1; border-color: %1; }")
                     .arg(theme::primary.name());
    buttonlook::apply(button, look);
    return button;
}

} // namespace

TimePickerDialog::TimePickerDialog(const TimePicker::Options &options, QWidget *parent)
    : PickerDialog(QStringLiteral("timePicker"), QStringLiteral("Select time"), parent)
    , hour_(new QSpinBox)
    , minute_(new TwoDigitSpinBox)
    , am_(halfDayButton(QStringLiteral("AM")))
    , pm_(halfDayButton(QStringLiteral("PM")))
{
    setStyleSheet(QStringLiteral("QDialog#timePicker { background: #323645; }"
                                 "QLabel { color: white; }"));
    hour_->setRange(1, 12);
    minute_->setRange(0, 59);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    row->addWidget(column(hour_, QStringLiteral("hour")));
    auto *colon = new QLabel(QStringLiteral(":"));
    QFont big = colon->font();
    big.setPixelSize(40);
    big.setBold(true);
    colon->setFont(big);
    row->addWidget(colon);
    row->addWidget(column(minute_, QStringLiteral("minutes")));
    row->addSpacing(12);
    auto *halfDay = new QVBoxLayout;
    halfDay->setSpacing(8);
    halfDay->addStretch(1);
    halfDay->addWidget(am_);
    halfDay->addWidget(pm_);
    halfDay->addStretch(1);
    row->addLayout(halfDay);
    setContent(content);

    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(am_);
    group->addButton(pm_);

    const QTime initial = options.initial.isValid() ? options.initial : Clock::now().time();
    setTime(initial);
    hour_->setFocus();
}

QTime TimePickerDialog::time() const
{
    const int hour = hour_->value() % 12 + (pm_->isChecked() ? 12 : 0);
    return QTime(hour, minute_->value());
}

void TimePickerDialog::setTime(QTime time)
{
    const int hour = time.hour() % 12;
    hour_->setValue(hour == 0 ? 12 : hour);
    minute_->setValue(time.minute());
    (time.hour() < 12 ? am_ : pm_)->setChecked(true);
}
