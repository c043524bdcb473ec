// The daily costs of the four departments: the record, the list page of one code and the
// new-cost form with its payment group, against the test service.
#include "accounts/accounts.h"
#include "accounts/alldailycost.h"
#include "accounts/alldailycostpage.h"
#include "accounts/dailycostprovider.h"
#include "accounts/newdailycostpage.h"
#include "core/registry.h"
#include "support/pagekit.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/notifications.h"
#include "ui/pagetable.h"
#include "ui/pagetitlebar.h"
#include "ui/paymentfields.h"
#include "ui/seams.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pagekit;

namespace {

const QString costsToken = QStringLiteral("tok-costs-77b0");
// One path serves both directions: the list is read with GET and a new cost is stored with POST,
// so the checks below tell them apart by method.
const QString costsPath = QStringLiteral("/api/costs");

// Ids 1 and 7 carry the same name. That lets paymentChoices tell whether the form sends the id of
// the picked row or the id of the first row with that text.
const QByteArray banks = R"([{"id":1,"hotel_id":1,"name":"City Bank"},)"
                         R"({"id":4,"hotel_id":1,"name":"BRAC Bank"},)"
                         R"({"id":7,"hotel_id":1,"name":"City Bank"}])";
// Ids 2 and 3 do not occur among the banks, so an id that lands in the wrong payment field shows
// up in the comparison.
const QByteArray mobileBanks = R"([{"id":2,"hotel_id":1,"name":"bKash"},)"
                               R"({"id":3,"hotel_id":1,"name":"Nagad"}])";
// The second entry has a time of day in its date and a null cause; decodesCosts relies on both,
// and on that entry standing at index 1.
const QByteArray hotelCosts
    = R"([{"id":1,"hotel_id":1,"type":1,"date":"2024-03-07","amount":1200,"cause":"Bulbs"},)"
      R"({"id":2,"hotel_id":1,"type":1,"date":"2024-11-20 08:00:00","amount":45,"cause":null}])";
// One entry here against two in the hotel's list, with another date, so a row count or a date text
// is enough to say whose costs a page shows.
const QByteArray restaurantCosts
    = R"([{"id":3,"hotel_id":1,"type":2,"date":"2024-03-08","amount":5600,"cause":"Fish"}])";

} // namespace

// Drives the real list page and form against a scripted service and checks both sides: what the
// widgets show and what the service recorded. Both pages are built with a department code, which
// travels as "type". DailyCostProvider, reached through the Registry, holds the costs per code and
// the busy flag, and it is still there when a page has gone, so several tests look at the page and
// the provider together. Each test scripts its replies before it opens a page, because loading
// starts with the page.
class TestDailyCosts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpProgram();
        initAccounts();
    }
    // QtTest runs this before each data row as well as each plain test. The form loads both bank
    // lists, so they get working replies here; formWaitsForBothLists scripts the two paths again
    // with its own.
    void init()
    {
        kit_ = std::make_unique<Kit>(costsToken);
        kit_->service->reply("GET", "/api/banks", 200, banks);
        kit_->service->reply("GET", "/api/mobile-banks", 200, mobileBanks);
        // A fixed today makes the picker's starting date predictable; costOnTheWire expects
        // exactly this day.
        Clock::setToday(QDate(2024, 6, 1));
    }
    // The pages are locals of the test functions, so they are destroyed before the kit and its
    // service go away here.
    void cleanup() { kit_.reset(); }

    void decodesCosts_data();
    void decodesCosts();

    void listShowsItsCodesCosts();
    void listNeverShowsAnotherDepartment_data();
    void listNeverShowsAnotherDepartment();

    void costOnTheWire();
    void paymentChoices_data();
    void paymentChoices();
    void emptyFieldsAreNamed_data();
    void emptyFieldsAreNamed();
    void saveOutcomes_data();
    void saveOutcomes();
    void formWaitsForBothLists_data();
    void formWaitsForBothLists();

    void menuCodeReachesThePages();

private:
    // Returns a form that is shown and past its loading. Replies the form needs while loading must
    // be scripted before the call.
    std::unique_ptr<NewDailyCostPage> openForm(const QString &code)
    {
        auto page = std::make_unique<NewDailyCostPage>(code);
        page->resize(1083, 600);
        page->show();
        // On failure QTRY_VERIFY executes a bare return, which does not compile in a function that
        // returns a value, so a lambda takes it. A timeout is therefore recorded as a failure, but
        // the page is still returned and the caller goes on.
        [&] { QTRY_VERIFY(!page->isLoading()); }();
        return page;
    }
    // Gives the three required fields valid values and leaves the payment group as it is. The date
    // line is read-only, so its value has to come through the picker rather than by typing.
    void fill(NewDailyCostPage *page)
    {
        // The answer has to be in place before the click that asks for a date. The field then
        // shows it without leading zeros: 5 March 2024 becomes "2024-3-5", which is also the form
        // in which it is sent.
        DatePicker::setNextAnswer(QDate(2024, 3, 5));
        QTest::mouseClick(page->dateField()->lineEdit(), Qt::LeftButton);
        QTRY_COMPARE(page->dateField()->text(), "2024-3-5");
        type(page->causeField(), "Gas bottle");
        type(page->amountField(), "950");
    }
    DropdownTextFrom *input(NewDailyCostPage *page, PaymentInput which)
    {
        return page->payment()->dropdown(which);
    }
    void press(NewDailyCostPage *page)
    {
        QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    }

    // Set only between init and cleanup. A new one for each data row means that requests are
    // counted from zero, which the checks on first() and size() depend on.
    std::unique_ptr<Kit> kit_;
};

// The refused bodies have one faulty entry each, and the expected result is no value at all, not a
// shorter list.
void TestDailyCosts::decodesCosts_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");
    QTest::newRow("costs") << hotelCosts << true;
    QTest::newRow("fractional amount")
        << QByteArray(R"([{"id":1,"date":"2024-03-07","amount":12.5}])") << false;
    QTest::newRow("amount as text")
        << QByteArray(R"([{"id":1,"date":"2024-03-07","amount":"12"}])") << false;
    QTest::newRow("type as text")
        << QByteArray(R"([{"id":1,"type":"1","date":"2024-03-07","amount":12}])") << false;
    QTest::newRow("no date") << QByteArray(R"([{"id":1,"amount":12}])") << false;
    // An empty array is a successful decode with no entries, which differs from a body that cannot
    // be decoded.
    QTest::newRow("empty array") << QByteArray("[]") << true;
}

void TestDailyCosts::decodesCosts()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);
    const auto costs = alldailycost::allDailyCostFromJson(body);
    QCOMPARE(costs.has_value(), decodes);
    // The "[]" row decodes too but has no entry to look at. Index 1 needs two entries, so another
    // decodable row must bring at least two, with this same second one.
    if (decodes && !costs->isEmpty()) {
        // Comparing the dumped text checks the key order along with the values. "2024-11-20
        // 08:00:00" comes back as "2024-11-20", and the null cause stays null instead of turning
        // into an empty text.
        QCOMPARE(QString::fromStdString(costs->at(1).toJson().dump()),
            R"({"id":2,"hotel_id":1,"type":1,"date":"2024-11-20","amount":45,"cause":null})");
    }
}

void TestDailyCosts::listShowsItsCodesCosts()
{
    // The delay keeps the load open long enough for the busy flag and the spinner to be seen
    // before the reply ends it.
    kit_->service->reply("GET", costsPath, 200, restaurantCosts, delayed(100));
    AlldailycostPage page(QStringLiteral("2"));
    page.show();
    QVERIFY(page.isBusy());
    QVERIFY(page.spinner()->isVisibleTo(&page));
    QTRY_VERIFY(!page.isBusy());

    const RecordedRequest r = kit_->service->requests("GET", costsPath).first();
    // The department is chosen by the query alone; the path is the same for each code.
    QCOMPARE(r.rawQuery, "type=2");
    QCOMPARE(ownHeaders(r), (QStringList {"accept", "authorization"}));
    QCOMPARE(page.titleBar()->titleLabel()->text(), "All Daily Cost");
    DataTable *table = page.table();
    QCOMPARE(table->model()->columnCount(), 3); // no "Action"
    QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), "Date");
    QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), "Amount");
    QCOMPARE(table->model()->headerData(2, Qt::Horizontal).toString(), "Cause");
    // The service's "2024-03-08" is displayed without leading zeros.
    QCOMPARE(columnTexts(table, 0), QStringList {"2024-3-8"});
    QCOMPARE(columnTexts(table, 1), QStringList {"5600"});
    QCOMPARE(columnTexts(table, 2), QStringList {"Fish"});
    QVERIFY(table->tableModel()->isStriped());
    QCOMPARE(table->scrolling(), Qt::Horizontal);
}

// In the first row the hotel's reply is the slow one. In the others the hotel's list has loaded
// and the restaurant's load then fails, where the right outcome is an empty table and not the two
// hotel rows left standing.
void TestDailyCosts::listNeverShowsAnotherDepartment_data()
{
    QTest::addColumn<QString>("second"); // how the restaurant's load ends
    QTest::addColumn<QStringList>("dates"); // what the restaurant page shows in the end

    QTest::newRow("hotel reply comes after the restaurant page opened")
        << "late hotel" << QStringList {"2024-3-8"};
    QTest::newRow("restaurant load refused after the hotel list")
        << "refused" << QStringList {};
    QTest::newRow("restaurant load unreadable after the hotel list")
        << "not JSON" << QStringList {};
    QTest::newRow("restaurant load gets no reply after the hotel list")
        << "drop" << QStringList {};
}

// Opens the hotel's list, replaces it with the restaurant's, and checks that no hotel row gets
// through, neither from costs already held nor from a reply that arrives late.
void TestDailyCosts::listNeverShowsAnotherDepartment()
{
    QFETCH(QString, second);
    QFETCH(QStringList, dates);

    // The hotel's costs; in the first case they come only after the restaurant page has asked.
    const int hotelDelay = second == "late hotel" ? 300 : 0;
    // Both departments use the same method and path, so a single handler has to answer both and
    // decide by the query. It captures by value because it runs later, when the service receives a
    // request.
    kit_->service->replyWith("GET", costsPath, [second, hotelDelay](const RecordedRequest &r) {
        HttpResponse response;
        response.status = 200;
        if (r.queryItem("type") == "1") {
            response.body = hotelCosts;
            response.delayMs = hotelDelay;
            return response;
        }
        if (second == "late hotel") {
            response.body = restaurantCosts;
        } else if (second == "refused") {
            response.status = 500;
            response.body = R"({"message":"Server Error"})";
        } else if (second == "not JSON") {
            response.body = "<html>oops</html>";
        } else {
            response.drop = true;
        }
        return response;
    });

    auto hotel = std::make_unique<AlldailycostPage>(QStringLiteral("1"));
    hotel->show();
    // Without a delay the hotel's two rows must be in before the page goes, or there would be
    // nothing left over to show by mistake. With the 300 ms delay the wait is skipped, so the page
    // is destroyed while its request is still open.
    if (hotelDelay == 0)
        QTRY_COMPARE(hotel->table()->model()->rowCount(), 2);
    hotel.reset(); // the menu shows the restaurant's list in its place

    AlldailycostPage restaurant(QStringLiteral("2"));
    restaurant.show();
    QTRY_VERIFY(!restaurant.isBusy());
    if (hotelDelay > 0) {
        // Let the hotel's late reply arrive too.
        QTRY_COMPARE(kit_->service->requests("GET", costsPath).size(), 2);
        // The restaurant's reply has no delay and ends its load long before the hotel's 300 ms are
        // over. Without waiting for this console line, the checks below could pass simply because
        // the late reply had not come yet.
        QTRY_VERIFY(pagekit::consoleHas("costs of type 1 dropped"));
    }
    QCOMPARE(columnTexts(restaurant.table(), 0), dates);
    auto *holder = Registry::instance().get<DailyCostProvider>();
    // The provider is checked as well as the table, since a page opened later would read from it.
    // The expected count is 1 for the late hotel reply and 0 for the three failed loads.
    QCOMPARE(holder->costsFor("2").size(), dates.size());
}

// Follows one saved cost from the untouched form to the fields of the request, with the payment
// group left at its defaults.
void TestDailyCosts::costOnTheWire()
{
    kit_->service->reply("POST", costsPath, 200, R"({"message":"Cost Added"})");
    auto page = openForm(QStringLiteral("2"));
    QCOMPARE(page->titleBar()->titleLabel()->text(), "Daily Cost");
    QCOMPARE(page->dateField()->lineEdit()->placeholderText(), "Date");
    QVERIFY(page->dateField()->lineEdit()->isReadOnly());
    DropdownTextFrom *method = input(page.get(), PaymentInput::Method);
    QCOMPARE(method->name(), "Payment Method");
    // Cash is preselected, and the bank dropdown stays hidden until the method asks for it. The
    // fill helper does not touch the method, so Cash is what gets sent below.
    QCOMPARE(method->currentChoice(), std::optional<QString>("Cash"));
    QVERIFY(!input(page.get(), PaymentInput::Bank)->isVisibleTo(page.get()));

    fill(page.get());
    // Read after the fill, because it is the click on the date field that leaves a request with
    // the picker.
    const DatePicker::Options range = DatePicker::requests().last();
    QCOMPARE(range.initial, QDate(2024, 6, 1));
    QCOMPARE(range.first, QDate(1999, 1, 1));
    QCOMPARE(range.last, QDate(2050, 1, 1));

    press(page.get());
    // Checked straight after the click with no waiting: the flag must be on before the reply can
    // be handled.
    QVERIFY(page->isSaving());
    QTRY_VERIFY(!page->isSaving());
    const RecordedRequest r = kit_->service->requests("POST", costsPath).first();
    // The comparison covers the order of the fields too. A bank or mobile account that was not
    // chosen is sent as an empty field rather than left out.
    QCOMPARE(sentFields(r),
        (QStringList {"type=2", "date=2024-3-5", "cause=Gas bottle", "amount=950",
            "payment_method=Cash", "bank=", "mfs_payment_type="}));
    QCOMPARE(ownHeaders(r), (QStringList {"content-type", "accept", "authorization"}));
    QCOMPARE(notificationTexts(), QStringList {"floating: Cost Added"});
    // The form keeps its entries and nothing is loaded again.
    QCOMPARE(page->causeField()->text(), "Gas bottle");
    // A count of zero means little while a request may still be on its way, so the service is
    // allowed to settle first.
    settle(*kit_->service);
    QCOMPARE(kit_->service->requests("GET", costsPath).size(), 0);
}

// The picks are applied from left to right, and a dropdown must be visible when its turn comes, so
// "Method:Bank" has to stand before a "Bank:" pick.
void TestDailyCosts::paymentChoices_data()
{
    QTest::addColumn<QStringList>("picks"); // "Method:<m>", "Bank:<name>", "MFS:<name>"
    QTest::addColumn<QStringList>("payment"); // the last three fields sent

    QTest::newRow("Bank, no bank chosen")
        << QStringList {"Method:Bank"}
        << QStringList {"payment_method=Bank", "bank=", "mfs_payment_type="};
    // Changing the method hides the bank but does not clear it: BRAC Bank's id 4 is sent next to
    // Nagad's id 3.
    QTest::newRow("a bank, then MFS and an account: both ids")
        << QStringList {"Method:Bank", "Bank:BRAC Bank", "Method:MFS", "MFS:Nagad"}
        << QStringList {"payment_method=MFS", "bank=4", "mfs_payment_type=3"};
    // "#1": the second row of that text.
    QTest::newRow("two banks of one name: the first picked")
        << QStringList {"Method:Bank", "Bank:City Bank"}
        << QStringList {"payment_method=Bank", "bank=1", "mfs_payment_type="};
    // The number after "#" counts from zero, so "City Bank#1" is the last entry of the list, with
    // id 7; plain "City Bank" is the first, with id 1.
    QTest::newRow("two banks of one name: the second picked")
        << QStringList {"Method:Bank", "Bank:City Bank#1"}
        << QStringList {"payment_method=Bank", "bank=7", "mfs_payment_type="};
    QTest::newRow("a bank, then back to Cash: the bank still travels")
        << QStringList {"Method:Bank", "Bank:BRAC Bank", "Method:Cash"}
        << QStringList {"payment_method=Cash", "bank=4", "mfs_payment_type="};
}

void TestDailyCosts::paymentChoices()
{
    QFETCH(QStringList, picks);
    QFETCH(QStringList, payment);
    kit_->service->reply("POST", costsPath, 200, R"({"message":"Cost Added"})");
    auto page = openForm(QStringLiteral("1"));
    fill(page.get());
    for (const QString &p : picks) {
        const QString which = p.section(':', 0, 0);
        // Takes everything after the first colon, so "Bank:City Bank#1" gives "City Bank#1" with
        // the row mark still on it for pickRow.
        const QString text = p.section(':', 1);
        const PaymentInput in = which == "Method" ? PaymentInput::Method
            : which == "Bank"                     ? PaymentInput::Bank
                                                  : PaymentInput::MobileBank;
        QVERIFY(input(page.get(), in)->isVisibleTo(page.get()));
        QVERIFY2(pickRow(input(page.get(), in), text), qPrintable(p));
    }
    if (picks.first() == "Method:Bank") {
        DropdownTextFrom *bank = input(page.get(), PaymentInput::Bank);
        QCOMPARE(bank->name(), "Bank List");
        // The two entries of one name both stay in the menu, in the service's order; merging them
        // would make id 7 impossible to choose.
        QCOMPARE(menuItems(bank), (QStringList {"City Bank", "BRAC Bank", "City Bank"}));
    }
    press(page.get());
    QTRY_VERIFY(!page->isSaving());
    const RecordedRequest r = kit_->service->requests("POST", costsPath).first();
    // Type, date, cause and amount take indexes 0 to 3, so what is left from index 4 is the
    // payment group.
    QCOMPARE(sentFields(r).mid(4), payment);
}

// The first column is both the case to set up and the label by which the field is found
// afterwards.
void TestDailyCosts::emptyFieldsAreNamed_data()
{
    QTest::addColumn<QString>("empty");
    QTest::addColumn<QString>("why");
    QTest::newRow("date") << "Date" << "Enter Date";
    QTest::newRow("cause") << "Cause" << "Enter Cause";
    QTest::newRow("amount") << "Amount" << "Enter Amount";
}

void TestDailyCosts::emptyFieldsAreNamed()
{
    QFETCH(QString, empty);
    QFETCH(QString, why);
    auto page = openForm(QStringLiteral("1"));
    // The read-only date cannot be cleared by typing, so for that case the picker is simply not
    // used and the other two fields are typed by hand. The cause and amount cases fill the whole
    // form and then blank one field.
    if (empty != "Date")
        fill(page.get());
    else {
        type(page->causeField(), "Gas bottle");
        type(page->amountField(), "950");
    }
    if (empty == "Cause")
        type(page->causeField(), "");
    if (empty == "Amount")
        type(page->amountField(), "");
    press(page.get());
    // An empty field has to stop the save before it begins, so the flag must be off right after
    // the click.
    QVERIFY(!page->isSaving());
    TextFromPage *field = pagekit::field<TextFromPage>(page.get(), empty);
    QCOMPARE(field->errorText(), std::optional<QString>(why));
    QVERIFY(field->errorLine()->isVisibleTo(page.get()));
    settle(*kit_->service);
    QCOMPARE(kit_->service->requests("POST", costsPath).size(), 0);
}

void TestDailyCosts::saveOutcomes_data()
{
    QTest::addColumn<int>("status"); // 0: no reply
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("200 message") << 200 << QByteArray(R"({"message":"Cost Added"})")
                                 << QStringList {"floating: Cost Added"};
    QTest::newRow("422 errors text")
        << 422 << QByteArray(R"({"errors":"The amount must be an integer."})")
        << QStringList {"floating: The amount must be an integer."};
    // Errors given per field are written out as text without quotes: {"cause":["..."]} is shown as
    // {cause: [...]}.
    QTest::newRow("422 errors per field")
        << 422 << QByteArray(R"({"errors":{"cause":["The cause field is required."]}})")
        << QStringList {"floating: {cause: [The cause field is required.]}"};
    // A success that cannot be read: whether it was saved is not known either.
    QTest::newRow("not JSON") << 200 << QByteArray("<html>oops</html>")
                              << QStringList {"floating: " + crud::unreadableReplyText()};
    // The same unreadable body as in the row above gives another text, because status 500 already
    // says that the cost was refused.
    QTest::newRow("refused, not JSON") << 500 << QByteArray("<html>oops</html>")
                                       << QStringList {"floating: " + crud::refusedText(500)};
    // Whether the cost was recorded is not known: the user is told so.
    QTest::newRow("no reply") << 0 << QByteArray()
                              << QStringList {"floating: " + crud::noReplyText()};
}

// Whichever way the save ends, the form must leave its saving state, show exactly one notification
// and keep the typed amount for another try.
void TestDailyCosts::saveOutcomes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    if (status == 0)
        kit_->service->drop("POST", costsPath);
    else
        kit_->service->reply("POST", costsPath, status, body);
    auto page = openForm(QStringLiteral("3"));
    fill(page.get());
    press(page.get());
    QVERIFY(page->saveButton()->spinner()->isVisibleTo(page.get()));
    QTRY_VERIFY(!page->isSaving());
    QTRY_COMPARE(notificationTexts(), shown);
    QCOMPARE(page->amountField()->text(), "950");
}

// The mobile accounts are requested only after the banks have arrived. That is why a failed bank
// list gives 0 mobile requests and two empty menus, while a failed mobile list leaves the banks
// usable.
void TestDailyCosts::formWaitsForBothLists_data()
{
    QTest::addColumn<QString>("banksReply");
    QTest::addColumn<QString>("mobileReply");
    QTest::addColumn<QStringList>("bankItems");
    QTest::addColumn<QStringList>("mobileItems");
    QTest::addColumn<int>("mobileFetches");

    const QStringList bankNames {"City Bank", "BRAC Bank", "City Bank"};
    const QStringList mobileNames {"bKash", "Nagad"};
    QTest::newRow("both lists") << "ok" << "ok" << bankNames << mobileNames << 1;
    QTest::newRow("banks refused: no mobile request")
        << "refused" << "ok" << QStringList {} << QStringList {} << 0;
    QTest::newRow("banks unreachable") << "drop" << "ok" << QStringList {} << QStringList {} << 0;
    QTest::newRow("mobile banks refused") << "ok" << "refused" << bankNames << QStringList {} << 1;
    QTest::newRow("mobile banks not JSON") << "ok" << "not JSON" << bankNames << QStringList {} << 1;
}

void TestDailyCosts::formWaitsForBothLists()
{
    QFETCH(QString, banksReply);
    QFETCH(QString, mobileReply);
    QFETCH(QStringList, bankItems);
    QFETCH(QStringList, mobileItems);
    QFETCH(int, mobileFetches);

    // Scripts one list to succeed or to fail in the named way, replacing the working reply from
    // init. An unknown word falls through to a dropped request.
    const auto script = [this](const QString &path, const QString &how, const QByteArray &list) {
        // The mobile-money list comes late enough to see the flag on between the two replies.
        if (how == "ok")
            kit_->service->reply("GET", path, 200, list, delayed(path == "/api/banks" ? 60 : 300));
        else if (how == "refused")
            kit_->service->reply("GET", path, 500, R"({"message":"Server Error"})");
        else if (how == "not JSON")
            kit_->service->replyNotJson("GET", path);
        else
            kit_->service->drop("GET", path);
    };
    script("/api/banks", banksReply, banks);
    script("/api/mobile-banks", mobileReply, mobileBanks);

    NewDailyCostPage page(QStringLiteral("4"));
    page.show();
    auto *holder = Registry::instance().get<DailyCostProvider>();
    QVERIFY(holder->busy());
    QVERIFY(page.loadingSpinner()->isVisibleTo(&page));
    if (banksReply == "ok" && mobileReply == "ok") {
        // Still busy between the two replies.
        QTRY_COMPARE(kit_->service->requests("GET", "/api/mobile-banks").size(), 1);
        // The mobile request is sent once the banks' reply is in, and its own reply takes another
        // 300 ms. Seeing that request therefore places this check between the two replies, where a
        // flag cleared after the first list would be caught.
        QVERIFY(holder->busy());
    }
    // This must hold for the failing rows too: a list that cannot be loaded ends the waiting
    // instead of leaving the spinner on for good.
    QTRY_VERIFY(!holder->busy());
    QTRY_VERIFY(!page.isLoading());
    settle(*kit_->service);
    QCOMPARE(kit_->service->requests("GET", "/api/mobile-banks").size(), mobileFetches);

    // The method is picked first because it decides which of the two dropdowns is shown.
    QVERIFY(pick(input(&page, PaymentInput::Method), "Bank"));
    QCOMPARE(menuItems(input(&page, PaymentInput::Bank)), bankItems);
    QVERIFY(pick(input(&page, PaymentInput::Method), "MFS"));
    QCOMPARE(input(&page, PaymentInput::MobileBank)->name(), "Payments");
    QCOMPARE(menuItems(input(&page, PaymentInput::MobileBank)), mobileItems);
}

// Builds both pages by name as the menu does and checks that the code arrives as given. "9"
// belongs to none of the four departments and must still pass through.
void TestDailyCosts::menuCodeReachesThePages()
{
    kit_->service->reply("GET", costsPath, 200, QByteArray("[]"));
    for (const char *code : {"1", "4", "9"}) {
        // The built widget is owned here and destroyed at the end of each turn without being
        // shown. The three requests counted below still arrive, so building the list page is
        // enough to start its load, and destroying it does not call the request back.
        std::unique_ptr<QWidget> list(PageTable::instance().build(
            PageDescriptor {QStringLiteral("AlldailycostPage"), QString::fromLatin1(code)}));
        auto *listPage = qobject_cast<AlldailycostPage *>(list.get());
        QVERIFY(listPage);
        QCOMPARE(listPage->type(), QString::fromLatin1(code));
        std::unique_ptr<QWidget> form(PageTable::instance().build(
            PageDescriptor {QStringLiteral("NewDailyCostPage"), QString::fromLatin1(code)}));
        auto *formPage = qobject_cast<NewDailyCostPage *>(form.get());
        QVERIFY(formPage);
        QCOMPARE(formPage->type(), QString::fromLatin1(code));
    }
    // The code goes to the service unchanged, whatever it is. The three lists load at once, so
    // their requests may arrive in any order.
    QTRY_COMPARE(kit_->service->requests("GET", costsPath).size(), 3);
    QCOMPARE(
        kit_->service->queries("GET", costsPath), (QStringList {"type=1", "type=4", "type=9"}));
}

QTEST_MAIN(TestDailyCosts)
#include "tst_dailycosts.moc"
