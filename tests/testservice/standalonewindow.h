#pragma once

// The program as a person meets it after scripts/run.sh: a first start in a fresh home, the
// standalone service's sample data, signed in through the sign-in page as its user, the work
// frame up. For the tests that drive whole pages with ordinary data, keys and all.

#include "standaloneservice.h"

#include "core/boxstore.h"
#include "core/registry.h"
#include "shell/dashbordpage.h"
#include "shell/formdataprovider.h"
#include "shell/homepage.h"
#include "shell/hotelloginpage.h"
#include "shell/myapp.h"
#include "shell/startup.h"
#include "support/testenv.h"
#include "ui/alert.h"
#include "ui/appwindow.h"
#include "ui/formdialog.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pressgate.h"
#include "ui/seams.h"
#include "ui/slotview.h"
#include "ui/textfrompage.h"
#include "ui/videolinks.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

class StandaloneWindow {
public:
    // Signed in (the work frame up), or at the sign-in page.
    enum class Start { SignedIn, SignInPage };

    explicit StandaloneWindow(Start start = Start::SignedIn)
    {
        AppWindow::destroyInstance();
        BoxStore::instance().closeAll();
        Registry::instance().reset();
        Notifications::clearHistory();
        AlertSeam::clearHistory();
        const QString documents = testenv::useFreshHome() + QStringLiteral("/Documents");
        DocumentsFolder::setPath(documents);
        if (const QString failure = openLocalStore(documents); !failure.isEmpty()) {
            qWarning("StandaloneWindow: %s", qPrintable(failure));
            return;
        }
        connectServiceClient();
        service_ = std::make_unique<StandaloneService>();
        if (!service_->isListening()) {
            qWarning("StandaloneWindow: the test service could not listen");
            return;
        }
        // No video thumbnail reaches the network: a loopback port that refuses at once.
        setVideoThumbnailBase(QStringLiteral("https://127.0.0.1:9/vi/"));
        if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
            MyApp::applyTheme(*app);
        // A script's presses are a user's separate presses, never a double-click.
        PressGate::setClock([t = qint64(0)]() mutable { return t += 1000; });
        MyApp::show();
        up_ = start == Start::SignedIn ? signIn() : showsSignIn();
    }

    ~StandaloneWindow()
    {
        for (Alert *alert : AlertSeam::openAlerts())
            alert->close();
        for (FormDialog *dialog : FormDialog::openDialogs())
            delete dialog;
        AppWindow::destroyInstance();
        Registry::instance().reset();
        PressGate::setClock({});
    }

    StandaloneWindow(const StandaloneWindow &) = delete;
    StandaloneWindow &operator=(const StandaloneWindow &) = delete;

    // Whether the window is up as asked, taking the keys.
    bool isUp() const { return up_; }
    AppWindow *window() const { return AppWindow::instance(); }
    // The service it talks to (null when it could not start).
    StandaloneService *service() const { return service_.get(); }

    // The page the work area shows.
    QWidget *page() const
    {
        auto *frame = qobject_cast<DashbordPage *>(AppWindow::instance()->frame());
        return frame ? frame->slotView()->page() : nullptr;
    }

    // The page the sign-in area shows.
    QWidget *outerPage() const
    {
        auto *frame = qobject_cast<HomePage *>(AppWindow::instance()->frame());
        return frame ? frame->slotView()->page() : nullptr;
    }

    // Shows `page` in the work area as a menu row does (or in the sign-in area, `outer`); the
    // page once it is built and shown.
    QWidget *open(const PageDescriptor &descriptor, bool outer = false)
    {
        const auto shown = [this, outer] { return outer ? outerPage() : page(); };
        QWidget *before = shown();
        if (outer)
            redirectOuter(descriptor);
        else
            redirectInner(descriptor);
        if (!QTest::qWaitFor([&] { return shown() && shown() != before && shown()->isVisible(); }))
            return nullptr;
        return shown();
    }

    // Signs in through the sign-in page, as run.sh's user types it; true once the work frame is
    // up and taking the keys.
    static bool signIn()
    {
        if (!QTest::qWaitFor([] { return loginPage() != nullptr; }))
            return false;
        HotelLoginPage *login = loginPage();
        login->usernameField()->lineEdit()->setFocus();
        QTest::keyClicks(login->usernameField()->lineEdit(), QStringLiteral("admin@brinmoor.test"));
        QTest::keyClicks(login->passwordField()->lineEdit(), QStringLiteral("secret"));
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        if (!QTest::qWaitFor(
                [] {
                    return qobject_cast<DashbordPage *>(AppWindow::instance()->frame())
                        && !Registry::instance().get<FormDataProvider>()->signingIn();
                },
                20000))
            return false;
        AppWindow::instance()->activateWindow();
        return QTest::qWaitForWindowActive(AppWindow::instance());
    }

private:
    static HotelLoginPage *loginPage()
    {
        auto *home = qobject_cast<HomePage *>(AppWindow::instance()->frame());
        return home ? qobject_cast<HotelLoginPage *>(home->slotView()->page()) : nullptr;
    }

    static bool showsSignIn()
    {
        if (!QTest::qWaitFor([] { return loginPage() && AppWindow::instance()->isVisible(); }))
            return false;
        AppWindow::instance()->activateWindow();
        return QTest::qWaitForWindowActive(AppWindow::instance());
    }

    std::unique_ptr<StandaloneService> service_;
    bool up_ = false;
};
