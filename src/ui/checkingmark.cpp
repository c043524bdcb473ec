/*
 * Styles labels through their palette and font, and greys a widget with an opacity effect whose
 * object name is the only record that it is grey.
 */
#include "ui/checkingmark.h"

#include "ui/theme.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QWidget>

namespace checkingmark {

namespace {

const char *greyName = "checkingmark-grey";

} // namespace

void textLook(QWidget *label, bool italic)
{
    QPalette palette = label->palette();
    // Set in all three groups, so the colour holds when the window is inactive or the label
    // disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, theme::text);
    label->setPalette(palette);
    QFont font = label->font();
    font.setItalic(italic);
    label->setFont(font);
}

void styleLine(QLabel *line)
{
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textLook(line, true);
}

void grey(QWidget *widget, bool on)
{
    // Turning grey off leaves an effect of another name alone; turning it on replaces one, as a
    // widget holds a single effect.
    if (on == isGrey(widget))
        return;
    if (!on) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setObjectName(QString::fromLatin1(greyName));
    effect->setOpacity(0.4);
    widget->setGraphicsEffect(effect);
}

bool isGrey(const QWidget *widget)
{
    const QGraphicsEffect *effect = widget->graphicsEffect();
    return effect && effect->objectName() == QLatin1String(greyName);
}

} // namespace checkingmark
