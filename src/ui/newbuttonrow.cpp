/*
 * Pushes the given button to the right end of a new row, which becomes its parent, and gives it
 * the card-coloured look.
 */
#include "ui/newbuttonrow.h"

#include "ui/buttonlook.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QPushButton>

QWidget *newButtonRow(QPushButton *button)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(button);
    buttonlook::apply(button, buttonlook::filled(theme::card));
    button->setMinimumHeight(36);
    return row;
}
