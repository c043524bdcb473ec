// House rules: the record, the holder's requests and the page, against the test service.

#include "hotelsetuptestkit.h"

#include "hotel/hotelrulespage.h"
#include "hotel/hotelrulesprovider.h"
#include "ui/crud.h"
#include "ui/pagetitlebar.h"

using namespace hotelsetuptest;
using hotelrules::HotelRules;

namespace {

const QString rulesPath = QStringLiteral("/api/rules");
// The trailing 4 is the "id" carried by the records below; a POST counted on this path therefore
// also proves that the page took the id from the record it loaded.
const QString rulesUpdatePath = QStringLiteral("/api/rules/update/4");

// decode() compares this byte for byte with the re-encoded record, so key order, the absence of
// spaces and the unquoted 2500 all matter. Changing a value here also means changing the "whole"
// list and the deposit check.
const QByteArray fullRecord
    = R"({"id":4,"hotel_id":1,"minimum_stay":"1 night","security":"On Site",)"
      R"("on_site_staff":"Yes","house_keeping":"Additional Fee",)"
      R"("house_keeping_frequency":"Weekly",)"
      R"("front_desk":"24-hour staffing","extra_people":"No Charge","security_deposite":2500,)"
      R"("cancellation":"Easy"})";

// Kept in page order, which is also the order of the nine posted fields: label 7, "Security
// Deposit", lines up with security_deposite at index 7 of the request.
const QStringList labels = {"Minimum stay", "Security", "On site staff", "Housekeeping",
    "Housekeeping frequency", "Front desk", "Extra People", "Security Deposit", "Cancellation"};

} // namespace

// Each test scripts the service's replies first, then builds a page, acts on it and checks both
// the widgets and the requests that the service recorded.
class TestHotelRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpProgram(); }
    // Qt Test runs init() and cleanup() around every data row, not just every function. The exact
    // request counts below rely on each row starting with a fresh kit.
    void init() { kit_ = std::make_unique<Kit>(); }
    void cleanup() { kit_.reset(); }

    void decode_data();
    void decode();

    void formShowsAndSendsTheRecord_data();
    void formShowsAndSendsTheRecord();
    void picksAndTypingAreSent();
    void updateReplies_data();
    void updateReplies();
    void neverLoadedIsSaidSo_data();
    void neverLoadedIsSaidSo();
    void laterFailedLoadOffersNoEarlierRecord();

private:
    // Script the GET reply before calling this, because the page begins loading as soon as it is
    // constructed.
    std::unique_ptr<HotelRulesPage> openPage();
    // Set only between init() and cleanup(). Pages are locals of the test functions, so they are
    // destroyed before the kit is.
    std::unique_ptr<Kit> kit_;
};

void TestHotelRules::decode_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::newRow("whole record") << fullRecord << true;
    QTest::newRow("empty object: every value absent") << QByteArray("{}") << true;
    QTest::newRow("deposit as text") << QByteArray(R"({"security_deposite":"2500"})") << false;
    // The deposit must be a whole JSON number: 2500 decodes, while 25.5 fails the entire record
    // instead of being rounded.
    QTest::newRow("deposit as a fraction") << QByteArray(R"({"security_deposite":25.5})") << false;
    QTest::newRow("rule as a number") << QByteArray(R"({"security":1})") << false;
    QTest::newRow("a list, not an object") << QByteArray("[]") << false;
}

void TestHotelRules::decode()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    const std::optional<HotelRules> rules = hotelrules::hotelRulesFromJson(body);
    QCOMPARE(rules.has_value(), ok);
    // Only the full record can make the round trip exactly; "{}" also decodes, but has no values
    // worth comparing.
    if (ok && body == fullRecord) {
        QCOMPARE(rules->securityDeposite, 2500);
        // Written back with the same keys in the same order.
        QCOMPARE(jsonBytes(rules->toJson()), fullRecord);
    }
}

std::unique_ptr<HotelRulesPage> TestHotelRules::openPage()
{
    auto page = std::make_unique<HotelRulesPage>();
    // On failure QTRY_VERIFY executes a bare return, which would not compile in a function
    // returning a pointer. The lambda gives it a void scope, so after a timeout the test is marked
    // failed but the caller still receives the page.
    [&] { QTRY_VERIFY(!page->isLoading()); }();
    return page;
}

// Every record here has an id, since the update needs one. A deposit of 0 is shown and sent as
// "0", whereas an absent or null one becomes an empty text, so zero must not be treated as
// missing.
void TestHotelRules::formShowsAndSendsTheRecord_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("shown"); // the nine controls, in page order
    QTest::addColumn<QStringList>("sent"); // the nine fields sent by an untouched form

    const QStringList whole = {"1 night", "On Site", "Yes", "Additional Fee", "Weekly",
        "24-hour staffing", "No Charge", "2500", "Easy"};
    QTest::newRow("untouched form sends the record") << fullRecord << whole << whole;
    // A text outside the two options is shown and goes back as it came.
    QTest::newRow("value outside the options")
        << QByteArray(R"({"id":4,"minimum_stay":"3 nights","security":"Guards",)"
                      R"("security_deposite":0,"cancellation":"Flexible"})")
        << QStringList {"3 nights", "Guards", "", "", "", "", "", "0", "Flexible"}
        << QStringList {"3 nights", "Guards", "", "", "", "", "", "0", "Flexible"};
    // Nothing is ever written back as the word "null".
    QTest::newRow("absent and null values start empty")
        << QByteArray(R"({"id":4,"security":null,"security_deposite":null})")
        << QStringList(9, QString()) << QStringList(9, QString());
}

void TestHotelRules::formShowsAndSendsTheRecord()
{
    QFETCH(QByteArray, record);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, sent);
    kit_->service->reply("GET", rulesPath, 200, record);
    kit_->service->reply("POST", rulesUpdatePath, 200, R"({"message":"Updated"})");

    auto page = openPage();
    QVERIFY(page->showsForm());
    QCOMPARE(page->titleBar()->titleLabel()->text(), "House Rules");
    QVERIFY(!page->titleBar()->backButton());
    QCOMPARE(page->saveButton()->button()->text(), "Update");
    QCOMPARE(formFieldNames(page->form()), labels);
    QStringList current;
    for (FormField *f : page->form()->fields()) {
        if (auto *d = qobject_cast<DropdownTextFrom *>(f))
            current.append(d->currentChoice().value_or("<none>"));
        else
            current.append(qobject_cast<TextFromPage *>(f)->text());
    }
    QCOMPARE(current, shown);
    // The option text is also the value posted, as picksAndTypingAreSent() checks, so its exact
    // spelling is part of what the service receives.
    QCOMPARE(
        page->ruleFields().at(0)->options().items, (QStringList {"1 night", "More Then 1 nigth"}));

    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", rulesUpdatePath).size(), 1);
    const RecordedRequest r = kit_->service->requests("POST", rulesUpdatePath).first();
    // Compares order as well as names. The tenth field, "_method", has the value "put": the update
    // travels as a POST that names the intended method in its body.
    QCOMPARE(fieldNames(r),
        (QStringList {"minimum_stay", "security", "on_site_staff", "house_keeping",
            "house_keeping_frequency", "front_desk", "extra_people", "security_deposite",
            "cancellation", "_method"}));
    QStringList values;
    for (const auto &[name, value] : r.formFields())
        values.append(value);
    QCOMPARE(values, sent + QStringList {"put"});
    QVERIFY(r.header("content-type").startsWith("multipart/form-data"));
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    QCOMPARE(r.header("accept"), "application/json");
    QVERIFY(r.parts.size() == 10);
}

void TestHotelRules::picksAndTypingAreSent()
{
    kit_->service->reply("GET", rulesPath, 200, fullRecord);
    kit_->service->reply("POST", rulesUpdatePath, 200, R"({"message":"Updated"})");
    auto page = openPage();
    QVERIFY(pick(page->ruleFields().at(0), "More Then 1 nigth"));
    // ruleFields() leaves out the deposit, so cancellation is index 7 here but index 8 among the
    // sent fields, where the deposit takes index 7.
    QVERIFY(pick(page->ruleFields().at(7), "Strict"));
    type(page->depositField(), "");
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", rulesUpdatePath).size(), 1);
    const QStringList sent = sentFields(kit_->service->requests("POST", rulesUpdatePath).first());
    QCOMPARE(sent.at(0), "minimum_stay=More Then 1 nigth");
    // An empty deposit is accepted and goes as "".
    QCOMPARE(sent.at(7), "security_deposite=");
    QCOMPARE(sent.at(8), "cancellation=Strict");
}

void TestHotelRules::updateReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("updated") << 200 << QByteArray(R"({"message":"Hotel Rules Updated"})")
                             << QStringList {"floating: Hotel Rules Updated"};
    // When the reply has "errors", those are displayed in place of its message: "invalid" does not
    // appear in the expected text.
    QTest::newRow("refused: its errors are shown")
        << 422
        << QByteArray(R"({"message":"invalid","errors":{"security_deposite":["not a number"]}})")
        << QStringList {"floating: {security_deposite: [not a number]}"};
    QTest::newRow("no JSON") << 500 << QByteArray("<html>")
                             << QStringList {"floating: " + crud::refusedText(500)};
}

void TestHotelRules::updateReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    kit_->service->reply("GET", rulesPath, 200, fullRecord);
    ReplyOptions slow;
    // Keeps the first save unanswered long enough for the second click and the direct call to
    // happen while it is still running.
    slow.delayMs = 200;
    kit_->service->reply("POST", rulesUpdatePath, status, body, slow);

    auto page = openPage();
    QVERIFY(pick(page->ruleFields().at(1), "None"));
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    // The button turns into a spinner at once: a second press sends nothing more.
    QVERIFY(page->isSaving());
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    // Goes round the button, so the single request counted below shows that the page itself
    // refuses a second save, not merely that the button is inactive.
    page->validationchack();
    QTRY_VERIFY(!page->isSaving());
    QCOMPARE(kit_->service->requests("POST", rulesUpdatePath).size(), 1);
    QTRY_COMPARE(notificationTexts(), shown);
    // No reload: the page keeps the values just chosen.
    QCOMPARE(kit_->service->requests("GET", rulesPath).size(), 1);
    // Checked for every row, so a refused or unreadable reply must leave the choice "None" in
    // place just as a successful one does.
    QCOMPARE(page->ruleFields().at(1)->currentChoice(), "None");
}

void TestHotelRules::neverLoadedIsSaidSo_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("refused") << 500 << QByteArray(R"({"message":"Server Error"})");
    QTest::newRow("not a record") << 200 << QByteArray(R"({"security_deposite":"x"})");
    // Unlike the row above, this body has no wrongly typed value; it is turned down because there
    // is no id to build the update path from.
    QTest::newRow("a record without id") << 200 << QByteArray(R"({"security":"None"})");
    QTest::newRow("no reply") << 0 << QByteArray();
}

void TestHotelRules::neverLoadedIsSaidSo()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    // Status 0 is this test's own marker for a request that gets no answer at all; it is never
    // sent as a reply.
    if (status == 0)
        kit_->service->drop("GET", rulesPath);
    else
        kit_->service->reply("GET", rulesPath, status, body);
    // Built directly instead of through openPage(), which waits for loading to end and would hide
    // the initial loading state checked next.
    HotelRulesPage page;
    QVERIFY(page.isLoading());
    QTRY_VERIFY(!page.isLoading());
    QVERIFY(!page.showsForm());
    // The page itself is never shown, so isVisible() would be false for any child; isVisibleTo()
    // asks whether the label would appear if the page did.
    QVERIFY(page.unavailableLabel()->isVisibleTo(&page));
    QCOMPARE(page.unavailableLabel()->text(), "House rules could not be loaded");
    page.validationchack();
    // Lets pending events run once, so that a request queued by the call above has a chance to go
    // out before the count is taken.
    QTest::qWait(0);
    QCOMPARE(kit_->service->requests("POST", rulesUpdatePath).size(), 0);
}

void TestHotelRules::laterFailedLoadOffersNoEarlierRecord()
{
    // The record an earlier visit loaded may be out of date: sent back by "Update", it would undo
    // whatever was changed since. Only this visit's own load fills the form.
    kit_->service->reply("GET", rulesPath, 200, fullRecord);
    // The first page loads the full record successfully and is destroyed at once; anything that
    // outlives it must not reach the second page.
    openPage().reset();
    kit_->service->reply("GET", rulesPath, 500, R"({"message":"Server Error"})");
    HotelRulesPage page;
    QTRY_VERIFY(!page.isLoading());
    QVERIFY(!page.showsForm());
    QCOMPARE(page.unavailableLabel()->text(), "House rules could not be loaded");
    // The service's own message goes to the console, while the label keeps its fixed wording.
    QTRY_VERIFY(consoleHas("Server Error"));
    page.validationchack();
    pagekit::settle(*kit_->service);
    QCOMPARE(kit_->service->requests("POST", rulesUpdatePath).size(), 0);
}

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it;
// otherwise its meta-object code would be missing at link time.
QTEST_MAIN(TestHotelRules)
#include "tst_hotelrules.moc"
