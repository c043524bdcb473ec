// The hotel's own bank account: the record, its load and store, and the page's grid, refresh
// and update, against the test service.
#include "accounts/accounts.h"
#include "accounts/hotel_bank_info.h"
#include "accounts/hotelbankinfopage.h"
#include "accounts/hotelbankprovider.h"
#include "core/registry.h"
#include "support/pagekit.h"
#include "ui/crud.h"
#include "ui/notifications.h"
#include "ui/pagetable.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace pagekit;

namespace {

const QString bankInfoToken = QStringLiteral("tok-bankinfo-31f4");
const QString infoPath = QStringLiteral("/api/bank-info");
const QString storePath = QStringLiteral("/api/bank-info-store");
// Key order and the lack of spaces matter: decodesOneObject compares this text with the dumped
// record character by character.
const QByteArray account = R"({"bank":"City Bank","account_number":"1402-0098",)"
                           R"("contact_person":"Farhana","contact_number":"01711"})";

// The texts come in the page's field order: bank, account number, contact person, contact number.
// The tests below use the same order when they address a field by index 0 to 3.
QStringList texts(const HotelBankInfoPage &page)
{
    QStringList out;
    for (TextFromPage *field : page.fields())
        out.append(field->text());
    return out;
}

} // namespace

// Drives the bank info page against a scripted service. The page loads one record into four text
// fields, can load it again with "Refresh", and posts the four texts with "Update". A failed load
// replaces the form with a message, and much of the checking is about not sending a record that
// the service did not just deliver. Unlike the bank lists of the cost form, nothing is scripted in
// init, so each test sets its GET reply before it opens the page.
class TestHotelBankInfo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpProgram();
        initAccounts();
    }
    void init() { kit_ = std::make_unique<Kit>(bankInfoToken); }
    void cleanup() { kit_.reset(); }

    void decodesOneObject_data();
    void decodesOneObject();
    void loadOnTheWire();
    void loadOutcomes_data();
    void loadOutcomes();
    void refreshReplacesTypedText();
    void columnsFollowTheWindow_data();
    void columnsFollowTheWindow();
    void updateOnTheWire();
    void updateOutcomes_data();
    void updateOutcomes();
    void emptyFieldSendsNothing();

private:
    // Returns a page that has finished loading, whether the load succeeded or not. The width
    // decides the number of columns; the default gives two.
    std::unique_ptr<HotelBankInfoPage> openPage(int width = 1083)
    {
        auto page = std::make_unique<HotelBankInfoPage>();
        page->resize(width, 600);
        page->show();
        // The lambda takes the bare return that QTRY_VERIFY executes on failure, which this
        // function could not compile. After a timeout the page is still returned.
        [&] { QTRY_VERIFY(!page->isLoading()); }();
        return page;
    }

    std::unique_ptr<Kit> kit_;
};

void TestHotelBankInfo::decodesOneObject_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");
    QTest::newRow("four texts") << account << true;
    // Null and a missing key are both accepted and mean no value, while a value of the wrong kind,
    // such as a number for the account number, makes the whole record unreadable.
    QTest::newRow("nulls and missing keys") << QByteArray(R"({"bank":null})") << true;
    QTest::newRow("account number as a number") << QByteArray(R"({"account_number":1402})")
                                                << false;
    // The object inside is valid, but the service is expected to send one record and not a list of
    // them.
    QTest::newRow("an array") << QByteArray("[" + account + "]") << false;
    QTest::newRow("not JSON") << QByteArray("<html>") << false;
}

void TestHotelBankInfo::decodesOneObject()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);
    const auto info = hotel_bank_info::hotelBAnkinfoFromJson(body);
    QCOMPARE(info.has_value(), decodes);
    // The row with a null bank decodes as well but would not dump to the full account, so only a
    // record that names a bank is compared.
    if (info && info->bank) {
        QCOMPARE(QString::fromStdString(info->toJson().dump()), QString::fromUtf8(account));
    }
}

void TestHotelBankInfo::loadOnTheWire()
{
    // The delay leaves time to see the loading state before the reply arrives.
    kit_->service->reply("GET", infoPath, 200, account, delayed(100));
    HotelBankInfoPage page;
    page.show();
    QVERIFY(page.isLoading());
    QVERIFY(page.loadingSpinner()->isVisibleTo(&page));
    QVERIFY(page.loadingSpinner()->isColourCycling());
    QVERIFY(page.updateButton()->spinner()->isColourCycling());
    QTRY_VERIFY(!page.isLoading());

    const RecordedRequest r = kit_->service->requests("GET", infoPath).first();
    // A GET with a multipart body that holds no field.
    QCOMPARE(ownHeaders(r), (QStringList {"content-type", "accept", "authorization"}));
    QVERIFY(r.header("content-type").startsWith("multipart/form-data; boundary="));
    QVERIFY(r.parts.isEmpty());
    QCOMPARE(r.header("authorization"), "Bearer " + bankInfoToken.toUtf8());

    QCOMPARE(page.titleBar()->titleLabel()->text(), "Hotel Bank Info");
    QCOMPARE(texts(page), (QStringList {"City Bank", "1402-0098", "Farhana", "01711"}));
    QStringList labels;
    for (TextFromPage *field : page.fields())
        labels.append(field->name());
    // Labels and texts are compared in the same order, which ties each value to its caption:
    // "1402-0098" stands under "Account Number".
    QCOMPARE(labels,
        (QStringList {"Bank Name", "Account Number", "Contact Person", "Contact Number"}));
    QCOMPARE(page.refreshButton()->text(), "Refresh");
    QCOMPARE(page.updateButton()->button()->text(), "Update");
}

void TestHotelBankInfo::loadOutcomes_data()
{
    QTest::addColumn<int>("status"); // 0: no reply
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown"); // empty: the form is not offered

    // A null account number and the two missing contact keys all end up as empty fields, and the
    // form is still offered.
    QTest::newRow("nulls start empty")
        << 200 << QByteArray(R"({"bank":"Eastern","account_number":null})")
        << QStringList {"Eastern", "", "", ""};
    // The record an earlier visit loaded may be out of date: sent back by "Update", it would undo
    // whatever was changed since. A failed load says so instead.
    QTest::newRow("numeric account number")
        << 200 << QByteArray(R"({"bank":"Eastern","account_number":1402})") << QStringList();
    QTest::newRow("refused") << 500 << QByteArray(R"({"message":"Server Error"})")
                             << QStringList();
    QTest::newRow("no reply") << 0 << QByteArray() << QStringList();
}

// Loads a good record, visits the page again under changed replies, and checks that the second
// visit shows either the new record or the message, but not the first record.
void TestHotelBankInfo::loadOutcomes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    kit_->service->reply("GET", infoPath, 200, account);
    // The returned page is not kept, so it is destroyed at the end of this statement. Whatever
    // remains of the first record can only be held outside the page.
    openPage(); // an earlier visit
    if (status == 0)
        kit_->service->drop("GET", infoPath);
    else
        kit_->service->reply("GET", infoPath, status, body);
    kit_->service->reply("POST", "/api/bank-info-store", 200, R"({"message":"Saved"})");
    auto page = openPage();
    // A failed load is reported by the label in place of the form and not by a notification as
    // well.
    QVERIFY(Notifications::history().isEmpty());
    QCOMPARE(page->isUnavailable(), shown.isEmpty());
    if (!shown.isEmpty()) {
        QCOMPARE(texts(*page), shown);
        return;
    }
    QCOMPARE(page->unavailableLabel()->text(), HotelBankInfoPage::unavailableText);
    QVERIFY(!page->updateButton()->isVisible());
    // The button is hidden and cannot be clicked, so the check behind it is called directly. It
    // must refuse to send on its own, or the empty or outdated fields would overwrite the stored
    // account.
    page->validationchack();
    settle(*kit_->service);
    QCOMPARE(kit_->service->requests("POST", "/api/bank-info-store").size(), 0);
}

// Uses three replies in turn: the first fills the form, the second replaces both typed and
// untouched fields, and the third fails.
void TestHotelBankInfo::refreshReplacesTypedText()
{
    kit_->service->reply("GET", infoPath, 200, R"({"bank":"Old Bank"})");
    auto page = openPage();
    QCOMPARE(texts(*page), (QStringList {"Old Bank", "", "", ""}));

    type(page->fields().at(0), "Typed Bank");
    type(page->fields().at(3), "999");
    kit_->service->reply("GET", infoPath, 200, account, delayed(100));
    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    QVERIFY(!page->isLoading()); // no spinner for a refresh
    // With no loading flag during a refresh, the texts themselves are the sign that it is over.
    // The typed "999" must give way to "01711" just as "Typed Bank" gives way to "City Bank".
    QTRY_COMPARE(texts(*page), (QStringList {"City Bank", "1402-0098", "Farhana", "01711"}));

    // A refresh that fails says so in place of the form rather than leave values that may no
    // longer be the service's.
    kit_->service->reply("GET", infoPath, 500, R"({"message":"down"})");
    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    QTRY_VERIFY(page->isUnavailable());
    QCOMPARE(page->unavailableLabel()->text(), HotelBankInfoPage::unavailableText);
}

// 1340 and 1341 lie on the two sides of the switch: 1340 is the last width with two columns and
// 1341 the first with four.
void TestHotelBankInfo::columnsFollowTheWindow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("1340: two") << 1340 << 2;
    QTest::newRow("1341: four") << 1341 << 4;
    QTest::newRow("1083: two") << 1083 << 2;
}

void TestHotelBankInfo::columnsFollowTheWindow()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    kit_->service->reply("GET", infoPath, 200, account);
    auto page = openPage(width);
    QTRY_COMPARE(page->columns(), columns);
    // The fourth field stands in the first row with four columns, in the second with two.
    const QList<TextFromPage *> fields = page->fields();
    // The position is waited for because the layout may settle after the column count has changed.
    // With two columns the fields stand as 0 and 1 above 2 and 3; with four they share one row.
    QTRY_COMPARE(fields.at(3)->y() == fields.at(0)->y(), columns == 4);
    QCOMPARE(fields.at(2)->y() > fields.at(0)->y(), columns == 2);
}

// Changes a single field and checks that all four are posted, the untouched ones with the values
// that were loaded.
void TestHotelBankInfo::updateOnTheWire()
{
    kit_->service->reply("GET", infoPath, 200, account);
    kit_->service->reply("POST", storePath, 200, R"({"message":"Bank Info Updated"})");
    auto page = openPage();
    type(page->fields().at(1), "7777-1");
    QTest::mouseClick(page->updateButton()->button(), Qt::LeftButton);
    QVERIFY(page->updateButton()->isBusy());
    QTRY_VERIFY(!page->updateButton()->isBusy());

    const RecordedRequest r = kit_->service->requests("POST", storePath).first();
    QStringList fields;
    // Each part is turned into "name=value" so that one comparison covers names, values and order.
    for (const MultipartPart &part : r.parts)
        fields.append(QString::fromUtf8(part.name) + QLatin1Char('=') + part.text());
    QCOMPARE(fields,
        (QStringList {"bank=City Bank", "account_number=7777-1", "contact_person=Farhana",
            "contact_number=01711"}));
    QCOMPARE(ownHeaders(r), (QStringList {"content-type", "accept", "authorization"}));
    QCOMPARE(notificationTexts(), QStringList {"floating: Bank Info Updated"});
    // The fields keep their texts; nothing is loaded again.
    settle(*kit_->service);
    // The one GET is the load from opening the page; a second would mean that the update had read
    // the record back.
    QCOMPARE(kit_->service->requests("GET", infoPath).size(), 1);
    QCOMPARE(page->fields().at(1)->text(), "7777-1");
}

void TestHotelBankInfo::updateOutcomes_data()
{
    QTest::addColumn<int>("status"); // 0: no reply
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("200 message") << 200 << QByteArray(R"({"message":"Saved"})")
                                 << QStringList {"floating: Saved"};
    // A success that names no outcome: whether the account was stored is not known.
    QTest::newRow("200 without message")
        << 200 << QByteArray(R"({"status":1})")
        << QStringList {"floating: " + crud::unreadableReplyText()};
    QTest::newRow("422 errors text") << 422 << QByteArray(R"({"errors":"Not allowed"})")
                                     << QStringList {"floating: Not allowed"};
    // Errors given per field are shown as one text without quotes, and the field name stays in it.
    QTest::newRow("422 errors per field")
        << 422 << QByteArray(R"({"errors":{"bank":["The bank field is required."]}})")
        << QStringList {"floating: {bank: [The bank field is required.]}"};
    // A success that cannot be read: whether it was saved is not known either.
    QTest::newRow("not JSON") << 200 << QByteArray("<html>oops</html>")
                              << QStringList {"floating: " + crud::unreadableReplyText()};
    QTest::newRow("refused, not JSON") << 500 << QByteArray("<html>oops</html>")
                                       << QStringList {"floating: " + crud::refusedText(500)};
    // Whether the account was stored is not known: the user is told so.
    QTest::newRow("no reply") << 0 << QByteArray()
                              << QStringList {"floating: " + crud::noReplyText()};
}

// The full account is loaded first because one empty field would keep the update from being sent,
// and none of these outcomes could then occur.
void TestHotelBankInfo::updateOutcomes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    kit_->service->reply("GET", infoPath, 200, account);
    if (status == 0)
        kit_->service->drop("POST", storePath);
    else
        kit_->service->reply("POST", storePath, status, body);
    auto page = openPage();
    type(page->fields().at(1), "7777-1");
    QTest::mouseClick(page->updateButton()->button(), Qt::LeftButton);
    QVERIFY(page->updateButton()->isBusy());
    QTRY_VERIFY(!page->updateButton()->isBusy());
    QTRY_COMPARE(notificationTexts(), shown);
    // Whatever the outcome, the typed text stays for another try.
    QCOMPARE(page->fields().at(1)->text(), "7777-1");
}

// The reply names only the bank, so the other three fields start empty and "Update" must stop
// before it sends anything.
void TestHotelBankInfo::emptyFieldSendsNothing()
{
    kit_->service->reply("GET", infoPath, 200, R"({"bank":"City Bank"})");
    auto page = openPage();
    QTest::mouseClick(page->updateButton()->button(), Qt::LeftButton);
    QVERIFY(!page->updateButton()->isBusy());
    QVERIFY(!page->fields().at(0)->errorText());
    // An empty text inside the optional still marks the field as wrong, only without words. That
    // differs from the filled bank field above, whose optional holds nothing.
    QCOMPARE(page->fields().at(1)->errorText(), std::optional<QString>(QString()));
    settle(*kit_->service);
    QCOMPARE(kit_->service->requests("POST", storePath).size(), 0);
}

// The test class is defined in this source file, so the moc output included after this line is
// needed for its slots to be found and linked.
QTEST_MAIN(TestHotelBankInfo)
#include "tst_hotelbankinfo.moc"
