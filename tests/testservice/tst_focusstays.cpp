// The keyboard focus stays on the page the clerk works on, with real keys in the real window, its
// menu beside the page, against the standalone test service: every page of the page walk opened
// one after another as the menu opens them, with the sample data, with every load answered by an
// empty list or object, and with every load still on its way (then let go); every page whose
// loads fail, its "Reload" pressed by Return while the load fails again; a form's main button
// pressed by Return while its save is on its way, then refused. The focus stands on the page or
// inside it (or in the box the stop opened), never on the menu's logo pencil, where a Return
// opens the file chooser, nor anywhere else outside the page.

#include "pagewalk.h"
#include "standaloneservice.h"

#include "app/areas.h"
#include "shell/dashbordpage.h"
#include "shell/drawerpage.h"
#include "shell/listpagestestkit.h"
#include "support/pagekit.h"
#include "ui/alert.h"
#include "ui/appwindow.h"
#include "ui/framebase.h"
#include "ui/loadfailure.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace focusstaystest {

// How the service answers the loads of the page opened.
enum class Loads { Sample, Empty, StillLoading };

bool within(const QWidget *w, const QWidget *scope)
{
    return w && (w == scope || scope->isAncestorOf(w));
}

// Where the focus stands, for a test's message.
QString focusText()
{
    QWidget *focus = QApplication::focusWidget();
    auto *work = qobject_cast<DashbordPage *>(AppWindow::instance()->frame());
    auto *menu = work ? work->findChild<DrawerPage *>() : nullptr;
    if (focus && menu && focus == menu->logoEditButton())
        return QStringLiteral("the menu's logo pencil");
    return pagekit::describe(focus);
}

// The "Reload" buttons `scope` shows.
QList<QAbstractButton *> shownReloads(QWidget *scope)
{
    QList<QAbstractButton *> shown;
    for (LoadFailure *failure : scope->findChildren<LoadFailure *>()) {
        if (failure->reloadButton()->isVisible())
            shown.append(failure->reloadButton());
    }
    return shown;
}

// The window of `scope` takes the keys, as it does for a clerk working in it.
bool activate(QWidget *scope)
{
    QWidget *window = scope->window();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Tab, as the clerk presses it, until the focus stands on one of `targets`; that one, or null.
template <class Widget> QWidget *tabToOneOf(const QList<Widget *> &targets)
{
    QWidget *window = QApplication::activeWindow();
    const int keys = int(window->findChildren<QWidget *>().size());
    for (int i = 0; i < keys; ++i) {
        QWidget *focus = QApplication::focusWidget();
        for (Widget *target : targets) {
            if (focus == target)
                return target;
        }
        pagekit::keys(window, QStringLiteral("Tab"));
    }
    return nullptr;
}

// The stop of the walk named `name`.
pagewalk::Stop stopNamed(const QString &name)
{
    for (const pagewalk::Stop &stop : pagewalk::stops()) {
        if (stop.name == name)
            return stop;
    }
    return {};
}

} // namespace focusstaystest

class TestFocusStays : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initAreas();
        walk_ = std::make_unique<pagewalk::Walk>();
        QVERIFY2(walk_->failure().isEmpty(), qPrintable(walk_->failure()));
        // Signed in with the sample data, before any answer changes.
        QString why;
        QVERIFY2(walk_->open({QStringLiteral("DashbordPage"), {QStringLiteral("DashbordPage"), {}},
                                 pagewalk::Way::Frame},
                     &why)
                == pagewalk::Reached::Shown,
            qPrintable(why));
    }
    void cleanupTestCase() { walk_.reset(); }
    // Each case starts from the sample data, with nothing held back.
    void init()
    {
        walk_->service()->releaseHeld();
        walk_->service()->setAnswers(StandaloneService::Answers::Sample);
    }

    void theFocusStaysWithTheSampleData_data() { addStops(false); }
    void theFocusStaysWithTheSampleData() { staysOnThePage(Loads::Sample); }
    void theFocusStaysWithEmptyLoads_data() { addStops(true); }
    void theFocusStaysWithEmptyLoads() { staysOnThePage(Loads::Empty); }
    void theFocusStaysWhileThePageLoads_data() { addStops(true); }
    void theFocusStaysWhileThePageLoads() { staysOnThePage(Loads::StillLoading); }
    void aReloadThatFailsAgainKeepsTheFocus_data() { addStops(true); }
    void aReloadThatFailsAgainKeepsTheFocus();
    void aSaveOnItsWayGivesTheFocusBack_data();
    void aSaveOnItsWayGivesTheFocusBack();
    void aTableWhoseLastRowGoesLeavesTheFocusOnItsPage_data();
    void aTableWhoseLastRowGoesLeavesTheFocusOnItsPage();

private:
    using Loads = focusstaystest::Loads;
    // The stops of the walk, or those a menu row opens (the rows and tiles that open the others
    // need the sample data).
    static void addStops(bool menuRowsOnly);
    void staysOnThePage(Loads loads);

    std::unique_ptr<pagewalk::Walk> walk_;
};

void TestFocusStays::addStops(bool menuRowsOnly)
{
    QTest::addColumn<pagewalk::Stop>("stop");
    for (const pagewalk::Stop &stop : pagewalk::stops()) {
        if (!menuRowsOnly || stop.way == pagewalk::Way::Open)
            QTest::newRow(qPrintable(stop.name)) << stop;
    }
}

// The stop opened as the clerk opens it, after the page before it, with its loads answered as
// `loads` says: once it shows what it loaded, or while it still loads and once the loads have
// ended, the focus stands on the page.
void TestFocusStays::staysOnThePage(Loads loads)
{
    QFETCH(pagewalk::Stop, stop);

    StandaloneService *service = walk_->service();
    if (loads == Loads::Empty)
        service->setAnswers(StandaloneService::Answers::EmptyLoads);
    else if (loads == Loads::StillLoading)
        service->setAnswers(StandaloneService::Answers::Sample, true);
    QString why;
    const pagewalk::Reached reached = walk_->open(stop, &why);
    if (reached == pagewalk::Reached::NotOffered)
        QSKIP(qPrintable(why));
    QVERIFY2(reached == pagewalk::Reached::Shown, qPrintable(why));
    QWidget *scope = walk_->scope();
    if (qobject_cast<FrameBase *>(scope))
        QSKIP("a frame of its own, which the walk shows as the window's frame; the program shows "
              "it in the sign-in frame's slot (tst_signup)");
    QVERIFY(focusstaystest::activate(scope));
    QTRY_VERIFY2(focusstaystest::within(QApplication::focusWidget(), scope),
        qPrintable(QStringLiteral("the focus is on %1").arg(focusstaystest::focusText())));

    if (loads == Loads::StillLoading) {
        // The loads end: the page shows what they brought, with the focus still on it.
        service->setAnswers(StandaloneService::Answers::Sample);
        service->releaseHeld();
        QVERIFY(pagewalk::settle(service));
        scope = walk_->scope();
        QTRY_VERIFY2(focusstaystest::within(QApplication::focusWidget(), scope),
            qPrintable(QStringLiteral("once loaded, the focus is on %1")
                    .arg(focusstaystest::focusText())));
    }
}

// Every load refused, the clerk Tabs to the page's "Reload" and presses Return while the service
// still refuses: while the load runs, "Reload" hides and the page holds the focus; when it fails
// again, "Reload" shows with the focus on it.
void TestFocusStays::aReloadThatFailsAgainKeepsTheFocus()
{
    QFETCH(pagewalk::Stop, stop);

    StandaloneService *service = walk_->service();
    service->setAnswers(StandaloneService::Answers::RefusedLoads);
    QString why;
    QVERIFY2(walk_->open(stop, &why) == pagewalk::Reached::Shown, qPrintable(why));
    QWidget *scope = walk_->scope();
    const QList<QAbstractButton *> reloads = focusstaystest::shownReloads(scope);
    if (reloads.isEmpty())
        QSKIP("the page shows no \"Reload\" when its loads fail");
    QVERIFY(focusstaystest::activate(scope));
    QTRY_VERIFY2(focusstaystest::within(QApplication::focusWidget(), scope),
        qPrintable(QStringLiteral("the focus is on %1").arg(focusstaystest::focusText())));
    QWidget *reload = focusstaystest::tabToOneOf(reloads);
    QVERIFY2(reload, "Tab never reached \"Reload\"");

    service->setAnswers(StandaloneService::Answers::RefusedLoads, true);
    pagekit::keys(reload, QStringLiteral("Enter"));
    QVERIFY(pagewalk::settle(service));
    scope = walk_->scope();
    QVERIFY2(focusstaystest::within(QApplication::focusWidget(), scope),
        qPrintable(QStringLiteral("while it loads again, the focus is on %1")
                .arg(focusstaystest::focusText())));

    service->setAnswers(StandaloneService::Answers::RefusedLoads);
    service->releaseHeld();
    QVERIFY(pagewalk::settle(service));
    scope = walk_->scope();
    QTRY_VERIFY(!focusstaystest::shownReloads(scope).isEmpty());
    QTRY_VERIFY2(focusstaystest::shownReloads(scope).contains(QApplication::focusWidget()),
        qPrintable(QStringLiteral("failed again, the focus is on %1")
                .arg(focusstaystest::focusText())));
}

void TestFocusStays::aSaveOnItsWayGivesTheFocusBack_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("button");
    QTest::newRow("House Rules") << "HotelRulesPage" << "Update";
    QTest::newRow("Hotel Profile") << "HotelProfilePage" << "Update";
}

// The clerk Tabs to a form's main button and presses Return: while the save is on its way the
// button turns into a spinner and the page holds the focus; the save refused, the button is back
// with the focus on it.
void TestFocusStays::aSaveOnItsWayGivesTheFocusBack()
{
    QFETCH(QString, stop);
    QFETCH(QString, button);

    const pagewalk::Stop found = focusstaystest::stopNamed(stop);
    QVERIFY(!found.name.isEmpty());
    QString why;
    QVERIFY2(walk_->open(found, &why) == pagewalk::Reached::Shown, qPrintable(why));
    QWidget *scope = walk_->scope();
    QAbstractButton *main = nullptr;
    for (QAbstractButton *b : scope->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && b->text() == button)
            main = b;
    }
    QVERIFY(main);
    QVERIFY(focusstaystest::activate(scope));
    QTRY_VERIFY(focusstaystest::within(QApplication::focusWidget(), scope));
    QVERIFY2(focusstaystest::tabToOneOf(QList<QAbstractButton *> {main}),
        "Tab never reached the main button");

    StandaloneService *service = walk_->service();
    service->setAnswers(StandaloneService::Answers::RefusedChanges, true);
    pagekit::keys(main, QStringLiteral("Enter"));
    QTRY_VERIFY(!main->isVisible());
    QVERIFY(pagewalk::settle(service));
    QVERIFY2(focusstaystest::within(QApplication::focusWidget(), scope),
        qPrintable(QStringLiteral("while the save is on its way, the focus is on %1")
                .arg(focusstaystest::focusText())));

    service->setAnswers(StandaloneService::Answers::RefusedChanges);
    service->releaseHeld();
    QVERIFY(pagewalk::settle(service));
    QTRY_VERIFY(main->isVisible());
    QTRY_VERIFY2(QApplication::focusWidget() == main,
        qPrintable(QStringLiteral("the save refused, the focus is on %1")
                .arg(focusstaystest::focusText())));
}

void TestFocusStays::aTableWhoseLastRowGoesLeavesTheFocusOnItsPage_data()
{
    QTest::addColumn<QString>("stop");
    QTest::newRow("All room") << "AllroomPage";
    QTest::newRow("Bank, under its add form") << "BankPage";
}

// The clerk Tabs to a list's table and deletes a row by the keys, and the list reloads without
// rows: the table, the page's last stop, shows nothing to focus, and the focus stays on the page
// instead of going on round the window.
void TestFocusStays::aTableWhoseLastRowGoesLeavesTheFocusOnItsPage()
{
    QFETCH(QString, stop);

    QString why;
    QVERIFY2(walk_->open(focusstaystest::stopNamed(stop), &why) == pagewalk::Reached::Shown,
        qPrintable(why));
    QWidget *scope = walk_->scope();
    ListPage *list = listpages::listPageIn(scope);
    QVERIFY(list);
    QVERIFY(list->table()->model()->rowCount() > 0);
    QVERIFY(focusstaystest::activate(scope));
    QVERIFY2(focusstaystest::tabToOneOf(QList<QWidget *> {list->table()}),
        "Tab never reached the table");

    StandaloneService *service = walk_->service();
    service->setAnswers(StandaloneService::Answers::EmptyLoads);
    pagekit::keys(list->table(), QStringLiteral("Delete"));
    QTRY_COMPARE(AlertSeam::openAlerts().size(), 1);
    QDialog *alert = AlertSeam::openAlerts().constFirst()->dialog();
    QVERIFY(alert);
    auto *ok = alert->findChild<QPushButton *>(QStringLiteral("alertOk"));
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(pagewalk::settle(service));
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    QTRY_COMPARE(list->table()->model()->rowCount(), 0);
    QVERIFY(focusstaystest::activate(scope));
    QTRY_VERIFY2(focusstaystest::within(QApplication::focusWidget(), scope),
        qPrintable(QStringLiteral("the rows gone, the focus is on %1")
                .arg(focusstaystest::focusText())));
}

QTEST_MAIN(TestFocusStays)
#include "tst_focusstays.moc"
