// Every update form with a drop-down that names a related record: while the drop-down shows the
// record's own choice, the update sends the record's own id even when a later entry of the look-up
// carries the same text; a pick sends the id of the row picked (of two equal texts, the one
// picked).

#include "accounts/banktransition.h"
#include "accounts/mobiletransition.h"
#include "accounts/updatebanktransitionpage.h"
#include "accounts/updatemobilebanktransitionpage.h"
#include "core/registry.h"
#include "gym/allgymcharge.h"
#include "gym/gymchargeformpage.h"
#include "hall/allhallrent.h"
#include "hall/hall.h"
#include "hall/hallformpage.h"
#include "hall/hallrentformpage.h"
#include "hotel/allhoteldiscount.h"
#include "hotel/allservicesdata.h"
#include "hotel/editdiscountpage.h"
#include "hotel/hotelprofilepage.h"
#include "hotel/servicefields.h"
#include "hotel/serviceseditpage.h"
#include "hotel/servicesprovider.h"
#include "parking/allcharge.h"
#include "parking/allparking.h"
#include "parking/chargeformpage.h"
#include "parking/editparkingpage.h"
#include "parking/parkingchoices.h"
#include "restaurant/edititeamspage.h"
#include "restaurant/tablebooking/alltablebooking.h"
#include "restaurant/tablebooking/edittablebooking.h"
#include "rooms/allrommfacility.h"
#include "rooms/allroomdiscount.h"
#include "rooms/editroomrentspage.h"
#include "rooms/updateroomdiscountpage.h"
#include "rooms/updateroomfacilitypage.h"
#include "support/pagekit.h"
#include "tour/allguidecharge.h"
#include "tour/guidechargeformpage.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/formpage.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace untouchedchoices {

const QString token = QStringLiteral("tok-untouched-3f9a");

// One update form opened on its record: where its update goes, the drop-down behind a sent key,
// and a change to a field that names no record.
struct OpenForm {
    // Owns the page. The two functions below hold plain pointers into it, so they may be called
    // only while this is alive.
    std::unique_ptr<FormPage> page;
    QString path;
    // The key is the name of the sent field, such as "room_id". Forms with one drop-down under
    // test ignore it and return that one.
    std::function<DropdownTextFrom *(const QString &key)> field;
    std::function<void()> change;
};

// A change of the text field `label` of `page`.
std::function<void()> typing(FormPage *page, const QString &label, const QString &text)
{
    // The field is looked up when the change is made, not when the form is opened, and label and
    // text are copied into the function, so it can be kept and called later.
    return [page, label, text] { pagekit::type(pagekit::field<TextFromPage>(page, label), text); };
}

// A change of a date that only its picker fills.
std::function<void()> pickingDate(TextFromPage *field)
{
    // The answer is queued just before the tap, inside the function: a test that makes no such
    // change leaves no unused answer behind for a later picker.
    return [field] {
        DatePicker::setNextAnswer(QDate(2024, 4, 2));
        pagekit::tap(field);
    };
}

// Opens `form` on a record whose related records are listed first in each look-up, another entry
// after them, and then a later entry of the same text as the record's own.
OpenForm open(const QString &form, TestService &service)
{
    // A name that matches no branch comes back with an empty page, which both tests check before
    // they call the other members.
    OpenForm f;
    if (form == "parking rate") {
        // This branch shows the pattern for the others. The replies are set before the page
        // exists, so they are ready when it asks. The record names category 1, "Car"; entry 2 is
        // another text and entry 9 repeats "Car". A form that looked the id up by text could send
        // 9 instead of 1, and that difference is what the tests detect.
        service.reply("GET", "/api/vehicle-categories", 200,
            R"([{"id":1,"name":"Car"},{"id":2,"name":"Bus"},{"id":9,"name":"Car"}])");
        auto *page = new UpdateChargepage(allcharge::allChargeFromJson(
            R"([{"id":4,"hotel_id":1,"category":1,"type":"Hourly","charge":50,"name":"Car"}])")
                                              ->first());
        // The page goes into the result as a FormPage, while the local pointer keeps the concrete
        // type that the functions below need to reach its fields.
        f.page.reset(page);
        f.path = "/api/charges/4";
        f.field = [page](const QString &) { return page->categoryField(); };
        f.change = typing(page, "Amount", "60");
    } else if (form == "parking") {
        service.reply("GET", "/api/parkings/5", 200,
            R"({"parking":{"id":5,"status":"1"},"charges":[]})");
        // Categories and rooms come in one reply, while the charge types have a look-up of their
        // own. Each list repeats the record's text under a later id: "Car" as 1 and 9, "101" as 11
        // and 13, and "Hourly" as 21 and 29.
        service.reply("GET", "/api/parking-info", 200,
            R"({"categories":[{"id":1,"name":"Car"},{"id":2,"name":"Bike"},{"id":9,"name":"Car"}],)"
            R"("rooms":[{"id":11,"number":"101"},{"id":12,"number":"102"},)"
            R"({"id":13,"number":"101"}],"banks":[],"mobileBanks":[]})");
        service.reply("GET", "/api/parking-charge-type", 200,
            R"([{"id":21,"type":"Hourly"},{"id":22,"type":"daily"},{"id":29,"type":"Hourly"}])");
        // The record's method is Cash and no bank id is checked for this form, so both bank
        // look-ups can be empty.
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
        // Three drop-downs stand behind three keys: the room and the category are named here, and
        // a remaining key, "charge_id" in the table of cases, gets the charge type.
        f.field = [page](const QString &key) {
            if (key == "room_id")
                return page->choices()->room();
            return key == "category_id" ? page->choices()->category() : page->choices()->type();
        };
        f.change = typing(page, "Vehicle", "Premio");
    } else if (form == "hall rent") {
        // The rent names hall 1, "Grand", which entry 9 repeats.
        service.reply("GET", "/api/halls", 200,
            R"([{"id":1,"name":"Grand"},{"id":2,"name":"Annex"},{"id":9,"name":"Grand"}])");
        auto *page = new UpdateHallRentPage(hallrent::allHAllrentFromJson(
            R"([{"id":4,"hall_id":1,"type":"Daily","rent":500,"name":"Grand"}])")
                                                ->first());
        f.page.reset(page);
        f.path = "/api/rents/4";
        f.field = [page](const QString &) { return page->hallField(); };
        f.change = typing(page, "Rent", "600");
    } else if (form == "guide charge") {
        // One reply fills both drop-downs. "Rahim" is guide 1 and 9, and "Hills" is package 3 and
        // 8.
        service.reply("GET", "/api/tour-helper-info", 200,
            R"({"guides":[{"id":1,"name":"Rahim"},{"id":2,"name":"Nasrin"},)"
            R"({"id":9,"name":"Rahim"}],"packages":[{"id":3,"name":"Hills"},)"
            R"({"id":5,"name":"City"},{"id":8,"name":"Hills"}],"rooms":[]})");
        // The record gives its guide id as the string "1" and its package id as the number 3. The
        // test compares both as text in the end.
        auto *page = new UpdateGuideChargePage(allguidecharge::allGuideChargeFromJson(
            R"([{"id":4,"hotel_id":"1","guide_id":"1","type":"Package","tour_package_id":3,)"
            R"("charge":"1500","name":"Rahim","package":"Hills"}])")
                                                   ->first());
        f.page.reset(page);
        f.path = "/api/tour-charges/4";
        f.field = [page](const QString &key) {
            return key == "guide_id" ? page->guideField() : page->packageField();
        };
        f.change = typing(page, "Charge", "1600");
    } else if (form == "gym charge") {
        service.reply("GET", "/api/gyms", 200,
            R"([{"id":1,"name":"Fit"},{"id":2,"name":"Pulse"},{"id":9,"name":"Fit"}])");
        auto *page = new UpdateGymCharge(gymcharge::allgymChargeFromJson(
            R"([{"id":4,"gym_id":1,"charge":300,"name":"Fit"}])")
                                             ->first());
        f.page.reset(page);
        f.path = "/api/gym-charges/4";
        f.field = [page](const QString &) { return page->gymField(); };
        f.change = typing(page, "Charge", "350");
    } else if (form == "food item") {
        // The two look-ups are separate requests, and both have to be answered before the form can
        // be saved. The record's own entries are category 1, "Lunch", and type 2, "Rice".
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
        f.change = typing(page, "Name", "Kacchi");
    } else if (form == "room rent") {
        // This page is given only the id 4 and loads the record itself. The reply carries both
        // room_id 11 and the number "101", and rooms 11 and 13 share that number, so only the id
        // tells them apart.
        service.reply("GET", "/api/room-rents/4", 200,
            R"({"id":4,"room_id":11,"type":"Regular","rent":"900","number":"101"})");
        service.reply("GET", "/api/rents/type", 200, R"([{"name":"Regular"}])");
        service.reply("GET", "/api/rooms", 200,
            R"([{"id":11,"number":"101"},{"id":12,"number":"102"},{"id":13,"number":"101"}])");
        auto *page = new EditRoomrentsPage(4);
        f.page.reset(page);
        f.path = "/api/room-rents/4";
        f.field = [page](const QString &) { return page->roomField(); };
        // Reaches the field through the page's accessor instead of its label. The pointer is taken
        // when the change is made.
        f.change = [page] { pagekit::type(page->rentField(), "950"); };
    } else if (form == "hall") {
        // The hall belongs to category 3, "Banquet"; entry 7 repeats the name, and "Seminar" is
        // the other choice.
        service.reply("GET", "/api/hall-categories", 200,
            R"([{"id":3,"name":"Banquet"},{"id":4,"name":"Seminar"},{"id":7,"name":"Banquet"}])");
        auto *page = new UpdateHallPage(hall::hallFromJson(
            R"([{"id":5,"hall_category_id":3,"name":"Padma","capacity":100,"board":1,"stage":1,)"
            R"("projector":1,"ac":1,"fan":1,"sound_system":1,"category":"Banquet"}])")
                                            ->first());
        f.page.reset(page);
        f.path = "/api/halls/5";
        f.field = [page](const QString &) { return page->categoryField(); };
        f.change = typing(page, "Name", "Meghna");
    } else if (form == "service") {
        // The types come with the services page's load.
        service.reply("GET", "/api/service", 200,
            R"([{"id":6,"name":"Pool"},{"id":7,"name":"Spa"},{"id":8,"name":"Pool"}])");
        // The types are requested through the shared provider and not by the page, so this call is
        // needed here. It comes after the reply is set, which it depends on.
        Registry::instance().get<Servicesprovider>()->getallservicestype();
        auto *page = new ServiceseditPage(
            allservicedata::allservicesdataFromJson(
                R"([{"id":11,"hotel_id":1,"service_id":6,"charge":"1","charge_amount":450,)"
                R"("service":"Pool"}])")
                ->first(),
            11);
        f.page.reset(page);
        f.path = "/api/services/11";
        f.field = [page](const QString &) { return page->fields()->serviceField(); };
        f.change = [page] { pagekit::type(page->fields()->amountField(), "500"); };
    } else if (form == "hotel discount") {
        // "Eid" is both discount 2 and discount 5. The text in the list row therefore can't settle
        // which is meant, and the right id is known only once the record's own reply is in.
        service.reply("GET", "/api/discounts", 200,
            R"([{"id":2,"discount":"Eid"},{"id":3,"discount":"Puja"},{"id":5,"discount":"Eid"}])");
        // The list row names the discount by text; the period loaded names it by id.
        service.reply("GET", "/api/hotel-discounts/7", 200,
            R"({"id":7,"hotel_id":"1","discount_id":"2","start_date":"2024-03-07",)"
            R"("end_date":"2024-03-31"})");
        auto *page = new EditDiscountPage(allhoteldiscount::allhoteldiscountFromJson(
            R"([{"id":7,"start_date":"2024-03-07","end_date":"2024-03-31","discount":"Eid"}])")
                                              ->first(),
            7);
        f.page.reset(page);
        f.path = "/api/hotel-discounts/7";
        f.field = [page](const QString &) { return page->discountField(); };
        // The end date is filled by a picker, so the change goes through a scripted date. It
        // touches neither the discount nor its text.
        f.change = pickingDate(page->endField());
    } else if (form == "room discount") {
        // Supplies the choices of both drop-downs, with "Eid" as 2 and 5 and "101" as 11 and 14.
        service.reply("GET", "/api/room-discount-info", 200,
            R"({"discounts":[{"id":2,"discount":"Eid"},{"id":3,"discount":"Puja"},)"
            R"({"id":5,"discount":"Eid"}],"rooms":[{"id":11,"number":"101"},)"
            R"({"id":12,"number":"102"},{"id":14,"number":"101"}]})");
        // Supplies the record's ids, room 11 and discount 2. Its own lists are empty, so the
        // choices on offer can come only from the reply above.
        service.reply("GET", "/api/room-discounts/9", 200,
            R"({"roomDiscount":{"id":9,"hotel_id":1,"room_id":11,"discount_id":2,)"
            R"("start_date":"2024-03-07","end_date":"2024-03-31"},"discounts":[],"rooms":[]})");
        // The list row holds the texts "Eid" and "101" but neither id, and each text fits two
        // entries.
        auto *page = new UpdateRoomDiscountPage(9,
            allromdiscount::allroomdiscountFromJson(
                R"([{"id":9,"start_date":"2024-03-07","end_date":"2024-03-31","discount":"Eid",)"
                R"("number":"101"}])")
                ->first());
        f.page.reset(page);
        f.path = "/api/room-discounts/9";
        f.field = [page](const QString &key) {
            return key == "room_id" ? page->roomField() : page->discountField();
        };
        f.change = pickingDate(page->endField());
    } else if (form == "room facility") {
        // Here the facilities come with the record, and the rooms come from the second reply; the
        // opposite list is empty in each. Both replies are needed before both drop-downs have
        // choices.
        service.reply("GET", "/api/room-facilities/5", 200,
            R"({"roomFacility":{"id":5,"hotel_id":1,"room_id":11,"facility_id":1,"charge":"Yes"},)"
            R"("facility":[{"id":1,"name":"Wifi"},{"id":2,"name":"Pool"},{"id":4,"name":"Wifi"}],)"
            R"("rooms":[]})");
        service.reply("GET", "/api/room-facility-info", 200,
            R"({"facility":[],"rooms":[{"id":11,"number":"101"},{"id":12,"number":"102"},)"
            R"({"id":14,"number":"101"}]})");
        auto *page = new UpdateroomfacilityPage(allroomfacility::allrommfacilityFromJson(
            R"([{"id":5,"charge":"Yes","facility":"Wifi","number":"101"}])")
                                                    ->first());
        f.page.reset(page);
        f.path = "/api/room-facilities/5";
        f.field = [page](const QString &key) {
            return key == "room_id" ? page->roomField() : page->facilityField();
        };
        // The other field is itself a drop-down, but its Yes and No name no record. A failed pick
        // leaves only this function early, though the test still counts as failed.
        f.change = [page] { QVERIFY(pagekit::pick(page->chargeField(), "No")); };
    } else if (form == "bank transaction") {
        // The later entry is later by its place in the list, not by a higher id: the order is 3,
        // 6, 4. A form that took the last match would send 4 instead of 3.
        service.reply("GET", "/api/banks", 200,
            R"([{"id":3,"name":"City"},{"id":6,"name":"Lake"},{"id":4,"name":"City"}])");
        auto *page = new UpdatebanktransitionPage(12,
            banktransition::allbanktransitionFromJson(
                R"([{"id":12,"bank_id":3,"date":"2024-11-20","type":"Deposite","amount":50,)"
                R"("note":"x","name":"City"}])")
                ->first());
        f.page.reset(page);
        f.path = "/api/bank-transactions/12";
        f.field = [page](const QString &) { return page->accountField(); };
        f.change = typing(page, "Note", "Float");
    } else if (form == "mobile-money transaction") {
        // Again the repeated name comes last with an id between the other two: 21, 23, 22.
        service.reply("GET", "/api/mobile-banks", 200,
            R"([{"id":21,"name":"bKash"},{"id":23,"name":"Nagad"},{"id":22,"name":"bKash"}])");
        auto *page = new UpdateMobileBankTransitionpage(13,
            mobiletransition::allMobiletransitionFromJson(
                R"([{"id":13,"mobile_bank_id":21,"date":"2024-11-20","type":"Cash In",)"
                R"("amount":50,"note":"x","name":"bKash"}])")
                ->first());
        f.page.reset(page);
        f.path = "/api/mobile-transactions/13";
        f.field = [page](const QString &) { return page->accountField(); };
        f.change = typing(page, "Note", "Float");
    } else if (form == "table booking") {
        // The booking names its room by a number one room alone has (a shared one: the table
        // booking tests), and its table by id.
        service.reply("GET", "/api/table-bookings/room-table-info", 200,
            R"({"tables":[{"id":2,"number":"T1"},{"id":3,"number":"T2"},{"id":5,"number":"T1"}],)"
            R"("rooms":[{"id":11,"number":"101"},{"id":12,"number":"102"}]})");
        // Only the table's text is ambiguous here: "T1" is table 2 and table 5, while the booking
        // names table 2.
        auto *page = new Edittablebooking(alltablebooking::Alltablebooking::fromJson(
            Json {{"id", 3}, {"hotel_id", 1}, {"table_id", 2}, {"number", "101"},
                {"date", "2024-03-05"}, {"start_time", "9:15 PM"}, {"duration", 2},
                {"table", "T1"}}));
        f.page.reset(page);
        f.path = "/api/table-bookings/3";
        f.field = [page](const QString &) { return page->tableField(); };
        f.change = [page] { pagekit::type(page->durationField(), "3"); };
    } else if (form == "hotel profile") {
        // One reply holds the hotel and all three lists. The hotel names its places by string ids,
        // "7", "1" and "2", while the lists use numbers, so the form has to match across the two
        // types. Each place name comes back under a later id: 9, 4 and 6.
        service.reply("GET", "/api/hotel-info", 200,
            R"({"hotel":{"id":1,"name":"Lake View","email":"desk@lake.test",)"
            R"("mobile":"01711000000","road_house":"Road 11","zip_code":"1212",)"
            R"("division_id":"7","district_id":"1","upozila_id":"2","floor":"5","star":"4",)"
            R"("room":"40","min_rate":"100","max_rate":"900"},)"
            R"("divisions":[{"id":7,"name":"Dhaka"},{"id":8,"name":"Sylhet"},)"
            R"({"id":9,"name":"Dhaka"}],"districts":[{"id":1,"name":"Gazipur"},)"
            R"({"id":3,"name":"Savar"},{"id":4,"name":"Gazipur"}],)"
            R"("upozilas":[{"id":2,"name":"Kaliganj"},{"id":5,"name":"Kapasia"},)"
            R"({"id":6,"name":"Kaliganj"}],"hotelPhotos":[],"hotelVideos":[]})");
        auto *page = new HotelProfilePage;
        f.page.reset(page);
        f.path = "/api/hotel-info/1";
        // Tells the three place drop-downs apart by key; a key other than the division's and the
        // district's gets the upozila.
        f.field = [page](const QString &key) {
            if (key == "division_id")
                return page->divisionField();
            return key == "district_id" ? page->districtField() : page->upozilaField();
        };
        f.change = typing(page, "Name", "Lake Inn");
    }
    return f;
}

// The value sent under `key`: a form field, or a member of a JSON body.
QString sentValue(const RecordedRequest &r, const QString &key)
{
    // Forms send either a JSON body or form fields, and the tests compare one text for both. A
    // JSON string is taken without its quotes and other values as they are written in JSON, so an
    // id sent as 2 or as "2" gives the same result.
    if (const std::optional<Json> body = r.json()) {
        const Json &value = (*body)[key.toStdString()];
        return value.is_string() ? QString::fromStdString(value.get<std::string>())
                                 : QString::fromStdString(value.dump());
    }
    return r.field(key).value_or(QStringLiteral("<none>"));
}

// Presses the form's Save against a service that takes the update; what it sent under `key`.
QString sentOnSave(const OpenForm &f, TestService &service, const QString &key)
{
    // The reply has to be in place before the click, since the update goes out as a POST to the
    // path that open() chose.
    service.reply("POST", f.path, 200, R"({"message":"Updated"})");
    QTest::mouseClick(f.page->saveButton()->button(), Qt::LeftButton);
    // Returns a marker when no update arrives, so the comparison in the test fails with a readable
    // value and lastRequest() is asked only when there is a request.
    if (!service.waitForRequests("POST", f.path, 1))
        return QStringLiteral("<nothing sent>");
    return sentValue(service.lastRequest("POST", f.path), key);
}

} // namespace untouchedchoices

// Both tests follow the same path: open() prepares the replies and builds the page, the test waits
// for loading to end, makes its change or pick, and sentOnSave() presses Save and reads the id
// back from the recorded request. Each data row starts with a new Kit, so requests and replies
// don't mix between rows. The opened form is a local of the test and is destroyed before cleanup()
// drops the Kit whose service it talks to.
class TestUntouchedChoices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { pagekit::setUpProgram(); }
    void init() { kit_ = std::make_unique<pagekit::Kit>(untouchedchoices::token); }
    void cleanup() { kit_.reset(); }

    void updateSendsOwnIdUntilPicked_data();
    void updateSendsOwnIdUntilPicked();
    void aNamelessEntrySendsItsOwnId_data();
    void aNamelessEntrySendsItsOwnId();

private:
    std::unique_ptr<pagekit::Kit> kit_;
};

void TestUntouchedChoices::updateSendsOwnIdUntilPicked_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("key"); // the sent field
    // Picked from the menu: "" nothing; "~" nothing, another field changed; "=" the shown text
    // again (its first row, the record's own); "=#1" the later entry of the shown text.
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("sent");

    // Every line ties a key to the entries that open() serves for that form. The ids and texts
    // here must stay in step with those replies, and a new drop-down needs an entry in both
    // places.
    const struct {
        const char *form;
        const char *key;
        const char *own;
        const char *later; // the later entry of the same text
        const char *other; // another text of the look-up, and its id
        const char *otherId;
    } rows[] = {
        {"parking rate", "category", "1", "9", "Bus", "2"},
        {"parking", "room_id", "11", "13", "102", "12"},
        {"parking", "category_id", "1", "9", "Bike", "2"},
        {"parking", "charge_id", "21", "29", "daily", "22"},
        {"hall rent", "hall_id", "1", "9", "Annex", "2"},
        {"guide charge", "guide_id", "1", "9", "Nasrin", "2"},
        {"guide charge", "tour_package_id", "3", "8", "City", "5"},
        {"gym charge", "gym_id", "1", "9", "Pulse", "2"},
        {"food item", "food_category_id", "1", "9", "Dinner", "3"},
        {"food item", "food_type_id", "2", "8", "Drinks", "4"},
        {"room rent", "room_id", "11", "13", "102", "12"},
        {"hall", "hall_category_id", "3", "7", "Seminar", "4"},
        {"service", "service_id", "6", "8", "Spa", "7"},
        {"hotel discount", "discount_id", "2", "5", "Puja", "3"},
        {"room discount", "room_id", "11", "14", "102", "12"},
        {"room discount", "discount_id", "2", "5", "Puja", "3"},
        {"room facility", "room_id", "11", "14", "102", "12"},
        {"room facility", "facility_id", "1", "4", "Pool", "2"},
        {"bank transaction", "bank_id", "3", "4", "Lake", "6"},
        {"mobile-money transaction", "mobile_bank_id", "21", "22", "Nagad", "23"},
        {"table booking", "table_id", "2", "5", "T2", "3"},
        {"hotel profile", "division_id", "7", "9", "Sylhet", "8"},
        {"hotel profile", "district_id", "1", "4", "Savar", "3"},
        {"hotel profile", "upozila_id", "2", "6", "Kapasia", "5"},
    };
    // Each line becomes five cases. For the parking rate these expect 1 when untouched, 1 when the
    // amount changes, 1 when the first "Car" is picked, 9 for the second "Car" and 2 for "Bus".
    for (const auto &row : rows) {
        const QString form = QString::fromLatin1(row.form);
        const QString key = QString::fromLatin1(row.key);
        const QString own = QString::fromLatin1(row.own);
        QTest::addRow("%s: %s, untouched", row.form, row.key) << form << key << QString() << own;
        // Editing another field makes the form a changed one without touching the choice, so the
        // record's own id must survive that as well.
        QTest::addRow("%s: %s, another field changed", row.form, row.key)
            << form << key << QStringLiteral("~") << own;
        QTest::addRow("%s: %s, its own row picked again", row.form, row.key)
            << form << key << QStringLiteral("=") << own;
        // The text on show stays the same after this pick, so the id must follow the row and not
        // the text.
        QTest::addRow("%s: %s, the later row of its text picked", row.form, row.key)
            << form << key << QStringLiteral("=#1") << QString::fromLatin1(row.later);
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
    // The drop-downs and the record's choice may depend on several replies, so nothing is read
    // from the form before loading has ended.
    QVERIFY(QTest::qWaitFor([&] { return !f.page->isLoading(); }));
    pagekit::settle(service);
    QVERIFY(!f.page->isUnavailable());
    DropdownTextFrom *field = f.field(key);
    QVERIFY(field);
    // The text is read from the form and not from the table of cases. This also proves that the
    // record's choice is shown before anything is picked.
    const std::optional<QString> shown = field->currentChoice();
    QVERIFY(shown && !shown->isEmpty());
    // The look-up offers the shown text twice: the record's own, and a later one.
    QTRY_COMPARE(pagekit::menuItems(field).count(*shown), 2);
    // The part after "=" is appended to the shown text to name a row: with "Car" shown, "=" asks
    // for row "Car" and "=#1" for "Car#1", the second of that text. Other non-empty values are
    // picked by their text, and an empty one leaves the form alone.
    if (pick == "~")
        f.change();
    else if (pick.startsWith("="))
        QVERIFY(pagekit::pickRow(field, *shown + pick.mid(1)));
    else if (!pick.isEmpty())
        QVERIFY(pagekit::pick(field, pick));

    QCOMPARE(untouchedchoices::sentOnSave(f, service, key), sent);
}

void TestUntouchedChoices::aNamelessEntrySendsItsOwnId_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("key"); // the sent field
    QTest::addColumn<QString>("path"); // the look-up, answered with two entries without a name
    QTest::addColumn<QByteArray>("lookup");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("sent");

    // The two ways of having no name are both covered: in each list the second entry has a null
    // name and the third has no name member at all. The first entry is the record's own, as in the
    // replies of open().
    const QByteArray halls = R"([{"id":1,"name":"Grand"},{"id":2,"name":null},{"id":9}])";
    const QByteArray banks = R"([{"id":3,"name":"City"},{"id":6,"name":null},{"id":4}])";
    const QByteArray categories = R"([{"id":1,"name":"Lunch"},{"id":3,"name":null},{"id":9}])";
    const struct {
        const char *form;
        const char *key;
        const char *path;
        QByteArray lookup;
        // Uses the same "#1" form for the second row of a text. In the halls, "null" is the entry
        // with id 2 and "null#1" the one with id 9.
        const char *pick; // "null" the first row without a name, "null#1" the second
        const char *sent;
    } rows[] = {
        {"hall rent", "hall_id", "/api/halls", halls, "null", "2"},
        {"hall rent", "hall_id", "/api/halls", halls, "null#1", "9"},
        {"bank transaction", "bank_id", "/api/banks", banks, "null", "6"},
        {"bank transaction", "bank_id", "/api/banks", banks, "null#1", "4"},
        {"food item", "food_category_id", "/api/food-categories", categories, "null#1", "9"},
    };
    // The pick is part of the case name because the same form appears with both rows.
    for (const auto &row : rows) {
        QTest::addRow("%s, %s", row.form, row.pick)
            << QString::fromLatin1(row.form) << QString::fromLatin1(row.key)
            << QString::fromLatin1(row.path) << row.lookup << QString::fromLatin1(row.pick)
            << QString::fromLatin1(row.sent);
    }
}

// Entries the look-up lists without a name read "null" alike, yet each names its own record: the
// update sends the id of the row picked.
void TestUntouchedChoices::aNamelessEntrySendsItsOwnId()
{
    QFETCH(QString, form);
    QFETCH(QString, key);
    QFETCH(QString, path);
    QFETCH(QByteArray, lookup);
    QFETCH(QString, pick);
    QFETCH(QString, sent);

    TestService &service = *kit_->service;
    // This also sets the form's usual replies. They still serve the rest of the form, such as the
    // food types, while the one under test is replaced below.
    untouchedchoices::OpenForm f = untouchedchoices::open(form, service);
    QVERIFY(f.page);
    // The page's look-up has not reached the service yet (that takes the event loop): it is
    // answered with the nameless entries.
    service.reply("GET", path, 200, lookup);
    DropdownTextFrom *field = f.field(key);
    // Waits for the new entries to arrive and shows that both nameless ones are listed, not merged
    // into one or left out.
    QTRY_COMPARE(pagekit::menuItems(field).count(QStringLiteral("null")), 2);
    // A form whose look-ups come one after the other (the food item's categories, then its
    // types) takes no Save until the last has come.
    QTRY_VERIFY(!f.page->isLoading());
    QVERIFY(!f.page->isUnavailable());
    // Picks by row, since the text "null" alone can't say which entry is meant. For the banks,
    // "null#1" has to lead to id 4 and not to 6.
    QVERIFY(pagekit::pickRow(field, pick));
    QCOMPARE(untouchedchoices::sentOnSave(f, service, key), sent);
}

QTEST_MAIN(TestUntouchedChoices)
#include "tst_untouchedchoices.moc"
