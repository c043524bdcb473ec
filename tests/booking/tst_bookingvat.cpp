// The booking VAT: its one-row list, the delete that reloads it, and the new and edit pages with
// what they send and show.

#include "bookingfixtures.h"

#include "booking/allbookingvatpage.h"
#include "booking/bookingvatprovider.h"
#include "booking/editbookingvatpage.h"
#include "booking/newbookingvatpage.h"
#include "ui/alert.h"
#include "ui/datatable.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QLabel>
#include <QPushButton>

using namespace bookingtest;

namespace {

// Every request path here is built on this one. The list page GETs it and the new page POSTs to
// it, while delete and edit append the record's id, as in "/4".
const QString vats = QStringLiteral("/api/booking-vats");

// Reads column 0 as display text, so a vat of 15 compares as "15" and an empty table gives an
// empty list.
QStringList vatColumn(DataTable *table)
{
    QStringList out;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        out.append(table->model()->index(row, 0).data().toString());
    return out;
}

} // namespace

// Qt Test pairs each slot with the "_data" slot of the same name and runs it once per row.
// editShowsTheListedRecord has no such partner and runs once.
class TestBookingVat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpDesk(); }

    void listShowsTheOneRecord_data();
    void listShowsTheOneRecord();
    void deleteReloadsAndClosesTheAlert_data();
    void deleteReloadsAndClosesTheAlert();
    void newAndEditSendTheTypedVat_data();
    void newAndEditSendTheTypedVat();
    void editShowsTheListedRecord();
};

void TestBookingVat::listShowsTheOneRecord_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("rows");
    // The id is 1 and the vat 15, so the expected "15" also proves that the first column doesn't
    // hold the id.
    QTest::newRow("one record") << 200 << QByteArray(R"({"id":1,"hotel_id":1,"vat":15})")
                                << QStringList {"15"};
    QTest::newRow("nothing loaded yet") << 500 << QByteArray(R"({"message":"Server Error"})")
                                        << QStringList {};
    // Status 200 and valid JSON aren't enough: the record must be a bare object, and the same
    // record wrapped in an array must leave the table empty.
    QTest::newRow("a list is not the record") << 200 << QByteArray(R"([{"id":1,"vat":15}])")
                                              << QStringList {};
}

void TestBookingVat::listShowsTheOneRecord()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, rows);
    DeskKit kit;
    // The reply is set before the page exists because constructing the page is all it takes to
    // send the GET.
    kit.service->reply("GET", vats, status, body);
    Allbookingvatpage page;
    QCOMPARE(page.titleBar()->titleLabel()->text(), QStringLiteral("All Booking Vat"));
    QVERIFY(kit.service->waitForRequests("GET", vats, 1));
    // A recorded request doesn't mean its answer has been handled. Without this wait, the rows
    // that expect an empty table could pass too early.
    QTRY_VERIFY(!page.isBusy());
    QCOMPARE(vatColumn(page.table()), rows);
    QCOMPARE(ownHeaders(kit.service->requests("GET", vats).first()),
        (QStringList {"accept", "authorization"}));
}

void TestBookingVat::deleteReloadsAndClosesTheAlert_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("deleted") << 200 << QByteArray(R"({"message":"Booking Vat Deleted"})")
                             << QStringList {"floating: Booking Vat Deleted"};
    // The notification must carry the per-field errors, not the "no" in message.
    QTest::newRow("refused") << 422
                             << QByteArray(R"({"message":"no","errors":{"vat":["In use."]}})")
                             << QStringList {"floating: {vat: [In use.]}"};
}

void TestBookingVat::deleteReloadsAndClosesTheAlert()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    DeskKit kit;
    kit.service->reply("GET", vats, 200, R"({"id":4,"hotel_id":1,"vat":15})");
    kit.service->reply("DELETE", vats + "/4", status, body);
    Allbookingvatpage page;
    QTRY_COMPARE(vatColumn(page.table()), QStringList {"15"});
    // Row 0 holds id 4, so a DELETE to "/4" shows that the row index was translated into the
    // record's id.
    Q_EMIT page.table()->deleteClicked(0);
    // Checked without retrying, so the alert has to be open as soon as the signal returns.
    QCOMPARE(AlertSeam::openAlerts().size(), 1);
    AlertSeam::openAlerts().first()->pressOk();
    QVERIFY(kit.service->waitForRequests("DELETE", vats + "/4", 1));
    // The first GET was the initial load, so a count of two means a reload. The refused row
    // expects it as well.
    QVERIFY(kit.service->waitForRequests("GET", vats, 2));
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    QTRY_COMPARE(notificationTexts(), shown);
    QCOMPARE(ownHeaders(kit.service->requests("DELETE", vats + "/4").first()),
        (QStringList {"accept", "authorization"}));
}

void TestBookingVat::newAndEditSendTheTypedVat_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    const QByteArray refused = R"({"message":"invalid","errors":{"vat":["The vat must be a number."]}})";
    QTest::newRow("new, accepted") << false << 200 << QByteArray(R"({"message":"Vat Created"})")
                                   << "floating: Vat Created";
    QTest::newRow("new, refused") << false << 422 << refused
                                  << "floating: {vat: [The vat must be a number.]}";
    QTest::newRow("edit, accepted") << true << 200 << QByteArray(R"({"message":"Vat Updated"})")
                                    << "floating: Vat Updated";
    QTest::newRow("edit, refused") << true << 422 << refused
                                   << "floating: {vat: [The vat must be a number.]}";
}

void TestBookingVat::newAndEditSendTheTypedVat()
{
    QFETCH(bool, edit);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    DeskKit kit;
    const QString path = edit ? vats + "/4" : vats;
    // Holding the reply keeps the save in flight until release() below, so the second press is
    // certain to fall inside it.
    ReplyOptions held;
    held.held = true;
    kit.service->reply("POST", path, status, body, held);
    std::unique_ptr<FormPage> page;
    if (edit)
        page = std::make_unique<EditbookingvatPage>(allbookingvat::Allbookingvat {4, 1, 15});
    else
        page = std::make_unique<NewBookingvatPage>();
    TextFromPage *vat = field<TextFromPage>(page.get(), "Booking Vat");
    QCOMPARE(vat->text(), edit ? QStringLiteral("15") : QString());
    // Differs from the prefilled 15, so the field sent can only match if it was read from the
    // input.
    type(vat, "7.5");
    page->saveButton()->button()->click();
    QVERIFY(page->isSaving());
    // A second press while the first is on its way sends nothing.
    page->saveButton()->button()->click();
    // Emitting the signal bypasses the button, so disabling the button alone wouldn't pass:
    // whatever handles the signal must also ignore it during a save.
    Q_EMIT page->saveClicked();
    QVERIFY(kit.service->waitForRequests("POST", path, 1));
    // waitForRequests is already satisfied by the first POST, so let things settle before
    // counting, or a late duplicate could be missed.
    settle(*kit.service);
    QCOMPARE(kit.service->requests("POST", path).size(), 1);
    QCOMPARE(kit.service->release("POST", path), 1);
    QTRY_VERIFY(!page->isSaving());

    const RecordedRequest sent = kit.service->requests("POST", path).first();
    // An edit is also a POST, told apart by its path and the extra "_method" field. The comparison
    // is order-sensitive, with "vat" first.
    QCOMPARE(fieldNames(sent), edit ? (QStringList {"vat", "_method"}) : QStringList {"vat"});
    QCOMPARE(sent.field("vat"), QStringLiteral("7.5"));
    QTRY_COMPARE(notificationTexts(), QStringList {shown});
    // The page stays with its text; nothing is reloaded.
    QCOMPARE(vat->text(), QStringLiteral("7.5"));
    QCOMPARE(kit.service->requests("GET", vats).size(), 0);
}

void TestBookingVat::editShowsTheListedRecord()
{
    DeskKit kit;
    kit.service->reply("GET", vats, 200, R"({"id":4,"hotel_id":1,"vat":12})");
    Allbookingvatpage list;
    QTRY_COMPARE(vatColumn(list.table()), QStringList {"12"});
    Q_EMIT list.table()->editClicked(0);
    // Read straight after the signal with no wait, so the edit page must be opened synchronously.
    const PageDescriptor opened = innerPage();
    QCOMPARE(opened.name, QStringLiteral("EditbookingvatPage"));
    // The unique_ptr takes ownership of the built page and deletes it when the test ends, even if
    // a check below returns early.
    std::unique_ptr<QWidget> page(PageTable::instance().build(opened));
    auto *edit = qobject_cast<EditbookingvatPage *>(page.get());
    QVERIFY(edit);
    QCOMPARE(edit->titleBar()->titleLabel()->text(), QStringLiteral("Update Booking Vat"));
    QCOMPARE(field<TextFromPage>(edit, "Booking Vat")->text(), QStringLiteral("12"));
    // Still only the list's own GET: the edit page got its 12 from the listed record without
    // fetching it again.
    QCOMPARE(kit.service->requests("GET", vats).size(), 1);
}

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_MAIN(TestBookingVat)
#include "tst_bookingvat.moc"
