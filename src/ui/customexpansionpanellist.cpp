/*
 * Stacks collapsible panels in which a single value, expanded_, decides which one is open. A click
 * on a slice's tap target runs handlePressed, which sets or clears that value, and applyState then
 * tells the slices, gaps and dividers what follows from it. Slices and gaps each animate on their
 * own from 0 (closed) to 1 (open), storing the plain time position and easing it only when they
 * apply it. Heights travel upward: a body or its reveal changes its size hint, and the layouts
 * above make room. A rebuild replaces the slices and gaps but leaves expanded_ alone.
 */
#include "ui/customexpansionpanellist.h"

#include "ui/focusring.h"
#include "ui/theme.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

qreal fastOutSlowIn(qreal t)
{
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
        return c;
    }();
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}

namespace {

// A sub-interval [begin, end] of an animation, followed by the curve.
qreal interval(qreal t, qreal begin, qreal end)
{
    // Outside the sub-interval the clamp in fastOutSlowIn holds the result at 0 or 1: with [0.4,
    // 1.0], t = 0.2 gives 0 and t = 0.7 enters the curve at 0.5.
    return fastOutSlowIn((t - begin) / (end - begin));
}

int lerp(int from, int to, qreal f)
{
    return from + int(std::lround((to - from) * f));
}

QMargins lerp(const QMargins &to, qreal f)
{
    return {lerp(0, to.left(), f), lerp(0, to.top(), f), lerp(0, to.right(), f),
        lerp(0, to.bottom(), f)};
}

// Runs `animation` from where it stands to `target`, taking the share of `duration` that is left.
void runTo(QVariantAnimation *animation, qreal current, qreal target, int duration,
    const std::function<void(qreal)> &apply)
{
    animation->stop();
    // A run reversed halfway takes only the way back: with duration 200, going from 0.25 to 1
    // takes 150 ms. A duration of 0, or a target already reached, applies the target at once
    // without an animation.
    const int ms = int(std::lround(duration * std::abs(target - current)));
    if (ms <= 0) {
        apply(target);
        return;
    }
    animation->setStartValue(current);
    animation->setEndValue(target);
    animation->setDuration(ms);
    animation->start();
}

} // namespace

// ---- Slices and gaps -----------------------------------------------------------------------

// One panel of the list: the header row above the body.
class PanelSlice : public QWidget {
public:
    PanelSlice(CustomExpansionPanelList *list, const CustomExpansionPanelRadio &panel)
        : QWidget(list)
        , list_(list)
        , panel_(panel)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);

        row_ = new PanelHeaderRow(this);
        row_->setTappable(panel.canTapOnHeader);
        auto *rowLayout = new QHBoxLayout(row_);
        rowLayout->setContentsMargins(0, 0, CustomExpansionPanelList::iconEndMargin, 0);
        rowLayout->setSpacing(0);
        // A box of its own lets buildHeader swap the header while the icon keeps its place, and
        // carries the margin that grows as the panel opens.
        headerBox_ = new QWidget(row_);
        auto *boxLayout = new QVBoxLayout(headerBox_);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->setSpacing(0);
        rowLayout->addWidget(headerBox_, 1);
        icon_ = new ExpandIcon(row_);
        // With the whole row as the target, the icon only shows the state.
        icon_->setAttribute(Qt::WA_TransparentForMouseEvents, panel.canTapOnHeader);
        icon_->setFocusPolicy(panel.canTapOnHeader ? Qt::NoFocus : Qt::TabFocus);
        rowLayout->addWidget(icon_, 0, Qt::AlignVCenter);
        column->addWidget(row_);

        reveal_ = new PanelBodyReveal(this);
        reveal_->setBody(panel.body);
        column->addWidget(reveal_);

        animation_ = new QVariantAnimation(this);
        connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { apply(v.toReal()); });
        // The row, icon and reveal must exist by now: buildHeader fills headerBox_, and apply(0)
        // sets the margins, the icon and the reveal to the closed state.
        buildHeader();
        apply(0);
    }

    QAbstractButton *tapTarget() const
    {
        return panel_.canTapOnHeader ? static_cast<QAbstractButton *>(row_) : icon_;
    }
    QWidget *header() const { return header_; }
    QWidget *body() const { return reveal_->body(); }
    const QString &value() const { return panel_.value; }

    void setOpen(bool open, bool animate)
    {
        // An unchanged state keeps its header and any running animation, so applyState can call
        // this on every slice.
        if (open == open_)
            return;
        open_ = open;
        buildHeader();
        const qreal target = open ? 1.0 : 0.0;
        runTo(animation_, progress_, target, animate ? list_->animationDuration() : 0,
            [this](qreal t) { apply(t); });
    }

    void setDividerAbove(bool on)
    {
        if (divider_ == on)
            return;
        divider_ = on;
        // One pixel of top margin keeps the row off the line that paintEvent draws there.
        layout()->setContentsMargins(0, on ? 1 : 0, 0, 0);
        update();
    }

    // Hands the body back to the owner before the slice goes (it is reused by a new panel).
    void releaseBody(QWidget *keep)
    {
        if (reveal_->body() == keep) {
            // Also takes the event filter and the fade off the body; otherwise the old slice,
            // alive until its deferred deletion, could go on placing a body that a new slice
            // already holds.
            reveal_->setBody(nullptr);
            keep->setParent(nullptr);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), theme::card);
        if (divider_) {
            // The toolkit's divider on a dark surface: the foreground at 12 %.
            QColor line = theme::text;
            line.setAlphaF(0.12);
            p.fillRect(QRect(0, 0, width(), 1), line);
        }
    }

private:
    void buildHeader()
    {
        // The old header may be the widget whose tap is being handled: it goes once that is done.
        if (header_) {
            header_->hide();
            header_->deleteLater();
        }
        // The builder must return a widget; a panel without a builder gets an empty one.
        header_ = panel_.headerBuilder ? panel_.headerBuilder(open_) : new QWidget;
        header_->setMinimumHeight(
            std::max(header_->minimumHeight(), CustomExpansionPanelList::minHeaderHeight));
        // Taps on the header's content reach the row.
        header_->setFocusPolicy(Qt::NoFocus);
        headerBox_->layout()->addWidget(header_);
        if (headerBox_->isVisible())
            header_->show(); // at once, so the row is never drawn without its header
    }

    // Height, margin and chevron share the eased c, while the fade covers only the last 60 % of
    // the time: up to t = 0.4 the body gains height but stays transparent. Closing runs backwards,
    // so the body has faded out before it has finished shrinking.
    void apply(qreal t)
    {
        progress_ = t;
        const qreal c = fastOutSlowIn(t);
        headerBox_->layout()->setContentsMargins(lerp(list_->expandedHeaderPadding(), c));
        icon_->setTurn(c);
        reveal_->setProgress(c, interval(t, 0.4, 1.0));
    }

    CustomExpansionPanelList *list_;
    CustomExpansionPanelRadio panel_;
    PanelHeaderRow *row_;
    QWidget *headerBox_;
    QPointer<QWidget> header_;
    ExpandIcon *icon_;
    PanelBodyReveal *reveal_;
    QVariantAnimation *animation_;
    bool open_ = false;
    bool divider_ = false;
    // The uneased position, from which runTo continues when a run is interrupted.
    qreal progress_ = 0;
};

// The space that sets an open panel apart from its neighbours; it grows and shrinks with them.
class PanelGap : public QWidget {
public:
    PanelGap(CustomExpansionPanelList *list)
        : QWidget(list)
        , list_(list)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setFixedHeight(0);
        animation_ = new QVariantAnimation(this);
        connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { apply(v.toReal()); });
    }

    bool isShown() const { return shown_; }

    void setShown(bool shown, bool animate)
    {
        if (shown == shown_)
            return;
        shown_ = shown;
        runTo(animation_, progress_, shown ? 1.0 : 0.0, animate ? list_->animationDuration() : 0,
            [this](qreal t) { apply(t); });
    }

private:
    void apply(qreal t)
    {
        progress_ = t;
        setFixedHeight(lerp(0, CustomExpansionPanelList::gapHeight, fastOutSlowIn(t)));
    }

    CustomExpansionPanelList *list_;
    QVariantAnimation *animation_;
    bool shown_ = false;
    qreal progress_ = 0;
};

// ---- The list ------------------------------------------------------------------------------

CustomExpansionPanelList::CustomExpansionPanelList(Options options, QWidget *parent)
    : QWidget(parent)
    , options_(std::move(options))
    , layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // Room the list does not need stays below its panels.
    layout_->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (options_.elevation > 0) {
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(options_.elevation * 2);
        shadow->setOffset(0, options_.elevation / 2);
        shadow->setColor(QColor(0, 0, 0, 90));
        setGraphicsEffect(shadow);
    }
    // The stretch has to be in the layout first, as rebuild inserts above it. The panels move out
    // of options_, which keeps no second list of them.
    rebuild(std::exchange(options_.children, {}));
}

CustomExpansionPanelList::~CustomExpansionPanelList() = default;

void CustomExpansionPanelList::setChildren(QList<CustomExpansionPanelRadio> children)
{
    rebuild(std::move(children));
}

// The order matters: bodies to keep leave the old slices, the old widgets are scheduled for
// deletion, the lists are emptied, and only then do new slices take the bodies. expanded_ is not
// touched: a value that no new panel has stays stored and opens its panel if a later set brings it
// back.
void CustomExpansionPanelList::rebuild(QList<CustomExpansionPanelRadio> children)
{
    // Bodies handed in again move to their new panels instead of going with the old ones.
    QSet<QWidget *> kept;
    for (const CustomExpansionPanelRadio &panel : std::as_const(children)) {
        if (panel.body)
            kept.insert(panel.body);
    }
    for (PanelSlice *slice : std::as_const(slices_)) {
        if (QWidget *body = slice->body(); body && kept.contains(body))
            slice->releaseBody(body);
    }
    // Deferred deletion lets a rebuild start from a click inside one of these slices; hiding takes
    // them out of the layout at once.
    for (QWidget *old : std::as_const(slices_)) {
        old->hide();
        old->deleteLater();
    }
    for (QWidget *old : std::as_const(gaps_)) {
        old->hide();
        old->deleteLater();
    }
    slices_.clear();
    gaps_.clear();

    for (qsizetype i = 0; i < children.size(); ++i) {
        // A gap precedes each panel but the first, so n panels have n - 1 gaps and the new gap
        // gets index i - 1.
        if (i > 0) {
            auto *gap = new PanelGap(this);
            gaps_.append(gap);
            layout_->insertWidget(layout_->count() - 1, gap);
        }
        auto *slice = new PanelSlice(this, children.at(i));
        slices_.append(slice);
        layout_->insertWidget(layout_->count() - 1, slice);
        const int index = int(i);
        // The open state is read at the time of the click; the captured index holds because each
        // rebuild makes new slices and new connections.
        connect(slice->tapTarget(), &QAbstractButton::clicked, this,
            [this, index] { handlePressed(isChildExpanded(index), index); });
    }
    applyState(false);
}

QString CustomExpansionPanelList::value(int index) const
{
    return slices_.at(index)->value();
}

bool CustomExpansionPanelList::isChildExpanded(int index) const
{
    // Values must differ within a list: two panels with the same value would both count as open.
    // An index out of range counts as closed.
    return expanded_.has_value() && index >= 0 && index < slices_.size()
        && slices_.at(index)->value() == *expanded_;
}

void CustomExpansionPanelList::handlePressed(bool isExpanded, int index)
{
    if (index < 0 || index >= slices_.size())
        return;
    if (isExpanded)
        expanded_.reset();
    else
        expanded_ = slices_.at(index)->value();
    applyState(true);
}

void CustomExpansionPanelList::applyState(bool animate)
{
    for (qsizetype i = 0; i < slices_.size(); ++i)
        slices_.at(i)->setOpen(isChildExpanded(int(i)), animate);
    for (qsizetype i = 0; i < gaps_.size(); ++i) {
        // With three panels and the first open, gap 0 is shown and the second panel has no
        // divider, while gap 1 stays at 0 and the third panel has one. The first slice gets no
        // divider, as i + 1 starts at 1.
        const bool shown = isChildExpanded(int(i)) || isChildExpanded(int(i + 1));
        gaps_.at(i)->setShown(shown, animate);
        slices_.at(i + 1)->setDividerAbove(!shown);
    }
}

QAbstractButton *CustomExpansionPanelList::tapTarget(int index) const
{
    return slices_.at(index)->tapTarget();
}

QWidget *CustomExpansionPanelList::header(int index) const
{
    return slices_.at(index)->header();
}

QWidget *CustomExpansionPanelList::body(int index) const
{
    return slices_.at(index)->body();
}

QList<int> CustomExpansionPanelList::sliceKeys() const
{
    QList<int> keys;
    for (qsizetype i = 0; i < slices_.size(); ++i) {
        // Three panels with the first open give 0, 1, 2, 4: gap 0 has key 1, and the closed gap 1
        // leaves out key 3.
        if (i > 0 && gaps_.at(i - 1)->isShown())
            keys.append(int(2 * i - 1));
        keys.append(int(2 * i));
    }
    return keys;
}

// ---- Header row ----------------------------------------------------------------------------

PanelHeaderRow::PanelHeaderRow(QWidget *parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PanelHeaderRow::setTappable(bool on)
{
    tappable_ = on;
    // Reached with the keyboard; a click does not leave the header looking selected.
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

QSize PanelHeaderRow::sizeHint() const
{
    // With the fixed vertical policy, the row's height follows its layout, and so the header
    // margins as they animate.
    return layout() ? layout()->sizeHint() : QSize();
}

QSize PanelHeaderRow::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QSize();
}

bool PanelHeaderRow::hitButton(const QPoint &pos) const
{
    return tappable_ && rect().contains(pos);
}

void PanelHeaderRow::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    // paintEvent reads underMouse(), so entering and leaving each need a repaint.
    update();
}

void PanelHeaderRow::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

void PanelHeaderRow::paintEvent(QPaintEvent *)
{
    if (!tappable_)
        return;
    QPainter p(this);
    // The hover colour fills the row inside the focus ring's line, rounded as the ring's inner
    // edge, so that the ring, drawn over the hover too, always stands on the card's colour: on
    // the hover's blue it read 2.4:1, and the faint fill that marked the focus before 1.45:1.
    constexpr int radius = 4;
    if (underMouse() || isDown()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(CustomExpansionPanelList::hoverColor);
        const qreal in = focusring::width;
        p.drawRoundedRect(
            QRectF(rect()).adjusted(in, in, -in, -in), radius - in / 2, radius - in / 2);
    }
    if (hasFocus())
        focusring::paint(&p, rect(), radius);
}

// ---- Expand icon ---------------------------------------------------------------------------

ExpandIcon::ExpandIcon(QWidget *parent)
    : QAbstractButton(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(tr("Expand"));
}

void ExpandIcon::setTurn(qreal turn)
{
    turn_ = turn;
    update();
}

QSize ExpandIcon::sizeHint() const
{
    const int side = CustomExpansionPanelList::iconSize + 2 * CustomExpansionPanelList::iconPadding;
    return {side, side};
}

void ExpandIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The toolkit's icon colour on a dark surface: the foreground at 60 %.
    QColor color = theme::text;
    color.setAlphaF(0.6);
    p.translate(rect().center() + QPointF(0.5, 0.5));
    // The origin is already at the icon's middle, so the chevron turns on the spot: 0 points down,
    // 1 up.
    p.rotate(180.0 * turn_);
    // The chevron of "expand more", in a 24-unit square.
    const qreal s = CustomExpansionPanelList::iconSize / 24.0;
    QPainterPath path;
    path.moveTo(-6 * s, -3 * s);
    path.lineTo(0, 3 * s);
    path.lineTo(6 * s, -3 * s);
    QPen pen(color, 2 * s, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(pen);
    p.drawPath(path);
}

// ---- Body ----------------------------------------------------------------------------------

PanelBodyReveal::PanelBodyReveal(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PanelBodyReveal::setBody(QWidget *body)
{
    if (body_) {
        body_->removeEventFilter(this);
        body_->setGraphicsEffect(nullptr);
    }
    body_ = body;
    if (body_) {
        // setParent hides the widget, so placeBody must follow to show it again if the panel is
        // open.
        body_->setParent(this);
        body_->installEventFilter(this);
        placeBody();
    }
    updateGeometry();
}

void PanelBodyReveal::setProgress(qreal heightFactor, qreal opacity)
{
    heightFactor_ = heightFactor;
    opacity_ = opacity;
    if (body_) {
        // The fade needs an effect only while it runs: effects are costly and do not nest well.
        if (opacity_ >= 1.0 || heightFactor_ <= 0.0) {
            body_->setGraphicsEffect(nullptr);
        } else {
            auto *effect = qobject_cast<QGraphicsOpacityEffect *>(body_->graphicsEffect());
            if (!effect) {
                effect = new QGraphicsOpacityEffect(body_);
                body_->setGraphicsEffect(effect);
            }
            effect->setOpacity(opacity_);
        }
        placeBody();
    }
    updateGeometry();
}

int PanelBodyReveal::fullHeight() const
{
    if (!body_)
        return 0;
    // A width of 0 would say nothing about wrapped text, so the body's hinted width is used
    // instead.
    const int w = width() > 0 ? width() : body_->sizeHint().width();
    const int hinted
        = body_->hasHeightForWidth() ? body_->heightForWidth(w) : body_->sizeHint().height();
    return std::max(hinted, body_->minimumSizeHint().height());
}

QSize PanelBodyReveal::sizeHint() const
{
    // A closed panel asks for no width, so a wide body does not widen the list until it opens.
    const int w = body_ && heightFactor_ > 0 ? body_->minimumSizeHint().width() : 0;
    // A body 300 high at factor 0.5 asks for 150.
    return {w, int(std::lround(fullHeight() * heightFactor_))};
}

void PanelBodyReveal::placeBody()
{
    if (!body_)
        return;
    // The body has its full height throughout and is clipped by this widget, so its content is not
    // laid out anew at each step of the animation. Hidden when closed, it also leaves the Tab
    // order.
    body_->setGeometry(0, 0, width(), fullHeight());
    body_->setVisible(heightFactor_ > 0);
}

bool PanelBodyReveal::event(QEvent *event)
{
    // The body's size hint changed (a nested list opened or closed): follow it.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeBody();
    }
    return QWidget::event(event);
}

bool PanelBodyReveal::eventFilter(QObject *watched, QEvent *event)
{
    // The body gets this event when its own layout changes, which event() above does not see; the
    // base call lets the body handle it as well.
    if (watched == body_ && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeBody();
    }
    return QWidget::eventFilter(watched, event);
}

void PanelBodyReveal::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width can change the height of a body that wraps, and its width follows this widget's.
    placeBody();
}
