#include "support/pagekit.h"

#include "core/handover.h"
#include "core/registry.h"
#include "core/serviceclient.h"
#include "support/consolecapture.h"
#include "support/testenv.h"
#include "ui/crud.h"
#include "ui/alert.h"
#include "ui/datatable.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/formdialog.h"
#include "ui/formfield.h"
#include "ui/formpage.h"
#include "ui/notifications.h"
#include "ui/pressgate.h"
#include "ui/seams.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"
#include "ui/theme.h"
#include "ui/timepicker.h"
#include "ui/videolinks.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QNetworkReply>
#include <QPointer>
#include <QTcpServer>
#include <QTextDocumentFragment>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolTip>
#include <QWindow>

#include <cmath>
#include <functional>

namespace pagekit {

Kit::Kit(const QString &token)
    : service(std::make_unique<TestService>())
{
    service->pointClientHere();
    ServiceClient::instance().setTokenSource([token] { return std::optional<QString>(token); });
    Registry::instance().reset();
    Notifications::clearHistory();
    AlertSeam::clearHistory();
    FileDialogSeam::reset();
    DatePicker::reset();
    TimePicker::reset();
    testenv::consoleLines().clear();
    // A script's presses stand for a user's separate presses, never a double-click: the press
    // clock moves on a second at each press. A test of a double-click sets a clock of its own.
    PressGate::setClock([t = qint64(0)]() mutable { return t += 1000; });
}

Kit::~Kit()
{
    for (Alert *alert : AlertSeam::openAlerts())
        alert->close();
    for (FormDialog *dialog : FormDialog::openDialogs())
        delete dialog;
    Registry::instance().reset();
    PressGate::setClock({});
}

StillPressClock::StillPressClock()
{
    PressGate::setClock([now = now_] { return *now; });
}

StillPressClock::~StillPressClock()
{
    PressGate::setClock({});
}

void pointClientAtRefusingPort()
{
    // A port just given up by a listener of our own: nothing listens there now.
    QTcpServer gone;
    [&] { QVERIFY(gone.listen(QHostAddress::LocalHost)); }();
    const quint16 port = gone.serverPort();
    gone.close();
    ServiceClient::instance().setBaseUrl(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
}

void setUpProgram()
{
    testenv::useFreshHome();
    QLoggingCategory::setFilterRules(QStringLiteral("brinmoor.console.debug=true"));
    testenv::captureConsole();
    setVideoThumbnailBase(QStringLiteral("https://127.0.0.1:9/vi/"));
}

namespace {

// The program's requests to `service` that have not had their whole reply yet.
int awaitedReplies(const TestService &service)
{
    QObject *manager = ServiceClient::instance().networkManager();
    if (!manager)
        return 0;
    const int port = service.url().port();
    int n = 0;
    for (const QNetworkReply *reply :
        manager->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly)) {
        if (!reply->isFinished() && reply->url().port() == port)
            ++n;
    }
    return n;
}

} // namespace

void settle(TestService &service)
{
    service.reply("GET", QStringLiteral("/settle"), 200, QByteArray("{}"));
    bool answered = false;
    QObject guard;
    ServiceClient::instance().send(ServiceRequest::get(QStringLiteral("/settle"), HeaderSet::None),
        &guard, [&answered](const ServiceReply &) { answered = true; });
    QTRY_VERIFY(answered);
    // That reply alone proves little: a request with a body reaches the network thread a piece
    // at a time, and the bodiless request above, sent on another connection, overtakes it. So
    // every request still waiting for its reply must be one the service has taken and holds.
    QTRY_VERIFY2(awaitedReplies(service) <= service.unansweredCount(),
        "a request of the program has not reached the service");
    // A reply that came is decoded off the UI thread, and its holder takes it only when that
    // report comes back: until then a page opened now would still be built from what the holder
    // had before. Then one turn of the event loop, for the pages' refreshes that follow.
    QTRY_VERIFY2(handover::pending() == 0, "a reply of the service has not reached its holder");
    QCoreApplication::processEvents();
}

bool consoleHas(const QString &text)
{
    for (const QString &line : testenv::consoleLines()) {
        if (line.contains(text))
            return true;
    }
    return false;
}

void type(TextFromPage *field, const QString &text)
{
    QVERIFY(field);
    field->lineEdit()->selectAll();
    QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(field->lineEdit(), text);
}

bool pick(DropdownTextFrom *field, const QString &text, int occurrence)
{
    if (!field)
        return false;
    // The entries of a drop-down come with a load of their own, which may still be on its way
    // when a test picks (on a loaded machine more often): wait for the entry to be offered.
    QPointer<DropdownTextFrom> alive(field);
    if (!QTest::qWaitFor(
            [&] { return !alive || alive->options().items.count(text) > occurrence; }, 10000)
        || !alive)
        return false;
    field->openMenu();
    const QPointer<QMenu> menu = field->menu();
    if (!menu)
        return false;
    int seen = 0;
    for (QAction *action : menu->actions()) {
        if (action->text() == text && seen++ == occurrence) {
            action->trigger();
            // The list closes once its row is picked, as after a user's pick; left open, it
            // would take the keys a test types next.
            if (menu)
                menu->hide();
            return true;
        }
    }
    menu->close();
    return false;
}

bool pickRow(DropdownTextFrom *field, const QString &step)
{
    const qsizetype mark = step.lastIndexOf(QLatin1Char('#'));
    bool numbered = false;
    const int occurrence = mark < 0 ? 0 : step.mid(mark + 1).toInt(&numbered);
    return numbered ? pick(field, step.left(mark), occurrence) : pick(field, step);
}

QStringList menuItems(DropdownTextFrom *field)
{
    QStringList items;
    if (!field)
        return items;
    field->openMenu();
    if (QMenu *menu = field->menu()) {
        for (QAction *action : menu->actions())
            items.append(action->text());
        menu->close();
    }
    return items;
}

void tap(TextFromPage *field)
{
    QVERIFY(field);
    QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
}

void keys(QWidget *widget, const QString &script)
{
    QWindow *window = widget ? widget->window()->windowHandle() : nullptr;
    QVERIFY2(window, "keys go to a shown window");
    // A user types into a window once it is up: its focus is where its keys go from then on.
    if (!QApplication::activePopupWidget())
        QVERIFY2(QTest::qWaitForWindowActive(window), "the window takes the keys");
    static const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> named {
        {"Tab", {Qt::Key_Tab, Qt::NoModifier}},
        {"Backtab", {Qt::Key_Backtab, Qt::ShiftModifier}},
        {"Enter", {Qt::Key_Return, Qt::NoModifier}},
        {"KeypadEnter", {Qt::Key_Enter, Qt::KeypadModifier}},
        {"Escape", {Qt::Key_Escape, Qt::NoModifier}},
        {"Space", {Qt::Key_Space, Qt::NoModifier}},
        {"Delete", {Qt::Key_Delete, Qt::NoModifier}},
        {"Up", {Qt::Key_Up, Qt::NoModifier}},
        {"Down", {Qt::Key_Down, Qt::NoModifier}},
        {"Left", {Qt::Key_Left, Qt::NoModifier}},
        {"Right", {Qt::Key_Right, Qt::NoModifier}},
        {"Home", {Qt::Key_Home, Qt::NoModifier}},
        {"End", {Qt::Key_End, Qt::NoModifier}},
        {"PageUp", {Qt::Key_PageUp, Qt::NoModifier}},
        {"PageDown", {Qt::Key_PageDown, Qt::NoModifier}},
        {"F4", {Qt::Key_F4, Qt::NoModifier}},
        {"Alt+Down", {Qt::Key_Down, Qt::AltModifier}},
    };
    // The window system stamps each key event with its millisecond (QTest's window events too),
    // and a release and a press of one key in the same millisecond are how X11 reports a key held
    // down: the program takes them as one hold. A script's keys are a user's separate presses, so
    // a key pressed again right after its release waits for the next millisecond.
    static QElapsedTimer sinceRelease;
    static int releasedKey = 0;
    const auto click = [window](int key, const std::function<void()> &send) {
        if (key == releasedKey && sinceRelease.isValid()) {
            while (sinceRelease.nsecsElapsed() < 1'000'000)
                QThread::yieldCurrentThread();
        }
        send();
        releasedKey = key;
        sinceRelease.start();
    };
    for (const QString &word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (const auto key = named.constFind(word); key != named.constEnd()) {
            click(key->first, [window, key] { QTest::keyClick(window, key->first, key->second); });
            continue;
        }
        for (const QChar c : word) {
            const char typed = c.toLatin1();
            click(QTest::asciiToKey(typed), [window, typed] { QTest::keyClick(window, typed); });
        }
    }
}

void keyAt(QWidget *widget, QEvent::Type type, Qt::Key key, quint64 timestamp)
{
    QWindow *window = widget ? widget->window()->windowHandle() : nullptr;
    QVERIFY2(window, "keys go to a shown window");
    const bool keypad = key == Qt::Key_Enter;
    QKeyEvent event(type, key, keypad ? Qt::KeypadModifier : Qt::NoModifier,
        key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r") : QString());
    event.setTimestamp(timestamp);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(window, &event);
}

QString describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(nothing)");
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        text += QStringLiteral(" \"%1\"").arg(button->text());
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto *field = qobject_cast<const FormField *>(p)) {
            text += QStringLiteral(" in \"%1\"").arg(field->name());
            break;
        }
    }
    return text;
}

QImage lookOf(QWidget *w)
{
    QWidget *around = w->parentWidget() ? w->parentWidget() : w;
    const QRect area = around == w ? w->rect() : w->geometry().adjusted(-4, -4, 4, 4);
    return around->grab(area.intersected(around->rect())).toImage();
}

QString errorLine(QWidget *page, FormField *field)
{
    QLabel *line = field ? field->errorLine() : nullptr;
    return line && line->isVisibleTo(page) ? line->text() : QString();
}

int focusRingPixels(QWidget *widget, const QRect &area)
{
    const QImage picture = widget->grab(area.isNull() ? widget->rect() : area).toImage();
    const QRgb ring = theme::focus.rgb();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixel(x, y) == ring ? 1 : 0;
    }
    return count;
}

QLabel *hoverToolTip(QWidget *widget, std::optional<QPoint> at)
{
    const auto shownTip = []() -> QLabel * {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible())
                return qobject_cast<QLabel *>(w);
        }
        return nullptr;
    };
    // From outside the widget, so that the move onto it is one (a tooltip up from before goes).
    QTest::mouseMove(widget->window(), QPoint(1, 1));
    (void)QTest::qWaitFor([&] { return !shownTip(); }, 2000);
    QTest::mouseMove(widget, at.value_or(widget->rect().center()));
    QLabel *tip = nullptr;
    (void)QTest::qWaitFor([&] { return (tip = shownTip()) != nullptr; }, 5000);
    return tip;
}

QString toolTipText(QLabel *tip)
{
    QString shown = Qt::mightBeRichText(tip->text())
        ? QTextDocumentFragment::fromHtml(tip->text()).toPlainText()
        : tip->text();
    shown.remove(QChar(0x200B));
    return shown;
}

double textContrast(QWidget *widget)
{
    // Its start is enough (a tooltip of a long name is far wider than any text needs to be read).
    const QRect start(0, 0, std::min(widget->width(), 800), std::min(widget->height(), 200));
    const QImage picture = widget->grab(start).toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    }
    if (counts.isEmpty())
        return 1;
    QRgb background = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.value() > counts.value(background))
            background = it.key();
    }
    double most = 1;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        most = std::max(most, theme::contrast(QColor(it.key()), QColor(background)));
    return most;
}

QString toolTipProblem(QWidget *widget, const QString &whole, std::optional<QPoint> at)
{
    QLabel *tip = hoverToolTip(widget, at);
    if (!tip)
        return QStringLiteral("no tooltip showed");
    const QString shown = toolTipText(tip);
    if (shown != whole)
        return QStringLiteral("the tooltip shows \"%1\"").arg(shown.left(60));
    if (const double contrast = textContrast(tip); contrast < 4.5)
        return QStringLiteral("the tooltip's text stands out %1:1 from its background")
            .arg(contrast, 0, 'f', 2);
    return {};
}

bool showsToolTipAtRest(QWidget *widget, std::optional<QPoint> at)
{
    // A tooltip up from before goes (it fades out a moment after it is told to).
    QToolTip::hideText();
    (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
    const QPoint point = at.value_or(widget->rect().center());
    QHelpEvent help(QEvent::ToolTip, point, widget->mapToGlobal(point));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible();
}

QList<int> rowsShowingFocus(DataTable *table)
{
    QList<int> rows;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const QRect band(0, table->rowViewportPosition(row), table->viewport()->width(),
            table->rowHeight(row));
        if (focusRingPixels(table->viewport(), band) > 0)
            rows.append(row);
    }
    return rows;
}

QStringList headerTexts(DataTable *table)
{
    QStringList out;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        out.append(table->model()->headerData(c, Qt::Horizontal).toString());
    return out;
}

QStringList columnTexts(DataTable *table, int column)
{
    QStringList out;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        out.append(table->model()->index(row, column).data().toString());
    return out;
}

bool wholeWidthInView(QWidget *widget, QWidget *page)
{
    const auto span = [page](QWidget *w) {
        const int left = w->mapTo(page, QPoint()).x();
        return std::pair {left, left + w->width()};
    };
    const auto [left, right] = span(widget);
    for (QWidget *p = widget->parentWidget(); p && p != page; p = p->parentWidget()) {
        const auto [pLeft, pRight] = span(p);
        if (left < pLeft || right > pRight)
            return false;
    }
    return left >= 0 && right <= page->width();
}

QStringList notificationTexts()
{
    QStringList out;
    for (const Notifications::Entry &e : Notifications::history())
        out.append((e.kind == Notifications::Kind::Floating ? QStringLiteral("floating: ")
                                                            : QStringLiteral("plain: "))
            + e.text);
    return out;
}

QStringList wordlessDeleteTexts(int status)
{
    if (status == 0)
        return {QStringLiteral("floating: ") + crud::noReplyText(crud::Act::Delete)};
    if (status == 200)
        return {};
    return {QStringLiteral("floating: ") + crud::refusedText(status)};
}

void addMessageOrErrorReplyRows(const QStringList &operations)
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("readable");

    // A success without a "message" names no outcome: whether it was carried out is not known.
    const QString unknown = QStringLiteral("floating: ") + crud::unreadableReplyText();
    const QString unknownDelete
        = QStringLiteral("floating: ") + crud::unreadableReplyText(crud::Act::Delete);
    const struct {
        const char *name;
        int status;
        QByteArray body;
        QStringList shown;
        bool readable;
    } replies[] = {
        {"200", 200, R"({"message":"Done","error":"unused"})", {"floating: Done"}, true},
        {"200 without message", 200, R"({"status":1})", {unknown}, false},
        {"422 error text", 422, R"({"message":"unused","error":"Not allowed"})",
            {"floating: Not allowed"}, true},
        {"422 error object", 422, R"({"error":{"name":["The name field is required."]}})",
            {"floating: {name: [The name field is required.]}"}, true},
        // An "error" that says nothing ("[]"), whatever else the reply says: told by its status.
        {"422 error empty", 422, R"({"message":"The given data was invalid.","error":[]})",
            {"floating: " + crud::refusedText(422)}, true},
        {"not JSON", 500, "<html>Server Error</html>", {"floating: " + crud::refusedText(500)},
            false},
    };
    for (const QString &operation : operations) {
        const bool deletes = operation.contains(QLatin1String("delete"));
        for (const auto &reply : replies) {
            QStringList shown = reply.shown;
            if (deletes && shown == QStringList {unknown})
                shown = {unknownDelete};
            QTest::addRow("%s, %s", qPrintable(operation), reply.name)
                << operation << reply.status << reply.body << shown << reply.readable;
        }
    }
}

QStringList fieldNames(const RecordedRequest &r)
{
    QStringList names;
    for (const auto &[name, value] : r.formFields())
        names.append(name);
    return names;
}

QStringList sentFields(const RecordedRequest &r)
{
    QStringList out;
    for (const auto &[name, value] : r.formFields())
        out.append(name + QLatin1Char('=') + value);
    return out;
}

ReplyOptions delayed(int ms)
{
    ReplyOptions options;
    options.delayMs = ms;
    return options;
}

ReplyOptions heldReply()
{
    ReplyOptions options;
    options.held = true;
    return options;
}

void press(FormPage *page)
{
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
}

void addDirectionOverrideRows(const QStringList &subjects)
{
    if (!subjects.isEmpty())
        QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("looksLike");
    QTest::addColumn<QString>("reversed");
    const struct {
        const char *name;
        QString text;
        QString looksLike;
        QString reversed;
    } rows[] = {
        {"right-to-left override", "\u202Eevil", "evil", "live"},
        {"override ended, then more text", "\u202Eevil\u202C 12", "evil 12", "live 12"},
        {"isolate left open", "\u2067abc 12", "abc 12", "12 abc"},
    };
    for (const auto &row : rows) {
        if (subjects.isEmpty()) {
            QTest::newRow(row.name) << row.text << row.looksLike << row.reversed;
            continue;
        }
        for (const QString &subject : subjects) {
            QTest::addRow("%s: %s", qPrintable(subject), row.name)
                << subject << row.text << row.looksLike << row.reversed;
        }
    }
}

QStringList partLayout(const RecordedRequest &r)
{
    QStringList out;
    for (const MultipartPart &p : r.parts)
        out.append(p.hasFilename ? QString::fromUtf8(p.name + '=' + p.filename)
                                 : QString::fromUtf8(p.name));
    return out;
}

QStringList ownHeaders(const RecordedRequest &r)
{
    static const QList<QByteArray> networkLayer {"host", "connection", "content-length",
        "accept-encoding", "accept-language", "user-agent"};
    QStringList names;
    for (const QByteArray &name : r.headerNames()) {
        if (!networkLayer.contains(name))
            names.append(QString::fromLatin1(name));
    }
    return names;
}

QString writeFile(const QTemporaryDir &dir, const QString &relative, const QByteArray &data)
{
    const QString path = dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(data);
    return path;
}

} // namespace pagekit
