// The sign-in road: the sign-in page, the sign-in request and the permission step, the
// account-pending page, the permission gate, the token check, sign-out and the hotel logo,
// all against the in-process test service.

#include "core/boxstore.h"
#include "core/registry.h"
#include "core/serviceclient.h"
#include "shell/dashbordpage.h"
#include "shell/formdataprovider.h"
#include "shell/homepage.h"
#include "shell/hotelloginpage.h"
#include "shell/loadingscreendata.h"
#include "shell/logindata.h"
#include "shell/loginmessagepage.h"
#include "shell/shell.h"
#include "shell/startup.h"
#include "support/consolecapture.h"
#include "support/testenv.h"
#include "support/testservice.h"
#include "ui/appwindow.h"
#include "ui/crud.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/seams.h"
#include "ui/slotview.h"
#include "ui/textfrompage.h"

#include "settings.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace {

// What the sign-in road may never write to the debug console.
const QString kPassword = QStringLiteral("pa55-Secret!");
// The service hands this value out in the scripted sign-in replies and the tests put it in the box
// themselves, so a console line holding it can only have come from the code under test.
const QString kToken = QStringLiteral("tok-Z9y8X7w6v5U4");
// A user name with blanks: it is accepted and kept exactly as typed.
const QString kUser = QStringLiteral(" admin@brinmoor.test ");

using testenv::consoleLines;

// How a scripted endpoint behaves: None answers with the row's status and body, Drop breaks the
// connection, and Timeout takes the request and leaves it without a reply until the client gives
// up.
enum class Failure { None, Drop, Timeout };

// The parse result is dereferenced unchecked, so the text has to be valid JSON. Use it for JSON
// built in the tests, not for the malformed bodies some rows send.
Json parse(const QByteArray &text)
{
    return *parseJson(text);
}

// Only the content type is set; the other options keep the defaults of ReplyOptions.
ReplyOptions typed(const QByteArray &contentType)
{
    ReplyOptions options;
    options.contentType = contentType;
    return options;
}

// Used to keep a request on its way long enough for a second call to be made while the first is
// still unanswered.
ReplyOptions delayed(int ms)
{
    ReplyOptions options;
    options.delayMs = ms;
    return options;
}

// A box value from a table cell: an int, a text, a double; an invalid cell is null.
BoxValue boxValue(const QVariant &cell)
{
    // The case is chosen by the type the variant holds, not by what it could be converted to:
    // QVariant("2") becomes a text and QVariant(7.0) a double. An empty QVariant() matches no case
    // and ends up as null, as would a type that is not listed.
    switch (cell.typeId()) {
    case QMetaType::Int:
        return BoxValue::integer(cell.toInt());
    case QMetaType::QString:
        return BoxValue::text(cell.toString());
    case QMetaType::Double:
        return BoxValue::real(cell.toDouble());
    default:
        return BoxValue::null();
    }
}

} // namespace

// QTest::addColumn and QFETCH carry Failure through the meta-type system, which needs this
// declaration. The macro has to stand at global scope, outside the namespace that holds the enum,
// and before the first use of the type as a column.
Q_DECLARE_METATYPE(Failure)

class TestSignin : public QObject {
    Q_OBJECT

private:
    // Made once in initTestCase() as a child of the test object, which deletes it. Its scripted
    // replies and recorded requests are dropped by the reset() in init(), so each test scripts
    // what it needs.
    TestService *service_ = nullptr;

    // Looked up on every call. init() closes all boxes and opens the store in a fresh folder, so
    // no test should hold on to a box from an earlier one.
    static Box *box() { return BoxStore::instance().box(QStringLiteral("logindata")); }
    // Fetched from the registry each time, because the holder can be replaced in the middle of a
    // test: an expired sign-in retires it and the next call gives a new one. Code that must follow
    // one particular holder keeps a QPointer, as tokenCheck() does.
    static FormDataProvider *formData() { return Registry::instance().get<FormDataProvider>(); }
    static PagecontrollerProvider *pageSlots()
    {
        return Registry::instance().get<PagecontrollerProvider>();
    }

    static QWidget *frame() { return AppWindow::instance()->frame(); }
    // Null when the frame is not a HomePage, for example once the dashboard has taken its place,
    // so the result can be polled while frames change.
    static QWidget *outerPage()
    {
        auto *home = qobject_cast<HomePage *>(frame());
        return home ? home->slotView()->page() : nullptr;
    }
    // Null as well when the outer slot shows another page, such as the account-pending one. The
    // waits below use it as their condition for "the sign-in page is up".
    static HotelLoginPage *loginPage() { return qobject_cast<HotelLoginPage *>(outerPage()); }

    // Starts a test in the signed-in state without going through the page: the entries go straight
    // into the box. Nothing is removed first, so the box holds exactly these entries only because
    // init() left it empty.
    static void signInBoxHolds(const QList<QPair<QString, BoxValue>> &entries)
    {
        for (const auto &[key, value] : entries)
            box()->put(key, value);
    }

    // Scripts one endpoint to answer or to fail. With Drop and Timeout the status and body are
    // ignored, which is why the failure rows of the data tables pass 0 and an empty body.
    void script(const QByteArray &method, const QString &path, int status, const QByteArray &body,
        Failure failure)
    {
        switch (failure) {
        case Failure::None:
            service_->reply(method, path, status, body);
            break;
        case Failure::Drop:
            service_->drop(method, path);
            break;
        case Failure::Timeout:
            // The shorter limit applies to the whole client, not just to this endpoint, and lasts
            // until init() sets 30000 again. Without it a hanging request would outlast the 10
            // seconds the tests wait for the end of a sign-in or sign-out.
            ServiceClient::instance().setTimeout(300);
            service_->hang(method, path);
            break;
        }
    }

    // The sign-in frame, its page ready for typing.
    HotelLoginPage *showSignIn()
    {
        // The frame is replaced first and the page is built on a later turn of the event loop, so
        // the wait covers both the page and the window being visible; typing and clicking need
        // both. Null means the wait ran out, and callers check for it before using the page.
        replaceFrame(QStringLiteral("HomePage"));
        if (!QTest::qWaitFor([] { return loginPage() && AppWindow::instance()->isVisible(); }))
            return nullptr;
        return loginPage();
    }

    // The keys are added to whatever the field already holds; nothing is cleared. A second sign-in
    // in the same test therefore relies on the fields being empty, which signOutAndInAgain()
    // checks before it types.
    static void typeInto(TextFromPage *field, const QString &text)
    {
        field->lineEdit()->setFocus();
        QTest::keyClicks(field->lineEdit(), text);
    }

    // Returns once the click has been delivered, not when the sign-in is over. Callers look at
    // signingIn() straight after it and then wait for the outcome with a QTRY macro.
    static void submit(HotelLoginPage *page, const QString &user, const QString &password)
    {
        typeInto(page->usernameField(), user);
        typeInto(page->passwordField(), password);
        QTest::mouseClick(page->loginButton(), Qt::LeftButton);
    }

    // The keys of the sign-in box, sorted.
    static QStringList boxKeys() { return box()->keys(); }

    // Searches every line captured since init() cleared the list. A failing QVERIFY2 leaves only
    // this helper: the test is marked as failed, but the caller goes on to its next statement.
    void expectConsoleClean()
    {
        // The const view keeps the range loop from detaching the captured list, which is shared
        // with the console capture.
        for (const QString &line : std::as_const(consoleLines())) {
            QVERIFY2(!line.contains(kPassword), qPrintable(line));
            QVERIFY2(!line.contains(kToken), qPrintable(line));
        }
    }

    // A successful sign-in with the given user's permission list and catalogue.
    void scriptSignIn(const QByteArray &userList, const QByteArray &catalogue)
    {
        // The user_id given here decides the path of the next request: 7 leads to
        // /api/user-permissions/7, the path scripted below. Change one and the other has to
        // follow.
        service_->reply("POST", "/api/hotel-login", 200,
            Json {{"status", 1}, {"token", kToken.toStdString()}, {"hotel", "Sea View"},
                {"user_id", 7}});
        service_->reply("GET", "/api/user-permissions/7", 200, userList);
        service_->reply("GET", "/api/permissions", 200, catalogue);
    }

    // Seven rows with the ids 1 to 7 as numbers and the names p1 to p7, so a granted name tells
    // which id it came from: id 5 gives "p5".
    static QByteArray catalogueOneToSeven()
    {
        Json rows = Json::array();
        for (int i = 1; i <= 7; ++i)
            rows.push_back({{"id", i}, {"name", "p" + std::to_string(i)}, {"guard_name", "web"}});
        return jsonBytes(rows);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The capture starts before the shell is set up, so that the lines written during start-up
        // are taken in too; init() discards them before the first test.
        testenv::captureConsole();
        initShell();
        service_ = new TestService(this);
        QVERIFY(service_->isListening());
        // Clicks on the call and e-mail buttons are then noted in LinkOpener::opened(), where
        // accountPendingPage() reads them back.
        LinkOpener::setRecording(true);
    }

    void cleanupTestCase() { testenv::releaseConsole(); }

    // Gives each test a clean start. The order matters: the boxes are closed, the holders dropped
    // and the window destroyed before the home folder changes, so nothing of the previous test is
    // still open when the store is opened in the new place. The service client is connected after
    // the store and only then pointed at the test service.
    void init()
    {
        BoxStore::instance().closeAll();
        Registry::instance().reset();
        AppWindow::destroyInstance();
        const QString documents = testenv::useFreshHome() + QStringLiteral("/Documents");
        DocumentsFolder::setPath(documents);
        QCOMPARE(openLocalStore(documents), QString());
        connectServiceClient();
        service_->reset();
        service_->pointClientHere();
        // Undoes the 300 ms that a Timeout row sets; otherwise the tests after it would run with
        // that short limit.
        ServiceClient::instance().setTimeout(30000);
        Notifications::clearHistory();
        // expectConsoleClean() and the line counts look at the whole list, so lines of earlier
        // tests and of the set-up above must not remain in it.
        consoleLines().clear();
        FileDialogSeam::reset();
    }

    // ---- The sign-in page ------------------------------------------------------------------

    void emptyFieldsAreMarkedAndNothingIsSent_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("both empty") << QString() << QString();
        QTest::newRow("no password") << kUser << QString();
        QTest::newRow("no user name") << QString() << kPassword;
    }

    void emptyFieldsAreMarkedAndNothingIsSent()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        HotelLoginPage *page = showSignIn();
        QVERIFY(page);
        submit(page, user, password);

        // Each mark depends on its own field alone. In the row "no password" the user name is
        // filled and stays unmarked while the password is marked, and "no user name" gives the
        // reverse.
        QCOMPARE(page->usernameField()->isInvalid(), user.isEmpty());
        QCOMPARE(page->passwordField()->isInvalid(), password.isEmpty());
        // Marked with the empty error text: an outline, no words.
        if (user.isEmpty())
            QCOMPARE(page->usernameField()->errorText(), std::optional<QString>(QString()));
        // Checked straight after the click, without waiting: with an empty field the sign-in must
        // not even start, so there is no loading screen to take away again.
        QVERIFY(!formData()->signingIn());
        QVERIFY(!page->loadingScreen());
        // Gives a request that might have been queued by the click its chance to go out before the
        // count is read; without this the 0 would prove little.
        QCoreApplication::processEvents();
        QCOMPARE(service_->requestCount(), 0);
    }

    // The tool tip names what the next click will do, so it changes together with the echo mode:
    // "Show password" while the text is hidden, "Hide password" while it is readable.
    void passwordEyeAndRegistationLink()
    {
        HotelLoginPage *page = showSignIn();
        QVERIFY(page);
        QLineEdit *password = page->passwordField()->lineEdit();
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        auto *eye = page->passwordField()->findChild<QToolButton *>();
        QVERIFY(eye);
        QCOMPARE(eye->toolTip(), QStringLiteral("Show password"));
        eye->click();
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        QCOMPARE(eye->toolTip(), QStringLiteral("Hide password"));
        eye->click();
        QCOMPARE(password->echoMode(), QLineEdit::Password);

        // The leading blank belongs to the expected text.
        QCOMPARE(page->registationLink()->text(), QStringLiteral(" Registation"));
        QTest::mouseClick(page->registationLink(), Qt::LeftButton);
        QCOMPARE(pageSlots()->outerCurrent().name, QStringLiteral("RegistationPage"));
    }

    // ---- Sign-in -----------------------------------------------------------------------------

    void validAccountSignsIn()
    {
        scriptSignIn("[2, 5]", catalogueOneToSeven());
        // The loading screen stays up until the permission step has finished.
        bool loadingDuringPermissions = false;
        // Takes the place of the fixed catalogue reply set by scriptSignIn(). The handler runs
        // while the client is waiting for the last answer of the sign-in, the one moment at which
        // "still signing in" can be observed; the answer it then gives is the same catalogue.
        service_->replyWith("GET", "/api/permissions", [&](const RecordedRequest &) {
            loadingDuringPermissions
                = loginPage() && loginPage()->loadingScreen() && formData()->signingIn();
            return HttpResponse::json(200, parse(catalogueOneToSeven()));
        });

        HotelLoginPage *page = showSignIn();
        QVERIFY(page);
        submit(page, kUser, kPassword);
        // The flag and the loading screen are set by the click itself, so they are checked without
        // waiting for a reply.
        QVERIFY(formData()->signingIn());
        QVERIFY(page->loadingScreen());
        QVERIFY(page->loadingScreen()->isVisibleTo(page));

        QTRY_VERIFY(qobject_cast<DashbordPage *>(frame()));
        // Still false if the handler never ran, so this also proves that the catalogue was asked
        // for before the dashboard appeared.
        QVERIFY(loadingDuringPermissions);
        QVERIFY(!formData()->signingIn());

        // value(0) gives an empty request when none was recorded. The comparisons below then fail
        // with a readable message instead of the test stopping on an index out of range.
        const RecordedRequest login = service_->requests("POST", "/api/hotel-login").value(0);
        QCOMPARE(login.header("content-type"), QByteArray("application/json"));
        QCOMPARE(login.header("accept"), QByteArray("application/json"));
        // At this point the box has no token yet, so there is nothing to authorize with. The two
        // permission requests further down carry the token this reply brought.
        QVERIFY(!login.hasHeader("authorization"));
        // Compared byte for byte: the blanks around the user name are sent as typed, "email" comes
        // before "password", and there is no white space between the parts.
        QCOMPARE(login.body,
            QByteArray(R"({"email":" admin@brinmoor.test ","password":"pa55-Secret!"})"));
        const RecordedRequest user = service_->requests("GET", "/api/user-permissions/7").value(0);
        QCOMPARE(user.header("authorization"), ("Bearer " + kToken).toUtf8());
        QCOMPARE(user.header("accept"), QByteArray("application/json"));
        QCOMPARE(service_->requests("GET", "/api/permissions").value(0).header("authorization"),
            ("Bearer " + kToken).toUtf8());

        // The keys come sorted, digits before letters. Each granted permission is an entry of its
        // own, with the id as text for the key and the same id as an integer for the value, so the
        // list [2, 5] adds the keys "2" and "5".
        QCOMPARE(boxKeys(), (QStringList {"2", "5", "email", "hotel", "token", "userid"}));
        QCOMPARE(box()->get("email"), BoxValue::text(kUser));
        QCOMPARE(box()->get("token"), BoxValue::text(kToken));
        QCOMPARE(box()->get("hotel"), BoxValue::text("Sea View"));
        QCOMPARE(box()->get("userid"), BoxValue::integer(7));
        QCOMPARE(box()->get("2"), BoxValue::integer(2));
        QCOMPARE(box()->get("5"), BoxValue::integer(5));
        QCOMPARE(Notifications::history(),
            (QList<Notifications::Entry> {{Notifications::Kind::Plain, "Login Successfull"}}));
        // The outer slot keeps the sign-in page.
        QCOMPARE(pageSlots()->outerCurrent().name, QStringLiteral("HotelLoginPage"));
        expectConsoleClean();
    }

    // Every way a sign-in can end: what reaches the box, what the user is shown, where the window
    // stands; `signingIn` is always cleared and the console never sees the password or the token.
    void signInOutcomes_data()
    {
        QTest::addColumn<int>("loginStatus");
        QTest::addColumn<QByteArray>("loginBody");
        QTest::addColumn<Failure>("loginFailure");
        QTest::addColumn<int>("userStatus");
        QTest::addColumn<QByteArray>("userBody");
        QTest::addColumn<Failure>("userFailure");
        QTest::addColumn<int>("catalogueStatus");
        QTest::addColumn<QByteArray>("catalogueBody");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("notification"); // plain; empty: none
        QTest::addColumn<QString>("page"); // the frame, or the outer slot's page

        const QByteArray accepted = jsonBytes(Json {
            {"status", 1}, {"token", kToken.toStdString()}, {"hotel", "Sea View"}, {"user_id", 7}});
        // Its single id, 3, is the one in the user list "[3]" that the rows send, so a sign-in
        // that completes adds exactly the key "3" to the box.
        const QByteArray catalogue = R"([{"id":3,"name":"restaurant","guard_name":"web"}])";
        const QStringList none;
        // The entries written as soon as the sign-in reply is accepted, before the permission
        // step. They are what remains when that step fails.
        const QStringList written {"email", "hotel", "token", "userid"};
        const QStringList all {"3", "email", "hotel", "token", "userid"};
        // Fills the first eight columns, with a permission step that would succeed, and returns
        // the row so that the caller can add the last three: keys, notification and page. A row
        // that leaves one out or changes their order no longer matches the columns above.
        const auto row = [&](const char *name, int status, const QByteArray &body) -> QTestData & {
            return QTest::newRow(name) << status << body << Failure::None << 200
                                       << QByteArray("[3]") << Failure::None << 200 << catalogue;
        };

        // The service's verdict.
        row("200, status 1", 200, accepted) << all << "Login Successfull"
                                            << "DashbordPage";
        // Status 0 means that the account is pending. It leads to the message page with HTTP 200
        // and with 401 alike, writes nothing to the box and shows no notification.
        row("200, status 0", 200, R"({"status":0})") << none << ""
                                                     << "LoginmessagePage";
        row("401, status 0", 401, R"({"status":0})") << none << ""
                                                     << "LoginmessagePage";
        // A JSON reply that is neither accepted nor pending is shown to the user as it is, written
        // without quotes and in the order the service sent it.
        row("200, status 2", 200, R"({"status":2,"message":"wrong"})")
            << none << "{status: 2, message: wrong}"
            << "HotelLoginPage";
        // The status has to be the number 1; the text "1" is not accepted. The reply is then shown
        // like any other refusal, which is why the token in it has to appear as ***.
        row("200, status is the text 1", 200,
            jsonBytes(Json {{"status", "1"}, {"token", kToken.toStdString()}}))
            << none << "{status: 1, token: ***}"
            << "HotelLoginPage";
        row("200, no status", 200, R"({"message":"Account locked"})")
            << none << "{message: Account locked}"
            << "HotelLoginPage";
        row("200, an array", 200, R"([1,"a"])") << none << "[1, a]"
                                                << "HotelLoginPage";
        // The same body signs in with HTTP 200. With 401 it does not: nothing is stored, and this
        // reply is not shown to the user either.
        row("401, status 1 with a token", 401, accepted) << none << ""
                                                         << "HotelLoginPage";
        row("422, errors", 422,
            R"({"errors":{"email":["The email must be a valid email address."]}})")
            << none << "{errors: {email: [The email must be a valid email address.]}}"
            << "HotelLoginPage";
        // The token sits one level down, inside "data", so masking only the top level of the reply
        // would let it through to the notification.
        row("500, nested token masked", 500,
            jsonBytes(
                Json {{"message", "Server Error"}, {"data", {{"token", kToken.toStdString()}}}}))
            << none << "{message: Server Error, data: {token: ***}}"
            << "HotelLoginPage";

        // No usable reply.
        row("200, not JSON", 200, "<html>oops</html>") << none << ""
                                                       << "HotelLoginPage";
        row("500, not JSON", 500, "Internal Server Error") << none << ""
                                                           << "HotelLoginPage";
        // Written out in full because row() fixes the sign-in failure to None. The status 0 and
        // the empty body are placeholders that script() does not read for Drop.
        QTest::newRow("connection dropped")
            << 0 << QByteArray() << Failure::Drop << 200 << QByteArray("[3]") << Failure::None
            << 200 << catalogue << none << ""
            << "HotelLoginPage";
        QTest::newRow("no reply in time")
            << 0 << QByteArray() << Failure::Timeout << 200 << QByteArray("[3]") << Failure::None
            << 200 << catalogue << none << ""
            << "HotelLoginPage";
        // The sign-in reply itself is accepted and its four entries are stored, but the permission
        // step needs a user id that is a JSON integer. With "7" here and 7.0 in the next row the
        // sign-in ends on the sign-in page, without the success message.
        row("200, user_id is a text", 200,
            jsonBytes(Json {
                {"status", 1}, {"token", kToken.toStdString()}, {"hotel", "H"}, {"user_id", "7"}}))
            << written << ""
            << "HotelLoginPage";
        row("200, user_id is 7.0", 200,
            jsonBytes(Json {
                {"status", 1}, {"token", kToken.toStdString()}, {"hotel", "H"}, {"user_id", 7.0}}))
            << written << ""
            << "HotelLoginPage";

        // The permission step fails: the sign-in entries stay, no permission entry is written.
        const auto step = [&](const char *name, int userStatus, const QByteArray &userBody,
                              Failure userFailure, int catStatus, const QByteArray &catBody) {
            QTest::newRow(name) << 200 << accepted << Failure::None << userStatus << userBody
                                << userFailure << catStatus << catBody << written << QString()
                                << QStringLiteral("HotelLoginPage");
        };
        step("user's list: 403", 403, R"({"message":"Forbidden"})", Failure::None, 200, catalogue);
        step("user's list: an object", 200, R"({"ids":[3]})", Failure::None, 200, catalogue);
        step("user's list: not JSON", 200, "3", Failure::None, 200, "x");
        step("user's list: dropped", 200, "", Failure::Drop, 200, catalogue);
        step("catalogue: 500", 200, "[3]", Failure::None, 500, R"({"message":"Server Error"})");
        // An id given as text is refused in the catalogue, and the whole step fails with it. In
        // the user's own list it is allowed: see "texts match numbers" in
        // permissionMatching_data().
        step("catalogue: an id as text", 200, "[3]", Failure::None, 200,
            R"([{"id":"3","name":"r"}])");
        step("catalogue: not an array", 200, "[3]", Failure::None, 200, R"({"id":3})");
        step("catalogue: not JSON", 200, "[3]", Failure::None, 200, "<html>");
    }

    void signInOutcomes()
    {
        QFETCH(int, loginStatus);
        QFETCH(QByteArray, loginBody);
        QFETCH(Failure, loginFailure);
        QFETCH(int, userStatus);
        QFETCH(QByteArray, userBody);
        QFETCH(Failure, userFailure);
        QFETCH(int, catalogueStatus);
        QFETCH(QByteArray, catalogueBody);
        QFETCH(QStringList, keys);
        QFETCH(QString, notification);
        QFETCH(QString, page);

        script("POST", "/api/hotel-login", loginStatus, loginBody, loginFailure);
        script("GET", "/api/user-permissions/7", userStatus, userBody, userFailure);
        script("GET", "/api/permissions", catalogueStatus, catalogueBody, Failure::None);

        HotelLoginPage *login = showSignIn();
        QVERIFY(login);
        // Attached once the page is up and before the click, so that it sees the changes of this
        // sign-in on the holder the page works with.
        QSignalSpy changed(formData(), &ChangeNotifier::changed);
        submit(login, kUser, kPassword);
        QVERIFY(formData()->signingIn());
        // The flag is cleared in every outcome, so it serves as the end marker for all rows. The
        // limit leaves ample room for the row that has to wait out the 300 ms client timeout.
        QTRY_VERIFY_WITH_TIMEOUT(!formData()->signingIn(), 10000);
        QVERIFY(!changed.isEmpty());

        if (page == QLatin1String("DashbordPage")) {
            // The flag may be cleared a moment before the new frame is in place, so the frame is
            // waited for.
            QTRY_VERIFY(qobject_cast<DashbordPage *>(frame()));
        } else {
            QVERIFY(qobject_cast<HomePage *>(frame()));
            // The slot's name has changed by the time the flag is cleared, while the page widget
            // is built later; the first is therefore compared at once and the second waited for.
            QCOMPARE(pageSlots()->outerCurrent().name, page);
            QTRY_COMPARE(outerPage()->objectName(), page);
            if (page == QLatin1String("HotelLoginPage")) {
                QTRY_VERIFY(!loginPage()->loadingScreen()); // the page follows on its next turn
                // The form comes back as it was left.
                QCOMPARE(loginPage()->usernameField()->text(), kUser);
            }
        }
        // The whole key list is compared, so an entry written too many fails the row just as a
        // missing one does.
        QCOMPARE(boxKeys(), keys);
        if (keys.contains("email"))
            QCOMPARE(box()->get("email"), BoxValue::text(kUser));
        // The complete history is compared in both cases: either no notification at all or exactly
        // one, of the plain kind.
        if (notification.isEmpty())
            QCOMPARE(Notifications::history(), QList<Notifications::Entry> {});
        else
            QCOMPARE(Notifications::history(),
                (QList<Notifications::Entry> {{Notifications::Kind::Plain, notification}}));
        expectConsoleClean();
    }

    // A refused sign-in says "Email of password wrong" on the console, whatever its body holds;
    // an accepted reply that cannot be read does not.
    void refusedSignInTellsTheConsole_data()
    {
        // The rows show that the HTTP status decides and not the body: 401 with JSON, 500 with
        // plain text and 422 with nothing are all told, while a 200 that cannot be parsed is not.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("told");

        QTest::newRow("401, JSON") << 401 << QByteArray(R"({"status":2})") << true;
        QTest::newRow("500, not JSON") << 500 << QByteArray("Internal Server Error") << true;
        QTest::newRow("422, empty body") << 422 << QByteArray() << true;
        QTest::newRow("200, not JSON") << 200 << QByteArray("<html>oops</html>") << false;
    }

    void refusedSignInTellsTheConsole()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, told);

        // The reply is labelled text/html in every row, the JSON one included, so the result
        // cannot hang on the content type.
        service_->reply("POST", "/api/hotel-login", status, body, typed("text/html"));
        HotelLoginPage *login = showSignIn();
        QVERIFY(login);
        submit(login, kUser, kPassword);
        QTRY_VERIFY(!formData()->signingIn());
        // count() compares whole lines, so the message has to stand alone on its line, and it has
        // to appear once, not once per step of the sign-in.
        QCOMPARE(consoleLines().count(QStringLiteral("Email of password wrong")), told ? 1 : 0);
        expectConsoleClean();
    }

    void accountPendingPage()
    {
        service_->reply("POST", "/api/hotel-login", 200, QByteArray(R"({"status":0})"));
        HotelLoginPage *login = showSignIn();
        QVERIFY(login);
        submit(login, kUser, kPassword);
        QTRY_VERIFY(qobject_cast<LoginmessagePage *>(outerPage()));
        auto *pending = qobject_cast<LoginmessagePage *>(outerPage());

        const QString phone = QString::fromUtf8(settings::supportPhone);
        const QString email = QString::fromUtf8(settings::supportEmail);
        QCOMPARE(pending->callButton()->text(), "Call Now: " + phone);
        QCOMPARE(pending->emailButton()->text(), "Email:  " + email);
        // The list of opened links runs on from one test to the next, as init() does not clear it.
        // Only the part added after this point belongs to the two clicks below.
        const int before = int(LinkOpener::opened().size());
        QTest::mouseClick(pending->callButton(), Qt::LeftButton);
        QTest::mouseClick(pending->emailButton(), Qt::LeftButton);
        const QList<QUrl> opened = LinkOpener::opened().mid(before);
        // Has to come before the at() calls: a mismatch ends the test here, where at(1) on a
        // shorter list would stop the whole program.
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.at(0).scheme(), QStringLiteral("tel"));
        QCOMPARE(opened.at(0).path(), phone);
        QCOMPARE(opened.at(1).scheme(), QStringLiteral("mailto"));
        QCOMPARE(opened.at(1).path(), email);

        // "Return Login Page" gives a fresh sign-in page with empty fields.
        QTest::mouseClick(pending->returnButton(), Qt::LeftButton);
        QTRY_VERIFY(loginPage());
        // Unlike a refused sign-in, which leaves the typed user name in the form, the way back
        // from this page starts with nothing filled in.
        QCOMPARE(loginPage()->usernameField()->text(), QString());
        QCOMPARE(loginPage()->passwordField()->text(), QString());
        QVERIFY(loginPage()->obscure());
        QCOMPARE(boxKeys(), QStringList {});
    }

    // ---- Permissions -------------------------------------------------------------------------

    void permissionMatching_data()
    {
        QTest::addColumn<QByteArray>("userList");
        QTest::addColumn<QByteArray>("catalogue");
        // This column follows the order of the user's list, while "entries" is sorted like the box
        // keys: [5, 2] grants p5 and then p2, and the box lists 2 before 5.
        QTest::addColumn<QStringList>("granted"); // names, in granting order
        QTest::addColumn<QList<int>>("entries"); // permission entries in the box

        const QByteArray seven = catalogueOneToSeven();
        QTest::newRow("numbers match numbers")
            << QByteArray("[5, 2]") << seven << QStringList {"p5", "p2"} << QList<int> {2, 5};
        QTest::newRow("texts match numbers")
            << QByteArray(R"(["1","7"])") << seven << QStringList {"p1", "p7"} << QList<int> {1, 7};
        // The names are collected in a list and so appear twice, but the second entry goes to the
        // same key, which leaves a single "3" in the box.
        QTest::newRow("an id given twice is granted twice")
            << QByteArray("[3, 3]") << seven << QStringList {"p3", "p3"} << QList<int> {3};
        // All catalogue rows with the id are granted, in the order of the catalogue, so 4 gives
        // "a" and "c". Stopping at the first match would lose "c".
        QTest::newRow("every catalogue entry of the id")
            << QByteArray("[4]")
            << QByteArray(R"([{"id":4,"name":"a"},{"id":1,"name":"b"},{"id":4,"name":"c"}])")
            << QStringList {"a", "c"} << QList<int> {4};
        // Near misses are no match: 8 is not in the catalogue, " 2" has a blank in front, and 2.0
        // is not the integer 2. They are skipped one by one and do not make the step fail, since
        // the test still expects the dashboard.
        QTest::newRow("nothing matches") << QByteArray(R"([8, "x", " 2", 2.0, null])") << seven
                                         << QStringList {} << QList<int> {};
        QTest::newRow("no permissions")
            << QByteArray("[]") << seven << QStringList {} << QList<int> {};
        // Guards against comparing ids by their printed form alone: a missing id that turned into
        // the text "null" would match the user's "null" and grant "x".
        QTest::newRow("an entry without id grants nothing")
            << QByteArray(R"(["null", 2])") << QByteArray(R"([{"name":"x"},{"id":2,"name":"two"}])")
            << QStringList {"two"} << QList<int> {2};
    }

    void permissionMatching()
    {
        QFETCH(QByteArray, userList);
        QFETCH(QByteArray, catalogue);
        QFETCH(QStringList, granted);
        QFETCH(QList<int>, entries);

        scriptSignIn(userList, catalogue);
        HotelLoginPage *login = showSignIn();
        QVERIFY(login);
        submit(login, kUser, kPassword);
        QTRY_VERIFY(qobject_cast<DashbordPage *>(frame()));

        QStringList names;
        // The name is optional in a catalogue entry; a missing one is written as "null" so that it
        // still takes a place in the list and the order can be compared.
        for (const auto &p : formData()->grantedPermissions())
            names << p.name.value_or(QStringLiteral("null"));
        QCOMPARE(names, granted);

        QStringList permissionKeys = boxKeys();
        // What is left after taking out the four sign-in entries are the permission entries.
        for (const char *key : {"email", "hotel", "token", "userid"})
            permissionKeys.removeOne(QLatin1String(key));
        QStringList expectedKeys;
        for (int id : entries) {
            expectedKeys << QString::number(id);
            // The value is an integer even where the user's list gave the id as text, as in the
            // row with "1" and "7". The permission gate depends on this, because it refuses
            // entries stored as text.
            QCOMPARE(box()->get(QString::number(id)), BoxValue::integer(id));
        }
        // Sorted as texts, because the box keys are texts too. With ids of more than one digit
        // this differs from the numeric order: "10" comes before "2".
        std::sort(expectedKeys.begin(), expectedKeys.end());
        QCOMPARE(permissionKeys, expectedKeys);
        // Even with no permission at all the sign-in completes.
        QCOMPARE(Notifications::texts(), QStringList {"Login Successfull"});
    }

    void permissionGate_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("granted");

        // The gate opens when the entry under the asked id holds that same id as an integer, or
        // when the entry "1" holds the integer 1. The rows below change one thing at a time: the
        // key, the type of the value, or the number in it.
        QTest::newRow("its own id") << "2" << QVariant(2) << 2 << true;
        QTest::newRow("1 opens every gate") << "1" << QVariant(1) << 4 << true;
        QTest::newRow("another id") << "3" << QVariant(3) << 2 << false;
        QTest::newRow("stored as text") << "2" << QVariant("2") << 2 << false;
        QTest::newRow("1 stored as text") << "1" << QVariant("1") << 4 << false;
        // The key alone is not enough: "2" is present but holds 5, so the gate for 2 stays shut.
        QTest::newRow("the wrong integer") << "2" << QVariant(5) << 2 << false;
        QTest::newRow("a floating-point number") << "7" << QVariant(7.0) << 7 << false;
        QTest::newRow("null") << "7" << QVariant() << 7 << false;
    }

    void permissionGate()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(int, id);
        QFETCH(bool, granted);
        // Shows that the gate is shut with an empty box, so a true result below comes from the one
        // entry put in.
        QVERIFY(!hasPermission(id));
        box()->put(key, boxValue(value));
        QCOMPARE(hasPermission(id), granted);
    }

    // ---- Token check -------------------------------------------------------------------------

    void tokenCheck_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<Failure>("failure");
        // An int is used because there are three answers: the token is confirmed, the sign-in has
        // expired, or the check could tell neither. The last must leave the user signed in.
        QTest::addColumn<int>("result"); // 1 true, 0 false, -1 no value

        const QByteArray token = kToken.toUtf8();
        const QByteArray plain = "text/plain; charset=utf-8";
        const QByteArray json = "application/json";
        // The reply counts as a confirmation when its raw body is exactly the token. The same
        // token in quotes or inside a JSON object gives no answer, as the next two rows show.
        QTest::newRow("the token itself") << 200 << token << plain << Failure::None << 1;
        QTest::newRow("the token in quotes")
            << 200 << "\"" + token + "\"" << json << Failure::None << -1;
        QTest::newRow("the token in JSON")
            << 200 << "{\"token\":\"" + token + "\"}" << json << Failure::None << -1;
        QTest::newRow("another token")
            << 200 << QByteArray("tok-other") << plain << Failure::None << -1;
        QTest::newRow("Unauthenticated.")
            << 401 << QByteArray(R"({"message":"Unauthenticated."})") << json << Failure::None << 0;
        // The message decides together with an error status, whichever one it is: 500 ends the
        // sign-in just as 401 does. The two rows after this one set the limits: the full stop is
        // required, and the same message with status 200 gives no answer.
        QTest::newRow("Unauthenticated. with another status")
            << 500 << QByteArray(R"({"message":"Unauthenticated."})") << json << Failure::None << 0;
        QTest::newRow("Unauthenticated without the full stop")
            << 401 << QByteArray(R"({"message":"Unauthenticated"})") << json << Failure::None << -1;
        QTest::newRow("200 saying Unauthenticated.")
            << 200 << QByteArray(R"({"message":"Unauthenticated."})") << json << Failure::None
            << -1;
        QTest::newRow("an error that is not JSON")
            << 502 << QByteArray("Bad Gateway") << plain << Failure::None << -1;
        QTest::newRow("connection dropped") << 0 << QByteArray() << json << Failure::Drop << -1;
    }

    void tokenCheck()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(Failure, failure);
        QFETCH(int, result);

        // script() has no parameter for the content type, so the rows with a reply are set up
        // directly and only the failing ones go through it.
        if (failure == Failure::None)
            service_->reply("GET", "/api/api-token", status, body, typed(contentType));
        else
            script("GET", "/api/api-token", status, body, failure);
        // The permission entry is there to show that an expired sign-in empties the whole box and
        // does not just remove the token.
        signInBoxHolds({{"token", BoxValue::text(kToken)}, {"2", BoxValue::integer(2)}});
        auto *work = new QWidget;
        AppWindow::instance()->replaceFrame(work);
        // Becomes null when the holder is deleted, which is how the end of the old holder is
        // noticed below. A plain pointer could not tell.
        const QPointer<FormDataProvider> checker = formData();
        QSignalSpy changed(checker, &ChangeNotifier::changed);
        // Created after the replacement above, so that one is not counted and the 1 expected below
        // is the change to the sign-in frame.
        QSignalSpy replaced(AppWindow::instance(), &AppWindow::frameReplaced);

        bool completed = false;
        std::optional<bool> answer;
        checker->logincheck(nullptr, [&](std::optional<bool> r) {
            completed = true;
            answer = r;
        });
        QTRY_VERIFY(completed);

        const RecordedRequest request = service_->lastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QStringLiteral("/api/api-token"));
        QCOMPARE(request.header("authorization"), ("Bearer " + kToken).toUtf8());
        QCOMPARE(request.header("accept"), QByteArray("application/json"));

        // Turns the optional into the number of the "result" column: no value is -1, false is 0
        // and true is 1.
        QCOMPARE(answer.has_value() ? int(*answer) : -1, result);
        if (result == 0) {
            // The sign-in has expired: the box is emptied, the sign-in frame shown, and the
            // holder retired with the others (a fresh one serves the sign-in page).
            QTRY_COMPARE(boxKeys(), QStringList {});
            QCOMPARE(replaced.size(), 1);
            QVERIFY(qobject_cast<HomePage *>(frame()));
            QTRY_VERIFY(!checker);
            // formData() asks the registry again and so gets the new holder, not the one that has
            // just been deleted.
            QVERIFY(!formData()->signingIn());
        } else {
            // Holds for a confirmed token and for a check without an answer alike: the box, the
            // frame and the holder's listeners are left untouched, so a dropped connection does
            // not sign the user out.
            QCOMPARE(boxKeys(), (QStringList {"2", "token"}));
            QCOMPARE(frame(), work);
            QCOMPARE(changed.size(), 0);
        }
        expectConsoleClean();
    }

    void expiredSignInReturnsHomeOnce()
    {
        // The delay keeps the first check unanswered while the second is asked for. With an
        // immediate reply the two could simply follow one another, and the skipping would not be
        // tested.
        service_->reply("GET", "/api/api-token", 401,
            QByteArray(R"({"message":"Unauthenticated."})"), delayed(50));
        signInBoxHolds({{"token", BoxValue::text(kToken)}});
        AppWindow::instance()->replaceFrame(new QWidget);
        QSignalSpy replaced(AppWindow::instance(), &AppWindow::frameReplaced);

        QList<std::optional<bool>> answers;
        const auto record = [&](std::optional<bool> r) { answers << r; };
        // The dashboard checks on each rebuild: several checks can be asked for at once.
        formData()->logincheck(nullptr, record);
        // Made while the first is under way, so no request is sent for it and it is told "no
        // value". Its callback runs first, because it does not wait for the network; hence the
        // order of the answers below.
        formData()->logincheck(nullptr, record);
        QTRY_COMPARE(answers.size(), 2);
        QCOMPARE(answers.at(0), std::optional<bool>()); // the second call, skipped
        QCOMPARE(answers.at(1), std::optional<bool>(false));
        QCOMPARE(service_->requests("GET", "/api/api-token").size(), 1);
        QCOMPARE(replaced.size(), 1);

        // With the box empty nothing is asked. (The box empties on its own turn of the event
        // loop: wait for it rather than for whatever earlier test cases left in the queue.)
        QTRY_COMPARE(boxKeys(), QStringList {});
        formData()->logincheck(nullptr, record);
        QTRY_COMPARE(answers.size(), 3);
        QCOMPARE(answers.at(2), std::optional<bool>());
        // Lets a request that was wrongly started go out before the number of requests is compared
        // again.
        QCoreApplication::processEvents();
        QCOMPARE(service_->requests("GET", "/api/api-token").size(), 1);
        QCOMPARE(replaced.size(), 1);
    }

    void staleTokenCheckChangesNothing()
    {
        // The user signs out and in again while a check of the old sign-in is on its way.
        service_->replyWith("GET", "/api/api-token", [](const RecordedRequest &) {
            // Runs after the request has left with the old token and before its answer gets back.
            // The box then holds another token than the one that was checked, and this is how the
            // late "Unauthenticated." is known to concern a sign-in that is over.
            box()->put(QStringLiteral("token"), BoxValue::text(QStringLiteral("tok-new-sign-in")));
            return HttpResponse::json(401, Json {{"message", "Unauthenticated."}});
        });
        signInBoxHolds({{"token", BoxValue::text(kToken)}});
        auto *work = new QWidget;
        AppWindow::instance()->replaceFrame(work);

        bool completed = false;
        // Starts with a value so that the empty optional expected below must have been delivered
        // by the callback.
        std::optional<bool> answer = true;
        formData()->logincheck(nullptr, [&](std::optional<bool> r) {
            completed = true;
            answer = r;
        });
        QTRY_VERIFY(completed);
        QCOMPARE(answer, std::optional<bool>());
        // Acting on the late reply would have emptied the box and thrown the user out of the new
        // sign-in.
        QCOMPARE(box()->get("token"), BoxValue::text("tok-new-sign-in"));
        QCOMPARE(frame(), work);
    }

    // ---- Sign-out ----------------------------------------------------------------------------

    void signOut_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("notification"); // floating; empty: none

        QTest::newRow("200") << 200 << QByteArray(R"({"message":"Logged out successfully."})")
                             << Failure::None << true << "Logged out successfully.";
        // A missing message does not turn a successful sign-out into a failure; the notification
        // then reads "null".
        QTest::newRow("200 without message")
            << 200 << QByteArray("{}") << Failure::None << true << "null";
        // When a refusal carries both, the text comes from "errors" and not from "message".
        QTest::newRow("401 with errors")
            << 401 << QByteArray(R"({"message":"Unauthenticated.","errors":{"token":["expired"]}})")
            << Failure::None << false << "{token: [expired]}";
        // A refusal without words in "errors" is told by its status.
        QTest::newRow("500 without errors") << 500 << QByteArray(R"({"message":"Server Error"})")
                                            << Failure::None << false << crud::refusedText(500);
        QTest::newRow("500, not JSON")
            << 500 << QByteArray("<html>") << Failure::None << false << crud::refusedText(500);
        // Despite the status 200 this counts as failed, because the body cannot be read, and the
        // user is told nothing.
        QTest::newRow("200, not JSON") << 200 << QByteArray("OK") << Failure::None << false << "";
        QTest::newRow("connection dropped") << 0 << QByteArray() << Failure::Drop << false << "";
        QTest::newRow("no reply in time") << 0 << QByteArray() << Failure::Timeout << false << "";
    }

    void signOut()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(Failure, failure);
        QFETCH(bool, result);
        QFETCH(QString, notification);

        script("POST", "/api/hotel-logout", status, body, failure);
        signInBoxHolds({{"token", BoxValue::text(kToken)}, {"2", BoxValue::integer(2)}});
        QSignalSpy changed(formData(), &ChangeNotifier::changed);
        // Stands in for the menu page that asks for the sign-out. It has to outlive the callback,
        // which it does, since the test waits for the answer before it ends.
        QObject menu;

        std::optional<bool> answer;
        formData()->logout(&menu, [&](bool r) { answer = r; });
        // The flag is set at once, but listeners are not told of it: the one change signal of the
        // whole sign-out comes at its end, when the flag has been cleared again.
        QVERIFY(formData()->signingOut());
        QCOMPARE(changed.size(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 10000);

        QCOMPARE(*answer, result);
        QVERIFY(!formData()->signingOut());
        QCOMPARE(changed.size(), 1);
        // The caller clears the box; sign-out itself leaves it alone.
        QCOMPARE(boxKeys(), (QStringList {"2", "token"}));
        if (notification.isEmpty())
            QCOMPARE(Notifications::history(), QList<Notifications::Entry> {});
        else
            QCOMPARE(Notifications::history(),
                (QList<Notifications::Entry> {{Notifications::Kind::Floating, notification}}));

        const RecordedRequest request = service_->requests("POST", "/api/hotel-logout").value(0);
        QCOMPARE(request.header("authorization"), ("Bearer " + kToken).toUtf8());
        // The sign-out request carries the authorization and nothing else: unlike the other
        // requests it names no accepted type, and it has no body that would need a content type.
        QVERIFY(!request.hasHeader("accept"));
        QVERIFY(!request.hasHeader("content-type"));
        QCOMPARE(request.body, QByteArray());
        expectConsoleClean();
    }

    void signOutAndInAgain()
    {
        scriptSignIn("[1]", catalogueOneToSeven());
        // The dashboard checks the token when it is built. The bare token confirms the sign-in; an
        // answer of "Unauthenticated." would end it in the middle of the test.
        service_->reply("GET", "/api/api-token", 200, kToken.toUtf8(), typed("text/plain"));
        service_->reply("POST", "/api/hotel-logout", 200, QByteArray(R"({"message":"Bye"})"));

        HotelLoginPage *login = showSignIn();
        QVERIFY(login);
        submit(login, kUser, kPassword);
        QTRY_VERIFY(qobject_cast<DashbordPage *>(frame()));
        // Sets the work area to a page other than the one it starts with, so the check after the
        // second sign-in can tell that the slot kept its page over the sign-out.
        pageSlots()->secoundscreenchange(PageDescriptor {QStringLiteral("AllroomPage"), {}});

        // The menu's "Log Out" row: sign out, and on success end the sign-in and show HomePage.
        bool signedOut = false;
        // Acts out what the menu does with the result. logout() leaves the box alone, so ending
        // the sign-in and showing the sign-in frame are up to the caller, and only after a
        // success.
        formData()->logout(frame(), [&](bool ok) {
            if (!ok)
                return;
            logindata::endSignIn();
            replaceFrame(QStringLiteral("HomePage"));
            signedOut = true;
        });
        QTRY_VERIFY(signedOut);
        QTRY_VERIFY(loginPage());
        QCOMPARE(loginPage()->usernameField()->text(), QString());
        QCOMPARE(loginPage()->passwordField()->text(), QString());
        // The box empties on a later turn of the event loop. Waiting here keeps that from wiping
        // the entries of the sign-in that follows.
        QTRY_COMPARE(boxKeys(), QStringList {});

        submit(loginPage(), kUser, kPassword);
        QTRY_VERIFY(qobject_cast<DashbordPage *>(frame()));
        auto *dashboard = qobject_cast<DashbordPage *>(frame());
        QCOMPARE(pageSlots()->innerCurrent().name, QStringLiteral("AllroomPage"));
        QTRY_VERIFY(dashboard->slotView()->page());
        QCOMPARE(dashboard->slotView()->page()->objectName().endsWith(QLatin1String("AllroomPage")),
            true);
        // Exactly the entries of one sign-in, with the permission "1": nothing is doubled or left
        // over from the first round.
        QCOMPARE(boxKeys(), (QStringList {"1", "email", "hotel", "token", "userid"}));
    }

    // ---- Hotel logo --------------------------------------------------------------------------

    void hotelLogo_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Tells a stored null from nothing stored. A logo of null and a reply without the key both
        // write a null "photo", while a value of the wrong type, an unreadable body or an error
        // status leaves the box as it was.
        QTest::addColumn<bool>("stored"); // "photo" written
        QTest::addColumn<QString>("photo"); // null: a null value

        QTest::newRow("an address") << 200 << QByteArray("{\"logo\":\"https://h.test/l.png\"}")
                                    << true << "https://h.test/l.png";
        QTest::newRow("null") << 200 << QByteArray(R"({"logo":null})") << true << QString();
        QTest::newRow("no logo key") << 200 << QByteArray("{}") << true << QString();
        QTest::newRow("a number") << 200 << QByteArray(R"({"logo":5})") << false << QString();
        QTest::newRow("an array") << 200 << QByteArray(R"(["x"])") << false << QString();
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false << QString();
        QTest::newRow("401") << 401 << QByteArray(R"({"message":"Unauthenticated."})") << false
                             << QString();
    }

    void hotelLogo()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, stored);
        QFETCH(QString, photo);

        service_->reply("GET", "/api/hotel-logo", status, body);
        signInBoxHolds({{"token", BoxValue::text(kToken)}});
        QSignalSpy changed(formData(), &ChangeNotifier::changed);
        formData()->getprofilelogo();
        // One change signal is expected in every row, failures included, so it can serve as the
        // sign that the load is over.
        QTRY_COMPARE(changed.size(), 1);

        const RecordedRequest request = service_->lastRequest();
        QCOMPARE(request.header("authorization"), ("Bearer " + kToken).toUtf8());
        QCOMPARE(request.header("accept"), QByteArray("application/json"));
        QCOMPARE(box()->contains("photo"), stored);
        // Reading a key that is absent also gives null, so this line cannot tell the two cases
        // apart; the contains() check before it does.
        QCOMPARE(box()->get("photo"), photo.isNull() ? BoxValue::null() : BoxValue::text(photo));
        QCOMPARE(formData()->hotelLogo().has_value(), stored);
        if (stored)
            QCOMPARE(formData()->hotelLogo()->logo,
                photo.isNull() ? std::optional<QString>() : std::optional<QString>(photo));
        QCOMPARE(Notifications::history(), QList<Notifications::Entry> {});
        expectConsoleClean();
    }

    void logoUpload_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("a file chosen") << true;
        QTest::newRow("dialog closed") << false;
    }

    void logoUpload()
    {
        QFETCH(bool, chosen);
        // The quotes in the name are there on purpose: they would end the quoted file name in the
        // multipart header too early if they were sent as they are.
        const QString path = testenv::documentsPath() + QStringLiteral("/our \"logo\".png");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("PNGDATA");
        file.close();
        // An empty list is what the dialog gives when it is closed without a choice.
        FileDialogSeam::setNextFiles(chosen ? QStringList {path} : QStringList {});
        service_->reply(
            "POST", "/api/hotel-logo", 200, QByteArray(R"({"message":"Logo Updated"})"));
        signInBoxHolds({{"token", BoxValue::text(kToken)}});

        bool done = false;
        formData()->profilepicupload([&] { done = true; });
        QTRY_VERIFY(done);

        // The dialog is opened exactly once and with default options, whether or not a file is
        // chosen.
        QCOMPARE(FileDialogSeam::requests(),
            QList<FileDialogSeam::Options> {FileDialogSeam::Options {}});
        const RecordedRequest request = service_->lastRequest();
        QCOMPARE(request.path, QStringLiteral("/api/hotel-logo"));
        QCOMPARE(request.header("authorization"), ("Bearer " + kToken).toUtf8());
        QCOMPARE(request.header("accept"), QByteArray("application/json"));
        // Only the beginning is compared, because the boundary that follows is made up by the
        // client.
        QVERIFY(request.header("content-type").startsWith("multipart/form-data; boundary="));
        if (chosen) {
            QCOMPARE(request.partNames(), QList<QByteArray> {"logo"});
            // The file name is sent without its folder and with each quote written as %22.
            QCOMPARE(request.part("logo")->filename, QByteArray("our %22logo%22.png"));
            QCOMPARE(request.part("logo")->data, QByteArray("PNGDATA"));
        } else {
            // Closing the dialog does not call the upload off: the request still goes out as
            // multipart, but without a part in it, and the console notes that no image was chosen.
            QCOMPARE(request.parts.size(), 0);
            QVERIFY(consoleLines().contains(QStringLiteral("image not select")));
        }
        // The upload shows nothing; the menu fetches the logo again.
        QCOMPARE(Notifications::history(), QList<Notifications::Entry> {});
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots as
// tests. The moc file has to be included after the class because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(TestSignin)
#include "tst_signin.moc"
