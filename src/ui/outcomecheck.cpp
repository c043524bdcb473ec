/*
 * Turns the state of a check into one panel: a heading, a column of lines and a reload button.
 * Each call that changes it replaces the texts first and sets the state last, which decides what
 * is visible and tells listeners. The panel does not start a check by itself; it keeps the
 * function it was handed and calls it when the button is clicked.
 */
#include "ui/outcomecheck.h"

#include "ui/buttonlook.h"
#include "ui/checkingmark.h"
#include "ui/crud.h"
#include "ui/elidedlabel.h"
#include "ui/loadfailure.h"

#include <QPushButton>
#include <QVBoxLayout>

OutcomeCheck::OutcomeCheck(QWidget *parent)
    : QWidget(parent)
    , heading_(new FigureLabel)
    , lines_(new QVBoxLayout)
    , reload_(new QPushButton(LoadFailure::reloadText()))
{
    // The heading, line column and button are created without a parent; adding them to this layout
    // makes the panel their owner.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 4, 10, 4);
    layout->setSpacing(6);
    checkingmark::textLook(heading_, false);
    layout->addWidget(heading_);
    lines_->setContentsMargins(12, 0, 0, 0);
    lines_->setSpacing(2);
    layout->addLayout(lines_);
    buttonlook::apply(reload_, buttonlook::filled());
    reload_->setMinimumSize(120, 36);
    layout->addWidget(reload_, 0, Qt::AlignHCenter);
    connect(reload_, &QPushButton::clicked, this, [this] {
        // A copy: the check it runs sets the next one here.
        if (const std::function<void()> again = again_)
            again();
    });
    // The state is already None, so this emits nothing, but it hides the panel and its button.
    setState(State::None);
}

void OutcomeCheck::checking(std::function<void()> again)
{
    // Only stored here: the caller starts the first run itself.
    again_ = std::move(again);
    fill(crud::checkingLineText(), {}, true);
    setState(State::Checking);
}

void OutcomeCheck::held(const QString &heading, const QStringList &lines)
{
    fill(heading, lines, false);
    setState(State::Held);
}

void OutcomeCheck::failed(const QString &text)
{
    fill(text, {}, false);
    setState(State::Failed);
}

void OutcomeCheck::clear()
{
    fill(QString(), {}, false);
    setState(State::None);
}

void OutcomeCheck::fill(const QString &heading, const QStringList &lines, bool waiting)
{
    // Deleting a label also takes it out of the layout; the list must be emptied too, or
    // lineTexts() would read deleted labels.
    qDeleteAll(lineLabels_);
    lineLabels_.clear();
    for (const QString &line : lines) {
        auto *label = new FigureLabel(line);
        checkingmark::textLook(label, false);
        lines_->addWidget(label);
        lineLabels_.append(label);
    }
    heading_->setText(heading);
    checkingmark::textLook(heading_, waiting);
}

QStringList OutcomeCheck::lineTexts() const
{
    QStringList texts;
    for (const ElidedLabel *label : lineLabels_)
        texts.append(label->text());
    return texts;
}

void OutcomeCheck::setState(State state)
{
    // Compared before the overwrite: Failed to Checking emits, while Held to Held changes the
    // texts without a signal.
    const bool changed = state != state_;
    state_ = state;
    reload_->setVisible(state == State::Failed);
    setVisible(state != State::None);
    if (changed)
        Q_EMIT stateChanged();
}
