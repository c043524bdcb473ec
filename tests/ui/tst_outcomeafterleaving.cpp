// A change's outcome reaches the user wherever they went while it ran: told on its page while
// the page stands, and once the page is gone as a plain notice that names what was changed and
// which record it was (an order by its room, table and total, a service charge by its room and
// amount, a record with a name by its name), once, whatever the reply (stored, refused, lost,
// unreadable), with another record open meanwhile; of two sent one after the other each says
// which it was. A save reply whose message shows nothing (control or format characters) cannot
// be read.
#include "booking/booking.h"
#include "booking/bookingvatprovider.h"
#include "booking/servicechargeprovider.h"
#include "core/registry.h"
#include "gym/gymchargeprovider.h"
#include "gym/gymmanagement.h"
#include "hall/hallcategoryprovider.h"
#include "hall/hallmanagement.h"
#include "hotel/hotelprofileprovider.h"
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
// Each change can be sent for two records, told apart in their notices.
struct Change {
    QString title; // of the page that sends it
    // What tells the two records apart as sent: a name, a room, a value.
    QStringList records;
    // What the notice names once the page is gone, for each of the two records: what was
    // changed, and which record it was as the clerk knows it.
    QStringList names;
    QString path;
    QString kind; // "floating: " or "plain: "
    // Whether the holder shows the service's words itself: a change that reports none leaves its
    // page to say how it ended, and says it only once the page is gone.
    bool reports = true;
    // Sends record `which` (0 or 1) of the change for `page` (null: the page on show), with
    // `record` in place of the value in `records`; `ended` runs once it has ended.
    std::function<void(
        QWidget *page, int which, const QString &record, std::function<void()> ended)>
        start;
    // Sends record `which` as it is.
    void send(QWidget *page, int which, std::function<void()> ended) const
    {
        start(page, which, records.at(which), std::move(ended));
    }
};

QList<Change> changes()
{
    Registry &r = Registry::instance();
    const auto outcome = [](std::function<void()> ended) {
        return [ended = std::move(ended)](crud::Outcome) { ended(); };
    };
    const auto of = [](int which, const char *first, const char *second) {
        return QString::fromUtf8(which == 0 ? first : second);
    };
    return {
        // crud::send itself, named by its rules (the page's title spells it "vat"); the VAT has
        // no name of its own (the hotel keeps one): it is known by its value.
        {"New Booking vat", {"15", "5"}, {R"(Booking Vat "15")", R"(Booking Vat "5")"},
            "/api/booking-vats", "floating: ", true,
            [&r](QWidget *page, int, const QString &record, std::function<void()> ended) {
                r.get<BookingvatProvider>()->newbookingvat(
                    record, page, [ended](bool) { ended(); });
            }},
        // The side businesses' wrappers (siderequests under each), named by their pages' titles
        // and a record with a name by its name.
        {"New Hall Category", {"Rooftop", "Garden"},
            {R"(Hall Category "Rooftop")", R"(Hall Category "Garden")"}, "/api/hall-categories",
            "floating: ", true,
            [&r](QWidget *page, int, const QString &record, std::function<void()> ended) {
                r.get<HAllcategoryProvider>()->getnewhallcategory(
                    page, record, {}, [ended](bool) { ended(); });
            }},
        // (A gym charge is known by its gym, which the request names by id.)
        {"New Gym Charge", {"300", "450"}, {"Gym Charge", "Gym Charge"}, "/api/gym-charges",
            "floating: ", true,
            [&r, outcome](QWidget *page, int, const QString &record, std::function<void()> ended) {
                r.get<GymChargeProvider>()->newgymcharge("1", record, page, outcome(ended));
            }},
        {"Vehicle Category", {"Car", "Bus"},
            {R"(Vehicle Category "Car")", R"(Vehicle Category "Bus")"}, "/api/vehicle-categories",
            "floating: ", true,
            [&r, outcome](QWidget *page, int, const QString &record, std::function<void()> ended) {
                r.get<VehicleCategoryProvider>()->newvehiclecategory(record, page, outcome(ended));
            }},
        {"New Package", {"Hills", "Sea Side"}, {R"(Package "Hills")", R"(Package "Sea Side")"},
            "/api/packages", "floating: ", true,
            [&r, outcome](QWidget *page, int, const QString &record, std::function<void()> ended) {
                r.get<PackageProvider>()->newpackage(page, "3 days", record, outcome(ended));
            }},
        // The restaurant's JSON setup lists name no page: the page on show is the one that asked.
        {"Food Category", {"Soups", "Desserts"},
            {R"(Food Category "Soups")", R"(Food Category "Desserts")"}, "/api/food-categories",
            "floating: ", false,
            [&r, outcome](QWidget *, int, const QString &record, std::function<void()> ended) {
                r.get<FoodCategoryprovider>()->newfoodcategory(record, outcome(ended));
            }},
        // The hotel profile tells its success itself (its Apply), and names the hotel.
        {"Hotel Profile", {"Brinmoor Inn", "Brinmoor Lodge"},
            {R"(Hotel Profile "Brinmoor Inn")", R"(Hotel Profile "Brinmoor Lodge")"},
            "/api/hotel-info/1", "floating: ", true,
            [&r](QWidget *page, int, const QString &record, std::function<void()> ended) {
                HotelProfileTexts texts;
                texts.name = record;
                r.get<HotelProfileprovider>()->hotelprofileupdate(
                    texts, "1", {}, std::nullopt, {}, page, [ended](bool) { ended(); });
            }},
        // The holders that read their replies themselves: an order by its room, table and total,
        // a service charge by its room and amount.
        {"New Order", {"101", "102"},
            {"Order for room 101, table 4, total 402.5", "Order for room 102, table 7, total 88.0"},
            "/api/orders", "plain: ", true,
            [&r, of](QWidget *page, int which, const QString &record, std::function<void()> ended) {
                OrdersProvider::OrderValues values;
                for (std::optional<QString> *value :
                    {&values.roomId, &values.tableId, &values.subtotal, &values.vat,
                        &values.discount, &values.paid, &values.paymentMethod})
                    *value = QStringLiteral("1");
                values.roomNumber = record;
                values.tableNumber = of(which, "4", "7");
                values.grandTotal = of(which, "402.5", "88.0");
                QVERIFY(r.get<OrdersProvider>()->neworder(
                    values, {}, page, [ended](bool) { ended(); }));
            }},
        {"Service Charge", {"204", "305"},
            {"Service Charge for room 204, amount 300", "Service Charge for room 305, amount 1200"},
            "/api/service-charge-store", "plain: ", true,
            [&r, of](QWidget *page, int which, const QString &record, std::function<void()> ended) {
                auto *holder = r.get<ServiceChargeProvider>();
                ServiceChargeProvider::Charge charge;
                charge.roomNumber = record;
                charge.charge = of(which, "300", "1200");
                holder->servicechargestore(charge, page);
                // Its end is its busy flag coming down (with two on their way, the first reply's).
                auto *watch = new QObject(holder);
                QObject::connect(holder, &ChangeNotifier::changed, watch,
                    [holder, watch, ended, told = std::make_shared<bool>(false)] {
                        if (!holder->busy() && !*told) {
                            *told = true;
                            ended();
                            watch->deleteLater();
                        }
                    });
            }},
    };
}

// Every POST to `path` refused with an error page, held until released, or lost (`ending`).
void refuseOrLose(TestService &service, const QString &path, Ending ending)
{
    if (ending == Ending::Refused) {
        service.reply("POST", path, 500, "<html><body>Server Error</body></html>",
            ReplyOptions {.contentType = "text/html", .held = true});
    } else {
        service.drop("POST", path);
    }
}

// `window` shown as the main window the notices stand over; the column its pages stand in, null
// when it could not be shown.
QVBoxLayout *shownHost(QWidget &window)
{
    auto *column = new QVBoxLayout(&window);
    window.resize(900, 600);
    window.show();
    Notifications::setHost(&window);
    return QTest::qWaitForWindowExposed(&window) ? column : nullptr;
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
    void twoOnTheirWayAreToldApart_data();
    void twoOnTheirWayAreToldApart();
    void aLongNameLeavesTheOutcomeWhole_data();
    void aLongNameLeavesTheOutcomeWhole();
    void invisibleMessageCannotBeRead_data();
    void invisibleMessageCannotBeRead();

private:
    std::unique_ptr<pagekit::Kit> kit_;
};

void TestOutcomeAfterLeaving::changeOutcomeIsToldOnce_data()
{
    QTest::addColumn<int>("change"); // in changes()
    QTest::addColumn<Ending>("ending");
    // The title of the page opened in place of the one that sent the change, before the reply;
    // empty when the user stays.
    QTest::addColumn<QString>("opened");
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
                << i << e.ending << QString()
                << (pageSays ? QStringList() : QStringList {c.kind + e.text});
            const QStringList named {
                QStringLiteral("plain: ") + c.names.at(0) + QStringLiteral(": ") + e.leftText};
            QTest::addRow("%s, %s, left for another page", qPrintable(c.title), e.name)
                << i << e.ending << QStringLiteral("Update Room Type") << named;
            // Another record of the same kind open: the notice still names the one sent.
            QTest::addRow("%s, %s, another record open", qPrintable(c.title), e.name)
                << i << e.ending << c.title << named;
        }
    }
}

// The reply is held while the user stays, or leaves for another page; then it lands.
void TestOutcomeAfterLeaving::changeOutcomeIsToldOnce()
{
    QFETCH(int, change);
    QFETCH(Ending, ending);
    QFETCH(QString, opened);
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
    QVBoxLayout *frame = shownHost(window);
    QVERIFY(frame);
    QPointer<QWidget> page = titledPage(c.title);
    frame->addWidget(page);
    // (The page on show is the one a change without a page of its own belongs to.)
    QTRY_VERIFY(page->isVisible());

    bool ended = false;
    c.send(page, 0, [&ended] { ended = true; });
    if (!opened.isEmpty()) {
        // Another page opens in its place while the spinner turns, before the request has even
        // gone out.
        delete page;
        frame->addWidget(titledPage(opened));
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

void TestOutcomeAfterLeaving::twoOnTheirWayAreToldApart_data()
{
    QTest::addColumn<int>("change"); // in changes()
    QTest::addColumn<Ending>("ending");

    const QList<Change> all = changes();
    for (int i = 0; i < all.size(); ++i) {
        const Change &c = all.at(i);
        // (A record known by nothing of its own in the request: a gym charge.)
        if (c.names.at(0) == c.names.at(1))
            continue;
        QTest::addRow("%s, refused", qPrintable(c.title)) << i << Ending::Refused;
        QTest::addRow("%s, no reply", qPrintable(c.title)) << i << Ending::NoReply;
    }
}

// The clerk sends one record, opens the form again for a second and sends it too, and leaves
// while both replies are on their way: each outcome says which record it was, so the clerk knows
// which to enter again.
void TestOutcomeAfterLeaving::twoOnTheirWayAreToldApart()
{
    QFETCH(int, change);
    QFETCH(Ending, ending);
    const Change c = changes().at(change);

    TestService &service = *kit_->service;
    refuseOrLose(service, c.path, ending);

    QWidget window;
    QVBoxLayout *frame = shownHost(window);
    QVERIFY(frame);

    int ended = 0;
    for (const int which : {0, 1}) {
        QPointer<QWidget> page = titledPage(c.title);
        frame->addWidget(page);
        // (The page on show is the one a change without a page of its own belongs to.)
        QTRY_VERIFY(page->isVisible());
        c.send(page, which, [&ended] { ++ended; });
        QVERIFY(service.waitForRequests("POST", c.path, which + 1));
        delete page;
    }
    frame->addWidget(titledPage(QStringLiteral("Update Room Type")));
    const QString text = ending == Ending::Refused ? crud::refusedText(500) : crud::noReplyText();
    if (ending == Ending::Refused) {
        QCOMPARE(Notifications::history().size(), 0);
        int released = 0;
        QTRY_VERIFY((released += service.release("POST", c.path)) == 2);
    }
    QTRY_COMPARE(ended, 2);
    QTRY_COMPARE(Notifications::history().size(), 2);
    QStringList shown = pagekit::notificationTexts();
    shown.sort();
    QStringList named;
    for (const QString &name : c.names)
        named.append(QStringLiteral("plain: ") + name + QStringLiteral(": ") + text);
    named.sort();
    QCOMPARE(shown, named);
}

void TestOutcomeAfterLeaving::aLongNameLeavesTheOutcomeWhole_data()
{
    QTest::addColumn<int>("change"); // in changes()
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QString>("record"); // the record's name (or room, or value) as sent

    const QString words = QStringLiteral("Grand Lakeside Hotel and Conference Centre ");
    // Hebrew, which reads right to left: "the big garden hotel ".
    const QString hebrew = QStringLiteral(
        u"\u05DE\u05DC\u05D5\u05DF \u05D4\u05D2\u05DF \u05D4\u05D2\u05D3\u05D5\u05DC ");
    const std::pair<const char *, QString> records[] = {
        {"280 characters", words.repeated(7).left(280)},
        {"100,000 characters", words.repeated(100000 / words.size() + 1).left(100000)},
        {"right-to-left, 280 characters", hebrew.repeated(280 / hebrew.size() + 1).left(280)},
    };
    const QList<Change> all = changes();
    for (int i = 0; i < all.size(); ++i) {
        const Change &c = all.at(i);
        // (A record the notice knows by nothing it sent: a gym charge.)
        if (!c.names.at(0).contains(c.records.at(0)))
            continue;
        for (const auto &[length, record] : records) {
            QTest::addRow("%s, %s, refused", qPrintable(c.title), length)
                << i << Ending::Refused << record;
            QTest::addRow("%s, %s, no reply", qPrintable(c.title), length)
                << i << Ending::NoReply << record;
        }
    }
}

// A record whose name (or room, or value) is far longer than a notice shows, sent and left
// before the reply: the notice names it by its start, shortened on its own with an ellipsis, and
// the outcome after it stands whole. (Put whole in front of the outcome, a name of 280
// characters cut the outcome after "User update", and one of 100,000 left nothing of it.)
void TestOutcomeAfterLeaving::aLongNameLeavesTheOutcomeWhole()
{
    QFETCH(int, change);
    QFETCH(Ending, ending);
    QFETCH(QString, record);
    const Change c = changes().at(change);

    TestService &service = *kit_->service;
    refuseOrLose(service, c.path, ending);

    QWidget window;
    QVBoxLayout *frame = shownHost(window);
    QVERIFY(frame);
    QPointer<QWidget> page = titledPage(c.title);
    frame->addWidget(page);
    // (The page on show is the one a change without a page of its own belongs to.)
    QTRY_VERIFY(page->isVisible());

    bool ended = false;
    c.start(page, 0, record, [&ended] { ended = true; });
    delete page;
    frame->addWidget(titledPage(QStringLiteral("Update Room Type")));
    QVERIFY(service.waitForRequests("POST", c.path, 1));
    if (ending == Ending::Refused) {
        int released = 0;
        QTRY_VERIFY((released += service.release("POST", c.path)) == 1);
    }
    QTRY_VERIFY(ended);

    // The notice as shown: what was changed, the record's start, shortened, then the rest of
    // its name ("Order for room …, table 4, total 402.5") and the whole outcome.
    const QStringList shown = pagekit::notificationTexts();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith(QStringLiteral("plain: ")), qPrintable(shown.first()));
    const QString notice = shown.first().mid(QStringLiteral("plain: ").size());
    const QString &name = c.names.at(0);
    const QString before = name.left(name.indexOf(c.records.at(0)));
    const QString after = name.mid(before.size() + c.records.at(0).size()) + QStringLiteral(": ")
        + (ending == Ending::Refused ? crud::refusedText(500) : crud::noReplyText());
    QVERIFY2(notice.size() <= Notifications::maxLength, qPrintable(notice));
    QVERIFY2(notice.startsWith(before) && notice.endsWith(after), qPrintable(notice));
    QString known = notice.mid(before.size(), notice.size() - before.size() - after.size());
    QVERIFY2(known.size() < 100, qPrintable(known));
    known.remove(QChar(0x200F)); // the mark that keeps a right-to-left name's ellipsis at its end
    QVERIFY2(known.endsWith(QChar(0x2026)), qPrintable(known));
    known.chop(1);
    QVERIFY2(known.size() >= 20 && record.startsWith(known), qPrintable(known));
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
