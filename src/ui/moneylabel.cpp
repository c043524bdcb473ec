/*
 * Lays two plain-text labels side by side with no gap, so they read as one line; the strings live
 * only in the labels, and text() joins them.
 */
#include "ui/moneylabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

MoneyLabel::MoneyLabel(const QString &prefix, QWidget *parent)
    : QWidget(parent)
    , prefix_(new QLabel(prefix))
    , amount_(new QLabel)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QLabel *part : {prefix_, amount_}) {
        part->setTextFormat(Qt::PlainText);
        layout->addWidget(part);
    }
    layout->addStretch(1);
    setAccessibleName(prefix);
}

void MoneyLabel::setAmount(const QString &amount)
{
    amount_->setText(amount);
    // Set after the label, because text() reads it back: "Total: ৳" and "1500.0" give one name for
    // screen readers.
    setAccessibleName(text());
}

QString MoneyLabel::amount() const
{
    return amount_->text();
}

QString MoneyLabel::text() const
{
    return prefix_->text() + amount_->text();
}

void MoneyLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        prefix_->setFont(font());
        amount_->setFont(font());
    }
    QWidget::changeEvent(event);
}
