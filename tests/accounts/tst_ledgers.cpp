// The bank and mobile-money ledgers: their records, the holder's requests and the six pages,
// against the test service.
#include "accounts/accounts.h"
#include "accounts/allbanktransitionpage.h"
#include "accounts/allmobilebanktransitionpage.h"
#include "accounts/banktransition.h"
#include "accounts/banktransitionprovider.h"
#include "accounts/mobiletransition.h"
#include "accounts/newbanktransitionpage.h"
#include "accounts/newmobilebanktransitionpage.h"
#include "accounts/updatebanktransitionpage.h"
#include "accounts/updatemobilebanktransitionpage.h"
#include "core/registry.h"
#include "support/pagekit.h"
#include "ui/alert.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetable.h"
#include "ui/pagetitlebar.h"
#include "ui/seams.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pagekit;
using banktransition::Allbanktransition;
using mobiletransition::AllMobiletransition;

namespace {

// Given to the kit in init(). The delete case expects it back in the authorization header, after
// "Bearer ".
const QString ledgersToken = QStringLiteral("tok-ledgers-5c1a");
// The bare path serves the list (GET) and a new entry (POST). Deletes and updates of one entry add
// its id, as in "/api/bank-transactions/12".
const QString bankLedger = QStringLiteral("/api/bank-transactions");
const QString mobileLedger = QStringLiteral("/api/mobile-transactions");

// Two banks of one name: a pick of that name means the later one.
const QByteArray ledgerBanks = R"([{"id":1,"hotel_id":1,"name":"City Bank"},)"
                         R"({"id":4,"hotel_id":1,"name":"BRAC Bank"},)"
                         R"({"id":7,"hotel_id":1,"name":"City Bank"}])";
const QByteArray ledgerMobileBanks = R"([{"id":2,"hotel_id":1,"name":"bKash"},)"
                               R"({"id":3,"hotel_id":1,"name":"Nagad"}])";
// Row 0 is a full entry whose date carries a time. Row 1 has null for type, note and name, and a
// booking_payment of 3. The cases rely on this order: row 0 is entry 12, which they delete, edit
// and update.
const QByteArray bankEntries
    = R"([{"id":12,"hotel_id":1,"bank_id":7,"date":"2024-03-05 00:00:00","type":"Withdraw",)"
      R"("amount":8000,"note":"Laundry","booking_payment":null,"name":"City Bank"},)"
      R"({"id":13,"hotel_id":1,"bank_id":4,"date":"2024-11-20","type":null,"amount":50,)"
      R"("note":null,"booking_payment":3,"name":null}])";
const QByteArray mobileEntries
    = R"([{"id":3,"hotel_id":1,"mobile_bank_id":2,"date":"2024-03-07","type":"Cash In",)"
      R"("amount":3200,"note":"Room 204","booking_payment":null,"name":"bKash"}])";


// Decodes a list and hands back a copy of its first entry, so nothing points into the temporary
// list afterwards. The list must decode and hold at least one entry, since neither is checked
// here.
template <class T> T firstOf(const QByteArray &list)
{
    // The branch has to be chosen at compile time: the two decoders yield different entry types,
    // and with a plain if the branch not meant for T would still have to convert to T. A T other
    // than Allbanktransition takes the mobile decoder.
    if constexpr (std::is_same_v<T, Allbanktransition>)
        return banktransition::allbanktransitionFromJson(list)->first();
    else
        return mobiletransition::allMobiletransitionFromJson(list)->first();
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row of one that has
// a _data function. Every row therefore starts with a new kit and the default replies, and no
// request recorded for one row counts in the next.
class TestLedgers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first init() builds a kit.
    void initTestCase()
    {
        setUpProgram();
        initAccounts();
    }
    // Registers a usable answer for both account lists and both ledgers. A case that needs a late,
    // broken or refused answer registers the same method and path again before it opens its page.
    void init()
    {
        kit_ = std::make_unique<Kit>(ledgersToken);
        kit_->service->reply("GET", "/api/banks", 200, ledgerBanks);
        kit_->service->reply("GET", "/api/mobile-banks", 200, ledgerMobileBanks);
        kit_->service->reply("GET", bankLedger, 200, bankEntries);
        kit_->service->reply("GET", mobileLedger, 200, mobileEntries);
        // Today is fixed so that the date picker's starting day can be checked: newEntryOnTheWire
        // expects 1 June 2024 there, whatever day the tests run.
        Clock::setToday(QDate(2024, 6, 1));
    }
    // The pages are locals of the test functions, so they are gone before the kit is destroyed
    // here, also when a failed check leaves the function early.
    void cleanup() { kit_.reset(); }

    void decodesEntries_data();
    void decodesEntries();
    void writesDatesPadded();

    void listShowsEntries();
    void mobileListShowsHeldEntriesAtOnce();
    void listLoadWithoutUsableReply();
    void deleteClosesAtOnceAndKeepsTheRow_data();
    void deleteClosesAtOnceAndKeepsTheRow();
    void editOpensTheEntrysUpdatePage();

    void newEntryOnTheWire_data();
    void newEntryOnTheWire();
    void missingChoicesSendNothing_data();
    void missingChoicesSendNothing();
    void emptyTextsAreMarked_data();
    void emptyTextsAreMarked();
    void saveOutcomes_data();
    void saveOutcomes();
    void secondSaveSendsAgain();
    void formWaitsForItsAccounts_data();
    void formWaitsForItsAccounts();

    void untouchedUpdate_data();
    void untouchedUpdate();
    void updateNamesItsBankById_data();
    void updateNamesItsBankById();

    void menuOpensThePages();

private:
    // Takes ownership of the page and returns as soon as it is shown, without waiting for its
    // load. Cases that look at the spinner or the busy state need this one; openForm waits for the
    // load to end.
    template <class Page> std::unique_ptr<Page> open(Page *page)
    {
        std::unique_ptr<Page> owned(page);
        owned->resize(1083, 600);
        owned->show();
        return owned;
    }
    template <class Page> std::unique_ptr<Page> openForm(Page *page)
    {
        auto owned = open(page);
        // On failure QTRY_VERIFY runs a bare return, which does not compile in a function that
        // returns a value, hence the lambda. After a timeout the failure is recorded, but the page
        // is still returned and the caller goes on.
        [&] { QTRY_VERIFY(!owned->isLoading()); }();
        return owned;
    }
    void pickDate(TransitionFormPage *page, QDate date)
    {
        // The answer has to be set before the click, because the click is what asks the picker for
        // a date.
        DatePicker::setNextAnswer(date);
        QTest::mouseClick(page->dateField()->lineEdit(), Qt::LeftButton);
        // The field shows month and day without leading zeros: 5 March 2024 reads "2024-3-5". The
        // same form goes on the wire as the date field.
        QTRY_COMPARE(page->dateField()->text(), QStringLiteral("%1-%2-%3")
                                                    .arg(date.year())
                                                    .arg(date.month())
                                                    .arg(date.day()));
    }
    // Fills a new form: `account`, `date`, `type`, "1500", "Float".
    void fill(TransitionFormPage *page, const QString &account, QDate date, const QString &type)
    {
        // An empty account, an invalid date or an empty type leaves that field untouched.
        // missingChoicesSendNothing uses this to leave out one choice at a time.
        if (!account.isEmpty())
            QVERIFY(pickRow(page->accountField(), account));
        if (date.isValid())
            pickDate(page, date);
        if (!type.isEmpty())
            QVERIFY(pick(page->typeField(), type));
        // The qualification is needed: the parameter named type hides the kit's type() function
        // inside this method.
        pagekit::type(page->amountField(), "1500");
        pagekit::type(page->noteField(), "Float");
    }
    // Returns right after the click. A form that accepts its input is then saving, and the caller
    // waits for isSaving() to turn false; a form that refuses it is not saving even now.
    void press(FormPage *page) { QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton); }

    // Made in init() and destroyed in cleanup(), so it is set only while a test function runs.
    std::unique_ptr<Kit> kit_;
};

void TestLedgers::decodesEntries_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");

    // The arguments are raw JSON pieces, so a text has to bring its own quotes while 12.5 or null
    // goes in bare. The entry carries both bank_id and mobile_bank_id, which lets one body go
    // through both decoders.
    const auto entry = [](const char *amount, const char *date, const char *note) {
        // The first piece is wrapped in a QByteArray because two plain character pointers cannot
        // be added.
        return QByteArray(R"([{"id":1,"bank_id":2,"mobile_bank_id":2,"date":)") + date
            + R"(,"type":"Deposite","amount":)" + amount + R"(,"note":)" + note + "}]";
    };
    QTest::newRow("whole amount, date-time") << entry("12", R"("2024-03-05 00:00:00")", "null")
                                             << true;
    // Amounts are whole numbers: 12.5 is not rounded but fails the decoding, and in the next row
    // the text "12" is not converted either.
    QTest::newRow("fractional amount") << entry("12.5", R"("2024-03-05")", "null") << false;
    QTest::newRow("amount as text") << entry(R"("12")", R"("2024-03-05")", "null") << false;
    QTest::newRow("note as number") << entry("12", R"("2024-03-05")", "5") << false;
    // A date is required, while note may be null, as the first row shows.
    QTest::newRow("date null") << entry("12", "null", "null") << false;
    QTest::newRow("date not a date") << entry("12", R"("next week")", "null") << false;
    QTest::newRow("not an array") << QByteArray(R"({"id":1,"date":"2024-03-05"})") << false;
    // An empty array is a successful result with no entries, which is different from the missing
    // result of a body that fails.
    QTest::newRow("empty array") << QByteArray("[]") << true;
}

void TestLedgers::decodesEntries()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);
    QCOMPARE(banktransition::allbanktransitionFromJson(body).has_value(), decodes);
    QCOMPARE(mobiletransition::allMobiletransitionFromJson(body).has_value(), decodes);
}

// Reads entries and writes them back. The written text is compared whole, so the order of the keys
// and the nulls for absent values are part of what is checked.
void TestLedgers::writesDatesPadded()
{
    // The year 999 shows the padding: the date is read without its time and written back as
    // "0999-03-05", with four digits for the year. Keys absent from the input, such as hotel_id
    // and note, come out as null.
    const auto bank = banktransition::allbanktransitionFromJson(
        R"([{"id":1,"bank_id":2,"date":"0999-03-05T10:00:00Z","amount":7}])");
    QVERIFY(bank);
    QCOMPARE(bank->first().date, QDate(999, 3, 5));
    QCOMPARE(QString::fromStdString(bank->first().toJson().dump()),
        R"({"id":1,"hotel_id":null,"bank_id":2,"date":"0999-03-05","type":null,"amount":7,)"
        R"("note":null,"booking_payment":null,"name":null})");
    // This entry has all its keys and a plain date, so it has to come out exactly as it went in.
    const auto mobile = mobiletransition::allMobiletransitionFromJson(mobileEntries);
    QVERIFY(mobile);
    QCOMPARE(QString::fromStdString(mobile->first().toJson().dump()),
        R"({"id":3,"hotel_id":1,"mobile_bank_id":2,"date":"2024-03-07","type":"Cash In",)"
        R"("amount":3200,"note":"Room 204","booking_payment":null,"name":"bKash"})");
}

void TestLedgers::listShowsEntries()
{
    // Replaces the immediate answer from init() with a late one, so that the busy state is still
    // there to be seen when open() returns.
    kit_->service->reply("GET", bankLedger, 200, bankEntries, delayed(100));
    auto page = open(new AllbankTransitionPage);
    QVERIFY(page->isBusy());
    QVERIFY(page->spinner()->isVisibleTo(page.get()));
    QTRY_VERIFY(!page->isBusy());

    QCOMPARE(page->titleBar()->titleLabel()->text(), "All Bank Transition");
    DataTable *table = page->table();
    QCOMPARE(headerTexts(table),
        (QStringList {"Date", "Bank", "Type", "Discription", "Amount", "Action"}));
    // The table shows dates unpadded and without the time: "2024-03-05 00:00:00" becomes
    // "2024-3-5". This differs from toJson(), which pads them.
    QCOMPARE(columnTexts(table, 0), (QStringList {"2024-3-5", "2024-11-20"}));
    // Row 1 has null for name, type and note, and each of them shows as an empty cell.
    QCOMPARE(columnTexts(table, 1), (QStringList {"City Bank", ""}));
    QCOMPARE(columnTexts(table, 2), (QStringList {"Withdraw", ""}));
    QCOMPARE(columnTexts(table, 3), (QStringList {"Laundry", ""}));
    QCOMPARE(columnTexts(table, 4), (QStringList {"8000", "50"}));
    QVERIFY(table->tableModel()->isStriped());
    QCOMPARE(table->scrolling(), Qt::Horizontal);
    // Row 1 is the entry with a booking_payment; it has a Delete button all the same.
    QVERIFY(!table->actionButtonRect(1, TableAction::Delete).isEmpty());
    QCOMPARE(ownHeaders(kit_->service->requests("GET", bankLedger).first()),
        (QStringList {"accept", "authorization"}));
}

// The two visits get different answers, first one entry and then an empty array. The row count of
// 0 at the end can therefore come only from the second fetch, and until that ends the table stays
// hidden behind the spinner.
void TestLedgers::mobileListShowsHeldEntriesAtOnce()
{
    {
        // The inner block destroys the first page before the second is made, so what the second
        // one shows does not depend on a page still open.
        auto first = open(new AllmobilebankTransitionPage);
        QTRY_COMPARE(first->table()->model()->rowCount(), 1);
    }
    // The second visit shows its title at once, and says that it loads until its own fetch ends:
    // the first visit's entries never stand for the list being loaded.
    kit_->service->reply("GET", mobileLedger, 200, QByteArray("[]"), delayed(150));
    auto page = open(new AllmobilebankTransitionPage);
    QCOMPARE(page->titleBar()->titleLabel()->text(), "All Mobile Bank Transition");
    QVERIFY(page->isBusy());
    QVERIFY(page->spinner()->isVisible());
    QVERIFY(!page->table()->isVisible());
    QCOMPARE(headerTexts(page->table()).at(1), "Bank");
    QTRY_VERIFY(!page->isBusy());
    QCOMPARE(page->table()->model()->rowCount(), 0);
    QVERIFY(page->table()->isVisible());
}

// Opens three pages in turn. A body that is not JSON ends the loading with no rows, a good list
// then brings two, and a list that fails to decode leaves those two in place.
void TestLedgers::listLoadWithoutUsableReply()
{
    kit_->service->replyNotJson("GET", bankLedger);
    auto page = open(new AllbankTransitionPage);
    QTRY_VERIFY(!page->isBusy());
    QCOMPARE(page->table()->model()->rowCount(), 0);

    // A fractional amount in one element fails the whole list: the held entries stay.
    kit_->service->reply("GET", bankLedger, 200, bankEntries);
    // This load has to succeed first: only with two entries held can the third page show that they
    // are kept. Its own reply has a single element, so a count of 2 cannot come from there.
    auto second = open(new AllbankTransitionPage);
    QTRY_COMPARE(second->table()->model()->rowCount(), 2);
    kit_->service->reply("GET", bankLedger, 200,
        R"([{"id":1,"bank_id":2,"date":"2024-03-05","amount":12.5}])");
    auto third = open(new AllbankTransitionPage);
    QTRY_VERIFY(!third->isBusy());
    QCOMPARE(third->table()->model()->rowCount(), 2);
    // A list that cannot be loaded is passed over in silence, unlike a failed save or delete,
    // which notifies the user.
    QVERIFY(Notifications::history().isEmpty());
}

void TestLedgers::deleteClosesAtOnceAndKeepsTheRow_data()
{
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<QString>("path");
    QTest::newRow("bank entry 12") << false << bankLedger + "/12";
    QTest::newRow("mobile entry 3") << true << mobileLedger + "/3";
}

// Confirms a delete that the service refuses late, and checks the order of events: the alert
// closes, then the refusal is shown, and the list is neither fetched again nor shortened.
void TestLedgers::deleteClosesAtOnceAndKeepsTheRow()
{
    QFETCH(bool, mobile);
    QFETCH(QString, path);
    const QString ledger = mobile ? mobileLedger : bankLedger;
    // Both arms of the conditional need a common type, so one is cast to ListPage and the other
    // converts to it.
    std::unique_ptr<ListPage> page(mobile ? static_cast<ListPage *>(new AllmobilebankTransitionPage)
                                          : new AllbankTransitionPage);
    page->show();
    QTRY_VERIFY(page->table()->model()->rowCount() > 0);
    // The page's own fetch has to be recorded before the delete, because the count of one GET
    // further down is meant to show that deleting adds none.
    QTRY_VERIFY(!kit_->service->requests("GET", ledger).isEmpty());
    const int rows = page->table()->model()->rowCount();

    // The delay gives the alert time to close before the answer is in; with an immediate one the
    // next checks could not tell which came first.
    kit_->service->reply(
        "DELETE", path, 422, R"({"errors":"Not yours"})", delayed(150));
    // The signal is emitted directly rather than by a click on the painted button. Its argument is
    // the row, so 0 stands for entry 12 or mobile entry 3.
    Q_EMIT page->table()->deleteClicked(0);
    QCOMPARE(AlertSeam::openAlerts().size(), 1);
    AlertSeam::openAlerts().first()->pressOk();
    // Closed before the reply has come.
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    // No notification yet means that the refusal has not arrived, so the alert did not wait for
    // it.
    QVERIFY(notificationTexts().isEmpty());
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Not yours"});

    const RecordedRequest r = kit_->service->requests("DELETE", path).first();
    QVERIFY(r.body.isEmpty());
    QCOMPARE(ownHeaders(r), (QStringList {"accept", "authorization"}));
    QCOMPARE(r.header("authorization"), "Bearer " + ledgersToken.toUtf8());
    settle(*kit_->service);
    QCOMPARE(kit_->service->requests("GET", ledger).size(), 1);
    QCOMPARE(page->table()->model()->rowCount(), rows);
    // The mobile side tells the console the status line's reason, not the body.
    if (mobile)
        QTRY_VERIFY(consoleHas("Unprocessable"));
}

// Follows an edit from the row to the form: the signal sets a page descriptor in the provider, the
// descriptor carries the entry itself, and the page table builds the update page from it.
void TestLedgers::editOpensTheEntrysUpdatePage()
{
    auto page = open(new AllbankTransitionPage);
    QTRY_COMPARE(page->table()->model()->rowCount(), 2);
    Q_EMIT page->table()->editClicked(0);
    const PageDescriptor shown = Registry::instance().get<PagecontrollerProvider>()->innerCurrent();
    QCOMPARE(shown.name, "UpdatebanktransitionPage");
    const std::optional<Allbanktransition> entry = shown.record<Allbanktransition>();
    QVERIFY(entry);
    QVERIFY(entry->id == 12);

    std::unique_ptr<QWidget> built(PageTable::instance().build(shown));
    auto *update = qobject_cast<UpdatebanktransitionPage *>(built.get());
    QVERIFY(update);
    QCOMPARE(update->amountField()->text(), "8000");
}

void TestLedgers::newEntryOnTheWire_data()
{
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("type");
    // The fields are compared as a list, so their order counts as well as their values.
    QTest::addColumn<QStringList>("fields");

    // "#1": the second row of that name.
    QTest::newRow("bank: the first of two equal names")
        << false << "City Bank" << "Deposite"
        << QStringList {"bank_id=1", "date=2024-3-5", "type=Deposite", "amount=1500",
               "note=Float"};
    // The name shown is the same as in the row before, yet the id sent is 7 instead of 1. The form
    // therefore has to remember which row was picked; the text alone would not be enough.
    QTest::newRow("bank: the second of two equal names")
        << false << "City Bank#1" << "Deposite"
        << QStringList {"bank_id=7", "date=2024-3-5", "type=Deposite", "amount=1500",
               "note=Float"};
    QTest::newRow("mobile")
        << true << "Nagad" << "Cash Out"
        << QStringList {"mobile_bank_id=3", "date=2024-3-5", "type=Cash Out", "amount=1500",
               "note=Float"};
}

void TestLedgers::newEntryOnTheWire()
{
    QFETCH(bool, mobile);
    QFETCH(QString, account);
    QFETCH(QString, type);
    QFETCH(QStringList, fields);
    const QString path = mobile ? mobileLedger : bankLedger;
    kit_->service->reply("POST", path, 200, R"({"message":"Created"})");

    // openForm returns owners of two different page types. Each is released and its pointer taken
    // over as the common base, so that the rest of the case serves both pages.
    std::unique_ptr<TransitionFormPage> page(
        mobile ? static_cast<TransitionFormPage *>(openForm(new NewMobileBankTransitionpage).release())
               : openForm(new NewBankTransitionpage).release());
    QCOMPARE(page->titleBar()->titleLabel()->text(),
        mobile ? "New Mobile Transition" : "New Bank Transition");
    QCOMPARE(page->accountField()->name(), mobile ? "Mobile Bank" : "Bank");
    // The words offered are also the ones sent as the type field, so rewording a menu item changes
    // the request.
    const QStringList types = mobile ? QStringList {"Cash In", "Cash Out"}
                                     : QStringList {"Deposite", "Withdraw"};
    QCOMPARE(menuItems(page->typeField()), types);
    QCOMPARE(page->saveButton()->button()->text(), "Save");

    fill(page.get(), account, QDate(2024, 3, 5), type);
    // The last request to the picker is the one made by fill() above. It starts at the fixed
    // today, not at the date that is picked.
    const DatePicker::Options range = DatePicker::requests().last();
    QCOMPARE(range.initial, QDate(2024, 6, 1));
    QCOMPARE(range.first, QDate(1999, 1, 1));
    QCOMPARE(range.last, QDate(2050, 1, 1));
    // The date is picked only.
    QVERIFY(page->dateField()->lineEdit()->isReadOnly());

    press(page.get());
    // Saving has begun by the time the click returns, so this can be checked without waiting.
    QVERIFY(page->isSaving());
    QTRY_VERIFY(!page->isSaving());
    const RecordedRequest r = kit_->service->requests("POST", path).first();
    QCOMPARE(sentFields(r), fields);
    QCOMPARE(ownHeaders(r), (QStringList {"content-type", "accept", "authorization"}));
    // The boundary follows the prefix and is not fixed here, so only the start of the header is
    // compared.
    QVERIFY(r.header("content-type").startsWith("multipart/form-data; boundary="));
    QCOMPARE(notificationTexts(), QStringList {"floating: Created"});
    // No list is fetched after a save; the form keeps its entries.
    settle(*kit_->service);
    QCOMPARE(kit_->service->requests("GET", path).size(), 0);
    QCOMPARE(page->noteField()->text(), "Float");
}

// Each flag says whether that choice is made. With nothing chosen all three marks are expected
// together, so the form must not stop at the first one missing.
void TestLedgers::missingChoicesSendNothing_data()
{
    QTest::addColumn<bool>("account");
    QTest::addColumn<bool>("date");
    QTest::addColumn<bool>("type");
    QTest::newRow("no account") << false << true << true;
    QTest::newRow("no date") << true << false << true;
    QTest::newRow("no type") << true << true << false;
    QTest::newRow("nothing chosen") << false << false << false;
}

void TestLedgers::missingChoicesSendNothing()
{
    QFETCH(bool, account);
    QFETCH(bool, date);
    QFETCH(bool, type);
    auto page = openForm(new NewBankTransitionpage);
    // An empty text or an invalid date makes fill() skip the field. Amount and note are filled in
    // every row, so the choices alone can hold the form back.
    fill(page.get(), account ? "BRAC Bank" : QString(), date ? QDate(2024, 3, 5) : QDate(),
        type ? "Withdraw" : QString());
    press(page.get());
    QVERIFY(!page->isSaving());

    // A choice that was made must have no mark at all, hence the empty optional; a missing one has
    // the given text.
    const auto mark = [](bool chosen, const char *why) {
        return chosen ? std::optional<QString>() : std::optional<QString>(QString::fromLatin1(why));
    };
    QCOMPARE(page->accountField()->errorText(), mark(account, "Select Bank"));
    QCOMPARE(page->dateField()->errorText(), mark(date, "Select Date"));
    QCOMPARE(page->typeField()->errorText(), mark(type, "Select Type"));
    if (!account)
        QVERIFY(page->accountField()->errorLine()->isVisibleTo(page.get()));
    settle(*kit_->service);
    QCOMPARE(kit_->service->requests("POST", bankLedger).size(), 0);
}

void TestLedgers::emptyTextsAreMarked_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("amountMark");
    QTest::addColumn<QString>("noteMark");
    QTest::newRow("new page: outline only") << false << "" << "";
    QTest::newRow("update page: named") << true << "Enter Amount" << "Enter Note";
}

void TestLedgers::emptyTextsAreMarked()
{
    QFETCH(bool, update);
    QFETCH(QString, amountMark);
    QFETCH(QString, noteMark);
    std::unique_ptr<TransitionFormPage> page;
    // The update form brings its values from entry 12, while the new one has to be filled first.
    // Either way the emptied texts are the only thing wrong when Save is pressed.
    if (update) {
        page.reset(openForm(new UpdatebanktransitionPage(12, firstOf<Allbanktransition>(bankEntries)))
                .release());
    } else {
        page.reset(openForm(new NewBankTransitionpage).release());
        fill(page.get(), "BRAC Bank", QDate(2024, 3, 5), "Withdraw");
    }
    type(page->amountField(), "");
    type(page->noteField(), "");
    press(page.get());
    QVERIFY(!page->isSaving());
    // An optional holding an empty text is not the same as an empty optional: the field is marked,
    // but without words. An unmarked field gives no value, as missingChoicesSendNothing expects of
    // a choice that was made.
    QCOMPARE(page->amountField()->errorText(), std::optional<QString>(amountMark));
    QCOMPARE(page->noteField()->errorText(), std::optional<QString>(noteMark));
    settle(*kit_->service);
    // A new entry would go to the bare path and an update to the one ending in "/12", so both are
    // checked.
    QCOMPARE(kit_->service->requests("POST", bankLedger).size(), 0);
    QCOMPARE(kit_->service->requests("POST", bankLedger + "/12").size(), 0);
}

void TestLedgers::saveOutcomes_data()
{
    QTest::addColumn<int>("status"); // 0: no reply
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("200 message") << 200 << QByteArray(R"({"message":"Saved"})")
                                 << QStringList {"floating: Saved"};
    // When a reply has both, errors wins over message.
    QTest::newRow("422 errors text")
        << 422 << QByteArray(R"({"message":"The given data was invalid.","errors":"Too late"})")
        << QStringList {"floating: Too late"};
    // Errors given per field are shown as one text, with the keys and the list kept but without
    // the JSON quotes.
    QTest::newRow("422 errors per field")
        << 422
        << QByteArray(R"({"message":"The given data was invalid.",)"
                      R"("errors":{"amount":["The amount must be an integer."]}})")
        << QStringList {"floating: {amount: [The amount must be an integer.]}"};
    // A success that cannot be read: whether it was saved is not known either.
    QTest::newRow("not JSON") << 200 << QByteArray("<html>oops</html>")
                              << QStringList {"floating: " + crud::unreadableReplyText()};
    // The texts for replies without a usable message are taken from crud, so the expected values
    // follow its wording.
    QTest::newRow("refused, not JSON") << 500 << QByteArray("<html>oops</html>")
                                       << QStringList {"floating: " + crud::refusedText(500)};
    // Whether the entry was saved is not known: the user is told so.
    QTest::newRow("no reply") << 0 << QByteArray()
                              << QStringList {"floating: " + crud::noReplyText()};
}

void TestLedgers::saveOutcomes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    const QString path = bankLedger + "/12";
    // Status 0 is not an HTTP status but this table's sign for a request that gets no reply.
    if (status == 0)
        kit_->service->drop("POST", path);
    else
        kit_->service->reply("POST", path, status, body);

    // Entry 12 has a bank, date, type, amount and note, so the form can be sent without touching
    // it.
    auto page = openForm(new UpdatebanktransitionPage(12, firstOf<Allbanktransition>(bankEntries)));
    press(page.get());
    QVERIFY(page->isSaving());
    QVERIFY(page->saveButton()->spinner()->isVisibleTo(page.get()));
    // The button comes back whatever became of the request.
    QTRY_VERIFY(!page->isSaving());
    // One request even when the reply is dropped: the form does not try again by itself.
    QCOMPARE(kit_->service->requests("POST", path).size(), 1);
    QTRY_COMPARE(notificationTexts(), shown);
}

// Three presses must make two requests, since the one made during a save is ignored.
void TestLedgers::secondSaveSendsAgain()
{
    kit_->service->reply("POST", mobileLedger, 200, R"({"message":"Created"})");
    auto page = openForm(new NewMobileBankTransitionpage);
    fill(page.get(), "bKash", QDate(2024, 3, 5), "Cash In");
    press(page.get());
    press(page.get()); // while the first is on its way: nothing
    QTRY_VERIFY(!page->isSaving());
    press(page.get());
    QTRY_COMPARE(kit_->service->requests("POST", mobileLedger).size(), 2);
    QTRY_VERIFY(!page->isSaving());
    const QList<RecordedRequest> sent = kit_->service->requests("POST", mobileLedger);
    // Equal fields show that the form kept its contents after the first success and sent them
    // again unchanged.
    QCOMPARE(sentFields(sent.at(0)), sentFields(sent.at(1)));
}

void TestLedgers::formWaitsForItsAccounts_data()
{
    QTest::addColumn<QString>("reply"); // of the account list
    QTest::addColumn<QStringList>("offered");
    // The menu keeps the order of the reply and lists both banks named City Bank; equal names are
    // not merged.
    QTest::newRow("list") << "list" << QStringList {"City Bank", "BRAC Bank", "City Bank"};
    QTest::newRow("refused") << "refused" << QStringList {};
    QTest::newRow("not JSON") << "not JSON" << QStringList {};
    QTest::newRow("no reply") << "drop" << QStringList {};
}

void TestLedgers::formWaitsForItsAccounts()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, offered);
    if (reply == "list")
        kit_->service->reply("GET", "/api/banks", 200, ledgerBanks, delayed(100));
    else if (reply == "refused")
        kit_->service->reply("GET", "/api/banks", 500, R"({"message":"Server Error"})");
    else if (reply == "not JSON")
        kit_->service->replyNotJson("GET", "/api/banks");
    else
        kit_->service->drop("GET", "/api/banks");

    // Uses open() rather than openForm(), which would return only after the loading state to be
    // checked here has passed.
    auto page = open(new NewBankTransitionpage);
    auto *holder = Registry::instance().get<BanktransitionProvider>();
    QVERIFY(holder->isloading());
    QVERIFY(page->isLoading());
    QVERIFY(page->loadingSpinner()->isVisibleTo(page.get()));
    QTRY_VERIFY(!holder->isloading());
    // Loading ends after a failure too; the form is then usable but offers no accounts.
    QTRY_VERIFY(!page->isLoading());
    QCOMPARE(menuItems(page->accountField()), offered);
    QVERIFY(Notifications::history().isEmpty());
}

void TestLedgers::untouchedUpdate_data()
{
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("fields");

    // The update is a POST whose last field, _method=put, marks it as a put. The id 7 is both the
    // entry's own bank_id and that of the later City Bank; updateNamesItsBankById tells the two
    // apart.
    QTest::newRow("bank entry 12: the id found for its bank's name")
        << false << bankEntries << bankLedger + "/12"
        << QStringList {"bank_id=7", "date=2024-3-5", "type=Withdraw", "amount=8000",
               "note=Laundry", "_method=put"};
    // An entry stored without a type may be saved as it is, with an empty type field. A new entry
    // without one is refused with "Select Type".
    QTest::newRow("no type sends an empty type")
        << false
        << QByteArray(R"([{"id":12,"bank_id":4,"date":"2024-11-20","type":null,"amount":50,)"
                      R"("note":"Tips","name":"BRAC Bank"}])")
        << bankLedger + "/12"
        << QStringList {"bank_id=4", "date=2024-11-20", "type=", "amount=50", "note=Tips",
               "_method=put"};
    QTest::newRow("mobile entry 3")
        << true << mobileEntries << mobileLedger + "/3"
        << QStringList {"mobile_bank_id=2", "date=2024-3-7", "type=Cash In", "amount=3200",
               "note=Room 204", "_method=put"};
}

void TestLedgers::untouchedUpdate()
{
    QFETCH(bool, mobile);
    QFETCH(QByteArray, entry);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    kit_->service->reply("POST", path, 200, R"({"message":"Updated"})");

    std::unique_ptr<TransitionFormPage> page;
    if (mobile) {
        const AllMobiletransition e = firstOf<AllMobiletransition>(entry);
        page.reset(openForm(new UpdateMobileBankTransitionpage(*e.id, e)).release());
    } else {
        const Allbanktransition e = firstOf<Allbanktransition>(entry);
        page.reset(openForm(new UpdatebanktransitionPage(*e.id, e)).release());
    }
    // The title is the same as on the page for a new entry; the button tells them apart, with
    // "Update" instead of "Save".
    QCOMPARE(page->titleBar()->titleLabel()->text(),
        mobile ? "New Mobile Transition" : "New Bank Transition");
    QCOMPARE(page->saveButton()->button()->text(), "Update");
    QCOMPARE(page->typeField()->name(), mobile ? "Type" : "type");
    QVERIFY(!page->titleBar()->backButton());

    press(page.get());
    QTRY_VERIFY(!page->isSaving());
    const QList<RecordedRequest> sent = kit_->service->requests("POST", path);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sentFields(sent.first()), fields);
    QCOMPARE(ownHeaders(sent.first()), (QStringList {"content-type", "accept", "authorization"}));
    QCOMPARE(notificationTexts(), QStringList {"floating: Updated"});
}

void TestLedgers::updateNamesItsBankById_data()
{
    QTest::addColumn<QByteArray>("name"); // the entry's bank name, as JSON
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("sent"); // whether the untouched form sends
    // The entry names its bank by id, now listed as "BRAC Bank": it stays with it.
    QTest::newRow("renamed since") << QByteArray(R"("Old Bank")") << "Old Bank" << true;
    // An empty box names no bank.
    QTest::newRow("no name") << QByteArray("null") << "" << false;
}

// Both rows end in a single request with bank_id 4, sent at once in the first and after a refused
// press and a new pick in the second.
void TestLedgers::updateNamesItsBankById()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    QFETCH(bool, sent);
    // The name is spliced in as raw JSON, so the row's value brings its own quotes or is a bare
    // null.
    const Allbanktransition e = firstOf<Allbanktransition>(
        R"([{"id":12,"bank_id":4,"date":"2024-11-20","type":"Deposite","amount":50,"note":"x",)"
        R"("name":)"
        + name + "}]");
    auto page = openForm(new UpdatebanktransitionPage(12, e));
    // The box shows the name stored in the entry, even when no listed bank has it; a null name
    // gives an empty text.
    QCOMPARE(page->accountField()->currentChoice(), std::optional<QString>(shown));
    kit_->service->reply("POST", bankLedger + "/12", 200, R"({"message":"Updated"})");
    press(page.get());
    if (!sent) {
        QVERIFY(!page->isSaving());
        QCOMPARE(page->accountField()->errorText(), std::optional<QString>("Select Bank"));
        settle(*kit_->service);
        QCOMPARE(kit_->service->requests("POST", bankLedger + "/12").size(), 0);
        // Picking a bank mends it.
        QVERIFY(pick(page->accountField(), "BRAC Bank"));
        press(page.get());
    }
    QTRY_COMPARE(kit_->service->requests("POST", bankLedger + "/12").size(), 1);
    // "Old Bank" is not among the listed banks, so in the first row the 4 can come only from the
    // entry's own bank_id. In the second it comes from picking BRAC Bank.
    QCOMPARE(kit_->service->requests("POST", bankLedger + "/12").first().part("bank_id")->text(),
        "4");
}

void TestLedgers::menuOpensThePages()
{
    // Pairs the name a descriptor uses with the class it must build. These four pages need no
    // argument, so their descriptors carry an empty one.
    const struct {
        const char *name;
        const char *className;
    } pages[] = {
        {"AllbankTransitionPage", "AllbankTransitionPage"},
        {"NewBankTransitionpage", "NewBankTransitionpage"},
        {"AllmobilebankTransitionPage", "AllmobilebankTransitionPage"},
        {"NewMobileBankTransitionpage", "NewMobileBankTransitionpage"},
    };
    for (const auto &p : pages) {
        std::unique_ptr<QWidget> built(
            PageTable::instance().build(PageDescriptor {QString::fromLatin1(p.name), {}}));
        // For two character pointers QCOMPARE compares the texts, not the addresses.
        QCOMPARE(built->metaObject()->className(), p.className);
    }
    // An update page without its entry is inert.
    std::unique_ptr<QWidget> inert(PageTable::instance().build(
        PageDescriptor {QStringLiteral("UpdatebanktransitionPage"), QVariant(12)}));
    QVERIFY(!qobject_cast<TransitionFormPage *>(inert.get()));
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in this source file and must be complete before it.
QTEST_MAIN(TestLedgers)
#include "tst_ledgers.moc"
