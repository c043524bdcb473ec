/*
 * Builds the list of stops and drives the real program window to each of them by replacing frames,
 * handing pages to the work area and clicking buttons with the mouse. Walk::open picks the route
 * from the stop's way; row and tile stops first go through showPage, which signs in when no token
 * is stored. Before a page is left it is marked with a dynamic property, so a later wait can tell
 * the new page from the one still standing. On the way to success a route runs settle, so a
 * picture is taken after replies, decoding and images are done. Steps share the one window and its
 * sign-in state, so a stop starts from whatever the stop before it left behind.
 */
#include "pagewalk.h"

#include "standalonewindow.h"

#include "booking/roomtilestab.h"
#include "booking/singleroombooking.h"
#include "core/boxstore.h"
#include "core/handover.h"
#include "core/registry.h"
#include "shell/dashbordpage.h"
#include "shell/homepage.h"
#include "shell/listpagestestkit.h"
#include "shell/menutree.h"
#include "ui/appwindow.h"
#include "ui/datatable.h"
#include "ui/elidedlabel.h"
#include "ui/formdialog.h"
#include "ui/framebase.h"
#include "ui/imageloader.h"
#include "ui/listpage.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/slotview.h"
#include "ui/tileview.h"

#include <QDate>
#include <QLabel>
#include <QNetworkReply>
#include <QPushButton>
#include <QTest>

namespace pagewalk {

namespace {

// The frames hold page slots of their own: they are shown as the window's frame, never opened in
// the work area.
const QStringList frames {QStringLiteral("HomePage"), QStringLiteral("DashbordPage")};

// The pages the sign-in frame shows in its own slot in place of the sign-in (the sign-up, which
// the sign-in page's link opens): opened there as the program opens them, so that where they go
// next (the sign-up's message page once it succeeded) shows in their place.
const QStringList signInSlotPages {QStringLiteral("RegistationPage")};

// Name of the dynamic property set to true on a page about to be left. A page pointer or class
// name would not be enough: the same page may be opened twice in a row, and the old instance would
// pass for the new one.
const char *leftMark = "pagewalk-left";

QWidget *frame()
{
    return AppWindow::instance()->frame();
}

// Null while another frame, such as the sign-in, is the window's frame; callers that go on without
// a check rely on showFrame having succeeded first.
DashbordPage *workFrame()
{
    return qobject_cast<DashbordPage *>(frame());
}

// The page the work area shows, once one was built since the last was marked as left.
QWidget *workPage()
{
    // A page marked as left counts as no page, so this returns null from the moment of marking
    // until the slot holds a fresh widget. The waits below depend on that.
    DashbordPage *work = workFrame();
    QWidget *page = work ? work->slotView()->page() : nullptr;
    return page && !page->property(leftMark).toBool() ? page : nullptr;
}

// The requests of the program to the service that have not had their whole reply yet.
int unansweredRequests()
{
    QObject *manager = ServiceClient::instance().networkManager();
    if (!manager)
        return 0;
    int n = 0;
    // QNetworkAccessManager is the parent of the replies it creates, so its direct children are
    // the requests still in memory. A finished reply stays a child until it is deleted, hence the
    // isFinished test.
    for (const QNetworkReply *reply :
        manager->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly)) {
        if (!reply->isFinished())
            ++n;
    }
    return n;
}

// Every request is answered, or held by the service (`held` of them).
bool quiet(int held)
{
    // Held requests never finish by themselves, so they are allowed for: with 2 held, 2 unfinished
    // replies are quiet and 3 are not. Decoding and image loads must be at zero, since both go on
    // after the network reply has finished.
    return unansweredRequests() <= held && handover::pending() == 0
        && ImageLoader::instance().loading() == 0;
}

void closeDialogs()
{
    for (FormDialog *dialog : FormDialog::openDialogs())
        dialog->close();
}

} // namespace

QList<Stop> stops()
{
    QList<Stop> all {{QStringLiteral("HomePage"), {QStringLiteral("HomePage"), {}}, Way::Frame},
        {QStringLiteral("DashbordPage"), {QStringLiteral("DashbordPage"), {}}, Way::Frame}};
    // A page opens as the menu's first row that names it opens it: the daily costs with their
    // department's code; the others with nothing.
    QHash<QString, QVariant> menuArguments;
    // The first row naming a page wins; later rows for the same page leave its argument alone. A
    // page that no row names gets an invalid QVariant from value() below.
    for (const MenuRow &row : MenuTree::rows(MenuTree::groups())) {
        if (!menuArguments.contains(row.page))
            menuArguments.insert(row.page, row.argument);
    }
    for (const QString &name : PageTable::instance().names()) {
        // The two frames were put at the head of the list, and opening one in the work area would
        // nest a frame inside a frame.
        if (!frames.contains(name))
            all.append({name, {name, menuArguments.value(name)}, Way::Open});
    }
    const PageDescriptor board {QStringLiteral("SingleRoomBooking"), {}};
    // The last number is the button's index on the tile, handed to buttonRect: 0 and 1 give two
    // stops from the same tile. The page named here is the board, not the page the button leads
    // to.
    all.append({QStringLiteral("Check In from a room tile"), board, Way::FreeRoomTile, 0});
    all.append({QStringLiteral("Room Details from a room tile"), board, Way::FreeRoomTile, 1});
    all.append({QStringLiteral("Booking Record from a room tile"), board, Way::BookedRoomTile, 0});
    all.append({QStringLiteral("Booking Check Out from a room tile"), board, Way::BookedRoomTile, 1});
    // The dashboard's searches, as its date box opens them: the sample bookings and bills lie
    // around the day the service starts.
    const QDate today = QDate::currentDate();
    // Month and day carry no leading zero: the fifth of March ends in 3-5, not 03-05. The list
    // holds the start first, then the end.
    const QStringList range {today.addDays(-60).toString(QStringLiteral("yyyy-M-d")),
        today.addDays(60).toString(QStringLiteral("yyyy-M-d"))};
    for (const char *search : {"Combainbookingsearchpage", "HotelBookingSearchPage",
             "Brinmoorbookingsearchpage", "ResturentHistorySearchPage"}) {
        const QString name = QString::fromLatin1(search);
        all.append({name + QStringLiteral(" of four months"), {name, range}, Way::Open});
    }
    // The lists whose rows open a record's details by their eye button.
    for (const char *list : {"AllOrderPage", "AllTourpage"}) {
        const QString name = QString::fromLatin1(list);
        all.append({name + QStringLiteral(", view"), {name, {}}, Way::RowView});
    }
    for (const listpages::Row &row : listpages::all()) {
        const QString name = QString::fromLatin1(row.name);
        all.append({name + QStringLiteral(", edit"), {name, row.argument}, Way::RowEdit});
    }
    return all;
}

bool settle(const StandaloneService *service)
{
    // Counts quiet checks in a row. One quiet moment is not enough, because a finished reply may
    // start the next request a turn later: quiet, quiet, busy gives 1, 2, 0, and three more quiet
    // checks are then needed.
    int calm = 0;
    return QTest::qWaitFor(
        [&calm, service] {
            // The held count is read afresh on each check, so a reply released or newly held
            // during the wait is taken into account. Without a service nothing may be outstanding.
            calm = quiet(service ? service->unansweredCount() : 0) ? calm + 1 : 0;
            return calm >= 3;
        },
        20000);
}

QStringList cutLabels(QWidget *widget)
{
    const QChar ellipsis(0x2026);
    QStringList cut;
    for (QLabel *label : widget->findChildren<QLabel *>()) {
        if (!label->isVisible())
            continue;
        // An ElidedLabel is asked for the text it paints, since its full text would not reveal the
        // cut. Any other label counts when its own text contains the ellipsis character.
        auto *service = qobject_cast<ElidedLabel *>(label);
        const QString shown = service ? service->shownText() : label->text();
        if (shown.contains(ellipsis))
            cut.append(QStringLiteral("%1: %2").arg(
                QString::fromLatin1(label->metaObject()->className()), shown.left(80)));
    }
    return cut;
}

Walk::Walk()
    : program_(std::make_unique<StandaloneWindow>(StandaloneWindow::Start::SignInPage))
{
    // The constructor does not throw; the reason is kept, and open() then answers Failed with it
    // for every stop without touching the window.
    if (!program_->isUp())
        failure_ = QStringLiteral("the program did not start with its sign-in page");
}

Walk::~Walk()
{
    // Runs before the members are destroyed, so the dialogs are closed while program_ and its
    // window still exist.
    closeDialogs();
}

bool Walk::signIn(QString *why)
{
    // showFrame calls signIn for the work frame and signIn calls showFrame for the sign-in frame.
    // This does not loop, because the sign-in branch there is taken for DashbordPage alone.
    if (!showFrame(QStringLiteral("HomePage"), why))
        return false;
    // (Its slot may show a page that went there in place of the sign-in.)
    const auto *home = qobject_cast<HomePage *>(frame());
    if (home && !home->slotView()->page()->inherits("HotelLoginPage"))
        redirectOuter(PageDescriptor {QStringLiteral("HotelLoginPage"), {}});
    if (!StandaloneWindow::signIn()) {
        *why = QStringLiteral("the sign-in did not reach the work frame");
        return false;
    }
    return settle(service());
}

bool Walk::showFrame(const QString &name, QString *why)
{
    closeDialogs();
    // A null token in the local box means signed out. It is read on each call, so a stop that
    // signs the program out makes the next work-area stop sign in again.
    const bool signedIn = !BoxStore::instance().box(QStringLiteral("logindata"))
                               ->get(QStringLiteral("token")).isNull();
    if (name == QLatin1String("DashbordPage") && !signedIn)
        return signIn(why);
    // A frame that already stands is kept, with whatever its slot shows. Frames are compared by
    // the exact class name, so the name in a stop must equal the class name.
    if (QString::fromLatin1(frame()->metaObject()->className()) != name) {
        replaceFrame(name);
        if (!QTest::qWaitFor([&name] {
                return QString::fromLatin1(frame()->metaObject()->className()) == name;
            })) {
            *why = QStringLiteral("the frame %1 did not show").arg(name);
            return false;
        }
    }
    if (!settle(service())) {
        *why = QStringLiteral("its loads did not end");
        return false;
    }
    return true;
}

bool Walk::showInSignInFrame(const PageDescriptor &page, QString *why)
{
    closeDialogs();
    // Marked before the redirect, so that the wait below needs a new instance even when the slot
    // already shows a page of the same class.
    if (auto *home = qobject_cast<HomePage *>(frame()); home && home->slotView()->page())
        home->slotView()->page()->setProperty(leftMark, true);
    redirectOuter(page);
    // When the sign-in frame already stands, the redirect alone changes its slot; otherwise the
    // frame is brought in after the redirect has been given.
    if (!qobject_cast<HomePage *>(frame()))
        replaceFrame(QStringLiteral("HomePage"));
    if (!QTest::qWaitFor([&page] {
            const auto *home = qobject_cast<HomePage *>(frame());
            const QWidget *shown = home ? home->slotView()->page() : nullptr;
            return shown && !shown->property(leftMark).toBool()
                && QString::fromLatin1(shown->metaObject()->className()) == page.name;
        })) {
        *why = QStringLiteral("the sign-in frame did not show %1").arg(page.name);
        return false;
    }
    if (!settle(service())) {
        *why = QStringLiteral("its loads did not end");
        return false;
    }
    return true;
}

bool Walk::showPage(const PageDescriptor &page, QString *why)
{
    if (signInSlotPages.contains(page.name))
        return showInSignInFrame(page, why);
    if (!showFrame(QStringLiteral("DashbordPage"), why))
        return false;
    // Must come before the page change: marking afterwards could hit the new page, and the wait
    // would then run out.
    if (QWidget *before = workFrame()->slotView()->page())
        before->setProperty(leftMark, true);
    Registry::instance().get<PagecontrollerProvider>()->secoundscreenchange(page);
    if (!QTest::qWaitFor([] { return workPage() != nullptr; })) {
        *why = QStringLiteral("the work area built no page");
        // The wait accepts any page that is not marked, whatever its class, so a page that sends
        // the user elsewhere still counts as built.
        return false;
    }
    // A frame of its own (a message page) shows as the window's frame, as the program shows it.
    if (qobject_cast<FrameBase *>(workPage()))
        return showFrame(page.name, why);
    if (!settle(service())) {
        *why = QStringLiteral("its loads did not end");
        return false;
    }
    return true;
}

// Clears `why` first, so text from an earlier stop cannot leak into this one. For row and tile
// stops the list or board must be shown before the button can be pressed; if that fails, nothing
// is clicked.
Reached Walk::open(const Stop &stop, QString *why)
{
    why->clear();
    if (!failure_.isEmpty()) {
        *why = failure_;
        return Reached::Failed;
    }
    switch (stop.way) {
    case Way::Frame:
        return showFrame(stop.page.name, why) ? Reached::Shown : Reached::Failed;
    case Way::Open:
        return showPage(stop.page, why) ? Reached::Shown : Reached::Failed;
    case Way::RowEdit:
    case Way::RowView:
        return showPage(stop.page, why) ? pressRowButton(stop, why) : Reached::Failed;
    case Way::FreeRoomTile:
    case Way::BookedRoomTile:
        return showPage(stop.page, why) ? pressTile(stop, why) : Reached::Failed;
    }
    return Reached::Failed;
}

// Separates what the data lack from what broke: no rows, no such action or an empty button
// rectangle give NotOffered, while a page without a list, a click without effect or endless loads
// give Failed.
Reached Walk::pressRowButton(const Stop &stop, QString *why)
{
    ListPage *list = listpages::listPageIn(workPage());
    if (!list) {
        *why = QStringLiteral("the page holds no list");
        return Reached::Failed;
    }
    DataTable *table = list->table();
    if (table->model()->rowCount() == 0) {
        *why = QStringLiteral("the sample data have no row in this list");
        return Reached::NotOffered;
    }
    const TableAction action = stop.way == Way::RowEdit ? TableAction::Edit : TableAction::View;
    if (!table->tableModel()->actions().contains(action)) {
        *why = QStringLiteral("the list's rows offer no such button");
        return Reached::NotOffered;
    }
    // Scrolling comes before asking for the rectangle, because the click uses viewport coordinates
    // and a rectangle taken earlier would point at the old position.
    table->scrollTo(table->model()->index(0, table->tableModel()->actionColumn()));
    const QRect button = table->actionButtonRect(0, action);
    if (button.isEmpty()) {
        *why = QStringLiteral("the first row shows no such button");
        return Reached::NotOffered;
    }
    QWidget *before = workPage();
    // The button may open a dialog over the list or replace the list by a page. With the list
    // marked, workPage() stays null until a replacement arrives, so the wait below covers both
    // outcomes.
    before->setProperty(leftMark, true);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, button.center());
    if (!QTest::qWaitFor([] { return !FormDialog::openDialogs().isEmpty() || workPage(); })) {
        *why = QStringLiteral("the button opened nothing");
        return Reached::Failed;
    }
    if (!settle(service())) {
        *why = QStringLiteral("its loads did not end");
        return Reached::Failed;
    }
    return Reached::Shown;
}

Reached Walk::pressTile(const Stop &stop, QString *why)
{
    auto *board = qobject_cast<SingleRoomBooking *>(workPage());
    RoomTilesTab *tab = board ? board->currentTab() : nullptr;
    if (!tab) {
        *why = QStringLiteral("the room board shows no tiles");
        return Reached::Failed;
    }
    const bool booked = stop.way == Way::BookedRoomTile;
    int row = -1;
    // Stops at the first match: with rooms booked, free, free, a free-room stop takes row 1 and a
    // booked-room stop row 0. No match leaves -1.
    for (int r = 0; r < tab->model()->rowCount() && row < 0; ++r) {
        if (tab->model()->room(r).isBooked() == booked)
            row = r;
    }
    if (row < 0) {
        *why = QStringLiteral("the sample data have no such room");
        return Reached::NotOffered;
    }
    TileView *view = tab->view();
    view->scrollTo(view->model()->index(row, 0));
    const QRect button = view->buttonRect(row, stop.button);
    // The whole button must lie inside the viewport, so that the click at its centre lands on the
    // tile and not on a clipped part.
    if (button.isEmpty() || !view->viewport()->rect().contains(button)) {
        *why = QStringLiteral("the tile shows no such button");
        return Reached::NotOffered;
    }
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, button.center());
    // The check-in and the booking's pages replace the board; the details stand in it.
    (void)QTest::qWaitFor([board] {
        // The board is not marked here, so workPage() keeps returning it until the slot changes.
        // The order of the two tests matters: once another page stands, the board may be gone and
        // is no longer looked into.
        return workPage() != board
            || board->findChild<QWidget *>(QStringLiteral("Detailsbuttonsheet")) != nullptr;
    });
    if (!settle(service())) {
        *why = QStringLiteral("its loads did not end");
        return Reached::Failed;
    }
    return Reached::Shown;
}

StandaloneService *Walk::service() const
{
    return program_->service();
}

QWidget *Walk::shown() const
{
    const QList<FormDialog *> dialogs = FormDialog::openDialogs();
    // With several dialogs open, the last of the list is taken; the window is the fallback, so the
    // result covers the menu and bars too.
    if (!dialogs.isEmpty())
        return dialogs.last();
    return AppWindow::instance();
}

QWidget *Walk::scope() const
{
    if (const QList<FormDialog *> dialogs = FormDialog::openDialogs(); !dialogs.isEmpty())
        return dialogs.last();
    // Asks the slot directly instead of workPage(), so a page marked as left is still returned,
    // such as a list whose row button opened a dialog that has since closed.
    if (DashbordPage *work = workFrame())
        return work->slotView()->page();
    if (auto *home = qobject_cast<HomePage *>(frame()))
        return home->slotView()->page();
    return frame();
}

QImage Walk::picture() const
{
    // Renders the widget itself, not the screen, so it works offscreen; with a dialog open the
    // picture holds the dialog without the window behind it.
    return shown()->grab().toImage();
}

} // namespace pagewalk
