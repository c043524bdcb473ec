#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
class QVariantAnimation;
class PanelSlice;
class PanelGap;

// One collapsible panel: a header row and a body shown while the panel is open.
struct CustomExpansionPanel {
    // Builds the header's content for the panel's open state; called again when it changes.
    std::function<QWidget *(bool isExpanded)> headerBuilder;
    // What the panel shows while open. The list takes it over (it is deleted with the panel,
    // unless it is handed to the list again in a later setChildren).
    QWidget *body = nullptr;
    // Kept for the panel's description only: in a radio list the list decides what is open.
    bool isExpanded = false;
    // The whole header row is the tap target; otherwise only the expand icon is.
    bool canTapOnHeader = false;
};

// A panel of a radio list, identified within its list by `value`.
struct CustomExpansionPanelRadio : CustomExpansionPanel {
    QString value;
};

// A vertical list of collapsible panels of which at most one is open ("radio" behaviour): a tap
// on a header opens that panel and closes the open one, or closes it when it was the open one.
// The list keeps its open panel itself, by value, and reports nothing to its owner. When the
// owner hands it new panels (setChildren), a new panel is open when its value equals that of the
// panel open before, so an open panel survives its owner's rebuilds. Lists nest: a panel's body
// may hold another list, which keeps its own open panel.
//
// An open panel stands apart from its neighbours with a gap of 16 above and below it (none at the
// ends of the list); adjacent closed panels are separated by a divider. Opening and closing
// animate the body's height, a cross-fade of the body, the header's margin and the expand icon.
class CustomExpansionPanelList : public QWidget {
    Q_OBJECT
public:
    static constexpr int gapHeight = 16;
    static constexpr int minHeaderHeight = 20;
    static constexpr int iconSize = 24;
    static constexpr int iconPadding = 10;
    static constexpr int iconEndMargin = 8;
    inline static const QColor hoverColor {0x36, 0x6C, 0xF6};

    struct Options {
        QList<CustomExpansionPanelRadio> children;
        int animationDuration = 200; // milliseconds
        QMargins expandedHeaderPadding {0, 16, 0, 16}; // around the header of the open panel
        qreal elevation = 2; // 0: flat
    };

    explicit CustomExpansionPanelList(Options options, QWidget *parent = nullptr);
    ~CustomExpansionPanelList() override;

    // The owner's rebuild: new panel objects in display order. The open panel is kept by value;
    // no animation runs for panels whose state does not change.
    void setChildren(QList<CustomExpansionPanelRadio> children);

    int count() const { return int(slices_.size()); }
    QString value(int index) const;
    // The value of the open panel; none when every panel is closed.
    std::optional<QString> expandedValue() const { return expanded_; }
    // Whether the panel at `index` is open: its value equals the open panel's value.
    bool isChildExpanded(int index) const;

    // A tap on panel `index`, which is open or not: closes it when it was open, otherwise opens it
    // (closing the one open before), in one step; then the panels follow.
    void handlePressed(bool isExpanded, int index);

    // The tap target of panel `index` (its header row, or its expand icon), for keyboard and
    // tests.
    QAbstractButton *tapTarget(int index) const;
    // The header content built for panel `index` and its body.
    QWidget *header(int index) const;
    QWidget *body(int index) const;

    // The slices as they stand now, top to bottom, by key: panel i is 2i, the gap between panels
    // i and i + 1 is 2i + 1 (shown while either of them is open).
    QList<int> sliceKeys() const;

    int animationDuration() const { return options_.animationDuration; }
    QMargins expandedHeaderPadding() const { return options_.expandedHeaderPadding; }

private:
    friend class PanelSlice;
    void rebuild(QList<CustomExpansionPanelRadio> children);
    void applyState(bool animate);

    Options options_;
    std::optional<QString> expanded_;
    QVBoxLayout *layout_;
    QList<PanelSlice *> slices_;
    QList<PanelGap *> gaps_; // gaps_[i] stands between slices_[i] and slices_[i + 1]
};

// The header row of a panel: the whole row is one button that paints the hover colour.
class PanelHeaderRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit PanelHeaderRow(QWidget *parent = nullptr);
    void setTappable(bool on);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    bool tappable_ = true;
};

// The expand icon: a chevron turned by the panel's open state (0 closed, 1 open).
class ExpandIcon : public QAbstractButton {
    Q_OBJECT
public:
    explicit ExpandIcon(QWidget *parent = nullptr);
    void setTurn(qreal turn);
    qreal turn() const { return turn_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal turn_ = 0;
};

// The part of a panel below its header: the body, clipped to a height that grows with the
// opening animation and faded in along its later part.
class PanelBodyReveal : public QWidget {
    Q_OBJECT
public:
    explicit PanelBodyReveal(QWidget *parent = nullptr);
    void setBody(QWidget *body);
    QWidget *body() const { return body_; }
    void setProgress(qreal heightFactor, qreal opacity);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int fullHeight() const;
    void placeBody();

    QPointer<QWidget> body_;
    qreal heightFactor_ = 0;
    qreal opacity_ = 0;
};

// The fast-out-slow-in curve of the panel animations, at `t` in [0, 1].
qreal fastOutSlowIn(qreal t);
