#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// What a page shows in place of what it could not load (a list, a form's look-ups, the room
// board): a centred line in plain text, "The list could not be loaded.", and under it the
// "Reload" button, which loads it again. A failed load never looks like an empty list.
//
// The line is the page's, and so is what "Reload" does (reloadClicked).
class LoadFailure : public QWidget {
    Q_OBJECT
public:
    explicit LoadFailure(const QString &text = QString(), QWidget *parent = nullptr);

    // The button's text.
    static QString reloadText();

    void setText(const QString &text);
    QString text() const;
    QLabel *label() const { return label_; }
    QPushButton *reloadButton() const { return reload_; }

Q_SIGNALS:
    void reloadClicked();

private:
    QLabel *label_;
    QPushButton *reload_;
};
