#pragma once

// What the page tests of every area share: a session with the test service and a signed-in
// token, a clean registry and clean seams per test case, and small drivers that work the forms
// as a user would and read back what reached the service.

#include "support/consolecapture.h"
#include "support/testservice.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class DataTable;
class DropdownTextFrom;
class FormField;
class QTemporaryDir;
class TextFromPage;

namespace pagetest {

// Per test case: a fresh test service that the client talks to, `token` as the signed-in token,
// an empty registry, empty notification and alert histories and console lines, the file dialog
// double. Closes the alerts left open and empties the registry when it goes.
class Session {
public:
    explicit Session(const QString &token);
    ~Session();

    std::unique_ptr<TestService> service;
};

// Once per test program: a fresh home, the debug console captured, and video thumbnails pointed
// at a loopback port that refuses at once, so that no test reaches the network.
void prepareProgram();

// Whether a captured console line holds `text`.
bool consoleHas(const QString &text);

// The labelled field named `name` on `page` (TextFromPage or DropdownTextFrom).
template <class Field> Field *field(QWidget *page, const QString &name)
{
    for (Field *f : page->findChildren<Field *>()) {
        if (f->name() == name)
            return f;
    }
    return nullptr;
}

// Types `text` into a labelled text field as a user would, over what it held.
void type(TextFromPage *field, const QString &text);
// Picks `text` from a drop-down's menu as a user would; false when no such item is offered.
bool pick(DropdownTextFrom *field, const QString &text);
// Clicks into a text field (what opens a date picker).
void tap(TextFromPage *field);
// The line under a field that says what is wrong with it, "" while it is hidden on `page`.
QString errorLine(QWidget *page, FormField *field);

// A table's header labels, and the texts of one column, top to bottom.
QStringList headerTexts(DataTable *table);
QStringList columnTexts(DataTable *table, int column);

// The notifications shown since the last clear, as "floating: text" or "plain: text".
QStringList notificationTexts();

// The text fields of a multipart or form request, in order: their names, or "name=value".
QStringList fieldNames(const RecordedRequest &r);
QStringList sentFields(const RecordedRequest &r);
// The multipart parts of a request as "name=filename" (files) or "name" (text fields), in order.
QStringList partLayout(const RecordedRequest &r);

// Writes a small file into `dir` and returns its path.
QString writeFile(const QTemporaryDir &dir, const QString &relative, const QByteArray &data);

} // namespace pagetest
