// The update pages that a list opens with a copy of the record it shows: once the page is left,
// whether by a page opened after it or by a sign-out, the copy is never shown again, since a save
// made on the page has left the service holding newer values than the copy. The back arrow and a
// new sign-in open the page's list instead, which loads the record as the service holds it now.

#include "listpagestestkit.h"

#include "app/areas.h"
#include "core/json.h"
#include "core/registry.h"
#include "restaurant/tablebooking/edittablebooking.h"
#include "shell/dashbordpage.h"
#include "shell/drawerpage.h"
#include "shell/formdataprovider.h"
#include "shell/homepage.h"
#include "shell/hotelloginpage.h"
#include "shell/myapp.h"
#include "support/freshstart.h"
#include "support/pagekit.h"
#include "support/testenv.h"
#include "support/testservice.h"
#include "ui/appwindow.h"
#include "ui/datatable.h"
#include "ui/listpage.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pressgate.h"
#include "ui/seams.h"
#include "ui/slotview.h"
#include "ui/textfrompage.h"
#include "ui/timepicker.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>

namespace recordcopies {

PagecontrollerProvider *pageSlots()
{
    return Registry::instance().get<PagecontrollerProvider>();
}

// The page the work area shows now; null while the sign-in page shows.
QWidget *workPage()
{
    auto *dashboard = qobject_cast<DashbordPage *>(AppWindow::instance()->frame());
    return dashboard ? dashboard->slotView()->page() : nullptr;
}

HotelLoginPage *loginPage()
{
    auto *home = qobject_cast<HomePage *>(AppWindow::instance()->frame());
    return home ? qobject_cast<HotelLoginPage *>(home->slotView()->page()) : nullptr;
}

// The list page the work area shows, once its rows are in.
ListPage *shownList()
{
    QWidget *page = workPage();
    if (!page)
        return nullptr;
    auto *list = qobject_cast<ListPage *>(page);
    if (!list)
        list = page->findChild<ListPage *>();
    return list && list->isVisible() && list->table()->model()->rowCount() > 0 ? list : nullptr;
}

// Whether the list the work area shows has a cell reading `text`.
bool listShows(const QString &text)
{
    ListPage *list = shownList();
    if (!list)
        return false;
    const QAbstractItemModel *model = list->table()->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->index(0, column).data().toString() == text)
            return true;
    }
    return false;
}

// Presses the edit button of the first row of `list`, as the user does.
bool pressEdit(ListPage *list)
{
    DataTable *table = list->table();
    table->scrollTo(table->model()->index(0, table->tableModel()->actionColumn()));
    const QRect button = table->actionButtonRect(0, TableAction::Edit);
    if (button.isEmpty())
        return false;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, button.center());
    return true;
}

// An update page opened from its list with a copy of the record: the list, its load and a reply
// of one record, the update page, and the page's other loads.
struct Copy {
    const char *list;
    const char *path;
    QByteArray body;
    const char *update;
};

// Every update page that a list opens with a copy of its record (the callers of
// PageDescriptor::record<T>()).
const QList<Copy> &everyCopy()
{
    static const QList<Copy> copies {
        {"Alltablebookingpage", "/api/table-bookings", R"([{"id":7,"date":"2024-03-07"}])",
            "Edittablebooking"},
        {"AllGympage", "/api/gyms", R"([{"id":7,"name":"North"}])", "UpdategymPAge"},
        {"AllGymChargepage", "/api/gym-charges", R"([{"id":7,"name":"North"}])",
            "UpdateGymCharge"},
        {"Allhallpage", "/api/halls", R"([{"id":7,"name":"North"}])", "UpdateHallPage"},
        {"Allhallrentpage", "/api/rents", R"([{"id":7,"name":"North"}])", "UpdateHallRentPage"},
        {"Allparkingpage", "/api/parkings", R"([{"id":7,"name":"North"}])", "EditParkingPage"},
        {"AllchargePage", "/api/charges", R"([{"id":7,"name":"North"}])", "UpdateChargepage"},
        {"ServicesPage", "/api/services", R"([{"id":7,"service":"Spa"}])", "ServiceseditPage"},
        {"AllhotelDiscountPAge", "/api/hotel-discounts",
            R"([{"id":7,"start_date":"2024-03-07","end_date":"2024-03-31"}])", "EditDiscountPage"},
        {"AllhotelreviewcategoryPage", "/api/hotel-review-categories",
            R"([{"id":7,"name":"North"}])", "UpdateHotelreviewCategoryPage"},
        {"AllroomreviewcategoryPage", "/api/room-review-categories",
            R"([{"id":7,"name":"North"}])", "UpdateroomreviewCategoryPage"},
        {"Allbookingvatpage", "/api/booking-vats", R"({"id":7,"vat":5})", "EditbookingvatPage"},
        {"ALlroomtypepage", "/api/types", R"([{"id":7,"name":"North"}])", "UpdateroomTypePage"},
        {"AllroomFacilityPage", "/api/room-facilities", R"([{"id":7,"name":"North"}])",
            "UpdateroomfacilityPage"},
        {"Allroomdiscountpage", "/api/room-discounts",
            R"([{"id":7,"start_date":"2024-03-07","end_date":"2024-03-31"}])",
            "UpdateRoomDiscountPage"},
        {"AllIteamPage", "/api/items", R"([{"id":7,"name":"North"}])", "EditIteamsPage"},
        {"AllTourGuidepage", "/api/guides", R"([{"id":7,"name":"North"}])",
            "UpdateTourGuidePage"},
        {"AllTourGuideChargepage", "/api/tour-charges", R"([{"id":7,"name":"North"}])",
            "UpdateGuideChargePage"},
        {"AllbankTransitionPage", "/api/bank-transactions", R"([{"id":7,"date":"2024-03-07"}])",
            "UpdatebanktransitionPage"},
        {"AllmobilebankTransitionPage", "/api/mobile-transactions",
            R"([{"id":7,"date":"2024-03-07"}])", "UpdateMobileBankTransitionpage"},
    };
    return copies;
}

// The look-ups the list pages of everyCopy() load besides their list.
const QStringList lookups {R"(/api/service|[{"id":1,"name":"Spa"}])"};

// The table booking as the service holds it, starting at `start`.
QByteArray tableBooking(const char *start)
{
    const Json booking {{"id", 3}, {"hotel_id", 1}, {"table_id", 2}, {"user_id", "u-1"},
        {"number", "102"}, {"date", "2024-03-05"}, {"start_time", start}, {"duration", 2},
        {"status", 1}, {"name", {{"first", "Ann"}}}, {"table", "A2"}};
    return QByteArray::fromStdString(Json::array({booking}).dump());
}

} // namespace recordcopies


class TestRecordCopies : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestService> service_;

    void scriptSignIn()
    {
        service_->reply("POST", "/api/hotel-login", 200,
            Json {{"status", 1}, {"token", "tok-copies"}, {"hotel", "Lake View"}, {"user_id", 11}});
        service_->reply("GET", "/api/user-permissions/11", 200, QByteArray("[1]"));
        service_->reply("GET", "/api/permissions", 200,
            QByteArray(R"([{"id":1,"name":"all","guard_name":"web"}])"));
        service_->reply("GET", "/api/hotel-logo", 200, QByteArray(R"({"logo":null})"));
        service_->reply("GET", "/api/api-token", 200, QByteArray("tok-copies"));
        service_->reply("POST", "/api/hotel-logout", 200,
            QByteArray(R"({"message":"Logout Successfully"})"));
    }

    // Signs in through the sign-in page as the staff do; true once the work frame is up.
    static bool signIn()
    {
        if (!QTest::qWaitFor([] { return recordcopies::loginPage() != nullptr; }))
            return false;
        HotelLoginPage *page = recordcopies::loginPage();
        page->usernameField()->lineEdit()->setFocus();
        QTest::keyClicks(page->usernameField()->lineEdit(), QStringLiteral("desk@hotel.test"));
        QTest::keyClicks(page->passwordField()->lineEdit(), QStringLiteral("secret"));
        QTest::mouseClick(page->loginButton(), Qt::LeftButton);
        return QTest::qWaitFor([] {
            return qobject_cast<DashbordPage *>(AppWindow::instance()->frame())
                && !Registry::instance().get<FormDataProvider>()->signingIn();
        });
    }

    // Signs out from the menu; true once the sign-in page shows.
    static bool signOut()
    {
        auto *dashboard = qobject_cast<DashbordPage *>(AppWindow::instance()->frame());
        DrawerPage *menu = dashboard ? dashboard->findChild<DrawerPage *>() : nullptr;
        if (!menu || !QTest::qWaitFor([menu] { return menu->logoutRow()->isVisible(); }))
            return false;
        QTest::mouseClick(menu->logoutRow(), Qt::LeftButton);
        return QTest::qWaitFor([] { return recordcopies::loginPage() != nullptr; });
    }

    // Leaves the update page the way `way` says and comes back: a page opened after it and the
    // back arrow, or a sign-out and a new sign-in.
    static bool leaveAndComeBack(const QString &way)
    {
        if (way == QLatin1String("back arrow")) {
            redirectInner(PageDescriptor {QStringLiteral("Dashbordmain"), {}});
            if (!QTest::qWaitFor(
                    [] { return recordcopies::pageSlots()->innerCurrent().name == "Dashbordmain"; }))
                return false;
            recordcopies::pageSlots()->back(); // what the arrow of a page's title bar does
            return true;
        }
        return signOut() && signIn();
    }

private Q_SLOTS:
    void initTestCase()
    {
        testenv::captureConsole();
        initAreas();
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
        TimePicker::reset();
        // A script's presses are a user's separate presses, never a double-click.
        PressGate::setClock([t = qint64(0)]() mutable { return t += 1000; });
        scriptSignIn();
        MyApp::show();
        QVERIFY(signIn());
    }

    void cleanup()
    {
        AppWindow::destroyInstance();
        PressGate::setClock({});
    }

    void aCopyIsNeverShownAgain_data();
    void aCopyIsNeverShownAgain();
    void anUntouchedUpdateSendsWhatWasSaved_data();
    void anUntouchedUpdateSendsWhatWasSaved();
};

void TestRecordCopies::aCopyIsNeverShownAgain_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("way");
    for (const recordcopies::Copy &copy : recordcopies::everyCopy()) {
        for (const char *way : {"back arrow", "new sign-in"}) {
            QTest::addRow("%s, %s", copy.update, way)
                << QString::fromLatin1(copy.list) << QString::fromLatin1(copy.path) << copy.body
                << QString::fromLatin1(copy.update) << QString::fromLatin1(way);
        }
    }
}

// The list's edit button opens the update page with a copy of the row; left and come back to, the
// work area shows the list again, loaded anew, and never builds the page from that copy.
void TestRecordCopies::aCopyIsNeverShownAgain()
{
    QFETCH(QString, list);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QString, update);
    QFETCH(QString, way);
    listpages::scriptAnswers(*service_, recordcopies::lookups);
    service_->reply("GET", path, 200, body);

    redirectInner(PageDescriptor {list, {}}); // as the menu row does
    QTRY_VERIFY(recordcopies::shownList());
    QPointer<ListPage> listPage = recordcopies::shownList();
    QVERIFY(recordcopies::pressEdit(listPage));
    QTRY_COMPARE(recordcopies::pageSlots()->innerCurrent().name, update);
    // A copy of the row, not an id: the page is one of those the copy rule is for.
    QVERIFY(recordcopies::pageSlots()->innerCurrent().argument.metaType().id() >= QMetaType::User);
    QTRY_VERIFY(recordcopies::workPage() && !listPage);
    const qsizetype loads = service_->requests("GET", path).size();

    QVERIFY(leaveAndComeBack(way));
    QTRY_COMPARE(recordcopies::pageSlots()->innerCurrent().name, list);
    QTRY_VERIFY(recordcopies::shownList());
    QTRY_VERIFY(service_->requests("GET", path).size() > loads);
    QCOMPARE(recordcopies::pageSlots()->innerCurrent().name, list);
    // Nothing was sent on the way.
    for (const RecordedRequest &sent : service_->requests()) {
        if (sent.method != "GET")
            QVERIFY2(sent.path == QLatin1String("/api/hotel-login")
                    || sent.path == QLatin1String("/api/hotel-logout"),
                qPrintable(sent.method + ' ' + sent.path));
    }
}

void TestRecordCopies::anUntouchedUpdateSendsWhatWasSaved_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("back arrow") << "back arrow";
    QTest::newRow("new sign-in") << "new sign-in";
}

// The table booking edit: 9:05 AM changed to 11:45 PM and saved; left and come back to, the user
// finds the list, opens the booking again from it, and an untouched "Update" sends 11:45 PM.
void TestRecordCopies::anUntouchedUpdateSendsWhatWasSaved()
{
    QFETCH(QString, way);
    const QString listPath = QStringLiteral("/api/table-bookings");
    const QString updatePath = QStringLiteral("/api/table-bookings/3");
    service_->reply("GET", "/api/table-bookings/room-table-info", 200,
        QByteArray(R"({"tables":[{"id":2,"number":"A2"}],"rooms":[{"id":6,"number":"102"}]})"));
    service_->reply("GET", listPath, 200, recordcopies::tableBooking("9:05 AM"));
    service_->reply("POST", updatePath, 200, QByteArray(R"({"message":"Updated"})"));

    redirectInner(PageDescriptor {QStringLiteral("Alltablebookingpage"), {}});
    QTRY_VERIFY(recordcopies::shownList());
    QVERIFY(recordcopies::pressEdit(recordcopies::shownList()));
    QTRY_VERIFY(qobject_cast<Edittablebooking *>(recordcopies::workPage()));
    auto *edit = qobject_cast<Edittablebooking *>(recordcopies::workPage());
    QTRY_VERIFY(!edit->isLoading());
    QCOMPARE(edit->timeField()->text(), QStringLiteral("9:05 AM"));
    TimePicker::setNextAnswer(QTime(23, 45));
    pagekit::tap(edit->timeField());
    QTRY_COMPARE(edit->timeField()->text(), QStringLiteral("11:45 PM"));
    pagekit::press(edit);
    QVERIFY(service_->waitForRequests("POST", updatePath, 1));
    QTRY_VERIFY(!edit->isSaving());
    // The service holds the booking as saved.
    service_->reply("GET", listPath, 200, recordcopies::tableBooking("11:45 PM"));

    QVERIFY(leaveAndComeBack(way));
    QTRY_COMPARE(
        recordcopies::pageSlots()->innerCurrent().name, QStringLiteral("Alltablebookingpage"));
    // The list loads anew; the user opens the booking once it shows as saved.
    QTRY_VERIFY(recordcopies::listShows(QStringLiteral("11:45 PM")));
    QVERIFY(recordcopies::pressEdit(recordcopies::shownList()));
    QTRY_VERIFY(qobject_cast<Edittablebooking *>(recordcopies::workPage()));
    edit = qobject_cast<Edittablebooking *>(recordcopies::workPage());
    QTRY_VERIFY(!edit->isLoading());
    QCOMPARE(edit->timeField()->text(), QStringLiteral("11:45 PM"));
    pagekit::press(edit);
    QVERIFY(service_->waitForRequests("POST", updatePath, 2));
    const QByteArray sent = service_->requests("POST", updatePath).last().body;
    QVERIFY2(sent.contains(R"("start_time":"11:45 PM")"), sent.constData());
}

QTEST_MAIN(TestRecordCopies)
#include "tst_recordcopies.moc"
