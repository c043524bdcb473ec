// A look-up reply that carries several lists in one object: one element the program cannot read
// (an id out of range for any integer, a name that is a number) is left out of its list with a
// line on the debug console, and the form shows with the rest, as a list page does.

#include "app/areas.h"
#include "core/registry.h"
#include "rooms/allrommfacility.h"
#include "rooms/allroomdiscount.h"
#include "shell/registationpage.h"
#include "support/pagekit.h"
#include "support/testservice.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/formpage.h"
#include "ui/loadfailure.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetable.h"
#include "ui/slotview.h"

#include <QTest>

#include <memory>

namespace lookupreplies {

const QString token = QStringLiteral("tok-lookup-replies");

// Where the bad element stands in a reply body: the second of its list's three elements.
const QByteArray bad = "BAD";

// The ways an element can break its record, each with what the console says of it; `text` is the
// key the drop-down shows the element by.
struct BadElement {
    const char *what;
    QByteArray (*element)(const QByteArray &text);
    QString (*reason)(const QByteArray &text);
};

const QList<BadElement> &badElements()
{
    static const QList<BadElement> kinds {
        {"id out of range",
            [](const QByteArray &text) {
                return R"({"id":12345678901234567890,")" + text + R"(":"Bad"})";
            },
            [](const QByteArray &) {
                return QStringLiteral("id: expected an integer in range, got number");
            }},
        {"text that is a number",
            [](const QByteArray &text) { return R"({"id":99,")" + text + R"(":999})"; },
            [](const QByteArray &text) {
                return QString::fromLatin1(text) + QStringLiteral(": expected a text, got number");
            }},
    };
    return kinds;
}

struct Reply {
    const char *name;
    const char *page;
    QVariant argument;
    const char *path; // the combined reply
    QByteArray body; // with `bad` where the element that cannot be read stands
    const char *list; // the list that holds it
    const char *text; // the key its entries are shown by
    const char *field; // the drop-down that offers the list
    QStringList offered; // what that drop-down offers
    QStringList answers = {}; // the page's other loads, "path|body"
};

template <class T> QVariant withId(qint64 id)
{
    T record {};
    record.id = id;
    return QVariant::fromValue(record);
}

const QList<Reply> &replies()
{
    const QVariant none;
    static const QList<Reply> rows {
        {"New Room Discount", "NewRoomDiscountPage", none, "/api/room-discount-info",
            R"({"discounts":[{"id":1,"discount":"10%"}],)"
            R"("rooms":[{"id":1,"number":"101"},BAD,{"id":3,"number":"103"}]})",
            "rooms", "number", "Room", {"101", "103"}},
        {"New Room Facility", "NewRoomFacilityPage", none, "/api/room-facility-info",
            R"({"facility":[{"id":1,"name":"Wi-Fi"}],)"
            R"("rooms":[{"id":1,"number":"101"},BAD,{"id":3,"number":"103"}]})",
            "rooms", "number", "Room", {"101", "103"}},
        {"New Order", "NewOrderPage", none, "/api/orders/other-info",
            R"({"tables":[{"id":1,"number":"T1"}],)"
            R"("rooms":[{"id":1,"number":"101"},BAD,{"id":3,"number":"103"}],)"
            R"("vat":{"percent":"5"}})",
            "rooms", "number", "Room", {"101", "103"},
            {R"(/api/food-categories|[{"id":1,"name":"Lunch"}])",
                R"(/api/food-types|[{"id":1,"name":"Rice"}])",
                R"(/api/items|[{"id":7,"name":"Tea","price":20}])"}},
        {"New Table Booking", "NewTableBookingpage", none, "/api/table-bookings/room-table-info",
            R"({"tables":[{"id":1,"number":"T1"},BAD,{"id":3,"number":"T3"}],)"
            R"("rooms":[{"id":1,"number":"101"}]})",
            "tables", "number", "Table", {"T1", "T3"}},
        {"New Parking", "NewParkingPage", none, "/api/parking-info",
            R"({"categories":[{"id":1,"name":"Car"}],)"
            R"("rooms":[{"id":1,"number":"101"},BAD,{"id":3,"number":"103"}],)"
            R"("banks":[],"mobileBanks":[]})",
            "rooms", "number", "Room", {"101", "103"},
            {R"(/api/parking-charge-type|[{"id":1,"type":"Hourly"}])", "/api/banks|[]",
                "/api/mobile-banks|[]"}},
        {"New Tour", "NewTourPage", none, "/api/tour-helper-info",
            R"({"guides":[{"id":1,"name":"Rahim"},BAD,{"id":3,"name":"Karim"}],)"
            R"("packages":[],"rooms":[]})",
            "guides", "name", "Guide", {"Rahim", "Karim"}, {"/api/booked-room|[]"}},
        // The other replies that carry look-up lists beside a record.
        {"Update Room Discount", "UpdateRoomDiscountPage",
            withId<allromdiscount::Allroomdiscount>(7), "/api/room-discounts/7",
            R"({"roomDiscount":{"id":7,"hotel_id":1,"room_id":1,"discount_id":1,)"
            R"("start_date":"2024-03-07","end_date":"2024-03-31"},)"
            R"("discounts":[{"id":1,"discount":"10%"}],)"
            R"("rooms":[{"id":1,"number":"101"},BAD,{"id":3,"number":"103"}]})",
            "rooms", "number", "Room", {"101", "103"},
            {R"(/api/room-discount-info|{"discounts":[{"id":1,"discount":"10%"}],)"
             R"("rooms":[{"id":1,"number":"101"},{"id":3,"number":"103"}]})"}},
        {"Update Room Facility", "UpdateroomfacilityPage",
            withId<allroomfacility::Allrommfacility>(8), "/api/room-facilities/8",
            R"({"roomFacility":{"id":8,"hotel_id":1,"room_id":1,"facility_id":1,"charge":"No"},)"
            R"("facility":[{"id":1,"name":"Wi-Fi"},BAD,{"id":3,"name":"Pool"}],)"
            R"("rooms":[{"id":1,"number":"101"}]})",
            "facility", "name", "Facility", {"Wi-Fi", "Pool"},
            {R"(/api/room-facility-info|{"facility":[],"rooms":[{"id":1,"number":"101"}]})"}},
        {"Hotel Profile", "HotelProfilePage", none, "/api/hotel-info",
            R"({"hotel":{"id":1,"name":"Lake View","division_id":"7"},)"
            R"("divisions":[{"id":7,"name":"Sylhet"},BAD,{"id":8,"name":"Dhaka"}],)"
            R"("districts":[],"upozilas":[],"hotelPhotos":[],"hotelVideos":[]})",
            "divisions", "name", "Division", {"Sylhet", "Dhaka"}},
    };
    return rows;
}

FormPage *formPageIn(SlotView *slot)
{
    return qobject_cast<FormPage *>(slot->page());
}

// The page's other loads answered, its combined reply answered with `body`, and the page opened
// in `slot`; its form page once it has ended loading, or null.
FormPage *openPage(pagekit::Kit &kit, SlotView &slot, const QString &page, const QVariant &argument,
    const QString &path, const QByteArray &body, const QStringList &answers)
{
    for (const QString &answer : answers) {
        const qsizetype bar = answer.indexOf(QLatin1Char('|'));
        kit.service->reply("GET", answer.left(bar), 200, answer.mid(bar + 1).toUtf8());
    }
    kit.service->reply("GET", path, 200, body);
    slot.resize(1200, 800);
    slot.show();
    redirectInner(PageDescriptor {page, argument});
    if (!QTest::qWaitFor([&slot] { return formPageIn(&slot) && !formPageIn(&slot)->isLoading(); }))
        return nullptr;
    return formPageIn(&slot);
}

} // namespace lookupreplies

class TestLookupReplies : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initAreas();
    }
    void cleanup() { Registry::instance().reset(); }

    void oneBadElementLeavesTheRest_data();
    void oneBadElementLeavesTheRest();
    void aReplyOfAnotherShapeStillFails_data();
    void aReplyOfAnotherShapeStillFails();
    void oneBadSignUpRoleLeavesTheRest_data();
    void oneBadSignUpRoleLeavesTheRest();
};

void TestLookupReplies::oneBadElementLeavesTheRest_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("line"); // what the console says of the element left out

    for (const lookupreplies::Reply &r : lookupreplies::replies()) {
        for (const lookupreplies::BadElement &b : lookupreplies::badElements()) {
            QByteArray body = r.body;
            body.replace(lookupreplies::bad, b.element(r.text));
            QTest::addRow("%s, %s", r.name, b.what)
                << QString::fromLatin1(r.page) << r.argument << QString::fromLatin1(r.path) << body
                << r.answers << QString::fromLatin1(r.field) << r.offered
                << QStringLiteral("list reply \"%1\": record 2 of 3 left out: %2")
                       .arg(QString::fromLatin1(r.list), b.reason(r.text));
        }
    }
}

// The page shows its form, not "… could not be loaded": the drop-down offers the good entries and
// not the one left out, and the console says which was left out and why.
void TestLookupReplies::oneBadElementLeavesTheRest()
{
    QFETCH(QString, page);
    QFETCH(QVariant, argument);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, answers);
    QFETCH(QString, field);
    QFETCH(QStringList, offered);
    QFETCH(QString, line);

    pagekit::Kit kit(lookupreplies::token);
    SlotView slot(SlotView::Inner);
    FormPage *form = lookupreplies::openPage(kit, slot, page, argument, path, body, answers);
    QVERIFY(form);
    QVERIFY(form->showsForm());
    auto *dropdown = pagekit::field<DropdownTextFrom>(form, field);
    QVERIFY(dropdown);
    QTRY_COMPARE(pagekit::menuItems(dropdown), offered);
    QTRY_VERIFY2(pagekit::consoleHas(line), qPrintable(line));
}

void TestLookupReplies::aReplyOfAnotherShapeStillFails_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("answers");

    for (const lookupreplies::Reply &r : lookupreplies::replies()) {
        const lookupreplies::BadElement &outOfRange = lookupreplies::badElements().first();
        const Json good = *parseJson(QByteArray(r.body).replace(lookupreplies::bad, "{}"));
        const auto row = [&](const char *what, const QByteArray &body) {
            QTest::addRow("%s, %s", r.name, what)
                << QString::fromLatin1(r.page) << r.argument << QString::fromLatin1(r.path) << body
                << r.answers;
        };
        row("not an object", "[" + jsonBytes(good) + "]");
        Json notAnArray = good;
        notAnArray[r.list] = Json::object({{"id", 1}});
        row("a list that is not an array", jsonBytes(notAnArray));
        Json noneReadable = good;
        noneReadable[r.list] = Json::array({*parseJson(outOfRange.element(r.text))});
        row("a list none of whose entries can be read", jsonBytes(noneReadable));
    }
}

// What is not a list with one bad entry still fails the reply: the page says it could not be
// loaded and offers nothing to send.
void TestLookupReplies::aReplyOfAnotherShapeStillFails()
{
    QFETCH(QString, page);
    QFETCH(QVariant, argument);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, answers);

    pagekit::Kit kit(lookupreplies::token);
    SlotView slot(SlotView::Inner);
    FormPage *form = lookupreplies::openPage(kit, slot, page, argument, path, body, answers);
    QVERIFY(form);
    QTRY_VERIFY(form->isUnavailable());
    QVERIFY(form->loadFailure()->isVisible());
    QVERIFY(!form->form()->isVisible());
}

void TestLookupReplies::oneBadSignUpRoleLeavesTheRest_data()
{
    QTest::addColumn<QByteArray>("roles"); // the reply's "data"
    QTest::addColumn<QStringList>("offered"); // none: the wizard says its lists could not load
    QTest::addColumn<QString>("line");

    QTest::newRow("a role that is not an object")
        << QByteArray(R"([{"name":"Owner"},7,{"name":"Manager"}])")
        << QStringList {"Owner", "Manager"}
        << "list reply \"data\": record 2 of 3 left out: list element is not an object";
    QTest::newRow("a name that is a number")
        << QByteArray(R"([{"name":"Owner"},{"name":999},{"name":"Manager"}])")
        << QStringList {"Owner", "Manager"}
        << "list reply \"data\": record 2 of 3 left out: name: expected a text, got number";
    QTest::newRow("no role can be read") << QByteArray(R"([{"name":999}])") << QStringList() << "";
}

// The sign-up's roles come inside an object as well: a role that cannot be read is left out and
// the wizard offers the others; with none left the lists could not be loaded.
void TestLookupReplies::oneBadSignUpRoleLeavesTheRest()
{
    QFETCH(QByteArray, roles);
    QFETCH(QStringList, offered);
    QFETCH(QString, line);

    pagekit::Kit kit(lookupreplies::token);
    kit.service->reply("GET", "/api/hotel-types", 200, R"([{"id":1,"name":"Resort"}])");
    kit.service->reply("GET", "/api/hotel-user-roles", 200, R"({"data":)" + roles + "}");
    kit.service->reply("GET", "/api/divisions", 200, R"([{"id":1,"name":"Dhaka"}])");
    kit.service->reply("GET", "/api/service", 200, R"([{"id":1,"name":"Wi-Fi"}])");

    std::unique_ptr<QWidget> shown(
        PageTable::instance().build(PageDescriptor {QStringLiteral("RegistationPage"), {}}));
    auto *wizard = qobject_cast<RegistationPage *>(shown.get());
    QVERIFY(wizard);
    wizard->resize(1200, 800);
    wizard->show();
    QTRY_VERIFY(!wizard->showsSpinner());
    if (offered.isEmpty()) {
        QVERIFY(wizard->showsLoadFailure());
        return;
    }
    QVERIFY(!wizard->showsLoadFailure());
    auto *field = pagekit::field<DropdownTextFrom>(
        wizard->wizardPage(0), QStringLiteral("What is your role at this business?"));
    QVERIFY(field);
    QTRY_COMPARE(pagekit::menuItems(field), offered);
    QTRY_VERIFY2(pagekit::consoleHas(line), qPrintable(line));
}

QTEST_MAIN(TestLookupReplies)
#include "tst_lookupreplies.moc"
