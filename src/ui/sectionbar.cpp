/*
 * Builds one fixed-height label as a section heading; its text is plain, so markup in a title
 * shows literally.
 */
#include "ui/sectionbar.h"

#include <QLabel>

QLabel *sectionBar(const QString &title)
{
    auto *bar = new QLabel(title);
    bar->setTextFormat(Qt::PlainText);
    bar->setFixedHeight(34);
    bar->setStyleSheet(QStringLiteral(
        "QLabel { background: #323645; color: white; font-weight: bold; border-radius: 6px;"
        " padding-left: 12px; }"));
    return bar;
}
