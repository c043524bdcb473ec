/*
 * Builds a dialog's content from two spin boxes and a pair of exclusive buttons, and converts
 * between its 12-hour display and a QTime. The widgets hold the only copy of the time: setTime()
 * writes it into them and time() reads it back. lastNumber_ is shared state: the number boxes
 * report their focus through a callback that sets it, and typingTarget() hands it to PickerDialog.
 * The constructor connects the button group before it calls setTime(), because the toggle handler
 * is what gives the chosen half its place in the Tab order.
 */
#include "ui/timepicker.h"

#include "ui/buttonlook.h"
#include "ui/icons.h"
#include "ui/seams.h"
#include "ui/theme.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr char32_t chevronUp = 0xF077;
constexpr char32_t chevronDown = 0xF078;

// A number of the picker. Minutes keep their two digits (9:05, not 9:5). Its text is selected
// whenever it gets the focus by other means than a click (the picker opening, Tab, a digit typed
// on a button), so that what is typed replaces it.
class TimeNumberBox : public QSpinBox {
public:
    explicit TimeNumberBox(bool twoDigits)
        : twoDigits_(twoDigits)
    {
    }
    // Called on each focus gain, by mouse too, and may be left empty. A plain callback spares this
    // local class Q_OBJECT and a signal.
    std::function<void()> focused;

protected:
    QString textFromValue(int value) const override
    {
        // The width pads with zeros: 5 becomes "05" with two digits and "5" with one; 12 is "12"
        // either way.
        return QStringLiteral("%1").arg(value, twoDigits_ ? 2 : 1, 10, QLatin1Char('0'));
    }
    void focusInEvent(QFocusEvent *event) override
    {
        // The base handler goes first, so the selection made here is the last word. After a click
        // nothing is selected here, and the cursor stays where the mouse put it.
        QSpinBox::focusInEvent(event);
        if (event->reason() != Qt::MouseFocusReason)
            selectAll();
        if (focused)
            focused();
    }

private:
    bool twoDigits_;
};

QToolButton *arrowButton(char32_t glyph, const QString &name)
{
    auto *button = new QToolButton;
    button->setIcon(Icons::icon(glyph, theme::text, 16));
    button->setIconSize(QSize(16, 16));
    // Holding the arrow down repeats clicked(), so the number keeps stepping.
    button->setAutoRepeat(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    buttonlook::Look look = buttonlook::textOnly();
    look.padding = QStringLiteral("4px 28px");
    buttonlook::apply(button, look);
    // Clicked only: Tab goes from the number to the next number, never to an arrow, where the
    // digits typed next would be lost.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A number with an arrow above and below it.
QWidget *column(QSpinBox *box, const QString &what)
{
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Past its end a number starts again: 59 minutes step up to 0, 12 hours to 1. Neither the
    // other number nor AM/PM is carried along.
    box->setWrapping(true);
    box->setAlignment(Qt::AlignCenter);
    box->setAccessibleName(what);
    box->setFixedWidth(96);
    QFont big = box->font();
    big.setPixelSize(40);
    box->setFont(big);
    // The unfocused border has the background's colour instead of being absent, so that gaining
    // the focus recolours it without changing the box's size.
    box->setStyleSheet(QStringLiteral(
        "QSpinBox { background: #282A37; color: white; border: 2px solid #282A37;"
        " border-radius: 8px; padding: 4px; selection-background-color: #2196F3; }"
        "QSpinBox:focus { border-color: %1; }")
                           .arg(theme::focus.name()));

    // Without a parent until the caller's layout takes it; its own layout makes the box and both
    // arrows its children.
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
    // The checked state is the choice itself: time() reads it from the PM button.
    button->setCheckable(true);
    button->setMinimumSize(64, 40);
    buttonlook::Look look = buttonlook::textOnly();
    look.padding = QStringLiteral("6px 12px");
    look.declarations = QStringLiteral("font-weight: bold;");
    look.rules = QStringLiteral("QPushButton:checked { background: %1; border-color: %1; }")
                     .arg(theme::primary.name());
    buttonlook::apply(button, look);
    // Enter on AM or PM presses OK, not the half-day button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The boxes and buttons start without a parent and get one from the layouts. lastNumber_ takes
// hour_ from its default initialiser, which relies on being declared after hour_.
TimePickerDialog::TimePickerDialog(const TimePicker::Options &options, QWidget *parent)
    : PickerDialog(QStringLiteral("timePicker"), QStringLiteral("Select time"), parent)
    , hour_(new TimeNumberBox(false))
    , minute_(new TimeNumberBox(true))
    , am_(halfDayButton(QStringLiteral("AM")))
    , pm_(halfDayButton(QStringLiteral("PM")))
{
    setStyleSheet(QStringLiteral("QDialog#timePicker { background: #323645; }"
                                 "QLabel { color: white; }"));
    // Midnight and noon both show as 12; setTime() and time() translate to and from 0 to 23.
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

    // A digit typed on a button goes to the number last edited.
    static_cast<TimeNumberBox *>(hour_)->focused = [this] { lastNumber_ = hour_; };
    static_cast<TimeNumberBox *>(minute_)->focused = [this] { lastNumber_ = minute_; };

    // AM and PM are one stop of Tab, the half chosen; the arrow keys (or A and P) choose.
    auto *group = new QButtonGroup(this);
    // Checking one half unchecks the other, and a click on the checked half leaves it checked, so
    // one is chosen at all times once setTime() has run.
    group->setExclusive(true);
    group->addButton(am_);
    group->addButton(pm_);
    am_->setFocusPolicy(Qt::NoFocus);
    pm_->setFocusPolicy(Qt::NoFocus);
    // Runs for both halves when the choice moves, so the Tab stop moves with it.
    connect(group, &QButtonGroup::buttonToggled, this, [](QAbstractButton *button, bool checked) {
        button->setFocusPolicy(checked ? Qt::TabFocus : Qt::NoFocus);
    });
    am_->installEventFilter(this);
    pm_->installEventFilter(this);

    const QTime initial = options.initial.isValid() ? options.initial : Clock::now().time();
    // Has to follow the connection above: the toggle it causes gives the first chosen half its Tab
    // focus.
    setTime(initial);
    hour_->setFocus();
}

bool TimePickerDialog::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == am_ || watched == pm_) && event->type() == QEvent::KeyPress) {
        QPushButton *half = nullptr;
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
        case Qt::Key_A:
            half = am_;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
        case Qt::Key_P:
            half = pm_;
            break;
        default:
            break;
        }
        if (half) {
            // The click moves the choice, and the focus must follow it, or it would stay on the
            // half that has just left the Tab order. Returning true keeps the button from handling
            // the key as well.
            half->click();
            half->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return PickerDialog::eventFilter(watched, event);
}

QWidget *TimePickerDialog::typingTarget() const
{
    return lastNumber_;
}

QTime TimePickerDialog::time() const
{
    // 12 counts as 0 before the half is added: 12 AM gives 0, 12 PM gives 12, 9 PM gives 21.
    const int hour = hour_->value() % 12 + (pm_->isChecked() ? 12 : 0);
    return QTime(hour, minute_->value());
}

void TimePickerDialog::setTime(QTime time)
{
    // The reverse of time(): 21:15 shows 9, 15 and PM; 0:05 leaves 0, shown as 12, with 05 and AM.
    // Seconds are dropped.
    const int hour = time.hour() % 12;
    hour_->setValue(hour == 0 ? 12 : hour);
    minute_->setValue(time.minute());
    (time.hour() < 12 ? am_ : pm_)->setChecked(true);
}
