#pragma once

// What the tests of the feature pages share: the test service with a signed-in token, a clean
// registry and seams per case, the debug console captured, and small drivers for the forms.

#include "core/registry.h"
#include "core/serviceclient.h"
#include "support/consolecapture.h"
#include "support/testenv.h"
#include "support/testservice.h"
#include "ui/alert.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/seams.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace pagetest {

using testenv::consoleLines;

inline bool consoleHas(const QString &text)
{
    for (const QString &line : consoleLines()) {
        if (line.contains(text))
            return true;
    }
    return false;
}

// Per test case: a fresh test service that the client talks to, the token source (giving
// `token`), an empty registry, empty notification and alert histories, the file dialog double.
class Kit {
public:
    explicit Kit(const QString &token)
        : service(std::make_unique<TestService>())
    {
        service->pointClientHere();
        ServiceClient::instance().setTokenSource([token] { return std::optional<QString>(token); });
        Registry::instance().reset();
        Notifications::clearHistory();
        AlertSeam::clearHistory();
        FileDialogSeam::reset();
        consoleLines().clear();
    }
    ~Kit()
    {
        for (Alert *alert : AlertSeam::openAlerts())
            alert->close();
        Registry::instance().reset();
    }

    std::unique_ptr<TestService> service;
};

// Once per test program, before the area's pages are registered: a fresh home, the debug console
// captured.
inline void setUpConsole()
{
    testenv::useFreshHome();
    QLoggingCategory::setFilterRules(QStringLiteral("brinmoor.console.debug=true"));
    testenv::captureConsole();
}

// The labelled field named `name` on `page`.
template <class Field> Field *field(QWidget *page, const QString &name)
{
    for (Field *f : page->findChildren<Field *>()) {
        if (f->name() == name)
            return f;
    }
    return nullptr;
}

// The texts of one column of a table, top to bottom.
inline QStringList columnTexts(QTableView *table, int column)
{
    QStringList out;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        out.append(table->model()->index(row, column).data().toString());
    return out;
}

// Types `text` into a labelled text field as a user would.
inline void type(TextFromPage *field, const QString &text)
{
    QVERIFY(field);
    field->lineEdit()->selectAll();
    QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(field->lineEdit(), text);
}

// Picks `text` from a drop-down's menu as a user would.
inline bool pick(DropdownTextFrom *field, const QString &text)
{
    if (!field)
        return false;
    field->openMenu();
    QMenu *menu = field->menu();
    if (!menu)
        return false;
    for (QAction *action : menu->actions()) {
        if (action->text() == text) {
            action->trigger();
            return true;
        }
    }
    return false;
}

// The notifications shown since the last clear, as (floating?, text).
inline QStringList notificationTexts()
{
    QStringList out;
    for (const Notifications::Entry &e : Notifications::history())
        out.append((e.kind == Notifications::Kind::Floating ? QStringLiteral("floating: ")
                                                            : QStringLiteral("plain: "))
            + e.text);
    return out;
}

// The text fields of a multipart or form request, in order.
inline QStringList fieldNames(const RecordedRequest &r)
{
    QStringList names;
    for (const auto &[name, value] : r.formFields())
        names.append(name);
    return names;
}

// The multipart parts of a request as "name=filename" (files) or "name" (text fields), in order.
inline QStringList partLayout(const RecordedRequest &r)
{
    QStringList out;
    for (const MultipartPart &p : r.parts)
        out.append(p.hasFilename ? QString::fromUtf8(p.name + '=' + p.filename)
                                 : QString::fromUtf8(p.name));
    return out;
}

// Writes a small file into `dir` and returns its path.
inline QString writeFile(const QTemporaryDir &dir, const QString &relative, const QByteArray &data)
{
    const QString path = dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(data);
    return path;
}

} // namespace pagetest
