#include "ui/outcomecheck.h"

#include "ui/buttonlook.h"
#include "ui/crud.h"
#include "ui/elidedlabel.h"
#include "ui/loadfailure.h"
#include "ui/theme.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

void whiteText(QWidget *label, bool italic)
{
    QPalette palette = label->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, theme::text);
    label->setPalette(palette);
    QFont font = label->font();
    font.setItalic(italic);
    label->setFont(font);
}

} // namespace

OutcomeCheck::OutcomeCheck(QWidget *parent)
    : QWidget(parent)
    , heading_(new FigureLabel)
    , lines_(new QVBoxLayout)
    , reload_(new QPushButton(LoadFailure::reloadText()))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 4, 10, 4);
    layout->setSpacing(6);
    whiteText(heading_, false);
    layout->addWidget(heading_);
    lines_->setContentsMargins(12, 0, 0, 0);
    lines_->setSpacing(2);
    layout->addLayout(lines_);
    buttonlook::apply(reload_, buttonlook::filled());
    reload_->setMinimumSize(120, 36);
    layout->addWidget(reload_, 0, Qt::AlignHCenter);
    connect(reload_, &QPushButton::clicked, this, &OutcomeCheck::reloadClicked);
    setState(State::None);
}

void OutcomeCheck::checking()
{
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
    qDeleteAll(lineLabels_);
    lineLabels_.clear();
    for (const QString &line : lines) {
        auto *label = new FigureLabel(line);
        whiteText(label, false);
        lines_->addWidget(label);
        lineLabels_.append(label);
    }
    heading_->setText(heading);
    whiteText(heading_, waiting);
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
    const bool changed = state != state_;
    state_ = state;
    reload_->setVisible(state == State::Failed);
    setVisible(state != State::None);
    if (changed)
        Q_EMIT stateChanged();
}
