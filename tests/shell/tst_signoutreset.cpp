// The end of a sign-in: a real sign-out from the menu (with its loading screen) and an expired
// token return every state holder but the page slots and the theme to its first state, so that
// the next user sees nothing of the previous one, and a reply to the previous user arriving
// afterwards changes nothing.

#include "core/boxstore.h"
#include "core/money.h"
#include "core/registry.h"
#include "core/serviceclient.h"
#include "rooms/allrommsprovider.h"
#include "rooms/allroompage.h"
#include "rooms/allroomrent.h"
#include "rooms/allroomrentpage.h"
#include "rooms/editroomrentspage.h"
#include "rooms/newroompage.h"
#include "rooms/newroomprovider.h"
#include "rooms/rooms.h"
#include "shell/dashbordpage.h"
#include "shell/drawerpage.h"
#include "shell/formdataprovider.h"
#include "shell/homepage.h"
#include "shell/homesearchprovider.h"
#include "shell/hotelloginpage.h"
#include "shell/loadingscreendata.h"
#include "shell/logindata.h"
#include "shell/menutree.h"
#include "shell/myapp.h"
#include "shell/searchresultpage.h"
#include "shell/shell.h"
#include "shell/startup.h"
#include "shell/themeprovider.h"
#include "support/consolecapture.h"
#include "support/freshstart.h"
#include "support/testenv.h"
#include "support/testservice.h"
#include "ui/appwindow.h"
#include "ui/datatable.h"
#include "ui/dropdowntextfrom.h"
#include "ui/loadfailure.h"
#include "ui/moneylabel.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/photoblock.h"
#include "ui/seams.h"
#include "ui/slotview.h"
#include "ui/textfrompage.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <optional>

namespace resettest {

// A holder that only this test declares. It has no code for the end of a sign-in: the registry
// alone must bring it back to its first state.
class ScratchProvider : public ChangeNotifier {
    Q_OBJECT
public:
    QStringList rows;
    double figure = 0;
    bool busy = false;
    std::optional<qint64> rememberedId;
};

} // namespace resettest

using resettest::ScratchProvider;

namespace {

Box *box()
{
    return BoxStore::instance().box(QStringLiteral("logindata"));
}

PagecontrollerProvider *pageSlots()
{
    return Registry::instance().get<PagecontrollerProvider>();
}

QWidget *frame()
{
    return AppWindow::instance()->frame();
}

// The page the work frame shows, once it is of class Page.
template <class Page> Page *workPage()
{
    auto *dashboard = qobject_cast<DashbordPage *>(frame());
    return dashboard ? qobject_cast<Page *>(dashboard->slotView()->page()) : nullptr;
}

HotelLoginPage *loginPage()
{
    auto *home = qobject_cast<HomePage *>(frame());
    return home ? qobject_cast<HotelLoginPage *>(home->slotView()->page()) : nullptr;
}

QStringList firstColumn(const DataTable *table)
{
    QStringList cells;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        cells << table->model()->index(row, 0).data().toString();
    return cells;
}

} // namespace

class TestSignOutReset : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestService> service_;

    // A user of the hotel: the service accepts `token` for them and grants `granted` (permission
    // 1, all, unless said otherwise).
    void scriptSignIn(const char *token, const char *hotel, int userId,
        const QByteArray &granted = QByteArrayLiteral("[1]"))
    {
        service_->reply("POST", "/api/hotel-login", 200,
            Json {{"status", 1}, {"token", token}, {"hotel", hotel}, {"user_id", userId}});
        service_->reply(
            "GET", QStringLiteral("/api/user-permissions/%1").arg(userId), 200, granted);
        service_->reply("GET", "/api/permissions", 200,
            QByteArray(R"([{"id":1,"name":"all","guard_name":"web"},)"
                       R"({"id":2,"name":"hotel","guard_name":"web"},)"
                       R"({"id":3,"name":"restaurant","guard_name":"web"}])"));
    }

    // Signs in through the sign-in page as the staff do; true once the work frame is up.
    bool signInThroughThePage(const QString &user)
    {
        if (!QTest::qWaitFor([] { return loginPage() != nullptr; }))
            return false;
        HotelLoginPage *page = loginPage();
        page->usernameField()->lineEdit()->setFocus();
        QTest::keyClicks(page->usernameField()->lineEdit(), user);
        QTest::keyClicks(page->passwordField()->lineEdit(), QStringLiteral("secret"));
        QTest::mouseClick(page->loginButton(), Qt::LeftButton);
        return QTest::qWaitFor([] {
            return qobject_cast<DashbordPage *>(frame())
                && !Registry::instance().get<FormDataProvider>()->signingIn();
        });
    }

    // Shows `name` in the work area, as a menu row or a list's edit button does.
    template <class Page> Page *open(const QString &name, const QVariant &argument = {})
    {
        pageSlots()->secoundscreenchange(PageDescriptor {name, argument});
        if (!QTest::qWaitFor([] { return workPage<Page>() != nullptr; }))
            return nullptr;
        return workPage<Page>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        testenv::captureConsole();
        initShell();
        initRooms();
        service_ = std::make_unique<TestService>();
        QVERIFY(service_->isListening());
    }

    void cleanupTestCase() { testenv::releaseConsole(); }

    void init()
    {
        QVERIFY(!testenv::freshStart(*service_).isEmpty());
        service_->reset();
        Notifications::clearHistory();
        FileDialogSeam::reset();
    }

    void cleanup() { AppWindow::destroyInstance(); }

    // User A works, signs out from the menu; user B signs in on the same window and the service
    // fails every list B asks for: B sees nothing of A's.
    void nextUserSeesNothingOfThePrevious()
    {
        // ---- User A --------------------------------------------------------------------------
        scriptSignIn("tok-A", "Hotel A", 11);
        service_->reply("GET", "/api/hotel-logo", 200, QByteArray(R"({"logo":null})"));
        service_->reply("GET", "/api/api-token", 200, QByteArray("tok-A"));
        service_->reply("GET", "/api/rooms", 200,
            QByteArray(R"([{"id":1,"number":"101","type":"Single"},)"
                       R"({"id":2,"number":"102","type":"Double"}])"));
        service_->reply("GET", "/api/room-rents", 200,
            QByteArray(R"([{"id":5,"room_id":1,"type":"Weekend","rent":"5200","number":"101"}])"));
        service_->reply("GET", "/api/room-rents/5", 200,
            QByteArray(R"({"id":5,"room_id":1,"type":"Weekend","rent":"5200","number":"101"})"));
        service_->reply("GET", "/api/rents/type", 200, QByteArray(R"([{"name":"Weekend"}])"));
        service_->reply("GET", "/api/room-types", 200, QByteArray(R"([{"type":"Single"}])"));
        service_->reply("GET", "/api/brinmoor-booking", 200,
            QByteArray(R"([{"name":"Ann","total":1000},{"name":"Bob","total":500}])"));
        service_->reply("GET", "/api/hotel-commission", 200, QByteArray(R"({"commission":"10"})"));

        MyApp::show();
        QVERIFY(signInThroughThePage(QStringLiteral("a@hotel.test")));

        auto *rooms = open<AllroomPage>(QStringLiteral("AllroomPage"));
        QVERIFY(rooms);
        QTRY_COMPARE(firstColumn(rooms->table()), (QStringList {"101", "102"}));
        auto *rents = open<AllroomRentPage>(QStringLiteral("AllroomRentPage"));
        QVERIFY(rents);
        QTRY_COMPARE(firstColumn(rents->table()), QStringList {"101"});

        auto *search = open<SearchResultPage>(QStringLiteral("Brinmoorbookingsearchpage"),
            QStringList {QStringLiteral("2027-3-1"), QStringLiteral("2027-3-3")});
        QVERIFY(search);
        QTRY_COMPARE(search->table()->model()->rowCount(), 2);
        QTRY_VERIFY(search->totalLabel()->text().contains(QLatin1String("1500")));

        auto *newRoom = open<NewRoomPage>(QStringLiteral("NewRoomPage"));
        QVERIFY(newRoom);
        FileDialogSeam::setNextFiles({QStringLiteral("/tmp/a-lobby.jpg")});
        QTest::mouseClick(newRoom->displayPhotoBlock()->chooseButton(), Qt::LeftButton);
        QTRY_COMPARE(newRoom->displayPhotoBlock()->text(), QStringLiteral("a-lobby.jpg"));

        // The update form remembers the rent it loaded, and the id.
        auto *edit = open<EditRoomrentsPage>(QStringLiteral("EditRoomrentsPage"), qint64(5));
        QVERIFY(edit);
        QTRY_VERIFY(edit->rentField());
        QCOMPARE(edit->rentField()->text(), QStringLiteral("5200"));

        auto *scratch = Registry::instance().get<ScratchProvider>();
        scratch->rows = {QStringLiteral("A's row")};
        scratch->figure = 42;
        scratch->busy = true;
        scratch->rememberedId = 7;

        // Two replies for A are still on their way when A signs out: a list of the update
        // form's holder and one bound to the test's own holder.
        ReplyOptions held;
        held.held = true;
        service_->reply("GET", "/api/room-rents", 200,
            QByteArray(R"([{"id":6,"room_id":2,"type":"Late","rent":"1","number":"102"}])"),
            held);
        edit->refreshdata();
        bool lateReplyRan = false;
        service_->reply("GET", "/api/scratch", 200, QByteArray(R"(["late row of A"])"), held);
        ServiceClient::instance().send(ServiceRequest::get(QStringLiteral("/api/scratch")),
            scratch, [&lateReplyRan](const ServiceReply &) { lateReplyRan = true; });
        QVERIFY(service_->waitForRequests("GET", "/api/scratch", 1));
        QVERIFY(service_->waitForRequests("GET", "/api/room-rents", 2));

        const QPointer<ChangeNotifier> oldForm = Registry::instance().get<FormDataProvider>();
        const QPointer<ChangeNotifier> oldRooms = Registry::instance().get<Allrommsprovider>();
        const QPointer<ChangeNotifier> oldRents = Registry::instance().get<Allroomrent>();
        const QPointer<ChangeNotifier> oldScratch = scratch;
        const QPointer<ChangeNotifier> theme = Registry::instance().get<ThemeProvider>();
        const QPointer<ChangeNotifier> pageSlotsHolder = pageSlots();

        // ---- Sign-out from the menu: the loading screen covers the work frame until the reply.
        service_->reply("POST", "/api/hotel-logout", 200,
            QByteArray(R"({"message":"Logout Successfully"})"), held);
        auto *dashboard = qobject_cast<DashbordPage *>(frame());
        QVERIFY(dashboard);
        DrawerPage *menu = dashboard->findChild<DrawerPage *>();
        QVERIFY(menu);
        QTRY_VERIFY(menu->logoutRow()->isVisible());
        QTest::mouseClick(menu->logoutRow(), Qt::LeftButton);
        QVERIFY(dashboard->loadingScreen());
        QTRY_VERIFY(dashboard->loadingScreen()->isVisible());
        QCOMPARE(dashboard->loadingScreen()->geometry(), dashboard->rect());
        QVERIFY(service_->waitForRequests("POST", "/api/hotel-logout", 1));
        QCOMPARE(service_->release("POST", "/api/hotel-logout"), 1);

        QTRY_VERIFY(loginPage());
        QTRY_COMPARE(box()->count(), 0); // a clear completes on the box's next turn
        // The holders of A's sign-in are gone; the page slots and the theme stay.
        QTRY_VERIFY(!oldForm && !oldRooms && !oldRents && !oldScratch);
        QVERIFY(theme && pageSlotsHolder);
        QCOMPARE(pageSlots()->innerCurrent().name, QStringLiteral("EditRoomrentsPage"));

        // A's late replies arrive now and change nothing.
        QSignalSpy finished(
            qobject_cast<QNetworkAccessManager *>(ServiceClient::instance().networkManager()),
            &QNetworkAccessManager::finished);
        QCOMPARE(service_->release(), 2);
        QTRY_COMPARE(finished.size(), 2);
        QCoreApplication::processEvents();
        QVERIFY(!lateReplyRan);
        QVERIFY(!Registry::instance().isCreated("Allroomrent"));
        QCOMPARE(Notifications::texts(),
            (QStringList {"Login Successfull", "Logout Successfully"}));

        // ---- User B: every list fails. -------------------------------------------------------
        service_->reset();
        scriptSignIn("tok-B", "Hotel B", 12);
        for (const char *path : {"/api/rooms", "/api/room-rents", "/api/room-rents/5",
                 "/api/rents/type", "/api/room-types", "/api/brinmoor-booking",
                 "/api/hotel-commission", "/api/hotel-logo", "/api/api-token"})
            service_->reply("GET", QString::fromLatin1(path), 500,
                QByteArray(R"({"message":"Server Error"})"));
        QVERIFY(signInThroughThePage(QStringLiteral("b@hotel.test")));

        // The work area shows again the page A left open, with nothing of A's in it.
        auto *editB = workPage<EditRoomrentsPage>();
        QVERIFY(editB);
        QTRY_VERIFY(editB->isUnavailable());
        QCOMPARE(editB->unavailableLabel()->text(), EditRoomrentsPage::unavailableText);
        QVERIFY(!editB->hasRent());
        QVERIFY(Registry::instance().get<Allroomrent>()->rents().isEmpty());

        auto *roomsB = open<AllroomPage>(QStringLiteral("AllroomPage"));
        QVERIFY(roomsB);
        QVERIFY(service_->waitForRequests("GET", "/api/rooms", 1));
        QTRY_VERIFY(!roomsB->isBusy());
        QCOMPARE(firstColumn(roomsB->table()), QStringList {});

        auto *rentsB = open<AllroomRentPage>(QStringLiteral("AllroomRentPage"));
        QVERIFY(rentsB);
        QVERIFY(service_->waitForRequests("GET", "/api/room-rents", 1));
        QTRY_VERIFY(!rentsB->isBusy());
        QCOMPARE(firstColumn(rentsB->table()), QStringList {});

        auto *searchB = open<SearchResultPage>(QStringLiteral("Brinmoorbookingsearchpage"),
            QStringList {QStringLiteral("2027-3-1"), QStringLiteral("2027-3-3")});
        QVERIFY(searchB);
        // The page follows its holder on the holder's next notification, not at once; B's search
        // failed, and the page says so rather than showing A's rows or an empty list.
        QTRY_COMPARE(searchB->currentContent(), static_cast<QWidget *>(searchB->loadFailure()));
        QVERIFY(!Registry::instance().get<HomeSearchProvider>()->loading());
        QCOMPARE(Registry::instance().get<HomeSearchProvider>()->total(), Money());

        auto *newRoomB = open<NewRoomPage>(QStringLiteral("NewRoomPage"));
        QVERIFY(newRoomB);
        QCOMPARE(newRoomB->displayPhotoBlock()->text(), QString());
        QCOMPARE(Registry::instance().get<NewRoomProvider>()->displayPhotoPath(), QString());

        ScratchProvider *fresh = Registry::instance().get<ScratchProvider>();
        QVERIFY(fresh->rows.isEmpty());
        QCOMPARE(fresh->figure, 0.0);
        QVERIFY(!fresh->busy);
        QCOMPARE(fresh->rememberedId, std::nullopt);

        auto *menuB = qobject_cast<DashbordPage *>(frame())->findChild<DrawerPage *>();
        QCOMPARE(menuB->hotelName()->text(), QStringLiteral("Hotel B"));
        for (const RecordedRequest &r : service_->requests())
            if (r.path != QLatin1String("/api/hotel-login"))
                QCOMPARE(r.header("authorization"), QByteArray("Bearer tok-B"));
        // Nothing was told about A's work.
        QCOMPARE(Notifications::texts(),
            (QStringList {"Login Successfull", "Logout Successfully", "Login Successfull"}));
    }

    // The work area opens again on the page last open only for a user whose menu reaches it:
    // the rooms list (under "Hotel Management") and the rent update opened from the rent list.
    void lastPageNeedsItsPermission_data()
    {
        QTest::addColumn<QString>("lastPage");
        QTest::addColumn<QByteArray>("granted"); // the next user's permissions
        QTest::addColumn<QString>("lands");

        QTest::newRow("menu page, same group") << "AllroomPage" << QByteArray("[2]") << "AllroomPage";
        QTest::newRow("menu page, another group only")
            << "AllroomPage" << QByteArray("[3]") << "Dashbordmain";
        QTest::newRow("no permission") << "AllroomPage" << QByteArray("[]") << "Dashbordmain";
        QTest::newRow("page reached from a list, same group")
            << "EditRoomrentsPage" << QByteArray("[2]") << "EditRoomrentsPage";
        QTest::newRow("page reached from a list, another group only")
            << "EditRoomrentsPage" << QByteArray("[3]") << "Dashbordmain";
    }

    void lastPageNeedsItsPermission()
    {
        QFETCH(QString, lastPage);
        QFETCH(QByteArray, granted);
        QFETCH(QString, lands);

        scriptSignIn("tok-A", "Hotel A", 11);
        service_->reply("GET", "/api/hotel-logo", 200, QByteArray(R"({"logo":null})"));
        service_->reply("GET", "/api/api-token", 200, QByteArray("tok-A"));
        service_->reply("GET", "/api/rooms", 200, QByteArray(R"([{"id":1,"number":"101"}])"));
        service_->reply("GET", "/api/room-rents", 200,
            QByteArray(R"([{"id":5,"room_id":1,"type":"Weekend","rent":"5200","number":"101"}])"));
        MyApp::show();
        QVERIFY(signInThroughThePage(QStringLiteral("a@hotel.test")));
        if (lastPage == QLatin1String("AllroomPage")) {
            QVERIFY(open<AllroomPage>(lastPage));
        } else {
            // The menu opens the rent list; its edit button opens the update.
            QVERIFY(open<AllroomRentPage>(QStringLiteral("AllroomRentPage")));
            QVERIFY(open<EditRoomrentsPage>(lastPage, qint64(5)));
        }

        service_->reply("POST", "/api/hotel-logout", 200,
            QByteArray(R"({"message":"Logout Successfully"})"));
        DrawerPage *menu = qobject_cast<DashbordPage *>(frame())->findChild<DrawerPage *>();
        QTRY_VERIFY(menu->logoutRow()->isVisible());
        QTest::mouseClick(menu->logoutRow(), Qt::LeftButton);
        QTRY_VERIFY(loginPage());
        QCOMPARE(pageSlots()->innerCurrent().name, lastPage);

        service_->reset();
        scriptSignIn("tok-B", "Hotel B", 12, granted);
        QVERIFY(signInThroughThePage(QStringLiteral("b@hotel.test")));
        QCOMPARE(pageSlots()->innerCurrent().name, lands);
        auto *dashboard = qobject_cast<DashbordPage *>(frame());
        QTRY_COMPARE(dashboard->slotView()->page()->metaObject()->className(), lands.toLatin1());
        // Nor does the back arrow lead to a page of A's that B cannot open.
        QVERIFY(MenuTree::reaches(pageSlots()->innerPrevious(), hasPermission));
    }

    // The token check meets "Unauthenticated.": the same reset as a sign-out.
    void expiredSignInStartsOver()
    {
        box()->put(QStringLiteral("token"), BoxValue::text(QStringLiteral("tok-A")));
        box()->put(QStringLiteral("1"), BoxValue::integer(1));
        service_->reply("GET", "/api/hotel-logo", 200, QByteArray(R"({"logo":null})"));
        service_->reply("GET", "/api/rooms", 200, QByteArray(R"([{"id":1,"number":"101"}])"));
        ReplyOptions held;
        held.held = true;
        service_->reply("GET", "/api/api-token", 401,
            QByteArray(R"({"message":"Unauthenticated."})"), held);

        MyApp::show();
        QTRY_VERIFY(qobject_cast<DashbordPage *>(frame()));
        auto *rooms = open<AllroomPage>(QStringLiteral("AllroomPage"));
        QVERIFY(rooms);
        QTRY_COMPARE(firstColumn(rooms->table()), QStringList {"101"});
        const QPointer<ChangeNotifier> oldRooms = Registry::instance().get<Allrommsprovider>();
        const QPointer<ChangeNotifier> oldScratch = Registry::instance().get<ScratchProvider>();

        QVERIFY(service_->waitForRequests("GET", "/api/api-token", 1));
        service_->release();
        QTRY_VERIFY(loginPage());
        QTRY_COMPARE(box()->count(), 0); // a clear completes on the box's next turn
        QTRY_VERIFY(!oldRooms && !oldScratch);
        QVERIFY(Registry::instance().get<Allrommsprovider>()->rooms().isEmpty());
        QCOMPARE(pageSlots()->innerCurrent().name, QStringLiteral("AllroomPage"));
    }
};

QTEST_MAIN(TestSignOutReset)
#include "tst_signoutreset.moc"
