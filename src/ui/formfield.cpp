#include "ui/formfield.h"

#include "ui/bandedpaint.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

constexpr int boxMarginLeft = 10;
constexpr int boxMarginRight = 10;
constexpr int boxMarginBottom = 5;
constexpr qreal boxRadius = 10;
constexpr qreal errorRadius = 4;
constexpr int shadowBlur = 4;

// A soft shadow of `shape` moved by `offset`: a few widening, fading outlines approximate the
// blur radius.
void paintShadow(QPainter &p, const QRectF &shape, const QPointF &offset, const QColor &color)
{
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = shadowBlur; i >= 1; --i) {
        QColor c = color;
        c.setAlphaF(color.alphaF() / (shadowBlur + 1));
        p.setBrush(c);
        const QRectF r = shape.translated(offset).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0);
        p.drawRoundedRect(r, boxRadius + i / 2.0, boxRadius + i / 2.0);
    }
    p.restore();
}

// The shadows and the card under a box's input.
void paintCard(QPainter &p, const QRectF &fill)
{
    QColor black(Qt::black);
    black.setAlphaF(0.3);
    QColor card = theme::card;
    card.setAlphaF(0.3);
    paintShadow(p, fill, QPointF(0, 1), black);
    paintShadow(p, fill, QPointF(1, 0), card);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::card);
    p.drawRoundedRect(fill, boxRadius, boxRadius);
}

QRectF cardRect(const QRect &box)
{
    return QRectF(box).adjusted(boxMarginLeft, 0, -boxMarginRight, -boxMarginBottom);
}

// The card of a box of `size` at the whole-number pixel ratio `ratio`, drawn once and kept: the
// fields of a form share their width, and a text field repaints its box under the blinking
// cursor. The few sizes last used are kept.
const QImage &cardImage(QSize size, int ratio)
{
    struct Drawn {
        QSize size;
        int ratio;
        QImage image;
    };
    static std::vector<Drawn> drawn;
    for (auto it = drawn.begin(); it != drawn.end(); ++it) {
        if (it->size == size && it->ratio == ratio) {
            std::rotate(drawn.begin(), it, it + 1);
            return drawn.front().image;
        }
    }
    constexpr std::size_t kept = 8;
    if (drawn.size() == kept)
        drawn.pop_back();
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintInBands(p, QRect(QPoint(), size), [&] { paintCard(p, cardRect(QRect(QPoint(), size))); });
    p.end();
    drawn.insert(drawn.begin(), Drawn {size, ratio, std::move(image)});
    return drawn.front().image;
}

} // namespace

FieldBox::FieldBox(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(boxMarginLeft, 0, boxMarginRight, boxMarginBottom);
    layout->setSpacing(0);
}

void FieldBox::setInvalid(bool invalid)
{
    if (invalid_ == invalid)
        return;
    invalid_ = invalid;
    update();
}

void FieldBox::setFocused(bool focused)
{
    if (focused_ == focused)
        return;
    focused_ = focused;
    update();
}

void FieldBox::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF fill = cardRect(rect());
    // Shadows, card and outline are a dozen antialiased fills, each of which Qt would hand to its
    // pool of threads; in bands they stay on this thread (see bandedpaint.h). The card is drawn
    // once per size and copied; at a fractional pixel ratio a copy would not fall on whole device
    // pixels, so it is drawn each time.
    const qreal ratio = devicePixelRatioF();
    if (isWholePixelRatio(ratio) && !size().isEmpty())
        p.drawImage(QPointF(0, 0), cardImage(size(), qRound(ratio)));
    else
        paintCard(p, fill);

    if (!focused_ && !invalid_)
        return;
    paintInBands(p, event->rect() & rect(), [&] {
        p.setBrush(Qt::NoBrush);
        if (focused_) {
            p.setPen(QPen(theme::focus, 2));
            p.drawRoundedRect(fill.adjusted(1, 1, -1, -1), boxRadius - 1, boxRadius - 1);
        } else {
            // The fallback outline of the input, drawn in the error colour.
            p.setPen(QPen(theme::error, 1));
            p.drawRoundedRect(fill.adjusted(0.5, 0.5, -0.5, -0.5), errorRadius, errorRadius);
        }
    });
}

FormField::FormField(const QString &name, QWidget *parent)
    : QWidget(parent)
    , label_(new QLabel(name))
    , box_(new FieldBox)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    label_->setTextFormat(Qt::PlainText);
    label_->setContentsMargins(10, 10, 10, 5);
    QFont bold = label_->font();
    bold.setWeight(QFont::Bold);
    label_->setFont(bold);
    QPalette labelPalette = label_->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        labelPalette.setColor(group, QPalette::WindowText, theme::text);
    label_->setPalette(labelPalette);

    layout->addWidget(label_);
    layout->addWidget(box_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

FormField::~FormField() = default;

QString FormField::name() const
{
    return label_->text();
}

void FormField::setName(const QString &name)
{
    label_->setText(name);
}

void FormField::setErrorText(const std::optional<QString> &error)
{
    errorText_ = error;
    box_->setInvalid(error.has_value());
    setAccessibleDescription(error.value_or(QString()));
    if (errorLine_) {
        errorLine_->setText(error.value_or(QString()));
        errorLine_->setVisible(!errorLine_->text().isEmpty());
    }
}

void FormField::setShowsErrorText(bool shows)
{
    if (shows == (errorLine_ != nullptr))
        return;
    if (!shows) {
        delete errorLine_;
        errorLine_ = nullptr;
        return;
    }
    errorLine_ = new QLabel;
    errorLine_->setTextFormat(Qt::PlainText);
    errorLine_->setContentsMargins(20, 0, 10, 0);
    QPalette palette = errorLine_->palette();
    palette.setColor(QPalette::WindowText, theme::error.lighter(140));
    errorLine_->setPalette(palette);
    static_cast<QVBoxLayout *>(layout())->addWidget(errorLine_);
    setErrorText(errorText_);
}
