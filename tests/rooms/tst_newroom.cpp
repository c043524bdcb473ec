/*
 * Drives the new-room page and its provider against a scripted service, and checks what the user
 * sees and what is sent. Building a page requests the room types at once, so a test scripts
 * replies first, opens the page, fills it and clicks save. It then compares the recorded multipart
 * POST, the notifications and the state of the form. Room type names and picked files are held by
 * the provider, not the page, and so pass from one page to the next within a test.
 */
#include "roomstestkit.h"

#include "rooms/newroompage.h"
#include "rooms/newroomprovider.h"
#include "rooms/newroomtype.h"
#include "ui/crud.h"
#include "ui/pagetitlebar.h"
#include "ui/photoblock.h"
#include "ui/spinner.h"
#include "ui/videolinks.h"

#include <QToolButton>

using namespace roomstest;

namespace {

// The null in the middle is deliberate: the dropdown is expected to list it as the text "null" in
// its place, not to skip it.
const QByteArray threeRoomTypes = R"([{"type":"Single"},{"type":null},{"type":"Suite"}])";

// The texts typed into the new-room form, by label.
const QList<QPair<QString, QString>> typedTexts = {
    {"Number", "305"},
    {"Situate", "Third floor"},
    {"Facing", "Sea"},
    {"Bed", "2"},
    {"Rent", "3500"},
    {"Area", "320"},
    {"Occupancy", "3"},
    {"Description", "Corner room"},
};

} // namespace

class TestNewRoom : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpProgram(); }
    // Gives each test a fresh service and an empty folder for photos; QTemporaryDir deletes the
    // folder and its files when it is destroyed in cleanup.
    void init()
    {
        kit_ = std::make_unique<Kit>();
        files_ = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        kit_.reset();
        files_.reset();
    }

    void typesLoadIntoDropdown();
    void typesLoadFailureEndsSpinner_data();
    void typesLoadFailureEndsSpinner();

    void createRequestOnTheWire_data();
    void createRequestOnTheWire();
    void createReplies_data();
    void createReplies();
    void unreadableFileSendsNothing();
    void secondSaveSendsTheSameAgain();
    void emptyRequiredFieldsSendNothing();
    void picksOutliveThePage();

private:
    // A page whose room types have loaded.
    std::unique_ptr<NewRoomPage> openPage();
    // Fills every field, "Single" as type and "Available" as bath.
    void fill(NewRoomPage *page);

    std::unique_ptr<Kit> kit_;
    std::unique_ptr<QTemporaryDir> files_;
};

// Scripts the reply before building the page, because the constructor already sends the request.
// The wait sits in a lambda since QTRY_VERIFY uses a plain return, which a function with a result
// does not allow.
std::unique_ptr<NewRoomPage> TestNewRoom::openPage()
{
    kit_->service->reply("GET", "/api/room-types", 200, threeRoomTypes);
    auto page = std::make_unique<NewRoomPage>();
    [&] { QTRY_VERIFY(!page->isLoading()); }();
    return page;
}

// Finds the text fields by their labels. Some labels differ from the names sent: "Bed" goes out as
// beds and "Rent" as rate.
void TestNewRoom::fill(NewRoomPage *page)
{
    for (const auto &[label, text] : typedTexts)
        type(field<TextFromPage>(page, label), text);
    QVERIFY(pick(page->typeField(), "Single"));
    QVERIFY(pick(page->bathField(), "Available"));
}

// Follows the first load, from the spinner to the filled dropdowns, and checks the request's
// headers and the order of the form.
void TestNewRoom::typesLoadIntoDropdown()
{
    kit_->service->reply("GET", "/api/room-types", 200, threeRoomTypes);
    NewRoomPage page;
    QCOMPARE(page.titleBar()->titleLabel()->text(), "New Room");
    QVERIFY(page.isLoading()); // the spinner stands in place of the form
    QVERIFY(Registry::instance().get<NewRoomProvider>()->busy());
    QTRY_VERIFY(!page.isLoading());

    QCOMPARE(page.typeField()->options().items, (QStringList {"Single", "null", "Suite"}));
    QCOMPARE(page.bathField()->options().items, (QStringList {"Available", "Not Available"}));
    const RecordedRequest r = kit_->service->lastRequest();
    QCOMPARE(r.path, "/api/room-types");
    QCOMPARE(r.header("content-type"), "application/json");
    QCOMPARE(r.header("accept"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());

    // The fields stand in the order of the form: three rows of three, then the description.
    QStringList names;
    // This is the order on screen. The request has its own order, in which description comes
    // before occupancy.
    for (FormField *f : page.form()->fields())
        names.append(f->name());
    QCOMPARE(names,
        (QStringList {"Number", "Type", "Situate", "Facing", "Bed", "Rent", "Area", "Bath",
            "Occupancy", "Description"}));
}

// Three ways to fail: an error status, a reply whose type is a number instead of a string, and a
// closed connection. With drop set, status and body are not used.
void TestNewRoom::typesLoadFailureEndsSpinner_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("drop");
    QTest::newRow("status 500") << 500 << QByteArray("error") << false;
    QTest::newRow("type as number") << 200 << QByteArray(R"([{"type":4}])") << false;
    QTest::newRow("no reply") << 0 << QByteArray() << true;
}

// Loads the types once with success, then opens a second page whose load fails. The spinner must
// end in all cases.
void TestNewRoom::typesLoadFailureEndsSpinner()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, drop);

    openPage().reset(); // the names of a first, good load
    if (drop)
        kit_->service->drop("GET", "/api/room-types");
    else
        kit_->service->reply("GET", "/api/room-types", status, body);
    NewRoomPage page;
    QTRY_VERIFY(!page.isLoading());
    QTRY_VERIFY(!Registry::instance().get<NewRoomProvider>()->busy());
    // The second page never received any names itself, so these are the ones kept from the first
    // load; a failed load must not clear them.
    QCOMPARE(page.typeField()->options().items, (QStringList {"Single", "null", "Suite"}));
}

// The video id is taken from the "v=" part of a link, and of two such parts the last one counts:
// "x?v=a1&v=b2" gives "b2". An empty link gives an empty id, which is still sent.
void TestNewRoom::createRequestOnTheWire_data()
{
    QTest::addColumn<bool>("withDisplayPhoto");
    QTest::addColumn<int>("photoCount");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("videoIds");

    QTest::newRow("display photo, three photos, two links")
        << true << 3 << QStringList {"https://youtu.be/watch?v=abc123", "x?v=a1&v=b2"}
        << QStringList {"abc123", "b2"};
    QTest::newRow("no display photo, one photo, one empty link")
        << false << 1 << QStringList {""} << QStringList {""};
    QTest::newRow("nothing picked, two empty links")
        << false << 0 << QStringList {"", ""} << QStringList {"", ""};
}

// Builds the request through the page as a user would, then checks its parts for order, names,
// file names and contents.
void TestNewRoom::createRequestOnTheWire()
{
    QFETCH(bool, withDisplayPhoto);
    QFETCH(int, photoCount);
    QFETCH(QStringList, links);
    QFETCH(QStringList, videoIds);

    kit_->service->reply("POST", "/api/rooms", 200, QByteArray(R"({"message":"Room Created"})"));
    auto page = openPage();
    fill(page.get());
    // The page starts with one link field, so the loop starts at 1: two links need one click on
    // plus.
    for (int i = 1; i < links.size(); ++i)
        QTest::mouseClick(page->videoLinks()->plusButton(), Qt::LeftButton);
    for (int i = 0; i < links.size(); ++i)
        QTest::keyClicks(page->videoLinks()->linkFields().at(i), links.at(i));

    auto *holder = Registry::instance().get<NewRoomProvider>();
    if (withDisplayPhoto) {
        // The file lies in a subfolder, but only its own name, "front.jpg", is shown and later
        // sent.
        FileDialogSeam::setNextFiles({writeFile(*files_, "display/front.jpg", "FRONT")});
        QTest::mouseClick(page->displayPhotoBlock()->chooseButton(), Qt::LeftButton);
        QTRY_COMPARE(page->displayPhotoBlock()->text(), "front.jpg");
    }
    // Each photo gets its own content, "PHOTO0", "PHOTO1" and so on, so the checks below can tell
    // whether a file ended up under the wrong index.
    QStringList photoPaths;
    for (int i = 0; i < photoCount; ++i)
        photoPaths.append(writeFile(
            *files_, QStringLiteral("photos/p%1.png").arg(i), "PHOTO" + QByteArray::number(i)));
    QCOMPARE(page->roomPhotoBlock()->text(), "");
    if (photoCount > 0) {
        FileDialogSeam::setNextFiles(photoPaths);
        QTest::mouseClick(page->roomPhotoBlock()->chooseButton(), Qt::LeftButton);
        // For room photos the block shows how many were picked, not their names, and it is empty
        // rather than "0" before a pick.
        QTRY_COMPARE(page->roomPhotoBlock()->text(), QString::number(photoCount));
        QCOMPARE(holder->roomPhotos(), photoPaths);
    }

    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QVERIFY(kit_->service->waitForRequests("POST", "/api/rooms", 1));
    const RecordedRequest r = kit_->service->requests("POST", "/api/rooms").first();

    // The expected order of the parts: ten fixed fields, the video ids, the display photo and then
    // the room photos, with files written as name=filename. In the first row that makes 10 + 2 + 1
    // + 3 = 16 parts, in the last 10 + 2 = 12.
    QStringList expected {"number", "type", "situate", "facing", "beds", "rate", "area", "bath",
        "description", "occupancy"};
    for (int i = 0; i < videoIds.size(); ++i)
        expected.append(QStringLiteral("video[%1]").arg(i));
    if (withDisplayPhoto)
        expected.append("display_photo=front.jpg");
    for (int i = 0; i < photoCount; ++i)
        expected.append(QStringLiteral("photo[%1]=p%1.png").arg(i));
    QCOMPARE(partLayout(r), expected);

    const QList<QPair<QString, QString>> fields = r.formFields();
    QCOMPARE(fields.mid(0, 10),
        (QList<QPair<QString, QString>> {{"number", "305"}, {"type", "Single"},
            {"situate", "Third floor"}, {"facing", "Sea"}, {"beds", "2"}, {"rate", "3500"},
            {"area", "320"}, {"bath", "Available"}, {"description", "Corner room"},
            {"occupancy", "3"}}));
    // The video ids follow the ten fixed fields, so in the first row they stand at 10 and 11.
    for (int i = 0; i < videoIds.size(); ++i)
        QCOMPARE(fields.at(10 + i).second, videoIds.at(i));
    // Files go out with the general binary type, whether they are .jpg or .png.
    for (const MultipartPart &part : r.parts) {
        if (part.hasFilename)
            QCOMPARE(part.contentType, "application/octet-stream");
    }
    if (withDisplayPhoto)
        QCOMPARE(r.part("display_photo")->data, "FRONT");
    for (int i = 0; i < photoCount; ++i)
        QCOMPARE(r.part(QStringLiteral("photo[%1]").arg(i).toUtf8())->data,
            "PHOTO" + QByteArray::number(i));

    // Only the start is compared, as the boundary after it is not fixed.
    QVERIFY(r.header("content-type").startsWith("multipart/form-data; boundary="));
    QCOMPARE(r.header("accept"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
}

// The "floating" texts tell what the service or the connection had to say, the "plain" ones are
// the page's own words. The page adds its words only when the outcome is known.
void TestNewRoom::createReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("created") << 200 << QByteArray(R"({"message":"Room Created Successfully"})")
                             << false
                             << QStringList {"floating: Room Created Successfully",
                                    "plain: Room Created Successfull"};
    // When the reply has errors they are shown in place of its message, all in one text with the
    // field names.
    QTest::newRow("refused with errors")
        << 422
        << QByteArray(R"({"message":"The given data was invalid.","errors":)"
                      R"({"number":["The number has already been taken."],"rate":["Too low."]}})")
        << false
        << QStringList {
               "floating: {number: [The number has already been taken.], rate: [Too low.]}",
               "plain: Room Created Unsuccessfull"};
    // A success that names no outcome: whether the room was stored is not known, and the page's
    // words do not say it was.
    QTest::newRow("200 without message")
        << 200 << QByteArray("{}") << false
        << QStringList {"floating: " + crud::unreadableReplyText()};
    // The body cannot be read, but the status 500 already says that the room was refused, so the
    // page may report failure here.
    QTest::newRow("reply not JSON")
        << 500 << QByteArray("<h1>Server Error</h1>") << false
        << QStringList {"floating: " + crud::refusedText(500), "plain: Room Created Unsuccessfull"};
    // Whether the room was stored is not known: the shared notice says so, and nothing says that
    // it failed.
    QTest::newRow("200 not JSON") << 200 << QByteArray("OK") << false
                                  << QStringList {"floating: " + crud::unreadableReplyText()};
    QTest::newRow("no reply") << 0 << QByteArray() << true
                              << QStringList {"floating: " + crud::noReplyText()};
}

// Saves a filled form once for each kind of reply and compares the notifications in their order.
void TestNewRoom::createReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, drop);
    QFETCH(QStringList, shown);

    if (drop)
        kit_->service->drop("POST", "/api/rooms");
    else
        kit_->service->reply("POST", "/api/rooms", status, body);
    auto page = openPage();
    fill(page.get());
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    // The click itself must start the saving state, before any reply is handled.
    QVERIFY(page->isSaving());
    QTRY_VERIFY(!page->isSaving());
    QTRY_COMPARE(notificationTexts(), shown);
    // Nothing is cleared and nothing else is asked for.
    QCOMPARE(field<TextFromPage>(page.get(), "Number")->text(), "305");
    QCOMPARE(page->typeField()->currentChoice(), std::optional<QString>("Single"));
    // Lists method and path in the order the requests came in. Removing duplicates keeps the first
    // of each, so the order can still be compared; a reload of the types after the save would not
    // show up as a new entry.
    QStringList asked;
    for (const RecordedRequest &r : kit_->service->requests())
        asked.append(r.method + ' ' + r.path);
    asked.removeDuplicates(); // a dropped connection is retried once by the network layer
    QCOMPARE(asked, (QStringList {"GET /api/room-types", "POST /api/rooms"}));
}

// The path is only put together, and no file is created there. Picking it works all the same,
// because the file is read at the time of saving; the save then fails before a request is sent.
void TestNewRoom::unreadableFileSendsNothing()
{
    auto page = openPage();
    fill(page.get());
    FileDialogSeam::setNextFiles({files_->filePath("gone.jpg")});
    QTest::mouseClick(page->displayPhotoBlock()->chooseButton(), Qt::LeftButton);
    QTRY_COMPARE(page->displayPhotoBlock()->text(), "gone.jpg");

    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_VERIFY(!page->isSaving());
    QTRY_COMPARE(notificationTexts(),
        (QStringList {"floating: gone.jpg cannot be read", "plain: Room Created Unsuccessfull"}));
    QCOMPARE(kit_->service->requests("POST", "/api/rooms").size(), 0);
    QTRY_VERIFY(consoleHas("gone.jpg"));
}

// A save leaves fields, links and picked files in place, so a second click must send an equal
// request.
void TestNewRoom::secondSaveSendsTheSameAgain()
{
    kit_->service->reply("POST", "/api/rooms", 200, QByteArray(R"({"message":"ok"})"));
    auto page = openPage();
    fill(page.get());
    QTest::mouseClick(page->videoLinks()->plusButton(), Qt::LeftButton);
    QTest::keyClicks(page->videoLinks()->linkFields().at(0), "watch?v=one");
    QTest::keyClicks(page->videoLinks()->linkFields().at(1), "watch?v=two");
    FileDialogSeam::setNextFiles(
        {writeFile(*files_, "a.png", "A"), writeFile(*files_, "b.png", "B")});
    QTest::mouseClick(page->roomPhotoBlock()->chooseButton(), Qt::LeftButton);
    QTRY_COMPARE(page->roomPhotoBlock()->text(), "2");

    // Waiting for the first save to end lets the second click start a save of its own.
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
        QTRY_VERIFY(!page->isSaving());
    }
    const QList<RecordedRequest> posts = kit_->service->requests("POST", "/api/rooms");
    QCOMPARE(posts.size(), 2);
    QCOMPARE(posts.at(1).formFields(), posts.at(0).formFields());
    QCOMPARE(partLayout(posts.at(1)), partLayout(posts.at(0)));
    QCOMPARE(page->videoIds(), (QStringList {"one", "two"}));
    // The photos keep the order in which they were picked, so b.png has index 1.
    QVERIFY(partLayout(posts.at(0)).contains("photo[1]=b.png"));
}

// Saves an untouched form. Area and Description are not in the expected list, so they may stay
// empty.
void TestNewRoom::emptyRequiredFieldsSendNothing()
{
    auto page = openPage();
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QStringList invalid;
    for (FormField *f : page->form()->fields()) {
        if (f->isInvalid()) {
            invalid.append(f->name());
            // The error text is present but empty: the field is marked as invalid without a
            // message. A missing text would be std::nullopt and fail here.
            QCOMPARE(f->errorText(), std::optional<QString>(QString()));
        }
    }
    QCOMPARE(invalid,
        (QStringList {"Number", "Type", "Situate", "Facing", "Bed", "Rent", "Bath", "Occupancy"}));
    QVERIFY(!page->isSaving());
    // Gives the event loop a turn, so that a request started by the click could still reach the
    // count below.
    QTest::qWait(0);
    QCOMPARE(kit_->service->requests("POST", "/api/rooms").size(), 0);
}

// The inner block destroys the first page before the second is built, so the choice can only have
// survived in the provider.
void TestNewRoom::picksOutliveThePage()
{
    {
        auto page = openPage();
        // The file need not exist, as picking only records its path and this test never saves.
        FileDialogSeam::setNextFiles({"/tmp/one.jpg"});
        QTest::mouseClick(page->displayPhotoBlock()->chooseButton(), Qt::LeftButton);
        QTRY_COMPARE(page->displayPhotoBlock()->text(), "one.jpg");
        // A cancelled pick keeps the former choice.
        FileDialogSeam::setNextFiles({});
        QTest::mouseClick(page->displayPhotoBlock()->chooseButton(), Qt::LeftButton);
        // This line in the console shows that the cancelled pick has been handled; without the
        // wait, the next check could pass too early.
        QTRY_VERIFY(consoleHas("image not select"));
        QCOMPARE(page->displayPhotoBlock()->text(), "one.jpg");
    }
    auto page = openPage();
    QCOMPARE(page->displayPhotoBlock()->text(), "one.jpg");
    // The new page starts with empty fields and one link field.
    QCOMPARE(field<TextFromPage>(page.get(), "Number")->text(), "");
    QCOMPARE(page->videoLinks()->linkCount(), 1);
}

QTEST_MAIN(TestNewRoom)
#include "tst_newroom.moc"
