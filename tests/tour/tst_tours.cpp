// Tours against the test service: the new-tour form (its look-ups, the participant rows and
// what it sends or refuses to send), the holder's replies, the tour list and the tour details.
#include "core/registry.h"
#include "support/pagekit.h"
#include "tour/alltourpage.h"
#include "tour/newtourpage.h"
#include "tour/showtourdetailspage.h"
#include "tour/toureprovider.h"
#include "tour/tourmanagement.h"
#include "tour/userlistpage.h"
#include "ui/alert.h"
#include "ui/datatable.h"
#include "ui/dropdowntextfrom.h"
#include "ui/loadfailure.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetable.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace pagekit;

namespace {

const QString toursToken = QStringLiteral("tok-tours-51c7");

// Two packages named "City", 4 and 6; the tests pick the second.
const QByteArray tourHelperLists
    = R"({"guides":[{"id":1,"name":"Rahim"},{"id":2,"name":"Nasrin"}],)"
      R"("packages":[{"id":4,"name":"City"},{"id":5,"name":"Hills"},{"id":6,"name":"City"}],)"
      R"("rooms":[]})";
// Ids and numbers differ so that a test can tell them apart: the form shows "101" but must send
// 11.
const QByteArray threeRooms
    = R"([{"id":11,"number":"101"},{"id":12,"number":"102"},{"id":13,"number":"103"}])";
// This tour has no package, so its null must appear as an empty cell in the list, next to "Hills"
// for the second tour.
const QByteArray firstTour = R"({"id":1,"hotel_id":"1","guide_id":"1","type":"Daily",)"
                             R"("tour_package_id":null,"duration":"2 days","charge":"3000",)"
                             R"("name":"Rahim","package":null})";
const QByteArray secondTour = R"({"id":2,"hotel_id":"1","guide_id":"2","type":"Package",)"
                              R"("tour_package_id":"5","duration":"6 hours","charge":"2200",)"
                              R"("name":"Nasrin","package":"Hills"})";
const QByteArray tours = "[" + firstTour + "," + secondTour + "]";
// The participants leave out hotel_id and booking_id, and the details page is still expected to
// show both rows.
const QByteArray firstDetails
    = R"({"tour":)" + firstTour
    + R"(,"users":[{"id":1,"tour_id":"1","room_id":"11","person":"2","names":"Anis, Ruma",)"
      R"("paid":"1500","number":"101"},{"id":2,"tour_id":"1","room_id":"12","person":"1",)"
      R"("names":"Tanvir","paid":"1500","number":"102"}]})";

// The charge of each guide by type, as the service would answer: a bare JSON text.
std::string chargeOf(const QString &guideId)
{
    // Guide 1 costs 1500 and any other value 1800, an empty id included. The caller wraps the
    // result in Json, which turns it into a quoted text. chooseGuideAndType() repeats these
    // figures by guide name, so change both together.
    return guideId == QLatin1String("1") ? "1500" : "1800";
}

// The five tour fields every sent tour starts with.
QStringList tourFields(const QString &guide, const QString &type, const QString &package,
    const QString &duration, const QString &charge)
{
    // Tests compare the whole list, so the order counts, and participant fields are appended after
    // these five. An empty value still yields its entry: no package gives "package_id=", not a
    // missing field.
    return {"guide_id=" + guide, "type=" + type, "package_id=" + package, "duration=" + duration,
        "charge=" + charge};
}

} // namespace

// Drives the tour pages and their holder against a local test service. init() gives each test a
// new kit with default replies, which a test then replaces for the path it is about, usually after
// the form has opened. Tests pick, type and press as a user would, wait for the request to arrive,
// and compare the fields sent, the figures shown and the notifications. The first group covers the
// form, the second the holder called directly, the last the list and details pages.
class TestTours : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpProgram();
        initTour();
    }
    void init()
    {
        // The kit must come first, because service() reaches through it for the replies set below.
        kit_ = std::make_unique<Kit>(toursToken);
        setRooms(threeRooms, 3);
        service()->reply("GET", "/api/tour-helper-info", 200, tourHelperLists);
        service()->reply("GET", "/api/tours", 200, tours);
        service()->reply("GET", "/api/tours/1", 200, firstDetails);
        service()->reply("POST", "/api/tours", 200, R"({"message":"Tour Created"})");
        // The reply is worked out from the guide in the request, so the charge on the form shows
        // which guide was asked about. The type does not affect it.
        service()->replyWith("POST", "/api/get-charge-by-type", [](const RecordedRequest &r) {
            return HttpResponse::json(200, Json(chargeOf(r.field("guide_id").value_or(QString()))));
        });
        service()->replyWith("POST", "/api/get-charge-by-package", [](const RecordedRequest &r) {
            const bool first = r.field("guide_id") == QStringLiteral("1");
            // The duration echoes the package id, for example "package 6", which lets a test tell
            // the two packages named "City" apart by what the form shows.
            return HttpResponse::json(200,
                {{"charge", first ? "4000" : "2200"},
                    {"duration", "package " + r.field("package_id").value_or("?").toStdString()}});
        });
    }
    // Dropping the kit after every test keeps replies and recorded requests from leaking into the
    // next one, whose counts start from zero.
    void cleanup() { kit_.reset(); }

    void formShowsItsPlaces();
    void participantTable_data();
    void participantTable();
    void addStopsAtTheBookedRooms_data();
    void addStopsAtTheBookedRooms();
    void missingGuideOrTypeSendsNothing_data();
    void missingGuideOrTypeSendsNothing();
    void lookupsFollowTheChoices();
    void chargeReplies_data();
    void chargeReplies();
    void packageReplies_data();
    void packageReplies();
    void staleFiguresAreEmptied_data();
    void staleFiguresAreEmptied();
    void lateReplyForAnEarlierChoiceIsDropped();
    void typedChargeStaysAndANewFormStartsEmpty();
    void packageIdOnlyForPackageTours();
    void pressWhileSendingSendsNothing();
    void openingEndsItsSpinner_data();
    void openingEndsItsSpinner();

    void replies_data();
    void replies();
    void groupsFollowOneAnother();

    void listShowsTours();
    void deletedRowStaysUntilReopened();
    void detailsShowTheirOwnTourOnly_data();
    void detailsShowTheirOwnTourOnly();
    void lateDetailsOfAnEarlierTourAreDropped();
    void detailsCells_data();
    void detailsCells();
    void menuNamesOpenPages();

private:
    // Valid only between init() and cleanup(), while kit_ holds a kit.
    std::unique_ptr<TestService> &service() { return kit_->service; }
    ToureProvider *holder() { return Registry::instance().get<ToureProvider>(); }

    // The reply and the count must agree: openForm() waits for exactly this many room items and
    // gives up on the form when they never match.
    void setRooms(const QByteArray &rooms, int count)
    {
        service()->reply("GET", "/api/booked-room", 200, rooms);
        roomCount_ = count;
    }
    // A new form, once its look-up lists and booked rooms are there.
    std::unique_ptr<NewTourPage> openForm()
    {
        // The end of loading and the number of room items are both awaited, so a test never picks
        // from a menu still to be filled. A form that is not ready in time comes back as null,
        // which is why callers check the pointer before using it.
        auto page = std::make_unique<NewTourPage>();
        const bool ready = QTest::qWaitFor([&] {
            return !page->isLoading()
                && page->userlist()->roomField(0)->options().items.size() == roomCount_;
        });
        if (!ready)
            page.reset();
        return page;
    }
    // Picks a guide and a type and waits for the charge looked up for them.
    bool chooseGuideAndType(NewTourPage *page, const QString &guide, const QString &type)
    {
        // Counting the earlier look-ups first means the wait below is for a new one, not satisfied
        // by a request already recorded.
        const int asked = service()->requests("POST", "/api/get-charge-by-type").size();
        if (!pick(page->guideField(), guide) || !pick(page->typeField(), type))
            return false;
        // Only types that are looked up by type work here. "Package" asks nothing at that path, so
        // the wait would run out and the result be false.
        const QString charge = guide == QLatin1String("Rahim") ? "1500" : "1800";
        // The request arriving does not mean the reply has reached the form, so the text is
        // awaited as well. Callers can then change replies without disturbing this look-up.
        return service()->waitForRequests("POST", "/api/get-charge-by-type", asked + 1)
            && QTest::qWaitFor([&] { return page->chargeField()->text() == charge; });
    }
    // Fills participant row `row` (adding rows as needed): "room|person|name|charge", "" for
    // a part left alone.
    static bool fillRow(NewTourPage *page, int row, const QString &entries)
    {
        // The entries must hold three bars, as in "101|2|A B|500", since all four parts are read
        // by index. "|||" adds the row if needed and leaves it blank.
        UserlistPage *rows = page->userlist();
        while (rows->rowCount() <= row) {
            // Add does nothing once there are as many rows as booked rooms. Without this
            // comparison the loop would then click for ever; instead the caller gets false.
            const int before = rows->rowCount();
            QTest::mouseClick(rows->addButton(), Qt::LeftButton);
            if (rows->rowCount() == before)
                return false;
        }
        const QStringList parts = entries.split(QLatin1Char('|'));
        if (!parts.at(0).isEmpty() && !pickRow(rows->roomField(row), parts.at(0)))
            return false;
        if (!parts.at(1).isEmpty())
            type(rows->personField(row), parts.at(1));
        if (!parts.at(2).isEmpty())
            type(rows->nameField(row), parts.at(2));
        if (!parts.at(3).isEmpty())
            type(rows->chargeField(row), parts.at(3));
        return true;
    }

    std::unique_ptr<Kit> kit_;
    // Set only through setRooms(), and read by openForm() to know when the rooms have arrived.
    int roomCount_ = 0;
};

// ---- The form ---------------------------------------------------------------------------------

void TestTours::formShowsItsPlaces()
{
    auto page = openForm();
    QVERIFY(page);
    QCOMPARE(page->titleBar()->titleLabel()->text(), "New Toure");
    // One request for each of the two look-ups and two in total: opening the form asks for nothing
    // else.
    QCOMPARE(service()->requests("GET", "/api/tour-helper-info").size(), 1);
    QCOMPARE(service()->requests("GET", "/api/booked-room").size(), 1);
    QCOMPARE(service()->requestCount(), 2);

    QCOMPARE(menuItems(page->guideField()), (QStringList {"Rahim", "Nasrin"}));
    QCOMPARE(menuItems(page->typeField()), (QStringList {"Daily", "Hourly", "Package"}));
    // Packages sharing a name stay separate entries, so the menu can offer both ids behind "City".
    QCOMPARE(menuItems(page->packageField()), (QStringList {"City", "Hills", "City"}));
    QCOMPARE(menuItems(page->userlist()->roomField(0)), (QStringList {"101", "102", "103"}));
    for (DropdownTextFrom *choice : {page->guideField(), page->typeField()})
        QCOMPARE(choice->currentChoice(), std::nullopt);

    // isVisibleTo() tells what would show if the page were shown, so the page need not be on
    // screen. The names follow the order of the child widgets; "Charge" comes twice, once for the
    // tour and once for the participant row.
    const auto shown = [&page] {
        QStringList names;
        for (FormField *field : page->findChildren<FormField *>()) {
            if (field->isVisibleTo(page.get()))
                names.append(field->name());
        }
        return names;
    };
    QCOMPARE(shown(),
        (QStringList {"Guide", "Type", "Duration", "Charge", "Room", "Person", "Name", "Charge"}));
    // The Package drop-down shows only while the type is "Package".
    QVERIFY(pick(page->typeField(), "Package"));
    QCOMPARE(shown().mid(0, 3), (QStringList {"Guide", "Type", "Package"}));
    QVERIFY(pick(page->typeField(), "Hourly"));
    QVERIFY(!shown().contains("Package"));
    QVERIFY(page->userlist()->addButton()->isEnabled());
    QCOMPARE(page->userlist()->addButton()->text(), "Add");
}

void TestTours::participantTable_data()
{
    QTest::addColumn<QByteArray>("rooms");
    QTest::addColumn<QStringList>("rows"); // "room|person|name|charge"
    QTest::addColumn<QStringList>("sent"); // after the five tour fields; empty: nothing sent
    QTest::addColumn<int>("marked"); // the row whose Room says "Select Room", or -1

    // Three rows are filled in but the blank one is skipped and the indexes close up: rows 0 and 2
    // are sent as [0] and [1], with no gap in any group.
    QTest::newRow("an empty row between two")
        << threeRooms << QStringList {"101|2|A B|500", "|||", "103|1|C|300"}
        << QStringList {"room_id[0]=11", "room_id[1]=13", "person[0]=2", "person[1]=1",
               "names[0]=A B", "names[1]=C", "paid[0]=500", "paid[1]=300"}
        << -1;
    // Person and name without a room block the whole tour, and the error stands at that row's Room
    // field.
    QTest::newRow("a row without its room")
        << threeRooms << QStringList {"|2|A|"} << QStringList {} << 0;
    // A room alone makes a row count. Its other parts are sent as empty values, which keeps the
    // four groups equally long.
    QTest::newRow("a room with only its room")
        << threeRooms << QStringList {"102|||"}
        << QStringList {"room_id[0]=12", "person[0]=", "names[0]=", "paid[0]="} << -1;
    // "#1": the second room of that number.
    QTest::newRow("two rooms numbered 101: the first picked")
        << QByteArray(R"([{"id":11,"number":"101"},{"id":14,"number":"101"}])")
        << QStringList {"101|2|A|"}
        << QStringList {"room_id[0]=11", "person[0]=2", "names[0]=A", "paid[0]="} << -1;
    // Both entries read "101", so 14 in the request proves that the position picked decides the
    // id, not the number shown.
    QTest::newRow("two rooms numbered 101: the second picked")
        << QByteArray(R"([{"id":11,"number":"101"},{"id":14,"number":"101"}])")
        << QStringList {"101#1|2|A|"}
        << QStringList {"room_id[0]=14", "person[0]=2", "names[0]=A", "paid[0]="} << -1;
    // The tour is still sent, with its five fields and no participant groups: a blank first row is
    // no error. Whether a request is expected depends on the marked column, which is -1 here.
    QTest::newRow("no rows filled") << threeRooms << QStringList {"|||"} << QStringList {} << -1;
}

void TestTours::participantTable()
{
    QFETCH(QByteArray, rooms);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, sent);
    QFETCH(int, marked);

    // The number of rooms is taken from the JSON itself by counting the quoted "id" keys, so a
    // data row cannot state a count that disagrees with its rooms.
    setRooms(rooms, QString::fromUtf8(rooms).count(QStringLiteral("\"id\"")));
    auto page = openForm();
    QVERIFY(page);
    // Nasrin by Daily gives guide 2 and charge 1800, the values expected in the sent fields below.
    QVERIFY(chooseGuideAndType(page.get(), "Nasrin", "Daily"));
    for (int row = 0; row < rows.size(); ++row)
        QVERIFY(fillRow(page.get(), row, rows.at(row)));
    press(page.get());
    // Settling before the requests are read gives a tour sent by mistake the chance to be
    // recorded; otherwise the empty check could pass too early.
    settle(*service());

    const QList<RecordedRequest> requests = service()->requests("POST", "/api/tours");
    UserlistPage *list = page->userlist();
    // Rows that are in order are checked too: their error line must be empty.
    for (int row = 0; row < list->rowCount(); ++row)
        QCOMPARE(errorLine(page.get(), list->roomField(row)), row == marked ? "Select Room" : "");
    if (marked >= 0) {
        QVERIFY(requests.isEmpty());
        return;
    }
    QCOMPARE(requests.size(), 1);
    // Comparing the full list also catches extra fields, for example entries for a blank row.
    QCOMPARE(sentFields(requests.first()), tourFields("2", "Daily", "", "", "1800") + sent);
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Tour Created"});
    // The participant lists the holder sent line up.
    QCOMPARE(holder()->roomIds().size(), holder()->persons().size());
}

void TestTours::addStopsAtTheBookedRooms_data()
{
    QTest::addColumn<QByteArray>("rooms");
    QTest::addColumn<int>("count");
    QTest::newRow("none") << QByteArray("[]") << 0;
    QTest::newRow("one") << QByteArray(R"([{"id":11,"number":"101"}])") << 1;
    QTest::newRow("three") << threeRooms << 3;
}

void TestTours::addStopsAtTheBookedRooms()
{
    QFETCH(QByteArray, rooms);
    QFETCH(int, count);

    setRooms(rooms, count);
    auto page = openForm();
    QVERIFY(page);
    UserlistPage *list = page->userlist();
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->addButton()->isEnabled(), count > 0);
    // Four clicks go past the largest case of three rooms, so the limit is reached in all data
    // rows. With three rooms the first two clicks add a row and the last two do not.
    for (int press = 0; press < 4; ++press)
        QTest::mouseClick(list->addButton(), Qt::LeftButton);
    // The first row is there even with no booked rooms, so the count does not fall below 1.
    QCOMPARE(list->rowCount(), qMax(count, 1));
    // The message comes from a click on Add that finds no further room. With no rooms at all the
    // button is disabled, the clicks have no effect and nothing is logged.
    QCOMPARE(consoleHas("book room empty"), count > 0);
}

void TestTours::missingGuideOrTypeSendsNothing_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("field");
    QTest::newRow("guide") << "guide"
                           << "Guide";
    QTest::newRow("type") << "type"
                          << "Type";
    // The guide is picked first and then vanishes from reloaded lists. The form must treat the
    // choice as missing and not send the id it once had.
    QTest::newRow("guide gone from the look-up lists") << "guide gone"
                                                       << "Guide";
}

void TestTours::missingGuideOrTypeSendsNothing()
{
    QFETCH(QString, missing);
    QFETCH(QString, field);

    auto page = openForm();
    QVERIFY(page);
    if (missing != "guide")
        QVERIFY(pick(page->guideField(), "Rahim"));
    if (missing != "type")
        QVERIFY(pick(page->typeField(), "Hourly"));
    if (missing == "guide gone") {
        service()->reply("GET", "/api/tour-helper-info", 200,
            R"({"guides":[{"id":2,"name":"Nasrin"}],"packages":[],"rooms":[]})");
        bool loaded = false;
        // The reload goes through the holder, not the page, as it would if something else
        // refreshed the shared lists while the form is open.
        holder()->tourehelper([&loaded](crud::Outcome) { loaded = true; });
        QTRY_VERIFY(loaded);
        // The form takes the holder's new lists on its next refresh.
        QTRY_COMPARE(page->guideField()->options().items, QStringList {"Nasrin"});
    }
    // The participant row is complete, so the missing guide or type is the only thing left to stop
    // the tour.
    QVERIFY(fillRow(page.get(), 0, "101|2|A|100"));
    press(page.get());
    settle(*service());
    QVERIFY(service()->requests("POST", "/api/tours").isEmpty());
    // The local variable named field hides the helper of the same name, hence the pagekit:: in
    // front of the call.
    QCOMPARE(errorLine(page.get(), pagekit::field<FormField>(page.get(), field)),
        "Select " + field);
    // The form refuses by its error line alone; no notification appears, as no reply came from the
    // service.
    QVERIFY(Notifications::history().isEmpty());
    // Without a guide no charge was looked up.
    if (missing == "guide")
        QVERIFY(service()->requests("POST", "/api/get-charge-by-type").isEmpty());
}

// ---- The charge and duration looked up ---------------------------------------------------------

void TestTours::lookupsFollowTheChoices()
{
    // Follows one form through a chain of choices. The request counts carry over from step to
    // step, so an extra look-up in an early step shows up in a later comparison.
    auto page = openForm();
    QVERIFY(page);
    // A type without a guide looks nothing up.
    QVERIFY(pick(page->typeField(), "Daily"));
    // Nothing is expected here, so there is no event to wait for; settling first keeps the check
    // from passing before a request could arrive.
    settle(*service());
    QVERIFY(service()->requests("POST", "/api/get-charge-by-type").isEmpty());

    // The guide then looks up for the type chosen.
    QVERIFY(pick(page->guideField(), "Rahim"));
    QTRY_COMPARE(page->chargeField()->text(), "1500");
    // Another guide: a second look-up, that guide's charge.
    QVERIFY(pick(page->guideField(), "Nasrin"));
    QTRY_COMPARE(page->chargeField()->text(), "1800");
    QList<RecordedRequest> asked = service()->requests("POST", "/api/get-charge-by-type");
    // One look-up for each guide picked. The type picked before there was a guide added none.
    QCOMPARE(asked.size(), 2);
    QCOMPARE(sentFields(asked.at(0)), (QStringList {"type=Daily", "guide_id=1"}));
    QCOMPARE(sentFields(asked.at(1)), (QStringList {"type=Daily", "guide_id=2"}));

    // "Package" looks nothing up; the package pick does, once, for the "City" picked.
    QVERIFY(pick(page->typeField(), "Package"));
    settle(*service());
    QCOMPARE(service()->requests("POST", "/api/get-charge-by-type").size(), 2);
    QVERIFY(service()->requests("POST", "/api/get-charge-by-package").isEmpty());
    QVERIFY(pick(page->packageField(), "City", 1));
    // "package 6" belongs to the second "City". The charge can be read right after it without
    // waiting, as both figures come in the same reply; 2200 is the charge for Nasrin.
    QTRY_COMPARE(page->durationField()->text(), "package 6");
    QCOMPARE(page->chargeField()->text(), "2200");
    asked = service()->requests("POST", "/api/get-charge-by-package");
    QCOMPARE(asked.size(), 1);
    QCOMPARE(sentFields(asked.first()), (QStringList {"package_id=6", "guide_id=2"}));
    // A guide pick with a package chosen looks up by the package.
    QVERIFY(pick(page->guideField(), "Rahim"));
    // Rahim's package charge is 4000, where a look-up by type would have given 1500, so the figure
    // alone shows which look-up ran.
    QTRY_COMPARE(page->chargeField()->text(), "4000");
    QCOMPARE(sentFields(service()->requests("POST", "/api/get-charge-by-package").last()),
        (QStringList {"package_id=6", "guide_id=1"}));
}

void TestTours::chargeReplies_data()
{
    // The columns keep the form and the holder apart: after a failed look-up the field is empty
    // while the holder still has the 1500 from Daily. Only a reply it can use, null included,
    // changes the holder and notifies.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("charge"); // shown after the reply to the Hourly look-up
    QTest::addColumn<QString>("held"); // the holder's charge then; "<none>" for none
    QTest::addColumn<bool>("notifies");
    QTest::newRow("a text") << 200 << QByteArray("\"250\"") << "250" << "250" << true;
    // A null is a valid answer meaning no charge: it clears the holder's figure as well as the
    // field, unlike the failures that follow.
    QTest::newRow("null") << 200 << QByteArray("null") << "" << "<none>" << true;
    // A reply that fills nothing leaves no figure: the Daily charge is not the Hourly one.
    QTest::newRow("a number") << 200 << QByteArray("250") << "" << "1500" << false;
    QTest::newRow("an object") << 200 << QByteArray(R"({"charge":"250"})") << "" << "1500"
                               << false;
    QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "" << "1500" << false;
    QTest::newRow("refused") << 422 << QByteArray(R"({"error":"No charge"})") << "" << "1500"
                             << false;
}

void TestTours::chargeReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, charge);
    QFETCH(QString, held);
    QFETCH(bool, notifies);

    auto page = openForm();
    QVERIFY(page);
    // Puts 1500 in both the form and the holder under the default replies, so the rows below can
    // show what happens to a figure already there.
    QVERIFY(chooseGuideAndType(page.get(), "Rahim", "Daily"));
    service()->reply("POST", "/api/get-charge-by-type", status, body);
    // Created after the Daily look-up has finished, so its notification is not counted.
    QSignalSpy notified(holder(), &ChangeNotifier::changed);
    QVERIFY(pick(page->typeField(), "Hourly"));
    // The first request was the Daily one, the second is the Hourly one under test.
    QVERIFY(service()->waitForRequests("POST", "/api/get-charge-by-type", 2));
    settle(*service());
    QTRY_COMPARE(page->chargeField()->text(), charge);
    QCOMPARE(notified.size() > 0, notifies);
    QCOMPARE(holder()->heldCharge().value_or("<none>"), held);
    QVERIFY(Notifications::history().isEmpty());
    // This is the standard phrase for status 422, the only refused status in the table; it goes to
    // the console although the user is shown no notification.
    if (status != 200)
        QTRY_VERIFY(consoleHas("Unprocessable Content"));
}

void TestTours::staleFiguresAreEmptied_data()
{
    QTest::addColumn<QString>("start"); // "Daily": Rahim by Daily; "Hills": Rahim by package Hills
    QTest::addColumn<QString>("typed"); // typed into Charge and Duration after that; "": none
    QTest::addColumn<QString>("change"); // "guide", "type" or "package"
    QTest::addColumn<QString>("reply"); // how the look-up for the new choice ends
    QTest::addColumn<QString>("charge"); // shown afterwards, and sent by Save
    QTest::addColumn<QString>("duration");

    // Rahim by Daily shows 1500 and Duration as typed ("" here); Nasrin is then picked.
    QTest::newRow("another guide, refused") << "Daily" << "" << "guide" << "422" << "" << "";
    QTest::newRow("another guide, 500") << "Daily" << "" << "guide" << "500" << "" << "";
    QTest::newRow("another guide, no reply") << "Daily" << "" << "guide" << "drop" << "" << "";
    QTest::newRow("another guide, answered") << "Daily" << "" << "guide" << "200" << "1800"
                                             << "";
    // One typed value goes into both fields, so 900 is expected as charge and as duration. What
    // the user typed survives a refused look-up, while a looked-up figure is emptied.
    QTest::newRow("another guide, a typed charge stays")
        << "Daily" << "900" << "guide" << "422" << "900" << "900";
    // "Package" asks nothing until a package is picked.
    QTest::newRow("Package with no package") << "Daily" << "" << "type" << "none" << "" << "";
    // Rahim by Hills shows 4000 and "package 5"; City is then picked.
    QTest::newRow("another package, refused") << "Hills" << "" << "package" << "422" << ""
                                              << "";
    QTest::newRow("another package, no reply") << "Hills" << "" << "package" << "drop" << ""
                                               << "";
    QTest::newRow("another package, answered")
        << "Hills" << "" << "package" << "200" << "4000" << "package 6";
    QTest::newRow("another package, typed figures stay")
        << "Hills" << "2 days" << "package" << "422" << "2 days" << "2 days";
    // The change from package to type also switches the look-up path, and the duration that came
    // with the package must go too.
    QTest::newRow("Daily after a package, refused") << "Hills" << "" << "type" << "422" << ""
                                                    << "";
}

void TestTours::staleFiguresAreEmptied()
{
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, change);
    QFETCH(QString, reply);
    QFETCH(QString, charge);
    QFETCH(QString, duration);

    auto page = openForm();
    QVERIFY(page);
    QVERIFY(fillRow(page.get(), 0, "101|2|Anis|"));
    if (start == "Daily") {
        QVERIFY(chooseGuideAndType(page.get(), "Rahim", "Daily"));
    } else {
        // The package is picked last because its look-up needs a guide as well; this order leads
        // to one known pair of figures, 4000 and "package 5".
        QVERIFY(pick(page->guideField(), "Rahim"));
        QVERIFY(pick(page->typeField(), "Package"));
        QVERIFY(pick(page->packageField(), "Hills"));
        QTRY_COMPARE(page->durationField()->text(), "package 5");
        QCOMPARE(page->chargeField()->text(), "4000");
    }
    // Typing comes after the first look-up has filled the fields, since a usable reply arriving
    // later would replace the typed text.
    if (!typed.isEmpty()) {
        type(page->chargeField(), typed);
        type(page->durationField(), typed);
    }

    // Picks the path the change will ask at. From "Hills", a new type means Daily and so the
    // look-up by type, while a new package stays with the look-up by package. From "Daily", the
    // path is by type in all cases.
    const QString path = start == "Daily" || change == "type" ? "/api/get-charge-by-type"
                                                              : "/api/get-charge-by-package";
    const int asked = service()->requests("POST", path).size();
    // The failure is set only now, so the starting look-up was answered normally. For "200" and
    // "none" the default replies stay in force.
    if (reply == "drop")
        service()->drop("POST", path);
    else if (reply != "200" && reply != "none")
        service()->reply("POST", path, reply.toInt(), R"({"error":"No charge"})");
    if (change == "guide")
        QVERIFY(pick(page->guideField(), "Nasrin"));
    else if (change == "package")
        QVERIFY(pick(page->packageField(), "City", 1));
    else
        QVERIFY(pick(page->typeField(), start == "Daily" ? "Package" : "Daily"));
    // Switching to "Package" without picking one sends no look-up, so waiting for a request would
    // fail there.
    if (reply != "none")
        QVERIFY(service()->waitForRequests("POST", path, asked + 1));
    settle(*service());
    // The field is polled because the form may update a little after the reply; the duration
    // changes with it and is read once.
    QTRY_COMPARE(page->chargeField()->text(), charge);
    QCOMPARE(page->durationField()->text(), duration);

    // What is shown is what Save sends.
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", "/api/tours", 1));
    const QStringList sent = sentFields(service()->lastRequest("POST", "/api/tours"));
    // contains() matches whole entries, so an emptied figure must be sent as exactly "charge=",
    // and neither an old value nor a missing field would pass.
    QVERIFY(sent.contains("charge=" + charge));
    QVERIFY(sent.contains("duration=" + duration));
}

void TestTours::packageReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("charge");
    QTest::addColumn<QString>("duration");
    QTest::newRow("both") << 200 << QByteArray(R"({"charge":"4000","duration":"1 day"})")
                          << "4000"
                          << "1 day";
    // An absent duration empties the field instead of leaving the typed text, while the charge is
    // taken as usual.
    QTest::newRow("without duration") << 200 << QByteArray(R"({"charge":"4000"})") << "4000"
                                      << "";
    // A charge of the wrong type discards the whole reply: even the valid duration "1 day" is not
    // used.
    QTest::newRow("a charge as a number")
        << 200 << QByteArray(R"({"charge":4000,"duration":"1 day"})") << "typed"
        << "typed";
    QTest::newRow("refused") << 422 << QByteArray(R"({"error":"No package"})") << "typed"
                             << "typed";
}

void TestTours::packageReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, charge);
    QFETCH(QString, duration);

    auto page = openForm();
    QVERIFY(page);
    QVERIFY(pick(page->guideField(), "Rahim"));
    QVERIFY(pick(page->typeField(), "Package"));
    // Typed before the look-up, so each row shows whether the reply replaced the text or left it
    // alone.
    type(page->chargeField(), "typed");
    type(page->durationField(), "typed");
    service()->reply("POST", "/api/get-charge-by-package", status, body);
    QVERIFY(pick(page->packageField(), "Hills"));
    QVERIFY(service()->waitForRequests("POST", "/api/get-charge-by-package", 1));
    settle(*service());
    QTRY_COMPARE(page->chargeField()->text(), charge);
    QCOMPARE(page->durationField()->text(), duration);
    // The reply's body is written to the console in all rows, also when the form took nothing from
    // it.
    QTRY_VERIFY(consoleHas(QString::fromUtf8(body)));
}

void TestTours::lateReplyForAnEarlierChoiceIsDropped()
{
    auto page = openForm();
    QVERIFY(page);
    QVERIFY(pick(page->guideField(), "Rahim"));
    // Only the first look-up gets this held reply; the one for the second guide falls back to the
    // default. 999 matches no default charge, so it would be noticed at once if it reached the
    // form.
    service()->replyOnce("POST", "/api/get-charge-by-type", 200, "\"999\"", heldReply());
    QVERIFY(pick(page->typeField(), "Daily"));
    QVERIFY(service()->waitForRequests("POST", "/api/get-charge-by-type", 1));
    QVERIFY(pick(page->guideField(), "Nasrin"));
    // The newer reply is shown before the older one is let go, which puts the two replies in the
    // wrong order on purpose.
    QTRY_COMPARE(page->chargeField()->text(), "1800");

    QSignalSpy notified(holder(), &ChangeNotifier::changed);
    QCOMPARE(service()->release("POST", "/api/get-charge-by-type"), 1);
    // The holder notifies for the late reply too. Waiting for that shows the reply was handled;
    // without it the check for 1800 could pass simply because nothing had arrived yet.
    QVERIFY(notified.wait());
    settle(*service());
    QCOMPARE(page->chargeField()->text(), "1800");
}

void TestTours::typedChargeStaysAndANewFormStartsEmpty()
{
    auto page = openForm();
    QVERIFY(page);
    QVERIFY(chooseGuideAndType(page.get(), "Rahim", "Daily"));
    // 1200 differs from the 1500 looked up, so a rebuild that put the looked-up charge back would
    // be seen.
    type(page->chargeField(), "1200");
    type(page->durationField(), "3 days");
    // "Add" and a notification of the holder (its rooms loaded again) rebuild the form.
    QTest::mouseClick(page->userlist()->addButton(), Qt::LeftButton);
    bool loaded = false;
    // The reload makes the holder notify its pages, and the form must refresh its menus without
    // touching what was typed.
    holder()->getallbookingroom([&loaded](crud::Outcome) { loaded = true; });
    QTRY_VERIFY(loaded);
    settle(*service());
    QCOMPARE(page->chargeField()->text(), "1200");
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", "/api/tours", 1));
    // The second participant row was added but not filled, so only the five tour fields are sent.
    QCOMPARE(sentFields(service()->lastRequest("POST", "/api/tours")),
        tourFields("1", "Daily", "", "3 days", "1200"));

    // A new visit starts empty, whatever was looked up before.
    page = openForm();
    QVERIFY(page);
    // The holder outlives the page and still has figures from the first visit; the new form must
    // not pick them up.
    QCOMPARE(page->chargeField()->text(), "");
    QCOMPARE(page->durationField()->text(), "");
    QCOMPARE(page->userlist()->rowCount(), 1);
}

void TestTours::packageIdOnlyForPackageTours()
{
    auto page = openForm();
    QVERIFY(page);
    QVERIFY(pick(page->guideField(), "Rahim"));
    QVERIFY(pick(page->typeField(), "Package"));
    QVERIFY(pick(page->packageField(), "City", 1));
    // 4000 is Rahim's package charge. Waiting for it makes sure the duration "package 6" is there
    // as well before Save is pressed.
    QTRY_COMPARE(page->chargeField()->text(), "4000");
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", "/api/tours", 1));
    QCOMPARE(sentFields(service()->lastRequest("POST", "/api/tours")),
        tourFields("1", "Package", "6", "package 6", "4000"));

    // Daily after the package: no package travels, nor the package's looked-up duration.
    QVERIFY(pick(page->typeField(), "Daily"));
    QTRY_COMPARE(page->chargeField()->text(), "1500");
    QCOMPARE(page->durationField()->text(), "");
    // A press while the first tour is still being sent is ignored, so without this wait the second
    // tour might never leave.
    QTRY_VERIFY(!page->isSaving());
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", "/api/tours", 2));
    // package_id is still in the request but empty, although a package was chosen earlier on the
    // same form.
    QCOMPARE(sentFields(service()->lastRequest("POST", "/api/tours")),
        tourFields("1", "Daily", "", "", "1500"));
}

void TestTours::pressWhileSendingSendsNothing()
{
    auto page = openForm();
    QVERIFY(page);
    QVERIFY(chooseGuideAndType(page.get(), "Rahim", "Hourly"));
    QVERIFY(fillRow(page.get(), 0, "101|2|A|100"));
    // The reply is held back so that both presses fall while the first request is running. A
    // refusal is used because the form must be usable again after it.
    service()->reply("POST", "/api/tours", 422, R"({"error":"Guide busy"})", heldReply());
    press(page.get());
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", "/api/tours", 1));
    // The button shows its spinner while the request runs.
    QVERIFY(page->saveButton()->spinner()->isVisibleTo(page.get()));
    QVERIFY(!page->saveButton()->button()->isVisibleTo(page.get()));
    QCOMPARE(service()->release("POST", "/api/tours"), 1);
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Guide busy"});
    settle(*service());
    // Two presses, one request: the second press was dropped and not queued for later.
    QCOMPARE(service()->requests("POST", "/api/tours").size(), 1);
    // Afterwards Save sends again, each row once.
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", "/api/tours", 2));
    // The retry must not add the participant row to what the first attempt collected: both
    // requests carry one room, at index 0.
    for (const RecordedRequest &r : service()->requests("POST", "/api/tours"))
        QCOMPARE(sentFields(r).filter("room_id["), QStringList {"room_id[0]=11"});
}

void TestTours::openingEndsItsSpinner_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("heldBefore"); // look-up lists from an earlier visit
    // Each of the four failures is tried with and without lists from an earlier visit, which makes
    // eight rows.
    for (const char *failure : {"no reply", "not JSON", "undecodable", "refused"}) {
        QTest::addRow("%s", failure) << failure << false;
        QTest::addRow("%s, lists held", failure) << failure << true;
    }
}

void TestTours::openingEndsItsSpinner()
{
    QFETCH(QString, failure);
    QFETCH(bool, heldBefore);

    // The form opened here is destroyed at the end of the statement, but the lists it loaded stay
    // with the holder. This has to happen before the failure is set up, or this visit would fail
    // too.
    if (heldBefore)
        QVERIFY(openForm());
    const QString path = "/api/tour-helper-info";
    if (failure == "no reply")
        service()->drop("GET", path);
    else if (failure == "not JSON")
        service()->replyNotJson("GET", path);
    else if (failure == "undecodable")
        service()->reply("GET", path, 200, R"({"guides":[{"id":"1"}],"packages":[],"rooms":[]})");
    else
        service()->reply("GET", path, 500, R"({"message":"Server Error"})");

    // Built directly and not through openForm(), so that the loading state can be checked straight
    // after construction.
    NewTourPage page;
    QVERIFY(page.isLoading());
    QTRY_VERIFY(!page.isLoading());
    // The form stops loading when the guides fail, but the holder may still be busy with the
    // booked rooms.
    QTRY_VERIFY(!holder()->isBusy());
    // The form says it cannot be shown, also with the lists an earlier visit loaded held: they
    // may be out of date (a guide deleted since would be sent).
    if (heldBefore)
        QCOMPARE(menuItems(page.guideField()), (QStringList {"Rahim", "Nasrin"}));
    QVERIFY(page.isUnavailable());
    QCOMPARE(page.unavailableLabel()->text(), "The guides and packages could not be loaded.");
    QVERIFY(Notifications::history().isEmpty());
    // Save on an unavailable form must send nothing, even when the older lists would still give it
    // guides to choose from.
    press(&page);
    settle(*service());
    QVERIFY(service()->requests("POST", "/api/tours").isEmpty());
}

// ---- The holder's replies ---------------------------------------------------------------------

void TestTours::replies_data()
{
    // The shared helper adds a set of replies for each operation named, and replies() uses that
    // name to choose between creating and deleting.
    addMessageOrErrorReplyRows({"newtoure", "deletetour"});
}

void TestTours::replies()
{
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    QFETCH(bool, readable);
    // A reply that cannot be read changes nothing and notifies nobody (its status is still shown).
    const bool unreadable = !readable;

    const bool create = operation == "newtoure";
    const QByteArray method = create ? "POST" : "DELETE";
    const QString path = create ? "/api/tours" : "/api/tours/5";
    service()->reply(method, path, status, body);
    // A plain widget serves as the page handed to the holder. No tour page is opened, so none adds
    // requests of its own to the count at the end.
    QWidget page;
    QSignalSpy notified(holder(), &ChangeNotifier::changed);
    bool done = false;
    const auto finished = [&done](crud::Outcome) { done = true; };
    if (create) {
        QVERIFY(holder()->newtoure("100", "1 day", QStringLiteral("1"), "", QStringLiteral("Daily"),
            {}, {}, {}, {}, &page, finished));
    } else {
        holder()->deletetour(5, &page, finished);
    }
    // The callback must run for all the replies, the unreadable ones included, or a page waiting
    // on it would stay busy.
    QTRY_VERIFY(done);
    const QList<RecordedRequest> sent = service()->requests(method, path);
    QCOMPARE(sent.size(), 1);
    if (!create)
        QVERIFY(sent.first().body.isEmpty());
    QCOMPARE(notificationTexts(), shown);
    // A readable reply notifies exactly once, refusals included.
    QCOMPARE(notified.size(), unreadable ? 0 : 1);
    // Nothing is loaded again.
    QCOMPARE(service()->requestCount(), 1);
}

void TestTours::groupsFollowOneAnother()
{
    QWidget page;
    bool done = false;
    // The groups differ in length on purpose, with two rooms and three of the rest. The holder
    // sends each list with its own indexes and neither pads nor cuts; keeping them lined up is
    // left to the form.
    QVERIFY(holder()->newtoure("900", "2 days", QStringLiteral("3"), "", QStringLiteral("Hourly"),
        {"11", "12"}, {"1", "2", "3"}, {"A", "B", "C"}, {"10", "20", "30"}, &page,
        [&done](crud::Outcome) { done = true; }));
    QTRY_VERIFY(done);
    const RecordedRequest sent = service()->lastRequest();
    QCOMPARE(ownHeaders(sent), (QStringList {"content-type", "accept", "authorization"}));
    const QStringList groups {"room_id[0]=11", "room_id[1]=12", "person[0]=1", "person[1]=2",
        "person[2]=3", "names[0]=A", "names[1]=B", "names[2]=C", "paid[0]=10", "paid[1]=20",
        "paid[2]=30"};
    QCOMPARE(sentFields(sent), tourFields("3", "Hourly", "", "2 days", "900") + groups);
    // Without a guide or a type nothing is sent.
    QVERIFY(!holder()->newtoure("1", "1", std::nullopt, "", QStringLiteral("Daily"), {}, {}, {},
        {}, &page));
    QVERIFY(!holder()->newtoure("1", "1", QStringLiteral("3"), "", std::nullopt, {}, {}, {}, {},
        &page));
    // The look-ups follow the same rule: with one of their two values missing they return false
    // and ask nothing.
    QVERIFY(!holder()->getchargebytype(std::nullopt, QStringLiteral("Daily")));
    QVERIFY(!holder()->getchargebypackage(QStringLiteral("1"), std::nullopt));
    settle(*service());
    // The single tour counted is the complete one from the start of the test; the refused calls
    // added none.
    QCOMPARE(service()->requests("POST", "/api/tours").size(), 1);
    QCOMPARE(service()->requests("POST", "/api/get-charge-by-type").size(), 0);
}

// ---- The list and the details -----------------------------------------------------------------

void TestTours::listShowsTours()
{
    AllTourpage page;
    // Loading starts in the constructor, so the page is busy before any event has been handled.
    QVERIFY(page.isBusy());
    QTRY_COMPARE(page.table()->model()->rowCount(), 2);
    QTRY_VERIFY(!page.isBusy());
    QCOMPARE(page.titleBar()->titleLabel()->text(), "All Tour");
    QCOMPARE(headerTexts(page.table()),
        (QStringList {"Guide", "Type", "Package", "Duration", "Charge", "Action"}));
    QCOMPARE(columnTexts(page.table(), 0), (QStringList {"Rahim", "Nasrin"}));
    // The first tour's null package shows as an empty cell, not as the word null.
    QCOMPARE(columnTexts(page.table(), 2), (QStringList {"", "Hills"}));
    QCOMPARE(columnTexts(page.table(), 3), (QStringList {"2 days", "6 hours"}));
    QCOMPARE(columnTexts(page.table(), 4), (QStringList {"3000", "2200"}));
    QCOMPARE(page.table()->tableModel()->actions(),
        (QList<TableAction> {TableAction::View, TableAction::Delete}));
    QVERIFY(!page.table()->tableModel()->isStriped());
    QCOMPARE(page.table()->headerColor(), theme::defaultText);
    // The view button shows the row's tour in the inner slot.
    Q_EMIT page.table()->viewClicked(1);
    // Row 1 is the second tour, so its id 2 travels in the descriptor. It has to be a qint64, as
    // the page table does not open the details for an id given as text.
    QCOMPARE(Registry::instance().get<PagecontrollerProvider>()->innerCurrent(),
        (PageDescriptor {"ShowTourDetailsPage", QVariant(qint64(2))}));
}

void TestTours::deletedRowStaysUntilReopened()
{
    auto page = std::make_unique<AllTourpage>();
    QTRY_COMPARE(page->table()->model()->rowCount(), 2);
    // The delay leaves time, after the alert has closed, to check that the notification waits for
    // the reply.
    service()->reply("DELETE", "/api/tours/2", 200, R"({"message":"Deleted"})", delayed(300));
    // The answer is set before the click, so that the alert closes by itself and does not wait for
    // a user.
    AlertSeam::setNextAnswer(true);
    Q_EMIT page->table()->deleteClicked(1);
    QCOMPARE(AlertSeam::history().last().title, "ALERT");
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    QVERIFY(Notifications::history().isEmpty());
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Deleted"});
    settle(*service());
    // Still the one request from opening the page: a delete does not load the list again, so the
    // row of the deleted tour remains.
    QCOMPARE(service()->requests("GET", "/api/tours").size(), 1);
    QCOMPARE(page->table()->model()->rowCount(), 2);

    page.reset();
    // From now on the service knows one tour only. The delay lets the test see the held list
    // before the new one replaces it.
    service()->reply("GET", "/api/tours", 200, "[" + firstTour + "]", delayed(200));
    page = std::make_unique<AllTourpage>();
    // A reopened page starts with the two rows the holder still has and drops to one when the
    // reply comes.
    QCOMPARE(page->table()->model()->rowCount(), 2);
    QTRY_COMPARE(page->table()->model()->rowCount(), 1);
}

void TestTours::detailsShowTheirOwnTourOnly_data()
{
    QTest::addColumn<QString>("second"); // how tour 2's details end
    QTest::newRow("late") << "late";
    QTest::newRow("refused") << "refused";
    QTest::newRow("no reply") << "no reply";
}

void TestTours::detailsShowTheirOwnTourOnly()
{
    QFETCH(QString, second);

    // Tour 1 is loaded first so that the holder has details that could wrongly show up on the page
    // for tour 2.
    auto first = std::make_unique<ShowTourDetailsPage>(1);
    QCOMPARE(first->titleBar()->titleLabel()->text(), "Tour Details");
    QCOMPARE(headerTexts(first->tourTable()),
        (QStringList {"Guide", "Type", "Package", "Duration", "Charge"}));
    QCOMPARE(headerTexts(first->userTable()), (QStringList {"Room", "Person", "Name", "Paid"}));
    QTRY_COMPARE(first->userTable()->model()->rowCount(), 2);
    QCOMPARE(columnTexts(first->userTable(), 2), (QStringList {"Anis, Ruma", "Tanvir"}));
    first.reset();

    if (second == "late")
        service()->reply("GET", "/api/tours/2", 200,
            R"({"tour":)" + secondTour + R"(,"users":[]})", heldReply());
    else if (second == "refused")
        service()->reply("GET", "/api/tours/2", 500, R"({"message":"Server Error"})");
    else
        service()->drop("GET", "/api/tours/2");
    // This page is really shown, because the isVisible() checks below are false for any widget
    // whose window is hidden.
    ShowTourDetailsPage page(2);
    page.resize(1000, 700);
    page.show();
    // Checked before any event is handled: tour 1's details are still held at this point and must
    // not be used for the first display.
    QCOMPARE(page.tourTable()->model()->rowCount(), 0);
    QCOMPARE(page.userTable()->model()->rowCount(), 0);
    QVERIFY(service()->waitForRequests("GET", "/api/tours/2", 1));
    settle(*service());
    // While tour 2 loads, the spinner stands in place of the tables; tour 1's rows never show.
    QCOMPARE(page.tourTable()->model()->rowCount(), 0);
    QCOMPARE(page.userTable()->model()->rowCount(), 0);
    if (second == "late") {
        // The reply is still held, so this looks at the page in the middle of loading.
        QVERIFY(page.spinner()->isVisible());
        QVERIFY(!page.tourTable()->isVisible());
        QCOMPARE(service()->release("GET", "/api/tours/2"), 1);
        QTRY_COMPARE(columnTexts(page.tourTable(), 0), QStringList {"Nasrin"});
        QVERIFY(page.tourTable()->isVisible());
        // Tour 2 has no participants, so an empty table is the correct final state here and not a
        // sign of a failed load.
        QCOMPARE(page.userTable()->model()->rowCount(), 0);
        return;
    }
    // When it fails the page says so, never empty tables; "Reload" asks again.
    QTRY_VERIFY(page.loadFailure()->isVisible());
    QCOMPARE(page.loadFailure()->text(), QStringLiteral("This tour could not be loaded."));
    QVERIFY(!page.tourTable()->isVisible());
    QCOMPARE(page.userTable()->model()->rowCount(), 0);
    // The working reply replaces the failing one before "Reload" is clicked, so the second request
    // succeeds on the same page.
    service()->reply("GET", "/api/tours/2", 200, R"({"tour":)" + secondTour + R"(,"users":[]})");
    QTest::mouseClick(page.loadFailure()->reloadButton(), Qt::LeftButton);
    QTRY_COMPARE(columnTexts(page.tourTable(), 0), QStringList {"Nasrin"});
    QVERIFY(page.tourTable()->isVisible());
    QVERIFY(!page.loadFailure()->isVisible());
}

void TestTours::lateDetailsOfAnEarlierTourAreDropped()
{
    // Tour 2 opened, then tour 1 opened before tour 2's reply came: only tour 1's are held.
    service()->reply("GET", "/api/tours/2", 200, R"({"tour":)" + secondTour + R"(,"users":[]})",
        heldReply());
    auto second = std::make_unique<ShowTourDetailsPage>(2);
    QVERIFY(service()->waitForRequests("GET", "/api/tours/2", 1));
    // The page is gone while its request is still running; the reply will reach the holder all the
    // same.
    second.reset();
    ShowTourDetailsPage first(1);
    QTRY_COMPARE(first.userTable()->model()->rowCount(), 2);
    // Created once tour 1 is on display, so the next notification is the one caused by tour 2's
    // late reply.
    QSignalSpy notified(holder(), &ChangeNotifier::changed);
    QCOMPARE(service()->release("GET", "/api/tours/2"), 1);
    // The holder notifies even though it drops the details. The wait shows that the reply was
    // handled before the checks below look at the result.
    QVERIFY(notified.wait());
    settle(*service());
    QVERIFY(holder()->detailsFor(1));
    QVERIFY(!holder()->detailsFor(2));
    QCOMPARE(first.userTable()->model()->rowCount(), 2);
}

void TestTours::detailsCells_data()
{
    QTest::addColumn<QByteArray>("package");
    QTest::addColumn<QString>("shown");
    // The values are raw JSON put straight into the reply, so the quotes belong to the data:
    // "Hills" is a JSON text here, while null and 5 stand bare.
    QTest::newRow("a name") << QByteArray(R"("Hills")") << "Hills";
    QTest::newRow("null") << QByteArray("null") << "";
    // An object is shown with its keys in the order they came and without quotes, not as JSON
    // text.
    QTest::newRow("an object") << QByteArray(R"({"name":"Hills","id":5})") << "{name: Hills, id: 5}";
    QTest::newRow("a number") << QByteArray("5") << "5";
}

void TestTours::detailsCells()
{
    QFETCH(QByteArray, package);
    QFETCH(QString, shown);

    // The tour leaves out the ids of hotel, guide and package and has a null duration, which must
    // show as an empty cell.
    service()->reply("GET", "/api/tours/2", 200,
        R"({"tour":{"id":2,"name":"Nasrin","type":"Package","package":)" + package
            + R"(,"duration":null,"charge":"2200"},"users":[]})");
    ShowTourDetailsPage page(2);
    QTRY_COMPARE(page.tourTable()->model()->rowCount(), 1);
    QCOMPARE(columnTexts(page.tourTable(), 2), QStringList {shown});
    QCOMPARE(columnTexts(page.tourTable(), 3), QStringList {""});
    QCOMPARE(columnTexts(page.tourTable(), 4), QStringList {"2200"});
    // No participants: the header alone.
    QCOMPARE(page.userTable()->model()->rowCount(), 0);
}

void TestTours::menuNamesOpenPages()
{
    // The built page has no parent, so the unique_ptr takes it over and deletes it at the end of
    // the test.
    std::unique_ptr<QWidget> form(PageTable::instance().build({"NewTourPage", {}}));
    QVERIFY(qobject_cast<NewTourPage *>(form.get()));
    std::unique_ptr<QWidget> list(PageTable::instance().build({"AllTourpage", {}}));
    QVERIFY(qobject_cast<AllTourpage *>(list.get()));
    std::unique_ptr<QWidget> details(
        PageTable::instance().build({"ShowTourDetailsPage", QVariant(qint64(1))}));
    QVERIFY(qobject_cast<ShowTourDetailsPage *>(details.get()));
    // The details open only for a number: the same id as the text "1" must not build the page. The
    // check allows for another widget or for null, as qobject_cast gives null in both cases.
    std::unique_ptr<QWidget> stale(
        PageTable::instance().build({"ShowTourDetailsPage", QVariant(QStringLiteral("1"))}));
    QVERIFY(!qobject_cast<ShowTourDetailsPage *>(stale.get()));
}

// These tests create widgets and send them mouse clicks, so they need the full application object,
// unlike the record tests with their guiless main.
QTEST_MAIN(TestTours)
#include "tst_tours.moc"
