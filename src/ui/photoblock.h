#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// A photo block of the forms: a bar with its title ("Display Photo", "Room Photo", "Picture",
// "User Photo"), then a "Choose File" button in the look of the program's buttons and beside it
// a text (the chosen file's name, or how many were chosen). A text too long for the room left is
// cut with an ellipsis; text() keeps it whole. Framed, the block stands in a #323645 border (the
// staff user forms); GreenFramed, in a green one (the tour guide forms). In place of the text the
// block can say, in the error colour, why nothing can be sent (setMessage).
class PhotoBlock : public QWidget {
    Q_OBJECT
public:
    enum class Frame { None, Framed, GreenFramed };

    explicit PhotoBlock(const QString &title, QWidget *parent = nullptr)
        : PhotoBlock(title, Frame::None, parent)
    {
    }
    PhotoBlock(const QString &title, Frame frame, QWidget *parent = nullptr);

    void setText(const QString &text);
    // The whole text, as set.
    QString text() const { return text_; }
    // Shows `message` (cut like the text) in the error colour in place of the text until the next
    // setText; the empty text shows the text again.
    void setMessage(const QString &message);
    QString message() const { return message_; }

    QPushButton *chooseButton() const { return choose_; }
    // The label beside the button: the text as it fits.
    QLabel *textLabel() const { return label_; }

Q_SIGNALS:
    void chooseClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitText();

    QPushButton *choose_;
    QLabel *label_;
    QString text_;
    QString message_;
};
