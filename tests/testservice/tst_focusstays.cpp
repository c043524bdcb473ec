// The keyboard focus stays on the page the clerk works on, with real keys in the real window, its
// menu beside the page, against the standalone test service: every page of the page walk opened
// one after another as the menu opens them, with the sample data, with every load answered by an
// empty list or object, and with every load still on its way (then let go); every page whose
// loads fail, its "Reload" pressed by Return while the load fails again; a form's main button
// pressed by Return while its save is on its way, then refused. The focus stands on the page or
// inside it (or in the box the stop opened), never on the menu's logo pencil, where a Return
// opens the file chooser, nor anywhere else outside the page.
//
// A page opened from the menu takes the keys however it was opened: by a click on its row (which
// leaves the focus where it stood: on "Log Out", the logo's pencil, another row) or by Return on
// its row; a page that shows nothing to focus holds the focus itself with its mark, Tab leaves it
// and Shift+Tab comes back to it, and a Return there presses nothing (no sign-out, no file
// chooser). A form built anew after its save gives the focus back to the field that had it, and
// a page that loads gives it to its first input once that shows, whatever key was pressed
// meanwhile. A page whose load failed opens on its "Reload", the room board and a booking's tab
// sets too (their tab bars kept it, where Return did nothing). Shift+Tab from the logo's pencil
// back to the page leaves the menu where it was (it scrolled to "Log Out").

#include "menurows.h"
#include "pagewalk.h"
#include "standaloneservice.h"

#include "app/areas.h"
#include "shell/dashbordpage.h"
#include "shell/drawerpage.h"
#include "shell/listpagestestkit.h"
#include "shell/menutree.h"
#include "support/pagekit.h"
#include "ui/alert.h"
#include "ui/appwindow.h"
#include "ui/customexpansionpanellist.h"
#include "ui/formfield.h"
#include "ui/framebase.h"
#include "ui/loadfailure.h"
#include "ui/notifications.h"
#include "ui/pagefocus.h"
#include "ui/seams.h"
#include "ui/slotview.h"
#include "ui/tabwalk.h"
#include "ui/textfrompage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>
#include <tuple>

namespace focusstaystest {

// How the service answers the loads of the page opened.
enum class Loads { Sample, Empty, StillLoading };

// Where the focus stands as the clerk opens a page from the menu.
enum class Start { LogoPencil, LogOut, DashboardRow };

// How the page is opened from its menu row.
enum class Opening { Click, Return };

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

DashbordPage *workFrame()
{
    return qobject_cast<DashbordPage *>(AppWindow::instance()->frame());
}

DrawerPage *menu()
{
    DashbordPage *work = workFrame();
    return work ? work->findChild<DrawerPage *>() : nullptr;
}

// The titles of the panels that lead to the first row of `panels` that opens `page`, then the
// row's own title; false when none does.
bool pathTo(const QList<MenuPanel> &panels, const PageDescriptor &page, QStringList *path)
{
    const auto opens = [&page](const MenuRow &row) {
        return row.page == page.name && row.argument == page.argument;
    };
    for (const MenuPanel &panel : panels) {
        path->append(panel.title);
        for (const MenuRow &row : panel.leadingRows) {
            if (opens(row)) {
                path->append(row.title);
                return true;
            }
        }
        if (pathTo(panel.panels, page, path))
            return true;
        for (const MenuRow &row : panel.trailingRows) {
            if (opens(row)) {
                path->append(row.title);
                return true;
            }
        }
        path->removeLast();
    }
    return false;
}

// Shift+Tab, as the clerk presses it, until the focus stands on `target`; whether it came.
bool backtabTo(QWidget *target)
{
    QWidget *window = target->window();
    const int keys = int(window->findChildren<QWidget *>().size());
    for (int i = 0; i < keys && QApplication::focusWidget() != target; ++i)
        pagekit::keys(window, QStringLiteral("Backtab"));
    return QApplication::focusWidget() == target;
}

// The requests to sign out the service has had.
qsizetype signOuts(const StandaloneService *service)
{
    const QList<StandaloneService::Exchange> &all = service->exchanges();
    return std::count_if(all.cbegin(), all.cend(), [](const StandaloneService::Exchange &e) {
        return e.path == QLatin1String("/api/hotel-logout");
    });
}

// The requests that change something (every one but a GET) the service has had.
qsizetype changes(const StandaloneService *service)
{
    const QList<StandaloneService::Exchange> &all = service->exchanges();
    return std::count_if(all.cbegin(), all.cend(),
        [](const StandaloneService::Exchange &e) { return e.method != "GET"; });
}

// Whether all of `w` stands within the view of every scroll area around it.
bool inView(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(p);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(w))
            continue;
        QWidget *view = area->viewport();
        if (!view->rect().contains(QRect(w->mapTo(view, QPoint()), w->size())))
            return false;
    }
    return w->isVisible();
}

// The form's scroll area around `w`: the outermost one (a strip of pictures scrolls in it).
QScrollArea *formScroll(QWidget *w)
{
    QScrollArea *outer = nullptr;
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(p))
            outer = area;
    }
    return outer;
}

// The held-back Enter's notice, when one shows.
QWidget *heldBackNotice(QWidget *window)
{
    for (QWidget *w : window->findChildren<QWidget *>(QStringLiteral("heldBackNotice"))) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

} // namespace focusstaystest

Q_DECLARE_METATYPE(focusstaystest::Loads)
Q_DECLARE_METATYPE(focusstaystest::Start)
Q_DECLARE_METATYPE(focusstaystest::Opening)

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
        // A file chooser that opened would answer at once, and say that it opened.
        FileDialogSeam::reset();
        FileDialogSeam::setNextFiles({});
    }
    void cleanup() { FileDialogSeam::reset(); }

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
    void everyMenuPageTakesTheKeysFromLogOut_data();
    void everyMenuPageTakesTheKeysFromLogOut();
    void aPageTakesTheKeysHoweverItWasOpened_data();
    void aPageTakesTheKeysHoweverItWasOpened();
    void aFormSavedByEnterKeepsTheField_data();
    void aFormSavedByEnterKeepsTheField();
    void aSavedFormKeepsTheClerksPlace_data();
    void aSavedFormKeepsTheClerksPlace();
    void aFailedPageOpensOnItsReload_data();
    void aFailedPageOpensOnItsReload();
    void shiftTabFromThePencilLeavesTheMenuWhereItWas_data();
    void shiftTabFromThePencilLeavesTheMenuWhereItWas();

private:
    using Loads = focusstaystest::Loads;
    using Start = focusstaystest::Start;
    using Opening = focusstaystest::Opening;
    // The stops of the walk, or those a menu row opens (the rows and tiles that open the others
    // need the sample data).
    static void addStops(bool menuRowsOnly);
    void staysOnThePage(Loads loads);
    // The menu's row at `path` shown, in the work frame with the sample data, and the focus on
    // `start` by the keys (on the row itself, to open it by Return); the row.
    QAbstractButton *readyToOpen(const QStringList &path, Start start, Opening how);
    // Opens the row's page by a click on it or by Return; the page, once it shows what the
    // service answered (or while its loads are held).
    QWidget *openBy(QAbstractButton *row, Opening how);
    // The page just opened holds the keys: the focus stands on it or inside it; a page that holds
    // it itself shows its mark, Tab leaves it and Shift+Tab comes back to it, and Return there
    // presses nothing outside it (no sign-out, no file chooser).
    void takesTheKeys(QWidget *page);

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

QAbstractButton *TestFocusStays::readyToOpen(const QStringList &path, Start start, Opening how)
{
    QString why;
    // The work frame, signed in (a Return that signed out is a failure told by its own case).
    if (walk_->open(focusstaystest::stopNamed(QStringLiteral("DashbordPage")), &why)
        != pagewalk::Reached::Shown) {
        qWarning("%s", qPrintable(why));
        return nullptr;
    }
    DrawerPage *menu = focusstaystest::menu();
    if (!menu || !focusstaystest::activate(menu))
        return nullptr;
    QAbstractButton *row = menurows::shownRow(menu, path);
    if (!row) {
        qWarning("the menu shows no row %s", qPrintable(path.join(QStringLiteral(" > "))));
        return nullptr;
    }
    QWidget *at = row;
    if (how == Opening::Click) {
        switch (start) {
        case Start::LogoPencil:
            at = menu->logoEditButton();
            break;
        case Start::LogOut:
            at = menu->logoutRow();
            break;
        case Start::DashboardRow:
            at = menu->dashboardRow();
            break;
        }
    }
    // The menu stands before the page: Shift+Tab from the page reaches it.
    if (!focusstaystest::backtabTo(at)) {
        qWarning("Shift+Tab never reached %s", qPrintable(pagekit::describe(at)));
        return nullptr;
    }
    return row;
}

QWidget *TestFocusStays::openBy(QAbstractButton *row, Opening how)
{
    SlotView *slot = focusstaystest::workFrame()->slotView();
    const QPointer<QWidget> before = slot->page();
    if (how == Opening::Click)
        QTest::mouseClick(row, Qt::LeftButton);
    else
        pagekit::keys(row, QStringLiteral("Enter"));
    if (!QTest::qWaitFor([slot, before] { return slot->page() && slot->page() != before; })
        || !pagewalk::settle(walk_->service())) {
        qWarning("the row opened no page, or its loads never ended");
        return nullptr;
    }
    return slot->page();
}

void TestFocusStays::takesTheKeys(QWidget *page)
{
    using focusstaystest::focusText;
    QWidget *window = page->window();
    QTRY_VERIFY2(focusstaystest::within(QApplication::focusWidget(), page),
        qPrintable(QStringLiteral("the focus is on %1").arg(focusText())));
    // (A page that shows an input puts the focus on it as it shows.)
    QWidget *focus = QApplication::focusWidget();
    const bool holds = focus == page;
    if (holds)
        QTRY_VERIFY2(pagekit::focusRingPixels(page) > 0, "the page holds the focus without a mark");
    const int marked = pagekit::focusRingPixels(page);

    pagekit::keys(window, QStringLiteral("Tab"));
    if (holds) {
        QTRY_VERIFY2(!focusstaystest::within(QApplication::focusWidget(), page),
            qPrintable(QStringLiteral("Tab from a page with nothing to focus went to %1")
                    .arg(focusText())));
        QTRY_VERIFY2(pagekit::focusRingPixels(page) < marked, "the mark stayed once Tab went on");
    }
    pagekit::keys(window, QStringLiteral("Backtab"));
    QTRY_VERIFY2(QApplication::focusWidget() == focus,
        qPrintable(QStringLiteral("Tab then Shift+Tab put the focus on %1, not back on %2")
                .arg(focusText(), pagekit::describe(focus))));
    if (!holds)
        return;
    QTRY_VERIFY2(pagekit::focusRingPixels(page) > 0, "back on the page, it shows no mark");

    const qsizetype signOuts = focusstaystest::signOuts(walk_->service());
    pagekit::keys(window, QStringLiteral("Enter"));
    QVERIFY(pagewalk::settle(walk_->service()));
    QCOMPARE(focusstaystest::signOuts(walk_->service()), signOuts);
    QVERIFY2(FileDialogSeam::requests().isEmpty(), "Return opened the file chooser");
    QVERIFY2(QApplication::focusWidget() == page,
        qPrintable(QStringLiteral("after Return, the focus is on %1").arg(focusText())));
}

void TestFocusStays::everyMenuPageTakesTheKeysFromLogOut_data()
{
    QTest::addColumn<QStringList>("path");
    const MenuRow &dashboard = MenuTree::dashboard();
    QTest::newRow(qPrintable(dashboard.title)) << QStringList {dashboard.title};
    // Each page once, in the menu's order, so that a panel opens once for all its rows.
    QSet<QString> pages {dashboard.page};
    for (const MenuRow &row : MenuTree::rows(MenuTree::groups())) {
        if (pages.contains(row.page) || !PageTable::instance().has(row.page))
            continue;
        pages.insert(row.page);
        QStringList path;
        QVERIFY(focusstaystest::pathTo(MenuTree::groups(), {row.page, row.argument}, &path));
        QTest::newRow(qPrintable(path.join(QStringLiteral(" > ")))) << path;
    }
}

// "Log Out" has the focus (Shift+Tab from the page before), and a click on a row of the menu
// opens its page: the page takes the keys, with the sample data.
void TestFocusStays::everyMenuPageTakesTheKeysFromLogOut()
{
    QFETCH(QStringList, path);
    QAbstractButton *row = readyToOpen(path, Start::LogOut, Opening::Click);
    QVERIFY(row);
    QWidget *page = openBy(row, Opening::Click);
    QVERIFY(page);
    if (qobject_cast<FrameBase *>(page))
        QSKIP("a frame of its own, which replaces the window's frame");
    takesTheKeys(page);
}

void TestFocusStays::aPageTakesTheKeysHoweverItWasOpened_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<Loads>("loads");
    QTest::addColumn<Start>("start");
    QTest::addColumn<Opening>("how");
    // A list that is empty in the sample data, a form, a list.
    const QList<QPair<const char *, QStringList>> pages {
        {"All Cost", {"Parking Management", "Daily Cost", "All Cost"}},
        {"New Parking", {"Parking Management", "Parking", "New Parking"}},
        {"Users", {"Hotel Management", "Hotel Info", "user", "Users"}},
    };
    const QList<QPair<const char *, Loads>> replies {{"sample data", Loads::Sample},
        {"empty loads", Loads::Empty}, {"loads held", Loads::StillLoading}};
    const QList<QPair<const char *, Start>> starts {{"the logo's pencil", Start::LogoPencil},
        {"Log Out", Start::LogOut}, {"the DashBoard row", Start::DashboardRow}};
    for (const auto &[page, path] : pages) {
        for (const auto &[reply, loads] : replies) {
            for (const auto &[from, start] : starts) {
                QTest::addRow("%s, %s, clicked with the focus on %s", page, reply, from)
                    << path << loads << start << Opening::Click;
            }
            QTest::addRow("%s, %s, Return on its row", page, reply)
                << path << loads << Start::LogOut << Opening::Return;
        }
    }
}

// However the page was opened and whatever its loads answered, it takes the keys; one whose loads
// were held gives the focus to its first input once that shows, after the keys pressed meanwhile.
void TestFocusStays::aPageTakesTheKeysHoweverItWasOpened()
{
    QFETCH(QStringList, path);
    QFETCH(Loads, loads);
    QFETCH(Start, start);
    QFETCH(Opening, how);

    QAbstractButton *row = readyToOpen(path, start, how);
    QVERIFY(row);
    StandaloneService *service = walk_->service();
    if (loads == Loads::Empty)
        service->setAnswers(StandaloneService::Answers::EmptyLoads);
    else if (loads == Loads::StillLoading)
        service->setAnswers(StandaloneService::Answers::Sample, true);
    const QPointer<QWidget> page = openBy(row, how);
    QVERIFY(page);
    takesTheKeys(page);
    if (QTest::currentTestFailed() || loads != Loads::StillLoading)
        return;

    service->setAnswers(StandaloneService::Answers::Sample);
    service->releaseHeld();
    QVERIFY(pagewalk::settle(service));
    QVERIFY(page);
    // (A list that loaded no rows still shows nothing to focus: the page keeps it.)
    QWidget *first = pagefocus::firstInput(page);
    if (!first)
        first = page;
    QTRY_VERIFY2(QApplication::focusWidget() == first,
        qPrintable(QStringLiteral("once loaded, the focus is on %1, not on %2")
                .arg(focusstaystest::focusText(), pagekit::describe(first))));
}

void TestFocusStays::aFormSavedByEnterKeepsTheField_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("held"); // the reload held, and a key pressed meanwhile
    // Forms that stay after a save by Enter: Hotel Profile fills its fields afresh from the
    // reload (once the focus went to the Videos "+" at its bottom); the booking's record shows its
    // spinner while it reloads; an update page reloads its record behind the form.
    const QList<std::tuple<const char *, const char *, bool>> forms {
        {"HotelProfilePage", "Name", true},
        {"HotelProfilePage", "About", true},
        {"Booking Record from a room tile", "Name", true},
        {"HotelRulesPage", "Security Deposit", false},
        {"AllroomPage, edit", "Room Number", false},
    };
    for (const auto &[stop, field, hides] : forms) {
        QTest::addRow("%s, %s", stop, field) << stop << field << false;
        if (hides)
            QTest::addRow("%s, %s, a key while it reloads", stop, field) << stop << field << true;
    }
}

// The clerk clicks into a field of a form and presses Enter: the form is sent (and loaded again,
// and filled afresh), and the focus is back in the field that had it, whatever key was pressed
// while the page held it during the reload; a second Enter there sends nothing.
void TestFocusStays::aFormSavedByEnterKeepsTheField()
{
    QFETCH(QString, stop);
    QFETCH(QString, field);
    QFETCH(bool, held);

    QString why;
    QVERIFY2(walk_->open(focusstaystest::stopNamed(stop), &why) == pagewalk::Reached::Shown,
        qPrintable(why));
    const QPointer<QWidget> page = walk_->scope();
    QVERIFY(focusstaystest::activate(page));
    auto *typed = pagekit::field<TextFromPage>(page, field);
    QVERIFY(typed);
    // (Scrolled into view, as the clerk sees it.)
    tabwalk::bringIntoView(typed->lineEdit());
    QTest::mouseClick(typed->lineEdit(), Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), typed->lineEdit());

    StandaloneService *service = walk_->service();
    const qsizetype sent = focusstaystest::changes(service);
    if (held)
        service->setAnswers(StandaloneService::Answers::Sample, true);
    pagekit::keys(page, QStringLiteral("Enter"));
    if (held) {
        // The save is answered; its reload is held, and the page holds the focus meanwhile.
        QTRY_COMPARE(focusstaystest::changes(service), sent + 1);
        QTRY_VERIFY(service->unansweredCount() > 0);
        service->releaseHeld();
        QTRY_VERIFY2(QApplication::focusWidget() == page,
            qPrintable(QStringLiteral("while the form reloads, the focus is on %1")
                    .arg(focusstaystest::focusText())));
        pagekit::keys(page, QStringLiteral("x"));
        service->setAnswers(StandaloneService::Answers::Sample);
        service->releaseHeld();
    }
    QVERIFY(pagewalk::settle(service));
    QCOMPARE(focusstaystest::changes(service), sent + 1);
    QVERIFY2(page && page == walk_->scope(), "the page went");
    QTRY_VERIFY2(pagekit::field<TextFromPage>(page, field)
            && QApplication::focusWidget() == pagekit::field<TextFromPage>(page, field)->lineEdit(),
        qPrintable(QStringLiteral("after the reload, the focus is on %1")
                .arg(focusstaystest::focusText())));

    pagekit::keys(page, QStringLiteral("Enter"));
    QVERIFY(pagewalk::settle(service));
    QCOMPARE(focusstaystest::changes(service), sent + 1);
}

void TestFocusStays::aSavedFormKeepsTheClerksPlace_data()
{
    QTest::addColumn<QString>("field"); // where the clerk works; "" clicks the main button
    QTest::addColumn<bool>("bottom"); // the form scrolled to its bottom first
    QTest::newRow("Update clicked at the bottom") << "" << true;
    QTest::newRow("Enter in Name") << "Name" << false;
    QTest::newRow("Enter in About") << "About" << false;
}

// Hotel Profile builds its fields anew after each save, behind its loading spinner. Saved by a
// click on "Update" at the bottom, the form keeps its scroll and the focus stands on "Update";
// saved by Enter in a field, the form keeps its scroll and the focus is back in that field. A
// second Enter there is held back and says so, and the notice leaves the field in view: what
// the clerk types next lands where they see it. (The scroll went back near "Name" after a save
// by a click; a held-back notice scrolled to "Update", and typing went on into a hidden "Name".)
void TestFocusStays::aSavedFormKeepsTheClerksPlace()
{
    QFETCH(QString, field);
    QFETCH(bool, bottom);

    QString why;
    QVERIFY2(walk_->open(focusstaystest::stopNamed(QStringLiteral("HotelProfilePage")), &why)
            == pagewalk::Reached::Shown,
        qPrintable(why));
    const QPointer<QWidget> page = walk_->scope();
    QVERIFY(focusstaystest::activate(page));
    auto *name = pagekit::field<TextFromPage>(page, QStringLiteral("Name"));
    QVERIFY(name);
    QScrollArea *scroll = focusstaystest::formScroll(name);
    QVERIFY(scroll);
    QScrollBar *bar = scroll->verticalScrollBar();
    QVERIFY2(bar->maximum() > 0, "the form fits the window: nothing to scroll");
    QAbstractButton *update = nullptr;
    for (QAbstractButton *b : page->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && b->text() == QLatin1String("Update"))
            update = b;
    }
    QVERIFY(update);

    const bool byEnter = !field.isEmpty();
    QWidget *typed = byEnter ? pagekit::field<TextFromPage>(page, field)->lineEdit() : nullptr;
    if (byEnter) {
        tabwalk::bringIntoView(typed);
        QTest::mouseClick(typed, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), typed);
    }
    if (bottom) {
        // The scroll bar dragged to its end: nothing takes the focus.
        bar->setValue(bar->maximum());
        QVERIFY(!byEnter || QApplication::focusWidget() == typed);
    }
    const int scrolled = bar->value();
    if (byEnter)
        QVERIFY(focusstaystest::inView(typed));

    StandaloneService *service = walk_->service();
    const qsizetype sent = focusstaystest::changes(service);
    Notifications::clearHistory();
    if (byEnter)
        pagekit::keys(page, QStringLiteral("Enter"));
    else
        QTest::mouseClick(update, Qt::LeftButton);
    QTRY_COMPARE(focusstaystest::changes(service), sent + 1);
    QVERIFY(pagewalk::settle(service));
    QTRY_VERIFY(!pagekit::notificationTexts().isEmpty());
    QVERIFY2(page && page == walk_->scope(), "the page went");

    // The clerk's place: the same stop focused and in view, the form where it was. (The form is
    // built anew: the field is the one that shows now.)
    const auto place = [&]() -> QWidget * {
        if (byEnter)
            return pagekit::field<TextFromPage>(page, field)->lineEdit();
        return update;
    };
    QTRY_VERIFY2(QApplication::focusWidget() == place(),
        qPrintable(
            QStringLiteral("after the save, the focus is on %1").arg(focusstaystest::focusText())));
    QTRY_VERIFY2(focusstaystest::inView(place()), "the clerk's place is scrolled out of view");
    QCOMPARE(bar->value(), scrolled);

    // Enter again, nothing changed: held back, and said so, with the place still in view.
    pagekit::keys(page, QStringLiteral("Enter"));
    QTRY_VERIFY(focusstaystest::heldBackNotice(page->window()));
    QVERIFY(pagewalk::settle(service));
    QCOMPARE(focusstaystest::changes(service), sent + 1);
    QCOMPARE(QApplication::focusWidget(), place());
    QVERIFY2(focusstaystest::inView(place()), "the notice scrolled the clerk's place out of view");
    QVERIFY2(focusstaystest::inView(focusstaystest::heldBackNotice(page->window())),
        "the notice stands out of view");
    if (!byEnter)
        QCOMPARE(bar->value(), scrolled); // "Update" in view: the form does not move
    if (byEnter) {
        // What the clerk types next lands in the field they see, and is sent.
        pagekit::keys(page, QStringLiteral("X"));
        QCOMPARE(pagekit::field<TextFromPage>(page, field)->text().right(1), QStringLiteral("X"));
        QTRY_VERIFY(!focusstaystest::heldBackNotice(page->window()));
        QVERIFY(focusstaystest::inView(place()));
        pagekit::keys(page, QStringLiteral("Enter"));
        QTRY_COMPARE(focusstaystest::changes(service), sent + 2);
        QVERIFY(pagewalk::settle(service));
    }
}

void TestFocusStays::aFailedPageOpensOnItsReload_data()
{
    QTest::addColumn<PageDescriptor>("page");
    QTest::newRow("the room board") << PageDescriptor {"SingleRoomBooking", {}};
    QTest::newRow("a booking's Update Now")
        << PageDescriptor {"UpdateBookingRoomPage", QStringLiteral("501")};
    QTest::newRow("a booking's Check Out")
        << PageDescriptor {"CheckoutPage", QStringLiteral("501")};
    QTest::newRow("a list") << PageDescriptor {"AllroomPage", {}};
    QTest::newRow("a form") << PageDescriptor {"NewRoomFacilityPage", {}};
}

// Every load refused, the page opens as a menu row opens it: the focus stands on its "Reload",
// and Return there, with the service answering again, loads the page.
void TestFocusStays::aFailedPageOpensOnItsReload()
{
    QFETCH(PageDescriptor, page);

    StandaloneService *service = walk_->service();
    service->setAnswers(StandaloneService::Answers::RefusedLoads);
    QString why;
    QVERIFY2(
        walk_->open({QString::fromLatin1(QTest::currentDataTag()), page, pagewalk::Way::Open}, &why)
            == pagewalk::Reached::Shown,
        qPrintable(why));
    QWidget *scope = walk_->scope();
    QVERIFY(!focusstaystest::shownReloads(scope).isEmpty());
    QVERIFY(focusstaystest::activate(scope));
    QTRY_VERIFY2(focusstaystest::shownReloads(scope).contains(QApplication::focusWidget()),
        qPrintable(QStringLiteral("the focus is on %1").arg(focusstaystest::focusText())));

    service->setAnswers(StandaloneService::Answers::Sample);
    const qsizetype asked = service->exchanges().size();
    pagekit::keys(scope, QStringLiteral("Enter"));
    QVERIFY(pagewalk::settle(service));
    QVERIFY2(service->exchanges().size() > asked, "Return asked the service for nothing");
    scope = walk_->scope();
    QTRY_VERIFY2(focusstaystest::shownReloads(scope).isEmpty(), "the page did not load");
    QTRY_VERIFY2(focusstaystest::within(QApplication::focusWidget(), scope),
        qPrintable(
            QStringLiteral("once loaded, the focus is on %1").arg(focusstaystest::focusText())));
}

void TestFocusStays::shiftTabFromThePencilLeavesTheMenuWhereItWas_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<Loads>("loads");
    QTest::newRow("a form") << "NewRoomFacilityPage" << Loads::Sample;
    // A page that holds the focus itself.
    QTest::newRow("an empty list") << "AllroomPage" << Loads::Empty;
}

// A menu that scrolls (a group open), the clerk goes from the page back to the logo's pencil by
// Shift+Tab, and once more: the focus is back on the page, and the menu has not moved.
void TestFocusStays::shiftTabFromThePencilLeavesTheMenuWhereItWas()
{
    QFETCH(QString, stop);
    QFETCH(Loads, loads);

    StandaloneService *service = walk_->service();
    if (loads == Loads::Empty)
        service->setAnswers(StandaloneService::Answers::EmptyLoads);
    QString why;
    QVERIFY2(walk_->open(focusstaystest::stopNamed(stop), &why) == pagewalk::Reached::Shown,
        qPrintable(why));
    QWidget *scope = walk_->scope();
    DrawerPage *menu = focusstaystest::menu();
    QVERIFY(menu);
    QVERIFY(menurows::shownRow(menu,
        {QStringLiteral("Hotel Management"), QStringLiteral("Hotel Info"),
            QStringLiteral("Hotel Profile")}));
    QScrollBar *bar = menu->scrollArea()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QVERIFY(focusstaystest::activate(scope));
    QTRY_VERIFY(focusstaystest::within(QApplication::focusWidget(), scope));
    QVERIFY(focusstaystest::backtabTo(menu->logoEditButton()));
    const int at = bar->value();

    pagekit::keys(scope, QStringLiteral("Backtab"));
    QTRY_VERIFY2(focusstaystest::within(QApplication::focusWidget(), scope),
        qPrintable(QStringLiteral("the focus is on %1").arg(focusstaystest::focusText())));
    QCOMPARE(bar->value(), at);
}

QTEST_MAIN(TestFocusStays)
#include "tst_focusstays.moc"
