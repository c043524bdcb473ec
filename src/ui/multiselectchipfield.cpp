#include "ui/multiselectchipfield.h"

#include "core/textform.h"
#include "ui/buttonlook.h"
#include "ui/icons.h"
#include "ui/loadfailure.h"
#include "ui/scrollbars.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int chipHeight = 34;

// A chip is as wide chosen as not: its size keeps room for the check mark a chosen chip shows,
// so ticking one never moves the chips after it (the next one would slide under the pointer).
// Unchosen, its text stands centred in that width.
class ChipButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    // (QPushButton's minimum size hint is this hint too.)
    QSize sizeHint() const override
    {
        QSize size = QPushButton::sizeHint();
        // The room QPushButton gives an icon beside its text: the icon's width and a gap of 4.
        if (icon().isNull())
            size.rwidth() += iconSize().width() + 4;
        return size;
    }
};

QPushButton *makeChip(const QString &label)
{
    auto *chip = new ChipButton(label);
    chip->setCheckable(true);
    chip->setFixedHeight(chipHeight);
    chip->setIconSize(QSize(14, 14));
    // The program's button look, round, with a thin outline; a chosen chip is filled blue.
    buttonlook::Look look = buttonlook::filled();
    look.radius = chipHeight / 2;
    look.padding = QStringLiteral("0 14px");
    look.rules
        = QStringLiteral("QPushButton:!checked:!hover:!pressed:!focus {"
                         " border-color: #5F6373; }"
                         "QPushButton:checked { background: #2196F3; border-color: #2196F3; }");
    buttonlook::apply(chip, look);
    return chip;
}

} // namespace

MultiSelectChipField::MultiSelectChipField(const QString &title, QWidget *parent)
    : QWidget(parent)
    , title_(new QLabel(title))
    , scroll_(new QScrollArea)
    , row_(new QWidget)
    , rowLayout_(new QHBoxLayout(row_))
    , failure_(new LoadFailure)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(6);

    title_->setTextFormat(Qt::PlainText);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, theme::text);
    title_->setPalette(palette);
    layout->addWidget(title_);

    rowLayout_->setContentsMargins(0, 0, 0, 0);
    rowLayout_->setSpacing(8);
    rowLayout_->addStretch(1);
    scroll_->setWidget(row_);
    // (setWidget turns the background on; the page shows through instead.)
    row_->setAutoFillBackground(false);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->viewport()->setAutoFillBackground(false);
    styleScrollBars(scroll_);
    scroll_->setFixedHeight(chipHeight + 14); // room for the slim scroll bar under the chips
    layout->addWidget(scroll_);

    failure_->hide();
    layout->addWidget(failure_);
    connect(failure_, &LoadFailure::reloadClicked, this, &MultiSelectChipField::reloadClicked);
}

void MultiSelectChipField::setChips(const QList<Chip> &chips)
{
    qDeleteAll(buttons_);
    buttons_.clear();
    chips_ = chips;
    for (int i = 0; i < chips_.size(); ++i) {
        QPushButton *chip = makeChip(screenText(chips_.at(i).label));
        // The button's own toggle is undone: the selection decides what it shows.
        connect(chip, &QPushButton::clicked, this, [this, i] { tap(i); });
        rowLayout_->insertWidget(i, chip);
        buttons_.append(chip);
    }
    setSelection(selection_);
}

void MultiSelectChipField::setSelection(const QList<qint64> &values)
{
    QList<qint64> kept;
    for (qint64 value : values) {
        const bool hasChip = std::any_of(
            chips_.cbegin(), chips_.cend(), [value](const Chip &c) { return c.value == value; });
        if (hasChip && !kept.contains(value))
            kept.append(value);
    }
    selection_ = kept;
    showSelection();
}

void MultiSelectChipField::tap(int index)
{
    if (index < 0 || index >= chips_.size())
        return;
    const qint64 value = chips_.at(index).value;
    if (selection_.contains(value))
        selection_.removeAll(value);
    else
        selection_.append(value);
    showSelection();
    Q_EMIT tapped(selection_);
}

void MultiSelectChipField::setUnavailable(const QString &message)
{
    failure_->setText(message);
    failure_->setVisible(!message.isEmpty());
    scroll_->setVisible(message.isEmpty());
}

bool MultiSelectChipField::isUnavailable() const
{
    return !failure_->text().isEmpty();
}

QLabel *MultiSelectChipField::unavailableLabel() const
{
    return failure_->label();
}

void MultiSelectChipField::showSelection()
{
    for (int i = 0; i < buttons_.size(); ++i) {
        const bool chosen = selection_.contains(chips_.at(i).value);
        QAbstractButton *chip = buttons_.at(i);
        chip->setChecked(chosen);
        chip->setIcon(chosen ? Icons::icon(Icons::Glyph::Check, Qt::white, 14) : QIcon());
        chip->setAccessibleDescription(chosen ? QStringLiteral("chosen") : QString());
    }
}
