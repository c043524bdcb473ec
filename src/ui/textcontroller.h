#pragma once

#include <QObject>
#include <QString>

class TextFromPage;

// Holds the text of a labelled text field. The page that creates it owns it and writes into it
// the text it sets itself (a record's value, a picked date, a figure worked out elsewhere); the
// field shows every change at once and writes the user's typing back into it.
//
// What a page writes (the starting text, setText) loses the characters that override a writing
// direction (U+202A to U+202E, U+2066 to U+2069, withoutDirectionControls in core/textform.h):
// a record's "Bank \u202Eevil\u202C" shows as "Bank evil" in its list, so its field starts so and
// sends what it shows, never "Bank live". What the user types is kept as typed.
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
    friend class TextFromPage;
    // The user's typing (and what the field held of it), as it stands.
    void setTyped(const QString &text);

    QString text_;
};
