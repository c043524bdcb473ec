/*
 * Opens the room update page on a scripted service, works its widgets as a clerk would, and
 * compares what it shows, what it sends and what it loads again afterwards. init scripts the room
 * types, rooms 5 and 6 and the room list; tests that save or delete add the reply to that request
 * before they open a page. Picked photos and the loaded room are held outside the page, so several
 * tests open two pages in a row to see what carries over. Where requests are counted, the room
 * load made by opening the page is part of the count.
 */
#include "roomstestkit.h"

#include "rooms/allrommsprovider.h"
#include "rooms/newroomprovider.h"
#include "rooms/updateroompage.h"
#include "ui/crud.h"
#include "ui/elidedlabel.h"
#include "ui/imageloader.h"
#include "ui/leftoutline.h"
#include "ui/mediastrip.h"
#include "ui/outcomecheck.h"
#include "ui/pagetitlebar.h"
#include "ui/photoblock.h"
#include "ui/videolinks.h"

#include <QToolButton>

using namespace roomstest;

namespace {

// Room 5 with two photos (the second without an address) and three videos (the third without
// an id); its bath, area and rate are missing.
const QByteArray room5
    = R"({"room":{"id":5,"hotel_id":1,"number":"305","type":"Suite","beds":"2","rate":null,)"
      R"("facing":"Sea","situate":"Third floor","area":null,"description":"Corner room",)"
      R"("photo":null,"occupancy":3},)"
      R"("roomVideos":[{"id":11,"hotel_id":1,"room_id":5,"video":"abc123"},)"
      R"({"id":12,"hotel_id":1,"room_id":5,"video":"x/y"},)"
      R"({"hotel_id":1,"room_id":5,"video":"zz9"}],)"
      R"("roomPhotos":[{"id":21,"hotel_id":1,"room_id":5,"photo":"http://127.0.0.1:9/p.jpg"},)"
      R"({"id":22,"hotel_id":1,"room_id":5}]})";
// The counterpart of room 5: rate, area and bath are set and both media lists are empty. Its
// number 401 also tells the two rooms apart when one page follows the other.
const QByteArray room6
    = R"({"room":{"id":6,"number":"401","type":"Single","beds":"1","rate":900,"facing":"Hill",)"
      R"("situate":"Fourth floor","area":"200","bath":"Available","description":null,)"
      R"("occupancy":1},"roomVideos":[],"roomPhotos":[]})";

// Answers "<no field>" instead of following a null pointer, so a missing field shows up as a
// readable mismatch. anotherRoomIsNeverOffered relies on that text to prove that the form is gone.
QString textOf(QWidget *page, const QString &label)
{
    TextFromPage *f = field<TextFromPage>(page, label);
    return f ? f->text() : QStringLiteral("<no field>");
}

} // namespace

// Qt Test runs init and cleanup around each test function and each data row, so the service and
// its record of requests start afresh and the counts below never include another row's requests.
class TestUpdateRoom : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpProgram(); }
    void init()
    {
        kit_ = std::make_unique<Kit>();
        files_ = std::make_unique<QTemporaryDir>();
        kit_->service->reply(
            "GET", "/api/room-types", 200, QByteArray(R"([{"type":"Single"},{"type":"Suite"}])"));
        kit_->service->reply("GET", "/api/rooms/5", 200, room5);
        kit_->service->reply("GET", "/api/rooms/6", 200, room6);
        // The list can be empty because these tests count how often it is loaded after an update
        // or a delete, and never look at its rows.
        kit_->service->reply("GET", "/api/rooms", 200, QByteArray("[]"));
    }
    void cleanup()
    {
        // The kit goes before the directory, so the picked files still exist while the kit is torn
        // down.
        kit_.reset();
        files_.reset();
    }

    void prefillFromTheRoom();
    void updateRequestOnTheWire();
    void updateReplies_data();
    void updateReplies();
    void anUpdateNotKnownWaitsForTheRoom_data();
    void anUpdateNotKnownWaitsForTheRoom();
    void noLinkSendsOneEmptyVideo();
    void anotherRoomIsNeverOffered_data();
    void anotherRoomIsNeverOffered();
    void stripsShowPhotosAndVideos();
    void roomWithoutMediaShowsEmptyStrips();
    void deleteMedia_data();
    void deleteMedia();
    void pickedPhotosCarryOverToTheNextRoom();
    void backArrowShowsPreviousPage();

private:
    std::unique_ptr<UpdateroomPage> openPage(qint64 id);
    std::unique_ptr<Kit> kit_;
    std::unique_ptr<QTemporaryDir> files_;
};

// Builds the page and runs the event loop until its load has ended, well or badly: the caller
// still has to ask hasRoom where that matters.
std::unique_ptr<UpdateroomPage> TestUpdateRoom::openPage(qint64 id)
{
    auto page = std::make_unique<UpdateroomPage>(id);
    // On a timeout QTRY_VERIFY leaves its function with a plain return, which would not compile in
    // one that returns a page; the lambda gives it a void function to leave. The failure is
    // recorded, but openPage still returns the page and the caller goes on.
    [&] { QTRY_VERIFY(!page->isLoading()); }();
    return page;
}

void TestUpdateRoom::prefillFromTheRoom()
{
    // Built here rather than through openPage, which would return too late to see that the page
    // counts as loading straight after construction.
    auto page = std::make_unique<UpdateroomPage>(5);
    QVERIFY(page->isLoading());
    QTRY_VERIFY(!page->isLoading());
    QCOMPARE(page->titleBar()->titleLabel()->text(), "Update room");
    QVERIFY(page->hasRoom());

    QCOMPARE(textOf(page.get(), "Room Number"), "305");
    QCOMPARE(page->typeField()->currentChoice(), std::optional<QString>("Suite"));
    QCOMPARE(textOf(page.get(), "Situate"), "Third floor");
    QCOMPARE(textOf(page.get(), "Facing"), "Sea");
    QCOMPARE(textOf(page.get(), "Bed"), "2");
    QCOMPARE(textOf(page.get(), "Rent"), "null"); // a missing rate reads "null"
    QCOMPARE(textOf(page.get(), "Area"), ""); // a missing area is empty
    // An optional holding an empty string is not an empty optional: the missing bath has to count
    // as a choice already made, not as nothing chosen.
    QCOMPARE(page->bathField()->currentChoice(), std::optional<QString>("")); // chosen: ""
    QCOMPARE(textOf(page.get(), "Occupancy"), "3");
    QCOMPARE(textOf(page.get(), "Description"), "Corner room");
    // The choices come from /api/room-types and not from the room, so the end of the room's load
    // says nothing about them and they are waited for separately.
    QTRY_COMPARE(page->typeField()->options().items, (QStringList {"Single", "Suite"}));

    QStringList names;
    // Pins the order on the page, which differs from the order on the wire: here Rent comes before
    // Area, while updateRequestOnTheWire expects rate after occupancy.
    for (FormField *f : page->form()->fields())
        names.append(f->name());
    QCOMPARE(names,
        (QStringList {"Room Number", "Type", "Situate", "Facing", "Bed", "Rent", "Area", "Bath",
            "Occupancy", "Description"}));
}

// Edits some fields and leaves the others alone, so the expected body mixes new values (Top floor,
// Single) with ones prefilled from room 5 (305, Sea, Corner room).
void TestUpdateRoom::updateRequestOnTheWire()
{
    kit_->service->reply("POST", "/api/rooms/5", 200, QByteArray(R"({"message":"Updated"})"));
    auto page = openPage(5);
    type(field<TextFromPage>(page.get(), "Situate"), "Top floor");
    QVERIFY(pick(page->typeField(), "Single"));
    // Two links are typed below, at indexes 0 and 1, so the plus button is pressed first. One is a
    // watch address and one a bare id; both must be sent as the id alone, "new1" and "new2".
    QTest::mouseClick(page->videoLinks()->plusButton(), Qt::LeftButton);
    QTest::keyClicks(page->videoLinks()->linkFields().at(0), "watch?v=new1");
    QTest::keyClicks(page->videoLinks()->linkFields().at(1), "new2");

    // One name has a space and both files sit in a subfolder: the parts must carry "room a.jpg"
    // and "b.jpg", with the space kept and the folder dropped.
    const QStringList photos {
        writeFile(*files_, "in/room a.jpg", "AAA"), writeFile(*files_, "in/b.jpg", "BBB")};
    // The seam stands in for the file dialog, so the files have to be set before the click that
    // opens it.
    FileDialogSeam::setNextFiles(photos);
    QTest::mouseClick(page->roomPhotoBlock()->chooseButton(), Qt::LeftButton);
    // The block shows how many photos are picked, not their names. Waiting for it also makes sure
    // both files have been taken before the next dialog is prepared.
    QTRY_COMPARE(page->roomPhotoBlock()->text(), "2");
    // A display photo chosen here goes to the new-room form; the update carries none.
    FileDialogSeam::setNextFiles({writeFile(*files_, "front.jpg", "F")});
    QTest::mouseClick(page->displayPhotoBlock()->chooseButton(), Qt::LeftButton);
    QTRY_COMPARE(Registry::instance().get<NewRoomProvider>()->displayPhotoName(), "front.jpg");
    QCOMPARE(page->displayPhotoBlock()->text(), "");

    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QVERIFY(kit_->service->waitForRequests("POST", "/api/rooms/5", 1));
    const RecordedRequest r = kit_->service->requests("POST", "/api/rooms/5").first();
    // The list compares order as well as values: ten form fields, then _method, then one video
    // field per link, thirteen in all. The request travels as a POST, and _method names the put
    // that is meant.
    QCOMPARE(r.formFields(),
        (QList<QPair<QString, QString>> {{"number", "305"}, {"type", "Single"},
            {"situate", "Top floor"}, {"facing", "Sea"}, {"beds", "2"}, {"area", ""}, {"bath", ""},
            {"occupancy", "3"}, {"rate", "null"}, {"description", "Corner room"},
            {"_method", "put"}, {"video[0]", "new1"}, {"video[1]", "new2"}}));
    // Skips the thirteen fields checked above, leaving the file parts. They must come last and be
    // numbered from 0 in the order the files were picked.
    QCOMPARE(partLayout(r).mid(13), (QStringList {"photo[0]=room a.jpg", "photo[1]=b.jpg"}));
    QCOMPARE(r.part("photo[0]")->data, "AAA");
    QCOMPARE(r.part("photo[1]")->contentType, "application/octet-stream");
    QVERIFY(!r.part("display_photo"));
    // The boundary is free to differ from one request to the next, so the header is compared only
    // up to it.
    QVERIFY(r.header("content-type").startsWith("multipart/form-data; boundary="));
    QCOMPARE(r.header("accept"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
}

void TestUpdateRoom::updateReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("drop");
    // The page's own text, without the "plain: " prefix that updateReplies puts before it. It is
    // empty in the row without a reply, where the expected notice comes from crud::noReplyText
    // instead.
    QTest::addColumn<QString>("shown");

    QTest::newRow("updated") << 200 << QByteArray(R"({"message":"Room Updated"})") << false
                             << "Room Update Successfull";
    QTest::newRow("refused with errors")
        << 422 << QByteArray(R"({"errors":{"number":["The number has already been taken."]}})")
        << false << "Room Update Unsuccessfull";
    QTest::newRow("reply not JSON")
        << 500 << QByteArray("<h1>Server Error</h1>") << false << "Room Update Unsuccessfull";
    // Whether the room changed is not known: only the shared notice says so.
    QTest::newRow("no reply") << 0 << QByteArray() << true << QString();
}

void TestUpdateRoom::updateReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, drop);
    QFETCH(QString, shown);

    // The outcome is scripted before the page opens, so it is in place when the save is clicked. A
    // dropped request gets no reply at all, which is why that row's status and body go unused.
    if (drop)
        kit_->service->drop("POST", "/api/rooms/5");
    else
        kit_->service->reply("POST", "/api/rooms/5", status, body);
    auto page = openPage(5);
    // Room 5 has no bath, so the reload after the save brings none. A form refilled from the
    // reload would lose "Available", and the last check of this test would catch it.
    QVERIFY(pick(page->bathField(), "Available"));
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    // Checked without running the event loop: the page has to count as saving as soon as the click
    // returns.
    QVERIFY(page->isSaving());
    QTRY_VERIFY(!page->isSaving());
    // Only the page's fixed text; the reply's own texts go to the debug console. Without a reply
    // only the shared notice.
    QTRY_COMPARE(notificationTexts(),
        QStringList {drop ? "floating: " + crud::noReplyText() : "plain: " + shown});
    if (!drop)
        QTRY_VERIFY(consoleHas(QString::fromUtf8(body)));

    // Then the room and the room list are loaded again, in that order; the form keeps its entries.
    QTRY_COMPARE(kit_->service->requests("GET", "/api/rooms").size(), 1);
    // The list load waited for above is the last of the three, so by now the log holds the save
    // and the room's reload too. Comparing the last three entries leaves out the loads made while
    // opening.
    QStringList order;
    for (const RecordedRequest &r : kit_->service->requests())
        order.append(r.method + ' ' + r.path);
    QCOMPARE(
        order.last(3), (QStringList {"POST /api/rooms/5", "GET /api/rooms/5", "GET /api/rooms"}));
    QCOMPARE(page->bathField()->currentChoice(), std::optional<QString>("Available"));
}

void TestUpdateRoom::anUpdateNotKnownWaitsForTheRoom_data()
{
    QTest::addColumn<bool>("reloadFails"); // the room's first load after the update is refused
    QTest::newRow("the room answers") << false;
    QTest::newRow("the room is refused, then Reload") << true;
}

// Covers both ways out of an update without a reply. In one row the room's reload is held back and
// then released; in the other it is refused and the clerk presses "Reload". Both must end with
// "Update" able to send again.
void TestUpdateRoom::anUpdateNotKnownWaitsForTheRoom()
{
    QFETCH(bool, reloadFails);
    kit_->service->drop("POST", "/api/rooms/5");
    auto page = openPage(5);
    page->resize(1000, 1400);
    // The page is shown because isVisible, used further down, is false for any widget whose window
    // is hidden, whatever its own state.
    page->show();
    QVERIFY(pick(page->bathField(), "Available"));
    // Photos picked go with the update: sent twice they would be stored twice.
    const QString photo = writeFile(*files_, "new.jpg", "N");
    FileDialogSeam::setNextFiles({photo});
    QTest::mouseClick(page->roomPhotoBlock()->chooseButton(), Qt::LeftButton);
    QTRY_VERIFY(!page->roomPhotoBlock()->text().isEmpty());
    const auto loads = [this] { return kit_->service->requests("GET", "/api/rooms/5").size(); };
    // Opening the page has already loaded the room, so the reload is recognised by the count
    // rising above this number.
    const qsizetype before = loads();
    // The handler outlives this statement and runs once per request, so it shares these flags with
    // the test, which changes later answers by flipping them. Exactly one is true at the start:
    // hold when the room is to answer, refuse when it is to fail.
    auto hold = std::make_shared<bool>(!reloadFails);
    auto refuse = std::make_shared<bool>(reloadFails);
    kit_->service->replyWith("GET", "/api/rooms/5", [hold, refuse](const RecordedRequest &) {
        if (*refuse)
            return HttpResponse::json(500, Json {{"message", "Server Error"}});
        HttpResponse r = HttpResponse::text(200, room5, "application/json");
        // A held reply stays with the service until release is called, which keeps the page in its
        // checking state for as long as the test needs.
        r.held = *hold;
        return r;
    });
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: " + crud::noReplyText()});
    // The update may be stored, photos and all: the room is loaded again, and "Update" waits.
    QTRY_VERIFY(loads() > before);
    if (!reloadFails) {
        QTRY_VERIFY(page->outcomeCheck()->isChecking());
        QVERIFY(page->saveButton()->isBusy());
        // Emitting the signal bypasses whatever the busy button does with a mouse press, so it is
        // the page itself that has to turn the second update away. The count must stay at 1.
        Q_EMIT page->saveButton()->clicked();
        pagekit::settle(*kit_->service);
        QCOMPARE(kit_->service->requests("POST", "/api/rooms/5").size(), 1);
        *hold = false;
        // The flag is cleared first so that later loads of the room are answered at once. The
        // result of 1 says that exactly one load was waiting.
        QCOMPARE(kit_->service->release("GET", "/api/rooms/5"), 1);
    } else {
        QTRY_COMPARE(page->outcomeCheck()->heading()->text(),
            QStringLiteral("This room could not be loaded, so it is not known whether this update "
                           "was saved."));
        QVERIFY(page->outcomeCheck()->reloadButton()->isVisible());
        *refuse = false;
        QTest::mouseClick(page->outcomeCheck()->reloadButton(), Qt::LeftButton);
    }
    // Once the room answered, the strips show it as the service holds it and "Update" can send.
    QTRY_VERIFY(!page->outcomeCheck()->isVisible());
    // The button is checked as well as the notice, because the click that follows can only send
    // once it is no longer busy.
    QTRY_VERIFY(!page->saveButton()->isBusy());
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QVERIFY(kit_->service->waitForRequests("POST", "/api/rooms/5", 2));
}

void TestUpdateRoom::noLinkSendsOneEmptyVideo()
{
    kit_->service->reply("POST", "/api/rooms/5", 200, QByteArray(R"({"message":"ok"})"));
    auto page = openPage(5);
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QVERIFY(kit_->service->waitForRequests("POST", "/api/rooms/5", 1));
    const RecordedRequest r = kit_->service->requests("POST", "/api/rooms/5").first();
    // The ten form fields come first, so what remains is _method and the video field. With no link
    // typed, one empty video[0] is still sent rather than none.
    QCOMPARE(fieldNames(r).mid(10), (QStringList {"_method", "video[0]"}));
    QCOMPARE(r.field("video[0]"), std::optional<QString>(""));
}

void TestUpdateRoom::anotherRoomIsNeverOffered_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("status 404") << 404 << QByteArray(R"({"message":"Not Found"})");
    // The status is 200, but the id is the text "6" where the other replies carry a number, so
    // this row fails in decoding and not by its status.
    QTest::newRow("cannot be decoded") << 200 << QByteArray(R"({"room":{"id":"6"}})");
}

void TestUpdateRoom::anotherRoomIsNeverOffered()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    // Loads room 5 and destroys that page at once. What it loaded stays behind in the shared
    // holder, which gives the failed load of room 6 something it could wrongly show.
    openPage(5).reset(); // the holder held room 5
    kit_->service->reply("GET", "/api/rooms/6", status, body);
    auto page = openPage(6);
    QVERIFY(!page->hasRoom());
    // In place of the form, the line and "Reload": nothing of room 5 is offered as room 6's.
    QVERIFY(page->isUnavailable());
    QCOMPARE(page->unavailableLabel()->text(), UpdateroomPage::unavailableText);
    QCOMPARE(textOf(page.get(), "Room Number"), "<no field>");
    QVERIFY(!page->photoStrip());

    // Called directly, since there is no form to click. No update may leave the page, neither for
    // room 6 nor for room 5, and both paths are counted.
    page->validationchack();
    pagekit::settle(*kit_->service);
    QCOMPARE(kit_->service->requests("POST", "/api/rooms/6").size(), 0);
    QCOMPARE(kit_->service->requests("POST", "/api/rooms/5").size(), 0);
}

void TestUpdateRoom::stripsShowPhotosAndVideos()
{
    auto page = openPage(5);
    MediaStrip *photos = page->photoStrip();
    QCOMPARE(photos->count(), 2);
    QCOMPARE(photos->height(), 150);
    QCOMPARE(photos->image(0)->source(), "http://127.0.0.1:9/p.jpg");
    QCOMPARE(photos->image(0)->size(), QSize(150, 150));
    QVERIFY(!photos->image(1)->pixmap().isNull()); // no address: the placeholder
    QVERIFY(photos->closeButton(0) && photos->closeButton(1));

    MediaStrip *videos = page->videoStrip();
    QCOMPARE(videos->height(), 170);
    QCOMPARE(videos->items().at(0).image, videoThumbnailUrl("abc123"));
    // The id "x/y" contains a slash. It must be encoded as %2F so that it stays one segment of the
    // thumbnail's path instead of splitting it in two.
    QVERIFY(videos->items().at(1).image.toString(QUrl::FullyEncoded).contains("/x%2Fy/"));
    QVERIFY(videos->closeButton(0) && videos->closeButton(1));
    // No id, nothing to delete: the video is not shown, and the page's line counts it.
    QCOMPARE(videos->count(), 2);
    // This page is never shown, so isVisible would be false here in any case. isVisibleTo asks
    // whether the line would appear once the page does.
    QVERIFY(page->leftOutLine()->isVisibleTo(page.get()));
    QCOMPARE(page->leftOutLine()->text(), leftOutText(1));
    // The loader refuses the token-bearing client: pictures never carry the Authorization header.
    QVERIFY(ImageLoader::isAllowed(videos->items().at(0).image));
}

void TestUpdateRoom::roomWithoutMediaShowsEmptyStrips()
{
    auto page = openPage(6);
    QVERIFY(page->hasRoom());
    QCOMPARE(page->photoStrip()->count(), 0);
    // A strip without items must take up no room, against 150 for photos and 170 for videos when
    // there are some.
    QCOMPARE(page->photoStrip()->height(), 0);
    QCOMPARE(page->videoStrip()->count(), 0);
    QCOMPARE(page->videoStrip()->height(), 0);
    QCOMPARE(page->bathField()->currentChoice(), std::optional<QString>("Available"));
    QCOMPARE(textOf(page.get(), "Rent"), "900");
}

void TestUpdateRoom::deleteMedia_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<bool>("sent"); // false: refused before anything was sent
    QTest::newRow("photo deleted") << false << 200 << false << true;
    QTest::newRow("photo refused") << false << 404 << false << true;
    QTest::newRow("video deleted") << true << 200 << false << true;
    // The video may be gone, though nobody can tell: what follows any reply follows.
    QTest::newRow("video, no reply") << true << 0 << true << true;
    // The status of 0 is never used: the client is pointed at a refusing port before the delete,
    // so the request does not reach the service.
    QTest::newRow("video, nothing sent") << true << 0 << false << false;
}

void TestUpdateRoom::deleteMedia()
{
    QFETCH(bool, video);
    QFETCH(int, status);
    QFETCH(bool, drop);
    QFETCH(bool, sent);

    // Ids 11 and 21 are the first video and the first photo of room 5, so closeButton(0) belongs
    // to this path in either strip.
    const QString path = video ? "/api/room-video/11" : "/api/room-photo/21";
    if (drop)
        kit_->service->drop("DELETE", path);
    else
        kit_->service->reply("DELETE", path, status, QByteArray(R"({"message":"done"})"));
    auto page = openPage(5);
    MediaStrip *strip = video ? page->videoStrip() : page->photoStrip();
    QTest::mouseClick(strip->closeButton(0), Qt::LeftButton);
    QCOMPARE(AlertSeam::openAlerts().size(), 1);
    Alert *alert = AlertSeam::openAlerts().first();
    QCOMPARE(alert->spec(), deleteAlertSpec(AlertType::Error));
    // Redirected only now, with the room loaded and the alert open, so that the delete is the one
    // request that fails.
    if (!sent)
        pagekit::pointClientAtRefusingPort();
    alert->pressOk();
    // The second press comes while the first delete is still running and must start no other; the
    // request count further down checks this.
    alert->pressOk();

    if (!sent) {
        // Nothing was deleted: the alert waits for "Cancel", and nothing is reloaded.
        QTRY_VERIFY(consoleHas("DELETE " + path + " failed"));
        // Pointed back only after the failure was logged, as the delete could otherwise still
        // reach the service. From here on a reload would be recorded, so the count of 1 below, the
        // opening's load, means that none was made.
        kit_->service->pointClientHere();
        QCOMPARE(AlertSeam::openAlerts(), QList<Alert *> {alert});
        QCOMPARE(kit_->service->requests("GET", "/api/rooms/5").size(), 1);
        alert->pressCancel();
        pagekit::settle(*kit_->service);
        QCOMPARE(kit_->service->requests("DELETE", path).size(), 0);
        QCOMPARE(
            notificationTexts(), QStringList {"floating: " + crud::unsentText(crud::Act::Delete)});
        return;
    }
    QVERIFY(kit_->service->waitForRequests("DELETE", path, 1));
    if (drop)
        QTRY_VERIFY(consoleHas("DELETE " + path + " failed"));
    // Whatever the reply: the room and the list are reloaded, the alert closes.
    QTRY_COMPARE(kit_->service->requests("GET", "/api/rooms").size(), 1);
    // One load from opening the page and one after the delete. The list's load has been seen
    // already and comes after the room's, so no further wait is needed.
    QCOMPARE(kit_->service->requests("GET", "/api/rooms/5").size(), 2);
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    // One request (a dropped connection may be retried by the network layer itself).
    if (!drop)
        QCOMPARE(kit_->service->requests("DELETE", path).size(), 1);
    QCOMPARE(kit_->service->requests("DELETE", path).first().header("authorization"),
        "Bearer " + token.toUtf8());
    // Nothing is shown but that the delete was refused or, without a reply, that whether the file
    // went is not known.
    QCOMPARE(notificationTexts(), pagekit::wordlessDeleteTexts(drop ? 0 : status));
}

// The block in braces destroys the first page before the second opens, so the photo can only come
// from state that outlives a page.
void TestUpdateRoom::pickedPhotosCarryOverToTheNextRoom()
{
    kit_->service->reply("POST", "/api/rooms/5", 200, QByteArray(R"({"message":"ok"})"));
    kit_->service->reply("POST", "/api/rooms/6", 200, QByteArray(R"({"message":"ok"})"));
    {
        auto page = openPage(5);
        QVERIFY(pick(page->bathField(), "Available"));
        FileDialogSeam::setNextFiles({writeFile(*files_, "kept.jpg", "K")});
        QTest::mouseClick(page->roomPhotoBlock()->chooseButton(), Qt::LeftButton);
        QTRY_COMPARE(page->roomPhotoBlock()->text(), "1");
        QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
        QTRY_VERIFY(!page->isSaving());
        QCOMPARE(page->roomPhotoBlock()->text(), "1"); // still picked after the update
    }
    auto page = openPage(6);
    QCOMPARE(page->roomPhotoBlock()->text(), "1");
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QVERIFY(kit_->service->waitForRequests("POST", "/api/rooms/6", 1));
    const RecordedRequest r = kit_->service->requests("POST", "/api/rooms/6").first();
    QCOMPARE(partLayout(r).last(), "photo[0]=kept.jpg");
    // The photo was picked on room 5's page, but the fields must be those of room 6: the number is
    // 401, not 305.
    QCOMPARE(r.field("number"), std::optional<QString>("401"));
}

void TestUpdateRoom::backArrowShowsPreviousPage()
{
    // The history is built in the shared provider by two page changes, while the page under test
    // is created apart from it. Its back arrow must therefore act on the provider, which returns
    // to the list's descriptor.
    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
    const PageDescriptor list {"AllroomPage", {}};
    pageSlots->secoundscreenchange(list);
    pageSlots->secoundscreenchange({"UpdateroomPage", QVariant(qint64(5))});
    auto page = openPage(5);
    QTest::mouseClick(page->titleBar()->backButton(), Qt::LeftButton);
    QCOMPARE(pageSlots->innerCurrent(), list);
}

QTEST_MAIN(TestUpdateRoom)
#include "tst_updateroom.moc"
