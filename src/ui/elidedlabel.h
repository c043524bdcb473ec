#pragma once

#include <QLabel>
#include <QStringList>

// A label that shows a text from the service in one line that keeps to the place its layout gives
// it. It comes in two kinds:
//
// - A name (a record's name, a type, a method): asks for its whole text's width, but can be
//   shrunk to an ellipsis, so a long name never widens its row, its form or the window. It ends in
//   an ellipsis only when its whole text is wider than the room it is painted in, with the whole
//   text in the tooltip.
// - A figure (an amount, an id, an invoice number, a date): never ends in an ellipsis, since "40…"
//   may be 402.5 or 40,000. It asks for its whole line as its minimum (up to figureMinimumDigits
//   digits' width, so a hostile one cannot widen the window), and where it is given less it wraps,
//   anywhere in the text, and asks for the height of its lines (heightForWidth). Shown whole, it
//   has no tooltip. Given less height than its lines (a room details sheet as high as the board
//   leaves it), it paints the lines that fit whole, the last ending in an ellipsis, and its
//   tooltip holds the whole value: a line cut through the middle with no mark hid that anything
//   was left out.
//
// Its tooltip is the program's plain one (plaintooltip::show), whatever style sheet colours the
// label or the widgets around it: none of them reaches it (Qt gives a widget's tooltip the style
// sheets of the widget and its parents, and a label's "color: white" made its tooltip white on
// pale yellow). It shows at most plaintooltip::maxLength characters of the text.
//
// The size it asks for is the room it paints in: the line's exact advance rounded up, plus the
// frame, margins and contents margins its painting leaves out. (The advance rounded to the
// nearest pixel was up to half a pixel short, and "157.5" showed as "15…".)
//
// The text is plain and shown as screenText gives it (no direction controls of its own, the first
// 1,000 characters). It stands after an optional caption of the program's own ("Invoice: "), and
// is isolated from it: the line reads in the label's direction whatever the text's, so a
// right-to-left name stands where a left-to-right one would, and its neutrals never carry the
// caption's punctuation along. text() is the caption and the whole text as screenText gives it.
//
// Set its text through this class (setText, setCaption): QLabel::setText called through a QLabel
// pointer bypasses the above.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    enum class Kind {
        Name, // ends in an ellipsis where its room ends
        Figure, // never cut: widens or wraps
    };

    // A figure's minimum width is its whole line up to this many digits' width.
    static constexpr int figureMinimumDigits = 24;

    explicit ElidedLabel(QWidget *parent = nullptr);
    explicit ElidedLabel(const QString &text, QWidget *parent = nullptr);
    ElidedLabel(const QString &caption, const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);
    void setText(const QString &caption, const QString &text);
    void setCaption(const QString &caption);
    const QString &caption() const { return caption_; }

    void setKind(Kind kind);
    Kind kind() const { return kind_; }

    // What the label paints at its present width (the caption, the isolated text and, where a
    // name was cut, the ellipsis; a figure's whole line, however many lines it is wrapped into).
    QString shownText() const;
    // Whether the label paints its text on more than one line (a figure given less than its line).
    bool wraps() const;
    // The lines the label paints at its present size, top to bottom: one for a name (ending in
    // an ellipsis where it is cut); a figure's wrapped lines that fit its height, the last ending
    // in an ellipsis where more did not fit.
    QStringList shownLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void assign(const QString &caption, const QString &text);
    // What the tooltip holds: the caption and the whole text of a name; of a figure, nothing
    // unless its line cannot lay all of it out.
    QString tipText() const;
    // What a hover shows: tipText, or for a figure whose lines do not all fit its height, the
    // caption and the whole text.
    QString hoverText() const;
    // A figure's text wrapped into lines of the text area's width: the lines that fit its height
    // whole (at least one), and whether lines were left out.
    struct Wrapped {
        QStringList lines;
        QList<qreal> tops; // each line's top within the text
        bool cut = false;
    };
    Wrapped wrappedLines() const;
    void forgetMeasures();
    QString lineText() const;
    // The rectangle the text is painted in: the contents less the margin on every side.
    QRect textArea() const;
    // The frame, contents margins and margins around the text area, across and down.
    QSize textAreaFrame() const;
    int lineWidth() const;
    int wrappedHeight(int textWidth) const;

    Kind kind_ = Kind::Name;
    QString caption_;
    QString text_; // the service's text as given
    mutable int width_ = -1; // the line's width rounded up, measured once per text and font
    mutable QPair<int, int> wrapped_ {-1, 0}; // a figure's last measured (text width, height)
};

// A label for a figure from the service (an amount, an id, an invoice number, a date): an
// ElidedLabel of the Figure kind, which widens or wraps and never ends in an ellipsis.
class FigureLabel : public ElidedLabel {
    Q_OBJECT
public:
    explicit FigureLabel(QWidget *parent = nullptr);
    explicit FigureLabel(const QString &text, QWidget *parent = nullptr);
    FigureLabel(const QString &caption, const QString &text, QWidget *parent = nullptr);
};
