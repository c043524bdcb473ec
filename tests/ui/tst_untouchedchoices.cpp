// Every update form that finds a related record's id by its name at save time: an untouched
// drop-down sends the edited record's own id even when a later record of the look-up carries the
// same name; only a pick looks the name up (and then, of equal names, the last record wins).

#include "gym/allgymcharge.h"
#include "gym/gymchargeformpage.h"
#include "hall/allhallrent.h"
#include "hall/hallrentformpage.h"
#include "parking/allcharge.h"
#include "parking/allparking.h"
#include "parking/chargeformpage.h"
#include "parking/editparkingpage.h"
#include "parking/parkingchoices.h"
#include "restaurant/edititeamspage.h"
#include "rooms/editroomrentspage.h"
#include "support/pagekit.h"
#include "tour/allguidecharge.h"
#include "tour/guidechargeformpage.h"
#include "ui/dropdowntextfrom.h"
#include "ui/formpage.h"
#include "ui/pagetable.h"
#include "ui/spinner.h"

#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace untouchedchoices {

const QString token = QStringLiteral("tok-untouched-3f9a");

// One update form opened on its record: where its update goes, and the drop-down behind a sent
// key.
struct OpenForm {
    std::unique_ptr<FormPage> page;
    QString path;
    std::function<DropdownTextFrom *(const QString &key)> field;
};

// Opens `form` on a record whose related records are 1 (or 11, 21, 2, 3) while each look-up lists
// a later record of the same name (9, 13, 29, 8) after the record's own, and one of another name
// between them.
OpenForm open(const QString &form, TestService &service)
{
    OpenForm f;
    if (form == "parking rate") {
        service.reply("GET", "/api/vehicle-categories", 200,
            R"([{"id":1,"name":"Car"},{"id":2,"name":"Bus"},{"id":9,"name":"Car"}])");
        auto *page = new UpdateChargepage(allcharge::allChargeFromJson(
            R"([{"id":4,"hotel_id":1,"category":1,"type":"Hourly","charge":50,"name":"Car"}])")
                                              ->first());
        f.page.reset(page);
        f.path = "/api/charges/4";
        f.field = [page](const QString &) { return page->categoryField(); };
    } else if (form == "parking") {
        service.reply("GET", "/api/parkings/5", 200,
            R"({"parking":{"id":5,"status":"1"},"charges":[]})");
        service.reply("GET", "/api/parking-info", 200,
            R"({"categories":[{"id":1,"name":"Car"},{"id":2,"name":"Bike"},{"id":9,"name":"Car"}],)"
            R"("rooms":[{"id":11,"number":"101"},{"id":12,"number":"102"},)"
            R"({"id":13,"number":"101"}],"banks":[],"mobileBanks":[]})");
        service.reply("GET", "/api/parking-charge-type", 200,
            R"([{"id":21,"type":"Hourly"},{"id":22,"type":"daily"},{"id":29,"type":"Hourly"}])");
        service.reply("GET", "/api/banks", 200, "[]");
        service.reply("GET", "/api/mobile-banks", 200, "[]");
        auto *page = new EditParkingPage(allparking::allparkingFromJson(
            R"([{"id":5,"vehicle_category_id":"1","charge_id":"21","vehicle":"Axio",)"
            R"("registration_number":"GA-11","in_time":"9:15 AM","out_time":null,"room_id":11,)"
            R"("remark":"Guest","method":"Cash","charge":"50","paid":"40","status":"1",)"
            R"("number":"101","type":"Hourly","name":"Car"}])")
                                             ->first());
        f.page.reset(page);
        f.path = "/api/parkings/5";
        f.field = [page](const QString &key) {
            if (key == "room_id")
                return page->choices()->room();
            return key == "category_id" ? page->choices()->category() : page->choices()->type();
        };
    } else if (form == "hall rent") {
        service.reply("GET", "/api/halls", 200,
            R"([{"id":1,"name":"Grand"},{"id":2,"name":"Annex"},{"id":9,"name":"Grand"}])");
        auto *page = new UpdateHallRentPage(hallrent::allHAllrentFromJson(
            R"([{"id":4,"hall_id":1,"type":"Daily","rent":500,"name":"Grand"}])")
                                                ->first());
        f.page.reset(page);
        f.path = "/api/rents/4";
        f.field = [page](const QString &) { return page->hallField(); };
    } else if (form == "guide charge") {
        service.reply("GET", "/api/tour-helper-info", 200,
            R"({"guides":[{"id":1,"name":"Rahim"},{"id":2,"name":"Nasrin"},)"
            R"({"id":9,"name":"Rahim"}],"packages":[{"id":3,"name":"Hills"},)"
            R"({"id":5,"name":"City"},{"id":8,"name":"Hills"}],"rooms":[]})");
        auto *page = new UpdateGuideChargePage(allguidecharge::allGuideChargeFromJson(
            R"([{"id":4,"hotel_id":"1","guide_id":"1","type":"Package","tour_package_id":3,)"
            R"("charge":"1500","name":"Rahim","package":"Hills"}])")
                                                   ->first());
        f.page.reset(page);
        f.path = "/api/tour-charges/4";
        f.field = [page](const QString &key) {
            return key == "guide_id" ? page->guideField() : page->packageField();
        };
    } else if (form == "gym charge") {
        service.reply("GET", "/api/gyms", 200,
            R"([{"id":1,"name":"Fit"},{"id":2,"name":"Pulse"},{"id":9,"name":"Fit"}])");
        auto *page = new UpdateGymCharge(gymcharge::allgymChargeFromJson(
            R"([{"id":4,"gym_id":1,"charge":300,"name":"Fit"}])")
                                             ->first());
        f.page.reset(page);
        f.path = "/api/gym-charges/4";
        f.field = [page](const QString &) { return page->gymField(); };
    } else if (form == "food item") {
        service.reply("GET", "/api/food-categories", 200,
            R"([{"id":1,"name":"Lunch"},{"id":3,"name":"Dinner"},{"id":9,"name":"Lunch"}])");
        service.reply("GET", "/api/food-types", 200,
            R"([{"id":2,"name":"Rice"},{"id":4,"name":"Drinks"},{"id":8,"name":"Rice"}])");
        auto *page = new EditIteamsPage(alliteam::Alliteam::fromJson(
            Json {{"id", 4}, {"hotel_id", 1}, {"food_category_id", 1}, {"food_type_id", 2},
                {"name", "Biryani"}, {"description", "Chicken"}, {"price", 350},
                {"photo", nullptr}, {"category", "Lunch"}, {"type", "Rice"}}));
        f.page.reset(page);
        f.path = "/api/items/4";
        f.field = [page](const QString &key) {
            return key == "food_type_id" ? page->typeField() : page->categoryField();
        };
    } else if (form == "room rent") {
        service.reply("GET", "/api/room-rents/4", 200,
            R"({"id":4,"room_id":11,"type":"Regular","rent":"900","number":"101"})");
        service.reply("GET", "/api/rents/type", 200, R"([{"name":"Regular"}])");
        service.reply("GET", "/api/rooms", 200,
            R"([{"id":11,"number":"101"},{"id":12,"number":"102"},{"id":13,"number":"101"}])");
        auto *page = new EditRoomrentsPage(4);
        f.page.reset(page);
        f.path = "/api/room-rents/4";
        f.field = [page](const QString &) { return page->roomField(); };
    }
    return f;
}

// The value sent under `key`: a form field, or a member of a JSON body.
QString sentValue(const RecordedRequest &r, const QString &key)
{
    if (const std::optional<Json> body = r.json()) {
        const Json &value = (*body)[key.toStdString()];
        return value.is_string() ? QString::fromStdString(value.get<std::string>())
                                 : QString::fromStdString(value.dump());
    }
    return r.field(key).value_or(QStringLiteral("<none>"));
}

} // namespace untouchedchoices

class TestUntouchedChoices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { pagekit::setUpProgram(); }
    void init() { kit_ = std::make_unique<pagekit::Kit>(untouchedchoices::token); }
    void cleanup() { kit_.reset(); }

    void updateSendsOwnIdUntilPicked_data();
    void updateSendsOwnIdUntilPicked();

private:
    std::unique_ptr<pagekit::Kit> kit_;
};

void TestUntouchedChoices::updateSendsOwnIdUntilPicked_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("key"); // the sent field
    QTest::addColumn<QString>("pick"); // picked from the menu; "": untouched; "=": the shown name
    QTest::addColumn<QString>("sent");

    const struct {
        const char *form;
        const char *key;
        const char *own;
        const char *other; // another name of the look-up, and its id
        const char *otherId;
    } rows[] = {
        {"parking rate", "category", "1", "Bus", "2"},
        {"parking", "room_id", "11", "102", "12"},
        {"parking", "category_id", "1", "Bike", "2"},
        {"parking", "charge_id", "21", "daily", "22"},
        {"hall rent", "hall_id", "1", "Annex", "2"},
        {"guide charge", "guide_id", "1", "Nasrin", "2"},
        {"guide charge", "tour_package_id", "3", "City", "5"},
        {"gym charge", "gym_id", "1", "Pulse", "2"},
        {"food item", "food_category_id", "1", "Dinner", "3"},
        {"food item", "food_type_id", "2", "Drinks", "4"},
        {"room rent", "room_id", "11", "102", "12"},
    };
    for (const auto &row : rows) {
        const QString form = QString::fromLatin1(row.form);
        const QString key = QString::fromLatin1(row.key);
        const QString own = QString::fromLatin1(row.own);
        QTest::addRow("%s: %s, untouched", row.form, row.key) << form << key << QString() << own;
        // The menu cannot tell two entries of one name apart: the record keeps its own.
        QTest::addRow("%s: %s, its name picked again", row.form, row.key)
            << form << key << QStringLiteral("=") << own;
        QTest::addRow("%s: %s, another picked", row.form, row.key)
            << form << key << QString::fromLatin1(row.other) << QString::fromLatin1(row.otherId);
    }
}

void TestUntouchedChoices::updateSendsOwnIdUntilPicked()
{
    QFETCH(QString, form);
    QFETCH(QString, key);
    QFETCH(QString, pick);
    QFETCH(QString, sent);

    TestService &service = *kit_->service;
    untouchedchoices::OpenForm f = untouchedchoices::open(form, service);
    QVERIFY(f.page);
    QVERIFY(QTest::qWaitFor([&] { return !f.page->isLoading(); }));
    pagekit::settle(service);
    QVERIFY(!f.page->isUnavailable());
    DropdownTextFrom *field = f.field(key);
    QVERIFY(field);
    const std::optional<QString> shown = field->currentChoice();
    QVERIFY(shown && !shown->isEmpty());
    // The look-up offers the shown name twice: the record's own, and a later one.
    QTRY_COMPARE(pagekit::menuItems(field).count(*shown), 2);
    if (!pick.isEmpty())
        QVERIFY(pagekit::pick(field, pick == "=" ? *shown : pick));

    service.reply("POST", f.path, 200, R"({"message":"Updated"})");
    QTest::mouseClick(f.page->saveButton()->button(), Qt::LeftButton);
    QVERIFY(service.waitForRequests("POST", f.path, 1));
    QCOMPARE(untouchedchoices::sentValue(service.lastRequest(), key), sent);
}

QTEST_MAIN(TestUntouchedChoices)
#include "tst_untouchedchoices.moc"
