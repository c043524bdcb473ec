#pragma once

#include <QLabel>

// A label that shows a text from the service (a record's name, an invoice, a figure) in one line
// that keeps to the place its layout gives it: a text too long for it ends in an ellipsis, with
// the whole text in the tooltip. It asks for its text's width but can be shrunk to an ellipsis,
// so a long name never widens its row, its form or the window.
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
    explicit ElidedLabel(QWidget *parent = nullptr);
    explicit ElidedLabel(const QString &text, QWidget *parent = nullptr);
    ElidedLabel(const QString &caption, const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);
    void setText(const QString &caption, const QString &text);
    void setCaption(const QString &caption);
    const QString &caption() const { return caption_; }

    // What the label paints at its present width (the caption, the isolated text and, where it
    // was cut, the ellipsis).
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void assign(const QString &caption, const QString &text);
    QString lineText() const;
    int textRoom() const;

    QString caption_;
    QString text_;      // the service's text as given
    mutable int width_ = -1; // the line's natural width, measured once per text and font
};
