#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// A photo block of the forms: a bar with its title ("Display Photo", "Room Photo", "Picture"),
// then a "Choose File" button in the look of the program's buttons and beside it a text (the
// chosen file's name, or how many were chosen).
class PhotoBlock : public QWidget {
    Q_OBJECT
public:
    explicit PhotoBlock(const QString &title, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

    QPushButton *chooseButton() const { return choose_; }
    QLabel *textLabel() const { return text_; }

Q_SIGNALS:
    void chooseClicked();

private:
    QPushButton *choose_;
    QLabel *text_;
};
