/*
 * Stacks a wrapping message over a reload button and keeps the pair in the middle of the space it
 * is given. The text lives only in the label, and a click is passed on as reloadClicked, so the
 * owner does the loading.
 */
#include "ui/loadfailure.h"

#include "ui/buttonlook.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LoadFailure::LoadFailure(const QString &text, QWidget *parent)
    : QWidget(parent)
    , label_(new QLabel(text))
    , reload_(new QPushButton(reloadText()))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);
    layout->addStretch(1);

    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    QPalette palette = label_->palette();
    // A palette holds a colour per group, so setting all three keeps the line the same in an
    // inactive window or when disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, theme::text);
    label_->setPalette(palette);
    layout->addWidget(label_);

    buttonlook::apply(reload_, buttonlook::filled());
    reload_->setMinimumSize(120, 36);
    layout->addWidget(reload_, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    connect(reload_, &QPushButton::clicked, this, &LoadFailure::reloadClicked);
}

QString LoadFailure::reloadText()
{
    return QStringLiteral("Reload");
}

void LoadFailure::setText(const QString &text)
{
    label_->setText(text);
}

QString LoadFailure::text() const
{
    return label_->text();
}
