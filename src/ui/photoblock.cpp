/*
 * Lays out a title bar above a row with a button and a label, and keeps the label's text cut to
 * the width it has. setText and setMessage store the full strings, then fitText derives the
 * label's text, colour and tooltip from them. An event filter on the label runs fitText again at
 * each resize, so widening the row brings back characters cut earlier.
 */
#include "ui/photoblock.h"

#include "ui/buttonlook.h"
#include "ui/cutline.h"
#include "ui/sectionbar.h"
#include "ui/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PhotoBlock::PhotoBlock(const QString &title, Frame frame, QWidget *parent)
    : QWidget(parent)
    , choose_(new QPushButton(QStringLiteral("Choose File")))
    , label_(new QLabel)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    if (frame != Frame::None) {
        // The style sheet selects by this name, so the border stays off the child widgets.
        setObjectName(QStringLiteral("PhotoBlockFrame"));
        // Without this attribute a QWidget subclass does not paint its style sheet border.
        setAttribute(Qt::WA_StyledBackground);
        const QColor border = frame == Frame::GreenFramed ? theme::editButton : theme::card;
        setStyleSheet(
            QStringLiteral("#PhotoBlockFrame { border: 2px solid %1; border-radius: 8px; }")
                .arg(border.name()));
        layout->setContentsMargins(2, 2, 2, 10);
    }

    QLabel *bar = sectionBar(title);
    bar->setObjectName(QStringLiteral("PhotoBlockBar"));
    layout->addWidget(bar);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 4, 0);
    choose_->setMinimumHeight(34);
    // A shade lighter than the bar above it, so that it reads as a button on it.
    buttonlook::Look look = buttonlook::filled(theme::card.lighter(130));
    look.padding = QStringLiteral("0 14px");
    buttonlook::apply(choose_, look);
    row->addWidget(choose_);
    label_->setTextFormat(Qt::PlainText);
    // The label takes the room left and never asks for more: long names are cut, not the row.
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label_->setMinimumWidth(0);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, theme::text);
    label_->setPalette(palette);
    label_->installEventFilter(this);
    row->addWidget(label_, 1);
    layout->addLayout(row);

    connect(choose_, &QPushButton::clicked, this, &PhotoBlock::chooseClicked);
}

void PhotoBlock::setText(const QString &text)
{
    text_ = text;
    // A new text also ends a message still showing, since fitText prefers a non-empty message.
    message_.clear();
    fitText();
}

void PhotoBlock::setMessage(const QString &message)
{
    message_ = message;
    fitText();
}

bool PhotoBlock::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == label_ && event->type() == QEvent::Resize)
        fitText();
    // The resize is only observed; the label still handles it.
    return QWidget::eventFilter(watched, event);
}

void PhotoBlock::fitText()
{
    const QString &shown = message_.isEmpty() ? text_ : message_;
    QPalette palette = label_->palette();
    palette.setColor(
        QPalette::WindowText, message_.isEmpty() ? theme::text : theme::error.lighter(140));
    label_->setPalette(palette);
    label_->setToolTip(shown);
    // With no width yet the whole text is set, and the later resize cuts it. The Ignored size
    // policy keeps the new text from changing the width again.
    const int room = label_->width();
    label_->setText(room > 0 ? cutline::elided(shown, label_->fontMetrics(), room) : shown);
}
