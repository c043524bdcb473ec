#include "ui/elidedlabel.h"

#include "core/textform.h"
#include "ui/plaintooltip.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace elidedlabel {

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

// Lays `layout` out in lines of `width`, breaking at a space where it can and anywhere where it
// must (a figure has no spaces to break at); the height of its lines.
qreal wrapInto(QTextLayout &layout, qreal width)
{
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

} // namespace elidedlabel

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

void ElidedLabel::setKind(Kind kind)
{
    if (kind == kind_)
        return;
    kind_ = kind;
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(kind == Kind::Figure);
    setSizePolicy(policy);
    setToolTip(tipText());
    forgetMeasures();
}

void ElidedLabel::assign(const QString &caption, const QString &text)
{
    caption_ = caption;
    text_ = text;
    QLabel::setText(caption + screenText(text));
    setToolTip(tipText());
    forgetMeasures();
}

QString ElidedLabel::tipText() const
{
    const QString whole = screenText(text_);
    // A figure is never cut, so its tooltip would only repeat it; past what a line lays out it
    // ends in an ellipsis, and its tooltip holds the rest.
    if (whole.isEmpty() || (kind_ == Kind::Figure && whole.size() <= elidedlabel::shownTextLength))
        return {};
    return caption_ + whole;
}

void ElidedLabel::forgetMeasures()
{
    width_ = -1;
    wrapped_ = {-1, 0};
    updateGeometry();
    QLabel::update();
}

QString ElidedLabel::lineText() const
{
    // The text isolated (first strong, U+2068 … U+2069): its direction is its own, and neither
    // it nor the caption reorders the other. screenText has taken out any isolate of its own.
    if (text_.isEmpty())
        return caption_;
    return caption_ + QChar(0x2068)
        + elidedlabel::oneLine(screenText(text_, elidedlabel::shownTextLength)) + QChar(0x2069);
}

QRect ElidedLabel::textArea() const
{
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

QSize ElidedLabel::textAreaFrame() const
{
    // The contents rectangle follows the label's size, so what lies around it is the same at
    // every size: what a size hint must add to the text's own room.
    return size() - textArea().size();
}

int ElidedLabel::lineWidth() const
{
    if (width_ < 0) {
        // Rounded up, never to the nearest pixel: the ellipsis is drawn as soon as the exact
        // advance exceeds the room by any fraction. A last glyph whose ink reaches past its
        // advance (a bold or italic one) is given that room too.
        const QFontMetricsF metrics(font());
        const QString line = lineText();
        const qreal advance = metrics.horizontalAdvance(line);
        const qreal ink = line.isEmpty() ? 0 : metrics.boundingRect(line).right();
        width_ = int(std::ceil(std::max(advance, ink)));
    }
    return width_;
}

int ElidedLabel::wrappedHeight(int textWidth) const
{
    if (wrapped_.first != textWidth) {
        QTextLayout layout(lineText(), font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        wrapped_ = {textWidth, int(std::ceil(elidedlabel::wrapInto(layout, textWidth)))};
    }
    return wrapped_.second;
}

QString ElidedLabel::shownText() const
{
    if (kind_ == Kind::Figure)
        return wraps() ? wrappedLines().lines.join(QString()) : lineText();
    return fontMetrics().elidedText(lineText(), Qt::ElideRight, std::max(0, textArea().width()));
}

QStringList ElidedLabel::shownLines() const
{
    if (kind_ == Kind::Figure && wraps())
        return wrappedLines().lines;
    return {shownText()};
}

ElidedLabel::Wrapped ElidedLabel::wrappedLines() const
{
    const QRect area = textArea();
    const QString line = lineText();
    QTextLayout layout(line, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    elidedlabel::wrapInto(layout, std::max(1, area.width()));
    Wrapped out;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine l = layout.lineAt(i);
        // The lines whose whole height is in the area, and the first line whatever its room.
        if (i > 0 && l.y() + l.height() > area.height() + 0.5) {
            out.cut = true;
            break;
        }
        out.lines.append(line.mid(l.textStart(), l.textLength()));
        out.tops.append(l.y());
    }
    if (out.cut && !out.lines.isEmpty()) {
        // The last line shown takes the rest of the text, and ends in an ellipsis in its room.
        const int last = int(out.lines.size()) - 1;
        const QTextLine l = layout.lineAt(last);
        out.lines[last] = fontMetrics().elidedText(
            line.mid(l.textStart()), Qt::ElideRight, std::max(0, area.width()));
    }
    return out;
}

bool ElidedLabel::wraps() const
{
    return kind_ == Kind::Figure && lineWidth() > textArea().width();
}

QSize ElidedLabel::sizeHint() const
{
    return QSize(lineWidth(), fontMetrics().height()) + textAreaFrame();
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    const QSize frame = textAreaFrame();
    // A name: room for the ellipsis alone, so a layout may take the rest for its other widgets.
    // A figure: its whole line, up to a bound past which it wraps.
    const QFontMetricsF metrics(font());
    const qreal least = kind_ == Kind::Figure
        ? figureMinimumDigits * metrics.horizontalAdvance(QLatin1Char('0'))
        : metrics.horizontalAdvance(QChar(0x2026));
    return QSize(std::min(hint.width(), int(std::ceil(least)) + frame.width()), hint.height());
}

bool ElidedLabel::hasHeightForWidth() const
{
    return kind_ == Kind::Figure;
}

int ElidedLabel::heightForWidth(int width) const
{
    const QSize frame = textAreaFrame();
    const int textWidth = std::max(1, width - frame.width());
    if (kind_ != Kind::Figure || textWidth >= lineWidth())
        return sizeHint().height();
    return std::max(fontMetrics().height(), wrappedHeight(textWidth)) + frame.height();
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    // The paragraph reads in the label's direction, whatever the text's own.
    painter.setLayoutDirection(layoutDirection());
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = textArea();
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (!wraps()) {
        painter.drawText(area, int(align) | Qt::TextSingleLine,
            kind_ == Kind::Figure ? lineText()
                                  : fontMetrics().elidedText(lineText(), Qt::ElideRight, area.width()));
        return;
    }
    // A figure given less than its line: all of it, on as many lines as it takes, as far as its
    // height goes. Past that the last line that fits ends in an ellipsis: a line cut through its
    // middle hid that more was left out.
    const Wrapped wrapped = wrappedLines();
    if (wrapped.cut) {
        const int lineHeight = fontMetrics().height();
        for (int i = 0; i < wrapped.lines.size(); ++i) {
            const QRect line(area.left(), area.top() + int(std::lround(wrapped.tops.at(i))),
                area.width(), lineHeight);
            painter.drawText(line, int(align & Qt::AlignHorizontal_Mask) | Qt::AlignTop
                    | Qt::TextSingleLine, wrapped.lines.at(i));
        }
        return;
    }
    QTextLayout layout(lineText(), font());
    QTextOption option(align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    const qreal height = elidedlabel::wrapInto(layout, area.width());
    qreal top = area.top();
    if (align & Qt::AlignVCenter)
        top += std::max<qreal>(0, (area.height() - height) / 2);
    else if (align & Qt::AlignBottom)
        top += std::max<qreal>(0, area.height() - height);
    layout.draw(&painter, QPointF(area.left(), top));
}

QString ElidedLabel::hoverText() const
{
    if (kind_ == Kind::Figure && text_.size() > 0 && wraps() && wrappedLines().cut)
        return caption_ + screenText(text_);
    return toolTip();
}

bool ElidedLabel::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QLabel::event(event);
    const QString tip = hoverText();
    if (tip.isEmpty()) {
        event->ignore();
        return true;
    }
    // The program's plain tooltip, whatever style sheets stand on the label or around it (a
    // label coloured by "color: white" had its whole name in white on the tooltip's pale
    // yellow), bounded, its text shown as it stands.
    plaintooltip::show(static_cast<QHelpEvent *>(event)->globalPos(), tip);
    return true;
}

void ElidedLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        forgetMeasures();
    QLabel::changeEvent(event);
}

FigureLabel::FigureLabel(QWidget *parent)
    : FigureLabel(QString(), QString(), parent)
{
}

FigureLabel::FigureLabel(const QString &text, QWidget *parent)
    : FigureLabel(QString(), text, parent)
{
}

FigureLabel::FigureLabel(const QString &caption, const QString &text, QWidget *parent)
    : ElidedLabel(caption, text, parent)
{
    setKind(Kind::Figure);
}
