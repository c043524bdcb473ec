// Hotel and room review categories: the records, the holder's requests, and the three pages of
// each kind with every difference between the two kinds.

#include "hotelsetuptestkit.h"

#include "hotel/allhotelreviewcategory.h"
#include "hotel/allhotelreviewcategorypage.h"
#include "hotel/allroomreviewcategory.h"
#include "hotel/allroomreviewcategorypage.h"
#include "hotel/newhotelreviewcategorypage.h"
#include "hotel/newroomreviewcategorypage.h"
#include "hotel/reviewcategoryprovider.h"
#include "hotel/updatehotelreviewcategorypage.h"
#include "hotel/updateroomreviewcategorypage.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/leftoutline.h"
#include "ui/pagetitlebar.h"

#include <QToolButton>

using namespace hotelsetuptest;
using allhotelreviewcategory::Allhotelreviewcategory;
using allroomreviewcategory::Allroomreviewcategory;

namespace {

// The second category has a null name and the third has no id. All three decode, but the list page
// makes rows of the first two only.
const QByteArray threeCategories = R"([{"id":1,"hotel_id":1,"name":"Cleanliness"},)"
                                   R"({"id":2,"name":null},{"name":"Orphan"}])";

// The two kinds, as the tests tell them apart.
struct Kind {
    // Serves the list and the create as it stands; updates and deletes add the id, such as "/4".
    QString path;
    QString title;
    // Chooses the classes to build and, in the tests, which of the two expected behaviours
    // applies.
    bool hotel;

    // Returning the shared base lets one test body run for both kinds. The page starts its request
    // as it is built, so the reply has to be set before this is called.
    std::unique_ptr<ListPage> list() const
    {
        if (hotel)
            return std::make_unique<AllhotelreviewcategoryPage>();
        return std::make_unique<AllroomreviewcategoryPage>();
    }
    std::unique_ptr<NewReviewCategoryPage> create() const
    {
        if (hotel)
            return std::make_unique<NewHotelreviewCategoryPage>();
        return std::make_unique<NewroomreviewCategoryPage>();
    }
    // The id and name go into the kind's own record type, as the two page classes take different
    // ones. An empty name is still passed as a present one.
    std::unique_ptr<UpdateReviewCategoryPage> update(qint64 id, const QString &name) const
    {
        if (hotel)
            return std::make_unique<UpdateHotelreviewCategoryPage>(
                Allhotelreviewcategory {id, name});
        return std::make_unique<UpdateroomreviewCategoryPage>(Allroomreviewcategory {id, name});
    }
};

const Kind hotelKind {
    QStringLiteral("/api/hotel-review-categories"), QStringLiteral("Hotel Review Category"), true};
const Kind roomKind {
    QStringLiteral("/api/room-review-categories"), QStringLiteral("Room Review Category"), false};

// The reference is to one of the two constants above, so a test can keep it for as long as it
// runs.
const Kind &kindOf(bool hotel)
{
    return hotel ? hotelKind : roomKind;
}

} // namespace

// Nearly every test runs once for each kind, told apart by the "hotel" column, and the expected
// differences are written as conditions on it.
class TestReviewCategories : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpProgram(); }
    // No replies are prepared here: each test sets those it needs, and tests that expect no
    // request set none.
    void init() { kit_ = std::make_unique<Kit>(); }
    void cleanup() { kit_.reset(); }

    void decode_data();
    void decode();

    // The shared helper adds the rows for both kinds; the tests fetch the kind from the "hotel"
    // column.
    void listShowsCategories_data() { addHotelAndRoom(); }
    void listShowsCategories();
    void emptyListShowsHeaderOnly_data() { addHotelAndRoom(); }
    void emptyListShowsHeaderOnly();
    void deleteAlwaysReloads_data();
    void deleteAlwaysReloads();
    void editOpensUpdatePage_data() { addHotelAndRoom(); }
    void editOpensUpdatePage();

    void emptyNameIsRefused_data() { addHotelAndRoom(); }
    void emptyNameIsRefused();
    void createSendsNameAsTyped_data();
    void createSendsNameAsTyped();
    void hotelSpinnerFollowsHolder();

    void updateSendsPutAndReloads_data();
    void updateSendsPutAndReloads();
    void updateFieldWidth_data() { addHotelAndRoom(); }
    void updateFieldWidth();

private:
    std::unique_ptr<Kit> kit_;
};

// The same five bodies are given to both decoders, ten rows in all. As with the services, one
// value of the wrong kind, such as an id sent as text, fails the whole list.
void TestReviewCategories::decode_data()
{
    QTest::addColumn<bool>("hotel");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("names"); // "-" for an absent name; empty when it fails
    QTest::addColumn<bool>("decodes");

    for (bool hotel : {true, false}) {
        const char *kind = hotel ? "hotel" : "room";
        QTest::addRow("%s: three, other keys ignored", kind)
            << hotel << threeCategories << QStringList {"Cleanliness", "-", "Orphan"} << true;
        QTest::addRow("%s: empty", kind) << hotel << QByteArray("[]") << QStringList {} << true;
        QTest::addRow("%s: id as text", kind)
            << hotel << QByteArray(R"([{"id":"1","name":"A"}])") << QStringList {} << false;
        QTest::addRow("%s: name as number", kind)
            << hotel << QByteArray(R"([{"id":1,"name":5}])") << QStringList {} << false;
        QTest::addRow("%s: not an array", kind)
            << hotel << QByteArray(R"({"id":1})") << QStringList {} << false;
    }
}

// The two kinds have separate record types and decoders, so each branch gathers its names into one
// list and the checks are shared. A failed decode leaves that list empty, which is what its rows
// expect.
void TestReviewCategories::decode()
{
    QFETCH(bool, hotel);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, names);
    QFETCH(bool, decodes);

    QStringList got;
    bool ok = false;
    if (hotel) {
        const auto list = allhotelreviewcategory::allhotelreviewcategoryFromJson(body);
        ok = list.has_value();
        // The fallback list lets the loop run zero times after a failed decode instead of reading
        // an empty optional.
        for (const Allhotelreviewcategory &c : list.value_or(QList<Allhotelreviewcategory> {}))
            got << c.name.value_or("-");
    } else {
        const auto list = allroomreviewcategory::allroomreviewcategoryFromJson(body);
        ok = list.has_value();
        for (const Allroomreviewcategory &c : list.value_or(QList<Allroomreviewcategory> {}))
            got << c.name.value_or("-");
    }
    QCOMPARE(ok, decodes);
    QCOMPARE(got, names);
}

// The same page is checked for both kinds, with its title and path taken from the kind and the
// drag scrolling as the one difference.
void TestReviewCategories::listShowsCategories()
{
    QFETCH(bool, hotel);
    const Kind &kind = kindOf(hotel);
    kit_->service->reply("GET", kind.path, 200, threeCategories);
    auto page = kind.list();
    // Must be read before the event loop runs, as the reply ends the busy state.
    QVERIFY(page->isBusy());
    QTRY_VERIFY(!page->isBusy());

    QCOMPARE(page->titleBar()->titleLabel()->text(), kind.title);
    DataTable *table = page->table();
    QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), "Name");
    QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), "Action");
    // A category without an id is no row: the line over the table counts it.
    QCOMPARE(columnTexts(table, 0), (QStringList {"Cleanliness", ""}));
    QCOMPARE(page->leftOutLine()->text(), leftOutText(1));
    QVERIFY(page->leftOutLine()->isVisibleTo(page.get()));
    QVERIFY(table->tableModel()->isStriped());
    QCOMPARE(table->scrolling(), Qt::Horizontal);
    QCOMPARE(table->dragScrolling(), hotel); // only the hotel kind's table can be dragged

    // Only the list has been requested so far, so the last request is the GET made on opening. It
    // carries the token but names no content type.
    const RecordedRequest r = kit_->service->lastRequest();
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    QVERIFY(!r.hasHeader("content-type"));
}

// An empty list is a normal result: the table stays with its two columns and no rows, and the
// page's empty label does not take its place.
void TestReviewCategories::emptyListShowsHeaderOnly()
{
    QFETCH(bool, hotel);
    const Kind &kind = kindOf(hotel);
    kit_->service->reply("GET", kind.path, 200, "[]");
    auto page = kind.list();
    QTRY_VERIFY(!page->isBusy());
    QVERIFY(page->table()->isVisibleTo(page.get()));
    QCOMPARE(page->table()->model()->rowCount(), 0);
    QCOMPARE(page->table()->model()->columnCount(), 2);
    QVERIFY(!page->emptyLabel()->isVisibleTo(page.get()));
}

// The status is used only when a reply is sent; in the "no reply" rows it is a filler 0 and the
// drop flag decides.
void TestReviewCategories::deleteAlwaysReloads_data()
{
    QTest::addColumn<bool>("hotel");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("drop");
    for (bool hotel : {true, false}) {
        const char *kind = hotel ? "hotel" : "room";
        QTest::addRow("%s: deleted", kind) << hotel << 200 << false;
        QTest::addRow("%s: refused", kind) << hotel << 404 << false;
        QTest::addRow("%s: no reply", kind) << hotel << 0 << true;
    }
}

// Each outcome, including a lost reply, must lead to one fresh read of the list, so that the table
// shows what the service really holds.
void TestReviewCategories::deleteAlwaysReloads()
{
    QFETCH(bool, hotel);
    QFETCH(int, status);
    QFETCH(bool, drop);
    const Kind &kind = kindOf(hotel);
    // Id 1 belongs to row 0, whose delete button is pressed below.
    const QString item = kind.path + "/1";
    kit_->service->reply("GET", kind.path, 200, threeCategories);
    if (drop)
        kit_->service->drop("DELETE", item);
    else
        kit_->service->reply("DELETE", item, status, R"({"message":"Deleted","errors":"No"})");
    auto page = kind.list();
    QTRY_VERIFY(!page->isBusy());
    // Attached after the first load has finished, so that load's notification is not counted.
    QSignalSpy notified(
        Registry::instance().get<ReviewCategoryProvider>(), &ChangeNotifier::changed);

    Q_EMIT page->table()->deleteClicked(0);
    // value(0) gives a null pointer when no alert is open, so the next line fails the test where
    // first() on an empty list would not be allowed.
    Alert *alert = AlertSeam::openAlerts().value(0);
    QVERIFY(alert);
    QCOMPARE(alert->spec(), deleteAlertSpec());
    alert->pressOk();
    alert->pressOk();
    alert->pressOk();
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    // One GET from opening the page and one after the delete.
    QTRY_COMPARE(kit_->service->requests("GET", kind.path).size(), 2);
    if (!drop) // one DELETE however often "Ok" was pressed
        QCOMPARE(kit_->service->requests("DELETE", item).size(), 1);
    // A success says nothing; a refusal says it was refused (the service's words are not shown);
    // a delete that got no reply says that whether it happened is not known.
    QCOMPARE(notificationTexts(), pagekit::wordlessDeleteTexts(drop ? 0 : status));
    QTRY_COMPARE(notified.size(), 1); // the reload only
    QVERIFY(!page->isBusy());
}

// Row 1 is the category with id 2 and no name. It must open although its name is missing, because
// the id is what an update needs.
void TestReviewCategories::editOpensUpdatePage()
{
    QFETCH(bool, hotel);
    const Kind &kind = kindOf(hotel);
    kit_->service->reply("GET", kind.path, 200, threeCategories);
    auto page = kind.list();
    QTRY_VERIFY(!page->isBusy());
    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();

    // The nameless category opens with an empty field.
    Q_EMIT page->table()->editClicked(1);
    const PageDescriptor shown = pageSlots->innerCurrent();
    std::unique_ptr<QWidget> built(PageTable::instance().build(shown));
    auto *update = qobject_cast<UpdateReviewCategoryPage *>(built.get());
    QVERIFY(update);
    QCOMPARE(update->nameField()->text(), "");
    QCOMPARE(update->titleBar()->titleLabel()->text(), kind.title);
    QVERIFY(update->titleBar()->backButton());
    // The descriptor holds the kind's own record type, so it has to be asked for by that type.
    if (hotel)
        QCOMPARE(shown.record<Allhotelreviewcategory>()->id, std::optional<qint64>(2));
    else
        QCOMPARE(shown.record<Allroomreviewcategory>()->id, std::optional<qint64>(2));

    // The row without an id opens nothing.
    Q_EMIT page->table()->editClicked(2);
    QCOMPARE(pageSlots->innerCurrent(), shown);
    // A descriptor without the record gives the inert page.
    std::unique_ptr<QWidget> inert(PageTable::instance().build({shown.name, QVariant(qint64(2))}));
    QVERIFY(!qobject_cast<UpdateReviewCategoryPage *>(inert.get()));
}

// Covers the create page and the update page of each kind in one go, as they differ in one point
// only: the hotel kind's create page has no words for the error.
void TestReviewCategories::emptyNameIsRefused()
{
    QFETCH(bool, hotel);
    const Kind &kind = kindOf(hotel);
    auto page = kind.create();
    QCOMPARE(page->titleBar()->titleLabel()->text(), kind.title);
    QCOMPARE(page->nameField()->name(), "Name");
    QCOMPARE(page->nameField()->options().hinttext, "Name");
    // The check of the error line below uses isVisible(), which is true only inside a page that is
    // shown.
    page->show();
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    // The hotel kind marks the field without a message; the room kind says "Enter Name".
    QCOMPARE(page->nameField()->errorText(),
        std::optional<QString>(hotel ? QString() : QStringLiteral("Enter Name")));
    // The field may have no error line at all, so the pointer is tested before its visibility.
    const bool lineShown
        = page->nameField()->errorLine() && page->nameField()->errorLine()->isVisible();
    QCOMPARE(lineShown, !hotel);

    // Both update pages say "Enter Name".
    auto update = kind.update(3, QString());
    update->show();
    QTest::mouseClick(update->saveButton()->button(), Qt::LeftButton);
    QCOMPARE(update->nameField()->errorText(), std::optional<QString>("Enter Name"));
    QVERIFY(update->nameField()->errorLine()->isVisible());
    // Lets queued work run once before the count. The zero covers the presses on both pages.
    QTest::qWait(0);
    QCOMPARE(kit_->service->requestCount(), 0);
}

void TestReviewCategories::createSendsNameAsTyped_data()
{
    QTest::addColumn<bool>("hotel");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("shown");
    for (bool hotel : {true, false}) {
        const char *kind = hotel ? "hotel" : "room";
        QTest::addRow("%s: created", kind) << hotel << 200 << QStringList {"floating: Created"};
        QTest::addRow("%s: refused", kind)
            << hotel << 422 << QStringList {"floating: {name: [taken]}"};
    }
}

// The reply holds both a message and errors, so the status alone decides which is shown: the
// message after 200, the errors after 422.
void TestReviewCategories::createSendsNameAsTyped()
{
    QFETCH(bool, hotel);
    QFETCH(int, status);
    QFETCH(QStringList, shown);
    const Kind &kind = kindOf(hotel);
    kit_->service->reply(
        "POST", kind.path, status, R"({"message":"Created","errors":{"name":["taken"]}})");
    auto page = kind.create();
    type(page->nameField(), "   "); // only blanks: valid, sent as typed
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    // Read before the event loop can deliver the reply; it also shows that the next click falls
    // within the running create.
    QVERIFY(page->isSaving());
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton); // a spinner takes no press
    QTRY_VERIFY(!page->isSaving());

    // The count is over all requests, so it rules out a second POST from the second click as well
    // as a GET of the list.
    QCOMPARE(kit_->service->requestCount(), 1); // one create, no reload
    const RecordedRequest r = kit_->service->lastRequest();
    QCOMPARE(partLayout(r), QStringList {"name"});
    // The three blanks arrive untrimmed. The name rule refuses an empty text only.
    QCOMPARE(r.field("name"), std::optional<QString>("   "));
    QVERIFY(r.header("content-type").startsWith("multipart/form-data; boundary="));
    QCOMPARE(notificationTexts(), shown);
    QCOMPARE(page->nameField()->text(), "   ");
}

// Two pages share one holder. The second is built while the first one's create is running and must
// start as a spinner although nobody pressed its button.
void TestReviewCategories::hotelSpinnerFollowsHolder()
{
    // The hotel kind's "Save" stands as a spinner while the holder's create runs, whichever page
    // started it.
    kit_->service->reply("POST", hotelKind.path, 200, R"({"message":"Created"})");
    NewHotelreviewCategoryPage first;
    type(first.nameField(), "Service");
    QTest::mouseClick(first.saveButton()->button(), Qt::LeftButton);
    auto *holder = Registry::instance().get<ReviewCategoryProvider>();
    // The create has to be running still when the second page is built, so nothing between the
    // click and that point may run the event loop.
    QVERIFY(holder->busy());
    NewHotelreviewCategoryPage second;
    QVERIFY(second.isSaving());
    QTRY_VERIFY(!holder->busy());
    // Both pages must be released by the one reply, not only the page that sent the create.
    QTRY_VERIFY(!first.isSaving() && !second.isSaving());

    // With no reply the spinner ends too.
    kit_->service->drop("POST", hotelKind.path);
    // The first page keeps the text "Service" after its create, so the press passes the name rule
    // without typing again.
    QTest::mouseClick(first.saveButton()->button(), Qt::LeftButton);
    QVERIFY(first.isSaving());
    QTRY_VERIFY(!first.isSaving());
    QTRY_VERIFY(!holder->busy());
}

// Each kind is tried with an accepted update, a refused one and one without a reply. As above, the
// status of a dropped request is a filler.
void TestReviewCategories::updateSendsPutAndReloads_data()
{
    QTest::addColumn<bool>("hotel");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QStringList>("shown");
    for (bool hotel : {true, false}) {
        const char *kind = hotel ? "hotel" : "room";
        QTest::addRow("%s: updated", kind)
            << hotel << 200 << false << QStringList {"floating: Updated"};
        QTest::addRow("%s: refused", kind)
            << hotel << 422 << false << QStringList {"floating: Name taken"};
        QTest::addRow("%s: no reply", kind)
            << hotel << 0 << true << QStringList {"floating: " + crud::noReplyText()};
    }
}

// An update is sent as a POST to the item's path, with a "_method" part that marks it as a put.
// The GET reply is needed as well, because the list is read again after each outcome.
void TestReviewCategories::updateSendsPutAndReloads()
{
    QFETCH(bool, hotel);
    QFETCH(int, status);
    QFETCH(bool, drop);
    QFETCH(QStringList, shown);
    const Kind &kind = kindOf(hotel);
    const QString item = kind.path + "/4";
    if (drop)
        kit_->service->drop("POST", item);
    else
        kit_->service->reply(
            "POST", item, status, R"({"message":"Updated","errors":"Name taken"})");
    kit_->service->reply("GET", kind.path, 200, threeCategories);
    auto page = kind.update(4, QStringLiteral("Comfort"));
    QCOMPARE(page->nameField()->text(), "Comfort");
    type(page->nameField(), "Comfort and Quiet");
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QVERIFY(page->isSaving());
    QTRY_VERIFY(!page->isSaving());
    // The list is loaded again whatever the outcome; the page stays with the text as entered.
    QTRY_COMPARE(kit_->service->requests("GET", kind.path).size(), 1);
    const RecordedRequest r = kit_->service->requests("POST", item).first();
    // The order of the parts is checked too: the name first, then "_method".
    QCOMPARE(partLayout(r), (QStringList {"name", "_method"}));
    QCOMPARE(r.field("name"), std::optional<QString>("Comfort and Quiet"));
    QCOMPARE(r.field("_method"), std::optional<QString>("put"));
    QCOMPARE(notificationTexts(), shown);
    QCOMPARE(page->nameField()->text(), "Comfort and Quiet");
}

// The width can only be read from a page that has been laid out, so it is placed in a window of a
// known size and shown.
void TestReviewCategories::updateFieldWidth()
{
    QFETCH(bool, hotel);
    QWidget window;
    window.resize(1000, 600);
    auto page = kindOf(hotel).update(1, QStringLiteral("A"));
    // The page now has a parent and a unique_ptr. That works because the pointer is declared after
    // the window and is destroyed first, which takes the page out of its parent; declared the
    // other way round, the page would be deleted twice.
    page->setParent(&window);
    page->resize(1000, 600);
    window.show();
    // The geometry is settled only once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The hotel kind's field spans the page; the room kind's is half the window, centred.
    const QRect field = page->nameField()->geometry();
    if (hotel) {
        // A bound and not an exact width, which leaves room for margins within the 1000; on
        // failure the message gives the real width.
        QVERIFY2(field.width() > 800, qPrintable(QString::number(field.width())));
    } else {
        // Half of the 1000 wide window.
        QCOMPARE(field.width(), 500);
        // The geometry is relative to the field's parent, so the top left corner is subtracted to
        // get a point within the field, and that point is then mapped to the page.
        const int centre
            = page->nameField()->mapTo(page.get(), field.center() - field.topLeft()).x();
        // The centre may lie less than 30 to either side of the page's middle, so between 471 and
        // 529 for a width of 1000.
        QVERIFY(qAbs(centre - page->width() / 2) < 30);
    }
}

QTEST_MAIN(TestReviewCategories)
#include "tst_reviewcategories.moc"
