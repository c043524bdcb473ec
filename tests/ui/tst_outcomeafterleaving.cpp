// A change's outcome reaches the user wherever they went while it ran: told on its page while
// the page stands, and once the page is gone as a plain notice that names what was changed, once,
// whatever the reply (stored, refused, lost, unreadable), with another record open meanwhile. A
// save reply whose message shows nothing (control or format characters) cannot be read.
#include "booking/booking.h"
#include "booking/bookingvatprovider.h"
#include "booking/servicechargeprovider.h"
#include "core/registry.h"
#include "gym/gymchargeprovider.h"
#include "gym/gymmanagement.h"
#include "hall/hallcategoryprovider.h"
#include "hall/hallmanagement.h"
#include "parking/parkingmanagement.h"
#include "parking/vehiclecategoryprovider.h"
#include "restaurant/foodcategoryprovider.h"
#include "restaurant/ordersprovider.h"
#include "restaurant/restaurant.h"
#include "support/pagekit.h"
#include "tour/packageprovider.h"
#include "tour/tourmanagement.h"
#include "ui/crud.h"
#include "ui/notifications.h"
#include "ui/pagetitlebar.h"

#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace outcomeafterleaving {

const QString leavingToken = QStringLiteral("tok-leave-5e21");

enum class Ending { Saved, Refused, NoReply, Unreadable };

// A change as a page sends it: through which holder, where to, how its notice looks on its page.
struct Change {
    QString title; // of the page that sends it
    QString name; // what the notice names once the page is gone
    QString path;
    QString kind; // "floating: " or "plain: "
    // Whether the holder shows the service's words itself: a change that reports none leaves its
    // page to say how it ended, and says it only once the page is gone.
    bool reports = true;
    // Sends the change for `page` (null: the page on show); `ended` runs once it has ended.
    std::function<void(QWidget *page, std::function<void()> ended)> start;
};

QList<Change> changes()
{
    Registry &r = Registry::instance();
    const auto outcome = [](std::function<void()> ended) {
        return [ended = std::move(ended)](crud::Outcome) { ended(); };
    };
    return {
        // crud::send itself, named by its rules (the page's title spells it "vat").
        {"New Booking vat", "Booking Vat", "/api/booking-vats", "floating: ", true,
            [&r](QWidget *page, std::function<void()> ended) {
                r.get<BookingvatProvider>()->newbookingvat(
                    "15", page, [ended](bool) { ended(); });
            }},
        // The side businesses' wrappers (siderequests under each), named by their pages' titles.
        {"New Hall Category", "Hall Category", "/api/hall-categories", "floating: ", true,
            [&r](QWidget *page, std::function<void()> ended) {
                r.get<HAllcategoryProvider>()->getnewhallcategory(
                    page, "Rooftop", {}, [ended](bool) { ended(); });
            }},
        {"New Gym Charge", "Gym Charge", "/api/gym-charges", "floating: ", true,
            [&r, outcome](QWidget *page, std::function<void()> ended) {
                r.get<GymChargeProvider>()->newgymcharge("1", "300", page, outcome(ended));
            }},
        {"Vehicle Category", "Vehicle Category", "/api/vehicle-categories", "floating: ", true,
            [&r, outcome](QWidget *page, std::function<void()> ended) {
                r.get<VehicleCategoryProvider>()->newvehiclecategory("Car", page, outcome(ended));
            }},
        {"New Package", "Package", "/api/packages", "floating: ", true,
            [&r, outcome](QWidget *page, std::function<void()> ended) {
                r.get<PackageProvider>()->newpackage(page, "3 days", "Hills", outcome(ended));
            }},
        // The restaurant's JSON setup lists name no page: the page on show is the one that asked.
        {"Food Category", "Food Category", "/api/food-categories", "floating: ", false,
            [&r, outcome](QWidget *, std::function<void()> ended) {
                r.get<FoodCategoryprovider>()->newfoodcategory("Soups", outcome(ended));
            }},
        // The holders that read their replies themselves.
        {"New Order", "Order", "/api/orders", "plain: ", true,
            [&r](QWidget *page, std::function<void()> ended) {
                OrdersProvider::OrderValues values;
                for (std::optional<QString> *value :
                    {&values.roomId, &values.tableId, &values.subtotal, &values.vat,
                        &values.discount, &values.paid, &values.paymentMethod, &values.grandTotal})
                    *value = QStringLiteral("1");
                QVERIFY(r.get<OrdersProvider>()->neworder(
                    values, {}, page, [ended](bool) { ended(); }));
            }},
        {"Service Charge", "Service Charge", "/api/service-charge-store", "plain: ", true,
            [&r](QWidget *page, std::function<void()> ended) {
                auto *holder = r.get<ServiceChargeProvider>();
                holder->servicechargestore({}, page);
                // Its end is its busy flag coming down.
                auto *watch = new QObject(holder);
                QObject::connect(holder, &ChangeNotifier::changed, watch, [holder, watch, ended] {
                    if (!holder->busy()) {
                        ended();
                        watch->deleteLater();
                    }
                });
            }},
    };
}

// A work page titled `title`, as the frame shows one.
QWidget *titledPage(const QString &title)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new PageTitleBar(title));
    layout->addStretch(1);
    return page;
}

} // namespace outcomeafterleaving

Q_DECLARE_METATYPE(outcomeafterleaving::Ending)

using namespace outcomeafterleaving;

class TestOutcomeAfterLeaving : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initBooking();
        initGym();
        initHall();
        initParking();
        initRestaurant();
        initTour();
    }
    void init() { kit_ = std::make_unique<pagekit::Kit>(leavingToken); }
    void cleanup()
    {
        Notifications::setHost(nullptr);
        kit_.reset();
    }

    void changeOutcomeIsToldOnce_data();
    void changeOutcomeIsToldOnce();
    void invisibleMessageCannotBeRead_data();
    void invisibleMessageCannotBeRead();

private:
    std::unique_ptr<pagekit::Kit> kit_;
};

void TestOutcomeAfterLeaving::changeOutcomeIsToldOnce_data()
{
    QTest::addColumn<int>("change"); // in changes()
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("left"); // the page is left (another record opened) before the reply
    QTest::addColumn<QStringList>("shown");

    const QList<Change> all = changes();
    for (int i = 0; i < all.size(); ++i) {
        const Change &c = all.at(i);
        const struct {
            const char *name;
            Ending ending;
            QString text; // the notice on the page
            QString leftText; // the notice named, once the page is gone
        } endings[] = {
            {"saved", Ending::Saved, "Stored", c.reports ? "Stored" : crud::savedText()},
            {"refused", Ending::Refused, crud::refusedText(500), crud::refusedText(500)},
            {"no reply", Ending::NoReply, crud::noReplyText(), crud::noReplyText()},
            {"unreadable", Ending::Unreadable, crud::unreadableReplyText(),
                crud::unreadableReplyText()},
        };
        for (const auto &e : endings) {
            // A change that reads none of a success's words has no success it cannot read.
            if (!c.reports && e.ending == Ending::Unreadable)
                continue;
            // Its page says how a stored or refused change ended, in words of its own.
            const bool pageSays = !c.reports
                && (e.ending == Ending::Saved || e.ending == Ending::Refused);
            QTest::addRow("%s, %s, stayed", qPrintable(c.title), e.name)
                << i << e.ending << false
                << (pageSays ? QStringList() : QStringList {c.kind + e.text});
            QTest::addRow("%s, %s, left", qPrintable(c.title), e.name)
                << i << e.ending << true
                << QStringList {QStringLiteral("plain: ") + c.name + QStringLiteral(": ")
                       + e.leftText};
        }
    }
}

// The reply is held while the user stays, or leaves for another record's page; then it lands.
void TestOutcomeAfterLeaving::changeOutcomeIsToldOnce()
{
    QFETCH(int, change);
    QFETCH(Ending, ending);
    QFETCH(bool, left);
    QFETCH(QStringList, shown);
    const Change c = changes().at(change);

    TestService &service = *kit_->service;
    const ReplyOptions held {.held = true};
    switch (ending) {
    case Ending::Saved:
        service.reply("POST", c.path, 200, R"({"message":"Stored"})", held);
        break;
    case Ending::Refused:
        service.reply("POST", c.path, 500, "<html><body>Server Error</body></html>",
            ReplyOptions {.contentType = "text/html", .held = true});
        break;
    case Ending::NoReply:
        service.drop("POST", c.path);
        break;
    case Ending::Unreadable:
        service.reply("POST", c.path, 200, "{}", held);
        break;
    }

    QWidget window;
    auto *frame = new QVBoxLayout(&window);
    QPointer<QWidget> page = titledPage(c.title);
    frame->addWidget(page);
    window.resize(900, 600);
    window.show();
    Notifications::setHost(&window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    bool ended = false;
    c.start(page, [&ended] { ended = true; });
    if (left) {
        // Another record's page opens in its place while the spinner turns, before the request
        // has even gone out.
        delete page;
        frame->addWidget(titledPage(QStringLiteral("Update Room Type")));
    }
    QVERIFY(service.waitForRequests("POST", c.path, 1));
    if (ending != Ending::NoReply) {
        // Nothing is told while the reply is held.
        QCOMPARE(Notifications::history().size(), 0);
        int released = 0;
        QTRY_VERIFY((released += service.release("POST", c.path)) == 1);
    }
    QTRY_VERIFY(ended);
    QCOMPARE(pagekit::notificationTexts(), shown);
}

void TestOutcomeAfterLeaving::invisibleMessageCannotBeRead_data()
{
    QTest::addColumn<QString>("act"); // "create", "update", "delete", "order"
    QTest::addColumn<QString>("message");

    const QString controls = QString(QChar(0x07)) + QChar(0x01) + QChar(0x1B);
    const QString zeroWidth = QString(QChar(0x200B)) + QChar(0x200B);
    for (const char *act : {"create", "update", "delete", "order"}) {
        QTest::addRow("%s, control characters", act) << QString::fromLatin1(act) << controls;
        QTest::addRow("%s, zero-width spaces", act) << QString::fromLatin1(act) << zeroWidth;
    }
}

// A message that shows as empty boxes, or not at all, says nothing: whether the change was made
// is not known, and the user is told to check.
void TestOutcomeAfterLeaving::invisibleMessageCannotBeRead()
{
    QFETCH(QString, act);
    QFETCH(QString, message);

    TestService &service = *kit_->service;
    const nlohmann::ordered_json body {{"message", message.toStdString()}};
    std::unique_ptr<QWidget> page(titledPage(QStringLiteral("New Booking vat")));
    Registry &r = Registry::instance();
    bool ended = false;
    QString shown;
    if (act == QLatin1String("order")) {
        service.reply("POST", "/api/orders", 200, body);
        OrdersProvider::OrderValues values;
        for (std::optional<QString> *value : {&values.roomId, &values.tableId, &values.subtotal,
                 &values.vat, &values.discount, &values.paid, &values.paymentMethod,
                 &values.grandTotal})
            *value = QStringLiteral("1");
        QVERIFY(r.get<OrdersProvider>()->neworder(
            values, {}, page.get(), [&ended](bool) { ended = true; }));
        shown = QStringLiteral("plain: ") + crud::unreadableReplyText();
    } else {
        auto *vats = r.get<BookingvatProvider>();
        const auto done = [&ended](bool) { ended = true; };
        if (act == QLatin1String("create")) {
            service.reply("POST", "/api/booking-vats", 200, body);
            vats->newbookingvat("15", page.get(), done);
        } else if (act == QLatin1String("update")) {
            service.reply("POST", "/api/booking-vats/4", 200, body);
            vats->updatebookingvat("15", page.get(), 4, done);
        } else {
            service.reply("DELETE", "/api/booking-vats/4", 200, body);
            vats->bookingvatdelete(4, page.get(), done);
        }
        shown = QStringLiteral("floating: ")
            + crud::unreadableReplyText(
                act == QLatin1String("delete") ? crud::Act::Delete : crud::Act::Save);
    }
    QTRY_VERIFY(ended);
    QCOMPARE(pagekit::notificationTexts(), QStringList {shown});
}

QTEST_MAIN(TestOutcomeAfterLeaving)
#include "tst_outcomeafterleaving.moc"
