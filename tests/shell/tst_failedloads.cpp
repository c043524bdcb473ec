// What a failed load shows on every page of the menu that loads a list or look-ups: never an
// empty list or empty drop-downs, but the line that says what could not be loaded and "Reload",
// which loads it again.

#include "listpagestestkit.h"

#include "accounts/banktransition.h"
#include "accounts/records/paymentlists.h"
#include "accounts/mobiletransition.h"
#include "app/areas.h"
#include "booking/bookingrecordfixtures.h"
#include "booking/bookingtabset.h"
#include "core/registry.h"
#include "gym/allgymcharge.h"
#include "hall/allhallrent.h"
#include "hall/hall.h"
#include "hotel/allhoteldiscount.h"
#include "hotel/allusersprovider.h"
#include "parking/allcharge.h"
#include "parking/allparking.h"
#include "restaurant/records/alliteam.h"
#include "restaurant/tablebooking/alltablebooking.h"
#include "rooms/allrommfacility.h"
#include "rooms/allroomdiscount.h"
#include "shell/menutree.h"
#include "support/pagekit.h"
#include "support/testservice.h"
#include "tour/allguidecharge.h"
#include "ui/datatable.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/formpage.h"
#include "ui/leftoutline.h"
#include "ui/listpage.h"
#include "ui/loadfailure.h"
#include "ui/multiselectchipfield.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetable.h"
#include "ui/paymentfields.h"
#include "ui/slotview.h"
#include "ui/spinner.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace failedloads {

const QString token = QStringLiteral("tok-failed-loads");

// How the service fails a load.
enum class Failure { ErrorPage, NoReply, CutOff, WrongShape };

// Each entry pairs a failure with the words that name it in the test's row, so a list page gives
// rows such as "<page>, 500 page" and "<page>, cut-off JSON". A failure added to the enum needs an
// entry here and a case in scriptFailure before any list page is tested with it.
const QList<QPair<Failure, const char *>> failures {
    {Failure::ErrorPage, "500 page"},
    {Failure::NoReply, "no reply"},
    {Failure::CutOff, "cut-off JSON"},
    {Failure::WrongShape, "wrong shape"},
};

// Sets up the next answers to a GET of `path`, one way of failing per case. `wrongShape` is read
// in the WrongShape case alone, so callers that ask for another failure pass {}. Two cases fail by
// status or by silence, the other two arrive with status 200 and can fail only once the body is
// read.
void scriptFailure(
    TestService &service, const QString &path, Failure failure, const QByteArray &wrongShape)
{
    switch (failure) {
    case Failure::ErrorPage: {
        // The content type is set as well as the status, so the reply is an HTML page from end to
        // end and not a JSON error that a page could read a message from.
        ReplyOptions html;
        html.contentType = "text/html";
        service.reply("GET", path, 500,
            QByteArray("<!DOCTYPE html><html><body><h1>500 Server Error</h1></body></html>"), html);
        break;
    }
    case Failure::NoReply:
        service.drop("GET", path);
        break;
    case Failure::CutOff:
        // The body stops inside the string that began with "Nor", with the string, the object and
        // the array all left open. The status is 200, so only the parser can notice that the reply
        // is incomplete.
        service.reply("GET", path, 200, QByteArray("[{\"id\":7,\"name\":\"Nor"));
        break;
    case Failure::WrongShape:
        // The caller's body goes out with status 200, so the failure has to be found when the
        // reply is turned into records, not in the transport.
        service.reply("GET", path, 200, wrongShape);
        break;
    }
}

// A copy of a record of type T with id `id`, as a list's edit button hands it to its page.
template <class T> QVariant withId(qint64 id)
{
    // The braces value-initialise the record, so every field but the id holds its default. A page
    // that shows more than defaults must therefore have got it from its own load. The QVariant
    // carries a copy of type T itself, so T must be the very type the page takes out of its
    // argument.
    T record {};
    record.id = id;
    return QVariant::fromValue(record);
}

// The work area's page slot, shown at a size every form fits in.
struct ShownSlot : SlotView {
    // The slot has to be shown, not just built: QWidget::isVisible() is true only when every
    // ancestor is visible too, and the tests below ask it of lines, tables and buttons deep inside
    // the page.
    ShownSlot()
        : SlotView(SlotView::Inner)
    {
        resize(1200, 800);
        show();
    }
};

// Leaves the page shown in the work area for another, and opens `page` again while the service
// fails its load `path`; returns once the page has asked for it again.
void reopenFailing(TestService &service, const PageDescriptor &page, const QString &path)
{
    // The step through another page makes the second opening a real one even when `page` is the
    // page already shown, as in the rows that visit the same page twice.
    redirectInner(PageDescriptor {QStringLiteral("NewRoomTypePage"), {}});
    // Counted before the page is opened again, so the good visit's own requests cannot satisfy the
    // wait below. If the first visit asked once, the wait ends at the second request.
    const qsizetype asked = service.requests("GET", path).size();
    // Scripted before the redirect: the page may ask as soon as it is built, and would otherwise
    // still get the good reply of the earlier visit.
    scriptFailure(service, path, Failure::ErrorPage, {});
    redirectInner(page);
    // On a timeout this macro records the failure and returns from this helper only. A caller must
    // look at QTest::currentTestFailed() before it goes on, or it would check a page that never
    // asked.
    QTRY_VERIFY(service.requests("GET", path).size() > asked);
}

// The line under Bank and MFS of `form` when it shows, or null.
LoadFailure *shownAccountsLine(FormPage *form)
{
    // Goes by visibility, not by presence, because the form can own such a line while Cash is
    // picked and keep it hidden. Null therefore means "no line shows now", and callers poll this
    // function while the form changes.
    for (LoadFailure *line : form->form()->findChildren<LoadFailure *>()) {
        if (line->isVisible())
            return line;
    }
    return nullptr;
}

// A form whose bank lists failed stays usable by Cash: picked, Bank says so with "Reload"; a Save
// by a bank nobody could pick sends nothing; "Reload" asks for the lists again.
void checkAccountsLine(FormPage *form, TestService &service, const QString &path)
{
    // The form as a whole must not count as unavailable: a failed bank list takes away two ways of
    // paying, not the form.
    QVERIFY(!form->isUnavailable());
    QVERIFY(!shownAccountsLine(form)); // Cash needs no list
    DropdownTextFrom *method = nullptr;
    // The payment method drop-down is recognised by what it offers, not by its name, so the same
    // check serves each form that takes payments. Hidden ones are passed over, as a user could not
    // pick from them.
    for (DropdownTextFrom *d : form->form()->findChildren<DropdownTextFrom *>()) {
        if (d->isVisible() && d->options().items == PaymentFields::paymentMethods())
            method = d;
    }
    QVERIFY(method);
    QVERIFY(pagekit::pick(method, QStringLiteral("Bank")));
    // Polled, since the line may appear only after the events that follow the pick have run.
    QTRY_VERIFY(shownAccountsLine(form));
    LoadFailure *line = shownAccountsLine(form);
    QCOMPARE(line->text(), PaymentLists::failureText());

    if (BusyButton *save = form->saveButton())
        QTest::mouseClick(save->button(), Qt::LeftButton);
    // The signal is emitted as well as the button clicked, because a form may have no Save button,
    // or one that takes no clicks. The form's own handler must refuse the payment, whatever state
    // the button is in.
    emit form->saveClicked();
    // Waits for the service to go quiet first. Without this a request sent a moment after the
    // press would be missed and the loop below would pass too early.
    pagekit::settle(service);
    // The log goes back to the start of the row, so this covers the opening of the page as well as
    // the two presses: loads are allowed, and anything but a GET fails the row.
    for (const RecordedRequest &sent : service.requests())
        QCOMPARE(sent.method, QByteArray("GET"));

    // Taken just before the click, so only a request made by "Reload" can raise the count. Whether
    // the reload succeeds is not looked at here.
    const int asked = service.requests("GET", path).size();
    QTest::mouseClick(line->reloadButton(), Qt::LeftButton);
    QTRY_VERIFY(service.requests("GET", path).size() > asked);
}

// Null both when the slot is still empty and when it holds some other kind of page, which lets
// callers poll it while the page is being built.
FormPage *formPageIn(SlotView *slot)
{
    return qobject_cast<FormPage *>(slot->page());
}

} // namespace failedloads

// Each test builds its own Kit, scripts the replies by path, opens a page and reads what is shown
// and what the service was asked. The first four tests open a page once: lists with a failed load,
// lists with one bad record, forms with a failed look-up, then each page of the menu with nothing
// scripted, which also catches list pages absent from the shared table. The last two open pages
// twice within a row, to prove that a good first visit does not cover up a failed second one.
class TestFailedLoads : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The areas are set up once, before any row, since the tests open pages by name and the menu
    // test reads its rows from the menu tree.
    void initTestCase()
    {
        pagekit::setUpProgram();
        initAreas();
    }
    // Qt Test calls this after each row of data, not just after each test function, so the
    // Registry is reset between rows. The earlier visits that the last two tests depend on are
    // therefore made inside the row itself.
    void cleanup() { Registry::instance().reset(); }

    void everyListPage_data();
    void everyListPage();
    void oneUnreadableRecord_data();
    void oneUnreadableRecord();
    void everyLookupForm_data();
    void everyLookupForm();
    void noMenuPageHidesAFailedLoad_data();
    void noMenuPageHidesAFailedLoad();
    void aRecordFromAnEarlierVisitIsNeverOffered_data();
    void aRecordFromAnEarlierVisitIsNeverOffered();
    void aLookupFromAnEarlierVisitIsNeverOffered_data();
    void aLookupFromAnEarlierVisitIsNeverOffered();
};

void TestFailedLoads::everyListPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("path"); // the list's load
    QTest::addColumn<QByteArray>("good"); // a reply of one record
    QTest::addColumn<QByteArray>("wrongShape");
    QTest::addColumn<QStringList>("answers"); // the page's other loads
    // The enum travels as a plain int and is cast back in the test, so the type here, the
    // int(failure) in the row and the QFETCH must agree.
    QTest::addColumn<int>("failure");

    // Crosses the shared table of list pages with the four failures, so a page added to that table
    // gets four rows here without further work.
    for (const listpages::Row &p : listpages::all()) {
        for (const auto &[failure, what] : failedloads::failures) {
            QTest::addRow("%s, %s", p.name, what)
                << QString::fromLatin1(p.name) << p.argument << QString::fromLatin1(p.path)
                << p.good << p.wrongShape << p.answers << int(failure);
        }
    }
}

// A list whose load fails shows the line and "Reload" in place of its table, never the table's
// empty headings; "Reload" with the service answering brings the list back.
void TestFailedLoads::everyListPage()
{
    QFETCH(QString, page);
    QFETCH(QVariant, argument);
    QFETCH(QString, path);
    QFETCH(QByteArray, good);
    QFETCH(QByteArray, wrongShape);
    QFETCH(QStringList, answers);
    QFETCH(int, failure);

    pagekit::Kit kit(failedloads::token);
    listpages::scriptAnswers(*kit.service, answers);
    // Scripted before the page is built, so even the page's first request fails and there is no
    // good list that the failure would have to replace.
    failedloads::scriptFailure(*kit.service, path, failedloads::Failure(failure), wrongShape);

    std::unique_ptr<QWidget> shown = listpages::shownPage(page, argument);
    ListPage *list = listpages::listPageIn(shown.get());
    QVERIFY(list);
    // The state is polled before the widgets are looked at: the reply comes through the event
    // loop, and until then the list is neither failed nor filled.
    QTRY_VERIFY(list->loadFailed());
    QTRY_VERIFY(list->loadFailure()->isVisible());
    QCOMPARE(list->loadFailure()->text(), QStringLiteral("The list could not be loaded."));
    QVERIFY(list->loadFailure()->reloadButton()->isVisible());
    // The empty label is checked beside the table because "nothing here" would be as misleading as
    // bare headings: the service never said that the list is empty.
    QVERIFY(!list->table()->isVisible());
    QVERIFY(!list->emptyLabel()->isVisible());

    // The good reply must be in place before the click, as "Reload" may ask at once. It takes over
    // from the failure scripted for the same path.
    kit.service->reply("GET", path, 200, good);
    // The failed first load is already in this count, so the wait after the click can end only on
    // a new request.
    const int asked = kit.service->requests("GET", path).size();
    QTest::mouseClick(list->loadFailure()->reloadButton(), Qt::LeftButton);
    QTRY_VERIFY(kit.service->requests("GET", path).size() > asked);
    QTRY_VERIFY(!list->loadFailed());
    QTRY_VERIFY(list->table()->isVisible());
    QVERIFY(!list->loadFailure()->isVisible());
    // One row, because `good` is a reply of one record. A reload that added to old rows or showed
    // the list twice would give another number.
    QTRY_COMPARE(list->table()->model()->rowCount(), 1);
}

void TestFailedLoads::oneUnreadableRecord_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("answers");

    for (const listpages::Row &p : listpages::all()) {
        if (!p.good.startsWith('['))
            continue; // the VAT list holds one record, not a list
        // The good record, then one whose id is out of range for any integer.
        QByteArray body = p.good;
        // Cuts the closing bracket so that a second record can be joined on: [{"id":7}] becomes
        // [{"id":7},{"id":12345678901234567890,"name":"Out of range"}]. The good reply must
        // therefore end with "]" and hold one record, or the expected "record 2 of 2" would not
        // fit. The id is above 9223372036854775807, the largest signed 64-bit value, so the record
        // fails on its id and on nothing else.
        body.chop(1);
        body += R"(,{"id":12345678901234567890,"name":"Out of range"}])";
        QTest::newRow(p.name) << QString::fromLatin1(p.name) << p.argument
                              << QString::fromLatin1(p.path) << body << p.answers;
    }
}

// One record the list cannot read does not hide the others: the good one is shown, the page says
// in one line that one was left out, and the debug console says which and why.
void TestFailedLoads::oneUnreadableRecord()
{
    QFETCH(QString, page);
    QFETCH(QVariant, argument);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, answers);

    pagekit::Kit kit(failedloads::token);
    std::unique_ptr<QWidget> shown
        = listpages::shownWithReply(*kit.service, page, argument, path, body, answers);
    ListPage *list = listpages::listPageIn(shown.get());
    QVERIFY(list);
    // The reply carries two records, so one row shows that the bad one was dropped alone, without
    // the whole reply being refused.
    QTRY_COMPARE(list->table()->model()->rowCount(), 1);
    // A list inside a form shows once the form's own look-ups have come as well.
    QTRY_VERIFY(list->table()->isVisible());
    // A reply read in part is not a failed load: the list stays, and the count of records left out
    // is told on a line of its own.
    QVERIFY(!list->loadFailed());
    QTRY_VERIFY(list->leftOutLine()->isVisible());
    QCOMPARE(list->leftOutLine()->text(),
        QStringLiteral("1 record could not be read and is not shown."));
    // Records are counted from 1 in this message, so the one appended to the body is number 2. The
    // text also names the field and the reason, so a change to the reader's wording has to be made
    // here too.
    QTRY_VERIFY(pagekit::consoleHas(QStringLiteral(
        "list reply: record 2 of 2 left out: id: expected an integer in range, got number")));
}

void TestFailedLoads::everyLookupForm_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("path"); // the look-up that fails
    QTest::addColumn<QStringList>("answers"); // the page's other loads
    QTest::addColumn<QString>("line");

    // Streams the values in the order of the columns above and turns the plain literals into
    // QString, the type those columns were declared with.
    const auto row = [](const char *name, const char *page, const QVariant &argument,
                         const char *path, const QStringList &answers, const char *line) {
        QTest::newRow(name) << QString::fromLatin1(page) << argument << QString::fromLatin1(path)
                            << answers << QString::fromLatin1(line);
    };
    using failedloads::withId;
    // With `none` the page's other loads stay unscripted and are refused as well. Rows that must
    // show that one look-up alone is enough to stop the form list answers for the others.
    const QStringList none;
    const QVariant noArgument;

    // The room catalogue.
    row("New Room", "NewRoomPage", noArgument, "/api/room-types", none,
        "The room types could not be loaded.");
    // The room's own record is answered, so what stops the form is the list of types alone, and
    // the line must name the types, not the room.
    row("Update Room", "UpdateroomPage", qint64(5), "/api/room-types",
        {R"(/api/rooms/5|{"room":{"id":5,"number":"305"},"roomVideos":[],"roomPhotos":[]})"},
        "The room types could not be loaded.");
    // The form needs two lists and has one line for both. The rooms are answered, with an empty
    // list, and the line still names rooms and rate types together.
    row("New Room Rent", "NewRoomrentsPage", noArgument, "/api/rents/type", {"/api/rooms|[]"},
        "The rooms and rate types could not be loaded.");
    row("Update Room Rent", "EditRoomrentsPage", qint64(5), "/api/rents/type",
        {R"(/api/room-rents/5|{"id":5,"room_id":1,"type":"Weekend","rent":"5200","number":"101"})"},
        "The rooms and rate types could not be loaded.");
    row("New Room Discount", "NewRoomDiscountPage", noArgument, "/api/room-discount-info", none,
        "The rooms and discounts could not be loaded.");
    row("Update Room Discount", "UpdateRoomDiscountPage",
        withId<allromdiscount::Allroomdiscount>(7), "/api/room-discount-info",
        {R"(/api/room-discounts/7|{"roomDiscount":{"id":7,"hotel_id":1,"room_id":1,"discount_id":1,)"
         R"("start_date":"2024-03-07","end_date":"2024-03-31"},"discounts":[],"rooms":[]})"},
        "The rooms and discounts could not be loaded.");
    row("New Room Facility", "NewRoomFacilityPage", noArgument, "/api/room-facility-info", none,
        "The rooms and facilities could not be loaded.");
    // The same look-up as in the row before, but another line: here the record's reply brings a
    // facility list of its own, so the rooms are what is missing.
    row("Update Room Facility", "UpdateroomfacilityPage",
        withId<allroomfacility::Allrommfacility>(8), "/api/room-facility-info",
        {R"(/api/room-facilities/8|{"roomFacility":{"id":8,"hotel_id":1,"room_id":2,)"
         R"("facility_id":1,"charge":"No"},"facility":[{"id":1,"name":"Wi-Fi"}],)"
         R"("rooms":[{"id":2,"number":"102"}]})"},
        "The rooms could not be loaded.");

    // The front desk: the VAT record and the payment lists.
    row("Check In", "ButtonSheetPage", qint64(3), "/api/booking-vats", none,
        "The booking VAT, banks and mobile-money accounts could not be loaded.");
    // With the VAT record and the banks answered, only the mobile-money accounts fail, and the
    // line no longer mentions the VAT. The test picks its checks by this text: a line equal to
    // PaymentLists::failureText() means that the form must stay usable by Cash.
    row("Check In without the mobile-money accounts", "ButtonSheetPage", qint64(3),
        "/api/mobile-banks", {R"(/api/booking-vats|{"id":1,"vat":5})", "/api/banks|[]"},
        "The banks and mobile-money accounts could not be loaded.");
    row("Multiple Room Booking", "MultipleRoomBookingPage", noArgument, "/api/banks",
        {"/api/bookings|[]", R"(/api/booking-vats|{"id":1,"vat":5})"},
        "The banks and mobile-money accounts could not be loaded.");
    // This page takes its rooms from /api/bookings, so a failure there is reported as missing
    // rooms, and it stops the whole form instead of the bank payments only.
    row("Multiple Room Booking without rooms", "MultipleRoomBookingPage", noArgument,
        "/api/bookings", none, "The rooms could not be loaded.");
    row("Room Service Charge", "ServiceChargePage", noArgument, "/api/charge-applicable-service",
        none, "The services, banks and mobile-money accounts could not be loaded.");

    // The hotel's setup.
    row("Services", "ServicesPage", noArgument, "/api/service", {"/api/services|[]"},
        "The service types could not be loaded.");
    row("New Hotel Discount", "NewDiscountPage", noArgument, "/api/discounts", none,
        "The discounts could not be loaded.");
    row("Edit Hotel Discount", "EditDiscountPage", withId<allhoteldiscount::Allhoteldiscount>(4),
        "/api/discounts", {R"(/api/hotel-discounts/4|{"id":4,"hotel_id":"1","discount_id":"2",)"
         R"("start_date":"2024-03-07","end_date":"2024-03-31"})"},
        "The discounts could not be loaded.");
    row("Hotel Profile", "HotelProfilePage", noArgument, "/api/hotel-info", none,
        "Hotel profile could not be loaded");
    row("House Rules", "HotelRulesPage", noArgument, "/api/rules", none,
        "House rules could not be loaded");

    // The accounts.
    row("New Daily Cost", "NewDailyCostPage", QStringLiteral("1"), "/api/banks", none,
        "The banks and mobile-money accounts could not be loaded.");
    row("New Bank Transaction", "NewBankTransitionpage", noArgument, "/api/banks", none,
        "The banks could not be loaded.");
    // The record comes in as the argument with nothing but its id set, and no reply is scripted
    // for it. The line must speak of the banks all the same.
    row("Update Bank Transaction", "UpdatebanktransitionPage",
        withId<banktransition::Allbanktransition>(6), "/api/banks", none,
        "The banks could not be loaded.");
    row("New Mobile Transaction", "NewMobileBankTransitionpage", noArgument, "/api/mobile-banks",
        none, "The mobile-money accounts could not be loaded.");
    row("Update Mobile Transaction", "UpdateMobileBankTransitionpage",
        withId<mobiletransition::AllMobiletransition>(6), "/api/mobile-banks", none,
        "The mobile-money accounts could not be loaded.");

    // The restaurant.
    row("New Item", "NewIteamsPage", noArgument, "/api/food-categories", none,
        "The food categories and types could not be loaded.");
    row("Edit Item", "EditIteamsPage", withId<alliteam::Alliteam>(9), "/api/food-categories", none,
        "The food categories and types could not be loaded.");
    row("New Menu", "NewtodaymenuPage", noArgument, "/api/food-categories", none,
        "The food categories and types could not be loaded.");
    row("Edit Menu", "Edittodaymenupage", qint64(4), "/api/food-categories",
        {R"(/api/menus/4|[{"id":1,"date":"2024-03-05","hotel_id":1,"food_category_id":2,)"
         R"("food_type_id":10,"item_id":7,"name":"Tea"}])"},
        "The food categories and types could not be loaded.");
    row("New Table Booking", "NewTableBookingpage", noArgument,
        "/api/table-bookings/room-table-info", none, "The rooms and tables could not be loaded.");
    row("Edit Table Booking", "Edittablebooking", withId<alltablebooking::Alltablebooking>(3),
        "/api/table-bookings/room-table-info", none, "The rooms and tables could not be loaded.");
    row("New Order", "NewOrderPage", noArgument, "/api/orders/other-info", none,
        "The rooms, tables and items could not be loaded.");

    // The halls.
    row("New Hall", "NewHallPage", noArgument, "/api/hall-categories", none,
        "The hall categories could not be loaded.");
    row("Update Hall", "UpdateHallPage", withId<hall::Hall>(2), "/api/hall-categories", none,
        "The hall categories could not be loaded.");
    row("New Hall Rent", "NewHallRentPage", noArgument, "/api/halls", none,
        "The halls could not be loaded.");
    row("Update Hall Rent", "UpdateHallRentPage", withId<hallrent::AllHAllrent>(2), "/api/halls",
        none, "The halls could not be loaded.");
    row("New Hall Booking", "NewHallBookingPage", noArgument, "/api/halls", {"/api/booked-room|[]"},
        "The halls could not be loaded.");

    // The car park.
    row("New Parking", "NewParkingPage", noArgument, "/api/parking-info", none,
        "The rooms and vehicle categories could not be loaded.");
    // Both the record and the general parking look-up are answered, so the row proves that the
    // charge types, a third load, can stop the form by themselves.
    row("Edit Parking", "EditParkingPage", withId<allparking::Allparking>(5),
        "/api/parking-charge-type",
        {R"(/api/parkings/5|{"parking":{"id":5,"status":"1"},"charges":[]})",
            R"(/api/parking-info|{"rooms":[],"categories":[],"banks":[],"mobileBanks":[]})"},
        "The parking charge types could not be loaded.");
    row("New Parking Rate", "NewChargePage", noArgument, "/api/vehicle-categories", none,
        "The vehicle categories could not be loaded.");
    row("Update Parking Rate", "UpdateChargepage", withId<allcharge::AllCharge>(2),
        "/api/vehicle-categories", none, "The vehicle categories could not be loaded.");

    // The gym.
    row("New Gym Charge", "NewGymChargePage", noArgument, "/api/gyms", none,
        "The gyms could not be loaded.");
    row("Update Gym Charge", "UpdateGymCharge", withId<gymcharge::AllgymCharge>(2), "/api/gyms",
        none, "The gyms could not be loaded.");
    row("New Gym User", "NewGymUserPage", noArgument, "/api/booked-room", none,
        "The booked rooms could not be loaded.");

    // The tours.
    row("New Tour", "NewTourPage", noArgument, "/api/tour-helper-info", none,
        "The guides and packages could not be loaded.");
    // The guides and packages are answered here, empty but well formed. An empty answer is not a
    // failure, so the line must name only the booked rooms.
    row("New Tour without the booked rooms", "NewTourPage", noArgument, "/api/booked-room",
        {R"(/api/tour-helper-info|{"guides":[],"packages":[],"rooms":[]})"},
        "The booked rooms could not be loaded.");
    row("New Guide Charge", "NewGuideChargePage", noArgument, "/api/tour-helper-info", none,
        "The guides and packages could not be loaded.");
    row("Update Guide Charge", "UpdateGuideChargePage", withId<allguidecharge::AllGuideCharge>(2),
        "/api/tour-helper-info", none, "The guides and packages could not be loaded.");
}

// A form whose look-up fails shows the line and "Reload" in place of itself, never empty
// drop-downs; "Reload" builds the page again in its slot, which asks the service again.
void TestFailedLoads::everyLookupForm()
{
    QFETCH(QString, page);
    QFETCH(QVariant, argument);
    QFETCH(QString, path);
    QFETCH(QStringList, answers);
    QFETCH(QString, line);

    pagekit::Kit kit(failedloads::token);
    listpages::scriptAnswers(*kit.service, answers);
    // One kind of failure is enough here, as the list pages go through all four. The last argument
    // is unused for an error page.
    failedloads::scriptFailure(*kit.service, path, failedloads::Failure::ErrorPage, {});

    failedloads::ShownSlot slot;
    redirectInner(PageDescriptor {page, argument});
    // The expected text decides which rule applies. Bank and mobile-money lists leave the form
    // open with the line under the payment method, while any other look-up closes the form.
    if (line == PaymentLists::failureText()) {
        QTRY_VERIFY(failedloads::formPageIn(&slot) && !failedloads::formPageIn(&slot)->isLoading()
            && failedloads::formPageIn(&slot)->form()->isVisible());
        failedloads::checkAccountsLine(failedloads::formPageIn(&slot), *kit.service, path);
        return;
    }
    // Both halves sit in one condition because the slot may hold no form page yet on the first
    // polls, and the null check keeps the second half from being reached.
    QTRY_VERIFY(failedloads::formPageIn(&slot) && failedloads::formPageIn(&slot)->isUnavailable());
    // A QPointer turns null when the page is deleted, which is how the test can later tell a
    // rebuilt page from the old one that merely loaded again.
    const QPointer<FormPage> form = failedloads::formPageIn(&slot);
    QTRY_VERIFY(form->loadFailure()->isVisible());
    QCOMPARE(form->unavailableLabel()->text(), line);
    QVERIFY(!form->form()->isVisible());

    const int asked = kit.service->requests("GET", path).size();
    QTest::mouseClick(form->loadFailure()->reloadButton(), Qt::LeftButton);
    // The old page must be gone, not just changed. After this line `form` is null, so the slot is
    // asked for its page anew.
    QTRY_VERIFY(!form);
    QVERIFY(failedloads::formPageIn(&slot));
    // The failure is still scripted, so the new page fails too. What counts here is that it asked
    // the service itself and did not take over the old result.
    QTRY_VERIFY(kit.service->requests("GET", path).size() > asked);
}

void TestFailedLoads::noMenuPageHidesAFailedLoad_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariant>("argument");
    // The rows come from the menu itself, so a page added to the menu is tested here without an
    // entry being written for it.
    for (const MenuRow &row : MenuTree::rows(MenuTree::groups()))
        QTest::newRow(qPrintable(row.title + QStringLiteral(": ") + row.page))
            << row.page << row.argument;
}

// Every page of the menu, with every load it makes refused: a list page says its list could not
// be loaded (and stands in the table above), and a form either says what it could not load or
// offers no empty drop-down. So no member of either kind is left out of the tables above.
void TestFailedLoads::noMenuPageHidesAFailedLoad()
{
    QFETCH(QString, page);
    QFETCH(QVariant, argument);

    pagekit::Kit kit(failedloads::token); // every load is answered 404
    failedloads::ShownSlot slot;
    redirectInner(PageDescriptor {page, argument});
    // Compares the page's class name with its name in the menu, so the wait ends only when the
    // wanted page stands in the slot, and not some other page. It also means that a page's
    // registered name has to match its class name.
    QTRY_VERIFY(slot.page() && slot.page()->metaObject()->className() == page);
    QWidget *shown = slot.page();

    auto *form = qobject_cast<FormPage *>(shown);
    // Asked before the plain form check, because a form can hold a list. Such a page is judged as
    // a list page and does not reach the drop-down checks below.
    if (ListPage *list = listpages::listPageIn(shown)) {
        QTRY_VERIFY(list->loadFailed());
        // (A list inside a form that could not load its own look-up goes with the form.)
        QTRY_VERIFY(list->loadFailure()->isVisible() || (form && form->isUnavailable()));
        bool listed = false;
        // The page must appear in the shared table by its name, or the tests of failures and
        // unreadable records would pass without ever having opened it.
        for (const listpages::Row &row : listpages::all())
            listed = listed || QString::fromLatin1(row.name) == page;
        QVERIFY2(listed, "a list page missing from the table of list pages");
        return;
    }
    if (!form)
        return; // the board, the dashboard: tested on their own
    QTRY_VERIFY(!form->isLoading());
    // The state is read once from here on, without polling, so the service must be quiet and the
    // queued events handled first. A form read too early could look usable just before its failure
    // arrives.
    pagekit::settle(*kit.service);
    QCoreApplication::processEvents();
    if (form->isUnavailable()) {
        QVERIFY(form->loadFailure()->isVisible());
        return;
    }
    for (DropdownTextFrom *dropdown : form->findChildren<DropdownTextFrom *>()) {
        // isVisibleTo(form) asks whether the form itself hides the drop-down, whatever holds the
        // form. Lists hidden by the present choice, such as the banks under Cash, may be empty
        // without misleading anyone.
        if (dropdown->isVisibleTo(form))
            QVERIFY2(!dropdown->options().items.isEmpty(), qPrintable(dropdown->name()));
    }
    for (MultiSelectChipField *chips : form->findChildren<MultiSelectChipField *>()) {
        // A field of chips may be empty if it says so itself: it has a failure line of its own,
        // which must show inside a form that otherwise stays open.
        if (chips->isVisibleTo(form) && chips->chips().isEmpty())
            QVERIFY(chips->isUnavailable() && chips->loadFailure()->isVisibleTo(form));
    }
}

void TestFailedLoads::aRecordFromAnEarlierVisitIsNeverOffered_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("path"); // the load of the page's own record
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("answers"); // the page's other loads
    QTest::addColumn<QString>("line");

    // Here `record` is the reply that first succeeds and later fails, while `answers` stay good on
    // both visits. The line therefore has to name the record and not a look-up.
    const auto row = [](const char *name, const char *page, const QVariant &argument,
                         const char *path, const QByteArray &record, const QStringList &answers,
                         const char *line) {
        QTest::newRow(name) << QString::fromLatin1(page) << argument << QString::fromLatin1(path)
                            << record << answers << QString::fromLatin1(line);
    };
    using failedloads::withId;
    const QStringList none;
    const QVariant noArgument;

    // Every page, sheet or details page that fills itself from a record its holder keeps.
    row("Update Room", "UpdateroomPage", qint64(5), "/api/rooms/5",
        R"({"room":{"id":5,"number":"305"},"roomVideos":[],"roomPhotos":[]})",
        {R"(/api/room-types|[{"type":"Single"}])"}, "This room could not be loaded.");
    row("Update Room Rent", "EditRoomrentsPage", qint64(5), "/api/room-rents/5",
        R"({"id":5,"room_id":1,"type":"Weekend","rent":"5200","number":"101"})",
        {R"(/api/rooms|[{"id":1,"number":"101"}])", R"(/api/rents/type|[{"name":"Weekend"}])"},
        "This room rent could not be loaded.");
    row("Update Room Discount", "UpdateRoomDiscountPage",
        withId<allromdiscount::Allroomdiscount>(7), "/api/room-discounts/7",
        R"({"roomDiscount":{"id":7,"hotel_id":1,"room_id":1,"discount_id":1,)"
        R"("start_date":"2024-03-07","end_date":"2024-03-31"},"discounts":[],"rooms":[]})",
        {R"(/api/room-discount-info|{"discounts":[{"id":1,"discount":"Eid"}],)"
         R"("rooms":[{"id":1,"number":"101"}]})"},
        "This room discount could not be loaded.");
    // The record's reply and the look-up both carry facilities and rooms. The look-up stays good
    // on the second visit, so a form filled from it alone, without its record, would be caught.
    row("Update Room Facility", "UpdateroomfacilityPage",
        withId<allroomfacility::Allrommfacility>(8), "/api/room-facilities/8",
        R"({"roomFacility":{"id":8,"hotel_id":1,"room_id":2,"facility_id":1,"charge":"No"},)"
        R"("facility":[{"id":1,"name":"Wi-Fi"}],"rooms":[]})",
        {R"(/api/room-facility-info|{"facility":[{"id":1,"name":"Wi-Fi"}],)"
         R"("rooms":[{"id":2,"number":"102"}]})"},
        "This room facility could not be loaded.");
    row("Edit Parking", "EditParkingPage", withId<allparking::Allparking>(5), "/api/parkings/5",
        R"({"parking":{"id":5,"status":"1"},"charges":[]})",
        {R"(/api/parking-info|{"rooms":[],"categories":[],"banks":[],"mobileBanks":[]})",
            R"(/api/parking-charge-type|[{"id":21,"type":"Hourly"}])", "/api/banks|[]",
            "/api/mobile-banks|[]"},
        "This parking could not be loaded.");
    row("Edit Hotel Discount", "EditDiscountPage", withId<allhoteldiscount::Allhoteldiscount>(4),
        "/api/hotel-discounts/4",
        R"({"id":4,"hotel_id":"1","discount_id":"2","start_date":"2024-03-07",)"
        R"("end_date":"2024-03-31"})",
        {R"(/api/discounts|[{"id":2,"discount":"Eid"}])"}, "This discount could not be loaded.");
    // The permissions are answered here, but they are asked for by the test itself before the page
    // is opened.
    row("Update User", "UpdateUserpage", qint64(7), "/api/users/7",
        R"({"user":{"id":7,"name":"Amelia Hart","email":"amelia@hotel.test","phone":"0171",)"
        R"("nid":null,"address":"12 Harbour Road","photo":null,"email_verified_at":null,)"
        R"("hotel_id":1,"status":1,"roles":[],"permissions":[]}})",
        {R"(/api/permissions|[{"id":1,"name":"all"}])"}, "This user could not be loaded.");
    row("Hotel Profile", "HotelProfilePage", noArgument, "/api/hotel-info",
        R"({"hotel":{"id":1,"name":"Lake View","email":"desk@lake.test","mobile":"01711000000",)"
        R"("road_house":"Road 11","zip_code":"1212","division_id":"7","district_id":"1",)"
        R"("upozila_id":"2","floor":"5","star":"4","room":"40","min_rate":"100",)"
        R"("max_rate":"900"},"divisions":[{"id":7,"name":"Dhaka"}],)"
        R"("districts":[{"id":1,"name":"Gazipur"}],"upozilas":[{"id":2,"name":"Kaliganj"}],)"
        R"("hotelPhotos":[],"hotelVideos":[]})",
        none, "Hotel profile could not be loaded");
    row("House Rules", "HotelRulesPage", noArgument, "/api/rules",
        R"({"id":4,"hotel_id":1,"minimum_stay":"1 night","security":"On Site",)"
        R"("on_site_staff":"Yes","house_keeping":"Additional Fee",)"
        R"("house_keeping_frequency":"Weekly","front_desk":"24-hour staffing",)"
        R"("extra_people":"No Charge","security_deposite":2500,"cancellation":"Easy"})",
        none, "House rules could not be loaded");
    row("Bank Details", "HotelBankInfoPage", noArgument, "/api/bank-info",
        R"({"bank":"City Bank","account_number":"1402-0098","contact_person":"Farhana",)"
        R"("contact_number":"01711"})",
        none, "The bank details could not be loaded.");
    // The menu arrives as an array of its items even though it is opened by one id, so the reply
    // that fails is a list here and not an object.
    row("Edit Menu", "Edittodaymenupage", qint64(4), "/api/menus/4",
        R"([{"id":1,"date":"2024-03-05","hotel_id":1,"food_category_id":2,"food_type_id":10,)"
        R"("item_id":7,"name":"Tea"}])",
        {R"(/api/food-categories|[{"id":2,"name":"Lunch"}])",
            R"(/api/food-types|[{"id":10,"name":"Rice"}])",
            R"(/api/get-item-by-type-category|[{"id":7,"name":"Tea","price":100}])"},
        "This menu could not be loaded.");
    row("Order Details", "OrderDetailsPage", qint64(1), "/api/orders/1",
        R"({"order":{"id":1,"date":"2024-01-05","invoice":"INV-1","subtotal":1050,"vat":157.5,)"
        R"("discount":0,"total":1207.5,"method":"Cash","paid":1207.5},"details":[]})",
        none, "This order could not be loaded.");
    row("Tour Details", "ShowTourDetailsPage", qint64(1), "/api/tours/1",
        R"({"tour":{"id":1,"hotel_id":"1","guide_id":"1","type":"Daily","tour_package_id":null,)"
        R"("duration":"2 days","charge":"3000","name":"Rahim","package":null},"users":[]})",
        none, "This tour could not be loaded.");
    // Serialised once for both booking rows. Their pages get the booking's id as a string, "9",
    // while the other ids in this table go in as qint64 or inside a record, so the argument's type
    // must be kept as it is.
    const QByteArray booking = QByteArray::fromStdString(bookingrecordtest::wholeBooking(9).dump());
    row("Booking Record", "UpdateBookingRoomPage", QStringLiteral("9"), "/api/bookings/9", booking,
        none, "Booking could not be loaded");
    row("Booking Check Out", "CheckoutPage", QStringLiteral("9"), "/api/bookings/9", booking,
        {R"(/api/total-due/9|{"totalBill":1700,"totalPaid":1000,"due":700})", "/api/banks|[]",
            "/api/mobile-banks|[]"},
        "Booking could not be loaded");
}

// A page that fills itself from a record its holder keeps by id decides from its own load. Opened
// once (the record came), left, and opened again while the service fails that record: a copy the
// earlier visit loaded would let "Update" send it back and undo whatever was changed since, so
// the line and "Reload" stand in place of the page, and nothing is sent; "Reload" brings the
// record back.
void TestFailedLoads::aRecordFromAnEarlierVisitIsNeverOffered()
{
    QFETCH(QString, page);
    QFETCH(QVariant, argument);
    QFETCH(QString, path);
    QFETCH(QByteArray, record);
    QFETCH(QStringList, answers);
    QFETCH(QString, line);

    pagekit::Kit kit(failedloads::token);
    listpages::scriptAnswers(*kit.service, answers);
    // The first visit has to succeed: a copy of the record must have been loaded before the test
    // can show that it is not offered again.
    kit.service->reply("GET", path, 200, record);
    failedloads::ShownSlot slot;

    const auto open = [&] {
        redirectInner(PageDescriptor {page, argument});
        QTRY_VERIFY(slot.page() && kit.service->requests("GET", path).size() > 0);
    };
    // Searches the page for any failure line, because some of these pages show details and are not
    // forms, so FormPage's own accessors would not serve them all.
    const auto failureShown = [&slot]() -> LoadFailure * {
        for (LoadFailure *failure : slot.page()->findChildren<LoadFailure *>()) {
            if (failure->isVisibleTo(slot.page()))
                return failure;
        }
        return nullptr;
    };
    // Polled by QTRY_VERIFY, and each poll lets the service settle and handles the events before
    // it looks. A page that is not a form counts as whole when it shows no failure line. A form
    // must also have ended its loads and be visible.
    const auto shownWhole = [&] {
        pagekit::settle(*kit.service);
        QCoreApplication::processEvents();
        auto *form = qobject_cast<FormPage *>(slot.page());
        return !failureShown() && (!form || (!form->isLoading() && form->form()->isVisible()));
    };

    // The staff list, from which a user is opened, has loaded the permissions the user page offers.
    if (page == QLatin1String("UpdateUserpage"))
        Registry::instance().get<AllusersProvider>()->getallparmission();
    // The wait for the whole page that follows matters: leaving before the record came would make
    // the second visit a first one, and the row would prove nothing.
    open();
    QTRY_VERIFY(shownWhole());

    // Left, and opened again: the service now fails the record.
    failedloads::reopenFailing(*kit.service, PageDescriptor {page, argument}, path);
    // The helper's wait returns from the helper alone when it times out, so its failure is picked
    // up here. Going on would judge a page that has not asked again.
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(failureShown());
    QCOMPARE(failureShown()->text(), line);
    if (auto *form = qobject_cast<FormPage *>(slot.page())) {
        QVERIFY(!form->form()->isVisible());
        // Not even a press that reaches the page unseen sends what the earlier visit held.
        emit form->saveClicked();
    }
    // Any update set off by the press gets time to arrive before the log is read. The log covers
    // both visits, so neither of them may have sent anything but loads.
    pagekit::settle(*kit.service);
    for (const RecordedRequest &sent : kit.service->requests())
        QCOMPARE(sent.method, QByteArray("GET"));

    // The same record as at the start is put back before the click, so the page can become whole
    // only by loading it again.
    kit.service->reply("GET", path, 200, record);
    QTest::mouseClick(failureShown()->reloadButton(), Qt::LeftButton);
    QTRY_VERIFY(shownWhole());
}

void TestFailedLoads::aLookupFromAnEarlierVisitIsNeverOffered_data()
{
    QTest::addColumn<QString>("earlier"); // the page of the earlier, good visit
    QTest::addColumn<QVariant>("earlierArgument");
    QTest::addColumn<QString>("page"); // the page opened next, whose own load fails
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("path"); // the look-up that fails the second time
    QTest::addColumn<QByteArray>("good");
    QTest::addColumn<QStringList>("answers"); // the pages' other loads
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("tab"); // the tab of a booking's tab set that shows the form

    // `tab` comes last with an empty default, so only the rows of a booking's tab set name one.
    // The test takes an empty tab to mean that the form is the page itself.
    const auto row
        = [](const char *name, const char *earlier, const QVariant &earlierArgument,
              const char *page, const QVariant &argument, const char *path, const QByteArray &good,
              const QStringList &answers, const char *line, const char *tab = "") {
              QTest::newRow(name) << QString::fromLatin1(earlier) << earlierArgument
                                  << QString::fromLatin1(page) << argument
                                  << QString::fromLatin1(path) << good << answers
                                  << QString::fromLatin1(line) << QString::fromLatin1(tab);
          };
    using failedloads::withId;
    const QVariant noArgument;
    // The lists are kept once as bare bodies and once as "path|body" answers. In one row a list is
    // the look-up that fails and goes in as `good`, in the next it is the neighbour that stays
    // good and goes in as an answer.
    const QByteArray banks = R"([{"id":1,"name":"City Bank"}])";
    const QByteArray mobileBanks = R"([{"id":2,"name":"bKash"}])";
    const QString banksAnswer = QStringLiteral("/api/banks|") + QString::fromUtf8(banks);
    const QString mobileAnswer
        = QStringLiteral("/api/mobile-banks|") + QString::fromUtf8(mobileBanks);
    const QString vatAnswer = QStringLiteral(R"(/api/booking-vats|{"id":1,"vat":5})");
    // The two texts must stay distinct. The test compares the line with
    // PaymentLists::failureText() to choose between a form that stays usable by Cash and one that
    // is closed, so at most one of them can lead to the first.
    const char *payment = "The banks and mobile-money accounts could not be loaded.";
    const char *bookingLists
        = "The booking VAT, banks and mobile-money accounts could not be loaded.";

    // The accounts.
    row("Daily Cost: the hotel's, then the restaurant's", "NewDailyCostPage", QStringLiteral("1"),
        "NewDailyCostPage", QStringLiteral("2"), "/api/banks", banks, {mobileAnswer}, payment);
    // The twin of the row above with the lists swapped: the banks stay good and the mobile-money
    // accounts fail. Together they show that either list alone brings up the line, also when the
    // other was loaded without trouble.
    row("Daily Cost: its mobile-money accounts", "NewDailyCostPage", QStringLiteral("1"),
        "NewDailyCostPage", QStringLiteral("2"), "/api/mobile-banks", mobileBanks, {banksAnswer},
        payment);
    // The earlier page and the one opened next are different pages that offer the same banks. The
    // list loaded for the first must not fill the second.
    row("New Bank Transaction", "NewBankTransitionpage", noArgument, "UpdatebanktransitionPage",
        withId<banktransition::Allbanktransition>(6), "/api/banks", banks, {},
        "The banks could not be loaded.");
    row("Update Mobile Transaction", "NewMobileBankTransitionpage", noArgument,
        "UpdateMobileBankTransitionpage", withId<mobiletransition::AllMobiletransition>(6),
        "/api/mobile-banks", mobileBanks, {}, "The mobile-money accounts could not be loaded.");

    // The front desk.
    row("Check In: the banks", "ButtonSheetPage", qint64(3), "ButtonSheetPage", qint64(4),
        "/api/banks", banks, {vatAnswer, mobileAnswer}, payment);
    // The VAT record fails here while both account lists stay good, so the line is the one that
    // names the VAT too.
    row("Check In: the booking VAT", "ButtonSheetPage", qint64(3), "ButtonSheetPage", qint64(4),
        "/api/booking-vats", R"({"id":1,"vat":5})", {banksAnswer, mobileAnswer}, bookingLists);
    row("Multiple Room Booking", "MultipleRoomBookingPage", noArgument, "MultipleRoomBookingPage",
        noArgument, "/api/mobile-banks", mobileBanks, {"/api/bookings|[]", vatAnswer, banksAnswer},
        payment);
    row("Room Service Charge", "ServiceChargePage", noArgument, "ServiceChargePage", noArgument,
        "/api/banks", banks,
        {R"(/api/charge-applicable-service|[{"service_id":1,"name":"Spa"}])", mobileAnswer},
        payment);

    // The car park.
    const QStringList parking {R"(/api/parkings/5|{"parking":{"id":5,"status":"1"},"charges":[]})",
        R"(/api/parking-info|{"rooms":[],"categories":[],"banks":[],"mobileBanks":[]})",
        R"(/api/parking-charge-type|[{"id":21,"type":"Hourly"}])", banksAnswer, mobileAnswer};
    // `parking` also holds a good answer for /api/banks, which does no harm: the failure is
    // scripted later, between the visits, and stands for the second one.
    row("Edit Parking: the banks", "EditParkingPage", withId<allparking::Allparking>(5),
        "EditParkingPage", withId<allparking::Allparking>(5), "/api/banks", banks, parking,
        payment);
    row("Edit Parking: the charge types", "NewParkingPage", noArgument, "EditParkingPage",
        withId<allparking::Allparking>(5), "/api/parking-charge-type",
        R"([{"id":21,"type":"Hourly"}])", parking, "The parking charge types could not be loaded.");
    row("Update Parking Rate", "NewChargePage", noArgument, "UpdateChargepage",
        withId<allcharge::AllCharge>(2), "/api/vehicle-categories", R"([{"id":1,"name":"Car"}])",
        {}, "The vehicle categories could not be loaded.");

    // A booking's payment tabs.
    const QByteArray booking = QByteArray::fromStdString(bookingrecordtest::wholeBooking(9).dump());
    // In these two rows the booking is an answer that stays good on both visits, so the tab set
    // opens and only the form on the named tab is short of a list.
    const QString bookingAnswer = QStringLiteral("/api/bookings/9|") + QString::fromUtf8(booking);
    row("Booking Record: New Payment", "UpdateBookingRoomPage", QStringLiteral("9"),
        "UpdateBookingRoomPage", QStringLiteral("9"), "/api/banks", banks,
        {bookingAnswer, mobileAnswer}, payment, "New Payment");
    row("Booking Check Out: Checkout", "CheckoutPage", QStringLiteral("9"), "CheckoutPage",
        QStringLiteral("9"), "/api/mobile-banks", mobileBanks,
        {bookingAnswer, banksAnswer,
            R"(/api/total-due/9|{"totalBill":1700,"totalPaid":1000,"due":700})"},
        payment, "Checkout");

    // The room catalogue.
    const QByteArray types = R"([{"type":"Single"}])";
    row("Update Room", "NewRoomPage", noArgument, "UpdateroomPage", qint64(5), "/api/room-types",
        types, {R"(/api/rooms/5|{"room":{"id":5,"number":"305"},"roomVideos":[],"roomPhotos":[]})"},
        "The room types could not be loaded.");
    const QString rooms = QStringLiteral(R"(/api/rooms|[{"id":1,"number":"101"}])");
    const QByteArray rateTypes = R"([{"name":"Weekend"}])";
    row("New Room Rent", "NewRoomrentsPage", noArgument, "NewRoomrentsPage", noArgument,
        "/api/rents/type", rateTypes, {rooms}, "The rooms and rate types could not be loaded.");
    row("Update Room Rent", "EditRoomrentsPage", qint64(5), "EditRoomrentsPage", qint64(5),
        "/api/rents/type", rateTypes,
        {rooms,
            R"(/api/room-rents/5|{"id":5,"room_id":1,"type":"Weekend","rent":"5200","number":"101"})"},
        "The rooms and rate types could not be loaded.");
    row("Update Room Discount", "NewRoomDiscountPage", noArgument, "UpdateRoomDiscountPage",
        withId<allromdiscount::Allroomdiscount>(7), "/api/room-discount-info",
        R"({"discounts":[{"id":1,"discount":"Eid"}],"rooms":[{"id":1,"number":"101"}]})",
        {R"(/api/room-discounts/7|{"roomDiscount":{"id":7,"hotel_id":1,"room_id":1,)"
         R"("discount_id":1,"start_date":"2024-03-07","end_date":"2024-03-31"},)"
         R"("discounts":[],"rooms":[]})"},
        "The rooms and discounts could not be loaded.");
    const QByteArray facilities
        = R"({"facility":[{"id":1,"name":"Wi-Fi"}],"rooms":[{"id":2,"number":"102"}]})";
    row("New Room Facility", "NewRoomFacilityPage", noArgument, "NewRoomFacilityPage", noArgument,
        "/api/room-facility-info", facilities, {}, "The rooms and facilities could not be loaded.");
    // The first visit is to the page for a new facility and loads rooms and facilities together.
    // On the update page the facilities also come with the record, so the line names the rooms
    // only.
    row("Update Room Facility", "NewRoomFacilityPage", noArgument, "UpdateroomfacilityPage",
        withId<allroomfacility::Allrommfacility>(8), "/api/room-facility-info", facilities,
        {R"(/api/room-facilities/8|{"roomFacility":{"id":8,"hotel_id":1,"room_id":2,)"
         R"("facility_id":1,"charge":"No"},"facility":[{"id":1,"name":"Wi-Fi"}],)"
         R"("rooms":[{"id":2,"number":"102"}]})"},
        "The rooms could not be loaded.");

    // The hotel's setup and the restaurant.
    row("Services", "ServicesPage", noArgument, "ServicesPage", noArgument, "/api/service",
        R"([{"id":1,"name":"Spa"}])", {"/api/services|[]"},
        "The service types could not be loaded.");
    row("Edit Hotel Discount", "NewDiscountPage", noArgument, "EditDiscountPage",
        withId<allhoteldiscount::Allhoteldiscount>(4), "/api/discounts",
        R"([{"id":2,"discount":"Eid"}])",
        {R"(/api/hotel-discounts/4|{"id":4,"hotel_id":"1","discount_id":"2",)"
         R"("start_date":"2024-03-07","end_date":"2024-03-31"})"},
        "The discounts could not be loaded.");
    row("Edit Table Booking", "NewTableBookingpage", noArgument, "Edittablebooking",
        withId<alltablebooking::Alltablebooking>(3), "/api/table-bookings/room-table-info",
        R"({"tables":[{"id":1,"number":"A1"}],"rooms":[{"id":5,"number":"101"}]})", {},
        "The rooms and tables could not be loaded.");

    // The side businesses.
    const QByteArray bookedRooms = R"([{"id":1,"number":"101"}])";
    const QString bookedRoomsAnswer
        = QStringLiteral("/api/booked-room|") + QString::fromUtf8(bookedRooms);
    const QByteArray halls = R"([{"id":1,"name":"Padma"}])";
    row("Update Hall", "NewHallPage", noArgument, "UpdateHallPage", withId<hall::Hall>(2),
        "/api/hall-categories", R"([{"id":1,"name":"Banquet"}])", {},
        "The hall categories could not be loaded.");
    row("Update Hall Rent", "NewHallRentPage", noArgument, "UpdateHallRentPage",
        withId<hallrent::AllHAllrent>(2), "/api/halls", halls, {},
        "The halls could not be loaded.");
    row("New Hall Booking: the halls", "NewHallBookingPage", noArgument, "NewHallBookingPage",
        noArgument, "/api/halls", halls, {bookedRoomsAnswer}, "The halls could not be loaded.");
    // The two rows for this page take turns: first the halls fail with the booked rooms good, then
    // the other way round. Each look-up has its own line, so a form that mixed them up would fail
    // one of the rows.
    row("New Hall Booking: the booked rooms", "NewHallBookingPage", noArgument,
        "NewHallBookingPage", noArgument, "/api/booked-room", bookedRooms,
        {QStringLiteral("/api/halls|") + QString::fromUtf8(halls)},
        "The booked rooms could not be loaded.");
    const QByteArray gyms = R"([{"id":1,"name":"Iron Den"}])";
    const QString gymsAnswer = QStringLiteral("/api/gyms|") + QString::fromUtf8(gyms);
    row("Update Gym Charge", "NewGymChargePage", noArgument, "UpdateGymCharge",
        withId<gymcharge::AllgymCharge>(2), "/api/gyms", gyms, {}, "The gyms could not be loaded.");
    row("New Gym User: the booked rooms", "NewGymUserPage", noArgument, "NewGymUserPage",
        noArgument, "/api/booked-room", bookedRooms, {gymsAnswer},
        "The booked rooms could not be loaded.");
    row("New Gym User: the gyms", "NewGymUserPage", noArgument, "NewGymUserPage", noArgument,
        "/api/gyms", gyms, {bookedRoomsAnswer}, "The gyms could not be loaded.");
    // Packages and rooms are empty on purpose of the data alone: one guide is enough for a
    // well-formed reply, and the form must open whole with it on the first visit.
    const QByteArray helper = R"({"guides":[{"id":1,"name":"Rahim"}],"packages":[],"rooms":[]})";
    row("New Tour: the guides and packages", "NewTourPage", noArgument, "NewTourPage", noArgument,
        "/api/tour-helper-info", helper, {bookedRoomsAnswer},
        "The guides and packages could not be loaded.");
    row("New Tour: the booked rooms", "NewTourPage", noArgument, "NewTourPage", noArgument,
        "/api/booked-room", bookedRooms,
        {QStringLiteral("/api/tour-helper-info|") + QString::fromUtf8(helper)},
        "The booked rooms could not be loaded.");
    row("Update Guide Charge", "NewGuideChargePage", noArgument, "UpdateGuideChargePage",
        withId<allguidecharge::AllGuideCharge>(2), "/api/tour-helper-info", helper, {},
        "The guides and packages could not be loaded.");
}

// A form whose look-up list its holder keeps decides from its own load. Opened once (the list
// came), left, and a form that offers the same list opened while the service fails it: the list
// of the earlier visit may be out of date (an account deleted since would be sent), so the line
// and "Reload" stand in place of the form, and "Reload" brings the list back.
void TestFailedLoads::aLookupFromAnEarlierVisitIsNeverOffered()
{
    QFETCH(QString, earlier);
    QFETCH(QVariant, earlierArgument);
    QFETCH(QString, page);
    QFETCH(QVariant, argument);
    QFETCH(QString, path);
    QFETCH(QByteArray, good);
    QFETCH(QStringList, answers);
    QFETCH(QString, line);
    QFETCH(QString, tab);

    pagekit::Kit kit(failedloads::token);
    // The look-up that will fail is scripted as good together with the others, so the first visit
    // loads it and its holder has something that could wrongly be offered later.
    listpages::scriptAnswers(
        *kit.service, answers + QStringList {path + QLatin1Char('|') + QString::fromUtf8(good)});
    failedloads::ShownSlot slot;
    // The form in the work area; a booking's tab set shows the tab that holds it first.
    const auto formShown = [&]() -> FormPage * {
        if (tab.isEmpty())
            return failedloads::formPageIn(&slot);
        // Null while the tab set is absent or still loading, which makes the polls below try again
        // instead of reading tabs that are not there yet.
        auto *tabs = qobject_cast<BookingTabSet *>(slot.page());
        if (!tabs || tabs->isLoading())
            return nullptr;
        for (int i = 0; i < tabs->tabBar()->count(); ++i) {
            // Chosen by its text, so the order of the tabs may change. The choice is repeated on
            // each poll, which costs nothing, as QTabBar ignores a change to the tab already
            // current.
            if (tabs->tabBar()->tabText(i) == tab)
                tabs->tabBar()->setCurrentIndex(i);
        }
        return qobject_cast<FormPage *>(tabs->currentPage());
    };
    // Asks for the form afresh on each poll, because a reload may have replaced the page since the
    // last one. All four conditions are needed: a form that has finished loading can still be
    // unavailable.
    const auto shownWhole = [&] {
        pagekit::settle(*kit.service);
        QCoreApplication::processEvents();
        FormPage *form = formShown();
        return form && !form->isLoading() && !form->isUnavailable() && form->form()->isVisible();
    };

    redirectInner(PageDescriptor {earlier, earlierArgument});
    QTRY_VERIFY(shownWhole());
    // Opens the second page, which may be of another kind than the first, with the look-up now
    // failing. The same wait as before has to be checked for failure, since it cannot stop this
    // function.
    failedloads::reopenFailing(*kit.service, PageDescriptor {page, argument}, path);
    if (QTest::currentTestFailed())
        return;
    if (line == PaymentLists::failureText()) {
        // Bank lists stop Bank and MFS only: a cash payment still goes.
        QTRY_VERIFY(formShown() && !formShown()->isLoading() && formShown()->form()->isVisible());
        const QPointer<FormPage> form = formShown();
        // Leaves the form in place after a "Reload" that failed again, so the steps below start
        // from a form that has asked twice in vain.
        failedloads::checkAccountsLine(form, *kit.service, path);
        if (QTest::currentTestFailed())
            return;
        // The reload failed again: the line stands once its spinner has gone.
        QTRY_VERIFY(form && failedloads::shownAccountsLine(form));
        // Here the same form must recover: `form` has to stay non-null, and the line under the
        // payment method must go. A rebuilt page would lose what the user had already typed, so it
        // fails this check.
        kit.service->reply("GET", path, 200, good);
        QTest::mouseClick(failedloads::shownAccountsLine(form)->reloadButton(), Qt::LeftButton);
        QTRY_VERIFY(form && !form->isLoading() && form->form()->isVisible()
            && !failedloads::shownAccountsLine(form));
        return;
    }
    // The page has to have finished loading as well as be unavailable, so the text is compared
    // only when no later reply can change it.
    QTRY_VERIFY(formShown() && !formShown()->isLoading() && formShown()->isUnavailable());
    const QPointer<FormPage> form = formShown();
    QTRY_VERIFY(form->loadFailure()->isVisible());
    QCOMPARE(form->unavailableLabel()->text(), line);
    QVERIFY(!form->form()->isVisible());

    // Nothing is sent: neither by the Save button, nor by a press that reaches the page unseen.
    if (BusyButton *save = form->saveButton())
        QTest::mouseClick(save->button(), Qt::LeftButton);
    // Emitted directly as well, because the form is hidden and a click on its button may never
    // arrive. The handler itself must send nothing while the list is missing.
    emit form->saveClicked();
    pagekit::settle(*kit.service);
    for (const RecordedRequest &sent : kit.service->requests())
        QCOMPARE(sent.method, QByteArray("GET"));

    kit.service->reply("GET", path, 200, good);
    QTest::mouseClick(form->loadFailure()->reloadButton(), Qt::LeftButton);
    // In contrast to the bank lists above, the page is replaced here. The old one must be deleted
    // first, or the next check could be met by a page that is about to go.
    QTRY_VERIFY(!form);
    QTRY_VERIFY(shownWhole());
}

// Supplies main() with a QApplication, which the widgets need. The .moc include below it is
// required because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestFailedLoads)
#include "tst_failedloads.moc"
