// The hotel sign-up wizard against the in-process test service: its look-up lists, the six pages
// and their validation, the place cascade, the sign-up box, the sign-up request and the
// review-requested page.

#include "core/boxstore.h"
#include "core/registry.h"
#include "core/serviceclient.h"
#include "shell/formdataprovider.h"
#include "shell/homepage.h"
#include "shell/hotelloginpage.h"
#include "shell/loadingscreendata.h"
#include "shell/mewssagepage.h"
#include "shell/registationpage.h"
#include "shell/shell.h"
#include "shell/startup.h"
#include "support/consolecapture.h"
#include "support/pagekit.h"
#include "support/testenv.h"
#include "support/testservice.h"
#include "ui/appwindow.h"
#include "ui/dropdowntextfrom.h"
#include "ui/leftoutline.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/seams.h"
#include "ui/slotview.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"
#include "ui/windowbuttons.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {

const QString kSignUpPassword = QStringLiteral("Sign-Up-pa55!");

using testenv::consoleLines;

// Two divisions share the name "Dhaka"; a role and a division have no name.
const QByteArray kHotelTypes = R"([{"id":1,"name":"Hotel"},{"id":2,"name":"Resort"}])";
const QByteArray kRoles = R"({"data":[{"name":"Owner"},{"name":"Manager"},{"name":null}]})";
const QByteArray kDivisions
    = R"([{"id":1,"name":"Dhaka"},{"id":2,"name":"Sylhet"},{"id":5,"name":"Dhaka"},{"id":9}])";
const QByteArray kServices = R"([{"id":3,"name":"Wi-Fi","charge_apply":"0"},
                                 {"id":4,"name":"Breakfast","charge_apply":"1"},
                                 {"id":7,"name":"Parking","charge_apply":null}])";

// The text fields of the sign-up request, in order.
const QStringList kRequestFields = {"name", "email", "phone", "mobile", "fax", "map", "website",
    "road_house", "zip_code", "division_id", "district_id", "upozila_id", "floor", "star",
    "trade_licence", "tin_number", "about", "username", "password", "password_confirmation",
    "facebook", "instagram", "twitter", "linkedin", "room", "min_rate", "max_rate", "user_role",
    "minimum_stay", "security", "on_site_staff", "house_keeping", "house_keeping_frequency",
    "front_desk", "extra_people", "cancellation", "type"};

} // namespace

class TestSignup : public QObject {
    Q_OBJECT

private:
    TestService *service_ = nullptr;
    QString documents_;
    QTemporaryDir files_;

    static FormDataProvider *formData() { return Registry::instance().get<FormDataProvider>(); }
    static PagecontrollerProvider *pageSlots()
    {
        return Registry::instance().get<PagecontrollerProvider>();
    }
    static Box *signupBox() { return BoxStore::instance().box(QStringLiteral("registationdata")); }
    static QWidget *outerPage()
    {
        auto *home = qobject_cast<HomePage *>(AppWindow::instance()->frame());
        return home ? home->slotView()->page() : nullptr;
    }
    static RegistationPage *wizard() { return qobject_cast<RegistationPage *>(outerPage()); }

    // The lists every wizard opening asks for, and the places below the divisions.
    void scriptLists()
    {
        service_->reply("GET", "/api/hotel-types", 200, kHotelTypes);
        service_->reply("GET", "/api/hotel-user-roles", 200, kRoles);
        service_->reply("GET", "/api/divisions", 200, kDivisions);
        service_->reply("GET", "/api/service", 200, kServices);
        // Both "Dhaka" divisions have the same districts.
        service_->reply("GET", "/api/districts/1", 200,
            R"([{"id":51,"name":"Dhaka Sadar"},{"id":52,"name":"Savar"}])");
        service_->reply("GET", "/api/districts/2", 200, R"([{"id":21,"name":"Moulvibazar"}])");
        service_->reply("GET", "/api/districts/5", 200,
            R"([{"id":51,"name":"Dhaka Sadar"},{"id":52,"name":"Savar"}])");
        service_->reply("GET", "/api/upozilas/52", 200, R"([{"id":521,"name":"Ashulia"}])");
        service_->reply("GET", "/api/upozilas/21", 200, R"([{"id":211,"name":"Sreemangal"}])");
        service_->reply("GET", "/api/hotel-term", 200,
            R"({"id":1,"name":"Terms","priority":"1","text":"t","photo":null,"type":"h"})");
    }

    // The sign-in frame with the wizard in its outer slot, its lists loaded.
    RegistationPage *openWizard()
    {
        if (!qobject_cast<HomePage *>(AppWindow::instance()->frame()))
            replaceFrame(QStringLiteral("HomePage"));
        redirectOuter(PageDescriptor {QStringLiteral("RegistationPage"), {}});
        if (!QTest::qWaitFor([] { return wizard() && AppWindow::instance()->isVisible(); }))
            return nullptr;
        if (!QTest::qWaitFor([] { return !wizard()->showsSpinner(); }))
            return nullptr;
        return wizard();
    }

    template <class Field>
    static Field *field(RegistationPage *page, int index, const QString &name)
    {
        for (Field *f : page->wizardPage(index)->findChildren<Field *>()) {
            if (f->name() == name)
                return f;
        }
        return nullptr;
    }
    static TextFromPage *text(RegistationPage *page, int index, const QString &name)
    {
        return field<TextFromPage>(page, index, name);
    }
    static DropdownTextFrom *dropdown(RegistationPage *page, int index, const QString &name)
    {
        return field<DropdownTextFrom>(page, index, name);
    }

    static void type(TextFromPage *f, const QString &value)
    {
        QVERIFY(f);
        f->lineEdit()->selectAll();
        QTest::keyClick(f->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(f->lineEdit(), value);
    }

    // Picks the `occurrence`th `item`, once the drop-down lists it (its list may still be on its
    // way, as a user would wait for it).
    static bool pick(DropdownTextFrom *f, const QString &item, int occurrence = 0)
    {
        if (!f)
            return false;
        if (!QTest::qWaitFor(
                [f, item, occurrence] { return f->options().items.count(item) > occurrence; }))
            return false;
        f->openMenu();
        QMenu *menu = f->menu();
        if (!menu)
            return false;
        for (QAction *action : menu->actions()) {
            if (action->text() == item && occurrence-- == 0) {
                action->trigger();
                return true;
            }
        }
        menu->close();
        return false;
    }

    // Picks `item` once the drop-down lists it (a new list reaches it when the page refreshes).
    static bool pickWhenListed(DropdownTextFrom *f, const QString &item)
    {
        return f && QTest::qWaitFor([f, item] { return f->options().items.contains(item); })
            && pick(f, item);
    }

    static QStringList menuItems(DropdownTextFrom *f)
    {
        QStringList items;
        f->openMenu();
        for (QAction *action : f->menu()->actions())
            items.append(action->text());
        f->menu()->close();
        return items;
    }

    static void fillAccount(RegistationPage *page)
    {
        QVERIFY(pick(dropdown(page, 0, "Hotel type"), "Resort"));
        type(text(page, 0, "Username"), "seaview");
        type(text(page, 0, "Your Email"), "desk@seaview.test");
        type(text(page, 0, "Your Password"), kSignUpPassword);
        type(text(page, 0, "Retype Your Password"), kSignUpPassword);
        QVERIFY(pick(dropdown(page, 0, "What is your role at this business?"), "Manager"));
    }

    // The required text fields of the business page, so that only its places decide.
    static void fillRequiredTexts(RegistationPage *page)
    {
        type(text(page, 1, "Official business name"), "Inn");
        type(text(page, 1, "Mobile"), "1");
        type(text(page, 1, "Zip Code"), "2");
        type(text(page, 1, "Street address"), "3");
    }

    static void fillBusiness(RegistationPage *page)
    {
        type(text(page, 1, "Official business name"), "Sea View Inn");
        type(text(page, 1, "Mobile"), "01711000000");
        type(text(page, 1, "Zip Code"), "1207");
        type(text(page, 1, "Street address"), "12 Lake Road");
        type(text(page, 1, "Google Map Location"), "23.7,90.4");
        // The second of the two "Dhaka" divisions (id 5) is picked, and stored.
        QVERIFY(pick(dropdown(page, 1, "Division"), "Dhaka", 1));
        QTRY_COMPARE(formData()->districts().size(), 2);
        QVERIFY(pickWhenListed(dropdown(page, 1, "District"), "Savar"));
        QVERIFY(pickWhenListed(dropdown(page, 1, "Upozila"), "Ashulia"));
    }

    static void fillProperty(RegistationPage *page)
    {
        type(text(page, 2, "Total number of rooms & suites "), "40");
        type(text(page, 2, "Price range (per night)"), "2500");
        type(text(page, 2, ""), "9000");
        type(text(page, 2, "Total floor"), "6");
        QVERIFY(pick(dropdown(page, 2, "Hotel type"), "3 star"));
        QPushButton *onSite = nullptr;
        for (QPushButton *b : page->wizardPage(2)->findChildren<QPushButton *>()) {
            if (b->text() == "On Site")
                onSite = b;
        }
        QVERIFY(onSite);
        QTest::mouseClick(onSite, Qt::LeftButton);
    }

    // Tab, as the owner presses it, until `target` has the focus; whether it came there.
    static bool tabTo(QWidget *target)
    {
        for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i)
            pagekit::keys(target, QStringLiteral("Tab"));
        return QApplication::focusWidget() == target;
    }

    static void next(RegistationPage *page, int expectedIndex)
    {
        QTest::mouseClick(page->forwardArrow(), Qt::LeftButton);
        QCOMPARE(page->pageIndex(), expectedIndex);
    }

    // A picture file to pick as the logo.
    QString logoFile()
    {
        const QString path = files_.filePath(QStringLiteral("sea view \"logo\".png"));
        if (!QFile::exists(path)) {
            QImage image(32, 32, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            image.save(path);
        }
        return path;
    }

    // Walks the wizard to its last page with every page filled; services Breakfast then Wi-Fi.
    RegistationPage *walkToTerms(bool withLogo = true)
    {
        RegistationPage *page = openWizard();
        if (!page)
            return nullptr;
        fillAccount(page);
        next(page, 1);
        fillBusiness(page);
        next(page, 2);
        fillProperty(page);
        next(page, 3);
        const QList<QCheckBox *> services = page->serviceBoxes();
        if (services.size() != 3)
            return nullptr;
        services.at(1)->click();
        services.at(0)->click();
        next(page, 4);
        if (withLogo) {
            FileDialogSeam::setNextFiles({logoFile()});
            page->logoButton()->click();
            if (!QTest::qWaitFor([] { return formData()->logoFile().has_value(); }))
                return nullptr;
        }
        next(page, 5);
        return page;
    }

    void expectConsoleClean()
    {
        for (const QString &line : std::as_const(consoleLines()))
            QVERIFY2(!line.contains(kSignUpPassword), qPrintable(line));
    }

private Q_SLOTS:
    void initTestCase()
    {
        testenv::captureConsole();
        QVERIFY(files_.isValid());
        initShell();
        service_ = new TestService(this);
        QVERIFY(service_->isListening());
    }

    void cleanupTestCase() { testenv::releaseConsole(); }

    void init()
    {
        BoxStore::instance().closeAll();
        Registry::instance().reset();
        AppWindow::destroyInstance();
        documents_ = testenv::useFreshHome() + QStringLiteral("/Documents");
        DocumentsFolder::setPath(documents_);
        QCOMPARE(openLocalStore(documents_), QString());
        connectServiceClient();
        service_->reset();
        service_->pointClientHere();
        ServiceClient::instance().setTimeout(30000);
        Notifications::clearHistory();
        consoleLines().clear();
        FileDialogSeam::reset();
        scriptLists();
    }

    // ---- The look-up lists -------------------------------------------------------------------

    void listsLoadInOrderWithoutToken()
    {
        // A signed-in token must not travel with the sign-up's lists.
        BoxStore::instance()
            .box(QStringLiteral("logindata"))
            ->put("token", BoxValue::text("tok-x"));
        RegistationPage *page = openWizard();
        QVERIFY(page);
        QTRY_COMPARE(formData()->allServices().size(), 3);

        const QList<QPair<QString, QList<QByteArray>>> expected = {
            {"/api/hotel-types", {}},
            {"/api/hotel-user-roles", {"accept"}},
            {"/api/divisions", {"accept"}},
            {"/api/service", {"content-type", "accept"}},
        };
        for (const auto &[path, headers] : expected) {
            const QList<RecordedRequest> sent = service_->requests("GET", path);
            QCOMPARE(sent.size(), 1);
            QVERIFY2(!sent.first().hasHeader("authorization"), qPrintable(path));
            for (const QByteArray &h : headers)
                QVERIFY2(sent.first().hasHeader(h), qPrintable(path + " " + h));
            if (headers.isEmpty())
                QVERIFY(!sent.first().hasHeader("accept"));
        }
        // Hotel types before roles, roles before the two lists that follow them.
        QStringList order;
        for (const RecordedRequest &r : service_->requests())
            order.append(r.path);
        QCOMPARE(order.mid(0, 2), (QStringList {"/api/hotel-types", "/api/hotel-user-roles"}));

        // A role and a division without a name are offered as "null".
        QCOMPARE(menuItems(dropdown(page, 0, "What is your role at this business?")),
            (QStringList {"Owner", "Manager", "null"}));
        QCOMPARE(menuItems(dropdown(page, 1, "Division")),
            (QStringList {"Dhaka", "Sylhet", "Dhaka", "null"}));

        // Opening again refills the hotel types instead of adding to them.
        QTest::mouseClick(page->logInLink(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<HotelLoginPage *>(outerPage()));
        page = openWizard();
        QVERIFY(page);
        QTRY_COMPARE(service_->requests("GET", "/api/hotel-types").size(), 2);
        QTRY_COMPARE(service_->requests("GET", "/api/service").size(), 2);
        QTRY_COMPARE(formData()->hotelTypeNames(), (QStringList {"Hotel", "Resort"}));
        QTRY_COMPARE(menuItems(dropdown(page, 0, "Hotel type")), (QStringList {"Hotel", "Resort"}));
    }

    // Every way a list request can fail brings the spinner down, on the wizard and on the
    // sign-in page, and the wizard says what went wrong and can try again: a list that failed is
    // never offered as an empty choice, even when the other list of the pair came.
    void failedListRequestBringsSpinnerDown_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<bool>("otherFails"); // the other of divisions and services

        QTest::newRow("hotel types: 500")
            << "/api/hotel-types" << 500 << QByteArray("{}") << false << true;
        QTest::newRow("hotel types: not JSON")
            << "/api/hotel-types" << 200 << QByteArray("<html>") << false << true;
        QTest::newRow("hotel types: a type without a name")
            << "/api/hotel-types" << 200 << QByteArray(R"([{"id":1}])") << false << true;
        QTest::newRow("hotel types: no reply")
            << "/api/hotel-types" << 0 << QByteArray() << true << true;
        QTest::newRow("roles: 404")
            << "/api/hotel-user-roles" << 404 << QByteArray("{}") << false << true;
        QTest::newRow("roles: no data")
            << "/api/hotel-user-roles" << 200 << QByteArray("{}") << false << true;
        QTest::newRow("roles: a bare array")
            << "/api/hotel-user-roles" << 200 << QByteArray(R"([{"name":"Owner"}])") << false
            << true;
        QTest::newRow("divisions: id as text")
            << "/api/divisions" << 200 << QByteArray(R"([{"id":"1","name":"Dhaka"}])") << false
            << true;
        QTest::newRow("divisions: no reply")
            << "/api/divisions" << 0 << QByteArray() << true << true;
        QTest::newRow("services: 500")
            << "/api/service" << 500 << QByteArray("{}") << false << true;
        QTest::newRow("divisions: 500, the services came")
            << "/api/divisions" << 500 << QByteArray("<html>Server Error</html>") << false
            << false;
        QTest::newRow("services: cut off, the divisions came")
            << "/api/service" << 200 << QByteArray(R"([{"id":1,"name":"Pool")") << false << false;
    }

    void failedListRequestBringsSpinnerDown()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        QFETCH(bool, otherFails);

        if (drop)
            service_->drop("GET", path);
        else
            service_->reply("GET", path, status, body);
        // The other list of the pair fails as well, or comes: either way the failure shows.
        if (otherFails && path == "/api/divisions")
            service_->reply("GET", "/api/service", 500, "{}");
        if (otherFails && path == "/api/service")
            service_->reply("GET", "/api/divisions", 500, "{}");

        replaceFrame(QStringLiteral("HomePage"));
        redirectOuter(PageDescriptor {QStringLiteral("RegistationPage"), {}});
        QTRY_VERIFY(wizard());
        QVERIFY(formData()->signingIn());
        QVERIFY(wizard()->showsSpinner());
        QTRY_VERIFY_WITH_TIMEOUT(!formData()->signingIn(), 10000);
        QTRY_VERIFY(!wizard()->showsSpinner());
        QTRY_VERIFY(wizard()->showsLoadFailure());
        QVERIFY(!consoleLines().isEmpty());
        QCOMPARE(Notifications::history(), QList<Notifications::Entry> {});

        // The sign-in page is not left behind a loading screen.
        QTest::mouseClick(wizard()->logInLink(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<HotelLoginPage *>(outerPage()));
        QCoreApplication::processEvents();
        QVERIFY(!qobject_cast<HotelLoginPage *>(outerPage())->loadingScreen());
    }

    void tryAgainAfterFailedLists()
    {
        service_->reply("GET", "/api/hotel-user-roles", 500, "{}");
        replaceFrame(QStringLiteral("HomePage"));
        redirectOuter(PageDescriptor {QStringLiteral("RegistationPage"), {}});
        QTRY_VERIFY(wizard() && wizard()->showsLoadFailure());

        scriptLists();
        auto *retry = wizard()->findChild<QPushButton *>(QStringLiteral("retry"));
        QVERIFY(retry && retry->isVisible());
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(wizard()->showsSpinner());
        QTRY_VERIFY(!wizard()->showsSpinner() && !wizard()->showsLoadFailure());
        QCOMPARE(service_->requests("GET", "/api/hotel-types").size(), 2);
    }

    // ---- The pages ---------------------------------------------------------------------------

    void accountPageAdvancesOnlyWhenValid_data()
    {
        QTest::addColumn<QString>("clear"); // a text field left empty
        QTest::addColumn<QString>("retyped"); // what the retype field holds
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("invalid"); // the field marked

        QTest::newRow("all valid") << "" << kSignUpPassword << true << "";
        QTest::newRow("no username") << "Username" << kSignUpPassword << false << "Username";
        QTest::newRow("no email") << "Your Email" << kSignUpPassword << false << "Your Email";
        QTest::newRow("retype empty") << ""
                                      << "" << false << "Retype Your Password";
        QTest::newRow("retype one character off")
            << "" << QString(kSignUpPassword).replace('!', '?') << false << "Retype Your Password";
        QTest::newRow("retype with a trailing blank")
            << "" << kSignUpPassword + ' ' << false << "Retype Your Password";
    }

    void accountPageAdvancesOnlyWhenValid()
    {
        QFETCH(QString, clear);
        QFETCH(QString, retyped);
        QFETCH(bool, valid);
        QFETCH(QString, invalid);

        RegistationPage *page = openWizard();
        QVERIFY(page);
        fillAccount(page);
        if (!clear.isEmpty())
            type(text(page, 0, clear), QString());
        type(text(page, 0, "Retype Your Password"), retyped);
        QTest::mouseClick(page->forwardArrow(), Qt::LeftButton);

        QCOMPARE(page->pageIndex(), valid ? 1 : 0);
        QVERIFY(!page->pageValid());
        QCOMPARE(signupBox()->keys().isEmpty(), !valid);
        for (TextFromPage *f : page->wizardPage(0)->findChildren<TextFromPage *>())
            QCOMPARE(f->isInvalid(), f->name() == invalid);
        if (!valid)
            QCOMPARE(text(page, 0, invalid)->errorText(), std::optional<QString>(QString()));
    }

    // Enter in a field of a page does what the forward arrow does: a valid page moves on, an
    // invalid one stays with its fields marked.
    void enterMovesOnAsTheForwardArrowDoes_data()
    {
        QTest::addColumn<QString>("clear"); // a text field left empty
        QTest::addColumn<bool>("keypad");
        QTest::newRow("valid, Return") << "" << false;
        QTest::newRow("valid, keypad Enter") << "" << true;
        QTest::newRow("no username") << "Username" << false;
    }

    void enterMovesOnAsTheForwardArrowDoes()
    {
        QFETCH(QString, clear);
        QFETCH(bool, keypad);

        RegistationPage *page = openWizard();
        QVERIFY(page);
        fillAccount(page);
        // (A user's pick closes the list; the picks above leave it to the test.)
        while (QWidget *list = QApplication::activePopupWidget())
            list->close();
        if (!clear.isEmpty())
            type(text(page, 0, clear), QString());
        QLineEdit *retyped = text(page, 0, "Retype Your Password")->lineEdit();
        AppWindow::instance()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(AppWindow::instance()));
        retyped->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), retyped);
        QTest::keyClick(retyped, keypad ? Qt::Key_Enter : Qt::Key_Return,
            keypad ? Qt::KeypadModifier : Qt::NoModifier);

        QCOMPARE(page->pageIndex(), clear.isEmpty() ? 1 : 0);
        for (TextFromPage *f : page->wizardPage(0)->findChildren<TextFromPage *>())
            QCOMPARE(f->isInvalid(), f->name() == clear);
    }

    // Each step opens with the focus on its first field, as it reads, however the owner moved on
    // (Return in the step's last field, Return on the forward arrow reached by Tab, a click on
    // it) or back: what the owner types next lands in that step. A first field that is no text
    // field (whose text cursor shows the focus) shows the program's focus ring: the drop-down,
    // the first service, the logo's pencil (where Return opens the file chooser) and the terms
    // (which the arrows scroll), these until Tab goes on.
    void eachStepOpensOnItsFirstField_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Return in a field") << "field";
        QTest::newRow("Return on the arrow") << "arrow";
        QTest::newRow("a click on the arrow") << "click";
    }

    void eachStepOpensOnItsFirstField()
    {
        QFETCH(QString, way);

        RegistationPage *page = openWizard();
        QVERIFY(page);
        AppWindow::instance()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(AppWindow::instance()));
        QTRY_COMPARE(page->serviceBoxes().size(), 3);
        // The first field of each step.
        const auto first = [page](int step) -> QWidget * {
            const QList<QWidget *> fields {dropdown(page, 0, "Hotel type"),
                text(page, 1, "Official business name"),
                text(page, 2, "Total number of rooms & suites "), page->serviceBoxes().value(0),
                page->logoButton(), page->termsView()};
            return fields.at(step);
        };
        const auto focusIsOn = [&first](int step) {
            QWidget *focus = QApplication::focusWidget();
            return focus && (focus == first(step) || first(step)->isAncestorOf(focus));
        };
        // Where the first field's ring is drawn (the terms' frame holds the ring around them);
        // none for a text field.
        const auto ringOf = [page, &first](int step) -> QWidget * {
            if (step == RegistationPage::pageCount - 1)
                return page->termsView()->parentWidget();
            return qobject_cast<TextFromPage *>(first(step)) ? nullptr : first(step);
        };
        const auto showsRing = [&ringOf](int step) {
            return !ringOf(step) || pagekit::focusRingPixels(ringOf(step)) > 0;
        };
        QTRY_VERIFY2(focusIsOn(0), qPrintable(pagekit::describe(QApplication::focusWidget())));
        QTRY_VERIFY(showsRing(0));

        for (int step = 0; step + 1 < RegistationPage::pageCount; ++step) {
            if (step == 0)
                fillAccount(page);
            else if (step == 1)
                fillBusiness(page);
            else if (step == 2)
                fillProperty(page);
            // (A user's pick closes the list; the picks above leave it to the test.)
            while (QWidget *list = QApplication::activePopupWidget())
                list->close();
            AppWindow::instance()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(AppWindow::instance()));
            // The step's last text field, for a Return there.
            QLineEdit *last = nullptr;
            for (TextFromPage *f : page->wizardPage(step)->findChildren<TextFromPage *>()) {
                if (f->isVisible() && f->lineEdit()->isVisible())
                    last = f->lineEdit();
            }
            if (way == QLatin1String("click")) {
                QTest::mouseClick(page->forwardArrow(), Qt::LeftButton);
            } else if (way == QLatin1String("field") && last) {
                last->setFocus(Qt::MouseFocusReason);
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(last));
                QTest::keyClick(last, Qt::Key_Return);
            } else {
                QVERIFY(tabTo(page->forwardArrow()));
                QTest::keyClick(page->forwardArrow(), Qt::Key_Return);
            }
            QCOMPARE(page->pageIndex(), step + 1);
            QTRY_VERIFY2(focusIsOn(step + 1),
                qPrintable(QStringLiteral("step %1 opened with the focus on %2")
                        .arg(step + 2)
                        .arg(pagekit::describe(QApplication::focusWidget()))));
            QTRY_VERIFY2(showsRing(step + 1),
                qPrintable(QStringLiteral("step %1 shows no focus ring").arg(step + 2)));
        }
        // The terms keep their ring while the arrows scroll them.
        QScrollBar *termsBar = page->termsView()->verticalScrollBar();
        QVERIFY(termsBar->maximum() > 0);
        pagekit::keys(page->termsView(), QStringLiteral("Down Down"));
        QTRY_VERIFY(termsBar->value() > 0);
        QVERIFY(pagekit::focusRingPixels(ringOf(RegistationPage::pageCount - 1)) > 0);
        // What the owner types lands in the step's first field, on the way back too.
        QVERIFY(tabTo(page->backArrow()));
        QCOMPARE(pagekit::focusRingPixels(ringOf(RegistationPage::pageCount - 1)), 0);
        QTest::keyClick(page->backArrow(), Qt::Key_Return);
        QCOMPARE(page->pageIndex(), RegistationPage::pageCount - 2);
        QTRY_VERIFY(focusIsOn(RegistationPage::pageCount - 2));
        for (int step = RegistationPage::pageCount - 2; step > 1; --step)
            QTest::mouseClick(page->backArrow(), Qt::LeftButton);
        QCOMPARE(page->pageIndex(), 1);
        QTRY_VERIFY(focusIsOn(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" & Spa"));
        QCOMPARE(
            text(page, 1, "Official business name")->text(), QStringLiteral("Sea View Inn & Spa"));
    }

    // "Submit" pressed by Return turns into a spinner while the sign-up is on its way: the wizard
    // holds the focus, so a Return meanwhile presses nothing (neither "Log In" nor anything out
    // of the page); a refusal brings "Submit" back with the focus on it, and once the sign-up is
    // accepted the review-requested page opens on its button.
    void theFocusStaysWithTheSignUp()
    {
        const QString path = QStringLiteral("/api/hotel-registration");
        service_->reply("POST", path, 422,
            R"({"errors":{"email":["The email has already been taken."]}})", pagekit::heldReply());
        RegistationPage *page = walkToTerms();
        QVERIFY(page);
        // (A user's pick closes the list; the picks on the way leave it to the test.)
        while (QWidget *list = QApplication::activePopupWidget())
            list->close();
        AppWindow::instance()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(AppWindow::instance()));
        QVERIFY(tabTo(page->termsBox()));
        // The tick box shows the program's ring while it has the focus.
        QTRY_VERIFY(pagekit::focusRingPixels(page->termsBox()) > 0);
        pagekit::keys(page, QStringLiteral("Space"));
        QTRY_VERIFY(page->submitButton()->isEnabled());
        QVERIFY(tabTo(page->submitButton()));
        pagekit::keys(page, QStringLiteral("Enter"));
        QVERIFY(service_->waitForRequests("POST", path, 1));
        QTRY_VERIFY(page->submitSpinner()->isVisible());
        QVERIFY(!page->submitButton()->isVisible());

        pagekit::keys(page, QStringLiteral("Enter"));
        pagekit::settle(*service_);
        QCOMPARE(service_->requests("POST", path).size(), 1);
        QCOMPARE(outerPage(), static_cast<QWidget *>(page));
        QVERIFY(page->submitting());

        service_->reply("POST", path, 200, R"({"message":"ok"})");
        QCOMPARE(service_->release(), 1);
        QTRY_VERIFY(page->submitButton()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(page->submitButton()));
        pagekit::keys(page, QStringLiteral("Enter"));
        QTRY_VERIFY(qobject_cast<MewssagePage *>(outerPage()));
        auto *message = qobject_cast<MewssagePage *>(outerPage());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(message->returnButton()));
    }

    void requiredChoicesBlockTheFirstTwoPages()
    {
        RegistationPage *page = openWizard();
        QVERIFY(page);
        // Nothing picked: both drop-downs are marked, the page stays.
        type(text(page, 0, "Username"), "u");
        type(text(page, 0, "Your Email"), "e");
        type(text(page, 0, "Your Password"), "p");
        type(text(page, 0, "Retype Your Password"), "p");
        QTest::mouseClick(page->forwardArrow(), Qt::LeftButton);
        QCOMPARE(page->pageIndex(), 0);
        QVERIFY(dropdown(page, 0, "Hotel type")->isInvalid());
        QVERIFY(dropdown(page, 0, "What is your role at this business?")->isInvalid());
        QVERIFY(!page->backArrow()->isVisible());

        fillAccount(page);
        next(page, 1);
        QVERIFY(page->backArrow()->isVisibleTo(page));
        // Page 2 needs all three places; only the fields of the shown page are checked.
        fillRequiredTexts(page);
        QVERIFY(pick(dropdown(page, 1, "Division"), "Sylhet"));
        QTest::mouseClick(page->forwardArrow(), Qt::LeftButton);
        QCOMPARE(page->pageIndex(), 1);
        QVERIFY(!dropdown(page, 1, "Division")->isInvalid());
        QVERIFY(dropdown(page, 1, "District")->isInvalid());
        QVERIFY(dropdown(page, 1, "Upozila")->isInvalid());
        QVERIFY(!text(page, 1, "Fax")->isInvalid()); // optional

        // Back moves without validating or writing anything.
        const QStringList keys = signupBox()->keys();
        QTest::mouseClick(page->backArrow(), Qt::LeftButton);
        QCOMPARE(page->pageIndex(), 0);
        QCOMPARE(signupBox()->keys(), keys);
    }

    void placeCascade()
    {
        RegistationPage *page = openWizard();
        QVERIFY(page);
        fillAccount(page);
        next(page, 1);

        // Two divisions named "Dhaka": only the one picked is asked for its districts.
        QVERIFY(pick(dropdown(page, 1, "Division"), "Dhaka"));
        QVERIFY(service_->waitForRequests("GET", "/api/districts/1", 1));
        pagekit::settle(*service_);
        QCOMPARE(service_->requests("GET", "/api/districts/5").size(), 0);

        // Another division: its districts replace the list.
        QVERIFY(pick(dropdown(page, 1, "Division"), "Sylhet"));
        QTRY_COMPARE(formData()->districts().size(), 1);
        QCOMPARE(formData()->districts().first().name, std::optional<QString>("Moulvibazar"));
        QVERIFY(pickWhenListed(dropdown(page, 1, "District"), "Moulvibazar"));
        QVERIFY(service_->waitForRequests("GET", "/api/upozilas/21", 1));
        QTRY_COMPARE(formData()->upozilas().size(), 1);
        // Every upazila list that arrives asks for the terms record once more.
        QTRY_COMPARE(service_->requests("GET", "/api/hotel-term").size(), 1);
        QVERIFY(pickWhenListed(dropdown(page, 1, "Upozila"), "Sreemangal"));

        fillRequiredTexts(page);
        next(page, 2);
        QCOMPARE(signupBox()->get("divisionid"), BoxValue::text("2"));
        QCOMPARE(signupBox()->get("districtid"), BoxValue::text("21"));
        QCOMPARE(signupBox()->get("upozilaid"), BoxValue::text("211"));

        // Back on page 2, the other "Dhaka": that record's id is stored. The district on show
        // is not in the new list, so its stored id stays.
        QTest::mouseClick(page->backArrow(), Qt::LeftButton);
        QVERIFY(pick(dropdown(page, 1, "Division"), "Dhaka", 1));
        QTRY_COMPARE(formData()->districts().size(), 2);
        QCOMPARE(
            dropdown(page, 1, "District")->currentChoice(), std::optional<QString>("Moulvibazar"));
        next(page, 2);
        QCOMPARE(signupBox()->get("divisionid"), BoxValue::text("5"));
        QCOMPARE(signupBox()->get("districtid"), BoxValue::text("21"));
    }

    // A place without a name is offered as "null"; picked, it asks for the list below it and its
    // id is the one stored.
    void namelessPlacesArePickedAsNull()
    {
        service_->reply("GET", "/api/districts/9", 200, R"([{"id":91,"name":null}])");
        service_->reply("GET", "/api/upozilas/91", 200, R"([{"id":911}])");
        RegistationPage *page = openWizard();
        QVERIFY(page);
        fillAccount(page);
        next(page, 1);

        QVERIFY(pick(dropdown(page, 1, "Division"), "null"));
        QVERIFY(service_->waitForRequests("GET", "/api/districts/9", 1));
        QVERIFY(pickWhenListed(dropdown(page, 1, "District"), "null"));
        QVERIFY(service_->waitForRequests("GET", "/api/upozilas/91", 1));
        QVERIFY(pickWhenListed(dropdown(page, 1, "Upozila"), "null"));

        fillRequiredTexts(page);
        next(page, 2);
        QCOMPARE(signupBox()->get("divisionid"), BoxValue::text("9"));
        QCOMPARE(signupBox()->get("districtid"), BoxValue::text("91"));
        QCOMPARE(signupBox()->get("upozilaid"), BoxValue::text("911"));
    }

    // What the wizard's lists leave out (a record that cannot be read, a place without an id,
    // which could not be asked about) is told in one line over its pages, with the list's newest
    // reply's count: without it a hotel owner took a missing division or service for none.
    void leftOutRecordsAreTold_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("leftOut"); // before a division is picked
        QTest::addColumn<int>("afterPick"); // once Dhaka's districts have come

        const QByteArray divisions = R"([{"id":1,"name":"Dhaka"},{"id":2,"name":"Sylhet"},)";
        QTest::newRow("nothing left out") << "/api/divisions" << kDivisions << 0 << 0;
        QTest::newRow("a division that cannot be read")
            << "/api/divisions" << divisions + R"({"id":1.5,"name":"Half"}])" << 1 << 1;
        QTest::newRow("a division without an id")
            << "/api/divisions" << divisions + R"({"name":"Khulna"}])" << 1 << 1;
        QTest::newRow("one of each")
            << "/api/divisions" << divisions + R"({"id":1.5},{"name":"Khulna"}])" << 2 << 2;
        QTest::newRow("a service that cannot be read")
            << "/api/service"
            << QByteArray(R"([{"id":3,"name":"Wi-Fi"},{"id":"four","name":"Spa"}])") << 1 << 1;
        QTest::newRow("a role that cannot be read")
            << "/api/hotel-user-roles"
            << QByteArray(R"({"data":[{"name":"Owner"},{"name":"Manager"},{"name":7}]})")
            << 1 << 1;
        QTest::newRow("districts: one that cannot be read, one without an id")
            << "/api/districts/1"
            << QByteArray(R"([{"id":51,"name":"Dhaka Sadar"},{"id":1.5},{"name":"Savar"}])") << 0
            << 2;
    }

    void leftOutRecordsAreTold()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        QFETCH(int, leftOut);
        QFETCH(int, afterPick);
        service_->reply("GET", path.toUtf8(), 200, reply);
        RegistationPage *page = openWizard();
        QVERIFY(page);
        // The lines on show that say records could not be read.
        const auto lines = [page] {
            QList<QLabel *> said;
            for (QLabel *label : page->findChildren<QLabel *>()) {
                if (label->isVisible() && label->text().contains("could not be read"))
                    said.append(label);
            }
            return said;
        };
        const auto said = [&]() -> QLabel * {
            return lines().size() == 1 ? lines().first() : nullptr;
        };
        // Once the replies are taken: nothing said for none, else one line with the count.
        const auto saysCount = [&](int count) {
            pagekit::settle(*service_);
            if (count == 0)
                return lines().isEmpty();
            return QTest::qWaitFor([&] { return said() && said()->text() == leftOutText(count); });
        };
        QVERIFY2(saysCount(leftOut), qPrintable(said() ? said()->text() : "nothing said"));

        fillAccount(page);
        next(page, 1);
        QVERIFY(pick(dropdown(page, 1, "Division"), "Dhaka"));
        QVERIFY(service_->waitForRequests("GET", "/api/districts/1", 1));
        QTRY_VERIFY(!formData()->districts().isEmpty());
        QVERIFY2(saysCount(afterPick), qPrintable(said() ? said()->text() : "nothing said"));
        // The line stands over the pages, above the fields it counts for.
        if (afterPick > 0) {
            QVERIFY(said()->mapTo(page, QPoint(0, said()->height())).y()
                <= dropdown(page, 1, "Division")->mapTo(page, QPoint(0, 0)).y());
        }
    }

    // A district list that answers a replaced division pick never replaces the current one.
    void lateDistrictReplyIsDropped()
    {
        ReplyOptions slow;
        slow.delayMs = 400;
        service_->reply(
            "GET", "/api/districts/2", 200, R"([{"id":21,"name":"Moulvibazar"}])", slow);
        RegistationPage *page = openWizard();
        QVERIFY(page);
        fillAccount(page);
        next(page, 1);

        QVERIFY(pick(dropdown(page, 1, "Division"), "Sylhet"));
        QVERIFY(service_->waitForRequests("GET", "/api/districts/2", 1));
        QVERIFY(pick(dropdown(page, 1, "Division"), "Dhaka"));
        QTRY_COMPARE(formData()->districts().size(), 2); // Dhaka's, the call current
        QTRY_VERIFY(consoleLines().contains("A district list for an earlier division was dropped"));
        QCOMPARE(formData()->districts().size(), 2);
        QCOMPARE(formData()->districts().last().name, std::optional<QString>("Savar"));
    }

    // ---- The sign-up -------------------------------------------------------------------------

    void fullSignUp_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("notification");
        QTest::addColumn<bool>("floating");

        QTest::newRow("accepted") << 200 << QByteArray(R"({"message":"ok"})")
                                  << "Account Created Successfull" << false;
        QTest::newRow("refused")
            << 422
            << QByteArray(
                   R"({"message":"invalid","errors":{"email":["The email has already been taken."]}})")
            << "{email: [The email has already been taken.]}" << true;
        QTest::newRow("refused, not JSON")
            << 500 << QByteArray("Server Error") << "The sign-up was refused (status 500)" << true;
    }

    void fullSignUp()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, notification);
        QFETCH(bool, floating);
        service_->reply("POST", "/api/hotel-registration", status, reply);

        RegistationPage *page = walkToTerms();
        QVERIFY(page);
        // "Submit" waits for the terms box.
        QVERIFY(page->submitButton()->isVisibleTo(page));
        QVERIFY(!page->submitButton()->isEnabled());
        QVERIFY(!page->forwardArrow()->isVisibleTo(page));
        page->termsBox()->click();
        QVERIFY(formData()->termsAccepted());
        QTRY_VERIFY(page->submitButton()->isEnabled());
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        QVERIFY(page->submitting());
        QVERIFY(page->submitSpinner()->isVisibleTo(page));
        QVERIFY(service_->waitForRequests("POST", "/api/hotel-registration", 1));
        QTRY_VERIFY(!Notifications::history().isEmpty());

        const RecordedRequest sent = service_->lastRequest("POST", "/api/hotel-registration");
        QCOMPARE(sent.headerNames().contains("authorization"), false);
        QCOMPARE(sent.header("accept"), QByteArray("application/json"));
        QStringList names;
        QHash<QString, QString> values;
        for (const auto &[name, value] : sent.formFields()) {
            names.append(name);
            values.insert(name, value);
        }
        QCOMPARE(names, kRequestFields + QStringList({"service_id[0]", "service_id[1]"}));
        QCOMPARE(values["phone"], values["mobile"]);
        QCOMPARE(values["mobile"], QStringLiteral("01711000000"));
        QCOMPARE(values["division_id"], QStringLiteral("5"));
        QCOMPARE(values["district_id"], QStringLiteral("52"));
        QCOMPARE(values["upozila_id"], QStringLiteral("521"));
        QCOMPARE(values["star"], QStringLiteral("3 star"));
        QCOMPARE(values["type"], QStringLiteral("Resort"));
        QCOMPARE(values["user_role"], QStringLiteral("Manager"));
        QCOMPARE(values["password"], kSignUpPassword);
        QCOMPARE(values["password_confirmation"], kSignUpPassword);
        QCOMPARE(values["fax"], QString());
        QCOMPARE(values["max_rate"], QStringLiteral("9000"));
        QCOMPARE(values["minimum_stay"], QStringLiteral("1 night"));
        QCOMPARE(values["security"], QStringLiteral("On Site"));
        QCOMPARE(values["cancellation"], QStringLiteral("Strict"));
        // The services in the order they were ticked.
        QCOMPARE(values["service_id[0]"], QStringLiteral("4"));
        QCOMPARE(values["service_id[1]"], QStringLiteral("3"));
        // The file part comes last, under its own name.
        QCOMPARE(sent.parts.last().name, QByteArray("logo"));
        QVERIFY(sent.parts.last().hasFilename);
        QCOMPARE(sent.parts.last().filename, QByteArray("sea view %22logo%22.png"));
        QCOMPARE(sent.parts.last().data, [this] {
            QFile f(logoFile());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }());

        const auto kind = floating ? Notifications::Kind::Floating : Notifications::Kind::Plain;
        QCOMPARE(Notifications::history(), (QList<Notifications::Entry> {{kind, notification}}));
        if (status == 200) {
            QTRY_VERIFY(qobject_cast<MewssagePage *>(outerPage()));
        } else {
            QVERIFY(wizard() == page);
            QCOMPARE(page->pageIndex(), 5);
            QVERIFY(!page->submitting());
            QVERIFY(page->submitButton()->isVisibleTo(page));
            QVERIFY(page->submitButton()->isEnabled());
        }
        expectConsoleClean();
    }

    void nothingIsSentHalfBuilt_data()
    {
        QTest::addColumn<QString>("logo"); // "none", "missing" (picked, then deleted)
        QTest::addColumn<QString>("notification");
        QTest::newRow("no logo") << "none"
                                 << "Please choose a logo for your hotel";
        QTest::newRow("logo file gone")
            << "missing"
            << "The logo \"gone.png\" cannot be read. Please choose it again";
    }

    void nothingIsSentHalfBuilt()
    {
        QFETCH(QString, logo);
        QFETCH(QString, notification);

        RegistationPage *page = walkToTerms(false);
        QVERIFY(page);
        if (logo == "missing") {
            const QString gone = files_.filePath("gone.png");
            QVERIFY(QFile::copy(logoFile(), gone));
            QTest::mouseClick(page->backArrow(), Qt::LeftButton);
            FileDialogSeam::setNextFiles({gone});
            page->logoButton()->click();
            QTRY_COMPARE(formData()->logoFileName(), std::optional<QString>("gone.png"));
            QVERIFY(QFile::remove(gone));
            next(page, 5);
        }
        page->termsBox()->click();
        QTRY_VERIFY(page->submitButton()->isEnabled());
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);

        QCOMPARE(Notifications::history(),
            (QList<Notifications::Entry> {{Notifications::Kind::Plain, notification}}));
        QVERIFY(!page->submitting());
        QCOMPARE(page->pageIndex(), 5);
        QVERIFY(page->submitButton()->isVisibleTo(page));
        QCoreApplication::processEvents();
        QCOMPARE(service_->requests("POST", "/api/hotel-registration").size(), 0);
    }

    void aCancelledLogoDialogChangesNothing()
    {
        RegistationPage *page = openWizard();
        QVERIFY(page);
        QSignalSpy changed(formData(), &ChangeNotifier::changed);
        FileDialogSeam::setNextFiles({});
        page->logoButton()->click();
        QTRY_VERIFY(consoleLines().contains("image not select"));
        QVERIFY(!formData()->logoFile());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(FileDialogSeam::requests().value(0).multiple, false);
        QCOMPARE(FileDialogSeam::requests().value(0).filter, QString());
    }

    // Within one run the terms tick and the logo stay; the service ticks do not.
    void reopeningKeepsTermsAndDropsSelections()
    {
        RegistationPage *page = walkToTerms();
        QVERIFY(page);
        page->termsBox()->click();
        QCOMPARE(formData()->selectedServices().size(), 2);

        QTest::mouseClick(page->logInLink(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<HotelLoginPage *>(outerPage()));
        page = openWizard();
        QVERIFY(page);
        QVERIFY(formData()->selectedServices().isEmpty());
        QVERIFY(formData()->termsAccepted());
        QVERIFY(page->termsBox()->isChecked());
        QVERIFY(formData()->logoFile().has_value());
        QTRY_COMPARE(page->serviceBoxes().size(), 3);
        for (QCheckBox *box : page->serviceBoxes())
            QVERIFY(!box->isChecked());

        // Unticking removes that very record.
        page->serviceBoxes().at(2)->click();
        page->serviceBoxes().at(0)->click();
        page->serviceBoxes().at(2)->click();
        QCOMPARE(formData()->selectedServices().size(), 1);
        QCOMPARE(formData()->selectedServices().first()->name, std::optional<QString>("Wi-Fi"));
    }

    // ---- The sign-up box ---------------------------------------------------------------------

    void boxKeepsValidatedEntriesAcrossRestart()
    {
        RegistationPage *page = openWizard();
        QVERIFY(page);
        fillAccount(page);
        next(page, 1);
        fillBusiness(page);
        next(page, 2);

        const QList<QPair<QString, BoxValue>> expected = {
            {"name", BoxValue::text("Sea View Inn")},
            {"email", BoxValue::text("desk@seaview.test")},
            {"phone", BoxValue::null()},
            {"mobile", BoxValue::text("01711000000")},
            {"fax", BoxValue::text("")},
            {"map", BoxValue::text("23.7,90.4")},
            {"roadhouse", BoxValue::text("12 Lake Road")},
            {"zipcode", BoxValue::text("1207")},
            {"divisionid", BoxValue::text("5")},
            {"districtid", BoxValue::text("52")},
            {"upozilaid", BoxValue::text("521")},
            {"floor", BoxValue::null()},
            {"starvalueselect", BoxValue::null()},
            {"username", BoxValue::text("seaview")},
            {"typevalue", BoxValue::text("Resort")},
            {"userrole", BoxValue::text("Manager")},
            {"minimumstayselect", BoxValue::text("1 night")},
            {"cancellationselect", BoxValue::text("Strict")},
        };
        for (const auto &[key, value] : expected)
            QVERIFY2(signupBox()->get(key) == value && signupBox()->contains(key), qPrintable(key));
        QCOMPARE(signupBox()->keys().size(), 35);
        // No password anywhere: not among the values, not in the file.
        for (const QString &key : signupBox()->keys())
            QVERIFY(signupBox()->get(key).toText() != kSignUpPassword);
        BoxStore::instance().flushAll();
        QFile file(signupBox()->dataFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(kSignUpPassword.toUtf8()));

        // A restart of the program: the store opened anew, a new holder, a new window.
        BoxStore::instance().closeAll();
        Registry::instance().reset();
        AppWindow::destroyInstance();
        QCOMPARE(openLocalStore(documents_), QString());
        connectServiceClient();
        page = openWizard();
        QVERIFY(page);
        QCOMPARE(
            dropdown(page, 0, "Hotel type")->currentChoice(), std::optional<QString>("Resort"));
        QCOMPARE(text(page, 0, "Username")->text(), QStringLiteral("seaview"));
        QCOMPARE(text(page, 0, "Your Email")->text(), QStringLiteral("desk@seaview.test"));
        QCOMPARE(text(page, 0, "Your Password")->text(), QString());
        QCOMPARE(text(page, 0, "Retype Your Password")->text(), QString());
        QCOMPARE(dropdown(page, 0, "What is your role at this business?")->currentChoice(),
            std::optional<QString>("Manager"));
        QCOMPARE(text(page, 1, "Official business name")->text(), QStringLiteral("Sea View Inn"));
        QCOMPARE(text(page, 1, "Street address")->text(), QStringLiteral("12 Lake Road"));
        QCOMPARE(dropdown(page, 1, "Division")->currentChoice(), std::nullopt);
        QCOMPARE(
            dropdown(page, 2, "Hotel type")->currentChoice(), std::optional<QString>("5 star"));
        QCOMPARE(page->choiceValues(),
            (QStringList {"1 night", "None", "Yes", "Included in room rate", "Daily",
                "24-hour staffing", "Extra Charge", "Strict"}));

        // Page 1 passes again only once both passwords are typed again; the business entries
        // stay in the box until their page is confirmed again.
        QTest::mouseClick(page->forwardArrow(), Qt::LeftButton);
        QCOMPARE(page->pageIndex(), 0);
        type(text(page, 0, "Your Password"), kSignUpPassword);
        type(text(page, 0, "Retype Your Password"), kSignUpPassword);
        next(page, 1);
        QCOMPARE(signupBox()->get("name"), BoxValue::text("Sea View Inn"));
        expectConsoleClean();
    }

    // ---- The review-requested page -----------------------------------------------------------

    void reviewRequestedPage()
    {
        replaceFrame(QStringLiteral("HomePage"));
        QTRY_VERIFY(AppWindow::instance()->isVisible());
        AppWindow::instance()->resize(1300, 700);
        QSignalSpy setUp(AppWindow::instance(), &AppWindow::windowSetUp);
        redirectOuter(PageDescriptor {QStringLiteral("MewssagePage"), {}});
        QTRY_VERIFY(qobject_cast<MewssagePage *>(outerPage()));
        QTRY_COMPARE(setUp.size(), 1);
        QCOMPARE(setUp.first().first().toSize(), QSize(1024, 600));
        QCOMPARE(AppWindow::instance()->size(), QSize(1024, 600));
        QCOMPARE(AppWindow::instance()->minimumSize(), QSize(1024, 600));

        auto *page = qobject_cast<MewssagePage *>(outerPage());
        auto *titleBar = page->findChild<QWidget *>("titleBar", Qt::FindDirectChildrenOnly);
        QVERIFY(titleBar);
        QList<WindowButton::Kind> kinds;
        for (WindowButton *b : titleBar->findChildren<WindowButton *>())
            kinds.append(b->kind());
        QCOMPARE(kinds, (QList<WindowButton::Kind> {WindowButton::Minimize, WindowButton::Close}));
        QVERIFY(page->findChild<QLabel *>("title"));
        QCOMPARE(page->findChild<QLabel *>("title")->text(), QStringLiteral("Congratulations!!"));

        QTest::mouseClick(page->returnButton(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<HotelLoginPage *>(outerPage()));
    }

    void termsLoadNothingFromOutside()
    {
        RegistationPage *page = openWizard();
        QVERIFY(page);
        QTextBrowser *terms = page->termsView();
        QVERIFY(!terms->openLinks());
        QVERIFY(!terms->openExternalLinks());
        QVERIFY(terms->loadResource(QTextDocument::ImageResource, QUrl("http://127.0.0.1:9/x.png"))
                    .isNull());
        QVERIFY(
            terms->loadResource(QTextDocument::ImageResource, QUrl("qrc:/images/profilepic.jpg"))
                .isNull());
        const QString shown = terms->toPlainText();
        for (int heading = 1; heading <= 9; ++heading)
            QVERIFY(
                shown.contains(QStringLiteral("\n%1. ").arg(heading)) || shown.startsWith("1. "));
    }
};

QTEST_MAIN(TestSignup)
#include "tst_signup.moc"
