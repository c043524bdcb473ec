// Restaurant orders: the records, the holder's figures, the new-order page (cart, totals, checks,
// the request and its outcome), the order list and one order's details, against the test service.
#include "core/registry.h"
#include "restaurant/allorderpage.h"
#include "restaurant/allorders.h"
#include "restaurant/neworderpage.h"
#include "restaurant/orderdetails.h"
#include "restaurant/orderdetailspage.h"
#include "restaurant/ordersprovider.h"
#include "restaurant/restaurant.h"
#include "restaurant/roomtableinfo.h"
#include "support/pagekit.h"
#include "ui/crud.h"
#include "ui/alert.h"
#include "ui/datatable.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetable.h"
#include "ui/pagetitlebar.h"
#include "ui/paymentfields.h"
#include "ui/spinner.h"
#include "ui/textcontroller.h"
#include "ui/textfrompage.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace pagekit;
using Line = OrdersProvider::Line;

namespace {

// init() signs the kit in with this value, and the header checks expect it back after "Bearer ",
// so both sides change together here.
const QString ordersToken = QStringLiteral("tok-orders-81d2");

// Rooms 5 and 7 share the number "101", which lets a test tell a pick found by its row from one
// found by its text. The VAT percent is text, as the decoder requires, and every 15% figure in the
// page tests comes from it.
const QByteArray otherInfo
    = R"({"tables":[{"id":1,"number":"A1"},{"id":2,"number":"A2"}],)"
      R"("rooms":[{"id":5,"number":"101"},{"id":6,"number":"102"},{"id":7,"number":"101"}],)"
      R"("vat":{"percent":"15"}})";
// The page tests' sums rest on Tea at 20 and Biryani at 350. Soup has a null price and must still
// be offered in the menu.
const QByteArray orderItems = R"([{"id":3,"name":"Tea","price":20},{"id":4,"name":"Biryani","price":350},)"
                         R"({"id":9,"name":"Soup","price":null}])";
// The two orders cover both date forms, a plain day and a full date-time, and both kinds of gap:
// fields that are null and fields that are absent, such as the second order's subtotal and VAT.
// The null texts and amounts turn up as the word "null" in the list.
const QByteArray orders
    = R"([{"id":1,"date":"2024-01-05","time":"12:30 PM","invoice":"INV-1","room":"101",)"
      R"("table":"A1","subtotal":1050,"vat":157.5,"discount":null,"total":1207.5,"paid":1200},)"
      R"({"id":2,"date":"2024-02-11T19:45:00.000000Z","invoice":null,"room":"102","table":null,)"
      R"("total":256,"paid":null}])";

// `discount` is pasted in as raw JSON, so "null" gives a null and "12.5" a number, while `invoice`
// lands between quotes, where a JSON escape in it is decoded by the reader. The order's id is 1
// whatever path the body answers, and the second line has no name on purpose.
QByteArray detailsOf(const char *invoice, const char *discount)
{
    return QByteArray(R"({"order":{"id":1,"date":"2024-01-05","invoice":")") + invoice
        + R"(","subtotal":1050,"vat":157.5,"discount":)" + discount
        + R"(,"total":1207.5,"method":"Cash","paid":1207.5},"details":[)"
          R"({"id":1,"order_id":"1","item_id":"4","quantity":2,"price":350,"total":700,"name":"Biryani"},)"
          R"({"id":2,"order_id":"1","item_id":"3","quantity":1.5,"price":20,"total":30}]})";
}

Line line(const QString &total)
{
    return Line {QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("1"),
        QStringLiteral("1"), total};
}

// Reads what the holder has worked out, in the order subtotal, VAT amount, grand total. A "-"
// stands for a figure it does not have, which keeps that case apart from an empty text.
QStringList figures(OrdersProvider *h)
{
    return {h->subtotal().value_or("-"), h->vatAmount().value_or("-"),
        h->grandTotal().value_or("-")};
}

// Reads the texts a user would see, in the same order as figures(). The two can differ: after an
// unreadable discount the fields keep the last good amounts.
QStringList fieldTexts(OrdersProvider *h)
{
    return {h->subtotalField()->text(), h->vatField()->text(), h->grandTotalField()->text()};
}

// Goes through the widget's mouse press and release, as a user's click does, where
// QPushButton::click() would trigger the button without any mouse event.
void click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// Qt Test runs init(), the test and cleanup() for every test function and again for every row of
// its `_data` function, so each starts with a new kit and the default replies. A page sends its
// first request while it is being constructed, so a test that wants another reply must set it
// before it makes the page. Pages and tests meet in the shared OrdersProvider: the tests drive one
// and read the other.
class TestOrders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once, before the first test, while init() runs again for each test and
    // row.
    void initTestCase()
    {
        setUpProgram();
        initRestaurant();
    }
    // Sets up a service on which every load and the order itself succeed. A later reply() for the
    // same method and path replaces the one given here, which is how the failure tests change a
    // single step.
    void init()
    {
        kit_ = std::make_unique<Kit>(ordersToken);
        service().reply("GET", "/api/orders/other-info", 200, otherInfo);
        service().reply("GET", "/api/food-categories", 200, R"([{"id":1,"name":"Lunch"}])");
        service().reply("GET", "/api/food-types", 200, R"([{"id":1,"name":"Rice"}])");
        service().reply("GET", "/api/items", 200, orderItems);
        service().reply("GET", "/api/orders", 200, orders);
        service().reply("POST", "/api/orders", 200, R"({"message":"Order Created"})");
    }
    // Runs after the test function has returned, so pages held in its local variables are already
    // gone when the service is destroyed.
    void cleanup() { kit_.reset(); }

    void decodeOrderList_data();
    void decodeOrderList();
    void decodeFormAndDetails_data();
    void decodeFormAndDetails();

    void lineTotal_data();
    void lineTotal();
    void orderTotals_data();
    void orderTotals();
    void totalsFollowTheCart();

    void loadChainInOrder();
    void loadChainThatFails_data();
    void loadChainThatFails();

    void cartAndTotalsOnThePage();
    void addLooksLikeSave();
    void addAndSaveMarkWhatIsMissing();
    void anItemPickOrdersTheRowPicked_data();
    void anItemPickOrdersTheRowPicked();
    void twoLineOrderOnTheWire();
    void enterAddsTheLineOrSavesTheOrder_data();
    void enterAddsTheLineOrSavesTheOrder();
    void hiddenPaymentValuesTravel();
    void orderOutcome_data();
    void orderOutcome();
    void reopeningClearsTheFigures();
    void anAbandonedPageHoldsNothing_data();
    void anAbandonedPageHoldsNothing();
    void aFailedOwnLoadOffersNothingToSend_data();
    void aFailedOwnLoadOffersNothingToSend();
    void addRefusesALineTheTotalsCannotRead_data();
    void addRefusesALineTheTotalsCannotRead();

    void orderList();
    void listSpinnerEndsOnRefusal();
    void deleteSendsOnceAndClosesAtOnce();
    void orderDetails_data();
    void orderDetails();
    void detailsShowOnlyTheirOwnOrder();
    void onlyTheOrderAskedLastShows();
    void pagesAreRegistered();

private:
    // Dereferences the kit, so it may be used just between init() and cleanup().
    TestService &service() { return *kit_->service; }
    // The pages work on this same registered object, so a value a test sets here reaches the page,
    // and what the page works out can be read back without going through its widgets.
    OrdersProvider *holder() { return Registry::instance().get<OrdersProvider>(); }
    // Gives back a page whose loads have ended, well or badly, and null when the spinner is still
    // running at the time limit. Callers check the pointer first and, where it matters,
    // isUnavailable(). The page is never shown here, so visibility is later asked with
    // isVisibleTo().
    std::unique_ptr<NewOrderPage> openNewOrder()
    {
        auto page = std::make_unique<NewOrderPage>();
        page->resize(1100, 900);
        if (!QTest::qWaitFor([&] { return !page->isLoading(); }))
            page.reset();
        return page;
    }
    // The order form with its room, table and payment chosen and one line of `item` in the cart.
    std::unique_ptr<NewOrderPage> orderWithLine(const QString &item, const QString &quantity)
    {
        // A pick that fails gives null, so a caller's QVERIFY on the page covers the whole setup.
        // Room "102" has the id 6 and table "A2" the id 2, which are the values expected in the
        // sent order.
        auto page = openNewOrder();
        if (!page || !pick(page->roomField(), "102") || !pick(page->tableField(), "A2")
            || !pick(page->payment()->dropdown(PaymentInput::Method), "Cash")
            || !pick(page->iteamField(), item))
            return nullptr;
        // The quantity is typed after the item is picked because a pick sets the price and puts
        // the quantity back to 1. The other way round, the line would go in with 1.
        type(page->quantityField(), quantity);
        click(page->addButton());
        return page;
    }

    // Owned for the length of one test or row: made by init(), reset by cleanup(), null before and
    // after.
    std::unique_ptr<Kit> kit_;
};

// ---- Records --------------------------------------------------------------------------------

void TestOrders::decodeOrderList_data()
{
    QTest::addColumn<QByteArray>("order");
    QTest::addColumn<bool>("decodes");
    // Compared as JSON, so a discount that came as text keeps its quotes and one that came as a
    // number has none. In the rows that do not decode, this column and the next are left empty and
    // are not read.
    QTest::addColumn<QString>("discount"); // as held, in JSON
    QTest::addColumn<QString>("total"); // as the list shows it

    // Puts the row's fields behind a valid id and date, so that those two cannot be what decides
    // whether the order decodes.
    const auto with = [](const char *fields) {
        return QByteArray(R"({"id":1,"date":"2024-01-05",)") + fields + "}";
    };
    QTest::newRow("fraction discount") << with(R"("discount":12.5,"total":1207.5)") << true
                                       << "12.5" << "1207.5";
    QTest::newRow("text discount") << with(R"("discount":"12","total":1207)") << true
                                   << "\"12\"" << "1207";
    QTest::newRow("null discount") << with(R"("discount":null)") << true << "null" << "null";
    // The day is the one written in the text, not moved into the local time zone: 23:30 UTC would
    // already be 6 January in a zone an hour or more ahead.
    QTest::newRow("date-time") << QByteArray(R"({"date":"2024-01-05T23:30:00Z","total":5})")
                               << true << "null" << "5";
    QTest::newRow("no date") << QByteArray(R"({"id":1,"total":5})") << false << "" << "";
    QTest::newRow("date not a date") << QByteArray(R"({"date":"soon"})") << false << "" << "";
    // Unlike the discount, which may be text, a total has to be a number or null; as text it costs
    // the whole order.
    QTest::newRow("total as text") << with(R"("total":"1207")") << false << "" << "";
    // An id with a fraction is refused, not cut down to 1, which would name a different order.
    QTest::newRow("id with fraction") << QByteArray(R"({"id":1.5,"date":"2024-01-05"})") << false
                                      << "" << "";
}

void TestOrders::decodeOrderList()
{
    QFETCH(QByteArray, order);
    QFETCH(bool, decodes);
    QFETCH(QString, discount);
    QFETCH(QString, total);

    // A bad order is left out; the good one after it stays.
    const auto list = allorders::allordersFromJson(
        "[" + order + R"(,{"id":2,"date":"2024-01-06"}])");
    QVERIFY(list);
    // The list itself must still come back when one order is bad. What remains is the good order
    // with the id 2, so the size and the id together show which of the two was dropped.
    if (!decodes) {
        QCOMPARE(list->size(), 1);
        QCOMPARE(list->first().id, std::optional<qint64>(2));
        return;
    }
    QCOMPARE(list->size(), 2);
    const allorders::Allorders &first = list->first();
    QCOMPARE(first.date, QDate(2024, 1, 5));
    // The discount is held as the JSON value it arrived as, so its dump is the text 12.5 for a
    // number and "12" with its quotes for a text.
    QCOMPARE(QString::fromStdString(first.discount.dump()), discount);
    QCOMPARE(allorders::amountText(first.total), total);
    // Written back, the date is a plain day even when it was read from a date-time, so the time of
    // day does not survive the round trip.
    QCOMPARE(QString::fromStdString(first.toJson()["date"].get<std::string>()), "2024-01-05");
}

// A fault deep inside these bodies refuses the whole body. That differs from the order list, where
// one bad entry is dropped and the rest is kept.
void TestOrders::decodeFormAndDetails_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("isForm"); // the order form's offer, else one order's details
    QTest::addColumn<bool>("decodes");

    QTest::newRow("form") << otherInfo << true << true;
    QTest::newRow("form, vat null") << QByteArray(R"({"tables":[],"rooms":[],"vat":null})")
                                    << true << false;
    QTest::newRow("form without rooms") << QByteArray(R"({"tables":[],"vat":{"percent":"15"}})")
                                        << true << false;
    // The percent is accepted as text and refused as a number, the reverse of the rule for a
    // line's price two rows further down.
    QTest::newRow("form, percent a number")
        << QByteArray(R"({"tables":[],"rooms":[],"vat":{"percent":15}})") << true << false;
    QTest::newRow("details") << detailsOf("INV-1", "12.5") << false << true;
    QTest::newRow("details, order null") << QByteArray(R"({"order":null,"details":[]})") << false
                                         << false;
    QTest::newRow("details, line price as text")
        << QByteArray(R"({"order":{"date":"2024-01-05"},"details":[{"price":"20"}]})") << false
        << false;
}

void TestOrders::decodeFormAndDetails()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, isForm);
    QFETCH(bool, decodes);

    if (isForm) {
        const auto info = roomtableinfo::orderRoomTableinfoFromJson(body);
        QCOMPARE(info.has_value(), decodes);
        // The one form row that decodes uses `otherInfo`, so the expected counts and texts below
        // are that constant's. A second good row would need its own expectations.
        if (info) {
            QCOMPARE(info->rooms.size(), 3);
            QCOMPARE(info->tables.last().number.value_or(""), "A2");
            QCOMPARE(info->vat.percent.value_or(""), "15");
        }
        return;
    }
    const auto details = orderdetails::orderDetailsFromJson(body);
    QCOMPARE(details.has_value(), decodes);
    if (details) {
        QCOMPARE(allorders::amountText(details->order.discount), "12.5");
        QCOMPARE(allorders::amountText(details->details.last().quantity), "1.5");
        // A line without a name still decodes and leaves the name unset; orderDetails() then
        // expects it as "null" in the table.
        QVERIFY(!details->details.last().name);
    }
}

// ---- Figures --------------------------------------------------------------------------------

void TestOrders::lineTotal_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("total"); // "-": not worked out

    // A whole result keeps one decimal, "700.0" and not "700". The service is sent this very text,
    // so the form matters beyond the display.
    QTest::newRow("2 x 350") << "2" << "350" << "700.0";
    // In binary floating point 3 x 1.1 comes out as 3.3000000000000004 or a near neighbour, so an
    // exact "3.3" needs decimal arithmetic.
    QTest::newRow("3 x 1.1 exactly") << "3" << "1.1" << "3.3";
    // Spaces around a number are ignored, and the result is not rounded to two places: 0.5 x 2.25
    // stays 1.125.
    QTest::newRow("fraction x fraction") << "0.5" << " 2.25 " << "1.125";
    // "NaN" and "Infinity" are texts that many number parsers accept. Here they count as
    // unreadable, since a sum made from them could not be charged.
    QTest::newRow("NaN") << "NaN" << "350" << "-";
    QTest::newRow("Infinity") << "2" << "Infinity" << "-";
    // A well-formed number can still be refused for its size: 1e999 is past the largest double,
    // about 1.8e308.
    QTest::newRow("beyond a double") << "1e999" << "2" << "-";
    QTest::newRow("letters") << "2" << "12abc" << "-";
    QTest::newRow("empty") << "" << "350" << "-";
}

void TestOrders::lineTotal()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, total);

    OrdersProvider *h = holder();
    // The first two calls hand over the texts and the third does the multiplication, so it has to
    // come last.
    h->getquantity(quantity);
    h->getiteamprice(price);
    h->getquantitypricesum();
    QCOMPARE(h->lineTotal().value_or("-"), total);
    // The field is expected empty in the unreadable rows because the row has worked out no total
    // before. Once there is a good total, an unreadable quantity leaves the old text standing, as
    // addAndSaveMarkWhatIsMissing() checks with "20.0".
    QCOMPARE(h->lineTotalField()->text(), total == "-" ? QString() : total);
}

void TestOrders::orderTotals_data()
{
    QTest::addColumn<QStringList>("lineTotals");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QStringList>("expected"); // subtotal, VAT amount, grand total

    // The subtotal is 700 + 350 = 1050, the VAT 15% of that, 157.5, and the grand total the two
    // together less the discount: 1207.5.
    QTest::newRow("VAT 15, no discount") << QStringList {"700.0", "350.0"} << "15" << "0"
                                         << QStringList {"1050.0", "157.5", "1207.5"};
    // The VAT is taken on the subtotal before the discount: 7.5% of 1050 is 78.75, and 1050 +
    // 78.75 - 100 = 1028.75. Taking the discount off first would give a VAT of 71.25.
    QTest::newRow("VAT 7.5, discount 100") << QStringList {"700.0", "350.0"} << "7.5" << "100"
                                           << QStringList {"1050.0", "78.75", "1028.75"};
    // An empty cart is worth 0.0, which is not the same as unreadable. The discount still comes
    // off, so the grand total is -50.0: it is not held at zero.
    QTest::newRow("empty cart") << QStringList {} << "15" << "50"
                                << QStringList {"0.0", "0.0", "-50.0"};
    // 3.3 + 0.1 + 0.2 = 3.6, its 10% is 0.36, and 3.6 + 0.36 - 0.1 = 3.86. Binary doubles would
    // leave stray digits in such sums.
    QTest::newRow("exact decimals") << QStringList {"3.3", "0.1", "0.2"} << "10" << "0.1"
                                    << QStringList {"3.6", "0.36", "3.86"};
    // One unreadable input takes all three figures away, even the subtotal, which does not depend
    // on the discount. No half-worked set of totals is left to be read.
    QTest::newRow("discount NaN") << QStringList {"700.0"} << "15" << "NaN"
                                  << QStringList {"-", "-", "-"};
    QTest::newRow("VAT letters") << QStringList {"700.0"} << "x" << "0"
                                 << QStringList {"-", "-", "-"};
    QTest::newRow("line total not a number") << QStringList {"700.0", "Infinity"} << "15" << "0"
                                             << QStringList {"-", "-", "-"};
}

void TestOrders::orderTotals()
{
    QFETCH(QStringList, lineTotals);
    QFETCH(QString, vat);
    QFETCH(QString, discount);
    QFETCH(QStringList, expected);

    OrdersProvider *h = holder();
    auto cart = std::make_shared<QList<Line>>();
    for (const QString &total : lineTotals)
        cart->append(line(total));
    // Handing over the cart comes first, then the sum, which adds up the cart the holder has at
    // that moment.
    h->customorderiteamadd(cart);
    h->additeampricesum(vat, discount);
    QCOMPARE(figures(h), expected);
    // The fields are compared just where the sum could be worked out; an unreadable input removes
    // the figures but need not touch the texts in the fields.
    if (expected.first() != "-")
        QCOMPARE(fieldTexts(h), expected);
}

void TestOrders::totalsFollowTheCart()
{
    OrdersProvider *h = holder();
    auto cart = std::make_shared<QList<Line>>(QList<Line> {line("700.0"), line("350.0")});
    h->customorderiteamadd(cart);
    h->additeampricesum(QStringLiteral("15"), QStringLiteral("50"));
    // 1050 + 157.5 - 50 = 1157.5. The rate 15 and the discount 50 given here are not given again
    // below, yet every later figure depends on them.
    QCOMPARE(figures(h), (QStringList {"1050.0", "157.5", "1157.5"}));

    // The holder shares the page's list: a removal shortens it, and the totals follow with the
    // VAT rate and discount used last.
    h->customorderiteamremove(0);
    QCOMPARE(cart->size(), 1);
    // With the 700 line gone, 15% of 350 is 52.5, and 350 + 52.5 - 50 = 352.5.
    QCOMPARE(figures(h), (QStringList {"350.0", "52.5", "352.5"}));
    // The append goes into the list both sides share, and handing the same list over again makes
    // the holder add it up afresh: 350 + 10 = 360, VAT 54, and 360 + 54 - 50 = 364. The line's
    // "10" also shows that a total without a decimal is read.
    cart->append(line("10"));
    h->customorderiteamadd(cart);
    QCOMPARE(figures(h), (QStringList {"360.0", "54.0", "364.0"}));
    // An index past the end is ignored, so the size must still be 2 afterwards.
    h->customorderiteamremove(5); // no such line
    QCOMPARE(cart->size(), 2);
}

// ---- The form's loads -----------------------------------------------------------------------

void TestOrders::loadChainInOrder()
{
    auto page = openNewOrder();
    QVERIFY(page);
    QCOMPARE(page->titleBar()->titleLabel()->text(), "New Order");
    QStringList order;
    // The requests are walked in the order they were recorded, so the list built here checks the
    // sequence of the loads as well as their presence.
    for (const RecordedRequest &r : service().requests()) {
        order.append(QString::fromLatin1(r.method) + ' ' + r.path);
        QCOMPARE(ownHeaders(r), (QStringList {"content-type", "accept", "authorization"}));
        // The items request differs from the other three: it names multipart/form-data although,
        // like them, it has no body.
        QCOMPARE(r.header("content-type"),
            r.path == "/api/items" ? "multipart/form-data" : "application/json");
        QCOMPARE(r.header("authorization"), "Bearer " + ordersToken.toUtf8());
        QVERIFY(r.body.isEmpty());
    }
    QCOMPARE(order, (QStringList {"GET /api/orders/other-info", "GET /api/food-categories",
                        "GET /api/food-types", "GET /api/items"}));
    // "101" appears twice because the menu has one entry for each room and does not merge equal
    // numbers. The repeated entry is picked by its position in addAndSaveMarkWhatIsMissing().
    QCOMPARE(menuItems(page->roomField()), (QStringList {"101", "102", "101"}));
    QCOMPARE(menuItems(page->tableField()), (QStringList {"A1", "A2"}));
    QCOMPARE(menuItems(page->iteamField()), (QStringList {"Tea", "Biryani", "Soup"}));
    QCOMPARE(menuItems(page->payment()->dropdown(PaymentInput::Method)),
        (QStringList {"Cash", "Bank", "MFS"}));
    // No payment method is chosen beforehand, so "Save" can insist that the user picks one.
    QCOMPARE(page->payment()->dropdown(PaymentInput::Method)->currentChoice(), std::nullopt);
}

void TestOrders::loadChainThatFails_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // The loads run one after another and the first failure ends the chain, so the count includes
    // the request that failed: 1 for other-info, 3 for the food types, 4 for the items.
    QTest::addColumn<int>("requests"); // how many of the four went out
    QTest::addColumn<bool>("unavailable");

    QTest::newRow("500 on the first") << "/api/orders/other-info" << 500
                                      << QByteArray(R"({"message":"down"})") << 1 << true;
    QTest::newRow("vat null") << "/api/orders/other-info" << 200
                              << QByteArray(R"({"tables":[],"rooms":[],"vat":null})") << 1 << true;
    QTest::newRow("types not JSON") << "/api/food-types" << 200 << QByteArray("<html>") << 3
                                    << true;
    QTest::newRow("items refused") << "/api/items" << 403 << QByteArray(R"({"message":"no"})")
                                   << 4 << true;
}

void TestOrders::loadChainThatFails()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, requests);
    QFETCH(bool, unavailable);

    // A cart left by an earlier order stays when the new form's offer cannot be loaded.
    auto earlier = std::make_shared<QList<Line>>(QList<Line> {line("20.0")});
    // The cart is put straight into the holder, standing for an order whose page is already gone.
    holder()->customorderiteamadd(earlier);
    service().reply("GET", path, status, body);

    auto page = openNewOrder();
    QVERIFY(page); // the spinner ended
    settle(service());
    // settle() makes a request of its own to be sure the earlier ones have got through, and that
    // one is taken off the count.
    QCOMPARE(service().requestCount() - 1, requests); // settle's own request
    QVERIFY(!holder()->loading());
    QCOMPARE(page->isUnavailable(), unavailable);
    // The cart is compared in the rows where the very first load fails. In the others the form's
    // offer has already arrived by the time the chain breaks.
    if (path == "/api/orders/other-info")
        QCOMPARE(holder()->cart()->size(), 1);
    // The body of a refusal is expected in the console. The 200 rows fail in decoding instead, and
    // nothing is asked of the console for them.
    if (status != 200)
        QTRY_VERIFY(consoleHas(QString::fromUtf8(body)));
}

// ---- The new-order page ---------------------------------------------------------------------

// "Add" is the only way to put an item in the cart, so it looks like "Save": as high and as
// wide, the same fill and border, taking the focus alike.
void TestOrders::addLooksLikeSave()
{
    auto page = openNewOrder();
    QVERIFY(page);
    // The sizes and drawn pixels mean something once the page has been shown and laid out, so the
    // window has to be exposed before anything is compared.
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QPushButton *add = page->addButton();
    QPushButton *save = page->saveButton()->button();
    QCOMPARE(add->text(), "Add");
    QVERIFY(add->isVisible());
    QCOMPARE(add->size(), save->size());
    QCOMPARE(add->focusPolicy(), save->focusPolicy());
    // The drawn pixels beside the text, from top to bottom: the border, the fill, the border.
    const QImage drawnAdd = add->grab().toImage();
    // Both pictures have the same height, since the sizes were compared above, so one `y` is valid
    // in both. Column 8 is inside the left edge and beside the text; a column that crossed the
    // letters would differ, as the two words do.
    const QImage drawnSave = save->grab().toImage();
    for (int y = 0; y < drawnAdd.height(); ++y)
        QCOMPARE(drawnAdd.pixelColor(8, y), drawnSave.pixelColor(8, y));
    // And alike under the mouse, pressed, focused and disabled.
    QCOMPARE(add->styleSheet(), save->styleSheet());
}

void TestOrders::cartAndTotalsOnThePage()
{
    auto page = openNewOrder();
    QVERIFY(page);
    QVERIFY(pick(page->iteamField(), "Tea"));
    // Picking an item fills the price with the item's own and the quantity with 1, and the line
    // total follows at once: 1 x 20 = "20.0".
    QCOMPARE(page->priceField()->text(), "20");
    QCOMPARE(page->quantityField()->text(), "1");
    QCOMPARE(holder()->lineTotalField()->text(), "20.0");
    type(page->quantityField(), "3");
    QCOMPARE(holder()->lineTotalField()->text(), "60.0");

    click(page->addButton());
    DataTable *cart = page->iteamdatatable();
    QCOMPARE(headerTexts(cart), (QStringList {"Iteam", "Price", "QTY", "Total", "Action"}));
    QTRY_COMPARE(cart->model()->rowCount(), 1);
    // The price and quantity keep the text they were entered with, while the total is a worked-out
    // figure, hence "20" and "3" beside "60.0".
    const QStringList firstRow {"Tea", "20", "3", "60.0"};
    for (int column = 0; column < 4; ++column)
        QCOMPARE(columnTexts(cart, column), QStringList {firstRow.at(column)});
    // An untouched discount field counts as 0: 15% of 60 is 9, and the grand total 69.
    QCOMPARE(fieldTexts(holder()), (QStringList {"60.0", "9.0", "69.0"}));

    // The discount counts as soon as it is typed, and for every later "Add" too.
    type(page->discountField(), "10");
    // 60 + 9 - 10 = 59. Neither "Add" nor "Save" was pressed in between, so the change in the
    // field itself started the sum.
    QCOMPARE(fieldTexts(holder()), (QStringList {"60.0", "9.0", "59.0"}));
    QVERIFY(pick(page->iteamField(), "Biryani"));
    QCOMPARE(holder()->lineTotalField()->text(), "350.0");
    click(page->addButton());
    QTRY_COMPARE(cart->model()->rowCount(), 2);
    QCOMPARE(columnTexts(cart, 2), (QStringList {"3", "1"}));
    // The cart is now 60 + 350 = 410, the VAT 61.5, and the discount typed before the second "Add"
    // still counts: 410 + 61.5 - 10 = 461.5.
    QCOMPARE(fieldTexts(holder()), (QStringList {"410.0", "61.5", "461.5"}));
    // Clearing the field is a readable discount of 0, not an error, so the 10 comes back: 471.5.
    type(page->discountField(), "");
    QCOMPARE(fieldTexts(holder()), (QStringList {"410.0", "61.5", "471.5"}));

    // A price typed with a fraction, and a removed line: the totals follow the cart.
    type(page->priceField(), "1.1");
    type(page->quantityField(), "3");
    QCOMPARE(holder()->lineTotalField()->text(), "3.3");
    // Emits the signal that a press on the row's delete button gives, with the row number. Row 0
    // is the Tea line; Biryani's 350 and its VAT of 52.5 remain. The 3.3 typed above is not in the
    // cart and so does not count.
    Q_EMIT cart->deleteClicked(0);
    QTRY_COMPARE(cart->model()->rowCount(), 1);
    QCOMPARE(columnTexts(cart, 0), (QStringList {"Biryani"}));
    QCOMPARE(fieldTexts(holder()), (QStringList {"350.0", "52.5", "402.5"}));
}

void TestOrders::addAndSaveMarkWhatIsMissing()
{
    auto page = openNewOrder();
    QVERIFY(page);
    DropdownTextFrom *method = page->payment()->dropdown(PaymentInput::Method);

    // "Add" without an item.
    click(page->addButton());
    QCOMPARE(errorLine(page.get(), page->iteamField()), "Select Iteam");
    QCOMPARE(holder()->cart()->size(), 0);

    // "Save" before any total, without room, table or payment.
    page->saveButton()->button()->click();
    // One press marks every missing choice together, so the user sees all four and not one at a
    // time.
    QCOMPARE(errorLine(page.get(), page->roomField()), "Select Room");
    QCOMPARE(errorLine(page.get(), page->tableField()), "Select Table");
    QCOMPARE(errorLine(page.get(), method), "Select Payment");
    // An empty cart is reported at the item field, since that is where the user puts it right.
    QCOMPARE(errorLine(page.get(), page->iteamField()), "Select Iteam");

    // A quantity or a discount that is not a number stops "Add" and marks its field.
    QVERIFY(pick(page->iteamField(), "Tea"));
    type(page->quantityField(), "NaN");
    // The line total keeps the 20.0 from the pick although the quantity is now unreadable. "Add"
    // must therefore check the fields themselves: a figure in the total does not prove that the
    // line is good.
    QCOMPARE(holder()->lineTotalField()->text(), "20.0");
    click(page->addButton());
    QVERIFY(page->quantityField()->isInvalid());
    // An item has been picked since, so its message from the earlier presses must be gone when
    // "Add" checks again.
    QCOMPARE(errorLine(page.get(), page->iteamField()), "");
    QCOMPARE(holder()->cart()->size(), 0);
    type(page->quantityField(), "2");
    type(page->discountField(), "Infinity");
    click(page->addButton());
    QVERIFY(page->discountField()->isInvalid());
    // The marks are renewed with each press: the quantity is readable now and loses its mark,
    // while the discount gets one.
    QVERIFY(!page->quantityField()->isInvalid());
    QCOMPARE(holder()->cart()->size(), 0);
    type(page->discountField(), "5");
    click(page->addButton());
    QCOMPARE(holder()->cart()->size(), 1);
    // 2 x 20 = 40, VAT 6, less the discount 5 gives 41.
    QCOMPARE(fieldTexts(holder()), (QStringList {"40.0", "6.0", "41.0"}));

    // The room, the table and the payment chosen, a discount that is not a number still stops
    // "Save"; nothing reaches the service until all is well.
    // The second of the two rooms numbered "101".
    QVERIFY(pick(page->roomField(), "101", 1));
    QVERIFY(pick(page->tableField(), "A1"));
    QVERIFY(pick(method, "Cash"));
    type(page->discountField(), "five");
    // The emptied field counted as 0; the letters then changed nothing.
    QCOMPARE(fieldTexts(holder()), (QStringList {"40.0", "6.0", "46.0"}));
    page->saveButton()->button()->click();
    QVERIFY(page->discountField()->isInvalid());
    // A count of zero proves something only after settle(): without it, a request still on its way
    // would go unnoticed.
    settle(service());
    QCOMPARE(service().requests("POST", "/api/orders").size(), 0);
    QVERIFY(!holder()->saving());
    type(page->discountField(), "5");
    page->saveButton()->button()->click();
    QVERIFY(service().waitForRequests("POST", "/api/orders", 1));
    // The room picked of a repeated number is the one sent, not the other.
    QCOMPARE(service().requests("POST", "/api/orders").first().part("room_id")->text(), "7");
}

void TestOrders::anItemPickOrdersTheRowPicked_data()
{
    // A step is the text of the entry, with an optional "#" and a number for which of several
    // equal entries is meant, counted from 0: "null" is the first unnamed item and "null#1" the
    // second.
    QTest::addColumn<QStringList>("picks"); // pickRow steps in "Iteam", in order
    QTest::addColumn<QString>("itemId"); // the line's "item_id"; empty: "Add" asks for a pick
    QTest::addColumn<QString>("price");

    // Items listed without a name read "null", but each row still names its own item.
    QTest::newRow("the first of two unnamed items") << QStringList {"null"} << "5"
                                                    << "20";
    QTest::newRow("the second of two unnamed items") << QStringList {"null#1"} << "6"
                                                     << "40";
    QTest::newRow("an unnamed item after a named one") << QStringList {"Tea", "null#1"} << "6"
                                                       << "40";
    // An item without an id names no item to order: it is not offered, so without a pick "Add"
    // asks for one.
    QTest::newRow("an item without an id is not offered") << QStringList {} << ""
                                                          << "";
}

// The line "Add" puts in the cart, and the order sends, is the item of the row picked, found by
// its id: never another item of the same text.
void TestOrders::anItemPickOrdersTheRowPicked()
{
    QFETCH(QStringList, picks);
    QFETCH(QString, itemId);
    QFETCH(QString, price);

    // Two items have no name, so the menu text cannot tell them apart, but their prices differ, so
    // a mix-up would show in the price as well as in the id.
    service().reply("GET", "/api/items", 200,
        R"([{"id":5,"name":null,"price":20},{"id":6,"name":null,"price":40},)"
        R"({"id":3,"name":"Tea","price":30},{"id":null,"name":"Kebab","price":90}])");
    auto page = openNewOrder();
    QVERIFY(page);
    QVERIFY(pick(page->roomField(), "102"));
    QVERIFY(pick(page->tableField(), "A2"));
    QVERIFY(pick(page->payment()->dropdown(PaymentInput::Method), "Cash"));
    // Three of the four items are listed. "Kebab" has a name and a price but no id, and the id is
    // what an order sends.
    QCOMPARE(menuItems(page->iteamField()), (QStringList {"null", "null", "Tea"}));
    for (const QString &step : std::as_const(picks))
        QVERIFY(pickRow(page->iteamField(), step));
    click(page->addButton());
    // In the row without a pick, "Add" must refuse; nothing is saved, so the test ends here.
    if (itemId.isEmpty()) {
        QCOMPARE(errorLine(page.get(), page->iteamField()), "Select Iteam");
        QCOMPARE(holder()->cart()->size(), 0);
        return;
    }
    QCOMPARE(errorLine(page.get(), page->iteamField()), "");
    QTRY_COMPARE(holder()->cart()->size(), 1);
    page->saveButton()->button()->click();
    QVERIFY(service().waitForRequests("POST", "/api/orders", 1));
    const RecordedRequest sent = service().requests("POST", "/api/orders").first();
    // The id and the price are both read from the request that went out, so the check covers the
    // way from the menu row through the cart to the wire.
    QCOMPARE(sent.part("item_id[0]")->text(), itemId);
    QCOMPARE(sent.part("price[0]")->text(), price);
}

void TestOrders::twoLineOrderOnTheWire()
{
    // The lines come to 700 and 20, so the subtotal is 720, the VAT 108 and the grand total 828,
    // as in the fields expected below.
    auto page = orderWithLine("Biryani", "2");
    QVERIFY(page);
    QVERIFY(pick(page->iteamField(), "Tea"));
    click(page->addButton());
    type(page->payment()->textField(PaymentInput::Paid), "1000");
    page->saveButton()->button()->click();
    // Checked straight after the press, before the event loop runs again, so the button must turn
    // busy within the press itself and not when the reply comes.
    QVERIFY(page->saveButton()->isBusy());
    QVERIFY(service().waitForRequests("POST", "/api/orders", 1));

    const RecordedRequest r = service().requests("POST", "/api/orders").first();
    QCOMPARE(ownHeaders(r), (QStringList {"content-type", "accept", "authorization"}));
    QVERIFY(r.header("content-type").startsWith("multipart/form-data; boundary="));
    QCOMPARE(r.header("authorization"), "Bearer " + ordersToken.toUtf8());
    // The names, values and order of the fields are all compared. Fields the user left alone still
    // travel with an empty value, among them the discount, which counted as 0 in the grand total.
    // Each cart line adds four fields with its own index, starting from 0.
    QCOMPARE(sentFields(r),
        (QStringList {"room_id=6", "table_id=2", "subtotal=720.0", "vat=108.0", "discount=",
            "paid=1000", "payment_method=Cash", "bank_payment_type=", "bank=", "card_number=",
            "cheque_date=", "mobile_number=", "mfs_payment_type=", "transaction_id=",
            "grand_total=828.0", "item_id[0]=4", "quantity[0]=2", "price[0]=350",
            "total[0]=700.0", "item_id[1]=3", "quantity[1]=1", "price[1]=20", "total[1]=20.0"}));
    QTRY_COMPARE(notificationTexts(), QStringList {"plain: Order Created"});
    QTRY_VERIFY(!page->saveButton()->isBusy());

    // The page stays as it is, and "Save" sends the same order again.
    QCOMPARE(holder()->cart()->size(), 2);
    page->saveButton()->button()->click();
    QVERIFY(service().waitForRequests("POST", "/api/orders", 2));
    // The fields are compared, not the raw bodies, since a multipart boundary may differ from one
    // request to the next.
    QCOMPARE(sentFields(service().requests("POST", "/api/orders").last()), sentFields(r));
}

// With one line in the cart and a second item picked, its quantity typed: Enter in the line's
// fields adds the line as "Add" does (its checks too), and sends nothing; Enter in the payment
// saves the order as "Save" does, with every line of the cart.
void TestOrders::enterAddsTheLineOrSavesTheOrder_data()
{
    // A small script that the test reads by its words. The start names the field or button, ", x"
    // types an unreadable quantity, a middle word such as ", undone" or ", item" names what
    // happens next, and ", again" at the end presses Enter a second time. The words are matched
    // literally, so a new row has to use them exactly.
    QTest::addColumn<QString>("press");
    // The cart starts with the Biryani line, so 1 means nothing was added, 2 one more line and 3
    // two more.
    QTest::addColumn<int>("lines"); // in the cart afterwards
    QTest::addColumn<QStringList>("items"); // the lines' fields of the one POST; none: no POST

    // The line already in the cart. Tea is picked but not added when the order is saved, so it
    // must not be in what is sent.
    const QStringList oneLine {"item_id[0]=4", "quantity[0]=2", "price[0]=350", "total[0]=700.0"};
    QTest::newRow("Enter in Quantity") << "Enter in Quantity" << 2 << QStringList();
    QTest::newRow("Enter in Price") << "Enter in Price" << 2 << QStringList();
    QTest::newRow("Enter in Paid") << "Enter in Paid" << 1 << oneLine;
    QTest::newRow("a click on Add") << "click on Add" << 2 << QStringList();
    QTest::newRow("a click on Save") << "click on Save" << 1 << oneLine;
    // The line's checks run as a click's do: a quantity that is no number adds nothing.
    QTest::newRow("Enter in Quantity, not a number") << "Enter in Quantity, x" << 1 << QStringList();
    // A second Enter in the line adds it again only when the line would differ: the same line
    // twice is a line charged twice.
    QTest::newRow("Enter in Quantity twice, nothing changed")
        << "Enter in Quantity, again" << 2 << QStringList();
    QTest::newRow("Enter in Price twice, nothing changed")
        << "Enter in Price, again" << 2 << QStringList();
    // The quantity goes from 4 to 45 and back to 4. What counts is the value when Enter is
    // pressed, not that the field was edited.
    QTest::newRow("Enter in Quantity, typed and undone, Enter")
        << "Enter in Quantity, undone, again" << 2 << QStringList();
    // A 5 typed after the 4 makes the quantity 45, which is a different line, so the cart gets a
    // third.
    QTest::newRow("Enter in Quantity, Quantity changed, Enter")
        << "Enter in Quantity, changed, again" << 3 << QStringList();
    // A refused line must not be remembered as added: after the fix, the second Enter puts the
    // first Tea line into the cart.
    QTest::newRow("Enter in Quantity refused, fixed, Enter")
        << "Enter in Quantity, x, fixed, again" << 2 << QStringList();
    // The line is its item, quantity and price: what else of the order changed makes it no new
    // line, and another item at the same price is one.
    QTest::newRow("Enter in Quantity, a Discount typed, Enter")
        << "Enter in Quantity, discount, again" << 2 << QStringList();
    QTest::newRow("Enter in Quantity, Paid changed, Enter")
        << "Enter in Quantity, paid, again" << 2 << QStringList();
    QTest::newRow("Enter in Quantity, Payment changed, Enter")
        << "Enter in Quantity, payment, again" << 2 << QStringList();
    QTest::newRow("Enter in Quantity, another item at the same price, Enter")
        << "Enter in Quantity, item, again" << 3 << QStringList();
    // A line taken out of the cart may go in again.
    QTest::newRow("Enter in Quantity, the line taken out, Enter")
        << "Enter in Quantity, taken out, again" << 2 << QStringList();
}

void TestOrders::enterAddsTheLineOrSavesTheOrder()
{
    QFETCH(QString, press);
    QFETCH(int, lines);
    QFETCH(QStringList, items);

    auto page = orderWithLine("Biryani", "2");
    QVERIFY(page);
    // The keys go to the focus widget of the active window, so the page must be shown and active
    // before the first Enter.
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    TextFromPage *paid = page->payment()->textField(PaymentInput::Paid);
    type(paid, "1000");
    QVERIFY(pick(page->iteamField(), "Tea"));
    // Tea is now ready but not in the cart: 4 x 20, or a quantity that cannot be read for the ",
    // x" rows.
    type(page->quantityField(), press.contains(", x") ? "x" : "4");

    // (A pick made through the menu's action leaves the menu up; a user's click closes it.)
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();

    // Matched by the beginning of the text, so the longer scripts find their field too. For the
    // two click rows it stays null, and the branch further down presses the button.
    TextFromPage *enterIn = press.startsWith("Enter in Quantity") ? page->quantityField()
        : press.startsWith("Enter in Price")                    ? page->priceField()
        : press == "Enter in Paid"                              ? paid
                                                                : nullptr;
    if (enterIn) {
        // Clicking into the field gives it the focus as a user would; the wait makes sure that the
        // Return arrives there.
        QTest::mouseClick(enterIn->lineEdit(), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), enterIn->lineEdit());
        QTest::keyClick(enterIn->lineEdit(), Qt::Key_Return);
        if (press.endsWith(", again")) {
            // The user sees the line join the cart (or its field marked), then acts on the line
            // with keys in the same field before the second Enter.
            QLineEdit *edit = enterIn->lineEdit();
            // The first Enter has to show its result before the next step, or the two presses
            // could not be told apart: a marked quantity for the refused rows, a second table row
            // for the others.
            if (press.contains(", x"))
                QTRY_VERIFY(page->quantityField()->isInvalid());
            else
                QTRY_COMPARE(page->iteamdatatable()->model()->rowCount(), 2);
            // (The offscreen platform takes the keys from the window when a box shows.)
            page->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(page.get()));
            if (press.contains(", undone")) {
                QTest::keyClick(edit, Qt::Key_5);
                QTest::keyClick(edit, Qt::Key_Backspace);
            } else if (press.contains(", changed")) {
                QTest::keyClick(edit, Qt::Key_5);
            } else if (press.contains(", fixed")) {
                // Removes the "x" and types 3, so the quantity becomes a plain 3.
                QTest::keyClick(edit, Qt::Key_Backspace);
                QTest::keyClick(edit, Qt::Key_3);
            } else if (press.contains(", discount")) {
                type(page->discountField(), "10");
            } else if (press.contains(", paid")) {
                type(paid, "2000");
            } else if (press.contains(", payment")) {
                QVERIFY(pick(page->payment()->dropdown(PaymentInput::Method), "Bank"));
            } else if (press.contains(", item")) {
                // The pick would leave Biryani at 350 with a quantity of 1. The price and quantity
                // are typed back to those of the Tea line, 20 and 4, so that the item is the one
                // thing that differs.
                QVERIFY(pick(page->iteamField(), "Biryani"));
                // (A picked item starts at its own price and a quantity of 1.)
                type(page->priceField(), "20");
                type(page->quantityField(), "4");
            } else if (press.contains(", taken out")) {
                // Clicks where the delete button of row 1 is drawn. Row 0 is the Biryani line from
                // the setup and row 1 the Tea line that the first Enter added.
                DataTable *cart = page->iteamdatatable();
                QTest::mouseClick(cart->viewport(), Qt::LeftButton, {},
                    cart->actionButtonRect(1, TableAction::Delete).center());
                QTRY_COMPARE(cart->model()->rowCount(), 1);
            }
            // A pick in the steps above can leave its menu open, and an open popup takes the keys
            // meant for the field.
            while (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            // Steps in other fields move the focus away, so the field is clicked again. When the
            // focus never left, the extra click is spared, and the second Enter follows the typing
            // directly.
            if (QApplication::focusWidget() != edit)
                QTest::mouseClick(edit, Qt::LeftButton);
            QTRY_COMPARE(QApplication::focusWidget(), edit);
            QTest::keyClick(edit, Qt::Key_Return);
        }
    } else if (press == "click on Add")
        click(page->addButton());
    else
        click(page->saveButton()->button());
    settle(service());

    QCOMPARE(holder()->cart()->size(), lines);
    const QList<RecordedRequest> sent = service().requests("POST", "/api/orders");
    if (items.isEmpty()) {
        QCOMPARE(sent.size(), 0);
        // Among the rows that send nothing, one line in the cart is expected just for the
        // unreadable quantity, so there the field must also carry its mark.
        if (lines == 1)
            QVERIFY(page->quantityField()->isInvalid());
        return;
    }
    QCOMPARE(sent.size(), 1);
    // The bracketed names are the indexed fields of the cart lines; the rest, such as the totals
    // and the payment, is not this test's concern.
    QStringList lineFields;
    for (const QString &f : sentFields(sent.first())) {
        if (f.contains(QLatin1Char('[')))
            lineFields.append(f);
    }
    QCOMPARE(lineFields, items);
}

void TestOrders::hiddenPaymentValuesTravel()
{
    auto page = orderWithLine("Tea", "1");
    QVERIFY(page);
    PaymentFields *pay = page->payment();
    DropdownTextFrom *method = pay->dropdown(PaymentInput::Method);

    QVERIFY(pick(method, "Bank"));
    QVERIFY(pay->isShown(PaymentInput::Bank));
    QCOMPARE(pay->textField(PaymentInput::Bank)->name(), "Bank Name");
    QVERIFY(pick(pay->dropdown(PaymentInput::BankPaymentType), "Cheque"));
    type(pay->textField(PaymentInput::Bank), "City Bank");
    type(pay->textField(PaymentInput::ChequeNumber), "CHQ-77");
    // The date is sent as typed: "2024-3-5" arrives without added zeros.
    type(pay->textField(PaymentInput::ChequeDate), "2024-3-5");
    page->saveButton()->button()->click();
    QVERIFY(service().waitForRequests("POST", "/api/orders", 1));
    // Waits for the first order to finish, so that the second press meets a button that is free
    // again.
    QTRY_VERIFY(!page->saveButton()->isBusy());

    // MFS picked, then abandoned for "Cash": the service's name still goes out, as do the bank's
    // values saved before; the cheque number never does.
    QVERIFY(pick(method, "MFS"));
    QVERIFY(!pay->isShown(PaymentInput::Bank));
    // The page's own list is the reference here, so a change to the services it offers needs no
    // change in this test.
    QCOMPARE(menuItems(pay->dropdown(PaymentInput::MobileBank)), NewOrderPage::mfsServices());
    QVERIFY(pick(pay->dropdown(PaymentInput::MobileBank), "Nagad"));
    QVERIFY(pick(method, "Cash"));
    page->saveButton()->button()->click();
    QVERIFY(service().waitForRequests("POST", "/api/orders", 2));

    const QList<RecordedRequest> sent = service().requests("POST", "/api/orders");
    const QStringList first = sentFields(sent.first());
    QVERIFY(first.contains("payment_method=Bank"));
    QVERIFY(first.contains("bank_payment_type=Cheque"));
    QVERIFY(first.contains("bank=City Bank"));
    QVERIFY(first.contains("cheque_date=2024-3-5"));
    const QStringList second = sentFields(sent.last());
    QVERIFY(second.contains("payment_method=Cash"));
    // Not every hidden value is kept: the kind of bank payment goes out empty with the second
    // order, while the bank's name typed beside it is still there.
    QVERIFY(second.contains("bank_payment_type="));
    QVERIFY(second.contains("bank=City Bank"));
    QVERIFY(second.contains("mfs_payment_type=Nagad"));
    for (const RecordedRequest &r : sent) {
        // The name is checked and then the raw body, so the cheque number cannot slip through
        // under another field either.
        QVERIFY(!fieldNames(r).contains("cheque_number"));
        QVERIFY(!QString::fromUtf8(r.body).contains("CHQ-77"));
    }
}

void TestOrders::orderOutcome_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");
    // What the callback is to report. It follows the status and not the text: each 200 row is
    // true, readable or not, and each refusal false.
    QTest::addColumn<bool>("ok");

    QTest::newRow("200, message") << 200 << QByteArray(R"({"message":"Order Created"})")
                                  << QStringList {"plain: Order Created"} << true;
    // A stored order is never reported failed, but a success that names no outcome does not say
    // it was stored either: the staff check before sending it again.
    const QStringList unknown {"plain: " + crud::unreadableReplyText()};
    QTest::newRow("200 without message") << 200 << QByteArray(R"({"status":1})") << unknown << true;
    QTest::newRow("200, message null")
        << 200 << QByteArray(R"({"message":null})") << unknown << true;
    QTest::newRow("200, not JSON") << 200 << QByteArray("stored") << unknown << true;
    QTest::newRow("422, errors text") << 422 << QByteArray(R"({"errors":"Room is closed"})")
                                      << QStringList {"plain: Room is closed"} << false;
    // An object in "errors" is written out as plain text, with braces and brackets but without
    // quotes, so the user still sees which field was refused.
    QTest::newRow("422, errors object")
        << 422 << QByteArray(R"({"errors":{"paid":["The paid field is required."]}})")
        << QStringList {"plain: {paid: [The paid field is required.]}"} << false;
    QTest::newRow("500, not JSON") << 500 << QByteArray("<html>")
                                   << QStringList {"plain: " + crud::refusedText(500)} << false;
}

void TestOrders::orderOutcome()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    QFETCH(bool, ok);

    service().reply("POST", "/api/orders", status, body);
    auto page = orderWithLine("Tea", "2");
    QVERIFY(page);
    // Forgets what was shown while the page was opened and filled, so the comparison below covers
    // this order's notice alone.
    Notifications::clearHistory();
    // Empty until the callback runs, which keeps "not answered yet" apart from an answer of false.
    std::optional<bool> outcome;
    // The order goes straight to the holder, past the page's checks, so simple "1" values will do:
    // the test is about the reply, not the figures.
    OrdersProvider::OrderValues values;
    values.roomId = values.tableId = values.subtotal = values.vat = values.discount = values.paid
        = values.paymentMethod = values.grandTotal = QStringLiteral("1");
    QVERIFY(holder()->neworder(values, *holder()->cart(), page.get(),
        [&outcome](bool done) { outcome = done; }));
    // The holder counts as saving from the moment the call returns, and the flag must drop again
    // for refused orders as well as for stored ones.
    QVERIFY(holder()->saving());
    QTRY_VERIFY(outcome.has_value());
    QCOMPARE(*outcome, ok);
    QVERIFY(!holder()->saving());
    QTRY_VERIFY(consoleHas(QString::fromUtf8(body)));
    QCOMPARE(notificationTexts(), shown);

    // A required value missing sends nothing.
    values.paid.reset();
    QVERIFY(!holder()->neworder(values, {}, page.get()));
    QVERIFY(!holder()->saving());
    settle(service());
    // The one request is the order sent above; the refused call added none.
    QCOMPARE(service().requests("POST", "/api/orders").size(), 1);
}

void TestOrders::reopeningClearsTheFigures()
{
    {
        // The page is destroyed at the end of this block, but the holder outlives it with the cart
        // and the totals. Opening the next page is what has to clear them.
        auto page = orderWithLine("Tea", "2");
        QVERIFY(page);
        QCOMPARE(fieldTexts(holder()), (QStringList {"40.0", "6.0", "46.0"}));
    }
    auto page = openNewOrder();
    QVERIFY(page);
    QCOMPARE(holder()->cart()->size(), 0);
    QCOMPARE(page->iteamdatatable()->model()->rowCount(), 0);
    QCOMPARE(fieldTexts(holder()), (QStringList {"", "", ""}));
    QCOMPARE(holder()->lineTotalField()->text(), "");
    // The fields and the figures behind them are checked separately: empty texts alone would not
    // show that the old totals can no longer be sent.
    QCOMPARE(figures(holder()), (QStringList {"-", "-", "-"}));
}

void TestOrders::aFailedOwnLoadOffersNothingToSend_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status"); // 0: no reply at all
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("500") << "/api/orders/other-info" << 500 << QByteArray(R"({"message":"down"})");
    QTest::newRow("vat null") << "/api/orders/other-info" << 200
                              << QByteArray(R"({"tables":[],"rooms":[],"vat":null})");
    QTest::newRow("no reply") << "/api/orders/other-info" << 0 << QByteArray();
    QTest::newRow("items refused") << "/api/items" << 403 << QByteArray(R"({"message":"no"})");
}

void TestOrders::aFailedOwnLoadOffersNothingToSend()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    {
        // An order placed: the holder keeps its rooms, tables, items and cart.
        auto placed = orderWithLine("Tea", "2");
        QVERIFY(placed);
        // The holder is given a complete, successful order first, so that there is something old
        // which the failed page could wrongly send.
        type(placed->payment()->textField(PaymentInput::Paid), "46");
        placed->saveButton()->button()->click();
        QVERIFY(service().waitForRequests("POST", "/api/orders", 1));
        QTRY_VERIFY(!placed->saveButton()->isBusy());
    }
    // A dropped request gets no answer of any kind, so the page must end its wait without a status
    // or a body to go by.
    if (status == 0)
        service().drop("GET", path);
    else
        service().reply("GET", path, status, body);
    auto page = openNewOrder();
    QVERIFY(page);
    QVERIFY(page->isUnavailable());
    // isVisibleTo() asks whether the label would be seen if the page were shown, which suits a
    // page that is never put on the screen.
    QVERIFY(page->unavailableLabel()->isVisibleTo(page.get()));
    QVERIFY(page->unavailableLabel()->text().startsWith(
        "The rooms, tables and items could not be loaded."));
    QVERIFY(!page->addButton()->isVisibleTo(page.get()));
    QVERIFY(!page->saveButton()->isVisibleTo(page.get()));
    // Nothing goes, whatever is pressed.
    page->addIteam();
    // Both handlers are called directly, because the hidden buttons cannot be pressed. Hiding them
    // is not enough: the handlers must refuse by themselves.
    page->validationchack();
    settle(service());
    // The single request is the one from the order placed at the start.
    QCOMPARE(service().requests("POST", "/api/orders").size(), 1);
}

void TestOrders::anAbandonedPageHoldsNothing_data()
{
    QTest::addColumn<QString>("held"); // the load of the abandoned page that is held back

    // The two rows hold the first and the last load of the chain, so the page is left once before
    // anything has arrived and once with three loads already done.
    QTest::newRow("its rooms and tables") << "/api/orders/other-info";
    QTest::newRow("its items") << "/api/items";
}

void TestOrders::anAbandonedPageHoldsNothing()
{
    QFETCH(QString, held);
    // The first page's load is held back and the page left; its late reply offers one room and
    // one item only.
    const QByteArray lateOffer = held == "/api/items"
        ? QByteArray(R"([{"id":8,"name":"Late Item","price":5}])")
        : QByteArray(R"({"tables":[{"id":1,"number":"A1"}],"rooms":[{"id":9,"number":"909"}],)"
                     R"("vat":{"percent":"15"}})");
    // The service takes the request but keeps its reply until release() is called, long after the
    // page that asked is gone.
    service().reply("GET", held, 200, lateOffer, heldReply());
    {
        NewOrderPage abandoned;
        // The page is left just after the service has the request, so that a reply is really
        // outstanding. In the items row this also means that the three loads before it went
        // through.
        QVERIFY(service().waitForRequests("GET", held, 1));
    }
    // Gives the second page a normal reply on the same path. The held one still waits with the
    // late offer.
    service().reply("GET", held, 200, held == "/api/items" ? orderItems : otherInfo);

    // A second page follows its own four loads only: no spinner waits for the first page's.
    auto page = orderWithLine("Tea", "2");
    QVERIFY(page);
    QCOMPARE(holder()->cart()->size(), 1);
    QVERIFY(!holder()->loading());

    // The late reply comes: it neither empties the cart nor replaces what the page offers.
    QCOMPARE(service().release("GET", held), 1);
    settle(service());
    QCoreApplication::processEvents();
    QCOMPARE(holder()->cart()->size(), 1);
    QCOMPARE(page->iteamdatatable()->model()->rowCount(), 1);
    // Two Teas make 40, with 6 VAT the 46.0 expected here: the late offer has changed no total.
    QCOMPARE(holder()->grandTotal(), std::optional<QString>(QStringLiteral("46.0")));
    QCOMPARE(menuItems(page->roomField()), (QStringList {"101", "102", "101"}));
    QCOMPARE(menuItems(page->iteamField()), (QStringList {"Tea", "Biryani", "Soup"}));
    QVERIFY(!page->isLoading());
    // The abandoned chain went no further.
    QCOMPARE(service().requests("GET", "/api/items").size(), held == "/api/items" ? 2 : 1);
    QCOMPARE(service().requests("GET", "/api/food-categories").size(), held == "/api/items" ? 2 : 1);
}

void TestOrders::addRefusesALineTheTotalsCannotRead_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("subtotal"); // empty: the line is refused

    // Each factor is readable by itself, but the product 1e400 is beyond the largest double, so it
    // is the line's total that must be refused.
    QTest::newRow("1e200 x 1e200") << "1e200" << "1e200" << QString();
    QTest::newRow("-1e200 x 1e200") << "-1e200" << "1e200" << QString();
    // 1e154 squared is 1e308, which still fits below about 1.8e308. The total is then written out
    // in full, a 1 with 308 zeros and ".0", without an exponent.
    QTest::newRow("1e154 x 1e154") << "1e154" << "1e154" << "1" + QString(308, '0') + ".0";
    QTest::newRow("2 x 20") << "2" << "20" << "40.0";
}

void TestOrders::addRefusesALineTheTotalsCannotRead()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, subtotal);
    auto page = openNewOrder();
    QVERIFY(page);
    QVERIFY(pick(page->iteamField(), "Tea"));
    type(page->quantityField(), quantity);
    type(page->priceField(), price);
    click(page->addButton());
    TextFromPage *lineTotal = nullptr;
    // The line total's field is found by the controller it shows, which is the holder's own.
    for (TextFromPage *f : page->findChildren<TextFromPage *>()) {
        if (f->options().controller == holder()->lineTotalField())
            lineTotal = f;
    }
    QVERIFY(lineTotal);
    QCOMPARE(holder()->cart()->size(), subtotal.isEmpty() ? 0 : 1);
    // The mark belongs on the total, since the quantity and the price are both readable numbers.
    QCOMPARE(lineTotal->isInvalid(), subtotal.isEmpty());
    // For a refused line the subtotal stays unset: "Add" never got as far as the cart or its sums.
    QCOMPARE(holder()->subtotal().value_or(QString()), subtotal);
}

// ---- The order list and details --------------------------------------------------------------

void TestOrders::orderList()
{
    AllOrderPage page;
    QCOMPARE(page.titleBar()->titleLabel()->text(), "All Order");
    QTRY_COMPARE(page.table()->model()->rowCount(), 2);
    QCOMPARE(headerTexts(page.table()), (QStringList {"Date & Time", "Invoice", "Room", "Table",
                                            "Total", "Paid", "Action"}));
    // Both date forms of the service end up in the same text, and the time of day is not shown
    // although the heading mentions it.
    QCOMPARE(columnTexts(page.table(), 0), (QStringList {"January 05, 2024", "February 11, 2024"}));
    // Missing values are shown as the word "null", in the texts here as in the amounts of the
    // "Paid" column.
    QCOMPARE(columnTexts(page.table(), 1), (QStringList {"INV-1", "null"}));
    QCOMPARE(columnTexts(page.table(), 3), (QStringList {"A1", "null"}));
    QCOMPARE(columnTexts(page.table(), 4), (QStringList {"1207.5", "256"}));
    QCOMPARE(columnTexts(page.table(), 5), (QStringList {"1200", "null"}));
    QVERIFY(!page.table()->tableModel()->isStriped());

    // Row 1 is the second order. The page that opens has to carry that order's id, 2, and not the
    // number of the row.
    Q_EMIT page.table()->viewClicked(1);
    const PageDescriptor shown = Registry::instance().get<PagecontrollerProvider>()->innerCurrent();
    QCOMPARE(shown.name, "OrderDetailsPage");
    QCOMPARE(shown.id().value_or(-1), qint64(2));
}

void TestOrders::listSpinnerEndsOnRefusal()
{
    // The delay keeps the request open long enough for the spinner to be seen running before the
    // refusal ends it.
    service().reply("GET", "/api/orders", 500, R"({"message":"down"})", delayed(200));
    AllOrderPage page;
    QVERIFY(page.isBusy());
    QTRY_VERIFY(!page.isBusy());
    QCOMPARE(page.table()->model()->rowCount(), 0);
    QTRY_VERIFY(consoleHas(R"({"message":"down"})"));
}

void TestOrders::deleteSendsOnceAndClosesAtOnce()
{
    AllOrderPage page;
    QTRY_COMPARE(page.table()->model()->rowCount(), 2);
    // The reply comes 300 ms late, so an alert that waited for it would still be open after the
    // user's answer.
    service().reply("DELETE", "/api/orders/1", 200, R"({"message":"Deleted"})", delayed(300));

    // The answer is set beforehand because the alert asks for it as soon as the delete signal is
    // handled.
    AlertSeam::setNextAnswer(true);
    Q_EMIT page.table()->deleteClicked(0);
    QCOMPARE(AlertSeam::history().last().title, "ALERT");
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    QVERIFY(service().waitForRequests("DELETE", "/api/orders/1", 1));
    // Once the reply's text is in the console, the page has dealt with it, so the counts below are
    // taken after any second request or reload would have been started.
    QTRY_VERIFY(consoleHas(R"({"message":"Deleted"})"));
    settle(service());
    QCOMPARE(service().requests("DELETE", "/api/orders/1").size(), 1);
    QCOMPARE(ownHeaders(service().requests("DELETE", "/api/orders/1").first()),
        (QStringList {"content-type", "accept", "authorization"}));
    // Nothing is shown and nothing reloads: the row stays until the list is opened again.
    QCOMPARE(service().requests("GET", "/api/orders").size(), 1);
    QCOMPARE(page.table()->model()->rowCount(), 2);
    QVERIFY(notificationTexts().isEmpty());
}

void TestOrders::orderDetails_data()
{
    QTest::addColumn<QByteArray>("invoice");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("discount");
    QTest::addColumn<QString>("shown");

    // In the details a null discount reads "0.00", while the list shows null amounts as "null". A
    // discount that is present keeps its own form, 15 or 2.5, without padding.
    QTest::newRow("null discount")
        << QByteArray("INV-1") << QByteArray("Cash") << QByteArray("null") << "0.00";
    QTest::newRow("whole discount")
        << QByteArray("INV-1") << QByteArray("Cash") << QByteArray("15") << "15";
    QTest::newRow("fraction") << QByteArray("INV-1") << QByteArray("Cash") << QByteArray("2.5")
                              << "2.5";
    // A direction override in the service's texts reverses nothing.
    QTest::newRow("direction overrides")
        << QByteArray("\\u202EINV-1") << QByteArray("\\u2067Cash") << QByteArray("2.5") << "2.5";
}

void TestOrders::orderDetails()
{
    QFETCH(QByteArray, invoice);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, discount);
    QFETCH(QString, shown);

    // detailsOf() always writes "Cash", so the row's method is put in its place before the reply
    // is set.
    service().reply("GET", "/api/orders/1", 200,
        detailsOf(invoice.constData(), discount.constData())
            .replace(R"("method":"Cash")", R"("method":")" + method + '"'));
    OrderDetailsPage page(1);
    page.resize(1000, 700);
    QTRY_VERIFY(!page.isLoading());
    QVERIFY(!page.isUnavailable());
    QCOMPARE(page.titleBar()->titleLabel()->text(), "Order details");
    QCOMPARE(page.invoiceLabel()->text(), "Invoice: INV-1");
    QCOMPARE(page.dateLabel()->text(), "January 05, 2024");
    QCOMPARE(headerTexts(page.linesTable()), (QStringList {"Iteam", "Qty", "Rate", "Total"}));
    QCOMPARE(columnTexts(page.linesTable(), 0), (QStringList {"Biryani", "null"}));
    QCOMPARE(columnTexts(page.linesTable(), 1), (QStringList {"2", "1.5"}));
    QStringList amounts;
    // The labels come in the order subtotal, VAT, discount, total, payment method, paid, so a text
    // stands among the numbers.
    for (QLabel *label : page.amountLabels())
        amounts.append(label->text());
    QCOMPARE(amounts, (QStringList {"1050", "157.5", shown, "1207.5", "Cash", "1207.5"}));
    const RecordedRequest r = service().requests("GET", "/api/orders/1").first();
    QCOMPARE(r.header("content-type"), "application/json");
}

void TestOrders::detailsShowOnlyTheirOwnOrder()
{
    // Order 1 is loaded and shown first, which leaves its details in the holder when order 2 fails
    // to load.
    service().reply("GET", "/api/orders/1", 200, detailsOf("INV-1", "null"));
    {
        OrderDetailsPage first(1);
        QTRY_VERIFY(!first.isLoading());
        QCOMPARE(first.invoiceLabel()->text(), "Invoice: INV-1");
    }
    service().reply("GET", "/api/orders/2", 500, R"({"message":"down"})", delayed(200));
    OrderDetailsPage second(2);
    QVERIFY(second.isLoading());
    QTRY_VERIFY(!second.isLoading());
    QVERIFY(second.isUnavailable());
    QVERIFY(second.unavailableLabel()->isVisibleTo(&second));
    // The label is both hidden and empty. Left with "INV-1", it would show one order's invoice on
    // another order's page.
    QVERIFY(!second.invoiceLabel()->isVisibleTo(&second));
    QVERIFY(second.invoiceLabel()->text().isEmpty());

    // No reply at all ends the spinner too.
    service().drop("GET", "/api/orders/3");
    OrderDetailsPage third(3);
    QTRY_VERIFY(!third.isLoading());
    QVERIFY(third.isUnavailable());
}

void TestOrders::onlyTheOrderAskedLastShows()
{
    // Order 1's reply is held back while order 2 is opened and answered.
    service().reply("GET", "/api/orders/1", 200, detailsOf("INV-1", "null"), ReplyOptions {.held = true});
    // The body carries the id 1 like every detailsOf() reply. The holder must therefore file it
    // under the order that was asked for, as the orderdetailsFor() checks at the end show.
    service().reply("GET", "/api/orders/2", 200, detailsOf("INV-2", "null"));
    {
        OrderDetailsPage first(1);
        // The request must have arrived before the page is left; otherwise there would be no held
        // reply to release later.
        QVERIFY(service().waitForRequests("GET", "/api/orders/1", 1));
        QVERIFY(first.isLoading());
    }
    OrderDetailsPage second(2);
    QTRY_VERIFY(!second.isLoading());
    QCOMPARE(second.invoiceLabel()->text(), "Invoice: INV-2");
    // The held load blocks neither the details shown nor the order form.
    auto form = openNewOrder();
    QVERIFY(form);
    QVERIFY(!form->isUnavailable());

    // The spy is in place before the release, so the change that the late reply causes cannot be
    // missed. Waiting for it proves that the reply was handled, not just sent.
    QSignalSpy handled(holder(), &ChangeNotifier::changed);
    QCOMPARE(service().release("GET", "/api/orders/1"), 1);
    QTRY_VERIFY(!handled.isEmpty());
    QCoreApplication::processEvents();
    // The late details of order 1 neither replace those of order 2 nor are kept beside them.
    QVERIFY(holder()->orderdetailsFor(2));
    QVERIFY(!holder()->orderdetailsFor(1));
    QVERIFY(!second.isUnavailable());
    QCOMPARE(second.invoiceLabel()->text(), "Invoice: INV-2");
}

void TestOrders::pagesAreRegistered()
{
    const QList<QPair<PageDescriptor, QString>> pages {
        {{"NewOrderPage", {}}, "NewOrderPage"},
        {{"AllOrderPage", {}}, "AllOrderPage"},
        {{"OrderDetailsPage", QVariant(qint64(4))}, "OrderDetailsPage"},
    };
    for (const auto &[descriptor, className] : pages) {
        // The caller owns the built page, so the unique_ptr deletes it at the end of each round.
        std::unique_ptr<QWidget> page(PageTable::instance().build(descriptor));
        // Compares the real class of the widget, so a page registered under the wrong name would
        // be found out.
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), className);
    }
    // A details page needs an id.
    std::unique_ptr<QWidget> inert(PageTable::instance().build({"OrderDetailsPage", "x"}));
    // The id "x" is no number, so the table must not build a details page from it.
    QVERIFY(!qobject_cast<OrderDetailsPage *>(inert.get()));
}

QTEST_MAIN(TestOrders)
#include "tst_orders.moc"
