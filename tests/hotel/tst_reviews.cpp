// The guests' hotel and room reviews: the records, the holder's requests, and the two review
// pages with their status and delete buttons.

#include "hotelsetuptestkit.h"

#include "hotel/hotelreviewshow.h"
#include "hotel/hotelreviewshowpage.h"
#include "hotel/reviewcategoryprovider.h"
#include "hotel/roomreviewshow.h"
#include "hotel/roomreviewshowpage.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/leftoutline.h"
#include "ui/pagetitlebar.h"

#include <QRegularExpression>

using namespace hotelsetuptest;

namespace {

// What differs between the two review pages. Each test body runs on one of these, so a difference
// in behaviour shows up as an `if (hotel)` in the test rather than as a second copy of it.
struct ReviewKind {
    // Also the stem of the other requests: with id 7, "<path>/id/7/status/1" changes the status
    // and "<path>/7" deletes the review.
    QString path;
    QString title;
    QString emptyText;
    bool hotel;

    // The page starts its load while it is being built, so the replies for `path` must be set on
    // the service before this is called.
    std::unique_ptr<ReviewShowPage> open() const
    {
        if (hotel)
            return std::make_unique<HotelreviewShowPage>();
        return std::make_unique<RoomreviewShowPage>();
    }
};

const ReviewKind hotelReviewKind {QStringLiteral("/api/reviews"), QStringLiteral("Hotel Review Show"),
    QStringLiteral("No Review Available"), true};
const ReviewKind roomReviewKind {QStringLiteral("/api/room-reviews"), QStringLiteral("Room Review Show"),
    QStringLiteral("No Data Available"), false};

// The data rows carry a plain bool. The reference stays valid for the whole run because both kinds
// are constants of namespace scope.
const ReviewKind &reviewKindOf(bool hotel)
{
    return hotel ? hotelReviewKind : roomReviewKind;
}

// One review with `status` (absent when null), id 7.
QByteArray oneReview(const Json &status)
{
    // The review's own id is a number, while the user, hotel and room ids are text. The decoders
    // insist on this: a numeric hotel_id makes the whole list fail, as the rows of decode_data
    // show.
    Json review = {{"name", "Maria"}, {"photo", nullptr}, {"id", 7}, {"user_id", "14"},
        {"hotel_id", "1"}, {"room_id", "3"}, {"review", "Quiet room."}};
    // A null status leaves the key out altogether instead of writing "status": null, so the page
    // meets a record that lacks the field.
    if (!status.is_null())
        review["status"] = status;
    return QByteArray::fromStdString(Json::array({review}).dump());
}

std::unique_ptr<ReviewShowPage> openLoaded(const ReviewKind &kind)
{
    auto page = kind.open();
    // On failure QTRY_VERIFY leaves its function with a bare `return;`, which would not compile
    // where a value is returned. The lambda takes that return, so after a timeout the failure is
    // recorded but the caller still gets the page and goes on.
    [&] { QTRY_VERIFY(!page->isBusy()); }();
    return page;
}

} // namespace

class TestReviews : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpProgram(); }
    // Qt Test runs init and cleanup around every data row, so replies and recorded requests start
    // afresh each time and the request counts below can be exact.
    void init() { kit_ = std::make_unique<Kit>(); }
    // Runs after the test function has returned, when its local pages are already destroyed; no
    // page of a test outlives the kit it talks to.
    void cleanup() { kit_.reset(); }

    void decode_data();
    void decode();

    void listShowsReviews_data() { addHotelAndRoom(); }
    void listShowsReviews();
    void emptyListShowsText_data() { addHotelAndRoom(); }
    void emptyListShowsText();
    void fetchRequests();

    void statusButton_data();
    void statusButton();
    void statusChangeFailureSaysSo_data();
    void statusChangeFailureSaysSo();
    void deleteAtOnce_data() { addHotelAndRoom(); }
    void deleteAtOnce();
    void buttonsWaitForTheirReply_data() { addHotelAndRoom(); }
    void buttonsWaitForTheirReply();

private:
    std::unique_ptr<Kit> kit_;
};

void TestReviews::decode_data()
{
    QTest::addColumn<bool>("hotel");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("written"); // the first record's toJson, or "fail"

    // The input has its keys shuffled and one unknown key, "extra". The expected text shows that
    // the record's own order is written and that the unknown key is dropped.
    QTest::newRow("hotel: full, keys in record order")
        << true
        << QByteArray(R"([{"status":"1","review":"ok","hotel_id":"1","user_id":"2","id":3,)"
                      R"("photo":"p","name":"n","extra":true}])")
        << R"({"name":"n","photo":"p","id":3,"user_id":"2","hotel_id":"1","review":"ok","status":"1"})";
    // The room record also holds room_id and writes user_id after it, whereas the hotel record
    // writes user_id before hotel_id. A null photo decodes and is written back as null.
    QTest::newRow("room: full, keys in record order")
        << false
        << QByteArray(R"([{"status":"0","review":"ok","user_id":"2","room_id":"5","hotel_id":"1",)"
                      R"("id":3,"photo":null,"name":"n"}])")
        << R"({"name":"n","photo":null,"id":3,"hotel_id":"1","room_id":"5","user_id":"2","review":"ok","status":"0"})";
    // Missing keys are accepted and come back as explicit nulls; it is a wrong type that makes a
    // decode fail, as the rows below show.
    QTest::newRow("hotel: absent values are null")
        << true << QByteArray(R"([{}])")
        << R"({"name":null,"photo":null,"id":null,"user_id":null,"hotel_id":null,"review":null,"status":null})";
    for (bool hotel : {true, false}) {
        const char *kind = hotel ? "hotel" : "room";
        QTest::addRow("%s: hotel id as number", kind)
            << hotel << QByteArray(R"([{"id":3,"hotel_id":1}])") << "fail";
        QTest::addRow("%s: status as number", kind)
            << hotel << QByteArray(R"([{"id":3,"status":0}])") << "fail";
        QTest::addRow("%s: id as text", kind) << hotel << QByteArray(R"([{"id":"3"}])") << "fail";
    }
}

void TestReviews::decode()
{
    QFETCH(bool, hotel);
    QFETCH(QByteArray, body);
    QFETCH(QString, written);

    // "fail" stands for a decode that gave no list, so refused and accepted bodies go through the
    // same comparison.
    QString got = QStringLiteral("fail");
    if (hotel) {
        // first() needs a non-empty list, which holds here because every body in the rows has
        // exactly one record.
        if (const auto list = hotelreviewshow::hotelreviewshowFromJson(body))
            got = jsonText(list->first().toJson());
    } else {
        if (const auto list = roomreviewshow::roomreviewshowFromJson(body))
            got = jsonText(list->first().toJson());
    }
    // Compared as text, so the order of the keys counts as well as their values.
    QCOMPARE(got, written);
}

void TestReviews::listShowsReviews()
{
    QFETCH(bool, hotel);
    const ReviewKind &kind = reviewKindOf(hotel);
    // Three cases in one list: a full record, one whose fields are null, and one without an id.
    // The first has hotel_id "1" but room_id "9", so a column that showed the wrong one would be
    // noticed.
    kit_->service->reply("GET", kind.path, 200,
        R"([{"name":"Maria","id":1,"hotel_id":"1","room_id":"9","review":"Quiet.","status":"1"},)"
        R"({"name":null,"id":2,"hotel_id":null,"review":null,"status":"0"},)"
        R"({"name":"No id","review":"Lost"}])");
    auto page = kind.open();
    // Checked before the event loop has run: the page is busy from its construction on, not from
    // the moment the request goes out.
    QVERIFY(page->isBusy());
    QTRY_VERIFY(!page->isBusy());

    QCOMPARE(page->titleBar()->titleLabel()->text(), kind.title);
    DataTable *table = page->table();
    QStringList headers;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        headers << table->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList {"Name", "Hotel Id", "Review", "Status", "Action"}));
    // A review without an id is no row: the line over the table counts it.
    QCOMPARE(columnTexts(table, 0), (QStringList {"Maria", ""}));
    QCOMPARE(columnTexts(table, 1), (QStringList {"1", ""})); // the hotel's id, not the room's
    QCOMPARE(columnTexts(table, 2), (QStringList {"Quiet.", ""}));
    QCOMPARE(columnTexts(table, 3), (QStringList {"Approved", "Not Approved"}));
    // The page is never shown in this test, so isVisible() would be false for everything.
    // isVisibleTo() tells whether the widget would be seen if the page were.
    QVERIFY(page->leftOutLine()->isVisibleTo(page.get()));
    QCOMPARE(page->leftOutLine()->text(), leftOutText(1));
    QVERIFY(!table->tableModel()->isStriped());
    QCOMPARE(table->scrolling(), Qt::Horizontal);
    QVERIFY(!table->dragScrolling());
    QVERIFY(!page->emptyLabel()->isVisibleTo(page.get()));
    // The row after it shows its own record's button.
    QCOMPARE(table->tableModel()->actionCell(1).text, QStringLiteral("Active"));
}

void TestReviews::emptyListShowsText()
{
    QFETCH(bool, hotel);
    const ReviewKind &kind = reviewKindOf(hotel);
    kit_->service->reply("GET", kind.path, 200, "[]");
    auto page = openLoaded(kind);
    QVERIFY(page->titleBar()->isVisibleTo(page.get()));
    QVERIFY(page->emptyLabel()->isVisibleTo(page.get()));
    QCOMPARE(page->emptyLabel()->text(), kind.emptyText);
    QVERIFY(!page->table()->isVisibleTo(page.get()));

    // Reviews that arrive later bring the table back.
    kit_->service->reply("GET", kind.path, 200, oneReview("0"));
    // The page loads again without being rebuilt, and the service now gives the reply set last for
    // this path. The label and the table must change places.
    page->refreshdata();
    QTRY_VERIFY(page->table()->isVisibleTo(page.get()));
    QVERIFY(!page->emptyLabel()->isVisibleTo(page.get()));
}

void TestReviews::fetchRequests()
{
    kit_->service->reply("GET", hotelReviewKind.path, 200, "[]");
    kit_->service->reply("GET", roomReviewKind.path, 200, "[]");
    // Only the recorded requests matter here, so each page is closed as soon as its load has
    // ended.
    openLoaded(hotelReviewKind).reset();
    openLoaded(roomReviewKind).reset();

    // The hotel list: a plain GET.
    const RecordedRequest hotel = kit_->service->requests("GET", hotelReviewKind.path).first();
    QVERIFY(!hotel.hasHeader("content-type"));
    QVERIFY(hotel.body.isEmpty());
    QCOMPARE(hotel.header("authorization"), "Bearer " + token.toUtf8());
    // The room list: a GET carrying an empty multipart body, only its closing boundary.
    const RecordedRequest room = kit_->service->requests("GET", roomReviewKind.path).first();
    // The boundary differs from one request to the next and may stand in quotes. The match
    // captures it bare, so that the expected body can be built from it.
    const QRegularExpressionMatch type
        = QRegularExpression("^multipart/form-data; boundary=\"?([^\";]+)\"?$")
              .match(QString::fromLatin1(room.header("content-type")));
    QVERIFY2(type.hasMatch(), room.header("content-type").constData());
    // With the boundary "abc" the whole body would be "--abc--" and a line end: no part, just the
    // end mark.
    QCOMPARE(room.body, "--" + type.captured(1).toLatin1() + "--\r\n");
    QCOMPARE(room.header("accept"), "application/json");
    QCOMPARE(room.header("authorization"), "Bearer " + token.toUtf8());
}

void TestReviews::statusButton_data()
{
    QTest::addColumn<bool>("hotel");
    QTest::addColumn<QString>("status"); // "-" for none
    QTest::addColumn<QString>("shownStatus");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("sent");

    // Only "0" counts as not approved. "1", an unknown "2" and a missing status are all shown as
    // approved, and their button therefore sends "0".
    for (bool hotel : {true, false}) {
        const char *kind = hotel ? "hotel" : "room";
        QTest::addRow("%s: 0", kind) << hotel << "0"
                                     << "Not Approved"
                                     << "Active"
                                     << "1";
        for (const char *other : {"1", "2", "-"})
            QTest::addRow("%s: %s", kind, other) << hotel << other << "Approved"
                                                 << "Deactivate"
                                                 << "0";
    }
}

void TestReviews::statusButton()
{
    QFETCH(bool, hotel);
    QFETCH(QString, status);
    QFETCH(QString, shownStatus);
    QFETCH(QString, button);
    QFETCH(QString, sent);
    const ReviewKind &kind = reviewKindOf(hotel);
    const QString statusPath = kind.path + "/id/7/status/" + sent;

    // "-" becomes a null Json, for which oneReview leaves the status key out.
    kit_->service->reply(
        "GET", kind.path, 200, oneReview(status == "-" ? Json() : Json(status.toStdString())));
    kit_->service->reply("GET", statusPath, 200, R"({"message":"Status Changed"})");
    auto page = openLoaded(kind);
    DataTable *table = page->table();
    QCOMPARE(columnTexts(table, 3), QStringList {shownStatus});
    QCOMPARE(table->tableModel()->actionCell(0).text, button);

    // The service changes it; the room list is fetched again, the hotel list is not.
    const QString changed = sent;
    // Swapped only after the first load. From here on a second fetch would bring the new status,
    // so a table that still shows the old one has not been loaded again.
    kit_->service->reply("GET", kind.path, 200, oneReview(changed.toStdString()));
    // The click goes to a position inside the viewport, so the page needs a real size and must be
    // on screen before the button's rectangle means anything.
    page->resize(900, 500);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
        table->actionButtonRect(0, TableAction::Text).center());
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Status Changed"});
    const RecordedRequest r = kit_->service->requests("GET", statusPath).first();
    // The whole change is in the path: neither a body nor a query goes with it.
    QVERIFY(r.body.isEmpty());
    QVERIFY(r.rawQuery.isEmpty());
    if (hotel) {
        // Lets pending events run, so that a reload waiting in the event loop gets its chance to
        // be sent before the requests are counted.
        QTest::qWait(0);
        QCOMPARE(kit_->service->requests("GET", kind.path).size(), 1);
        QCOMPARE(columnTexts(table, 3), QStringList {shownStatus});
        QCOMPARE(table->tableModel()->actionCell(0).text, button);
    } else {
        // Two fetches: the page's first load and the reload. The count rises when the request
        // arrives, but the table changes only with the reply, hence a second wait for the text.
        QTRY_COMPARE(kit_->service->requests("GET", kind.path).size(), 2);
        QTRY_COMPARE(
            columnTexts(table, 3), QStringList {changed == "0" ? "Not Approved" : "Approved"});
        QVERIFY(!page->isBusy()); // the reload brings no page spinner
    }
}

void TestReviews::statusChangeFailureSaysSo_data()
{
    QTest::addColumn<bool>("hotel");
    QTest::addColumn<bool>("replies"); // false: the connection drops before any reply
    QTest::addColumn<QString>("shown");
    for (bool hotel : {true, false}) {
        const char *kind = hotel ? "hotel" : "room";
        QTest::addRow("%s, no reply", kind) << hotel << false << crud::noReplyText();
        QTest::addRow("%s, 500 HTML", kind) << hotel << true << crud::refusedText(500);
    }
}

// The status change is sent as a GET, yet it changes the review: when it fails without words to
// show, the user is told, and the button comes back.
void TestReviews::statusChangeFailureSaysSo()
{
    QFETCH(bool, hotel);
    QFETCH(bool, replies);
    QFETCH(QString, shown);
    const ReviewKind &kind = reviewKindOf(hotel);
    const QString statusPath = kind.path + "/id/7/status/1";
    // Status "0" makes the button send "1", which is the path set up to fail.
    kit_->service->reply("GET", kind.path, 200, oneReview("0"));
    if (replies)
        kit_->service->replyNotJson("GET", statusPath, 500);
    else
        kit_->service->drop("GET", statusPath);
    auto page = openLoaded(kind);
    DataTable *table = page->table();
    page->resize(900, 500);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));

    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
        table->actionButtonRect(0, TableAction::Text).center());
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: " + shown});
    // The spinner may end a little after the notice appears, so it is waited for. The text is
    // still "Active" because a failed change leaves the record as it was.
    QTRY_VERIFY(table->tableModel()->actionCell(0).busy.isEmpty());
    QCOMPARE(table->tableModel()->actionCell(0).text, "Active");
}

void TestReviews::deleteAtOnce()
{
    QFETCH(bool, hotel);
    const ReviewKind &kind = reviewKindOf(hotel);
    kit_->service->reply("GET", kind.path, 200, oneReview("1"));
    kit_->service->reply("DELETE", kind.path + "/7", 200, R"({"message":"Review Deleted"})");
    auto page = openLoaded(kind);

    // Emitting the table's signal spares showing the page and finding the button; the 0 is the
    // row.
    Q_EMIT page->table()->deleteClicked(0);
    QVERIFY(AlertSeam::history().isEmpty()); // no question asked
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Review Deleted"});
    QCOMPARE(kit_->service->requests("DELETE", kind.path + "/7").size(), 1);
    // The row stays until the page opens again.
    QTest::qWait(0);
    QCOMPARE(kit_->service->requests("GET", kind.path).size(), 1);
    // Because the row is still there, the second deleteClicked(0) below names the same review and
    // reaches the same path.
    QCOMPARE(page->table()->model()->rowCount(), 1);

    // A refusal shows the service's "errors".
    kit_->service->reply("DELETE", kind.path + "/7", 404, R"({"errors":"No such review."})");
    Q_EMIT page->table()->deleteClicked(0);
    // The notices add up over the test: the first is the deletion's, the second the refusal's.
    QTRY_COMPARE(notificationTexts().size(), 2);
    QCOMPARE(notificationTexts().last(), "floating: No such review.");
}

void TestReviews::buttonsWaitForTheirReply()
{
    QFETCH(bool, hotel);
    const ReviewKind &kind = reviewKindOf(hotel);
    kit_->service->reply("GET", kind.path, 200, oneReview("0"));
    // A hanging request keeps its spinner running to the end of the test, while a dropped one ends
    // without a reply. Both states are needed at once on the same row.
    kit_->service->hang("GET", kind.path + "/id/7/status/1");
    kit_->service->drop("DELETE", kind.path + "/7");
    auto page = openLoaded(kind);
    DataTable *table = page->table();
    page->resize(900, 500);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));

    // "Active" turns into a spinner: a second press sends nothing more.
    const QPoint active = table->actionButtonRect(0, TableAction::Text).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, active);
    QCOMPARE(table->tableModel()->actionCell(0).busy, QList<TableAction> {TableAction::Text});
    QVERIFY(table->isSpinning());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, active);
    QVERIFY(kit_->service->waitForRequests("GET", kind.path + "/id/7/status/1", 1));
    // Emitted directly, the signal does not pass through the mouse handling, so the page itself
    // has to ignore an action that is still under way.
    Q_EMIT table->actionClicked(0, TableAction::Text);
    QTest::qWait(0);
    QCOMPARE(kit_->service->requests("GET", kind.path + "/id/7/status/1").size(), 1);

    // The delete beside it still works, and its spinner ends when no reply comes, saying that
    // whether the review went is not known.
    Q_EMIT table->deleteClicked(0);
    // `busy` is a list because each action of a row waits on its own: at this point it holds both
    // Text and Delete.
    QVERIFY(table->tableModel()->actionCell(0).busy.contains(TableAction::Delete));
    QTRY_VERIFY(!table->tableModel()->actionCell(0).busy.contains(TableAction::Delete));
    QTRY_COMPARE(
        notificationTexts(), QStringList {"floating: " + crud::noReplyText(crud::Act::Delete)});
    // The end of the delete clears only its own entry; the status change still has no reply.
    QVERIFY(table->tableModel()->actionCell(0).busy.contains(TableAction::Text));
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included here,
// after the class.
QTEST_MAIN(TestReviews)
#include "tst_reviews.moc"
