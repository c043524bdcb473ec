#pragma once

// What the tests of the feature pages share: a test service that the client talks to with a
// signed-in token, a clean registry and seams per case, and small drivers that use the forms as a
// user would and read back what reached the service or the screen.

#include "support/testservice.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class DropdownTextFrom;
class QTableView;
class QTemporaryDir;
class TextFromPage;

namespace pagekit {

// Per test case: a fresh test service that the client talks to, `token` as the signed-in token,
// an empty registry, empty notification and alert histories, the file dialog and date picker
// doubles reset, the captured console cleared. Open alerts and dialogs close at the end.
class Kit {
public:
    explicit Kit(const QString &token);
    ~Kit();

    std::unique_ptr<TestService> service;
};

// Lets every request that the program has started by now reach `service`: sends one more request
// of its own and waits for its reply, so that a test can then say what was not sent.
void settle(TestService &service);

// Once per test program: a fresh home and the debug console captured.
void setUpProgram();

// Whether a captured console line contains `text`.
bool consoleHas(const QString &text);

// The labelled field named `name` among `parent`'s children.
template <class Field> Field *field(QWidget *parent, const QString &name)
{
    for (Field *f : parent->findChildren<Field *>()) {
        if (f->name() == name)
            return f;
    }
    return nullptr;
}

// The texts of one column of a table, top to bottom.
QStringList columnTexts(QTableView *table, int column);

// Types `text` into a labelled text field as a user would (replacing what it holds).
void type(TextFromPage *field, const QString &text);
// Picks `text` from a drop-down's menu as a user would; false when it is not offered.
bool pick(DropdownTextFrom *field, const QString &text);
// The texts a drop-down's menu offers.
QStringList menuItems(DropdownTextFrom *field);

// The notifications shown since the last clear, as "floating: text" or "plain: text".
QStringList notificationTexts();

// Writes a small file at `relative` inside `dir` (folders made as needed) and returns its path;
// empty when it cannot be written.
QString writeFile(const QTemporaryDir &dir, const QString &relative, const QByteArray &data);

// The text fields of a multipart or form request, in order.
QStringList fieldNames(const RecordedRequest &r);
// The multipart parts of a request as "name=filename" (files) or "name" (text fields), in order.
QStringList partLayout(const RecordedRequest &r);
// The request's header names, lower case, in order, without those the network layer adds itself
// (Host, Connection, Content-Length, Accept-Encoding, Accept-Language, User-Agent): the headers
// the program chose.
QStringList ownHeaders(const RecordedRequest &r);

} // namespace pagekit
