/*
 * Builds the line that tells how many records were left out: the count and the look-up sentences
 * are stored separately, and each setter rebuilds the whole text from both, so neither wipes out
 * the other.
 */
#include "ui/leftoutline.h"

#include "core/json.h"
#include "ui/theme.h"

#include <QVariant>
#include <QWidget>

QString leftOutText(int count)
{
    if (count == 1)
        return QStringLiteral("1 record could not be read and is not shown.");
    return QStringLiteral("%1 records could not be read and are not shown.").arg(count);
}

namespace leftoutline {

// The mark of a section that counts apart (a dynamic property: any widget may be one).
constexpr char apart[] = "brinmoorCountsLeftOutApart";

} // namespace leftoutline

void countLeftOutApart(QWidget *section)
{
    section->setProperty(leftoutline::apart, true);
}

bool countsLeftOutApart(const QObject *object)
{
    // An object that was never marked yields an invalid QVariant, which reads as false; parents
    // are not consulted, and `object` must not be null.
    return object->property(leftoutline::apart).toBool();
}

LeftOutLine::LeftOutLine(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    QPalette palette = this->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, theme::text);
    setPalette(palette);
    hide();
}

void LeftOutLine::setCount(int count)
{
    count_ = count;
    showText();
}

void LeftOutLine::setEmptyLookups(const QStringList &texts)
{
    emptyLookups_ = texts;
    showText();
}

void LeftOutLine::showText()
{
    QStringList sentences;
    // With a count of 2 and one look-up text, the line reads "2 records could not be read and are
    // not shown." followed by that text.
    if (count_ > 0)
        sentences << leftOutText(count_);
    sentences << emptyLookups_;
    setText(sentences.join(QLatin1Char(' ')));
    setVisible(!sentences.isEmpty());
}

void LeftOutLine::countReply(bool loaded)
{
    // A failed load resets the count to 0, but look-up sentences already set stay visible.
    setCount(loaded ? recordsLeftOut() : 0);
}
