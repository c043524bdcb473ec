#pragma once

#include <QObject>
#include <QString>

// Holds the text of a labelled text field. The page that creates it owns it and writes into it
// the text it sets itself (a picked date, a figure worked out elsewhere); the field shows every
// change at once and writes the user's typing back into it.
class TextController : public QObject {
    Q_OBJECT
public:
    explicit TextController(QObject *parent = nullptr);
    explicit TextController(const QString &text, QObject *parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString &text);
    void clear() { setText(QString()); }

Q_SIGNALS:
    void textChanged(const QString &text);

private:
    QString text_;
};
