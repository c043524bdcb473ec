// Guide charges against the test service: the record, the holder's requests and replies, the
// list, and the two forms (what they send for each choice, and what they refuse to send).
#include "core/registry.h"
#include "support/pagekit.h"
#include "tour/allguidecharge.h"
#include "tour/alltourguidechargepage.h"
#include "tour/guidechargeformpage.h"
#include "tour/guidechargeprovider.h"
#include "tour/tourmanagement.h"
#include "ui/alert.h"
#include "ui/datatable.h"
#include "ui/dropdowntextfrom.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetable.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace pagekit;
using allguidecharge::AllGuideCharge;

namespace {

// init() gives this to the Kit, and sentTypeAndPackage() expects the same text after "Bearer " in
// the authorization header, so both sides have to read this one constant.
const QString token = QStringLiteral("tok-charges-7e21");

// Two guides named "Rahim", 1 and 4 ("Rahim#1" in the steps). "City" is package 9.
const QByteArray helperLists
    = R"({"guides":[{"id":1,"name":"Rahim"},{"id":2,"name":"Nasrin"},{"id":4,"name":"Rahim"}],)"
      R"("packages":[{"id":7,"name":"Hills"},{"id":9,"name":"City"}],"rooms":[]})";

// Some data rows are made from this text with replace(), for instance on "type":"Daily". A piece
// that no longer matches leaves the row as it is without any error, so a change of spacing or
// wording here has to be made in those rows too.
const QByteArray dailyRow = R"({"id":3,"hotel_id":"1","guide_id":"2","type":"Daily",)"
                            R"("tour_package_id":null,"charge":"1800","name":"Nasrin",)"
                            R"("package":null})";
// This is also the expected output of writesKeysInOrder(), byte for byte: a space added or a key
// moved breaks that test although the record still decodes. Package 9 is "City" in helperLists as
// well, so the row and the look-up agree.
const QByteArray cityRow = R"({"id":5,"hotel_id":"1","guide_id":"2","type":"Package",)"
                           R"("tour_package_id":9,"charge":"2200","name":"Nasrin",)"
                           R"("package":"City"})";
// The order counts. Tests that emit editClicked(1) or deleteClicked(1) mean the second row,
// cityRow, whose id is 5.
const QByteArray charges = "[" + dailyRow + "," + cityRow + "]";

// Wraps the object into an array of one, because the decoder refuses a bare object (see "an
// object, not an array" in decodes_data()).
AllGuideCharge rowOf(const QByteArray &object)
{
    // There is no check here: the optional is dereferenced and its first record taken, so the
    // caller has to pass an object that decodes.
    return allguidecharge::allGuideChargeFromJson("[" + object + "]")->first();
}

} // namespace

// Each test sets canned replies on the Kit's service, drives a form, the list page or the holder,
// and then compares the requests the service recorded with the notifications and fields shown. A
// test with a _data partner runs once for each data row, and QTest calls init() and cleanup()
// around every such run, so requests are counted from the start of that row.
class TestGuideCharges : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest runs this once, before the first init(). What is set up here is shared by all tests,
    // unlike the Kit, which is made anew for each.
    void initTestCase()
    {
        setUpProgram();
        initTour();
    }
    // The replies set here are defaults. A test that needs another answer calls reply(), drop() or
    // replyNotJson() again for the same method and path before the request goes out. The POST
    // paths ending in 3 and 5 belong to dailyRow and cityRow, the one without an id to the new
    // form.
    void init()
    {
        // The Kit has to come first: service() reads through kit_, which is null before this line.
        kit_ = std::make_unique<Kit>(token);
        service()->reply("GET", "/api/tour-helper-info", 200, helperLists);
        service()->reply("GET", "/api/tour-charges", 200, charges);
        for (const char *path : {"/api/tour-charges", "/api/tour-charges/3", "/api/tour-charges/5"})
            service()->reply("POST", path, 200, R"({"message":"Saved"})");
    }
    // The pages are locals of the test functions, so they are already destroyed when the Kit goes
    // here.
    void cleanup() { kit_.reset(); }

    void decodes_data();
    void decodes();
    void writesKeysInOrder();

    void formShowsItsPlaces();
    void sentTypeAndPackage_data();
    void sentTypeAndPackage();
    void missingChoiceSendsNothing_data();
    void missingChoiceSendsNothing();
    void pressWhileSendingSendsNothing();
    void lookupEndsItsSpinner_data();
    void lookupEndsItsSpinner();
    void secondOpeningWaitsForItsLookup();

    void replies_data();
    void replies();

    void listShowsCharges();
    void deletedRowStaysUntilReopened();
    void menuNamesOpenPages_data();
    void menuNamesOpenPages();

private:
    // Valid only between init() and cleanup(), since it goes through kit_ without a check.
    std::unique_ptr<TestService> &service() { return kit_->service; }
    // Looked up at each call, so no test keeps a pointer to a holder beyond its own Kit.
    GuideChargeProvider *holder() { return Registry::instance().get<GuideChargeProvider>(); }

    // A form once its look-up lists are there: new without a row, else the editor of `row`.
    template <class Page, class... Args> std::unique_ptr<Page> openForm(Args &&...args)
    {
        // The look-up starts with the page, and qWaitFor runs the event loop until isLoading()
        // turns false or the default timeout is over. On a timeout the page is dropped and the
        // caller gets null, which its own QVERIFY reports. QVERIFY cannot be used in here, because
        // it expands to a plain return and this function has a result.
        auto page = std::make_unique<Page>(std::forward<Args>(args)...);
        if (!QTest::qWaitFor([&] { return !page->isLoading(); }))
            page.reset();
        return page;
    }

    // The new form for an empty `row`, else the editor of the row.
    std::unique_ptr<GuideChargeFormPage> openFormFor(const QByteArray &row)
    {
        // A default QByteArray() in a data row therefore means "new form". Both kinds come back as
        // the shared base class, so one test body can play the same steps on either.
        if (row.isEmpty())
            return openForm<NewGuideChargePage>();
        return openForm<UpdateGuideChargePage>(rowOf(row));
    }

    std::unique_ptr<Kit> kit_;
};

// ---- The record --------------------------------------------------------------------------------

void TestGuideCharges::decodes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count"); // -1: the whole reply fails
    QTest::addColumn<QString>("package"); // as the pages show the first row's package

    QTest::newRow("every field") << QByteArray("[" + cityRow + "]") << 1 << "City";
    // Null and absent are the same to the decoder: both objects become records, the empty {}
    // included, which gives a count of 2.
    QTest::newRow("nulls and absent keys") << QByteArray(R"([{"package":null},{}])") << 2 << "";
    // The id may be the text "9" or the number 9. An object as package is not reduced to its name;
    // packageText() writes it out as {name: City}.
    QTest::newRow("package id as a number or a text, package as an object") << QByteArray(
        R"([{"tour_package_id":"9","package":{"name":"City"}},)"
        R"({"tour_package_id":9}])") << 2 << "{name: City}";
    QTest::newRow("package as a number") << QByteArray(R"([{"package":9}])") << 1 << "9";
    // Stricter than tour_package_id: one hotel_id of the wrong type fails the whole reply, hence
    // -1 and not a count of the remaining records.
    QTest::newRow("hotel id as a number") << QByteArray(R"([{"hotel_id":1}])") << -1 << "";
    QTest::newRow("id as text") << QByteArray(R"([{"id":"3"}])") << -1 << "";
    // Milder than a wrong hotel_id: only the record with the numeric charge goes. Two objects come
    // in and {} is left, so the count is 1 and the first package text is empty.
    QTest::newRow("a charge as a number is left out")
        << QByteArray(R"([{},{"charge":1800}])") << 1 << "";
    QTest::newRow("an object, not an array") << cityRow << -1 << "";
    QTest::newRow("not JSON") << QByteArray("<html>") << -1 << "";
}

void TestGuideCharges::decodes()
{
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    QFETCH(QString, package);

    const auto list = allguidecharge::allGuideChargeFromJson(body);
    // A failed decode becomes -1, which keeps it apart from a list that decoded but is empty and
    // would count 0. No data row expects 0, so once this comparison has passed, a list that exists
    // also has a first record.
    QCOMPARE(list ? int(list->size()) : -1, count);
    if (list)
        QCOMPARE(allguidecharge::packageText(list->first()), package);
}

void TestGuideCharges::writesKeysInOrder()
{
    // Decoding and writing back has to give the same bytes, which checks key order, values and
    // types together: 9 stays a number and "2200" stays a text.
    QCOMPARE(QString::fromStdString(rowOf(cityRow).toJson().dump()), QString::fromUtf8(cityRow));
    // A record without values still writes its eight keys, as null, instead of leaving them out.
    QCOMPARE(QString::fromStdString(AllGuideCharge {}.toJson().dump()),
        R"({"id":null,"hotel_id":null,"guide_id":null,"type":null,"tour_package_id":null,)"
        R"("charge":null,"name":null,"package":null})");
}

// ---- The forms ---------------------------------------------------------------------------------

void TestGuideCharges::formShowsItsPlaces()
{
    auto page = openForm<NewGuideChargePage>();
    QVERIFY(page);
    QCOMPARE(page->titleBar()->titleLabel()->text(), "New Guide Charge");
    QCOMPARE(page->saveButton()->button()->text(), "Save");
    // Both guides named Rahim must be listed. If equal names were merged, guide 4 could not be
    // picked.
    QCOMPARE(menuItems(page->guideField()), (QStringList {"Rahim", "Nasrin", "Rahim"}));
    QCOMPARE(menuItems(page->typeField()), (QStringList {"Daily", "Hourly", "Package"}));
    QCOMPARE(menuItems(page->packageField()), (QStringList {"Hills", "City"}));
    QCOMPARE(page->chargeField()->lineEdit()->placeholderText(), "Charge");
    // Lists the visible fields in child order, so the comparisons below check the order as well.
    // isVisibleTo() asks whether a field would show if the page did; isVisible() would be false
    // for all of them, because this page is never shown.
    const auto shown = [&page] {
        QStringList names;
        for (FormField *field : page->findChildren<FormField *>()) {
            if (field->isVisibleTo(page.get()))
                names.append(field->name());
        }
        return names;
    };
    // No type is picked yet, so Package is hidden. It appears with the type Package and goes again
    // with Hourly.
    QCOMPARE(shown(), (QStringList {"Guide", "Type", "Charge"}));
    QVERIFY(pick(page->typeField(), "Package"));
    QCOMPARE(shown(), (QStringList {"Guide", "Type", "Package", "Charge"}));
    QVERIFY(pick(page->typeField(), "Hourly"));
    QCOMPARE(shown(), (QStringList {"Guide", "Type", "Charge"}));

    // The editor starts with its row.
    auto editor = openForm<UpdateGuideChargePage>(rowOf(cityRow));
    QVERIFY(editor);
    QCOMPARE(editor->titleBar()->titleLabel()->text(), "Update Guide Charge");
    QCOMPARE(editor->saveButton()->button()->text(), "Save");
    QCOMPARE(editor->guideField()->currentChoice(), "Nasrin");
    QCOMPARE(editor->typeField()->currentChoice(), "Package");
    QCOMPARE(editor->packageField()->currentChoice(), "City");
    QVERIFY(editor->packageField()->isVisibleTo(editor.get()));
    QCOMPARE(editor->chargeField()->text(), "2200");
    // One request from the new form and one from the editor: a form asks for the lists itself,
    // even while another form that has them is still open.
    QCOMPARE(service()->requests("GET", "/api/tour-helper-info").size(), 2);
}

// Each row gives the start of a form, the picks in order and the fields expected in the POST. The
// charge and _method are not in the rows, because the test adds them itself.
void TestGuideCharges::sentTypeAndPackage_data()
{
    QTest::addColumn<QByteArray>("row"); // empty: the new form
    QTest::addColumn<QStringList>("steps"); // "Guide=...", "Type=...", "Package=..." picks;
                                            // "#1": the second row of that text
    QTest::addColumn<QStringList>("sent"); // empty: nothing sent
    QTest::addColumn<QString>("marked"); // the drop-down that says why nothing was sent

    // Guide 4 is the second Rahim. Rows that pick "Rahim#1" expect this id, which proves that the
    // id comes from the picked row and not from the first guide of that name.
    const QStringList rahim {"guide_id=4"};
    // Without "#1" the first Rahim is taken, which is id 1. A type other than Package sends
    // tour_package_id as an empty field; the field is not left out.
    QTest::newRow("new, the first Rahim, Daily")
        << QByteArray() << QStringList {"Guide=Rahim", "Type=Daily"}
        << QStringList {"guide_id=1", "type=Daily", "tour_package_id="} << "";
    QTest::newRow("new, Daily") << QByteArray() << QStringList {"Guide=Rahim#1", "Type=Daily"}
                                << (rahim + QStringList {"type=Daily", "tour_package_id="}) << "";
    QTest::newRow("new, Package, City")
        << QByteArray() << QStringList {"Guide=Rahim#1", "Type=Package", "Package=City"}
        << (rahim + QStringList {"type=Package", "tour_package_id=9"}) << "";
    // The new form sends a Package charge without a package, with an empty id and no mark on the
    // drop-down. The editor treats a missing package differently, see "update of a Package row
    // without a package".
    QTest::newRow("new, Package, nothing chosen")
        << QByteArray() << QStringList {"Guide=Rahim#1", "Type=Package"}
        << (rahim + QStringList {"type=Package", "tour_package_id="}) << "";
    // City is picked and then hidden by the change to Daily. Its 9 must not go out with the hidden
    // field.
    QTest::newRow("new, Package, City, then Daily")
        << QByteArray()
        << QStringList {"Guide=Rahim#1", "Type=Package", "Package=City", "Type=Daily"}
        << (rahim + QStringList {"type=Daily", "tour_package_id="}) << "";
    QTest::newRow("update of a Package row for City, untouched")
        << cityRow << QStringList {}
        << QStringList {"guide_id=2", "type=Package", "tour_package_id=9"} << "";
    // The row's own guide keeps its id when the look-up no longer lists it.
    QTest::newRow("update, guide gone from the look-up")
        << QByteArray(dailyRow).replace(R"("name":"Nasrin")", R"("name":"Karim")") << QStringList {}
        << QStringList {"guide_id=2", "type=Daily", "tour_package_id="} << "";
    // The row's own package keeps its id, whatever name the list now gives it.
    QTest::newRow("update of a Package row whose package is no longer listed")
        << QByteArray(cityRow).replace(R"("package":"City")", R"("package":"Old Town")")
        << QStringList {} << QStringList {"guide_id=2", "type=Package", "tour_package_id=9"}
        << "";
    // Only the package's name is null here; tour_package_id is still 9. The editor nevertheless
    // sends nothing and asks for a package.
    QTest::newRow("update of a Package row without a package")
        << QByteArray(cityRow).replace(R"("package":"City")", R"("package":null)") << QStringList {}
        << QStringList {} << "Package";
    // dailyRow has no package of its own, so the 9 can only come from picking City in the look-up
    // list.
    QTest::newRow("update of a Daily row, then Package, City")
        << dailyRow << QStringList {"Type=Package", "Package=City"}
        << QStringList {"guide_id=2", "type=Package", "tour_package_id=9"} << "";
    // The row's own package 9 has to be dropped as soon as the type is no longer Package.
    QTest::newRow("update of a Package row, then Hourly")
        << cityRow << QStringList {"Type=Hourly"}
        << QStringList {"guide_id=2", "type=Hourly", "tour_package_id="} << "";
}

void TestGuideCharges::sentTypeAndPackage()
{
    QFETCH(QByteArray, row);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, sent);
    QFETCH(QString, marked);

    std::unique_ptr<GuideChargeFormPage> page = openFormFor(row);
    QVERIFY(page);
    for (const QString &step : steps) {
        // Splits at the first "=": "Guide=Rahim#1" gives the field "Guide" and the choice
        // "Rahim#1". The second section has no end, so a further "=" would stay in the choice.
        const QString field = step.section(QLatin1Char('='), 0, 0);
        // The qualified name is needed, because the local string called field hides pagekit's
        // function.
        QVERIFY(pickRow(pagekit::field<DropdownTextFrom>(page.get(), field),
            step.section(QLatin1Char('='), 1)));
    }
    // The editor already has the charge of its row, and the expected fields below take it from the
    // record.
    if (row.isEmpty())
        type(page->chargeField(), "1500");
    press(page.get());
    // Some rows expect no request, and there is nothing to wait for in that case. Without settle()
    // an empty request list might just mean that the test looked too early.
    settle(*service());

    const std::optional<AllGuideCharge> edited
        = row.isEmpty() ? std::nullopt : std::optional<AllGuideCharge>(rowOf(row));
    // An update is a POST as well, told apart by the id in its path (5 for cityRow) and by the
    // field _method=put.
    const QString path = edited ? "/api/tour-charges/" + QString::number(*edited->id)
                                : QStringLiteral("/api/tour-charges");
    const QList<RecordedRequest> requests = service()->requests("POST", path);
    // With an empty `marked` all three drop-downs must be without a complaint. Otherwise the named
    // one alone says, for example, "Select Package".
    for (const QString name : {"Guide", "Type", "Package"}) {
        auto *field = pagekit::field<DropdownTextFrom>(page.get(), name);
        QCOMPARE(errorLine(page.get(), field), name == marked ? "Select " + name : "");
    }
    if (sent.isEmpty()) {
        QVERIFY(requests.isEmpty());
        QVERIFY(Notifications::history().isEmpty());
        return;
    }
    QCOMPARE(requests.size(), 1);
    // Fields are compared in the order they were sent: guide, type, package, charge and, for an
    // update, _method at the end.
    QStringList expected = sent;
    const QString charge = edited ? *edited->charge : QStringLiteral("1500");
    expected.append("charge=" + charge);
    if (edited)
        expected.append("_method=put");
    QCOMPARE(sentFields(requests.first()), expected);
    QCOMPARE(
        ownHeaders(requests.first()), (QStringList {"content-type", "accept", "authorization"}));
    QCOMPARE(requests.first().header("authorization"), "Bearer " + token);
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Saved"});
    // The form stays as it is, and nothing is loaded again.
    QCOMPARE(page->chargeField()->text(), charge);
    QCOMPARE(service()->requests("GET", "/api/tour-charges").size(), 0);
}

void TestGuideCharges::missingChoiceSendsNothing_data()
{
    QTest::addColumn<QByteArray>("row"); // empty: the new form
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("marked"); // the field marked; "Charge" is outlined, not worded

    QTest::newRow("new, no guide") << QByteArray() << QStringList {"Type=Daily"} << "Guide";
    QTest::newRow("new, no type") << QByteArray() << QStringList {"Guide=Nasrin"} << "Type";
    // The test types a charge before it plays the steps, so "Charge=" is what empties it again.
    // The other rows of the new form keep that charge and lack just the one choice they name.
    QTest::newRow("new, no charge")
        << QByteArray() << QStringList {"Guide=Nasrin", "Type=Daily", "Charge="} << "Charge";
    QTest::newRow("update, row without a type") << QByteArray(dailyRow).replace(R"("type":"Daily")",
        R"("type":null)") << QStringList {} << "Type";
    QTest::newRow("update, charge emptied") << dailyRow << QStringList {"Charge="} << "Charge";
}

void TestGuideCharges::missingChoiceSendsNothing()
{
    QFETCH(QByteArray, row);
    QFETCH(QStringList, steps);
    QFETCH(QString, marked);

    std::unique_ptr<GuideChargeFormPage> page = openFormFor(row);
    QVERIFY(page);
    if (row.isEmpty())
        type(page->chargeField(), "1500");
    for (const QString &step : steps) {
        const QString name = step.section(QLatin1Char('='), 0, 0);
        const QString value = step.section(QLatin1Char('='), 1);
        if (name == "Charge")
            type(page->chargeField(), value);
        else
            QVERIFY(pick(pagekit::field<DropdownTextFrom>(page.get(), name), value));
    }
    press(page.get());
    settle(*service());
    // Both paths are checked whichever form is open, so a form that posts to the other's address
    // is caught too. The update rows come from dailyRow, hence the 3.
    QVERIFY(service()->requests("POST", "/api/tour-charges").isEmpty());
    QVERIFY(service()->requests("POST", "/api/tour-charges/3").isEmpty());
    QVERIFY(Notifications::history().isEmpty());
    FormField *field = pagekit::field<FormField>(page.get(), marked);
    QVERIFY(field->isInvalid());
    // The charge has an error text too, but the line under the field is compared for the
    // drop-downs alone, since the charge is merely outlined.
    QCOMPARE(field->errorText(), marked == "Charge" ? "Enter Charge" : "Select " + marked);
    if (marked != "Charge")
        QCOMPARE(errorLine(page.get(), field), "Select " + marked);
}

void TestGuideCharges::pressWhileSendingSendsNothing()
{
    auto page = openForm<NewGuideChargePage>();
    QVERIFY(page);
    QVERIFY(pick(page->guideField(), "Nasrin"));
    QVERIFY(pick(page->typeField(), "Hourly"));
    type(page->chargeField(), "300");
    // The held reply keeps the first request running until release(), so the second press surely
    // falls into that time, however fast or slow the machine is.
    service()->reply("POST", "/api/tour-charges", 422, R"({"error":"Already set"})", heldReply());
    press(page.get());
    // Without this wait the second press could come before the first request has reached the
    // service, and the count of 1 below would prove less.
    QVERIFY(service()->waitForRequests("POST", "/api/tour-charges", 1));
    press(page.get());
    settle(*service());
    QCOMPARE(service()->requests("POST", "/api/tour-charges").size(), 1);
    // The button shows its spinner while the request runs.
    QVERIFY(page->saveButton()->spinner()->isVisibleTo(page.get()));
    QVERIFY(!page->saveButton()->button()->isVisibleTo(page.get()));
    QCOMPARE(service()->release("POST", "/api/tour-charges"), 1);
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Already set"});
    // Afterwards a press sends again, the same fields.
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", "/api/tour-charges", 2));
    const QList<RecordedRequest> sent = service()->requests("POST", "/api/tour-charges");
    QCOMPARE(sentFields(sent.at(1)), sentFields(sent.at(0)));
}

void TestGuideCharges::lookupEndsItsSpinner_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("heldBefore"); // look-up lists from an earlier form
    // Four failures, each with and without lists from an earlier form, make eight rows. addRow()
    // formats its name like printf, hence the "%s".
    for (const char *failure : {"no reply", "not JSON", "undecodable", "refused"}) {
        QTest::addRow("%s", failure) << failure << false;
        QTest::addRow("%s, lists held", failure) << failure << true;
    }
}

void TestGuideCharges::lookupEndsItsSpinner()
{
    QFETCH(QString, failure);
    QFETCH(bool, heldBefore);

    // The form is a temporary and gone after this statement, but the lists it loaded stay with the
    // holder. That is the state the "lists held" rows need.
    if (heldBefore)
        QVERIFY(openForm<NewGuideChargePage>());
    const QString path = "/api/tour-helper-info";
    // The failure is set only now, so that the form opened above still got good lists.
    // "undecodable" is valid JSON whose guide id is a text instead of a number.
    if (failure == "no reply")
        service()->drop("GET", path);
    else if (failure == "not JSON")
        service()->replyNotJson("GET", path);
    else if (failure == "undecodable")
        service()->reply("GET", path, 200, R"({"guides":[{"id":"1"}],"packages":[],"rooms":[]})");
    else
        service()->reply("GET", path, 500, R"({"message":"Server Error"})");

    UpdateGuideChargePage page(rowOf(dailyRow));
    // The form and the holder each have a loading flag. Both must be on at once and go off after
    // any of the failures, or a spinner would turn for good.
    QVERIFY(page.isLoading());
    QVERIFY(holder()->isLoading());
    QTRY_VERIFY(!page.isLoading());
    QTRY_VERIFY(!holder()->isLoading());
    // The form says it cannot be shown, also with the lists an earlier form loaded held: they may
    // be out of date (a guide deleted since would be sent).
    if (heldBefore)
        QCOMPARE(menuItems(page.guideField()), (QStringList {"Rahim", "Nasrin", "Rahim"}));
    QVERIFY(page.isUnavailable());
    QVERIFY(page.unavailableLabel()->isVisibleTo(&page));
    QCOMPARE(page.unavailableLabel()->text(), "The guides and packages could not be loaded.");
    QVERIFY(Notifications::history().isEmpty());
    // The row itself has a guide, a type and a charge, so it is the failed look-up alone that
    // keeps this press from sending.
    press(&page);
    settle(*service());
    QCOMPARE(service()->requests("POST", "/api/tour-charges/3").size(), 0);
}

void TestGuideCharges::secondOpeningWaitsForItsLookup()
{
    QVERIFY(openForm<NewGuideChargePage>());
    service()->reply("GET", "/api/tour-helper-info", 200,
        R"({"guides":[{"id":2,"name":"Nasrin"}],"packages":[],"rooms":[]})", heldReply());
    NewGuideChargePage page;
    // Counted from the start of the test: the first form's request and this page's own. The reply
    // to the second is still held.
    QVERIFY(service()->waitForRequests("GET", "/api/tour-helper-info", 2));
    settle(*service());
    // The holder already has three guides from the first form, yet the page goes on loading until
    // its own reply is there.
    QVERIFY(page.isLoading());
    QCOMPARE(service()->release("GET", "/api/tour-helper-info"), 1);
    QTRY_VERIFY(!page.isLoading());
    // The new list replaces the old one; the two Rahims of the first look-up are gone.
    QCOMPARE(menuItems(page.guideField()), QStringList {"Nasrin"});
}

// ---- The holder's replies ---------------------------------------------------------------------

void TestGuideCharges::replies_data()
{
    // The shared helper makes the rows and their columns. The names passed here have to match the
    // texts replies() compares `operation` with, because its last branch takes whatever is neither
    // "new" nor "update" as a delete.
    addMessageOrErrorReplyRows({"new", "update", "delete"});
}

void TestGuideCharges::replies()
{
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    QFETCH(bool, readable);
    // A reply that cannot be read changes nothing and notifies nobody (its status is still shown).
    const bool unreadable = !readable;

    const QByteArray method = operation == "delete" ? "DELETE" : "POST";
    const QString path = operation == "new" ? "/api/tour-charges" : "/api/tour-charges/5";
    service()->reply(method, path, status, body);
    QWidget page;
    // The spy has to exist before the operation starts, or a signal sent early would not be
    // counted.
    QSignalSpy notified(holder(), &ChangeNotifier::changed);
    bool done = false;
    // Ignores the outcome on purpose of the wait: it fires for refused and unreadable replies as
    // well, so QTRY_VERIFY(done) ends in every row.
    const auto finished = [&done](crud::Outcome) { done = true; };
    if (operation == "new")
        holder()->newguidecharge("1", "Daily", "", "100", &page, finished);
    else if (operation == "update")
        holder()->updateguidecharge(5, "1", "Package", "9", "100", &page, finished);
    else
        holder()->deleteguidecharge(5, &page, finished);
    QTRY_VERIFY(done);
    const QList<RecordedRequest> sent = service()->requests(method, path);
    QCOMPARE(sent.size(), 1);
    if (operation == "delete") {
        QVERIFY(sent.first().body.isEmpty());
        QCOMPARE(ownHeaders(sent.first()), (QStringList {"accept", "authorization"}));
    }
    QCOMPARE(notificationTexts(), shown);
    // A refusal that can be read counts as a change like a success does. Only whether the reply
    // can be read decides between 1 and 0.
    QCOMPARE(notified.size(), unreadable ? 0 : 1);
    // Nothing is loaded again.
    QCOMPARE(service()->requestCount(), 1);
}

// ---- The list ----------------------------------------------------------------------------------

void TestGuideCharges::listShowsCharges()
{
    // The added third row lacks a name and a charge and has an object as package, so it shows that
    // missing values give empty cells and that the object is written out as {name: Lake}.
    service()->reply("GET", "/api/tour-charges", 200,
        "[" + dailyRow + "," + cityRow + R"(,{"id":9,"type":"Package","package":{"name":"Lake"}}])");
    AllTourGuideChargepage page;
    QVERIFY(page.isBusy());
    QTRY_COMPARE(page.table()->model()->rowCount(), 3);
    QTRY_VERIFY(!page.isBusy());
    QCOMPARE(page.titleBar()->titleLabel()->text(), "Guide Charge");
    QCOMPARE(
        headerTexts(page.table()), (QStringList {"Name", "type", "Package", "Charge", "Action"}));
    QCOMPARE(page.table()->horizontalHeader()->height(), 30);
    QCOMPARE(page.table()->headerColor(), QColor(Qt::white));
    QVERIFY(!page.table()->tableModel()->isStriped());
    QCOMPARE(columnTexts(page.table(), 0), (QStringList {"Nasrin", "Nasrin", ""}));
    QCOMPARE(columnTexts(page.table(), 1), (QStringList {"Daily", "Package", "Package"}));
    QCOMPARE(columnTexts(page.table(), 2), (QStringList {"", "City", "{name: Lake}"}));
    QCOMPARE(columnTexts(page.table(), 3), (QStringList {"1800", "2200", ""}));
    // Edit shows the row's editor in the inner slot, with the row.
    Q_EMIT page.table()->editClicked(1);
    // Emitting the table's signal has the effect of a click on Edit in row 1. The page passes on
    // the whole record, not just its id, and the last comparison checks it against cityRow.
    const PageDescriptor shown = Registry::instance().get<PagecontrollerProvider>()->innerCurrent();
    QCOMPARE(shown.name, "UpdateGuideChargePage");
    QCOMPARE(shown.record<AllGuideCharge>(), std::optional<AllGuideCharge>(rowOf(cityRow)));
}

void TestGuideCharges::deletedRowStaysUntilReopened()
{
    auto page = std::make_unique<AllTourGuideChargepage>();
    QTRY_COMPARE(page->table()->model()->rowCount(), 2);
    // Held back so that the alert can be seen to close while the answer is still out.
    service()->reply("DELETE", "/api/tour-charges/5", 200, R"({"message":"Deleted"})", heldReply());
    AlertSeam::setNextAnswer(true);
    Q_EMIT page->table()->deleteClicked(1);
    QCOMPARE(AlertSeam::history().last().title, "ALERT");
    // The alert closes before the reply.
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    QVERIFY(service()->waitForRequests("DELETE", "/api/tour-charges/5", 1));
    QCOMPARE(service()->release("DELETE", "/api/tour-charges/5"), 1);
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Deleted"});
    settle(*service());
    // The one GET is from opening the page. Neither the delete nor its reply loads the list again,
    // which is why the row count stays at 2.
    QCOMPARE(service()->requests("GET", "/api/tour-charges").size(), 1);
    QCOMPARE(page->table()->model()->rowCount(), 2);

    page.reset();
    // From now on the service lists only the Daily row. The new page gets there once its own load
    // has come in, hence QTRY_COMPARE below.
    service()->reply("GET", "/api/tour-charges", 200, "[" + dailyRow + "]");
    page = std::make_unique<AllTourGuideChargepage>();
    QTRY_COMPARE(page->table()->model()->rowCount(), 1);
}

void TestGuideCharges::menuNamesOpenPages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("className");
    for (const char *page : {"NewGuideChargePage", "AllTourGuideChargepage"})
        QTest::newRow(page) << page << QVariant() << page;
    QTest::newRow("UpdateGuideChargePage")
        << "UpdateGuideChargePage" << QVariant::fromValue(rowOf(cityRow))
        << "UpdateGuideChargePage";
    // An id is not enough to open the editor, which needs the whole record. build() then returns a
    // QLabel in its place.
    QTest::newRow("UpdateGuideChargePage with an id only")
        << "UpdateGuideChargePage" << QVariant(5) << "QLabel";
    // The update is sent to a path with the row's id in it, so a record without an id gets the
    // label too.
    QTest::newRow("UpdateGuideChargePage for a row without an id")
        << "UpdateGuideChargePage" << QVariant::fromValue(rowOf(R"({"type":"Daily"})")) << "QLabel";
}

void TestGuideCharges::menuNamesOpenPages()
{
    QFETCH(QString, name);
    QFETCH(QVariant, argument);
    QFETCH(QString, className);
    // build() returns a plain pointer; the unique_ptr takes it over and deletes the page at the
    // end of the test.
    std::unique_ptr<QWidget> page(PageTable::instance().build({name, argument}));
    QCOMPARE(QString::fromLatin1(page->metaObject()->className()), className);
}

// Makes the main() that runs the class. As the class is declared in a .cpp file, its moc output
// has to be included below, or its meta-object would be missing when linking.
QTEST_MAIN(TestGuideCharges)
#include "tst_guidecharges.moc"
