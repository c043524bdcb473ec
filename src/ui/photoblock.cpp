#include "ui/photoblock.h"

#include "ui/buttonlook.h"
#include "ui/sectionbar.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PhotoBlock::PhotoBlock(const QString &title, QWidget *parent)
    : QWidget(parent)
    , choose_(new QPushButton(QStringLiteral("Choose File")))
    , text_(new QLabel)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    QLabel *bar = sectionBar(title);
    bar->setObjectName(QStringLiteral("PhotoBlockBar"));
    layout->addWidget(bar);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 0, 0);
    choose_->setMinimumHeight(34);
    // A shade lighter than the bar above it, so that it reads as a button on it.
    buttonlook::Look look = buttonlook::filled(theme::card.lighter(130));
    look.padding = QStringLiteral("0 14px");
    buttonlook::apply(choose_, look);
    row->addWidget(choose_);
    text_->setTextFormat(Qt::PlainText);
    QPalette palette = text_->palette();
    palette.setColor(QPalette::WindowText, theme::text);
    text_->setPalette(palette);
    row->addWidget(text_, 1);
    layout->addLayout(row);

    connect(choose_, &QPushButton::clicked, this, &PhotoBlock::chooseClicked);
}

void PhotoBlock::setText(const QString &text)
{
    text_->setText(text);
}

QString PhotoBlock::text() const
{
    return text_->text();
}
