// The food items: Iteamprovider's requests and flags, and the list, new and update pages.
#include "core/registry.h"
#include "restaurant/alliteampage.h"
#include "restaurant/edititeamspage.h"
#include "restaurant/iteamprovider.h"
#include "restaurant/newiteamspage.h"
#include "restaurant/restaurant.h"
#include "support/pagekit.h"
#include "support/testenv.h"
#include "ui/alert.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/leftoutline.h"
#include "ui/dropdowntextfrom.h"
#include "ui/imageloader.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetable.h"
#include "ui/pagetitlebar.h"
#include "ui/photoblock.h"
#include "ui/seams.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace pagekit;

namespace {

const QString token = QStringLiteral("tok-iteams-5b0e");
const QByteArray categories = R"([{"id":1,"name":"Breakfast"},{"id":2,"name":"Lunch"}])";
const QByteArray types = R"([{"id":10,"name":"Rice"},{"id":11,"name":"Drinks"}])";

// The names "Lunch" and "Rice" are fixed and do not follow the ids. An item made with category 1
// and type 11 still shows Rice and Lunch in the list, while the forms, which look the ids up, show
// Breakfast and Drinks.
Json itemJson(qint64 id, qint64 category, qint64 type)
{
    return {{"id", id}, {"hotel_id", 1}, {"food_category_id", category}, {"food_type_id", type},
        {"name", "Biryani"}, {"description", "Chicken"}, {"price", 350}, {"photo", nullptr},
        {"category", "Lunch"}, {"type", "Rice"}};
}

// Going through fromJson gives the pages an item decoded the same way as one from a reply.
alliteam::Alliteam item(qint64 id, qint64 category, qint64 type)
{
    return alliteam::Alliteam::fromJson(itemJson(id, category, type));
}

// Joins name and value in the order they were sent, so a comparison also checks the order. A photo
// does not appear here, as saveRequests shows: it is checked through part() and partLayout().
QStringList fieldValues(const RecordedRequest &r)
{
    QStringList out;
    for (const auto &[name, value] : r.formFields())
        out.append(name + '=' + value);
    return out;
}

} // namespace

class TestIteams : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first test. The photo's file name contains a space on purpose, since
    // the tests expect it back unchanged in the request and on the page. The picture's content
    // matters little: it has to be a real PNG that the preview can load.
    void initTestCase()
    {
        setUpProgram();
        initRestaurant();
        QVERIFY(photos_.isValid());
        photo_ = photos_.filePath("dish one.png");
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(photo_));
    }
    // Qt Test calls init and cleanup around every data row as well as every test, so the request
    // counts checked below start from a fresh service.
    void init() { kit_ = std::make_unique<Kit>(token); }
    // The old Kit is destroyed here, before the next one is built. Leaving it to the assignment in
    // init would construct the new Kit while the old one was still alive.
    void cleanup() { kit_.reset(); }

    void saveRequests_data();
    void saveRequests();
    void fetchAndDeleteHeaders();
    void loadingSpansBothFetches();
    void categoryFailureEndsTheLoad_data();
    void categoryFailureEndsTheLoad();
    void itemDecodeFailureKeepsItems_data();
    void itemDecodeFailureKeepsItems();

    void listPage();
    void listDeleteSendsOnceAndRowStays();
    void listLoadEndsWithoutReply();
    void listPhotosKeepTheirShapeAndColours_data();
    void listPhotosKeepTheirShapeAndColours();

    void newItemForm();
    void newItemSaveOutcomes_data();
    void newItemSaveOutcomes();
    void choiceMatchingNoRecordSendsNothing();
    void emptyTextFieldSendsNothing();
    void photoBelongsToOneVisit();

    void untouchedUpdateSendsOwnIds();
    void itemOfUnknownCategoryIsRefused();
    void updatePreview();
    void editPageNeedsItsItem();

private:
    // Serves the two lists a form needs before it can be shown. Tests that want other names, a
    // failure or a slow types reply register their own replies instead.
    void serveChoices(int categoryDelay = 0)
    {
        kit_->service->reply(
            "GET", "/api/food-categories", 200, categories, delayed(categoryDelay));
        kit_->service->reply("GET", "/api/food-types", 200, types);
    }
    // Returns the form once it has stopped loading, so the replies it needs must be registered
    // before the call. That includes a failed load, which also ends the loading state.
    template <class Page, class... Args> std::unique_ptr<Page> openForm(Args &&...args)
    {
        auto page = std::make_unique<Page>(std::forward<Args>(args)...);
        page->resize(1083, 700);
        page->show();
        // QTRY_VERIFY leaves the enclosing function with a plain return, which would not compile
        // in one that returns a page. Inside the lambda it does, but a timeout then ends just the
        // lambda, and the caller receives a page that is still loading.
        [&] { QTRY_VERIFY(!page->isLoading()); }();
        return page;
    }
    // Fills a form completely, so that a test can then spoil one field. A failed pick returns from
    // this helper but not from the test that called it.
    void fill(IteamFormPage *page, const QString &type, const QString &category)
    {
        QVERIFY(pick(page->typeField(), type));
        QVERIFY(pick(page->categoryField(), category));
        // The qualification is needed because the parameter named type hides the helper of the
        // same name.
        pagekit::type(page->nameField(), "Tea");
        pagekit::type(page->priceField(), "25");
        pagekit::type(page->descriptionField(), "Milk tea");
    }

    std::unique_ptr<Kit> kit_;
    // The directory is deleted together with this object, so photo_ names an existing file only as
    // long as the test object lives.
    QTemporaryDir photos_;
    QString photo_;
};

void TestIteams::saveRequests_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("withPhoto");
    // Part names in the order sent, with the file name added for a file. An update puts _method
    // after the text fields, and a photo comes last in both kinds of request.
    QTest::addColumn<QStringList>("layout");

    QTest::newRow("create, no photo")
        << false << false
        << QStringList {"food_category_id", "food_type_id", "name", "description", "price"};
    QTest::newRow("create, a photo") << false << true
                                     << QStringList {"food_category_id", "food_type_id", "name",
                                            "description", "price", "photo=dish one.png"};
    QTest::newRow("update, no photo") << true << false
                                      << QStringList {"food_category_id", "food_type_id", "name",
                                             "description", "price", "_method"};
    QTest::newRow("update, a photo")
        << true << true
        << QStringList {"food_category_id", "food_type_id", "name", "description", "price",
               "_method", "photo=dish one.png"};
}

void TestIteams::saveRequests()
{
    QFETCH(bool, update);
    QFETCH(bool, withPhoto);
    QFETCH(QStringList, layout);
    auto *holder = Registry::instance().get<Iteamprovider>();
    const QString path = update ? QStringLiteral("/api/items/5") : QStringLiteral("/api/items");
    // The reply is held back for 50 ms, so the save is still under way when saving() is checked
    // right after the call.
    kit_->service->reply("POST", path, 200, R"({"message":"saved"})", delayed(50));

    std::optional<crud::Outcome> outcome;
    // An empty path stands for "no photo", and the request then has no photo part at all.
    const QString photo = withPhoto ? photo_ : QString();
    // The arguments are all positional and mostly strings, so a swap would compile: description,
    // category id, type id, item id for an update, photo path, name, price. The distinct values
    // show a mix-up, since "2" must arrive as food_category_id and "11" as food_type_id.
    if (update)
        holder->iteamupdate(
            "Milk tea", "2", "11", 5, photo, "Tea", "25", [&](crud::Outcome o) { outcome = o; });
    else
        holder->newiteam(
            "Milk tea", "2", "11", photo, "Tea", "25", [&](crud::Outcome o) { outcome = o; });
    QVERIFY(holder->saving());
    QTRY_VERIFY(outcome.has_value());
    QCOMPARE(*outcome, crud::Outcome::Success);
    QVERIFY(!holder->saving());

    const RecordedRequest r = kit_->service->requests("POST", path).first();
    QCOMPARE(partLayout(r), layout);
    QStringList values {
        "food_category_id=2", "food_type_id=11", "name=Tea", "description=Milk tea", "price=25"};
    // An update travels as a POST to the item's own path, and this extra field is what marks it as
    // a put.
    if (update)
        values.append("_method=put");
    QCOMPARE(fieldValues(r), values);
    // The part's bytes must equal the file on disk, so the photo is sent as it is, without being
    // scaled or encoded again.
    if (withPhoto) {
        const MultipartPart *part = r.part("photo");
        QCOMPARE(part->contentType, "application/octet-stream");
        QFile file(photo_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(part->data, file.readAll());
    }
    QCOMPARE(ownHeaders(r), (QStringList {"content-type", "accept", "authorization"}));
    // The boundary's value is left open: the check stops at the prefix.
    QVERIFY(r.header("content-type").startsWith("multipart/form-data; boundary="));
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    QTRY_VERIFY(consoleHas(R"({"message":"saved"})"));
}

void TestIteams::fetchAndDeleteHeaders()
{
    auto *holder = Registry::instance().get<Iteamprovider>();
    kit_->service->reply("GET", "/api/items", 200, "[]");
    kit_->service->reply("DELETE", "/api/items/4", 200, R"({"message":"deleted"})");
    serveChoices();
    bool fetched = false, deleted = false, loaded = false;
    // The three requests run side by side, and the wait below needs all three callbacks. Their
    // outcomes are ignored because this test is about headers.
    holder->getalliteam([&](crud::Outcome) { fetched = true; });
    holder->iteamdelete(4, [&](crud::Outcome) { deleted = true; });
    holder->getallfoodcategory([&](crud::Outcome) { loaded = true; });
    QTRY_VERIFY(fetched && deleted && loaded);

    for (const auto &[method, path] :
        QList<QPair<QByteArray, QString>> {{"GET", "/api/items"}, {"DELETE", "/api/items/4"}}) {
        const RecordedRequest r = kit_->service->requests(method, path).first();
        QCOMPARE(ownHeaders(r), (QStringList {"content-type", "accept", "authorization"}));
        // An exact match: with no body to divide, these two requests name the multipart type
        // without a boundary, unlike the saves.
        QCOMPARE(r.header("content-type"), "multipart/form-data");
        QVERIFY(r.body.isEmpty());
    }
    // getallfoodcategory sends both of these requests, and they carry the JSON content type where
    // the item requests carry the multipart one.
    for (const QString path : {"/api/food-categories", "/api/food-types"}) {
        const RecordedRequest r = kit_->service->requests("GET", path).first();
        QCOMPARE(ownHeaders(r), (QStringList {"content-type", "accept", "authorization"}));
        QCOMPARE(r.header("content-type"), "application/json");
    }
    QTRY_VERIFY(consoleHas(R"({"message":"deleted"})"));
}

void TestIteams::loadingSpansBothFetches()
{
    auto *holder = Registry::instance().get<Iteamprovider>();
    kit_->service->reply("GET", "/api/food-categories", 200, categories);
    // The categories reply at once and the types 200 ms later. That gap is the window in which the
    // load is half done and the checks in the middle can see it.
    kit_->service->reply("GET", "/api/food-types", 200, types, delayed(200));
    std::optional<crud::Outcome> outcome;
    holder->getallfoodcategory([&](crud::Outcome o) { outcome = o; });
    QVERIFY(holder->loading());
    // The categories have arrived; the types are on their way: still loading.
    QTRY_COMPARE(holder->foodcategories().size(), 2);
    QVERIFY(holder->loading());
    // The callback must wait for the second list. Reporting after the categories alone would let a
    // form open with no food types.
    QVERIFY(!outcome);
    QTRY_VERIFY(outcome.has_value());
    QCOMPARE(*outcome, crud::Outcome::Success);
    QVERIFY(!holder->loading());
    // Checked after the callback, so whoever is told of success can read both lists.
    QCOMPARE(holder->foodtypes().size(), 2);
}

void TestIteams::categoryFailureEndsTheLoad_data()
{
    // Three different failures, namely an error status, a lost connection and a body that is not
    // JSON, must end in the same state of the page.
    QTest::addColumn<QString>("how");
    QTest::newRow("status 500") << "500";
    QTest::newRow("no reply") << "drop";
    QTest::newRow("not a list") << "not json";
}

void TestIteams::categoryFailureEndsTheLoad()
{
    QFETCH(QString, how);
    if (how == "500")
        kit_->service->reply("GET", "/api/food-categories", 500, R"({"message":"down"})");
    else if (how == "drop")
        kit_->service->drop("GET", "/api/food-categories");
    else
        kit_->service->replyNotJson("GET", "/api/food-categories");
    // The types could be served if they were asked for, so the count of 0 below shows that the
    // load stopped at the categories.
    kit_->service->reply("GET", "/api/food-types", 200, types);

    auto page = openForm<NewIteamsPage>();
    // The spinner ended and the page says why it shows no form; no food types were asked for.
    QVERIFY(page->isUnavailable());
    QVERIFY(page->unavailableLabel()->isVisibleTo(page.get()));
    // Settling comes before the count, so that a request sent late would still be seen.
    settle(*kit_->service);
    QCOMPARE(kit_->service->requests("GET", "/api/food-types").size(), 0);
    QVERIFY(!Registry::instance().get<Iteamprovider>()->loading());
}

void TestIteams::itemDecodeFailureKeepsItems_data()
{
    // Each body is valid JSON in an array, but holds a value of the wrong kind: a fraction for the
    // price, text for an id, or a number where an object belongs.
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("price 12.5") << QByteArray(R"([{"id":3,"price":12.5}])");
    QTest::newRow("id \"3\"") << QByteArray(R"([{"id":"3","price":12}])");
    QTest::newRow("food_type_id as text") << QByteArray(R"([{"id":3,"food_type_id":"10"}])");
    QTest::newRow("no element is an object") << QByteArray("[7]");
}

void TestIteams::itemDecodeFailureKeepsItems()
{
    QFETCH(QByteArray, body);
    auto *holder = Registry::instance().get<Iteamprovider>();
    // A first good load puts one item in the holder. Without it, a failed load that emptied the
    // list could not be told from one that kept it.
    kit_->service->reply("GET", "/api/items", 200, Json::array({itemJson(1, 2, 10)}));
    bool done = false;
    holder->getalliteam([&](crud::Outcome) { done = true; });
    QTRY_VERIFY(done);
    QCOMPARE(holder->items().size(), 1);

    // This replaces the reply registered above, so the second fetch of the same path gets the bad
    // body.
    kit_->service->reply("GET", "/api/items", 200, body);
    QSignalSpy changed(holder, &ChangeNotifier::changed);
    std::optional<crud::Outcome> outcome;
    holder->getalliteam([&](crud::Outcome o) { outcome = o; });
    QTRY_VERIFY(outcome.has_value());
    QCOMPARE(*outcome, crud::Outcome::Unreadable);
    // The count and the name together show that the earlier item survived: a list that cannot be
    // read changes nothing in the holder.
    QCOMPARE(holder->items().size(), 1);
    QCOMPARE(holder->items().first().name, std::optional<QString>("Biryani"));
}

void TestIteams::listPage()
{
    Json second = itemJson(2, 1, 11);
    second["photo"] = "http://127.0.0.1:1/none.png";
    second["price"] = 120;
    // The item without an id comes last, so the two rows before it keep the same positions in the
    // table as in the reply.
    Json noId = itemJson(3, 1, 11);
    noId["id"] = nullptr;
    noId["type"] = nullptr;
    // The delay keeps the page busy long enough for the spinner to be checked.
    kit_->service->reply(
        "GET", "/api/items", 200, Json::array({itemJson(1, 2, 10), second, noId}), delayed(100));
    AllIteamPage page;
    page.resize(1083, 600);
    page.show();
    QVERIFY(page.isBusy());
    QVERIFY(page.spinner()->isVisibleTo(&page));
    QTRY_VERIFY(!page.isBusy());

    DataTable *table = page.table();
    QStringList headers;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        headers.append(table->model()->headerData(c, Qt::Horizontal).toString());
    QCOMPARE(headers, (QStringList {"Type", "Category", "Name", "Price", "Photo", "Action"}));
    // The item without an id is no row: the line over the table counts it.
    QCOMPARE(table->model()->rowCount(), 2);
    QVERIFY(page.leftOutLine()->isVisible());
    QCOMPARE(page.leftOutLine()->text(), leftOutText(1));
    QStringList first, secondRow;
    // Five of the six columns are compared: the last, Action, is left out.
    for (int c = 0; c < 5; ++c) {
        first.append(table->model()->index(0, c).data().toString());
        secondRow.append(table->model()->index(1, c).data().toString());
    }
    // The price appears as plain digits, and a photo that is null appears as empty text.
    QCOMPARE(first, (QStringList {"Rice", "Lunch", "Biryani", "350", ""}));
    QCOMPARE(secondRow,
        (QStringList {"Rice", "Lunch", "Biryani", "120", "http://127.0.0.1:1/none.png"}));
    QVERIFY(!table->tableModel()->isStriped());

    // Edit shows the update page of that row's item in the work area.
    Q_EMIT table->editClicked(1);
    // The descriptor carries the whole item, not just its id. Comparing the record, with its price
    // of 120 and its own photo, shows that row 1 led to the second item and not to the first.
    const PageDescriptor shown = Registry::instance().get<PagecontrollerProvider>()->innerCurrent();
    QCOMPARE(shown.name, "EditIteamsPage");
    QCOMPARE(
        shown.record<alliteam::Alliteam>(), std::optional(alliteam::Alliteam::fromJson(second)));
}

void TestIteams::listDeleteSendsOnceAndRowStays()
{
    kit_->service->reply("GET", "/api/items", 200, Json::array({itemJson(1, 2, 10)}));
    kit_->service->reply("DELETE", "/api/items/1", 200, R"({"message":"deleted"})", delayed(100));
    AllIteamPage page;
    // The page is never shown here: it loads on its own once constructed, and the table's signals
    // work without a window.
    QTRY_VERIFY(!page.isBusy());
    // The signal is emitted directly, in place of a click on the row's button. It opens a
    // confirmation, and the test goes on by pressing OK there.
    Q_EMIT page.table()->deleteClicked(0);
    Alert *alert = AlertSeam::openAlerts().first();
    QCOMPARE(alert->spec(), deleteAlertSpec());
    alert->pressOk();
    QVERIFY(AlertSeam::openAlerts().isEmpty());
    QTRY_COMPARE(kit_->service->requests("DELETE", "/api/items/1").size(), 1);
    // The checks that follow are about things that must not happen, so the traffic has to settle
    // first.
    settle(*kit_->service);
    QTRY_VERIFY(consoleHas(R"({"message":"deleted"})"));
    // A single GET means that the delete did not reload the list, which is why the deleted item's
    // row is still there. The user gets no notification either; the reply goes to the console.
    QCOMPARE(kit_->service->requests("GET", "/api/items").size(), 1);
    QCOMPARE(page.table()->model()->rowCount(), 1);
    QVERIFY(Notifications::history().isEmpty());
}

void TestIteams::listLoadEndsWithoutReply()
{
    kit_->service->drop("GET", "/api/items");
    AllIteamPage page;
    // The page is busy from construction on. A lost reply has to clear that state too, or the
    // spinner would never end.
    QVERIFY(page.isBusy());
    QTRY_VERIFY(!page.isBusy());
    QCOMPARE(page.table()->model()->rowCount(), 0);
}

void TestIteams::listPhotosKeepTheirShapeAndColours_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("drawn");
    QTest::newRow("twice as wide as high") << QSize(160, 80) << QSize(40, 20);
    QTest::newRow("twice as high as wide") << QSize(80, 160) << QSize(10, 20);
    QTest::newRow("square") << QSize(100, 100) << QSize(20, 20);
    // At 20 high this photo would be 120 wide. It is limited to 60 instead, and its height follows
    // from its shape: 100 * 60 / 600 = 10. For the first row the height decides: 160 * 20 / 80 =
    // 40.
    QTest::newRow("six times as wide: fitted whole") << QSize(600, 100) << QSize(60, 10);
}

// The list draws a photo 20 high and as wide as its own shape asks, never cropped; and a
// two-colour PNG (one bit a pixel, a palette of red and blue) keeps its colours, where it once
// came out as a black and white checkerboard.
void TestIteams::listPhotosKeepTheirShapeAndColours()
{
    QFETCH(QSize, photo);
    QFETCH(QSize, drawn);
    // Red on the left half, blue on the right.
    QImage picture(photo, QImage::Format_Mono);
    // In a one-bit image setPixel takes an index into this table, not a colour: 0 is red and 1 is
    // blue. For a width of 160, columns 0 to 79 get index 0 and columns 80 to 159 get index 1.
    picture.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x)
            picture.setPixel(x, y, x < photo.width() / 2 ? 0 : 1);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.save(&buffer, "PNG"));
    // Reads the PNG back to make sure it is still one bit a pixel with two colours. If the encoder
    // widened the format, the rest of the test would pass without touching the case it is meant
    // for.
    const QImage decoded = QImage::fromData(png);
    QCOMPARE(decoded.format(), QImage::Format_Mono); // as the list's loader decodes it
    QCOMPARE(decoded.colorCount(), 2);

    // The size is part of the path, so each data row asks for its own picture.
    const QString path = QStringLiteral("/photos/%1x%2.png").arg(photo.width()).arg(photo.height());
    ReplyOptions image;
    image.contentType = "image/png";
    kit_->service->reply("GET", path, 200, png, image);
    Json row = itemJson(1, 2, 10);
    row["photo"] = (kit_->service->url().toString() + path).toStdString();
    kit_->service->reply("GET", "/api/items", 200, Json::array({row}));
    AllIteamPage page;
    page.resize(1083, 600);
    page.show();
    // The cell is grabbed and measured below, so the window has to be on screen and laid out
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    DataTable *table = page.table();
    QTRY_COMPARE(table->model()->rowCount(), 1);
    // Column 4 is Photo, as the header check in listPage shows.
    const QModelIndex cell = table->model()->index(0, 4);
    // The row appears before its picture, which needs a request of its own, hence a second wait.
    QTRY_VERIFY(!table->tableDelegate()->cellPicture(cell).isNull());
    QCOMPARE(table->tableDelegate()->cellPicture(cell).size(), drawn);

    // What the cell paints: red and blue only where the photo stands, at its size, red on the
    // left, blue on the right.
    const QImage shot = table->viewport()->grab().toImage();
    // The limits allow slight changes from scaling, yet leave out white, grey and black, so the
    // cell's background and any grid lines are not counted.
    const auto isRed
        = [](const QColor &c) { return c.red() > 200 && c.green() < 50 && c.blue() < 50; };
    const auto isBlue
        = [](const QColor &c) { return c.blue() > 200 && c.red() < 50 && c.green() < 50; };
    QRect painted;
    int reds = 0;
    int blues = 0;
    const QRect area = table->visualRect(cell);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            reds += isRed(c);
            blues += isBlue(c);
            // Grows a bounding box around the coloured pixels. It starts as a null rectangle, and
            // uniting that with the first pixel gives the pixel itself.
            if (isRed(c) || isBlue(c))
                painted |= QRect(x, y, 1, 1);
        }
    }
    // Cropping or stretching the photo would change the size of this box, even if the picture held
    // by the delegate had the right size.
    QCOMPARE(painted.size(), drawn);
    QVERIFY(reds > 0 && blues > 0);
    // Samples are taken a quarter and three quarters across, away from the middle where scaling
    // may blend the two colours. For a width of 40 the offsets are 10 and 30; for a width of 10
    // they are 2 and 7.
    const int middle = painted.center().y();
    QVERIFY(isRed(shot.pixelColor(painted.left() + drawn.width() / 4, middle)));
    QVERIFY(isBlue(shot.pixelColor(painted.left() + drawn.width() * 3 / 4, middle)));
}

void TestIteams::newItemForm()
{
    // The lists are awkward on purpose: a name used twice, and a category without a name, which
    // the menu shows as "null". No entry is dropped or merged.
    kit_->service->reply("GET", "/api/food-categories", 200,
        R"([{"id":1,"name":"Breakfast"},{"id":2},{"id":3,"name":"Breakfast"}])");
    kit_->service->reply("GET", "/api/food-types", 200,
        R"([{"id":10,"name":"Rice"},{"id":11,"name":"Tea"},{"id":12,"name":"Tea"}])", delayed(100));
    auto page = std::make_unique<NewIteamsPage>();
    page->show();
    // Checked before any events are processed, so the form must already be loading when it
    // appears.
    QVERIFY(page->isLoading());
    QVERIFY(page->loadingSpinner()->isVisibleTo(page.get()));
    QTRY_VERIFY(!page->isLoading());

    QCOMPARE(page->titleBar()->titleLabel()->text(), "New Iteam");
    QCOMPARE(page->typeField()->name(), "Food Type");
    QCOMPARE(page->categoryField()->name(), "Category");
    QCOMPARE(page->typeField()->options().hinttext, "Select Food Type");
    QCOMPARE(page->categoryField()->options().hinttext, "Select Category");
    QCOMPARE(menuItems(page->typeField()), (QStringList {"Rice", "Tea", "Tea"}));
    QCOMPARE(menuItems(page->categoryField()), (QStringList {"Breakfast", "null", "Breakfast"}));
    // A new form starts with no choice at all. The update page differs: an id it cannot find gives
    // an empty choice, as itemOfUnknownCategoryIsRefused shows.
    QCOMPARE(page->typeField()->currentChoice(), std::nullopt);
    for (TextFromPage *field : {page->nameField(), page->priceField(), page->descriptionField()})
        QCOMPARE(field->lineEdit()->placeholderText(), field->name());
    QCOMPARE(page->descriptionField()->name(), "Discription");
    QCOMPARE(page->saveButton()->button()->text(), "Save");
    QCOMPARE(page->photoBlock()->findChild<QLabel *>("PhotoBlockBar")->text(), "Iteam Photo");

    // Of two types bearing one name, the id of the one picked is kept.
    QVERIFY(pick(page->typeField(), "Tea", 1));
    QCOMPARE(page->foodTypeId(), std::optional<QString>("12"));
    QVERIFY(pick(page->typeField(), "Tea"));
    QCOMPARE(page->foodTypeId(), std::optional<QString>("11"));
    QVERIFY(pick(page->categoryField(), "Breakfast", 1));
    QCOMPARE(page->foodCategoryId(), std::optional<QString>("3"));
}

void TestIteams::newItemSaveOutcomes_data()
{
    QTest::addColumn<int>("status"); // 0: no reply
    // The prefix tells the two kinds of notification apart: a reply from the service, good or bad,
    // gives a plain one, and no reply gives a floating one.
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("200") << 200 << QStringList {"plain: Iteam Created Successfull"};
    QTest::newRow("422") << 422 << QStringList {"plain: Iteam Created Unsuccessfull"};
    // Whether the item was created is not known: the user is told so.
    QTest::newRow("no reply") << 0 << QStringList {"floating: " + crud::noReplyText()};
}

void TestIteams::newItemSaveOutcomes()
{
    QFETCH(int, status);
    QFETCH(QStringList, shown);
    serveChoices();
    if (status == 0)
        kit_->service->drop("POST", "/api/items");
    else
        kit_->service->reply("POST", "/api/items", status, R"({"message":"x"})", delayed(50));
    auto page = openForm<NewIteamsPage>();
    // Drinks has id 11 and Lunch has id 2, the values expected in the request below.
    fill(page.get(), "Drinks", "Lunch");

    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QVERIFY(page->isSaving());
    QTRY_VERIFY(!page->isSaving());
    // Waits on the notifications separately, since they need not be there at the moment isSaving()
    // turns false.
    QTRY_COMPARE(notificationTexts(), shown);
    const RecordedRequest r = kit_->service->requests("POST", "/api/items").first();
    QCOMPARE(fieldValues(r),
        (QStringList {"food_category_id=2", "food_type_id=11", "name=Tea", "description=Milk tea",
            "price=25"}));

    // The page keeps its texts and choices; another press sends another create.
    QCOMPARE(page->nameField()->text(), "Tea");
    QCOMPARE(page->typeField()->currentChoice(), std::optional<QString>("Drinks"));
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", "/api/items").size(), 2);
}

void TestIteams::choiceMatchingNoRecordSendsNothing()
{
    serveChoices();
    auto page = openForm<NewIteamsPage>();
    // The fields are typed one by one because fill() would also pick a food type, the very choice
    // this test leaves out.
    pagekit::type(page->nameField(), "Tea");
    pagekit::type(page->priceField(), "25");
    pagekit::type(page->descriptionField(), "Milk tea");
    QVERIFY(pick(page->categoryField(), "Lunch"));

    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    // Read straight after the click without waiting: the form checks its choices itself, before
    // any request is made.
    QCOMPARE(page->typeField()->errorLine()->text(), "Select Food Type");
    QVERIFY(page->typeField()->errorLine()->isVisibleTo(page.get()));
    // The category was picked, so it must not be marked along with the missing type.
    QVERIFY(!page->categoryField()->isInvalid());
    QVERIFY(!page->isSaving());
    settle(*kit_->service);
    QVERIFY(kit_->service->requests("POST", "/api/items").isEmpty());
}

void TestIteams::emptyTextFieldSendsNothing()
{
    serveChoices();
    auto page = openForm<NewIteamsPage>();
    fill(page.get(), "Rice", "Lunch");
    // Clears the price that fill() typed. The other fields stay valid, so the error can be traced
    // to this one.
    pagekit::type(page->priceField(), "");
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QCOMPARE(page->priceField()->errorText(), std::optional<QString>("Enter Price"));
    QVERIFY(!page->nameField()->isInvalid());
    settle(*kit_->service);
    QVERIFY(kit_->service->requests("POST", "/api/items").isEmpty());
}

void TestIteams::photoBelongsToOneVisit()
{
    serveChoices();
    kit_->service->reply("POST", "/api/items", 200, R"({"message":"x"})");
    kit_->service->reply("POST", "/api/items/7", 200, R"({"message":"x"})");
    {
        auto page = openForm<NewIteamsPage>();
        fill(page.get(), "Rice", "Lunch");
        // Decides what the next file dialog returns, so the click below needs nobody to answer it.
        // The empty list further down plays a cancelled dialog.
        FileDialogSeam::setNextFiles({photo_});
        QTest::mouseClick(page->photoBlock()->chooseButton(), Qt::LeftButton);
        QTRY_COMPARE(page->photoBlock()->text(), "dish one.png");
        // Within the visit the photo stays: both creates carry it; a cancel keeps it.
        QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
        QTRY_VERIFY(!page->isSaving());
        FileDialogSeam::setNextFiles({});
        QTest::mouseClick(page->photoBlock()->chooseButton(), Qt::LeftButton);
        // The console line shows that the cancel has been handled. Without this wait, the text
        // could be compared before the dialog's result reached the page.
        QTRY_VERIFY(consoleHas("image not select"));
        QCOMPARE(page->photoBlock()->text(), "dish one.png");
        QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
        QTRY_COMPARE(kit_->service->requests("POST", "/api/items").size(), 2);
        for (const RecordedRequest &r : kit_->service->requests("POST", "/api/items"))
            QCOMPARE(partLayout(r).last(), "photo=dish one.png");
    }
    // The next form, for another item, neither previews nor sends it.
    auto edit = openForm<EditIteamsPage>(item(7, 2, 10));
    // This page has its own photo block, which must start empty. The save after it proves the same
    // for the request: no photo part means that the update sends no new picture.
    QCOMPARE(edit->photoBlock()->text(), "");
    QVERIFY(!edit->previewsChosenPhoto());
    QTest::mouseClick(edit->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", "/api/items/7").size(), 1);
    const RecordedRequest r = kit_->service->requests("POST", "/api/items/7").first();
    QVERIFY(!r.part("photo"));
}

void TestIteams::untouchedUpdateSendsOwnIds()
{
    // The item's category 1 is named "Breakfast", and so is a later category 3: the item keeps
    // its own.
    kit_->service->reply("GET", "/api/food-categories", 200,
        R"([{"id":1,"name":"Breakfast"},{"id":2,"name":"Lunch"},{"id":3,"name":"Breakfast"}])");
    kit_->service->reply("GET", "/api/food-types", 200, types);
    kit_->service->reply("POST", "/api/items/5", 200, R"({"message":"x"})", delayed(50));
    auto page = openForm<EditIteamsPage>(item(5, 1, 11));

    // The update page has the same title as the form for a new item; the button's text and the
    // field name "Type" are what differ.
    QCOMPARE(page->titleBar()->titleLabel()->text(), "New Iteam");
    QCOMPARE(page->typeField()->name(), "Type");
    QCOMPARE(page->typeField()->currentChoice(), std::optional<QString>("Drinks"));
    // The shown name cannot tell category 1 from category 3. The request further down can, as it
    // must say food_category_id=1.
    QCOMPARE(page->categoryField()->currentChoice(), std::optional<QString>("Breakfast"));
    QCOMPARE(page->nameField()->text(), "Biryani");
    QCOMPARE(page->priceField()->text(), "350");
    QCOMPARE(page->descriptionField()->text(), "Chicken");
    QCOMPARE(page->saveButton()->button()->text(), "Update");

    // Nothing was touched before this click, so each value sent comes from the item itself, with
    // the ids matched by id and not by name.
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QVERIFY(page->isSaving());
    QTRY_VERIFY(!page->isSaving());
    QTRY_COMPARE(notificationTexts(), (QStringList {"plain: Iteam Update Successfull"}));
    const RecordedRequest r = kit_->service->requests("POST", "/api/items/5").first();
    QCOMPARE(fieldValues(r),
        (QStringList {"food_category_id=1", "food_type_id=11", "name=Biryani",
            "description=Chicken", "price=350", "_method=put"}));
    // Nothing is reloaded; the page stays.
    QCOMPARE(kit_->service->requests("GET", "/api/items").size(), 0);
}

void TestIteams::itemOfUnknownCategoryIsRefused()
{
    serveChoices();
    // No category has the id 99, so the form has no name to show for it, while type 10 is found
    // and shows Rice.
    auto page = openForm<EditIteamsPage>(item(5, 99, 10));
    QCOMPARE(page->categoryField()->currentChoice(), std::optional<QString>(""));
    QCOMPARE(page->typeField()->currentChoice(), std::optional<QString>("Rice"));
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    // The item's unknown id is not passed on to the service: the form refuses it the same way as a
    // choice never made.
    QCOMPARE(page->categoryField()->errorLine()->text(), "Select Category");
    QVERIFY(!page->isSaving());
    settle(*kit_->service);
    QVERIFY(kit_->service->requests("POST", "/api/items/5").isEmpty());

    // A pick mends it.
    kit_->service->reply("POST", "/api/items/5", 422, R"({"message":"x"})");
    QVERIFY(pick(page->categoryField(), "Lunch"));
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(notificationTexts(), (QStringList {"plain: Iteam Update Unsuccessfull"}));
    // The category id is the first field of the request, and 2 is the id of Lunch, so the pick has
    // replaced the unknown 99.
    QCOMPARE(
        kit_->service->requests("POST", "/api/items/5").first().formFields().first().second, "2");
}

void TestIteams::updatePreview()
{
    serveChoices();
    // The body need not be a picture, because the checks on the item's own photo look at its
    // source and height and not at its pixels.
    kit_->service->reply("GET", "/photos/biryani.png", 200, QByteArray("not a picture"));
    alliteam::Alliteam withPhoto = item(5, 2, 10);
    withPhoto.photo = kit_->service->url().toString() + "/photos/biryani.png";
    auto page = openForm<EditIteamsPage>(withPhoto);
    QVERIFY(!page->previewsChosenPhoto());
    QCOMPARE(page->itemPhoto()->source(), *withPhoto.photo);
    QCOMPARE(page->itemPhoto()->height(), 200);

    FileDialogSeam::setNextFiles({photo_});
    QTest::mouseClick(page->photoBlock()->chooseButton(), Qt::LeftButton);
    // Choosing a file switches the preview from the item's photo to the chosen one. That happens
    // after the click returns, so it is waited for.
    QTRY_VERIFY(page->previewsChosenPhoto());
    QCOMPARE(page->photoBlock()->text(), "dish one.png");
    QVERIFY(!page->chosenPhoto()->pixmap().isNull());
    QCOMPARE(page->chosenPhoto()->height(), 200);
}

void TestIteams::editPageNeedsItsItem()
{
    // A record of the wrong type must not produce an update page, which would have no item to fill
    // its fields or to name in its request. The unique_ptr takes ownership of whatever widget is
    // built.
    std::unique_ptr<QWidget> inert(
        PageTable::instance().build({QStringLiteral("EditIteamsPage"), QVariant(5)}));
    QVERIFY(!qobject_cast<EditIteamsPage *>(inert.get()));
    std::unique_ptr<QWidget> page(PageTable::instance().build(
        {QStringLiteral("EditIteamsPage"), QVariant::fromValue(item(5, 2, 10))}));
    QVERIFY(qobject_cast<EditIteamsPage *>(page.get()));
    // The list and the new form need no record, so an empty one is passed. The class name must
    // equal the name in the table, which also rules out a substitute widget.
    for (const char *name : {"AllIteamPage", "NewIteamsPage"}) {
        std::unique_ptr<QWidget> w(PageTable::instance().build({QString::fromLatin1(name), {}}));
        QCOMPARE(w->metaObject()->className(), name);
    }
}

// The tests create real widgets, so this needs the full application object.
QTEST_MAIN(TestIteams)
#include "tst_iteams.moc"
