// A change whose outcome is not known (no answer within the client's time limit, a connection
// dropped after the request was sent, a 200 whose body cannot be read) may have been stored. The
// page that sent it then asks the service again for what it shows of it, as after a success; until
// that answer it marks the figures or rows as being checked and the same send waits (a click as
// well as Enter); then it shows what the service holds, and a clerk who still needs to send can. A
// check that fails says so with "Reload". With the answer in time nothing changes: one reload after
// a success, none where a success reloads nothing.
//
// The service here is small and real enough to show the fault: it stores the change when it
// arrives (a payment raises what the booking has paid, an order or a charge joins its list) and
// answers it as the row says: in time, after the client's time limit, by dropping the connection,
// or with a 200 that is not JSON.
#include "accounts/accounts.h"
#include "accounts/bankpage.h"
#include "booking/booking.h"
#include "booking/bookingrecordfixtures.h"
#include "booking/bookingtabset.h"
#include "booking/checkoutpage.h"
#include "booking/servicechargepage.h"
#include "booking/updatebookingroompage.h"
#include "core/registry.h"
#include "restaurant/foodcategorypage.h"
#include "restaurant/neworderpage.h"
#include "restaurant/restaurant.h"
#include "support/pagekit.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/dropdowntextfrom.h"
#include "ui/formdialog.h"
#include "ui/formpage.h"
#include "ui/listpage.h"
#include "ui/loadfailure.h"
#include "ui/notifications.h"
#include "ui/paymentfields.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace outcomenotknown {

using namespace pagekit;

const QString notKnownToken = QStringLiteral("tok-notknown-7a31");
// What a page shows of what it is checking.
const QString checkingMark = QStringLiteral("Checking\u2026");
const QString checkingLine = QStringLiteral("Checking what the service holds now\u2026");
// The client's time limit while the change is on its way, and how late the service answers it.
constexpr int shortLimitMs = 1500;
constexpr int lateByMs = 4000;
constexpr int normalLimitMs = 30000;

// How the service answers the change it stores.
enum class Answer { InTime, Late, Dropped, Unreadable };

} // namespace outcomenotknown

Q_DECLARE_METATYPE(outcomenotknown::Answer)

namespace outcomenotknown {

// The small service of one case: each load answers what the service holds at that moment (held
// back while the test holds it, refused while the test says it fails); the change is stored as it
// arrives and then answered as `ending` says.
class SmallService {
public:
    explicit SmallService(TestService &service)
        : service_(service)
    {
    }

    Answer ending = Answer::InTime;
    QSet<QString> held; // loads answered only when the test releases them
    QSet<QString> failing; // loads refused with 500

    void serve(const QString &path, std::function<Json()> answer)
    {
        service_.replyWith("GET", path, [this, path, answer](const RecordedRequest &) {
            if (failing.contains(path))
                return HttpResponse::json(500, Json {{"message", "Server Error"}});
            HttpResponse r = HttpResponse::json(200, answer());
            r.held = held.contains(path);
            return r;
        });
    }

    // The change at `method` `path`: `store` keeps what it sends; an answer in time is `reply`.
    void change(const QByteArray &method, const QString &path,
        std::function<void(const RecordedRequest &)> store, Json reply)
    {
        service_.replyWith(method, path, [this, store, reply](const RecordedRequest &r) {
            store(r);
            switch (ending) {
            case Answer::InTime:
                break;
            case Answer::Late: {
                // Only this change outlives the limit: whatever the page asks next has the usual.
                ServiceClient::instance().setTimeout(normalLimitMs);
                HttpResponse late = HttpResponse::json(200, reply);
                late.delayMs = lateByMs;
                return late;
            }
            case Answer::Dropped: {
                HttpResponse dropped;
                dropped.drop = true;
                return dropped;
            }
            case Answer::Unreadable:
                return HttpResponse::text(200, "<html>Stored</html>", "text/html");
            }
            return HttpResponse::json(200, reply);
        });
    }

    // Before the press: the change of a late row outlives the client's time limit.
    void beforeSend() const
    {
        if (ending == Answer::Late)
            ServiceClient::instance().setTimeout(shortLimitMs);
    }

private:
    TestService &service_;
};

// What a clerk sees, in `root`: the visible labels' texts.
QStringList shownTexts(QWidget *root)
{
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisible() && !label->text().isEmpty())
            texts.append(label->text());
    }
    return texts;
}

bool shows(QWidget *root, const QString &text)
{
    return shownTexts(root).contains(text);
}

bool showsStarting(QWidget *root, const QString &start)
{
    const QStringList texts = shownTexts(root);
    return std::any_of(texts.cbegin(), texts.cend(),
        [&start](const QString &text) { return text.startsWith(start); });
}

// A form page's save button, and whether the page says it checks while that button waits.
QWidget *saveButtonOf(QWidget *page)
{
    return static_cast<FormPage *>(page)->saveButton();
}

bool formChecks(QWidget *page)
{
    return shows(page, checkingLine) && static_cast<FormPage *>(page)->saveButton()->isBusy();
}

// Clicks into a labelled field's box, as a user does before typing or pressing Enter there.
void clickInto(QWidget *field)
{
    QWidget *box = field->findChild<QLineEdit *>();
    if (!box)
        box = field;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, box->height() / 2));
}

// The visible "Reload" of a line that says what could not be loaded.
QPushButton *shownReload(QWidget *root)
{
    for (LoadFailure *failure : root->findChildren<LoadFailure *>()) {
        if (failure->isVisible() && failure->reloadButton()->isVisible())
            return failure->reloadButton();
    }
    for (QPushButton *button : root->findChildren<QPushButton *>()) {
        if (button->isVisible() && button->text() == LoadFailure::reloadText())
            return button;
    }
    return nullptr;
}

template <class Page> Page *openTab(BookingTabSet *set, const QString &title)
{
    for (int i = 0; i < set->tabBar()->count(); ++i) {
        if (set->tabBar()->tabText(i) == title)
            set->tabBar()->setCurrentIndex(i);
    }
    return qobject_cast<Page *>(set->currentPage());
}

// One of the changes in the table: the page that sends it, what a success shows, and how it
// looks while it is checked.
struct CheckedChange {
    QString title;
    QByteArray method;
    QString path;
    // The notice of a success in time, as notificationTexts() gives it.
    QString savedNotice;
    // The loads the page makes again after a success (none where a success reloads nothing) and
    // after an outcome that is not known; the one the test holds to see the check under way.
    QStringList reloadsAfterSuccess;
    QStringList reloadsWhenNotKnown;
    QString heldLoad;
    // Whether a 200 this change does not read is simply its success (the check-out reads no
    // body; the food lists report nothing of a 200).
    bool readsNoBody = false;
    // Scripts the service; opens the page and waits for its loads; fills it and presses its
    // button once.
    std::function<void(SmallService &)> serve;
    std::function<std::unique_ptr<QWidget>()> open;
    std::function<void(QWidget *)> send;
    // The widget that sends (its press while the check runs sends nothing), and the field whose
    // Enter presses it; either may be absent while the page shows none.
    std::function<QWidget *(QWidget *)> button;
    std::function<QWidget *(QWidget *)> enterField;
    // What the page shows of the change while it is checked.
    std::function<bool(QWidget *)> checking;
    // What the page shows once the service answered the check: the service's figures or rows,
    // now with the change; and once a success in time reloaded (nothing where it reloads nothing).
    std::function<bool(QWidget *)> showsStored;
    std::function<bool(QWidget *)> showsSaved;
    // What the page shows of it on another tab, looked at once the check answered (may be empty),
    // and whether a success in time reloads that too.
    std::function<void(QWidget *)> showsStoredElsewhere;
    bool successReloadsElsewhere = false;
    // Sends the change once more, as a clerk who still needs to would (by default a click on its
    // button).
    std::function<void(QWidget *)> sendAgain;
};

// ---- The front desk: booking 502, due 20625 ----------------------------------------------------

struct Booking {
    qint64 bill = 25875;
    qint64 paid = 5250;
    Json payments = Json::array(
        {{{"date", "2024-03-05"}, {"paid", 5000}}, {{"date", "2024-03-06"}, {"paid", 250}}});
    Json services = Json::array();
};

Json bookingRecord(const Booking &b)
{
    Json header = bookingrecordtest::bookingHeader(502);
    header["invoice"] = "INV-502";
    return {{"booking", header},
        {"bookingDetails",
            Json::array(
                {bookingrecordtest::roomLine(7, "Asha Rahman", "2024-03-05", "2024-03-08")})},
        {"bankPayments", Json::array()}, {"cashPayments", b.payments},
        {"mobilePayments", Json::array()}};
}

// Shows `page` as the window that takes the keys, as a clerk has it.
bool shownActive(QWidget *page)
{
    page->show();
    page->activateWindow();
    return QTest::qWaitForWindowActive(page);
}

void serveBooking(SmallService &desk, const std::shared_ptr<Booking> &b)
{
    desk.serve("/api/bookings/502", [b] { return bookingRecord(*b); });
    desk.serve("/api/total-due/502", [b] {
        return Json {{"total_bill", b->bill}, {"total_paid", b->paid}, {"due", b->bill - b->paid}};
    });
    desk.serve("/api/booking-services/502", [b] { return b->services; });
    desk.serve("/api/banks", [] {
        return Json::array({{{"id", 3}, {"hotel_id", 1}, {"name", "City Bank"}}});
    });
    desk.serve("/api/mobile-banks", [] {
        return Json::array({{{"id", 5}, {"hotel_id", 1}, {"name", "bKash"}}});
    });
    desk.change(
        "POST", "/api/booking/payment",
        [b](const RecordedRequest &r) {
            const Json sent = r.json().value_or(Json::object());
            const qint64 paid = QString::fromStdString(sent.value("paid", "0")).toLongLong();
            b->paid += paid;
            b->payments.push_back({{"date", "2024-03-07"}, {"paid", paid}});
        },
        Json {{"message", "Payment Added"}});
}

QStringList paymentAmounts(BookingTabSet *set)
{
    auto *table = openTab<QWidget>(set, QStringLiteral("Payments"));
    DataTable *rows = table ? table->findChild<DataTable *>() : nullptr;
    return rows ? columnTexts(rows, 4) : QStringList();
}

TextFromPage *figure(QWidget *page, const QString &name)
{
    return page ? field<TextFromPage>(page, name) : nullptr;
}

CheckedChange checkoutTab()
{
    auto booking = std::make_shared<Booking>();
    CheckedChange c;
    c.title = "Checkout";
    c.method = "POST";
    c.path = "/api/booking/payment";
    c.savedNotice = "plain: CheckOut Success";
    c.reloadsAfterSuccess = {"/api/total-due/502"};
    c.reloadsWhenNotKnown = {"/api/total-due/502", "/api/bookings/502"};
    c.heldLoad = "/api/total-due/502";
    c.readsNoBody = true;
    c.serve = [booking](SmallService &desk) { serveBooking(desk, booking); };
    c.open = []() -> std::unique_ptr<QWidget> {
        auto set = std::make_unique<CheckoutPage>(502);
        set->resize(1000, 900);
        if (!shownActive(set.get()) || !QTest::qWaitFor([&] {
                return set->currentPage() && figure(set->currentPage(), "Due")
                    && figure(set->currentPage(), "Due")->text() == "20625";
            }))
            return nullptr;
        return set;
    };
    const auto form = [](QWidget *page) {
        return qobject_cast<FormPage *>(static_cast<BookingTabSet *>(page)->currentPage());
    };
    c.send = [form](QWidget *page) {
        type(figure(form(page), "Paid"), "20625");
        press(form(page));
    };
    c.button = [form](QWidget *page) -> QWidget * {
        return form(page) ? form(page)->saveButton() : nullptr;
    };
    c.enterField = [form](QWidget *page) -> QWidget * { return figure(form(page), "Paid"); };
    // The figures from before read "Checking…" (once the booking itself has answered).
    c.checking = [form](QWidget *page) {
        FormPage *f = form(page);
        if (!f || !f->isVisible())
            return false;
        for (const char *name : {"Total Bill", "Total Paid", "Due"}) {
            if (figure(f, name)->text() != checkingMark || !figure(f, name)->isVisible())
                return false;
        }
        return f->saveButton()->isBusy();
    };
    const auto figures = [form](QWidget *page) {
        FormPage *f = form(page);
        return f && f->showsForm() && figure(f, "Total Paid")->text() == "25875"
            && figure(f, "Due")->text() == "0";
    };
    // A success reloads the figures; a check, the payments too.
    c.showsSaved = figures;
    c.showsStored = figures;
    c.showsStoredElsewhere = [figures](QWidget *page) {
        auto *set = static_cast<BookingTabSet *>(page);
        QTRY_VERIFY(paymentAmounts(set).contains("20625"));
        openTab<QWidget>(set, "Checkout");
        QTRY_VERIFY(figures(page));
    };
    // (The tab shown again starts with an empty "Paid".)
    c.sendAgain = c.send;
    return c;
}

CheckedChange newPayment()
{
    auto booking = std::make_shared<Booking>();
    CheckedChange c;
    c.title = "New Payment";
    c.method = "POST";
    c.path = "/api/booking/payment";
    c.savedNotice = "floating: Payment Added";
    c.reloadsAfterSuccess = {"/api/bookings/502"};
    c.reloadsWhenNotKnown = {"/api/bookings/502"};
    c.heldLoad = "/api/bookings/502";
    c.serve = [booking](SmallService &desk) { serveBooking(desk, booking); };
    c.open = []() -> std::unique_ptr<QWidget> {
        auto set = std::make_unique<UpdateBookingRoomPage>(502);
        set->resize(1000, 900);
        if (!shownActive(set.get()) || !QTest::qWaitFor([&] { return set->currentPage(); }))
            return nullptr;
        auto *form = openTab<FormPage>(set.get(), "New Payment");
        if (!form || !QTest::qWaitFor([&] { return !form->isLoading(); }))
            return nullptr;
        return set;
    };
    const auto form = [](QWidget *page) {
        return openTab<FormPage>(static_cast<BookingTabSet *>(page), "New Payment");
    };
    c.send = [form](QWidget *page) {
        type(figure(form(page), "Paid"), "250");
        press(form(page));
    };
    c.button = [form](QWidget *page) -> QWidget * {
        return form(page) ? form(page)->saveButton() : nullptr;
    };
    c.enterField = [form](QWidget *page) -> QWidget * { return figure(form(page), "Paid"); };
    // The tab set says what it waits for in place of its tabs: no payment list from before.
    c.checking = [](QWidget *page) {
        return shows(page, checkingLine) && !static_cast<BookingTabSet *>(page)->currentPage();
    };
    // The tab set shows its tabs again, the payment among the payments.
    c.showsStored = [](QWidget *page) {
        return static_cast<BookingTabSet *>(page)->currentPage() != nullptr;
    };
    c.showsStoredElsewhere = [form](QWidget *page) {
        auto *set = static_cast<BookingTabSet *>(page);
        QTRY_COMPARE(paymentAmounts(set), (QStringList {"5000", "250", "250"}));
        QTRY_VERIFY(form(page));
    };
    c.showsSaved = c.showsStored;
    c.successReloadsElsewhere = true;
    return c;
}

// ---- A service charge to room 204, which booking 502 holds -------------------------------------

CheckedChange serviceCharge()
{
    auto booking = std::make_shared<Booking>();
    CheckedChange c;
    c.title = "Service Charge";
    c.method = "POST";
    c.path = "/api/service-charge-store";
    c.savedNotice = "plain: Service Charge Added Successfully";
    c.reloadsWhenNotKnown = {"/api/bookings", "/api/booking-services/502"};
    c.heldLoad = "/api/booking-services/502";
    c.serve = [booking](SmallService &desk) {
        serveBooking(desk, booking);
        desk.serve("/api/charge-applicable-service", [] {
            return Json::array({{{"service_id", 11}, {"name", "Laundry"}}});
        });
        desk.serve("/api/bookings", [] {
            return Json::array({{{"id", 3}, {"number", "204"},
                {"bookings", Json::array({{{"id", 1}, {"room_id", 3}, {"booking_id", 502}}})}}});
        });
        desk.change(
            "POST", "/api/service-charge-store",
            [booking](const RecordedRequest &r) {
                const Json sent = r.json().value_or(Json::object());
                booking->services.push_back(
                    {{"date", "2024-03-07 10:00:00"}, {"charge", sent.value("charge", "")},
                        {"paid", sent.value("paid", "")}, {"name", "Laundry"}});
            },
            Json {{"message", "Service Charge Added Successfully"}});
    };
    c.open = []() -> std::unique_ptr<QWidget> {
        auto page = std::make_unique<ServiceChargePage>();
        page->resize(1000, 900);
        if (!shownActive(page.get()) || !QTest::qWaitFor([&] { return !page->isLoading(); }))
            return nullptr;
        return page;
    };
    c.send = [](QWidget *w) {
        auto *page = static_cast<ServiceChargePage *>(w);
        type(field<TextFromPage>(page, "Room Number"), "204");
        QVERIFY(pick(page->servicesField(), "Laundry"));
        type(field<TextFromPage>(page, "Charge Amount"), "300");
        QVERIFY(pick(page->payment()->dropdown(PaymentInput::Method), "Cash"));
        type(field<TextFromPage>(page, "Paid Amount"), "0");
        press(page);
    };
    c.button = saveButtonOf;
    c.enterField
        = [](QWidget *page) -> QWidget * { return field<TextFromPage>(page, "Paid Amount"); };
    c.checking = formChecks;
    c.showsStored = [](QWidget *page) {
        return shows(page, "Charged to room 204 now:")
            && shows(page, "Laundry: charge 300, paid 0, 2024-3-7");
    };
    return c;
}

// ---- New Order for room 101, table A1 ----------------------------------------------------------

CheckedChange newOrder()
{
    auto orders = std::make_shared<Json>(Json::array());
    CheckedChange c;
    c.title = "New Order";
    c.method = "POST";
    c.path = "/api/orders";
    c.savedNotice = "plain: Order Created";
    c.reloadsWhenNotKnown = {"/api/orders"};
    c.heldLoad = "/api/orders";
    c.serve = [orders](SmallService &desk) {
        desk.serve("/api/orders/other-info", [] {
            return Json {{"tables", Json::array({{{"id", 1}, {"number", "A1"}}})},
                {"rooms", Json::array({{{"id", 5}, {"number", "101"}}})},
                {"vat", {{"percent", "15"}}}};
        });
        desk.serve("/api/food-categories", [] {
            return Json::array({{{"id", 1}, {"name", "Lunch"}}});
        });
        desk.serve("/api/food-types", [] { return Json::array({{{"id", 1}, {"name", "Rice"}}}); });
        desk.serve("/api/items", [] {
            return Json::array({{{"id", 3}, {"name", "Tea"}, {"price", 20}}});
        });
        desk.serve("/api/orders", [orders] { return *orders; });
        desk.change(
            "POST", "/api/orders",
            [orders](const RecordedRequest &r) {
                const auto text = [&r](const char *name) {
                    const MultipartPart *part = r.part(name);
                    return part ? part->text() : QString();
                };
                orders->push_back({{"id", qint64(orders->size()) + 1}, {"date", "2024-03-07"},
                    {"time", "12:30 PM"}, {"invoice", "INV-7"},
                    {"room_id", text("room_id").toLongLong()},
                    {"table_id", text("table_id").toLongLong()},
                    {"total", text("grand_total").toDouble()}, {"room", "101"}, {"table", "A1"}});
            },
            Json {{"message", "Order Created"}});
    };
    c.open = []() -> std::unique_ptr<QWidget> {
        auto page = std::make_unique<NewOrderPage>();
        page->resize(1100, 900);
        if (!shownActive(page.get()) || !QTest::qWaitFor([&] { return !page->isLoading(); })
            || !pick(page->roomField(), "101") || !pick(page->tableField(), "A1")
            || !pick(page->payment()->dropdown(PaymentInput::Method), "Cash")
            || !pick(page->iteamField(), "Tea"))
            return nullptr;
        type(page->quantityField(), "2");
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        return page;
    };
    c.send = [](QWidget *w) {
        auto *page = static_cast<NewOrderPage *>(w);
        type(page->payment()->textField(PaymentInput::Paid), "46");
        press(page);
    };
    c.button = saveButtonOf;
    c.enterField = [](QWidget *page) -> QWidget * {
        return static_cast<NewOrderPage *>(page)->payment()->textField(PaymentInput::Paid);
    };
    c.checking = formChecks;
    c.showsStored = [](QWidget *page) {
        return showsStarting(page, "The service holds these orders for room 101, table A1, total ")
            && shows(page, "INV-7: 2024-3-7 12:30 PM");
    };
    return c;
}

// ---- A list's create: a food category in its dialog, a bank in the form over its list ----------

CheckedChange foodCategory()
{
    auto categories = std::make_shared<Json>(Json::array({{{"id", 1}, {"name", "Rice"}}}));
    CheckedChange c;
    c.title = "Food Category";
    c.method = "POST";
    c.path = "/api/food-categories";
    c.savedNotice = "plain: Food category Created Successfull";
    c.reloadsAfterSuccess = {"/api/food-categories"};
    c.reloadsWhenNotKnown = {"/api/food-categories"};
    c.heldLoad = "/api/food-categories";
    c.readsNoBody = true;
    c.serve = [categories](SmallService &desk) {
        desk.serve("/api/food-categories", [categories] { return *categories; });
        desk.change(
            "POST", "/api/food-categories",
            [categories](const RecordedRequest &r) {
                categories->push_back({{"id", qint64(categories->size()) + 1},
                    {"name", r.json().value_or(Json::object()).value("name", "")}});
            },
            Json {{"message", "Created"}});
    };
    c.open = []() -> std::unique_ptr<QWidget> {
        auto page = std::make_unique<FoodCategorypage>();
        page->resize(1083, 700);
        if (!shownActive(page.get())
            || !QTest::qWaitFor([&] { return page->table()->model()->rowCount() == 1; }))
            return nullptr;
        return page;
    };
    const auto dialog = []() -> FormDialog * {
        const QList<FormDialog *> open = FormDialog::openDialogs();
        return open.isEmpty() ? nullptr : open.last();
    };
    c.send = [dialog](QWidget *w) {
        QTest::mouseClick(static_cast<SetupListPage *>(w)->newButton(), Qt::LeftButton);
        QVERIFY(dialog());
        type(dialog()->findChild<TextFromPage *>(), "Soups");
        QTest::mouseClick(dialog()->button("Save"), Qt::LeftButton);
    };
    // Its dialog goes as after a success, so that the list's check can be seen.
    c.button = [](QWidget *page) -> QWidget * {
        return static_cast<SetupListPage *>(page)->newButton();
    };
    c.enterField = [](QWidget *) -> QWidget * { return nullptr; };
    // The rows stay under the line that says they are being checked; "New ..." waits.
    c.checking = [dialog](QWidget *page) {
        return shows(page, checkingLine) && !dialog()
            && !static_cast<SetupListPage *>(page)->newButton()->isEnabled();
    };
    c.showsStored = [](QWidget *page) {
        const QStringList names = columnTexts(static_cast<ListPage *>(page)->table(), 0);
        return names == QStringList {"Rice", "Soups"} && !shows(page, checkingLine);
    };
    c.showsSaved = c.showsStored;
    c.sendAgain = c.send;
    return c;
}

CheckedChange bank()
{
    auto banks = std::make_shared<Json>(
        Json::array({{{"id", 1}, {"hotel_id", 1}, {"name", "City Bank"}}}));
    CheckedChange c;
    c.title = "Bank";
    c.method = "POST";
    c.path = "/api/banks";
    c.savedNotice = "floating: Bank Added";
    c.reloadsAfterSuccess = {"/api/banks"};
    c.reloadsWhenNotKnown = {"/api/banks"};
    c.heldLoad = "/api/banks";
    c.serve = [banks](SmallService &desk) {
        desk.serve("/api/banks", [banks] { return *banks; });
        desk.change(
            "POST", "/api/banks",
            [banks](const RecordedRequest &r) {
                const MultipartPart *name = r.part("name");
                banks->push_back({{"id", qint64(banks->size()) + 1}, {"hotel_id", 1},
                    {"name", name ? name->text().toStdString() : ""}});
            },
            Json {{"message", "Bank Added"}});
    };
    c.open = []() -> std::unique_ptr<QWidget> {
        auto page = std::make_unique<BankPage>();
        page->resize(1083, 700);
        if (!shownActive(page.get())
            || !QTest::qWaitFor([&] { return page->table()->model()->rowCount() == 1; }))
            return nullptr;
        return page;
    };
    c.send = [](QWidget *w) {
        auto *page = static_cast<BankListPage *>(w);
        type(page->nameField(), "Eastern Bank");
        QTest::mouseClick(page->submitButton()->button(), Qt::LeftButton);
    };
    c.button = [](QWidget *page) -> QWidget * {
        return static_cast<BankListPage *>(page)->submitButton();
    };
    c.enterField
        = [](QWidget *page) -> QWidget * { return static_cast<BankListPage *>(page)->nameField(); };
    c.checking = [](QWidget *page) {
        return shows(page, checkingLine)
            && static_cast<BankListPage *>(page)->submitButton()->isBusy();
    };
    c.showsStored = [](QWidget *page) {
        const QStringList names = columnTexts(static_cast<ListPage *>(page)->table(), 0);
        return names == QStringList {"City Bank", "Eastern Bank"} && !shows(page, checkingLine);
    };
    c.showsSaved = c.showsStored;
    return c;
}

CheckedChange changeNamed(const QString &title)
{
    for (CheckedChange (*make)() :
        {checkoutTab, newPayment, serviceCharge, newOrder, foodCategory, bank}) {
        CheckedChange c = make();
        if (c.title == title)
            return c;
    }
    return {};
}

int requestsTo(TestService &service, const QStringList &paths)
{
    int n = 0;
    for (const QString &path : paths)
        n += int(service.requests("GET", path).size());
    return n;
}

} // namespace outcomenotknown

class TestOutcomeNotKnown : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initBooking();
        initRestaurant();
        initAccounts();
    }
    void init() { kit_ = std::make_unique<pagekit::Kit>(outcomenotknown::notKnownToken); }
    void cleanup()
    {
        kit_.reset();
        ServiceClient::instance().setTimeout(outcomenotknown::normalLimitMs);
    }

    void aChangeNotKnownIsChecked_data();
    void aChangeNotKnownIsChecked();

private:
    std::unique_ptr<pagekit::Kit> kit_;
};

void TestOutcomeNotKnown::aChangeNotKnownIsChecked_data()
{
    using namespace outcomenotknown;
    QTest::addColumn<QString>("change");
    QTest::addColumn<Answer>("ending");
    QTest::addColumn<bool>("checkFails"); // the first check is refused; its "Reload" answers

    for (const char *change :
        {"Checkout", "New Payment", "Service Charge", "New Order", "Food Category", "Bank"}) {
        QTest::addRow("%s, in time", change)
            << QString::fromLatin1(change) << Answer::InTime << false;
        QTest::addRow("%s, stored and answered late", change)
            << QString::fromLatin1(change) << Answer::Late << false;
        QTest::addRow("%s, stored and dropped", change)
            << QString::fromLatin1(change) << Answer::Dropped << false;
        QTest::addRow("%s, stored and answered unreadably", change)
            << QString::fromLatin1(change) << Answer::Unreadable << false;
        QTest::addRow("%s, stored and answered late, its check refused", change)
            << QString::fromLatin1(change) << Answer::Late << true;
    }
}

void TestOutcomeNotKnown::aChangeNotKnownIsChecked()
{
    using namespace outcomenotknown;
    QFETCH(QString, change);
    QFETCH(Answer, ending);
    QFETCH(bool, checkFails);
    TestService &service = *kit_->service;
    const CheckedChange c = changeNamed(change);
    SmallService desk(service);
    c.serve(desk);
    std::unique_ptr<QWidget> page = c.open();
    QVERIFY(page);
    settle(service);
    Notifications::clearHistory();
    QHash<QString, int> loadsBefore;
    for (const QString &path : c.reloadsWhenNotKnown + c.reloadsAfterSuccess)
        loadsBefore[path] = int(service.requests("GET", path).size());

    // The service stores the change; its answer is the row's.
    desk.ending = ending;
    const bool notKnown
        = ending != Answer::InTime && !(ending == Answer::Unreadable && c.readsNoBody);
    if (notKnown)
        desk.held.insert(c.heldLoad);
    if (checkFails)
        desk.failing.insert(c.heldLoad);
    desk.beforeSend();
    c.send(page.get());
    QVERIFY(service.waitForRequests(c.method, c.path, 1));

    if (!notKnown) {
        // Nothing changes from before: the success says so, and what a success reloads is asked
        // for once (nothing where a success reloads nothing).
        QTRY_COMPARE(notificationTexts(), QStringList {c.savedNotice});
        if (c.showsSaved)
            QTRY_VERIFY(c.showsSaved(page.get()));
        if (c.successReloadsElsewhere)
            c.showsStoredElsewhere(page.get());
        settle(service);
        for (auto it = loadsBefore.cbegin(); it != loadsBefore.cend(); ++it) {
            const int more = c.reloadsAfterSuccess.contains(it.key()) ? 1 : 0;
            QCOMPARE(service.requests("GET", it.key()).size(), it.value() + more);
        }
        QCOMPARE(notificationTexts(), QStringList {c.savedNotice});
        return;
    }

    // The notice says that whether it was saved is not known, as it always did.
    const QString notice
        = ending == Answer::Unreadable ? crud::unreadableReplyText() : crud::noReplyText();
    QTRY_VERIFY(notificationTexts().join('\n').contains(notice));
    // The page asked the service again for what the change alters.
    for (const QString &path : c.reloadsWhenNotKnown)
        QTRY_VERIFY2(service.requests("GET", path).size() > loadsBefore.value(path),
            qPrintable("not asked again: " + path));
    if (!checkFails) {
        // Until it answers nothing from before shows as current: what the change alters is
        // marked as being checked.
        QTRY_VERIFY(c.checking(page.get()));
        // The same send waits: neither a click on its button nor Enter in its field sends.
        if (QWidget *button = c.button(page.get()); button && button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        if (QWidget *field = c.enterField(page.get()); field && field->isVisible()) {
            field->window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(field->window()));
            clickInto(field);
            keys(field, "Enter");
        }
        settle(service);
        QCOMPARE(service.requests(c.method, c.path).size(), 1);
        QVERIFY(c.checking(page.get()));
        QVERIFY(!c.showsStored(page.get()));
        desk.held.clear();
        service.release("GET", c.heldLoad);
    } else {
        // A check that fails says so, with "Reload"; nothing from before shows as current, and
        // "Reload" asks again.
        QTRY_VERIFY(shownReload(page.get()));
        QVERIFY(!c.showsStored(page.get()));
        QVERIFY(!c.checking(page.get()));
        desk.failing.clear();
        desk.held.clear();
        QTest::mouseClick(shownReload(page.get()), Qt::LeftButton);
    }

    // Once it answers, the page shows what the service holds, the change with it.
    QTRY_VERIFY(c.showsStored(page.get()));
    if (c.showsStoredElsewhere)
        c.showsStoredElsewhere(page.get());
    QCOMPARE(service.requests(c.method, c.path).size(), 1);
    // A clerk who still needs to send can.
    desk.ending = Answer::InTime;
    if (c.sendAgain) {
        c.sendAgain(page.get());
    } else {
        auto *button = qobject_cast<BusyButton *>(c.button(page.get()));
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible() && !button->isBusy());
        QTest::mouseClick(button->button(), Qt::LeftButton);
    }
    QVERIFY(service.waitForRequests(c.method, c.path, 2));
}

QTEST_MAIN(TestOutcomeNotKnown)
#include "tst_outcomenotknown.moc"
