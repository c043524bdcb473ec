// What the user sees after a press, whatever the service does: the notification of a save stands
// above the dialog that is open over the window; a save that gets no reply, a wordless refusal or
// a success it cannot read says so, once, never contradicted by the page's own words; its button
// comes back and its form keeps its values; a refused delete says so; stacked notifications show
// all of their text; a double-click sends once.
#include "accounts/accounts.h"
#include "accounts/bankpage.h"
#include "booking/booking.h"
#include "booking/bookinginfoupdateprovider.h"
#include "booking/newbookingvatpage.h"
#include "booking/servicechargeprovider.h"
#include "core/changenotifier.h"
#include "core/registry.h"
#include "hall/hallcategorypage.h"
#include "hall/hallmanagement.h"
#include "hotel/allservicesdata.h"
#include "hotel/allusersprovider.h"
#include "hotel/hotel.h"
#include "hotel/hotelrulespage.h"
#include "hotel/reviewcategoryprovider.h"
#include "hotel/roomreviewshowpage.h"
#include "hotel/servicefields.h"
#include "hotel/serviceseditpage.h"
#include "hotel/servicesprovider.h"
#include "hotel/updateuserpage.h"
#include "restaurant/foodcategoryprovider.h"
#include "restaurant/foodtypesprovider.h"
#include "restaurant/foodvatprovider.h"
#include "restaurant/iteamprovider.h"
#include "restaurant/menus/todaymenuprovider.h"
#include "restaurant/ordersprovider.h"
#include "restaurant/restaurant.h"
#include "restaurant/tablebooking/newtablebookingpage.h"
#include "restaurant/tablebooking/tablebookingprovider.h"
#include "restaurant/tableprovider.h"
#include "rooms/allrommsprovider.h"
#include "rooms/allroomrent.h"
#include "rooms/editroomrentspage.h"
#include "rooms/hoteltypeprovider.h"
#include "rooms/newroompage.h"
#include "rooms/newroomrentspage.h"
#include "rooms/roomdiscountprovider.h"
#include "rooms/roomfacilityprovider.h"
#include "rooms/rooms.h"
#include "rooms/updateroompage.h"
#include "shell/formdataprovider.h"
#include "support/consolecapture.h"
#include "support/pagekit.h"
#include "tour/tourmanagement.h"
#include "tour/tourpackage.h"
#include "ui/crud.h"
#include "ui/customdatetimebox.h"
#include "ui/datatable.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/formdialog.h"
#include "ui/notifications.h"
#include "ui/pressgate.h"
#include "ui/seams.h"
#include "ui/siderequests.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"
#include "ui/timepicker.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

namespace pressoutcome {

const QString token = QStringLiteral("tok-press-71d0");

// The widget drawn at `global` on the screen: the topmost window there, then down its children
// in stacking order (the last child is drawn on top), mouse-transparent ones too.
QWidget *drawnAt(const QPoint &global)
{
    QWidget *widget = QApplication::topLevelAt(global);
    while (widget) {
        QWidget *next = nullptr;
        const QObjectList &children = widget->children();
        for (auto it = children.crbegin(); it != children.crend() && !next; ++it) {
            auto *child = qobject_cast<QWidget *>(*it);
            if (child && !child->isWindow() && child->isVisible()
                && child->geometry().contains(widget->mapFromGlobal(global)))
                next = child;
        }
        if (!next)
            return widget;
        widget = next;
    }
    return nullptr;
}

// The sign-up of a hotel with every value it needs and a logo that can be read, for `page`.
void signUp(QWidget *page)
{
    static QTemporaryDir files;
    FormDataProvider::RegistationForm form;
    for (std::optional<QString> *value :
        {&form.name, &form.email, &form.mobile, &form.divisionid, &form.districtid, &form.upozilaid,
            &form.floor, &form.star, &form.username, &form.password, &form.passwordConfirmation,
            &form.room, &form.minRate, &form.maxRate, &form.userRole, &form.type})
        *value = QStringLiteral("1");
    Registry::instance().get<FormDataProvider>()->registation(
        page, form, {}, pagekit::writeFile(files, "logo.png", "png"), {});
}

// Starts the holder operation `change` (a delete, or a save whose notice is checked without its
// page) for the page `page`.
void startChange(const QString &change, QWidget *page)
{
    Registry &registry = Registry::instance();
    const crud::Completion none;
    if (change == QLatin1String("delete room type"))
        registry.get<HoteltypeProvider>()->deleteroomtype(4, none);
    else if (change == QLatin1String("delete room"))
        registry.get<Allrommsprovider>()->deleteroom(4, none);
    else if (change == QLatin1String("delete room photo"))
        registry.get<Allrommsprovider>()->roomphotodelete(4, none);
    else if (change == QLatin1String("delete room video"))
        registry.get<Allrommsprovider>()->roomvideodelete(4, none);
    else if (change == QLatin1String("delete room rent"))
        registry.get<Allroomrent>()->roomrentdelete(4, none);
    else if (change == QLatin1String("delete hotel review category"))
        registry.get<ReviewCategoryProvider>()->deletehotelreviewcategory(4, none);
    else if (change == QLatin1String("delete room review category"))
        registry.get<ReviewCategoryProvider>()->deleteroomreviewcategory(4, none);
    else if (change == QLatin1String("delete order"))
        registry.get<OrdersProvider>()->orderdelete(4);
    else if (change == QLatin1String("delete today menu"))
        registry.get<TodayMenuProvider>()->deletetodaymenu(4);
    else if (change == QLatin1String("delete table booking"))
        registry.get<Tablebookingprovider>()->deletetable(4);
    else if (change == QLatin1String("delete item"))
        registry.get<Iteamprovider>()->iteamdelete(4);
    else if (change == QLatin1String("delete food type"))
        registry.get<FoodtypesProvider>()->deletefoodtype(4);
    else if (change == QLatin1String("delete food category"))
        registry.get<FoodCategoryprovider>()->deletefoodcategory(4);
    else if (change == QLatin1String("delete food vat"))
        registry.get<Foodvatprovider>()->deletefoodvat(4);
    else if (change == QLatin1String("delete table"))
        registry.get<TableProvider>()->deletetable(4);
    else if (change == QLatin1String("delete hotel review"))
        registry.get<ReviewCategoryProvider>()->detelehotelreviewshow(4, page);
    else if (change == QLatin1String("delete room discount"))
        registry.get<RoomdiscountProvider>()->deleteroomdiscount(4, page);
    else if (change == QLatin1String("new room discount"))
        registry.get<RoomdiscountProvider>()->newroomdiscount(
            page, "2", "5", "2024-3-1", "2024-3-9");
    else if (change == QLatin1String("update room discount"))
        registry.get<RoomdiscountProvider>()->updateroomdiscount(
            page, 4, "2", "5", "2024-3-1", "2024-3-9");
    else if (change == QLatin1String("update room facility"))
        registry.get<RoomFacilityprovider>()->updateroomfacility("200", page, "3", 4, "5");
    else if (change == QLatin1String("new service"))
        registry.get<Servicesprovider>()->newservices("450", 1, "1", page);
    else if (change == QLatin1String("order")) {
        OrdersProvider::OrderValues values;
        for (std::optional<QString> *value :
            {&values.roomId, &values.tableId, &values.subtotal, &values.vat, &values.discount,
                &values.paid, &values.paymentMethod, &values.grandTotal})
            *value = QStringLiteral("1");
        QVERIFY(registry.get<OrdersProvider>()->neworder(values, {}, page));
    } else if (change == QLatin1String("service charge"))
        registry.get<ServiceChargeProvider>()->servicechargestore({}, page);
    else if (change == QLatin1String("booking payment"))
        registry.get<BookinginfoUpdateProvider>()->newpayment(9, "INV-9", page, {});
    else if (change == QLatin1String("sign-up"))
        signUp(page);
    else if (change == QLatin1String("sign-out"))
        registry.get<FormDataProvider>()->logout(page, {});
    else
        QFAIL(qPrintable(QStringLiteral("no change named ") + change));
}

QList<QWidget *> notificationsOnScreen()
{
    QList<QWidget *> shown;
    for (QWidget *w : QApplication::allWidgets()) {
        if ((w->objectName() == QLatin1String("floatingNotification")
                || w->objectName() == QLatin1String("plainNotification"))
            && w->isVisible())
            shown.append(w);
    }
    return shown;
}

// A main window `width` wide holding `page`, shown, that the notifications stand over.
std::unique_ptr<QWidget> windowWith(QWidget *page, int width = 1083)
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->addWidget(page);
    window->setGeometry(40, 40, width, 600);
    window->show();
    Notifications::setHost(window.get());
    [&] { QVERIFY(QTest::qWaitForWindowExposed(window.get())); }();
    return window;
}

void typeInto(FormDialog *dialog, const QString &text)
{
    for (TextFromPage *field : dialog->findChildren<TextFromPage *>())
        pagekit::type(field, text);
}

// The reply of a save as a test scripts it.
enum class Reply {
    None, // the connection drops before any reply
    Refused, // 422 with the service's words
    Html, // 500 with a page that is not JSON
    CutOff, // 200 with JSON cut off in the middle
    EmptyList, // 200 with "[]"
    EmptyObject, // 200 with "{}": no "message" to show
    // Refusals without the words their report reads ("errors", or "error" for the hall and tour
    // forms): "null" or "[]" would tell the user nothing.
    MessageOnly, // 500 with a "message" alone
    EmptyRefusal, // 422 with "{}"
    EmptyWords, // 422 whose "errors" and "error" are empty lists, beside a "message"
    Unsent, // nothing listens at the service's address: nothing of the save is sent
};

// Scripts `reply` to the save POST `path`.
void scriptSave(TestService &service, const QString &path, Reply reply)
{
    switch (reply) {
    case Reply::None:
        service.drop("POST", path);
        return;
    case Reply::Refused:
        service.reply("POST", path, 422,
            R"({"message":"The given data was invalid.","errors":{"name":["taken"]},)"
            R"("error":"taken"})");
        return;
    case Reply::Html:
        service.replyNotJson("POST", path, 500);
        return;
    case Reply::CutOff:
        // Not a raw literal: moc would read its lone brace as the start of a block.
        service.reply("POST", path, 200, "{\"message\":\"Sav");
        return;
    case Reply::EmptyList:
        service.reply("POST", path, 200, "[]");
        return;
    case Reply::EmptyObject:
        service.reply("POST", path, 200, "{}");
        return;
    case Reply::MessageOnly:
        service.reply("POST", path, 500, R"({"message":"Server Error"})");
        return;
    case Reply::EmptyRefusal:
        service.reply("POST", path, 422, "{}");
        return;
    case Reply::EmptyWords:
        service.reply("POST", path, 422,
            R"({"message":"The given data was invalid.","errors":[],"error":[]})");
        return;
    case Reply::Unsent:
        pagekit::pointClientAtRefusingPort();
        return;
    }
}

// A form of a page, open and filled in, ready to be saved.
struct SaveForm {
    std::unique_ptr<QWidget> page;
    QString path; // the save's POST
    std::function<void()> press;
    std::function<bool()> ended; // its button is back
    std::function<bool()> kept; // it still shows what was typed or picked
};

// A form page's Save, its end and one field's text.
void useFormPage(SaveForm &form, FormPage *page, TextFromPage *field, const QString &text)
{
    if (form.page.get() != page)
        form.page.reset(page);
    form.press = [page] { pagekit::press(page); };
    // The button is back: no longer saving, nor waiting for what follows an outcome not known.
    form.ended = [page] { return !page->isSaving() && !page->isChecking(); };
    form.kept = [field, text] { return field->text() == text; };
}

SaveForm openForm(const QString &name, TestService &service)
{
    SaveForm form;
    if (name == QLatin1String("house rules")) {
        service.reply("GET", "/api/rules", 200,
            R"({"id":4,"hotel_id":1,"minimum_stay":"1 night","security":"On Site",)"
            R"("on_site_staff":"Yes","house_keeping":"Additional Fee",)"
            R"("house_keeping_frequency":"Weekly","front_desk":"24-hour staffing",)"
            R"("extra_people":"No Charge","security_deposite":2500,"cancellation":"Easy"})");
        form.path = QStringLiteral("/api/rules/update/4");
        auto *rules = new HotelRulesPage;
        form.page.reset(rules);
        [&] {
            QTRY_VERIFY(!rules->isLoading());
            QVERIFY(pagekit::pick(rules->ruleFields().at(1), "None"));
        }();
        form.press = [rules] { QTest::mouseClick(rules->saveButton()->button(), Qt::LeftButton); };
        form.ended = [rules] { return !rules->isSaving(); };
        form.kept = [rules] {
            return rules->ruleFields().at(1)->currentChoice() == std::optional<QString>("None");
        };
    } else if (name == QLatin1String("hall category") || name == QLatin1String("tour package")) {
        const bool hall = name == QLatin1String("hall category");
        form.path = hall ? QStringLiteral("/api/hall-categories") : QStringLiteral("/api/packages");
        service.reply("GET", form.path, 200, "[]");
        FormDialog *box = nullptr;
        if (hall) {
            auto *categories = new HallCategoryPage;
            form.page.reset(categories);
            box = categories->newhallcategorybox();
        } else {
            auto *packages = new TourPackage;
            form.page.reset(packages);
            box = packages->newpackagesbox();
        }
        box->open();
        typeInto(box, "Rooftop");
        const QPointer<FormDialog> guard(box);
        form.press = [guard] {
            if (guard)
                QTest::mouseClick(guard->button("Save"), Qt::LeftButton);
        };
        form.ended
            = [guard] { return guard && guard->isOpen() && guard->button("Save")->isEnabled(); };
        form.kept = [guard] {
            for (TextFromPage *field : guard->findChildren<TextFromPage *>()) {
                if (field->text() != QLatin1String("Rooftop"))
                    return false;
            }
            return true;
        };
    } else if (name == QLatin1String("table booking")) {
        service.reply("GET", "/api/table-bookings/room-table-info", 200,
            R"({"tables":[{"id":1,"number":"A1"}],"rooms":[{"id":5,"number":"101"}]})");
        form.path = QStringLiteral("/api/table-bookings");
        auto *booking = new NewTableBookingpage;
        form.page.reset(booking);
        [&] {
            QTRY_VERIFY(!booking->isLoading());
            QVERIFY(pagekit::pick(booking->roomField(), "101"));
            QVERIFY(pagekit::pick(booking->tableField(), "A1"));
            DatePicker::setNextAnswer(QDate(2024, 3, 5));
            pagekit::tap(booking->dateField());
            TimePicker::setNextAnswer(QTime(20, 0));
            pagekit::tap(booking->timeField());
            pagekit::type(booking->durationField(), "2");
            QTRY_VERIFY(
                !booking->dateField()->text().isEmpty() && !booking->timeField()->text().isEmpty());
        }();
        form.press
            = [booking] { QTest::mouseClick(booking->saveButton()->button(), Qt::LeftButton); };
        form.ended = [booking] {
            return !booking->isSaving() && booking->saveButton()->button()->isVisibleTo(booking);
        };
        form.kept = [booking] {
            return booking->roomField()->currentChoice() == std::optional<QString>("101")
                && booking->durationField()->text() == QLatin1String("2")
                && booking->dateField()->text() == QLatin1String("2024-3-5");
        };
    } else if (name == QLatin1String("update service")) {
        service.reply("GET", "/api/service", 200,
            R"([{"id":1,"name":"Breakfast","charge_apply":"1"},{"id":7,"name":"Laundry"}])");
        form.path = QStringLiteral("/api/services/11");
        Registry::instance().get<Servicesprovider>()->getallservicestype();
        const auto record = allservicedata::allservicesdataFromJson(
            R"([{"id":11,"hotel_id":1,"service_id":1,"charge":"1","charge_amount":450,)"
            R"("service":"Breakfast"}])");
        auto *update = new ServiceseditPage(record->first(), 11);
        useFormPage(form, update, update->fields()->amountField(), "500");
        [&] {
            QTRY_COMPARE(update->fields()->serviceField()->options().items.size(), 2);
            pagekit::type(update->fields()->amountField(), "500");
        }();
    } else if (name == QLatin1String("new room rent")) {
        service.reply("GET", "/api/rooms", 200, R"([{"id":1,"number":"101"}])");
        service.reply("GET", "/api/rents/type", 200, R"([{"name":"Regular"}])");
        form.path = QStringLiteral("/api/room-rents");
        auto *rent = new NewRoomrentsPage;
        form.page.reset(rent);
        [&] { QTRY_VERIFY(!rent->isLoading() && rent->rentField()); }();
        useFormPage(form, rent, rent->rentField(), "1200");
        [&] {
            QVERIFY(pagekit::pick(rent->roomField(), "101"));
            QVERIFY(pagekit::pick(rent->typeField(), "Regular"));
            pagekit::type(rent->rentField(), "1200");
        }();
    } else if (name == QLatin1String("update room rent")) {
        service.reply("GET", "/api/room-rents/1", 200,
            R"({"id":1,"room_id":1,"type":"Regular","rent":"1500","number":"101"})");
        service.reply("GET", "/api/rooms", 200, R"([{"id":1,"number":"101"}])");
        service.reply("GET", "/api/rents/type", 200, R"([{"name":"Regular"}])");
        form.path = QStringLiteral("/api/room-rents/1");
        auto *rent = new EditRoomrentsPage(1);
        form.page.reset(rent);
        [&] { QTRY_VERIFY(!rent->isLoading() && rent->rentField()); }();
        useFormPage(form, rent, rent->rentField(), "5400");
        pagekit::type(rent->rentField(), "5400");
    } else if (name == QLatin1String("update room")) {
        service.reply("GET", "/api/room-types", 200, R"([{"type":"Single"}])");
        service.reply("GET", "/api/rooms", 200, "[]");
        service.reply("GET", "/api/rooms/6", 200,
            R"({"room":{"id":6,"number":"401","type":"Single","beds":"1","rate":900,)"
            R"("facing":"Hill","situate":"Fourth floor","area":"200","bath":"Available",)"
            R"("description":null,"occupancy":1},"roomVideos":[],"roomPhotos":[]})");
        form.path = QStringLiteral("/api/rooms/6");
        auto *room = new UpdateroomPage(6);
        form.page.reset(room);
        [&] { QTRY_VERIFY(!room->isLoading() && room->hasRoom()); }();
        useFormPage(form, room, pagekit::field<TextFromPage>(room, "Facing"), "Lake");
        pagekit::type(pagekit::field<TextFromPage>(room, "Facing"), "Lake");
    } else if (name == QLatin1String("new room")) {
        service.reply("GET", "/api/room-types", 200, R"([{"type":"Single"}])");
        form.path = QStringLiteral("/api/rooms");
        auto *room = new NewRoomPage;
        form.page.reset(room);
        [&] { QTRY_VERIFY(!room->isLoading()); }();
        for (const auto &[label, text] : {std::pair {"Number", "305"}, {"Situate", "Third floor"},
                 {"Facing", "Sea"}, {"Bed", "2"}, {"Rent", "3500"}, {"Area", "320"},
                 {"Occupancy", "3"}, {"Description", "Corner room"}})
            pagekit::type(pagekit::field<TextFromPage>(room, label), text);
        [&] {
            QVERIFY(pagekit::pick(room->typeField(), "Single"));
            QVERIFY(pagekit::pick(room->bathField(), "Available"));
        }();
        useFormPage(form, room, pagekit::field<TextFromPage>(room, "Number"), "305");
    } else if (name == QLatin1String("update user")) {
        service.reply("GET", "/api/permissions", 200, R"([{"id":1,"name":"all"}])");
        service.reply("GET", "/api/users/7", 200,
            R"({"user":{"id":7,"name":"Amelia Hart","email":"amelia@hotel.test",)"
            R"("phone":"0171","nid":null,"address":"12 Harbour Road","photo":null,)"
            R"("email_verified_at":null,"hotel_id":1,"status":1,"roles":[],"permissions":[]}})");
        form.path = QStringLiteral("/api/users/7");
        auto *users = Registry::instance().get<AllusersProvider>();
        users->getallparmission();
        [&] { QTRY_VERIFY(users->permissions().has_value()); }();
        auto *user = new UpdateUserpage(7);
        form.page.reset(user);
        [&] { QTRY_VERIFY(!user->isLoading() && user->hasUser()); }();
        useFormPage(form, user, pagekit::field<TextFromPage>(user, "Phone"), "0199");
        pagekit::type(pagekit::field<TextFromPage>(user, "Phone"), "0199");
    } else if (name == QLatin1String("booking vat")) {
        form.path = QStringLiteral("/api/booking-vats");
        auto *vat = new NewBookingvatPage;
        useFormPage(form, vat, vat->vatField(), "15");
        pagekit::type(vat->vatField(), "15");
    } else if (name == QLatin1String("bank")) {
        service.reply("GET", "/api/banks", 200, "[]");
        form.path = QStringLiteral("/api/banks");
        auto *banks = new BankPage;
        form.page.reset(banks);
        pagekit::type(banks->nameField(), "BRAC");
        form.press
            = [banks] { QTest::mouseClick(banks->submitButton()->button(), Qt::LeftButton); };
        form.ended = [banks] {
            return banks->submitButton()->button()->isEnabled() && !banks->submitButton()->isBusy();
        };
        form.kept = [banks] { return banks->nameField()->text() == QLatin1String("BRAC"); };
    }
    return form;
}

} // namespace pressoutcome

Q_DECLARE_METATYPE(pressoutcome::Reply)

using namespace pressoutcome;

class TestPressOutcome : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initAccounts();
        initBooking();
        initHall();
        initHotel();
        initRestaurant();
        initRooms();
        initTour();
    }
    void init()
    {
        kit_ = std::make_unique<pagekit::Kit>(token);
        Clock::setNow(QDateTime(QDate(2024, 2, 1), QTime(10, 0)));
    }
    void cleanup()
    {
        Clock::setNow({});
        Notifications::setHost(nullptr);
        kit_.reset();
    }

    void notificationStandsAboveTheDialog_data();
    void notificationStandsAboveTheDialog();
    void notificationOutlivesItsDialog();
    void failedSaveSaysSo_data();
    void failedSaveSaysSo();
    void ownWordsStayWithTheirPage_data();
    void ownWordsStayWithTheirPage();
    void changeOfAHolderSaysSo_data();
    void changeOfAHolderSaysSo();
    void stackedNotificationsShowAllTheirText_data();
    void stackedNotificationsShowAllTheirText();
    void doubleClickSendsOnce_data();
    void doubleClickSendsOnce();

private:
    std::unique_ptr<pagekit::Kit> kit_;
};

void TestPressOutcome::notificationStandsAboveTheDialog_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("status");
    for (const char *dialog : {"hall category", "tour package", "date box"}) {
        for (const int status : {200, 422})
            QTest::addRow("%s, %d", dialog, status) << QString::fromLatin1(dialog) << status;
    }
}

// The save's outcome, success or refusal, is seen above the dialog still open over the window.
void TestPressOutcome::notificationStandsAboveTheDialog()
{
    QFETCH(QString, dialog);
    QFETCH(int, status);
    const QByteArray body = R"({"message":"Saved here","error":"Taken here"})";

    std::unique_ptr<QWidget> window;
    QPointer<QDialog> open;
    std::function<void()> press;
    if (dialog != QLatin1String("date box")) {
        const bool hall = dialog == QLatin1String("hall category");
        const QString path = hall ? QStringLiteral("/api/hall-categories") : QStringLiteral("/api/packages");
        kit_->service->reply("GET", path, 200, "[]");
        kit_->service->reply("POST", path, status, body, pagekit::delayed(100));
        FormDialog *box = nullptr;
        if (hall) {
            auto *page = new HallCategoryPage;
            window = windowWith(page);
            box = page->newhallcategorybox();
        } else {
            auto *page = new TourPackage;
            window = windowWith(page);
            box = page->newpackagesbox();
        }
        box->open();
        typeInto(box, "7");
        open = box;
        press = [box] { QTest::mouseClick(box->button("Save"), Qt::LeftButton); };
    } else {
        // A save of the page ends while its date box is open.
        kit_->service->reply("POST", "/api/probe", status, body, pagekit::delayed(100));
        auto *page = new QWidget;
        window = windowWith(page);
        auto *box = new CustomDatetimebox({}, {}, {}, page);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        open = box;
        auto *holder = new ChangeNotifier;
        holder->setParent(page);
        press = [holder, page] {
            siderequests::change(holder,
                ServiceRequest::post(QStringLiteral("/api/probe"),
                    MultipartBody {{{QStringLiteral("name"), QStringLiteral("x")}}, {}}),
                page, {});
        };
    }
    QVERIFY(QTest::qWaitForWindowExposed(open.data()));
    // The screen shows the dialog over the window.
    const QPoint middle = window->mapToGlobal(window->rect().center());
    QVERIFY(open->isAncestorOf(drawnAt(middle)) || drawnAt(middle) == open);

    press();
    QTRY_VERIFY(!pagekit::notificationTexts().isEmpty());
    QVERIFY(pagekit::notificationTexts().contains(
        status == 200 ? "floating: Saved here" : "floating: Taken here"));
    QTRY_VERIFY(!notificationsOnScreen().isEmpty());
    for (QWidget *notification : notificationsOnScreen()) {
        QTRY_VERIFY(notification->isVisible() && notification->width() > 0);
        const QPoint centre = notification->mapToGlobal(notification->rect().center());
        QWidget *drawn = drawnAt(centre);
        QVERIFY2(drawn == notification || notification->isAncestorOf(drawn),
            qPrintable(QStringLiteral("under %1 is %2")
                           .arg(notification->objectName(),
                               drawn ? QString::fromLatin1(drawn->metaObject()->className())
                                     : QStringLiteral("nothing"))));
    }
    if (open)
        open->close();
}

// A notification shown over a dialog stays its full time after the dialog closes.
void TestPressOutcome::notificationOutlivesItsDialog()
{
    auto *page = new QWidget;
    std::unique_ptr<QWidget> window = windowWith(page);
    auto *box = new FormDialog(page, {.title = QStringLiteral("Box")});
    box->open();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    showFloatingNotification(QStringLiteral("Saved"));
    QTRY_COMPARE(notificationsOnScreen().size(), 1);
    const QPointer<QWidget> notification = notificationsOnScreen().first();
    QVERIFY(box->isAncestorOf(notification));
    box->reject();
    QTRY_VERIFY(FormDialog::openDialogs().isEmpty());
    QTest::qWait(50);
    QVERIFY(notification && notification->isVisible());
    QVERIFY(window->isAncestorOf(notification));
    const QPoint centre = notification->mapToGlobal(notification->rect().center());
    QVERIFY(drawnAt(centre) == notification || notification->isAncestorOf(drawnAt(centre)));
    QTRY_VERIFY_WITH_TIMEOUT(!notification, Notifications::durationMs + 2000);
}

void TestPressOutcome::failedSaveSaysSo_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QStringList>("shown");

    const auto floating = [](const QString &text) { return QStringLiteral("floating: ") + text; };
    const auto plain = [](const QString &text) { return QStringLiteral("plain: ") + text; };
    const QString noReply = floating(crud::noReplyText());
    const QString html = floating(crud::refusedText(500));
    const QString unreadable = floating(crud::unreadableReplyText());
    const QString errorsObject = floating(QStringLiteral("{name: [taken]}"));
    const QString errorText = floating(QStringLiteral("taken"));
    const auto row = [](const char *form, const char *reply, Reply scripted,
                         const QStringList &shown) {
        QTest::addRow("%s, %s", form, reply) << QString::fromLatin1(form) << scripted << shown;
    };

    // Saves that show the service's words, or the shared notice in their place.
    row("house rules", "no reply", Reply::None, {noReply});
    row("house rules", "422", Reply::Refused, {errorsObject});
    row("house rules", "500 HTML", Reply::Html, {html});
    row("tour package", "no reply", Reply::None, {noReply});
    row("tour package", "500 HTML", Reply::Html, {html});
    // Saves whose page adds words of its own: they follow a refusal that came with a reply, never
    // a save whose outcome is not known. The new hall category and the new room show the
    // service's words first, then their own.
    const QStringList ownWords[] = {
        {"hall category", "Hall Category not Created"},
        {"table booking", "Table Booking Unsuccessfull"},
        {"update service", "Service Update Unsuccessfull"},
        {"new room rent", "Room Rent Created Unsuccessfull"},
        {"update room rent", "Room Rent Update Unsuccessfull"},
        {"update room", "Room Update Unsuccessfull"},
        {"new room", "Room Created Unsuccessfull"},
        {"update user", "User Update Unsuccessfull"},
    };
    for (const QStringList &page : ownWords) {
        const QByteArray form = page.at(0).toLatin1();
        const QString refused = plain(page.at(1));
        const bool hall = page.at(0) == QLatin1String("hall category");
        const bool room = page.at(0) == QLatin1String("new room");
        row(form, "no reply", Reply::None, {noReply});
        row(form, "422", Reply::Refused,
            hall       ? QStringList {errorText, refused}
                : room ? QStringList {errorsObject, refused}
                       : QStringList {refused});
        row(form, "500 HTML", Reply::Html,
            hall || room ? QStringList {html, refused} : QStringList {refused});
    }
    // A success whose reply cannot be read, or names no outcome ("null" would tell nothing):
    // whether the record was stored is not known.
    for (const char *form : {"booking vat", "bank", "new room", "hall category"}) {
        row(form, "200 cut off", Reply::CutOff, {unreadable});
        row(form, "200 []", Reply::EmptyList, {unreadable});
        row(form, "200 {}", Reply::EmptyObject, {unreadable});
    }
    row("house rules", "200 {}", Reply::EmptyObject, {unreadable});
    row("tour package", "200 {}", Reply::EmptyObject, {unreadable});
    row("booking vat", "no reply", Reply::None, {noReply});
    row("booking vat", "422", Reply::Refused, {errorsObject});
    row("bank", "422", Reply::Refused, {errorsObject});
    row("tour package", "422", Reply::Refused, {errorText});
    // A reply the save does not read is no unreadable reply.
    row("update service", "200 cut off", Reply::CutOff, {plain("Service Update Successfull")});

    // A refusal whose "errors" (or "error") says nothing is told by its status, whatever else
    // its reply holds; a save of which nothing was sent says that nothing was saved (the page's
    // own failure words follow a reply only).
    const QString unsent = floating(crud::unsentText());
    const struct {
        const char *name;
        Reply reply;
        QString notice;
    } wordless[] = {
        {"500 message only", Reply::MessageOnly, floating(crud::refusedText(500))},
        {"422 {}", Reply::EmptyRefusal, floating(crud::refusedText(422))},
        {"422 errors []", Reply::EmptyWords, floating(crud::refusedText(422))},
        {"connection refused", Reply::Unsent, unsent},
    };
    for (const auto &w : wordless) {
        for (const char *form : {"house rules", "tour package", "booking vat", "bank"})
            row(form, w.name, w.reply, {w.notice});
        for (const QStringList &page : ownWords) {
            const QString refused = plain(page.at(1));
            const bool reports = page.at(0) == QLatin1String("hall category")
                || page.at(0) == QLatin1String("new room");
            if (w.reply == Reply::Unsent)
                row(page.at(0).toLatin1(), w.name, w.reply, {w.notice});
            else
                row(page.at(0).toLatin1(), w.name, w.reply,
                    reports ? QStringList {w.notice, refused} : QStringList {refused});
        }
    }
}

// Whatever became of a save, the user is told once, the button is back (a press sends again) and
// the form keeps what was typed or picked.
void TestPressOutcome::failedSaveSaysSo()
{
    QFETCH(QString, form);
    QFETCH(Reply, reply);
    QFETCH(QStringList, shown);

    TestService &service = *kit_->service;
    SaveForm save = openForm(form, service);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(save.page && save.press);
    scriptSave(service, save.path, reply);
    save.press();
    const int sent = reply == Reply::Unsent ? 0 : 1;
    if (sent > 0)
        QVERIFY(service.waitForRequests("POST", save.path, sent));
    // The notices of one reply are shown together: a second one would never let the list match.
    QTRY_COMPARE(pagekit::notificationTexts(), shown);
    QTRY_VERIFY(save.ended());
    QVERIFY(save.kept());
    // The button works again: a second press sends again.
    service.pointClientHere();
    service.reply("POST", save.path, 200, R"({"message":"Saved"})");
    save.press();
    QVERIFY(service.waitForRequests("POST", save.path, sent + 1));
}

void TestPressOutcome::ownWordsStayWithTheirPage_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("logged"); // the console line each of the two replies leaves
    // The page left tells its outcome once, in its own words (the only ones this change has),
    // named.
    QTest::newRow("refused") << Reply::Refused
                             << QStringList {"plain: Service Update Unsuccessfull",
                                    "plain: Service: Service Update Unsuccessfull"}
                             << "The given data was invalid.";
    // Whether either service changed is not known: both are told, the page left's named.
    QTest::newRow("no reply") << Reply::None
                              << QStringList {"floating: " + crud::noReplyText(),
                                     "plain: Service: " + crud::noReplyText()}
                              << "failed:";
}

// Two update pages of one kind save at once and the user leaves one before its reply: the words
// of that page go with it, while its outcome is still told once, named.
void TestPressOutcome::ownWordsStayWithTheirPage()
{
    QFETCH(Reply, reply);
    QFETCH(QStringList, shown);
    QFETCH(QString, logged);

    TestService &service = *kit_->service;
    service.reply("GET", "/api/service", 200, R"([{"id":1,"name":"Breakfast"}])");
    Registry::instance().get<Servicesprovider>()->getallservicestype();
    const auto records = allservicedata::allservicesdataFromJson(
        R"([{"id":11,"service_id":1,"charge":"1","charge_amount":450,"service":"Breakfast"},)"
        R"({"id":12,"service_id":1,"charge":"1","charge_amount":300,"service":"Breakfast"}])");
    auto left = std::make_unique<ServiceseditPage>(records->at(0), 11);
    auto stays = std::make_unique<ServiceseditPage>(records->at(1), 12);
    QTRY_VERIFY(!left->fields()->serviceField()->options().items.isEmpty()
        && !stays->fields()->serviceField()->options().items.isEmpty());
    scriptSave(service, "/api/services/11", reply);
    scriptSave(service, "/api/services/12", reply);

    pagekit::press(left.get());
    pagekit::press(stays.get());
    left.reset();
    QTRY_COMPARE(testenv::consoleLines().filter(logged).size(), 2);
    // The two replies land in either order.
    QStringList told = pagekit::notificationTexts();
    told.sort();
    shown.sort();
    QCOMPARE(told, shown);
    QTRY_VERIFY(!stays->isSaving());
}

void TestPressOutcome::changeOfAHolderSaysSo_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status"); // 0: the connection drops before any reply; -1: refused
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown"); // as notificationTexts() gives it

    const auto floating = [](const QString &text) { return QStringLiteral("floating: ") + text; };
    const QString refused = floating(crud::refusedText(500));
    const QString html = QStringLiteral("<html><body>Server Error</body></html>");
    // Every delete that shows none of the service's words: refused by a page, or unanswered.
    const QStringList deletes[] = {
        {"delete room type", "/api/types/4"},
        {"delete room", "/api/rooms/4"},
        {"delete room photo", "/api/room-photo/4"},
        {"delete room video", "/api/room-video/4"},
        {"delete room rent", "/api/room-rents/4"},
        {"delete hotel review category", "/api/hotel-review-categories/4"},
        {"delete room review category", "/api/room-review-categories/4"},
        {"delete order", "/api/orders/4"},
        {"delete today menu", "/api/menus/4"},
        {"delete table booking", "/api/table-bookings/4"},
        {"delete item", "/api/items/4"},
        {"delete food type", "/api/food-types/4"},
        {"delete food category", "/api/food-categories/4"},
        {"delete food vat", "/api/food-vats/4"},
        {"delete table", "/api/tables/4"},
    };
    for (const QStringList &d : deletes) {
        const QByteArray name = d.at(0).toLatin1();
        QTest::addRow("%s, 500 HTML", name.constData())
            << d.at(0) << QByteArray("DELETE") << d.at(1) << 500 << html.toUtf8() << refused;
        QTest::addRow("%s, no reply", name.constData())
            << d.at(0) << QByteArray("DELETE") << d.at(1) << 0 << QByteArray()
            << floating(crud::noReplyText(crud::Act::Delete));
        // Nothing reached the service: nothing was deleted, and it may be sent again.
        QTest::addRow("%s, connection refused", name.constData())
            << d.at(0) << QByteArray("DELETE") << d.at(1) << -1 << QByteArray()
            << floating(crud::unsentText(crud::Act::Delete));
    }
    // A delete that shows the service's words says the same of a lost or unreadable answer.
    QTest::newRow("delete hotel review, no reply")
        << "delete hotel review" << QByteArray("DELETE") << "/api/reviews/4" << 0 << QByteArray()
        << floating(crud::noReplyText(crud::Act::Delete));
    QTest::newRow("delete hotel review, 200 []")
        << "delete hotel review" << QByteArray("DELETE") << "/api/reviews/4" << 200
        << QByteArray("[]") << floating(crud::unreadableReplyText(crud::Act::Delete));
    QTest::newRow("delete room discount, 200 {}")
        << "delete room discount" << QByteArray("DELETE") << "/api/room-discounts/4" << 200
        << QByteArray("{}") << floating(crud::unreadableReplyText(crud::Act::Delete));
    // Saves whose success must carry its "message" as a text: "{}" cannot be read.
    QTest::newRow("new room discount, 200 {}")
        << "new room discount" << QByteArray("POST") << "/api/room-discounts" << 200
        << QByteArray("{}") << floating(crud::unreadableReplyText());
    QTest::newRow("update room discount, 200 {}")
        << "update room discount" << QByteArray("POST") << "/api/room-discounts/4" << 200
        << QByteArray("{}") << floating(crud::unreadableReplyText());
    QTest::newRow("update room facility, 200 {}")
        << "update room facility" << QByteArray("POST") << "/api/room-facilities/4" << 200
        << QByteArray("{}") << floating(crud::unreadableReplyText());
    // A sign-up whose answer was lost may have created the hotel: a second one would make
    // another. Only what never reached the service could not be sent.
    QTest::newRow("sign-up, no reply")
        << "sign-up" << QByteArray("POST") << "/api/hotel-registration" << 0 << QByteArray()
        << QStringLiteral("plain: ") + crud::noReplyText();
    QTest::newRow("sign-up, connection refused")
        << "sign-up" << QByteArray("POST") << "/api/hotel-registration" << -1 << QByteArray()
        << "plain: The sign-up could not be sent. Please check the connection and try again";

    // A refusal shows the words its change reads ("errors"; the service charge a "message"
    // first); one whose words say nothing ("null", "[]", a blank text), whatever else it holds,
    // is told by its status. Over the report kinds and the holders that read their replies
    // themselves.
    const QByteArray readable
        = R"({"message":"The given data was invalid.","errors":"The name is taken."})";
    const struct {
        const char *name;
        int status;
        QByteArray body;
    } wordless[] = {
        {"500 message only", 500, R"({"message":"Server Error"})"},
        {"422 {}", 422, "{}"},
        {"422 errors []", 422, R"({"errors":[],"error":[]})"},
        {"422 errors blank", 422, R"({"errors":" ","error":""})"},
    };
    const struct {
        const char *change;
        QString path;
        QString kind; // of the notification
    } changes[] = {
        {"new service", "/api/services", "floating: "}, // "errors" only
        {"new room discount", "/api/room-discounts", "floating: "}, // texts only
        {"update room facility", "/api/room-facilities/4", "floating: "},
        {"order", "/api/orders", "plain: "},
        {"service charge", "/api/service-charge-store", "plain: "},
        {"booking payment", "/api/booking/payment", "floating: "},
        {"sign-up", "/api/hotel-registration", "floating: "},
        {"sign-out", "/api/hotel-logout", "floating: "},
    };
    for (const auto &c : changes) {
        const QString change = QString::fromLatin1(c.change);
        const bool signUp = change == QLatin1String("sign-up");
        // The service charge shows a "message" whatever the status.
        const bool charge = change == QLatin1String("service charge");
        QTest::addRow("%s, 422 with words", c.change)
            << change << QByteArray("POST") << c.path << 422 << readable
            << c.kind + (charge ? "The given data was invalid." : "The name is taken.");
        for (const auto &w : wordless) {
            QString shown = c.kind + crud::refusedText(w.status);
            if (signUp)
                shown
                    = c.kind + QStringLiteral("The sign-up was refused (status %1)").arg(w.status);
            else if (charge && w.status == 500)
                shown = c.kind + QStringLiteral("Server Error");
            QTest::addRow("%s, %s", c.change, w.name)
                << change << QByteArray("POST") << c.path << w.status << w.body << shown;
        }
        // The sign-up and the sign-out say how they ended in words of their own.
        if (!signUp && change != QLatin1String("sign-out")) {
            QTest::addRow("%s, connection refused", c.change)
                << change << QByteArray("POST") << c.path << -1 << QByteArray()
                << c.kind + crud::unsentText();
        }
    }
    // A success whose "message" says nothing: whether it was stored is not known.
    for (const auto &c : changes) {
        const QString change = QString::fromLatin1(c.change);
        if (change == QLatin1String("new service") || change == QLatin1String("sign-up")
            || change == QLatin1String("sign-out"))
            continue; // they do not read a success's words
        QTest::addRow("%s, 200 message []", c.change)
            << change << QByteArray("POST") << c.path << 200 << QByteArray(R"({"message":[]})")
            << c.kind + crud::unreadableReplyText();
    }
    QTest::newRow("delete room discount, 200 message blank")
        << "delete room discount" << QByteArray("DELETE") << "/api/room-discounts/4" << 200
        << QByteArray(R"({"message":" "})")
        << floating(crud::unreadableReplyText(crud::Act::Delete));
    QTest::newRow("delete hotel review, 422 errors {}")
        << "delete hotel review" << QByteArray("DELETE") << "/api/reviews/4" << 422
        << QByteArray(R"({"message":"Not allowed","errors":{}})")
        << floating(crud::refusedText(422));
}

// A change told by its holder says how it ended when the service gave no words to show: a
// refused delete would otherwise leave its row with no reason, an unanswered or unreadable one
// would leave the user guessing.
void TestPressOutcome::changeOfAHolderSaysSo()
{
    QFETCH(QString, change);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);

    if (status < 0) {
        // Nothing listens at the service's address any more.
        pagekit::pointClientAtRefusingPort();
    } else if (status == 0) {
        kit_->service->drop(method, path);
    } else {
        kit_->service->reply(method, path, status, body);
    }
    QWidget page;
    startChange(change, &page);
    if (status >= 0)
        QVERIFY(kit_->service->waitForRequests(method, path, 1));
    QTRY_COMPARE(pagekit::notificationTexts(), QStringList {shown});
}

void TestPressOutcome::stackedNotificationsShowAllTheirText_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<QStringList>("shown"); // "floating: ..." or "plain: ...", oldest first

    const QString unknown = QStringLiteral("floating: ") + crud::noReplyText();
    QTest::newRow("a refusal under the unknown outcome")
        << 1083 << QStringList {unknown, "floating: " + crud::refusedText(500)};
    QTest::newRow("a page's words under the unknown outcome")
        << 1083 << QStringList {unknown, "plain: Room Update Unsuccessfull"};
    QTest::newRow("narrow window, three stacked")
        << 420 << QStringList {unknown, "floating: Saved", unknown};
}

// However many notifications stand together, each is as tall as its wrapped text, and all of it
// is on the screen.
void TestPressOutcome::stackedNotificationsShowAllTheirText()
{
    QFETCH(int, windowWidth);
    QFETCH(QStringList, shown);

    auto *page = new QWidget;
    std::unique_ptr<QWidget> window = windowWith(page, windowWidth);
    QCOMPARE(window->width(), windowWidth);
    // Those of earlier tests that still stand are stacked with them too.
    const QList<QWidget *> before = notificationsOnScreen();
    for (const QString &entry : shown) {
        const QString text = entry.section(QStringLiteral(": "), 1);
        if (entry.startsWith(QLatin1String("floating")))
            showFloatingNotification(text);
        else
            showPlainNotification(text);
    }
    QTRY_COMPARE(notificationsOnScreen().size() - before.size(), shown.size());
    QCOMPARE(pagekit::notificationTexts(), shown);

    // The first one, the unknown outcome, takes several lines.
    QList<QLabel *> labels;
    for (QWidget *notification : notificationsOnScreen()) {
        if (!before.contains(notification))
            labels.append(notification->findChild<QLabel *>(QStringLiteral("notificationText")));
    }
    std::sort(labels.begin(), labels.end(), [](QLabel *a, QLabel *b) {
        return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
    });
    QCOMPARE(labels.first()->text(), crud::noReplyText());
    QVERIFY(labels.first()->height() >= 2 * labels.first()->fontMetrics().lineSpacing());

    const QRect windowArea(window->mapToGlobal(QPoint()), window->size());
    for (QLabel *label : labels) {
        QWidget *notification = label->parentWidget();
        QVERIFY2(notification->height() >= notification->heightForWidth(notification->width()),
            qPrintable(label->text()));
        QVERIFY2(
            label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
        // Its first and last lines are drawn by the label itself, inside the window.
        const QRect area(label->mapToGlobal(QPoint()), label->size());
        QVERIFY(windowArea.contains(area));
        const int line = label->fontMetrics().lineSpacing();
        for (const QPoint &at :
            {area.topLeft() + QPoint(4, line / 2), area.bottomLeft() + QPoint(4, -line / 2)})
            QVERIFY2(drawnAt(at) == label, qPrintable(label->text()));
    }
}

void TestPressOutcome::doubleClickSendsOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("form page's Save (new booking VAT)") << "booking VAT";
    QTest::newRow("Submit beside a list (new bank)") << "bank";
    QTest::newRow("dialog's Save (new tour package)") << "tour package";
    QTest::newRow("table's button (review status)") << "review status";
}

// Against a service that answers before the second click of a double-click, the button is back
// by then; the second click still sends nothing. A press half a second later sends again.
void TestPressOutcome::doubleClickSendsOnce()
{
    QFETCH(QString, button);
    // The clicks of a double-click come at one moment of the press clock.
    pagekit::StillPressClock clock;

    TestService &service = *kit_->service;
    std::unique_ptr<QWidget> page;
    QString method = QStringLiteral("POST");
    QStringList paths;
    std::function<void()> press;
    std::function<bool()> answered; // the reply to the last press is in and handled
    if (button == QLatin1String("booking VAT")) {
        paths = {QStringLiteral("/api/booking-vats")};
        service.reply("POST", paths.first(), 200, R"({"message":"Vat Created"})");
        auto *form = new NewBookingvatPage;
        page.reset(form);
        pagekit::type(form->vatField(), "15");
        press = [form] { pagekit::press(form); };
        answered = [form] { return !form->isSaving() && !pagekit::notificationTexts().isEmpty(); };
    } else if (button == QLatin1String("bank")) {
        paths = {QStringLiteral("/api/banks")};
        service.reply("GET", paths.first(), 200, "[]");
        service.reply("POST", paths.first(), 200, R"({"message":"Bank Created"})");
        auto *banks = new BankPage;
        page.reset(banks);
        QTRY_VERIFY(!banks->isBusy());
        pagekit::type(banks->nameField(), "City Bank");
        press = [banks] { QTest::mouseClick(banks->submitButton()->button(), Qt::LeftButton); };
        answered = [] { return !pagekit::notificationTexts().isEmpty(); };
    } else if (button == QLatin1String("tour package")) {
        paths = {QStringLiteral("/api/packages")};
        service.reply("GET", paths.first(), 200, "[]");
        service.reply("POST", paths.first(), 200, R"({"message":"Package Created"})");
        auto *packages = new TourPackage;
        page.reset(packages);
        FormDialog *box = packages->newpackagesbox();
        box->open();
        typeInto(box, "7");
        const QPointer<FormDialog> guard(box);
        press = [guard] {
            if (guard)
                QTest::mouseClick(guard->button("Save"), Qt::LeftButton);
        };
        answered = [guard] {
            return guard && guard->button("Save")->isEnabled()
                && !pagekit::notificationTexts().isEmpty();
        };
    } else {
        // "Active" approves; the room list is loaded again and its button then withdraws.
        method = QStringLiteral("GET");
        paths = {QStringLiteral("/api/room-reviews/id/7/status/1"),
            QStringLiteral("/api/room-reviews/id/7/status/0")};
        const QByteArray review = R"([{"name":"Maria","photo":null,"id":7,"user_id":"14",)"
                                  R"("hotel_id":"1","room_id":"3","review":"Quiet room.",)"
                                  R"("status":"%1"}])";
        service.reply("GET", "/api/room-reviews", 200, QByteArray(review).replace("%1", "0"));
        for (const QString &path : std::as_const(paths))
            service.reply("GET", path, 200, R"({"message":"Status Changed"})");
        auto *reviews = new RoomreviewShowPage;
        page.reset(reviews);
        reviews->resize(900, 500);
        reviews->show();
        QVERIFY(QTest::qWaitForWindowExposed(reviews));
        QTRY_VERIFY(!reviews->isBusy());
        service.reply("GET", "/api/room-reviews", 200, QByteArray(review).replace("%1", "1"));
        DataTable *table = reviews->table();
        press = [table] {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                table->actionButtonRect(0, TableAction::Text).center());
        };
        answered = [table, &service] {
            return service.requests("GET", "/api/room-reviews").size() == 2
                && table->tableModel()->actionCell(0).text == QLatin1String("Deactivate")
                && table->tableModel()->actionCell(0).busy.isEmpty();
        };
    }
    const auto sent = [&] {
        qsizetype n = 0;
        for (const QString &path : std::as_const(paths))
            n += service.requests(method.toLatin1(), path).size();
        return n;
    };

    press();
    QTRY_COMPARE(sent(), 1);
    QTRY_VERIFY(answered());
    press(); // the second click of the double-click
    pagekit::settle(service);
    QCOMPARE(sent(), 1);

    clock.advance(PressGate::intervalMs);
    press();
    QTRY_COMPARE(sent(), 2);
}

QTEST_MAIN(TestPressOutcome)
#include "tst_pressoutcome.moc"
