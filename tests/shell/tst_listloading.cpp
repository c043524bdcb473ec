// What a list or a look-up says while it is not known: a list loading shows that it loads (never
// its empty headings, nor the previous visit's rows as if new), a drop-down whose entries are on
// their way says so, records that could not be read are counted on the page (on every page that
// shows records, list, form or neither), and a look-up entry without an id is not offered.

#include "listpagestestkit.h"

#include "app/areas.h"
#include "booking/allsingleroombooking.h"
#include "booking/bookingpaymentstable.h"
#include "booking/bookingrecordfixtures.h"
#include "booking/bookingtabset.h"
#include "booking/checkout/checkoutservicepage.h"
#include "booking/detailsbuttonsheet.h"
#include "core/registry.h"
#include "rooms/newroomfacilitypage.h"
#include "shell/searchresultpage.h"
#include "support/pagekit.h"
#include "support/testservice.h"
#include "tour/showtourdetailspage.h"
#include "ui/datatable.h"
#include "ui/dropdowntextfrom.h"
#include "ui/formpage.h"
#include "ui/leftoutline.h"
#include "ui/listpage.h"
#include "ui/loadfailure.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetable.h"
#include "ui/pagetitlebar.h"
#include "ui/slotview.h"
#include "ui/spinner.h"

#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace listloading {

const QString token = QStringLiteral("tok-list-loading");

FormPage *formPageIn(SlotView *slot)
{
    return qobject_cast<FormPage *>(slot->page());
}

// `page` opened in `slot`; its form page once it has ended loading, or null.
FormPage *openForm(SlotView &slot, const QString &page, const QVariant &argument = {})
{
    slot.resize(1200, 800);
    slot.show();
    if (!slot.page() || slot.page()->metaObject()->className() != page)
        redirectInner(PageDescriptor {page, argument});
    if (!QTest::qWaitFor([&slot] { return formPageIn(&slot) && !formPageIn(&slot)->isLoading(); }))
        return nullptr;
    return formPageIn(&slot);
}

// The names of New Room Facility's facility lines, in order (none for another page).
QStringList facilityLines(FormPage *form)
{
    QStringList lines;
    if (auto *facilities = qobject_cast<NewRoomFacilityPage *>(form)) {
        for (int i = 0; facilities->facilityName(i); ++i)
            lines.append(facilities->facilityName(i)->text());
    }
    return lines;
}

// What the service answers once the held reply goes.
enum class Answer { Empty, Rows, SecondVisit };

// The title bar `page` shows (the page's own, or the form's a list stands in), or null.
const PageTitleBar *shownTitle(QWidget *page)
{
    for (const PageTitleBar *bar : page->findChildren<PageTitleBar *>()) {
        if (bar->isVisible())
            return bar;
    }
    return nullptr;
}

// The line of the list that stands inside form page `form` (every line of the page but the
// form's own), or null.
LeftOutLine *listLineIn(FormPage *form)
{
    for (LeftOutLine *line : form->findChildren<LeftOutLine *>()) {
        if (line != form->leftOutLine())
            return line;
    }
    return nullptr;
}

// A page of records that is neither a list page nor a form page, as the clerk opens it: from the
// page table, or the details sheet the room board opens for room `argument`.
std::unique_ptr<QWidget> openRecordsPage(const QString &page, const QVariant &argument)
{
    if (page != QLatin1String("Detailsbuttonsheet"))
        return listpages::shownPage(page, argument);
    allsingleroombooking::Allsingleroombooking room;
    room.id = argument.toLongLong();
    room.number = QStringLiteral("102");
    auto sheet = std::make_unique<Detailsbuttonsheet>(room);
    sheet->resize(1200, 400);
    sheet->show();
    return sheet;
}

// Whether `page` shows what its records are in: on a booking's tab set, its tab `tab`, chosen
// once the booking has loaded.
bool showsTab(QWidget *page, const QString &tab)
{
    auto *set = qobject_cast<BookingTabSet *>(page);
    if (!set)
        return true;
    if (set->isLoading() || !set->currentPage())
        return false;
    for (int i = 0; i < set->tabBar()->count(); ++i) {
        if (set->tabBar()->tabText(i) == tab)
            set->tabBar()->setCurrentIndex(i);
    }
    return set->tabBar()->tabText(set->tabBar()->currentIndex()) == tab;
}

// The part of `page` that shows the records, and how many it shows (none while it loads); on a
// booking's tab set, the part of its tab `tab`.
struct Records {
    QWidget *part = nullptr;
    int count = 0;
};
Records recordsIn(QWidget *page, const QString &tab)
{
    if (auto *results = qobject_cast<SearchResultPage *>(page))
        return {results->table(), results->table()->model()->rowCount()};
    if (auto *tour = qobject_cast<ShowTourDetailsPage *>(page))
        return {tour->userTable(), tour->userTable()->model()->rowCount()};
    if (auto *sheet = qobject_cast<Detailsbuttonsheet *>(page)) {
        const QStringList lines = sheet->facilityLines();
        for (QLabel *label : sheet->findChildren<QLabel *>()) {
            if (!lines.isEmpty() && label->text() == lines.first())
                return {label, int(lines.size())};
        }
        return {};
    }
    auto *set = qobject_cast<BookingTabSet *>(page);
    if (!set || !showsTab(page, tab))
        return {};
    if (auto *services = qobject_cast<checkout::CheckoutServicePage *>(set->currentPage())) {
        if (services->isLoading())
            return {};
        return {services->table(), services->table()->model()->rowCount()};
    }
    if (auto *payments = qobject_cast<BookingPaymentsTable *>(set->currentPage()))
        return {payments->table(), payments->table()->model()->rowCount()};
    return {};
}

// The labels on show in `page` that say records could not be read.
QList<QLabel *> leftOutLabels(QWidget *page)
{
    QList<QLabel *> said;
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (label->isVisible() && label->text().contains(QLatin1String("could not be read")))
            said.append(label);
    }
    return said;
}

// The failure line on show in `page`, or null.
LoadFailure *failureIn(QWidget *page)
{
    for (LoadFailure *failure : page->findChildren<LoadFailure *>()) {
        if (failure->isVisible())
            return failure;
    }
    return nullptr;
}

// `page` shows `count` records of `tab` and says once, over them, that `leftOut` could not be read
// (nothing at all for none).
void saysOnceOver(TestService &service, QWidget *page, const QString &tab, int count, int leftOut)
{
    QTRY_COMPARE(recordsIn(page, tab).count, count);
    pagekit::settle(service);
    const QList<QLabel *> said = leftOutLabels(page);
    if (leftOut == 0) {
        QVERIFY(said.isEmpty());
        return;
    }
    QCOMPARE(said.size(), 1);
    QVERIFY(qobject_cast<LeftOutLine *>(said.first()));
    QCOMPARE(said.first()->text(), leftOutText(leftOut));
    QVERIFY(!failureIn(page));
    const QWidget *part = recordsIn(page, tab).part;
    QVERIFY(said.first()->mapTo(page, QPoint(0, said.first()->height())).y()
        <= part->mapTo(page, QPoint(0, 0)).y());
}

} // namespace listloading

class TestListLoading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initAreas();
    }
    void cleanup() { Registry::instance().reset(); }

    void everyListShowsItsLoad_data();
    void everyListShowsItsLoad();
    void lookupSaysItLoads_data();
    void lookupSaysItLoads();
    void lookupOnItsWayIsNotNamedEmpty_data();
    void lookupOnItsWayIsNotNamedEmpty();
    void recordsLeftOutAreCounted_data();
    void recordsLeftOutAreCounted();
    void everyListLeavesOutRowsWithoutId_data();
    void everyListLeavesOutRowsWithoutId();
    void entryWithoutIdIsNotOffered_data();
    void entryWithoutIdIsNotOffered();
    void aListInAFormKeepsItsCount_data();
    void aListInAFormKeepsItsCount();
    void aPageOfRecordsCountsWhatItLeftOut_data();
    void aPageOfRecordsCountsWhatItLeftOut();
};

void TestListLoading::everyListShowsItsLoad_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("good");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("answer");

    for (const listpages::Row &p : listpages::all()) {
        const auto row = [&p](const char *what, listloading::Answer answer) {
            QTest::addRow("%s, %s", p.name, what)
                << QString::fromLatin1(p.name) << p.argument << QString::fromLatin1(p.path)
                << p.good << p.answers << int(answer);
        };
        // (The VAT list holds one record: it has no empty list.)
        if (p.good.startsWith('['))
            row("[]", listloading::Answer::Empty);
        row("rows", listloading::Answer::Rows);
        row("second visit", listloading::Answer::SecondVisit);
    }
}

// While its own load is held the page shows its spinner and neither a table nor the empty-list
// text; then `[]` shows an empty table (or the empty-list text) and rows show the rows. On a
// second visit the rows of the first do not stand for the list being loaded.
void TestListLoading::everyListShowsItsLoad()
{
    QFETCH(QString, page);
    QFETCH(QVariant, argument);
    QFETCH(QString, path);
    QFETCH(QByteArray, good);
    QFETCH(QStringList, answers);
    QFETCH(int, answer);

    pagekit::Kit kit(listloading::token);
    listpages::scriptAnswers(*kit.service, answers);
    const bool secondVisit = answer == int(listloading::Answer::SecondVisit);
    if (secondVisit) {
        kit.service->replyOnce("GET", path, 200, good);
        std::unique_ptr<QWidget> first = listpages::shownPage(page, argument);
        ListPage *list = listpages::listPageIn(first.get());
        QVERIFY(list);
        QTRY_VERIFY(list->table()->isVisible());
        QTRY_COMPARE(list->table()->model()->rowCount(), 1);
    }
    // The second visit's list: none left, unless the list is the one VAT record.
    const bool empty
        = answer == int(listloading::Answer::Empty) || (secondVisit && good.startsWith('['));
    kit.service->reply("GET", path, 200, empty ? QByteArray("[]") : good, pagekit::heldReply());

    std::unique_ptr<QWidget> shown = listpages::shownPage(page, argument);
    ListPage *list = listpages::listPageIn(shown.get());
    QVERIFY(list);
    QTRY_VERIFY(kit.service->waitForRequests("GET", path, secondVisit ? 2 : 1));
    QTRY_VERIFY(list->spinner()->isVisible());
    QVERIFY(!list->table()->isVisible());
    QVERIFY(!list->emptyLabel()->isVisible());
    QVERIFY(!list->loadFailure()->isVisible());
    // The page says which list is loading: its title stands above the turning spinner.
    const PageTitleBar *title = listloading::shownTitle(shown.get());
    QVERIFY2(title, "no title shows while the list loads");
    QVERIFY(!title->titleLabel()->text().isEmpty());
    QVERIFY(title->mapTo(shown.get(), title->rect().bottomLeft()).y()
        < list->spinner()->mapTo(shown.get(), QPoint(0, 0)).y());

    QCOMPARE(kit.service->release(), 1);
    QTRY_VERIFY(!list->spinner()->isVisible());
    QVERIFY(!list->loadFailure()->isVisible());
    if (empty) {
        QTRY_VERIFY(list->table()->isVisible() || list->emptyLabel()->isVisible());
        QCOMPARE(list->table()->model()->rowCount(), 0);
    } else {
        QTRY_VERIFY(list->table()->isVisible());
        QTRY_COMPARE(list->table()->model()->rowCount(), 1);
    }
}

void TestListLoading::lookupSaysItLoads_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QStringList>("offered");
    // A page opened before whose load of `earlierPath` is still on its way when the form opens,
    // and ends first (none: "").
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("earlierPath");

    QTest::newRow("New Gym Charge")
        << "NewGymChargePage"
        << "/api/gyms" << QByteArray(R"([{"id":1,"name":"Main Hall"}])") << "Gym"
        << "Selete Gym" << QStringList {"Main Hall"} << QString() << QString();
    // The form waits behind its spinner while its holder loads; the bank list of the page left
    // before ends that wait while the mobile-money accounts are still on their way.
    QTest::newRow("New Mobile Transition")
        << "NewMobileBankTransitionpage"
        << "/api/mobile-banks" << QByteArray(R"([{"id":1,"name":"bKash"}])") << "Mobile Bank"
        << "Mobile Bank" << QStringList {"bKash"} << "NewBankTransitionpage"
        << "/api/banks";
}

// A form that shows at once while its look-up loads says so in that drop-down, which offers no
// list until the look-up has come; then it shows its hint and offers the entries.
void TestListLoading::lookupSaysItLoads()
{
    QFETCH(QString, page);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QString, field);
    QFETCH(QString, hint);
    QFETCH(QStringList, offered);
    QFETCH(QString, earlier);
    QFETCH(QString, earlierPath);

    pagekit::Kit kit(listloading::token);
    kit.service->reply("GET", path, 200, body, pagekit::heldReply());
    SlotView slot(SlotView::Inner);
    slot.resize(1200, 800);
    slot.show();
    if (!earlier.isEmpty()) {
        kit.service->reply("GET", earlierPath, 200, "[]", pagekit::heldReply());
        redirectInner(PageDescriptor {earlier, {}});
        QVERIFY(kit.service->waitForRequests("GET", earlierPath, 1));
        redirectInner(PageDescriptor {page, {}});
        QVERIFY(kit.service->waitForRequests("GET", path, 1));
        QCOMPARE(kit.service->release("GET", earlierPath), 1);
    }
    FormPage *form = listloading::openForm(slot, page);
    QVERIFY(form);
    QVERIFY(kit.service->waitForRequests("GET", path, 1));
    auto *dropdown = pagekit::field<DropdownTextFrom>(form, field);
    QVERIFY(dropdown);
    QVERIFY(dropdown->isVisible());
    QCOMPARE(dropdown->shownText(), QStringLiteral("Loading\u2026"));
    QTest::mouseClick(dropdown->focusProxy(), Qt::LeftButton);
    QVERIFY(!dropdown->menu());

    QCOMPARE(kit.service->release(), 1);
    QTRY_COMPARE(dropdown->shownText(), hint);
    QTRY_COMPARE(pagekit::menuItems(dropdown), offered);
}

void TestListLoading::lookupOnItsWayIsNotNamedEmpty_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("answers"); // "path|body": the look-ups that answer at once
    QTest::addColumn<QString>("held"); // the look-up held until the form shows
    QTest::addColumn<QByteArray>("body"); // its answer
    QTest::addColumn<QString>("line"); // the form's line once it answered (none: "")

    const QString types = QStringLiteral(R"(/api/rents/type|[{"name":"Weekend"}])");
    const QString rooms = QStringLiteral(R"(/api/rooms|[{"id":1,"number":"101"}])");
    QTest::newRow("rooms answer empty") << "NewRoomrentsPage" << QStringList {types} << "/api/rooms"
                                        << QByteArray("[]") << "No Room to choose from.";
    QTest::newRow("rooms answer without ids")
        << "NewRoomrentsPage" << QStringList {types} << "/api/rooms"
        << QByteArray(R"([{"number":"101"},{"number":"102"}])")
        << "2 records could not be read and are not shown.";
    QTest::newRow("rooms answer") << "NewRoomrentsPage" << QStringList {types} << "/api/rooms"
                                  << QByteArray(R"([{"id":1,"number":"101"}])") << QString();
    QTest::newRow("rate types answer empty, rooms empty")
        << "NewRoomrentsPage" << QStringList {"/api/rooms|[]"} << "/api/rents/type"
        << QByteArray("[]") << "No Room to choose from. No Type to choose from.";
    QTest::newRow("rate types answer")
        << "NewRoomrentsPage" << QStringList {rooms} << "/api/rents/type"
        << QByteArray(R"([{"name":"Weekend"}])") << QString();
}

// A form that shows once its first look-up has answered has an empty drop-down for each look-up
// still on its way: it names none of them empty (a clerk read "No Room to choose from." of a
// hotel whose rooms were still coming), and once the last has answered says what it brought.
void TestListLoading::lookupOnItsWayIsNotNamedEmpty()
{
    QFETCH(QString, page);
    QFETCH(QStringList, answers);
    QFETCH(QString, held);
    QFETCH(QByteArray, body);
    QFETCH(QString, line);

    pagekit::Kit kit(listloading::token);
    listpages::scriptAnswers(*kit.service, answers);
    kit.service->reply("GET", held, 200, body, pagekit::heldReply());
    SlotView slot(SlotView::Inner);
    FormPage *form = listloading::openForm(slot, page);
    QVERIFY(form);
    QVERIFY(form->showsForm());
    QVERIFY(kit.service->waitForRequests("GET", held, 1));
    pagekit::settle(*kit.service);
    QVERIFY2(!form->leftOutLine()->isVisible(), qPrintable(form->leftOutLine()->text()));

    QCOMPARE(kit.service->release("GET", held), 1);
    pagekit::settle(*kit.service);
    QTRY_COMPARE(form->leftOutLine()->isVisible() ? form->leftOutLine()->text() : QString(), line);
    // It stays so: no later turn of the event loop changes it.
    pagekit::settle(*kit.service);
    QCOMPARE(form->leftOutLine()->isVisible() ? form->leftOutLine()->text() : QString(), line);
}

void TestListLoading::recordsLeftOutAreCounted_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("answers"); // the form's other look-ups
    // The drop-down that offers the look-up; "list" for a list page, "lines" for the facility
    // lines of New Room Facility.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("picks"); // "field|entry" picked first, to show the field

    const QByteArray outOfRange = R"({"id":12345678901234567890,"name":"Out of range"})";
    const QByteArray threeGyms
        = R"([{"id":1,"name":"North"},)" + outOfRange + R"(,{"id":3,"name":"South"}])";
    const QString one = QStringLiteral("1 record could not be read and is not shown.");
    const QString list = QStringLiteral("list");
    QTest::newRow("a list") << "AllGympage"
                            << "/api/gyms" << threeGyms << QStringList() << list
                            << QStringList {"North", "South"} << one << QStringList();
    QTest::newRow("a setup list") << "FoodCategorypage"
                                  << "/api/food-categories" << threeGyms << QStringList() << list
                                  << QStringList {"North", "South"} << one << QStringList();
    QTest::newRow("a list, three of five")
        << "AllGympage"
        << "/api/gyms"
        << QByteArray(R"([{"id":1,"name":"North"},)" + outOfRange + "," + outOfRange
               + R"(,{"id":4,"name":"South"},)" + outOfRange + "]")
        << QStringList() << list << QStringList {"North", "South"}
        << QStringLiteral("3 records could not be read and are not shown.") << QStringList();
    // Look-ups: the form page says it over its form, whichever way its look-up is loaded.
    QTest::newRow("a look-up, New Gym Charge")
        << "NewGymChargePage"
        << "/api/gyms" << threeGyms << QStringList() << "Gym" << QStringList {"North", "South"}
        << one << QStringList();
    QTest::newRow("a look-up, New Hall")
        << "NewHallPage"
        << "/api/hall-categories" << threeGyms << QStringList() << "Category"
        << QStringList {"North", "South"} << one << QStringList();
    QTest::newRow("a combined look-up, New Room Discount")
        << "NewRoomDiscountPage"
        << "/api/room-discount-info"
        << QByteArray(R"({"discounts":[{"id":1,"discount":"10%"},)"
                      R"({"id":12345678901234567890,"discount":"7%"}],)"
                      R"("rooms":[{"id":1,"number":"101"}]})")
        << QStringList() << "Discount" << QStringList {"10%"} << one << QStringList();
    QTest::newRow("a combined look-up, New Order")
        << "NewOrderPage"
        << "/api/orders/other-info"
        << QByteArray(R"({"tables":[{"id":1,"number":"T1"}],)"
                      R"("rooms":[{"id":1,"number":"101"},)"
                      R"({"id":12345678901234567890,"number":"104"}],"vat":{"percent":"5"}})")
        << QStringList {R"(/api/food-categories|[{"id":1,"name":"Lunch"}])",
               R"(/api/food-types|[{"id":1,"name":"Rice"}])",
               R"(/api/items|[{"id":7,"name":"Tea","price":20}])"}
        << "Room" << QStringList {"101"} << one << QStringList();
    QTest::newRow("a combined look-up, New Room Facility")
        << "NewRoomFacilityPage"
        << "/api/room-facility-info"
        << QByteArray(R"({"facility":[{"id":12345678901234567890,"name":"Sauna"},)"
                      R"({"id":1,"name":"Wi-Fi"}],"rooms":[{"id":1,"number":"101"}]})")
        << QStringList() << "lines" << QStringList {"Wi-Fi"} << one << QStringList();

    // Entries left out of a look-up for having no id are counted on the same line: a look-up
    // whose every entry lacks one says so rather than offering an empty list as if the hotel had
    // none.
    const QString three = QStringLiteral("3 records could not be read and are not shown.");
    QTest::newRow("no ids, New Hotel Discount")
        << "NewDiscountPage"
        << "/api/discounts"
        << QByteArray(R"([{"discount":"5%"},{"discount":"10%"},{"discount":"15%"}])")
        << QStringList() << "Discount Type" << QStringList() << three << QStringList();
    QTest::newRow("no ids, New Room Rents' Room")
        << "NewRoomrentsPage"
        << "/api/rooms"
        << QByteArray(R"([{"number":"101"},{"number":"102"},{"id":null,"number":"103"}])")
        << QStringList {R"(/api/rents/type|[{"name":"Weekend"}])"} << "Room" << QStringList()
        << three << QStringList();
    // A rate type is known by its name alone: one without a name is one without an id.
    QTest::newRow("no names, New Room Rents' Type")
        << "NewRoomrentsPage"
        << "/api/rents/type" << QByteArray(R"([{},{"name":null},{}])")
        << QStringList {R"(/api/rooms|[{"id":1,"number":"101"}])"} << "Type" << QStringList()
        << three << QStringList();
    QTest::newRow("no ids, Service Charge's Services")
        << "ServiceChargePage"
        << "/api/charge-applicable-service"
        << QByteArray(R"([{"name":"Laundry"},{"name":"Spa"},{"name":"Gym"}])")
        << QStringList {"/api/banks|[]", "/api/mobile-banks|[]"} << "Services" << QStringList()
        << three << QStringList();
    QTest::newRow("no ids, New Bank Transition's Bank")
        << "NewBankTransitionpage"
        << "/api/banks"
        << QByteArray(R"([{"name":"City Bank"},{"name":"Eastern"},{"name":"Prime"}])")
        << QStringList() << "Bank" << QStringList() << three << QStringList();
    // Both kinds in one look-up add up; the entries with an id stay usable.
    QTest::newRow("unreadable and no id, New Hotel Discount")
        << "NewDiscountPage"
        << "/api/discounts"
        << QByteArray(R"([{"id":1,"discount":"5%"},{"discount":"10%"},)"
                      R"({"id":12345678901234567890,"discount":"15%"}])")
        << QStringList() << "Discount Type" << QStringList {"5%"}
        << QStringLiteral("2 records could not be read and are not shown.") << QStringList();
    QTest::newRow("no ids, New Room Facility's lines")
        << "NewRoomFacilityPage"
        << "/api/room-facility-info"
        << QByteArray(R"({"facility":[{"name":"Sauna"},{"id":1,"name":"Wi-Fi"}],)"
                      R"("rooms":[{"id":1,"number":"101"}]})")
        << QStringList() << "lines" << QStringList {"Wi-Fi"} << one << QStringList();
    // Every entry a drop-down leaves out counts, whatever it lacks, and each look-up counts its
    // own however alike two look-ups' entries are.
    const QByteArray threeNoIds = R"([{"name":"City"},{"id":null,"name":"Eastern"},{"name":null}])";
    const QString six = QStringLiteral("6 records could not be read and are not shown.");
    QTest::newRow("no ids in both, New Iteam's types and categories")
        << "NewIteamsPage"
        << "/api/food-types" << threeNoIds
        << QStringList {"/api/food-categories|" + QString::fromUtf8(threeNoIds)} << "Food Type"
        << QStringList() << six << QStringList();
    QTest::newRow("no ids in both, New Menu's types and categories")
        << "NewtodaymenuPage"
        << "/api/food-types" << threeNoIds
        << QStringList {"/api/food-categories|" + QString::fromUtf8(threeNoIds)} << "Type"
        << QStringList() << six << QStringList();
    QTest::newRow("the same entries without ids, New Cost's banks and mobile banks")
        << "NewDailyCostPage"
        << "/api/banks" << threeNoIds
        << QStringList {"/api/mobile-banks|" + QString::fromUtf8(threeNoIds)} << "Bank List"
        << QStringList() << six << QStringList {"Payment Method|Bank"};
    QTest::newRow("neither a number nor an id, New Room Rents' Room")
        << "NewRoomrentsPage"
        << "/api/rooms"
        << QByteArray(R"([{"id":null,"number":null},{"id":null,"number":null},)"
                      R"({"id":null,"number":null},{"id":null,"number":null}])")
        << QStringList {R"(/api/rents/type|[{"name":"Weekend"}])"} << "Room" << QStringList()
        << QStringLiteral("4 records could not be read and are not shown.") << QStringList();
    QTest::newRow("no names, New Gym Charge's Gym")
        << "NewGymChargePage"
        << "/api/gyms" << QByteArray(R"([{"id":1},{"id":2,"name":null},{"id":3,"name":"North"}])")
        << QStringList() << "Gym" << QStringList {"North"}
        << QStringLiteral("2 records could not be read and are not shown.") << QStringList();
}

// One line tells how many records could not be read; the others are shown and usable.
void TestListLoading::recordsLeftOutAreCounted()
{
    QFETCH(QString, page);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, answers);
    QFETCH(QString, field);
    QFETCH(QStringList, shown);
    QFETCH(QString, line);
    QFETCH(QStringList, picks);

    pagekit::Kit kit(listloading::token);
    listpages::scriptAnswers(*kit.service, answers);
    kit.service->reply("GET", path, 200, body);
    if (field == QLatin1String("list")) {
        std::unique_ptr<QWidget> opened = listpages::shownPage(page, {});
        ListPage *list = listpages::listPageIn(opened.get());
        QVERIFY(list);
        QTRY_VERIFY(list->table()->isVisible());
        QTRY_COMPARE(pagekit::columnTexts(list->table(), 0), shown);
        QTRY_VERIFY(list->leftOutLine()->isVisible());
        QCOMPARE(list->leftOutLine()->text(), line);
        QVERIFY(!list->loadFailure()->isVisible());

        // A load that reads every record says nothing more.
        kit.service->reply("GET", path, 200, R"([{"id":1,"name":"North"}])");
        list->reload();
        QTRY_COMPARE(list->table()->model()->rowCount(), 1);
        QTRY_VERIFY(!list->leftOutLine()->isVisible());
        return;
    }
    SlotView slot(SlotView::Inner);
    FormPage *form = listloading::openForm(slot, page);
    QVERIFY(form);
    QTRY_VERIFY(form->showsForm());
    for (const QString &pick : picks) {
        auto *picked = pagekit::field<DropdownTextFrom>(form, pick.section('|', 0, 0));
        QVERIFY(picked);
        QTRY_VERIFY(pagekit::pick(picked, pick.section('|', 1)));
    }
    if (field == QLatin1String("lines")) {
        QCOMPARE(listloading::facilityLines(form), shown);
    } else {
        auto *dropdown = pagekit::field<DropdownTextFrom>(form, field);
        QVERIFY(dropdown);
        QTRY_COMPARE(pagekit::menuItems(dropdown), shown);
    }
    QTRY_VERIFY(form->leftOutLine()->isVisible());
    QCOMPARE(form->leftOutLine()->text(), line);
    QVERIFY(form->showsForm());
}

void TestListLoading::everyListLeavesOutRowsWithoutId_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("rows"); // the rows shown
    QTest::addColumn<int>("leftOut"); // what the list's line says

    for (const listpages::Row &p : listpages::all()) {
        const Json good = Json::parse(p.good.toStdString());
        const auto add = [&p](const Json &body, int rows, int leftOut) {
            QTest::addRow("%s", p.name)
                << QString::fromLatin1(p.name) << p.argument << QString::fromLatin1(p.path)
                << QByteArray::fromStdString(body.dump()) << p.answers << rows << leftOut;
        };
        // Of five records the second has no id, and the fourth has every field null.
        const Json record = good.is_array() ? good.at(0) : good;
        const auto withId = [&record](int id) {
            Json r = record;
            r["id"] = id;
            return r;
        };
        Json withoutId = record;
        withoutId.erase("id");
        Json allNull = record;
        for (auto field = allNull.begin(); field != allNull.end(); ++field)
            *field = nullptr;
        if (good.is_array())
            add(Json::array({withId(7), withoutId, withId(8), allNull, withId(9)}), 3, 2);
        else // the VAT list shows the one record the service keeps
            add(withoutId, 0, 1);
    }
}

// Every list page leaves out a record without an id (it names nothing the row's buttons could act
// on, and once stood as a blank or "null" row without buttons while nothing was said) and counts
// it once, on the list's own line; every row shown offers the list's buttons.
void TestListLoading::everyListLeavesOutRowsWithoutId()
{
    QFETCH(QString, page);
    QFETCH(QVariant, argument);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, answers);
    QFETCH(int, rows);
    QFETCH(int, leftOut);

    pagekit::Kit kit(listloading::token);
    std::unique_ptr<QWidget> opened
        = listpages::shownWithReply(*kit.service, page, argument, path, body, answers);
    ListPage *list = listpages::listPageIn(opened.get());
    QVERIFY(list);
    QTRY_VERIFY(list->leftOutLine()->isVisible());
    QCOMPARE(list->leftOutLine()->text(), leftOutText(leftOut));
    DataTable *table = list->table();
    QTRY_COMPARE(table->isVisible() ? table->model()->rowCount() : 0, rows);
    // (The daily costs offer no buttons at all.)
    const QList<TableAction> actions = table->tableModel()->actions();
    for (int row = 0; row < rows; ++row) {
        for (const TableAction action : actions) {
            if (action != TableAction::Text)
                QVERIFY2(!table->actionButtonRect(row, action).isEmpty(),
                    qPrintable(QStringLiteral("row %1").arg(row)));
        }
    }
    // Told once: a form around the list (the services') says nothing of them.
    pagekit::settle(*kit.service);
    QCOMPARE(listloading::leftOutLabels(opened.get()).size(), 1);
}

void TestListLoading::entryWithoutIdIsNotOffered_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("field"); // the drop-down; none for the facility lines
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("entry"); // the entry without an id

    QTest::newRow("New Room Discount")
        << "NewRoomDiscountPage"
        << "/api/room-discount-info"
        << QByteArray(R"({"discounts":[{"id":1,"discount":"10%"},{"discount":"NoId 7%"}],)"
                      R"("rooms":[{"id":1,"number":"101"}]})")
        << QStringList() << "Discount" << QStringList {"10%"} << "NoId 7%";
    QTest::newRow("New Order") << "NewOrderPage"
                               << "/api/orders/other-info"
                               << QByteArray(R"({"tables":[{"id":1,"number":"T1"}],)"
                                             R"("rooms":[{"id":1,"number":"101"},)"
                                             R"({"id":null,"number":"104"}],)"
                                             R"("vat":{"percent":"5"}})")
                               << QStringList {R"(/api/food-categories|[{"id":1,"name":"Lunch"}])",
                                      R"(/api/food-types|[{"id":1,"name":"Rice"}])",
                                      R"(/api/items|[{"id":7,"name":"Tea","price":20}])"}
                               << "Room" << QStringList {"101"} << "104";
    QTest::newRow("New Room Facility")
        << "NewRoomFacilityPage"
        << "/api/room-facility-info"
        << QByteArray(R"({"facility":[{"name":"Sauna"},{"id":1,"name":"Wi-Fi"}],)"
                      R"("rooms":[{"id":1,"number":"101"}]})")
        << QStringList() << QString() << QStringList {"Wi-Fi"} << "Sauna";
}

// An entry without an id names no record a form could send: the pick list leaves it out, and the
// debug console says so.
void TestListLoading::entryWithoutIdIsNotOffered()
{
    QFETCH(QString, page);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, answers);
    QFETCH(QString, field);
    QFETCH(QStringList, offered);
    QFETCH(QString, entry);

    pagekit::Kit kit(listloading::token);
    listpages::scriptAnswers(*kit.service, answers);
    kit.service->reply("GET", path, 200, body);
    SlotView slot(SlotView::Inner);
    FormPage *form = listloading::openForm(slot, page);
    QVERIFY(form);
    QTRY_VERIFY(form->showsForm());
    if (field.isEmpty()) {
        QCOMPARE(listloading::facilityLines(form), offered);
        QVERIFY(qobject_cast<NewRoomFacilityPage *>(form)->checkBox(0)->isEnabled());
    } else {
        auto *dropdown = pagekit::field<DropdownTextFrom>(form, field);
        QVERIFY(dropdown);
        QTRY_COMPARE(pagekit::menuItems(dropdown), offered);
    }
    const QString line = QStringLiteral("look-up entry \"%1\" left out: it has no id").arg(entry);
    QTRY_VERIFY2(pagekit::consoleHas(line), qPrintable(line));
}

void TestListLoading::aListInAFormKeepsItsCount_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("answers"); // "path|body": the form's look-ups and its list
    QTest::addColumn<QStringList>("picks"); // "field|entry": what brings the list (none: opening)
    QTest::addColumn<int>("listCount"); // what the list's own line says (0: hidden)
    QTest::addColumn<int>("formCount"); // what the form's line says (0: hidden)

    const QByteArray outOfRange = R"({"id":12345678901234567890,"name":"Out of range"})";
    // Two of four records that cannot be read, or one of two.
    const QByteArray twoBad = R"([{"id":1,"name":"Spa"},)" + outOfRange + ","
        + R"({"id":3,"name":"Gym","service":"Gym"},)" + outOfRange + "]";
    const QByteArray oneBad = R"([{"id":1,"name":"Spa"},)" + outOfRange + "]";
    const QByteArray good = R"([{"id":1,"name":"Spa"}])";
    const auto answer = [](const char *path, const QByteArray &body) {
        return QString::fromLatin1(path) + QLatin1Char('|') + QString::fromUtf8(body);
    };

    // The services stand in a table under the form that adds one; the form's own look-up is the
    // service types.
    const struct {
        const char *name;
        QByteArray list;
        QByteArray lookup;
        int listCount;
        int formCount;
    } services[] = {
        {"in its list", twoBad, good, 2, 0},
        {"in its look-up", good, oneBad, 0, 1},
        {"in both", twoBad, oneBad, 2, 1},
    };
    for (const auto &c : services) {
        QTest::addRow("Services, %s", c.name)
            << "ServicesPage"
            << QStringList {answer("/api/services", c.list), answer("/api/service", c.lookup)}
            << QStringList() << c.listCount << c.formCount;
    }
    // New Menu's items stand in a table inside its form, fetched for the type and category
    // picked; the form's own look-ups are the categories and types.
    const QByteArray types = R"([{"id":10,"name":"Rice"},{"id":11,"name":"Drinks"}])";
    const QByteArray categories = R"([{"id":1,"name":"Lunch"},)" + outOfRange + "]";
    const QByteArray items
        = R"([{"id":7,"name":"Tea","price":100},)" + outOfRange + "," + outOfRange + "]";
    const QStringList picks {"Type|Rice", "Category|Lunch"};
    const struct {
        const char *name;
        QByteArray categories;
        QByteArray items;
        int listCount;
        int formCount;
    } menus[] = {
        {"in its list", R"([{"id":1,"name":"Lunch"}])", items, 2, 0},
        {"in its look-up", categories, R"([{"id":7,"name":"Tea","price":100}])", 0, 1},
        {"in both", categories, items, 2, 1},
        {"without ids in its list", R"([{"id":1,"name":"Lunch"}])",
            R"([{"id":7,"name":"Tea","price":100},{"name":"Coffee","price":50},)"
            R"({"id":null,"name":null,"price":null}])",
            2, 0},
    };
    for (const auto &c : menus) {
        QTest::addRow("New Menu, %s", c.name)
            << "NewtodaymenuPage"
            << QStringList {answer("/api/food-categories", c.categories),
                   answer("/api/food-types", types),
                   answer("/api/get-item-by-type-category", c.items)}
            << picks << c.listCount << c.formCount;
    }
}

// A count is told once, by the part of the page that shows those records: a list inside a form
// page counts its own load on its own line, and the form's line only the form's own look-ups.
void TestListLoading::aListInAFormKeepsItsCount()
{
    QFETCH(QString, page);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, picks);
    QFETCH(int, listCount);
    QFETCH(int, formCount);

    pagekit::Kit kit(listloading::token);
    listpages::scriptAnswers(*kit.service, answers);
    SlotView slot(SlotView::Inner);
    FormPage *form = listloading::openForm(slot, page);
    QVERIFY(form);
    QTRY_VERIFY(form->showsForm());
    for (const QString &pick : picks) {
        auto *field = pagekit::field<DropdownTextFrom>(form, pick.section('|', 0, 0));
        QVERIFY(field);
        QTRY_VERIFY(pagekit::pick(field, pick.section('|', 1)));
    }
    LeftOutLine *list = listloading::listLineIn(form);
    QVERIFY(list);
    // The list has shown what its load brought.
    const auto *table = list->parentWidget()->findChild<DataTable *>();
    QVERIFY(table);
    QTRY_VERIFY(table->isVisible() && table->model()->rowCount() > 0);
    pagekit::settle(*kit.service);

    QTRY_COMPARE(list->isVisible(), listCount > 0);
    QCOMPARE(list->count(), listCount);
    if (listCount > 0)
        QCOMPARE(list->text(), leftOutText(listCount));
    QCOMPARE(form->leftOutLine()->isVisible(), formCount > 0);
    QCOMPARE(form->leftOutLine()->count(), formCount);
    if (formCount > 0)
        QCOMPARE(form->leftOutLine()->text(), leftOutText(formCount));
}

void TestListLoading::aPageOfRecordsCountsWhatItLeftOut_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("tab"); // the tab of a booking's tab set that shows the records
    QTest::addColumn<QStringList>("answers"); // the page's other loads, "path|body"
    QTest::addColumn<QString>("path"); // the load that brings the records
    QTest::addColumn<QString>("reply"); // its reply, the records' array in place of %1
    QTest::addColumn<QStringList>("records"); // three that can be read
    QTest::addColumn<QString>("unreadable");
    // The page's failure line when a record that cannot be read fails the whole reply (a part of
    // one record: it is never left out); empty when the page leaves it out and counts it.
    QTest::addColumn<QString>("failure");

    const QStringList range {QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};
    const QString row = QStringLiteral(R"({"name":"%1","email":"guest@example.com",)"
                                       R"("phone":"01700000001","address":"Lake Road",)"
                                       R"("room":%2,"adult":2,"children":0,"total":1500})");
    const QStringList rows {
        row.arg("Asha").arg(1), row.arg("Karim").arg(2), row.arg("Nila").arg(3)};
    const QString roomOfOneAndAHalf = row.arg("Half").arg(1.5);
    const struct {
        const char *page;
        const char *path;
        QStringList answers;
    } searches[] = {
        {"Combainbookingsearchpage", "/api/combine-booking", {}},
        {"HotelBookingSearchPage", "/api/hotel-booking", {}},
        {"Brinmoorbookingsearchpage", "/api/brinmoor-booking",
            {QStringLiteral(R"(/api/hotel-commission|{"commission":"10"})")}},
        {"ResturentHistorySearchPage", "/api/restaurant-history", {}},
    };
    for (const auto &search : searches) {
        QTest::addRow("%s", search.page)
            << search.page << QVariant(range) << QString() << search.answers << search.path << "%1"
            << rows << roomOfOneAndAHalf << QString();
    }

    const QString user = QStringLiteral(R"({"id":%1,"hotel_id":"1","tour_id":"1","booking_id":"9",)"
                                        R"("room_id":"7","person":"2","names":"%2","paid":"300",)"
                                        R"("number":"107"})");
    QTest::newRow("Tour Details")
        << "ShowTourDetailsPage" << QVariant(qint64(1)) << QString() << QStringList()
        << "/api/tours/1"
        << R"({"tour":{"id":1,"hotel_id":"1","guide_id":"1","type":"Daily",)"
           R"("tour_package_id":null,"duration":"2 days","charge":"3000","name":"Rahim",)"
           R"("package":null},"users":%1})"
        << QStringList {user.arg(1).arg("Asha"), user.arg(2).arg("Karim"), user.arg(3).arg("Nila")}
        << user.arg(1.5).arg("Half") << "This tour could not be loaded.";

    Json booking = bookingrecordtest::wholeBooking(9);
    const QString bookingReply = QString::fromStdString(booking.dump());
    const QStringList bookingLoads {
        "/api/total-due/9|{\"totalBill\":1700,\"totalPaid\":1000,\"due\":700}", "/api/banks|[]",
        "/api/mobile-banks|[]"};
    const QString service = QStringLiteral(R"({"date":"2024-03-0%1 09:00:00","charge":%2,)"
                                           R"("paid":null,"name":"Laundry"})");
    QTest::newRow("Check Out: Service")
        << "CheckoutPage" << QVariant(QStringLiteral("9")) << "Service"
        << (QStringList(bookingLoads) << "/api/bookings/9|" + bookingReply)
        << "/api/booking-services/9"
        << "%1"
        << QStringList {service.arg(5).arg("\"100\""), service.arg(6).arg("\"200\""),
               service.arg(7).arg("\"300\"")}
        << service.arg(8).arg(400) << QString();

    // The payments are parts of the booking, as its room lines are.
    booking["bankPayments"] = "RECORDS";
    booking["cashPayments"] = Json::array();
    booking["mobilePayments"] = Json::array();
    const QString payment
        = QStringLiteral(R"({"date":"2024-03-0%1","bank":"City Bank","amount":%2})");
    QTest::newRow("Check Out: Payments")
        << "CheckoutPage" << QVariant(QStringLiteral("9")) << "Payments"
        << (QStringList(bookingLoads) << "/api/booking-services/9|[]") << "/api/bookings/9"
        << QString::fromStdString(booking.dump()).replace(QLatin1String("\"RECORDS\""), "%1")
        << QStringList {payment.arg(5).arg("\"3000\""), payment.arg(6).arg("\"500\""),
               payment.arg(7).arg("\"1500\"")}
        << payment.arg(8).arg(700) << "Booking could not be loaded";

    QTest::newRow("Room Details: Facilities")
        << "Detailsbuttonsheet" << QVariant(qint64(2)) << QString() << QStringList()
        << "/api/room/facility/2"
        << "%1"
        << QStringList {R"({"name":"Wi-Fi"})", R"({"name":"Breakfast"})", R"({"name":"Sauna"})"}
        << R"({"name":5})" << QString();
}

// Every page that shows a list of records (beyond the list and form pages above) says in one line
// over them how many its own load left out because they could not be read: the count of that
// reply, none when the load failed (its failure line says so), the next load's replacing it; a
// page whose records are parts of one record says instead that it could not be loaded. Without
// the line a clerk took the rows shown for all there were.
void TestListLoading::aPageOfRecordsCountsWhatItLeftOut()
{
    QFETCH(QString, page);
    QFETCH(QVariant, argument);
    QFETCH(QString, tab);
    QFETCH(QStringList, answers);
    QFETCH(QString, path);
    QFETCH(QString, reply);
    QFETCH(QStringList, records);
    QFETCH(QString, unreadable);
    QFETCH(QString, failure);

    pagekit::Kit kit(listloading::token);
    listpages::scriptAnswers(*kit.service, answers);
    // The reply whose last `count` of three records cannot be read.
    const auto withUnreadable = [&](int count) {
        QStringList list = records.mid(0, 3 - count);
        for (int i = 0; i < count; ++i)
            list.append(unreadable);
        return reply.arg(QLatin1Char('[') + list.join(QLatin1Char(',')) + QLatin1Char(']'))
            .toUtf8();
    };

    kit.service->reply("GET", path, 200, withUnreadable(1));
    std::unique_ptr<QWidget> opened = listloading::openRecordsPage(page, argument);
    if (!failure.isEmpty()) {
        QTRY_VERIFY(listloading::failureIn(opened.get()));
        QCOMPARE(listloading::failureIn(opened.get())->text(), failure);
        QVERIFY(listloading::leftOutLabels(opened.get()).isEmpty());
    } else {
        listloading::saysOnceOver(*kit.service, opened.get(), tab, 2, 1);
        if (QTest::currentTestFailed())
            return;

        // A failed load shows its failure line, never a count; "Reload" counts its own reply.
        opened.reset();
        kit.service->reply("GET", path, 500, R"({"errors":"down"})");
        opened = listloading::openRecordsPage(page, argument);
        QTRY_VERIFY(
            listloading::showsTab(opened.get(), tab) && listloading::failureIn(opened.get()));
        QVERIFY(listloading::leftOutLabels(opened.get()).isEmpty());
        kit.service->reply("GET", path, 200, withUnreadable(2));
        QTest::mouseClick(listloading::failureIn(opened.get())->reloadButton(), Qt::LeftButton);
        listloading::saysOnceOver(*kit.service, opened.get(), tab, 1, 2);
        if (QTest::currentTestFailed())
            return;
    }

    // Every record read: nothing is said.
    opened.reset();
    kit.service->reply("GET", path, 200, withUnreadable(0));
    opened = listloading::openRecordsPage(page, argument);
    listloading::saysOnceOver(*kit.service, opened.get(), tab, 3, 0);
}

QTEST_MAIN(TestListLoading)
#include "tst_listloading.moc"
