// The bank and mobile-bank pages: the add form, the table, the edit dialog and the delete alert,
// against the test service.
#include "accounts/accounts.h"
#include "accounts/bankpage.h"
#include "accounts/bankprovider.h"
#include "accounts/mobilebankpage.h"
#include "core/registry.h"
#include "support/pagekit.h"
#include "ui/alert.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/form.h"
#include "ui/formdialog.h"
#include "ui/leftoutline.h"
#include "ui/loadfailure.h"
#include "ui/notifications.h"
#include "ui/pagetable.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace pagekit;

namespace {

const QString token = QStringLiteral("tok-bankpages-9d2e");
// Row 0 has id 1 and row 1 has id 2, hence the "/1" and "/2" at the end of the paths the tests
// expect.
const QByteArray twoEntries = R"([{"id":1,"hotel_id":1,"name":"City Bank"},)"
                              R"({"id":2,"hotel_id":1,"name":"BRAC Bank"}])";

// The page of one kind ("bank" or "mobile") and its collection path.
struct PageKind {
    QString name;
    QString path() const
    {
        // Any name but "bank" counts as mobile, here and in make().
        return name == QLatin1String("bank") ? QStringLiteral("/api/banks")
                                             : QStringLiteral("/api/mobile-banks");
    }
    bool isBank() const { return name == QLatin1String("bank"); }
    // The page has no parent; the caller owns it.
    BankListPage *make() const
    {
        if (isBank())
            return new BankPage;
        return new MobileBankPage;
    }
};

FormDialog *openDialog()
{
    // Null when no dialog is open, which the tests use to check that one has opened.
    const QList<FormDialog *> dialogs = FormDialog::openDialogs();
    return dialogs.isEmpty() ? nullptr : dialogs.first();
}

TextFromPage *dialogField(FormDialog *dialog)
{
    // Passes a null dialog on as null; otherwise finds the first text field anywhere inside it.
    return dialog ? dialog->findChild<TextFromPage *>() : nullptr;
}

} // namespace

class TestBankPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpProgram();
        initAccounts();
    }
    // Qt Test calls init() and cleanup() around each data row too, so requests and replies of one
    // row do not reach the next. The request counts below rely on that.
    void init() { kit_ = std::make_unique<Kit>(token); }
    void cleanup() { kit_.reset(); }

    void showsItsList_data();
    void showsItsList();
    void firstLoadEndsWithoutUsableReply_data();
    void firstLoadEndsWithoutUsableReply();
    void decodedRows_data();
    void decodedRows();
    void recordWithoutIdIsNoRow();

    void outcomes_data();
    void outcomes();
    void emptyNameSendsNothing();
    void submitTwiceSendsTwice();
    void oneRequestPerPress();
    void editDialogLooks_data();
    void editDialogLooks();
    void closingTheDialog_data();
    void closingTheDialog();
    void renameClosesAfterItsReload_data();
    void renameClosesAfterItsReload();
    void cancelAfterUnusableReply_data();
    void cancelAfterUnusableReply();
    void pageLeftBeforeReply();
    void menuOpensBothPages();

private:
    // Opens the page of `kind` over `body` and waits for its first load.
    std::unique_ptr<BankListPage> openPage(
        const PageKind &kind, const QByteArray &body = twoEntries);
    // Counts the list requests so far, the first load included: after n reloads it is 1 + n.
    int fetches(const PageKind &kind) const
    {
        return int(kit_->service->requests("GET", kind.path()).size());
    }

    std::unique_ptr<Kit> kit_;
};

std::unique_ptr<BankListPage> TestBankPages::openPage(const PageKind &kind, const QByteArray &body)
{
    // Set before the page is made, because the page starts its first load on its own.
    kit_->service->reply("GET", kind.path(), 200, body);
    std::unique_ptr<BankListPage> page(kind.make());
    // editDialogLooks() works out the dialog's expected size from these numbers.
    page->resize(1083, 600);
    page->show();
    // On a timeout QTRY_VERIFY leaves the enclosing function with a plain return, which a function
    // that returns a value cannot contain. The lambda takes that return, so after a failed wait
    // the page is still handed back and the caller goes on.
    [&] { QTRY_VERIFY(!page->isBusy()); }();
    return page;
}

void TestBankPages::showsItsList_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("striped");

    QTest::newRow("banks") << "bank" << "Bank Type" << "Bank Name" << "bank Name" << true;
    QTest::newRow("mobile banks") << "mobile" << "Mobile Bank Type" << "Moblle Bank"
                                  << "Mobile bank Name" << false;
}

void TestBankPages::showsItsList()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, label);
    QFETCH(QString, hint);
    QFETCH(bool, striped);
    const PageKind k {kind};

    // The delay leaves time to look at the page while its first load is still under way.
    kit_->service->reply("GET", k.path(), 200, twoEntries, delayed(100));
    std::unique_ptr<BankListPage> page(k.make());
    page->show();
    // The first load: the spinner stands in place of the table; the form is there already.
    QVERIFY(page->isBusy());
    QVERIFY(page->spinner()->isVisibleTo(page.get()));
    QVERIFY(!page->table()->isVisibleTo(page.get()));
    QVERIFY(page->nameField()->isVisibleTo(page.get()));
    QTRY_VERIFY(!page->isBusy());
    QVERIFY(page->table()->isVisibleTo(page.get()));

    QCOMPARE(page->titleBar()->titleLabel()->text(), title);
    QCOMPARE(page->nameField()->name(), label);
    QCOMPARE(page->nameField()->lineEdit()->placeholderText(), hint);
    QCOMPARE(page->nameField()->text(), "");
    QCOMPARE(page->submitButton()->button()->text(), "Submit");
    DataTable *table = page->table();
    QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), "Name");
    QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), "Action");
    QCOMPARE(columnTexts(table, 0), (QStringList {"City Bank", "BRAC Bank"}));
    QCOMPARE(table->tableModel()->isStriped(), striped);
    // No scrolling of its own: the page scrolls, the table stands at its full height.
    QCOMPARE(table->scrolling(), Qt::Vertical);
    QVERIFY(table->showsAllRows());
    QVERIFY(!table->actionButtonRect(0, TableAction::Edit).isEmpty());
    QVERIFY(!table->actionButtonRect(1, TableAction::Delete).isEmpty());
    // Showing the page must not load the list a second time.
    QCOMPARE(fetches(k), 1);
    QVERIFY(Notifications::history().isEmpty());
}

void TestBankPages::firstLoadEndsWithoutUsableReply_data()
{
    // The column `drop` chooses between a connection that ends without a reply and a reply whose
    // body is not JSON.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("drop");
    QTest::newRow("banks, no reply") << "bank" << true;
    QTest::newRow("banks, not JSON") << "bank" << false;
    QTest::newRow("mobile banks, no reply") << "mobile" << true;
}

void TestBankPages::firstLoadEndsWithoutUsableReply()
{
    QFETCH(QString, kind);
    QFETCH(bool, drop);
    const PageKind k {kind};
    if (drop)
        kit_->service->drop("GET", k.path());
    else
        kit_->service->replyNotJson("GET", k.path());
    std::unique_ptr<BankListPage> page(k.make());
    QVERIFY(page->isBusy());
    // The spinner ends; in place of the table the page says the list could not be loaded (never
    // an empty list), and no notification is shown.
    QTRY_VERIFY(!page->isBusy());
    QVERIFY(page->loadFailed());
    // The page is never shown in this test. isVisibleTo() asks whether the widget would be visible
    // if the page were, so the check works all the same.
    QVERIFY(page->loadFailure()->isVisibleTo(page.get()));
    QVERIFY(!page->table()->isVisibleTo(page.get()));
    QVERIFY(Notifications::history().isEmpty());
}

void TestBankPages::decodedRows_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("names"); // the rows after the second load

    // An id of the wrong kind makes the whole reply unusable, so the rows of the first load are
    // expected to stay. That differs from a null or missing id, which costs only its own row
    // (recordWithoutIdIsNoRow).
    QTest::newRow("id as text: the old rows stay")
        << QByteArray(R"([{"id":"12","name":"X"}])") << QStringList {"City Bank", "BRAC Bank"};
    QTest::newRow("id as 12.0: the old rows stay")
        << QByteArray(R"([{"id":12.0,"name":"X"}])") << QStringList {"City Bank", "BRAC Bank"};
    // The name, unlike the id, may be null or missing: the record stays a row with an empty cell.
    QTest::newRow("name null and missing: empty cells")
        << QByteArray(R"([{"id":5,"name":null},{"id":6,"hotel_id":1}])") << QStringList {"", ""};
    QTest::newRow("empty array: the header row alone") << QByteArray("[]") << QStringList {};
}

void TestBankPages::decodedRows()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, names);

    const PageKind bank {"bank"};
    auto page = openPage(bank);
    // Takes the place of the reply openPage() had set, so the second load reads `body`.
    kit_->service->reply("GET", bank.path(), 200, body);
    // Tells that the second load is over. Where the old rows stay, comparing the names alone would
    // pass before the reply had even come.
    bool reloaded = false;
    // The cast holds because the kind "bank" makes a BankPage.
    static_cast<BankPage *>(page.get())->refrshdata([&reloaded](crud::Outcome) {
        reloaded = true;
    });
    QTRY_VERIFY(reloaded);
    QTRY_COMPARE(columnTexts(page->table(), 0), names);
    QCOMPARE(page->table()->model()->columnCount(), 2);

    // A record without a name opens its edit dialog with an empty field.
    if (!names.isEmpty() && names.first().isEmpty()) {
        // Emitting the table's signal stands in for a click on the Edit button of row 0.
        Q_EMIT page->table()->editClicked(0);
        QVERIFY(openDialog());
        QCOMPARE(dialogField(openDialog())->text(), "");
    }
}

// A bank without an id could be neither renamed nor deleted: it is no row, and the line over the
// table counts it; the row after it is the one its buttons act on.
void TestBankPages::recordWithoutIdIsNoRow()
{
    const PageKind bank {"bank"};
    // The first record has a null id and the second has none, so two are left out and the third
    // becomes row 0.
    auto page = openPage(
        bank, R"([{"id":null,"name":"No Id"},{"name":null},{"id":2,"name":"BRAC Bank"}])");
    DataTable *table = page->table();
    QTRY_COMPARE(columnTexts(table, 0), QStringList {"BRAC Bank"});
    QTRY_VERIFY(page->leftOutLine()->isVisible());
    QCOMPARE(page->leftOutLine()->text(), leftOutText(2));

    // A real click on the button of row 0, to show that the row leads to the record with id 2 and
    // not to the first record of the reply.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
        table->actionButtonRect(0, TableAction::Edit).center());
    QTRY_VERIFY(openDialog());
    QCOMPARE(dialogField(openDialog())->text(), "BRAC Bank");
}

void TestBankPages::outcomes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("operation");
    // outcomes() takes 0 as the sign to drop the connection instead of sending a reply.
    QTest::addColumn<int>("status"); // 0: no reply
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("reloads");
    QTest::addColumn<bool>("staysOpen"); // the edit dialog or the delete alert

    const struct {
        const char *name;
        int status;
        QByteArray body;
        QStringList shown;
        // A reply that could be read: the list reloads, the dialog or alert closes. Otherwise
        // whether the change was made is not known, and what follows a success follows: the
        // list is checked, the dialog or alert closes.
        bool usable;
    } replies[] = {
        {"200 with message", 200, R"({"message":"Saved","errors":"unused"})", {"floating: Saved"},
            true},
        {"422 with errors text", 422,
            R"({"message":"The given data was invalid.","errors":"The name is taken."})",
            {"floating: The name is taken."}, true},
        {"422 with errors per field", 422,
            R"({"message":"The given data was invalid.",)"
            R"("errors":{"name":["The name field is required."]}})",
            {"floating: {name: [The name field is required.]}"}, true},
        // Not the success a 200 is, nor a refusal, and no words in its "errors": whether it was
        // saved is not known ("null" would tell nothing).
        {"201 with message", 201, R"({"message":"Created"})", {}, false},
        // Whether it was saved (or deleted) is not known: the user is told so.
        {"not JSON", 200, "<html>Server Error</html>", {}, false},
        {"no reply", 0, {}, {}, false},
    };
    // Two kinds, three operations and six replies give 36 rows.
    for (const char *kind : {"bank", "mobile"}) {
        for (const char *operation : {"create", "rename", "delete"}) {
            // Creating and renaming share the wording for saving; deleting has its own.
            const crud::Act act
                = QLatin1String(operation) == "delete" ? crud::Act::Delete : crud::Act::Save;
            for (const auto &reply : replies) {
                const bool usable = reply.usable;
                // The unusable replies carry an empty list in the table above, because their text
                // depends on the operation and is filled in here.
                QStringList shown = reply.shown;
                // The order matters: no reply and 201 are marked unusable as well, and have to be
                // caught before the text for an unreadable reply.
                if (reply.status == 0)
                    shown = QStringList {"floating: " + crud::noReplyText(act)};
                else if (reply.status == 201)
                    shown = QStringList {"floating: " + crud::otherSuccessText(201, act)};
                else if (!usable)
                    shown = QStringList {"floating: " + crud::unreadableReplyText(act)};
                // One reload follows each operation, whether or not its reply was usable.
                int reloads = 1;
                // A rename on the bank page reloads once from "Save" and once when its dialog
                // closes.
                if (QLatin1String(kind) == "bank" && QLatin1String(operation) == "rename")
                    reloads = 2;
                // The closing false is staysOpen: in none of these rows does the dialog or alert
                // remain.
                QTest::addRow("%s, %s, %s", kind, operation, reply.name)
                    << QString::fromLatin1(kind) << QString::fromLatin1(operation) << reply.status
                    << reply.body << shown << reloads << false;
            }
        }
    }
}

void TestBankPages::outcomes()
{
    QFETCH(QString, kind);
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    QFETCH(int, reloads);
    QFETCH(bool, staysOpen);
    const PageKind k {kind};

    auto page = openPage(k);
    // A rename is a POST too, told apart by the id in its path and by its extra "_method" part;
    // only a delete changes the method.
    QByteArray method = "POST";
    QString path = k.path();
    if (operation == "rename")
        path += QStringLiteral("/1");
    if (operation == "delete") {
        method = "DELETE";
        path += QStringLiteral("/1");
    }
    if (status == 0)
        kit_->service->drop(method, path);
    else
        kit_->service->reply(method, path, status, body);

    Alert *alert = nullptr;
    FormDialog *dialog = nullptr;
    if (operation == "create") {
        type(page->nameField(), "Eastern Bank");
        QTest::mouseClick(page->submitButton()->button(), Qt::LeftButton);
    } else if (operation == "rename") {
        // Row 0 is the record with id 1, which matches the "/1" the reply was set for.
        Q_EMIT page->table()->editClicked(0);
        dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(dialogField(dialog)->text(), "City Bank");
        type(dialogField(dialog), "Eastern Bank");
        QTest::mouseClick(dialog->button("Save"), Qt::LeftButton);
    } else {
        Q_EMIT page->table()->deleteClicked(0);
        QCOMPARE(AlertSeam::openAlerts().size(), 1);
        alert = AlertSeam::openAlerts().first();
        // Compared before it is pressed: the alert has to be the one both pages share for
        // deleting.
        QCOMPARE(alert->spec(), deleteAlertSpec());
        alert->pressOk();
    }

    // Waits until the request has gone out; what follows depends on its reply.
    QTRY_VERIFY(!kit_->service->requests(method, path).isEmpty());
    if (reloads > 0) {
        QTRY_COMPARE(fetches(k), 1 + reloads);
    } else {
        QTRY_VERIFY(consoleHas(QString::fromLatin1(method) + QLatin1Char(' ') + path + " failed"));
    }
    if (operation != "create")
        QTRY_COMPARE(!FormDialog::openDialogs().isEmpty() || !AlertSeam::openAlerts().isEmpty(),
            staysOpen);
    // The wait above ends as soon as the expected count is reached. Only the same count after
    // settling shows that no further reload came behind it.
    settle(*kit_->service);
    QCOMPARE(fetches(k), 1 + reloads);
    // Compares the whole list, so a second notification for the same reply would fail the row.
    QCOMPARE(notificationTexts(), shown);

    // What went out.
    const RecordedRequest r = kit_->service->requests(method, path).first();
    if (operation == "delete") {
        QVERIFY(r.parts.isEmpty());
    } else {
        const QStringList layout = operation == "rename" ? QStringList {"name", "_method"}
                                                         : QStringList {"name"};
        // The order of the parts counts as well as their names.
        QCOMPARE(partLayout(r), layout);
        QCOMPARE(r.part("name")->text(), "Eastern Bank");
    }
    // The reloads leave the spinner alone; the form keeps its text.
    QVERIFY(!page->isBusy());
    if (operation == "create")
        QCOMPARE(page->nameField()->text(), "Eastern Bank");
    QVERIFY(!page->isChecking());
}

void TestBankPages::emptyNameSendsNothing()
{
    const PageKind bank {"bank"};
    auto page = openPage(bank);
    // Nothing has been typed, so the name field is still empty.
    QTest::mouseClick(page->submitButton()->button(), Qt::LeftButton);
    // An error that is present but empty: the field is marked invalid without words. A valid field
    // would give std::nullopt.
    QCOMPARE(page->nameField()->errorText(), std::optional<QString>(QString()));

    // Row 1 is the record with id 2, hence "/api/banks/2" below.
    Q_EMIT page->table()->editClicked(1);
    FormDialog *dialog = openDialog();
    type(dialogField(dialog), "");
    QTest::mouseClick(dialog->button("Save"), Qt::LeftButton);
    QCOMPARE(dialogField(dialog)->errorText(), std::optional<QString>(QString()));
    QVERIFY(dialog->isOpen());

    // That something was not sent can only be told once the service has come to rest.
    settle(*kit_->service);
    QCOMPARE(kit_->service->requests("POST", "/api/banks").size(), 0);
    QCOMPARE(kit_->service->requests("POST", "/api/banks/2").size(), 0);
}

void TestBankPages::submitTwiceSendsTwice()
{
    const PageKind mobile {"mobile"};
    auto page = openPage(mobile);
    kit_->service->reply("POST", mobile.path(), 200, R"({"message":"Created"})");
    type(page->nameField(), "Upay");
    QTest::mouseClick(page->submitButton()->button(), Qt::LeftButton);
    // The add form's button, unlike the dialog's "Save", does not wait for the first reply.
    QTest::mouseClick(page->submitButton()->button(), Qt::LeftButton);
    // The first load and one reload for each of the two creates.
    QTRY_COMPARE(fetches(mobile), 3);
    const QList<RecordedRequest> creates = kit_->service->requests("POST", mobile.path());
    QCOMPARE(creates.size(), 2);
    QCOMPARE(creates.at(0).part("name")->text(), "Upay");
    QCOMPARE(creates.at(1).part("name")->text(), "Upay");
    QCOMPARE(page->typedName(), std::optional<QString>("Upay"));
    QCOMPARE(page->nameField()->text(), "Upay");
}

void TestBankPages::oneRequestPerPress()
{
    // "Save" waits for its reply, and "Ok" sends once however often it is pressed.
    const PageKind bank {"bank"};
    auto page = openPage(bank);
    // The delay keeps the first request open while the further presses arrive. Without it the
    // reply could close the dialog or alert before they were tried.
    kit_->service->reply(
        "POST", "/api/banks/2", 200, R"({"message":"Updated"})", delayed(100));
    kit_->service->reply(
        "DELETE", "/api/banks/1", 200, R"({"message":"Deleted"})", delayed(100));

    Q_EMIT page->table()->editClicked(1);
    FormDialog *dialog = openDialog();
    QPushButton *save = dialog->button("Save");
    QTest::mouseClick(save, Qt::LeftButton);
    QTest::mouseClick(save, Qt::LeftButton);
    // The button is disabled while its request runs, which is why the second click does nothing.
    QVERIFY(!save->isEnabled());
    QTRY_VERIFY(FormDialog::openDialogs().isEmpty());

    Q_EMIT page->table()->deleteClicked(0);
    Alert *alert = AlertSeam::openAlerts().first();
    alert->pressOk();
    // The reply is still on its way, so the alert is open and these presses do reach it.
    alert->pressOk();
    alert->pressOk();
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    // Settling comes before the counts, so that a late second request would be seen.
    settle(*kit_->service);
    QCOMPARE(kit_->service->requests("POST", "/api/banks/2").size(), 1);
    QCOMPARE(kit_->service->requests("DELETE", "/api/banks/1").size(), 1);
}

void TestBankPages::editDialogLooks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("hint");
    QTest::newRow("banks") << "bank" << "New Bank Type" << "Bank Name" << "bank Name";
    QTest::newRow("mobile banks") << "mobile" << "New Mobile Bank Type" << "Mobile Bank"
                                  << "Mobile Bank Name";
}

void TestBankPages::editDialogLooks()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, label);
    QFETCH(QString, hint);
    const PageKind k {kind};
    auto page = openPage(k);

    Q_EMIT page->table()->editClicked(1);
    FormDialog *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->titleLabel()->text(), title);
    QCOMPARE(dialogField(dialog)->name(), label);
    QCOMPARE(dialogField(dialog)->lineEdit()->placeholderText(), hint);
    QCOMPARE(dialogField(dialog)->text(), "BRAC Bank");
    QCOMPARE(dialog->options().buttons, FormDialog::ButtonRow::Centred);
    // Half the window's width, three tenths of its height (or what its content needs).
    QCOMPARE(dialog->panel()->width(), qRound(1083 * 0.5));
    // The page is 1083 by 600: half the width is 541.5, rounded to 542, and three tenths of the
    // height are 180. The height is only a lower bound, since the content may need more.
    QVERIFY(dialog->panel()->height() >= qRound(600 * 0.3));
    QPushButton *save = dialog->button("Save");
    QPushButton *cancel = dialog->button("Cancel");
    QVERIFY(save && cancel);
    QCOMPARE(cancel->x() - (save->x() + save->width()), 10);
    // Centred under the field.
    const int left = save->mapTo(dialog->panel(), QPoint()).x();
    // The space right of "Cancel", measured in the panel's coordinates as `left` is; x() alone
    // would be relative to the button's own parent.
    const int right = dialog->panel()->width() - cancel->mapTo(dialog->panel(), QPoint()).x()
        - cancel->width();
    // One pixel of difference is allowed, because an odd remainder cannot be split evenly.
    QVERIFY(qAbs(left - right) <= 1);
}

void TestBankPages::closingTheDialog_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("reloads");

    // The bank page reloads its list whenever its dialog closes, even with nothing saved; the
    // mobile page does not.
    QTest::newRow("banks, Cancel") << "bank" << "cancel" << 1;
    QTest::newRow("banks, a click outside") << "bank" << "outside" << 1;
    QTest::newRow("banks, Escape") << "bank" << "escape" << 1;
    QTest::newRow("mobile banks, Cancel") << "mobile" << "cancel" << 0;
    QTest::newRow("mobile banks, a click outside") << "mobile" << "outside" << 0;
}

void TestBankPages::closingTheDialog()
{
    QFETCH(QString, kind);
    QFETCH(QString, how);
    QFETCH(int, reloads);
    const PageKind k {kind};
    auto page = openPage(k);

    Q_EMIT page->table()->editClicked(0);
    FormDialog *dialog = openDialog();
    // Set up before the dialog is closed, as a spy records only what is emitted after its
    // creation.
    QSignalSpy closed(dialog, &FormDialog::closed);
    if (how == "cancel")
        QTest::mouseClick(dialog->button("Cancel"), Qt::LeftButton);
    else if (how == "outside")
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
    else
        QTest::keyClick(dialogField(dialog)->lineEdit(), Qt::Key_Escape);
    // Checked without waiting: each way closes the dialog at once, and closed() comes a single
    // time.
    QCOMPARE(closed.count(), 1);
    QVERIFY(FormDialog::openDialogs().isEmpty());
    // For no reloads this passes immediately, so the count after settling is the one that proves
    // it.
    QTRY_COMPARE(fetches(k), 1 + reloads);
    settle(*kit_->service);
    QCOMPARE(fetches(k), 1 + reloads);
    QCOMPARE(kit_->service->requests("POST", k.path() + "/1").size(), 0);
}

void TestBankPages::renameClosesAfterItsReload_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("openWhileReloading");
    QTest::newRow("banks: closes at once") << "bank" << false;
    QTest::newRow("mobile banks: after the reload") << "mobile" << true;
}

void TestBankPages::renameClosesAfterItsReload()
{
    QFETCH(QString, kind);
    QFETCH(bool, openWhileReloading);
    const PageKind k {kind};
    auto page = openPage(k);
    kit_->service->reply("POST", k.path() + "/1", 200, R"({"message":"Updated"})");
    // Set after openPage(), so only the reloads are slow. The 300 ms are the window in which the
    // dialog is looked at.
    kit_->service->reply("GET", k.path(), 200, twoEntries, delayed(300));

    Q_EMIT page->table()->editClicked(0);
    // On the bank page the dialog may already be deleted when it is looked at again. A QPointer
    // turns null then, which the check below counts as closed.
    QPointer<FormDialog> dialog = openDialog();
    QTest::mouseClick(dialog->button("Save"), Qt::LeftButton);
    // At least two, not exactly two: the bank page reloads once for "Save" and once more when its
    // dialog closes.
    QTRY_VERIFY(fetches(k) >= 2); // the reload has started, its reply is on its way
    QCOMPARE(!dialog.isNull() && dialog->isOpen(), openWhileReloading);
    QTRY_VERIFY(FormDialog::openDialogs().isEmpty());
}

void TestBankPages::cancelAfterUnusableReply_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("reloads");
    QTest::newRow("banks: closing reloads") << "bank" << 1;
    QTest::newRow("mobile banks: nothing") << "mobile" << 0;
}

void TestBankPages::cancelAfterUnusableReply()
{
    QFETCH(QString, kind);
    QFETCH(int, reloads);
    const PageKind k {kind};
    auto page = openPage(k);
    // The status makes the difference to the "not JSON" rows of outcomes(): with 200 the change
    // may have been made and the dialog closes, with 500 it was refused and the dialog stays open
    // for another try.
    kit_->service->replyNotJson("POST", k.path() + "/2", 500);
    kit_->service->replyNotJson("DELETE", k.path() + "/2", 500);

    Q_EMIT page->table()->editClicked(1);
    FormDialog *dialog = openDialog();
    QTest::mouseClick(dialog->button("Save"), Qt::LeftButton);
    QTRY_VERIFY(dialog->button("Save")->isEnabled()); // open, and "Save" usable again
    QVERIFY(dialog->isOpen());
    // On the bank page this closing causes the one reload expected at the end; the refused "Save"
    // causes none.
    QTest::mouseClick(dialog->button("Cancel"), Qt::LeftButton);
    QVERIFY(FormDialog::openDialogs().isEmpty());

    Q_EMIT page->table()->deleteClicked(1);
    Alert *alert = AlertSeam::openAlerts().first();
    alert->pressOk();
    QTRY_VERIFY(consoleHas("DELETE " + k.path() + "/2 failed"));
    // The refused delete leaves the alert open, so the test has to cancel it.
    QVERIFY(alert->isOpen());
    alert->pressCancel();

    settle(*kit_->service);
    // For the bank page 2, the first load and the dialog's closing; for the mobile page 1. Neither
    // the refused delete nor cancelling its alert adds to it.
    QCOMPARE(fetches(k), 1 + reloads);
    // Each refusal without words is told with its status.
    const QString refused = "floating: " + crud::refusedText(500);
    QCOMPARE(notificationTexts(), QStringList({refused, refused}));
}

void TestBankPages::pageLeftBeforeReply()
{
    const PageKind bank {"bank"};
    auto page = openPage(bank);
    // The provider comes from the registry and not from the page, so it outlives the page and can
    // still receive the reply.
    auto *holder = Registry::instance().get<BankProvider>();
    kit_->service->reply(
        "POST", "/api/banks", 200, R"({"message":"Created"})", delayed(200));
    type(page->nameField(), "Pubali Bank");
    QTest::mouseClick(page->submitButton()->button(), Qt::LeftButton);
    // The request has to be out before the page goes; the delay of 200 ms keeps its reply away
    // until after that.
    QTRY_COMPARE(kit_->service->requests("POST", "/api/banks").size(), 1);
    // Its edit dialog, open when the page goes, closes with it and reloads nothing.
    Q_EMIT page->table()->editClicked(0);
    QVERIFY(openDialog());
    page.reset();
    QVERIFY(FormDialog::openDialogs().isEmpty());

    // The holder still hears its reply; the page's reload is gone with it, and its outcome is
    // told once over the window, named after what was changed and the bank it was sent for.
    QSignalSpy changed(holder, &ChangeNotifier::changed);
    // Waits for the provider's own signal, as there is no page left to ask.
    QVERIFY(changed.wait());
    settle(*kit_->service);
    QCOMPARE(
        pagekit::notificationTexts(), QStringList {R"(plain: Bank Type "Pubali Bank": Created)"});
    // Still the first load alone: neither the closed dialog nor the late reply fetched the list
    // again.
    QCOMPARE(fetches(bank), 1);
}

void TestBankPages::menuOpensBothPages()
{
    for (const QString &name : {QStringLiteral("BankPage"), QStringLiteral("MobileBankPage")}) {
        QVERIFY(PageTable::instance().has(name));
        // The table hands back a plain QWidget, owned here, so the class name is read from the
        // meta-object to tell which page was built.
        std::unique_ptr<QWidget> page(PageTable::instance().build({name, {}}));
        QCOMPARE(page->metaObject()->className(), name.toLatin1());
    }
}

// Supplies main(). The .moc file has to be included below because the test class, with its
// Q_OBJECT, is declared in a .cpp file.
QTEST_MAIN(TestBankPages)
#include "tst_bankpages.moc"
