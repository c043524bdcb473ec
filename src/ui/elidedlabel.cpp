#include "ui/elidedlabel.h"

#include "core/textform.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

// What a line shows of a text at most; the tooltip still holds all of it.
constexpr qsizetype shownTextLength = 1000;

// The text in one line: breaks and tabs read as spaces.
QString oneLine(QString text)
{
    for (QChar &c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')
            || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

ElidedLabel::ElidedLabel(QWidget *parent)
    : ElidedLabel(QString(), QString(), parent)
{
}

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : ElidedLabel(QString(), text, parent)
{
}

ElidedLabel::ElidedLabel(const QString &caption, const QString &text, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    assign(caption, text);
}

void ElidedLabel::setText(const QString &text)
{
    assign(caption_, text);
}

void ElidedLabel::setText(const QString &caption, const QString &text)
{
    assign(caption, text);
}

void ElidedLabel::setCaption(const QString &caption)
{
    assign(caption, text_);
}

void ElidedLabel::assign(const QString &caption, const QString &text)
{
    caption_ = caption;
    text_ = text;
    width_ = -1;
    const QString whole = screenText(text);
    QLabel::setText(caption + whole);
    setToolTip(whole.isEmpty() ? QString() : caption + whole);
    updateGeometry();
    QLabel::update();
}

QString ElidedLabel::lineText() const
{
    // The text isolated (first strong, U+2068 … U+2069): its direction is its own, and neither
    // it nor the caption reorders the other. screenText has taken out any isolate of its own.
    if (text_.isEmpty())
        return caption_;
    return caption_ + QChar(0x2068) + oneLine(screenText(text_, shownTextLength)) + QChar(0x2069);
}

int ElidedLabel::textRoom() const
{
    return std::max(0, contentsRect().width() - 2 * margin());
}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(lineText(), Qt::ElideRight, textRoom());
}

QSize ElidedLabel::sizeHint() const
{
    if (width_ < 0)
        width_ = fontMetrics().horizontalAdvance(lineText());
    const QMargins m = contentsMargins();
    return QSize(width_ + m.left() + m.right() + 2 * margin(),
        fontMetrics().height() + m.top() + m.bottom() + 2 * margin());
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for the ellipsis alone: a layout may take the rest for its other widgets.
    const QSize hint = sizeHint();
    const QMargins m = contentsMargins();
    const int least = fontMetrics().horizontalAdvance(QChar(0x2026)) + m.left() + m.right()
        + 2 * margin();
    return QSize(std::min(hint.width(), least), hint.height());
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    // The paragraph reads in the label's direction, whatever the text's own.
    painter.setLayoutDirection(layoutDirection());
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()))
        | Qt::TextSingleLine;
    painter.drawText(area, flags, fontMetrics().elidedText(lineText(), Qt::ElideRight, area.width()));
}

void ElidedLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        width_ = -1;
        updateGeometry();
    }
    QLabel::changeEvent(event);
}
