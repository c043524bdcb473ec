// Tour packages against the test service: the record, the holder's requests and replies, the
// package page and its two dialogs.
#include "core/registry.h"
#include "support/pagekit.h"
#include "tour/allpackage.h"
#include "tour/packageprovider.h"
#include "tour/tourmanagement.h"
#include "tour/tourpackage.h"
#include "ui/alert.h"
#include "ui/datatable.h"
#include "ui/formdialog.h"
#include "ui/notifications.h"
#include "ui/pagetable.h"
#include "ui/pagetitlebar.h"
#include "ui/textfrompage.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace pagekit;

namespace {

const QString packagesToken = QStringLiteral("tok-packages-3b90");

// Row 1 holds id 9, so a test that edits or deletes row 1 can tell a request that used the
// record's id from one that used the row number: the path must end in 9. Changing the order, the
// ids or the count breaks openPage(), which waits for exactly two rows, and openBox(), which edits
// row 1.
const QByteArray packages = R"([{"id":2,"hotel_id":1,"name":"City Tour","duration":"6 hours"},)"
                            R"({"id":9,"hotel_id":1,"name":"City","duration":"4 hours"}])";

// Null when no dialog is open. With several open it takes the last in the list, so a test cancels
// one dialog before it opens the next.
FormDialog *openDialog()
{
    const QList<FormDialog *> dialogs = FormDialog::openDialogs();
    return dialogs.isEmpty() ? nullptr : dialogs.last();
}

// The dialog's two text fields: name, then duration.
QList<TextFromPage *> fieldsOf(FormDialog *dialog)
{
    // Callers index this list as 0 for name and 1 for duration, so the order in which the dialog
    // holds its fields matters here.
    return dialog->findChildren<TextFromPage *>();
}

QStringList labelsOf(FormDialog *dialog)
{
    // isVisibleTo(dialog) asks whether a label would show if the dialog did, so labels hidden on
    // purpose drop out even when the dialog itself is not on screen. Labels with no text drop out
    // too.
    QStringList labels;
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (!label->text().isEmpty() && label->isVisibleTo(dialog))
            labels.append(label->text());
    }
    return labels;
}

} // namespace

// Each test function, and each data row of one, runs between its own init() and cleanup(), so it
// gets a new Kit and its own scripted replies. A test's pages are locals and are destroyed when
// its function returns, which is before cleanup() drops the Kit.
class TestTourPackages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpProgram();
        initTour();
    }
    void init()
    {
        // The Kit has to exist before the next line, because service() reads through kit_.
        kit_ = std::make_unique<Kit>(packagesToken);
        // These are the default replies. A test that needs another answer for the same path calls
        // reply() again, as the held 422 and the shortened list do. DELETE has no default, so the
        // tests that delete set their own.
        service()->reply("GET", "/api/packages", 200, packages);
        for (const char *path : {"/api/packages", "/api/packages/9"})
            service()->reply("POST", path, 200, R"({"message":"Saved"})");
    }
    void cleanup() { kit_.reset(); }

    void decodes_data();
    void decodes();

    void pageShowsPackages();
    void emptyEntriesSendNothing_data();
    void emptyEntriesSendNothing();
    void dialogsSendAndStayOpen_data();
    void dialogsSendAndStayOpen();
    void pressWhileSendingSendsNothing_data();
    void pressWhileSendingSendsNothing();
    void deletedRowStaysUntilReopened();
    void replies_data();
    void replies();

private:
    std::unique_ptr<TestService> &service() { return kit_->service; }
    PackageProvider *holder() { return Registry::instance().get<PackageProvider>(); }
    std::unique_ptr<TourPackage> openPage()
    {
        // A timeout comes back as a null page because QVERIFY returns without a value and so
        // cannot stand in a function that returns one. Callers check the result before they use
        // it.
        auto page = std::make_unique<TourPackage>();
        if (!QTest::qWaitFor([&] { return page->table()->model()->rowCount() == 2; }))
            page.reset();
        return page;
    }
    // Opens the new dialog ("new") or row 1's edit dialog ("edit") as the user does.
    static FormDialog *openBox(TourPackage *page, const QString &which)
    {
        // Any value other than "new" takes the edit branch. That branch emits the table's signal
        // itself, for row 1, which is the record with id 9.
        if (which == "new")
            QTest::mouseClick(page->newButton(), Qt::LeftButton);
        else
            Q_EMIT page->table()->editClicked(1);
        return openDialog();
    }

    std::unique_ptr<Kit> kit_;
};

void TestTourPackages::decodes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count"); // -1: the whole reply fails
    QTest::newRow("two packages") << packages << 2;
    // Null and missing values are accepted: both entries still count as records.
    QTest::newRow("nulls and absent keys") << QByteArray(R"([{"name":null},{}])") << 2;
    // A wrongly typed hotel_id fails the whole list, while a wrongly typed duration in the next
    // row costs only its own record: two entries go in and one comes out.
    QTest::newRow("hotel id as text") << QByteArray(R"([{"hotel_id":"1"}])") << -1;
    QTest::newRow("a duration as a number is left out")
        << QByteArray(R"([{},{"duration":4}])") << 1;
    QTest::newRow("an object, not an array") << QByteArray(R"({"id":2})") << -1;
    QTest::newRow("not JSON") << QByteArray("<html>") << -1;
}

void TestTourPackages::decodes()
{
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    const auto list = allpackage::allpackageFromJson(body);
    // An empty result from the decoder is mapped to -1, so a reply that failed cannot be confused
    // with a list of zero records.
    QCOMPARE(list ? int(list->size()) : -1, count);
    // The row with nulls also counts two, so the body is compared as well. The output is compared
    // as text, which fixes the key order as well as the values.
    if (count == 2 && body == packages)
        QCOMPARE(QString::fromStdString(list->at(1).toJson().dump()),
            R"({"id":9,"hotel_id":1,"name":"City","duration":"4 hours"})");
}

void TestTourPackages::pageShowsPackages()
{
    auto page = std::make_unique<TourPackage>();
    // Checked before anything runs the event loop, so the reply cannot have been handled yet.
    QVERIFY(page->isBusy());
    QTRY_COMPARE(page->table()->model()->rowCount(), 2);
    QTRY_VERIFY(!page->isBusy());
    QCOMPARE(page->titleBar()->titleLabel()->text(), "Package");
    QCOMPARE(page->newButton()->text(), "New Package");
    QCOMPARE(headerTexts(page->table()), (QStringList {"Package", "Duration", "Action"}));
    QCOMPARE(columnTexts(page->table(), 0), (QStringList {"City Tour", "City"}));
    QCOMPARE(columnTexts(page->table(), 1), (QStringList {"6 hours", "4 hours"}));
    QVERIFY(!page->table()->tableModel()->isStriped());
    // Edit stands above delete.
    const QRect edit = page->table()->actionButtonRect(0, TableAction::Edit);
    const QRect remove = page->table()->actionButtonRect(0, TableAction::Delete);
    // An empty rectangle could satisfy the comparison below without any button being there: a
    // default QRect has its bottom at -1, which lies above a button at 0 or lower.
    QVERIFY(!edit.isEmpty());
    QVERIFY(edit.bottom() < remove.top());

    // Both dialogs are titled alike; the edit dialog starts with its row.
    for (const QString which : {"new", "edit"}) {
        FormDialog *dialog = openBox(page.get(), which);
        QVERIFY(dialog);
        QCOMPARE(dialog->titleLabel()->text(), "New Package");
        // mid(1, 2) skips the first visible label and takes the two after it. The lower-case
        // "name" is the label's exact text and differs from the placeholder "Name".
        QCOMPARE(labelsOf(dialog).mid(1, 2), (QStringList {"name", "Duration"}));
        const QList<TextFromPage *> fields = fieldsOf(dialog);
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields.at(0)->lineEdit()->placeholderText(), "Name");
        QCOMPARE(fields.at(1)->lineEdit()->placeholderText(), "Duration");
        QCOMPARE(fields.at(0)->text(), which == "new" ? "" : "City");
        QCOMPARE(fields.at(1)->text(), which == "new" ? "" : "4 hours");
        QVERIFY(dialog->button(which == "new" ? "Save" : "Update"));
        QTest::mouseClick(dialog->button("Cancel"), Qt::LeftButton);
        QVERIFY(FormDialog::openDialogs().isEmpty());
    }
    // The total also shows that opening and cancelling both dialogs sent nothing and that the page
    // loaded its list once.
    settle(*service());
    QCOMPARE(service()->requestCount(), 2); // the load, and settle's own

    // The menu's name opens the page.
    std::unique_ptr<QWidget> named(PageTable::instance().build({"TourPackage", {}}));
    QVERIFY(qobject_cast<TourPackage *>(named.get()));
}

void TestTourPackages::emptyEntriesSendNothing_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("duration");
    // An empty string means that no error is expected under that field. The same empty name gives
    // "Enter Name" in the new dialog and "Enter New Package" in the edit dialog.
    QTest::addColumn<QStringList>("errors"); // under name, under duration
    QTest::newRow("new, both empty") << "new"
                                     << ""
                                     << "" << QStringList {"Enter Name", "Enter Duration"};
    QTest::newRow("new, no duration") << "new"
                                      << "Lake"
                                      << "" << QStringList {"", "Enter Duration"};
    QTest::newRow("edit, name emptied") << "edit"
                                        << ""
                                        << "4 hours" << QStringList {"Enter New Package", ""};
    QTest::newRow("edit, both emptied")
        << "edit"
        << ""
        << "" << QStringList {"Enter New Package", "Enter Duration"};
}

void TestTourPackages::emptyEntriesSendNothing()
{
    QFETCH(QString, which);
    QFETCH(QString, name);
    QFETCH(QString, duration);
    QFETCH(QStringList, errors);

    auto page = openPage();
    QVERIFY(page);
    FormDialog *dialog = openBox(page.get(), which);
    QVERIFY(dialog);
    const QList<TextFromPage *> fields = fieldsOf(dialog);
    // type() must replace the old text, not add to it: the edit dialog starts with "City", and the
    // rows with an empty name need that gone.
    type(fields.at(0), name);
    type(fields.at(1), duration);
    QTest::mouseClick(dialog->button(which == "new" ? "Save" : "Update"), Qt::LeftButton);
    // Settling comes before the count, since a count of zero taken right after the click could
    // miss a request still on its way.
    settle(*service());
    QCOMPARE(service()->requests("POST", "/api/packages").size(), 0);
    QCOMPARE(service()->requests("POST", "/api/packages/9").size(), 0);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(errorLine(dialog, fields.at(i)), errors.at(i));
    QVERIFY(dialog->isOpen());
}

void TestTourPackages::dialogsSendAndStayOpen_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("path");
    // An update also goes out as a POST and carries its real method in the extra _method field, so
    // the edit row expects three fields where the new row expects two.
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("new") << "new"
                         << "/api/packages"
                         << QStringList {"name=Lake", "duration=2 days, 1 night"};
    QTest::newRow("edit") << "edit"
                          << "/api/packages/9"
                          << QStringList {"name=Lake", "duration=2 days, 1 night", "_method=put"};
}

void TestTourPackages::dialogsSendAndStayOpen()
{
    QFETCH(QString, which);
    QFETCH(QString, path);
    QFETCH(QStringList, sent);

    auto page = openPage();
    QVERIFY(page);
    FormDialog *dialog = openBox(page.get(), which);
    QVERIFY(dialog);
    const QList<TextFromPage *> fields = fieldsOf(dialog);
    type(fields.at(0), "Lake");
    type(fields.at(1), "2 days, 1 night");
    QPushButton *button = dialog->button(which == "new" ? "Save" : "Update");
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Saved"});
    QList<RecordedRequest> requests = service()->requests("POST", path);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(sentFields(requests.first()), sent);
    // One part for each expected field, so nothing travels beside them.
    QCOMPARE(partLayout(requests.first()).size(), sent.size());
    QCOMPARE(
        ownHeaders(requests.first()), (QStringList {"content-type", "accept", "authorization"}));
    // The dialog stays open with its entries; a second press sends the same again.
    QVERIFY(dialog->isOpen());
    QCOMPARE(fields.at(0)->text(), "Lake");
    QTRY_VERIFY(button->isEnabled()); // the button shows it no longer waits
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(service()->waitForRequests("POST", path, 2));
    QCOMPARE(sentFields(service()->requests("POST", path).at(1)), sent);
    // The table keeps the list it opened with.
    settle(*service());
    // Still one GET after two saves: saving does not load the list again, and the table goes on
    // showing "City" for the edited record.
    QCOMPARE(service()->requests("GET", "/api/packages").size(), 1);
    QCOMPARE(columnTexts(page->table(), 0), (QStringList {"City Tour", "City"}));
}

void TestTourPackages::pressWhileSendingSendsNothing_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("path");
    QTest::newRow("new") << "new"
                         << "/api/packages";
    QTest::newRow("edit") << "edit"
                          << "/api/packages/9";
}

void TestTourPackages::pressWhileSendingSendsNothing()
{
    QFETCH(QString, which);
    QFETCH(QString, path);

    auto page = openPage();
    QVERIFY(page);
    FormDialog *dialog = openBox(page.get(), which);
    QVERIFY(dialog);
    type(fieldsOf(dialog).at(0), "Lake");
    type(fieldsOf(dialog).at(1), "1 day");
    // Replaces the default 200 for this path and holds the answer back until release(), which
    // keeps the dialog waiting for as long as the test needs.
    service()->reply("POST", path, 422, R"({"error":"Taken"})", heldReply());
    QPushButton *button = dialog->button(which == "new" ? "Save" : "Update");
    QTest::mouseClick(button, Qt::LeftButton);
    // The first request must have reached the service before the second press, or the test would
    // not be pressing during a send.
    QVERIFY(service()->waitForRequests("POST", path, 1));
    QTest::mouseClick(button, Qt::LeftButton);
    settle(*service());
    QCOMPARE(service()->requests("POST", path).size(), 1);
    QCOMPARE(service()->release("POST", path), 1);
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Taken"});
    QVERIFY(dialog->isOpen());
    // Once the button shows it no longer waits, a click sends again.
    QTRY_VERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(service()->waitForRequests("POST", path, 2));
}

void TestTourPackages::deletedRowStaysUntilReopened()
{
    auto page = openPage();
    QVERIFY(page);
    service()->reply("DELETE", "/api/packages/9", 200, R"({"message":"Deleted"})", heldReply());
    // The answer is set before the signal because the alert is already in the history when the
    // emit returns.
    AlertSeam::setNextAnswer(true);
    Q_EMIT page->table()->deleteClicked(1);
    QCOMPARE(AlertSeam::history().last().title, "ALERT");
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    QVERIFY(service()->waitForRequests("DELETE", "/api/packages/9", 1));
    QVERIFY(service()->requests("DELETE", "/api/packages/9").first().body.isEmpty());
    QCOMPARE(service()->release("DELETE", "/api/packages/9"), 1);
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Deleted"});
    settle(*service());
    // The reply has been shown and the service has settled, yet both rows remain and no second GET
    // went out.
    QCOMPARE(page->table()->model()->rowCount(), 2);
    QCOMPARE(service()->requests("GET", "/api/packages").size(), 1);

    page.reset();
    // Scripted before the new page is built, so that page's own load gets the one-record list.
    service()->reply("GET", "/api/packages", 200,
        R"([{"id":2,"hotel_id":1,"name":"City Tour","duration":"6 hours"}])");
    auto reopened = std::make_unique<TourPackage>();
    // Until the reply, the list of the last load stands.
    QCOMPARE(reopened->table()->model()->rowCount(), 2);
    QTRY_COMPARE(reopened->table()->model()->rowCount(), 1);
}

void TestTourPackages::replies_data()
{
    addMessageOrErrorReplyRows({"new", "update", "delete"});
}

void TestTourPackages::replies()
{
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    QFETCH(bool, readable);
    // A reply that cannot be read changes nothing and notifies nobody (its status is still shown).
    const bool unreadable = !readable;

    // These calls go straight to the holder with id 4, which no scripted list contains: the
    // request is built from the arguments alone.
    const QByteArray method = operation == "delete" ? "DELETE" : "POST";
    const QString path = operation == "new" ? "/api/packages" : "/api/packages/4";
    service()->reply(method, path, status, body);
    QWidget page;
    // The spy is attached before the call so that no change signal is missed.
    QSignalSpy notified(holder(), &ChangeNotifier::changed);
    bool done = false;
    const auto finished = [&done](crud::Outcome) { done = true; };
    // Duration comes before name in both calls. Both are strings, so swapping them would still
    // compile; the sentFields check below would catch it.
    if (operation == "new")
        holder()->newpackage(&page, "1 day", "Lake", finished);
    else if (operation == "update")
        holder()->updatepackage(&page, "1 day", 4, "Lake", finished);
    else
        holder()->deletepackage(4, &page, finished);
    QTRY_VERIFY(done);
    const QList<RecordedRequest> sent = service()->requests(method, path);
    QCOMPARE(sent.size(), 1);
    if (operation == "delete") {
        QVERIFY(sent.first().body.isEmpty());
        // A delete has no body and therefore no content-type header.
        QCOMPARE(ownHeaders(sent.first()), (QStringList {"accept", "authorization"}));
    } else {
        // Only the first two fields are compared, because an update adds _method after them.
        QCOMPARE(sentFields(sent.first()).mid(0, 2), (QStringList {"name=Lake", "duration=1 day"}));
    }
    QCOMPARE(notificationTexts(), shown);
    // A readable reply notifies exactly once, whatever its status.
    QCOMPARE(notified.size(), unreadable ? 0 : 1);
    // The change signal leads to no further request here: the list is not fetched again.
    QCOMPARE(service()->requestCount(), 1);
}

QTEST_MAIN(TestTourPackages)
#include "tst_tourpackages.moc"
