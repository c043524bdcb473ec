// The holder of a booking record: what its loads keep (and for which booking), what its sends
// put on the wire, and that every load and send ends its flag however it ends.
#include "bookingfixtures.h"
#include "bookingrecordfixtures.h"

#include "booking/bookinginfoupdateprovider.h"
#include "ui/notifications.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace bookingtest;
using namespace bookingrecordtest;

namespace {

using Holder = BookinginfoUpdateProvider;

// Asked of the registry at each call instead of being kept in a variable, so no test holds a
// pointer across a registry reset.
Holder *holder()
{
    return Registry::instance().get<Holder>();
}

// The values are given by position and are all texts, so two swapped ones would still compile and
// go out under each other's names. The figures agree: 15 percent of 1500 is 225, together 1725.0,
// and less the discount of 25 that leaves 1700.
Holder::HeaderUpdate header()
{
    return {"5-3-2024", "8-3-2024", "Asha", "017", "a@x.com", "Lake Road", "2", "1", "199",
        "1500", "15", "225", "1725.0", "25", "1700", "2"};
}


} // namespace

// Each case makes its own DeskKit and scripts the replies before it starts a request. Loads and
// sends end later, in the event loop, so results are awaited with QTRY_ macros or
// waitForRequests() before they are checked. Callbacks write to locals of the test, which is one
// more reason to wait for them before returning.
class TestBookingRecordService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once, before the first case; what must be fresh per case belongs in the
    // kit instead.
    void initTestCase() { setUpDesk(); }

    void loadKeepsRecordAndPaymentsInGroups();
    void failedLoadHoldsNoEarlierRecord_data();
    void failedLoadHoldsNoEarlierRecord();
    void dueAndServicesBelongToTheirBooking();
    void getsCarryTheirHeaders_data();
    void getsCarryTheirHeaders();
    void headerUpdateOnTheWire_data();
    void headerUpdateOnTheWire();
    void roomLinesEachOverItsOwnLength();
    void paymentAndCheckoutBodies();
    void flagsEndWhateverTheOutcome_data();
    void flagsEndWhateverTheOutcome();
    void cancelledPickChangesNothing();
};

void TestBookingRecordService::loadKeepsRecordAndPaymentsInGroups()
{
    DeskKit kit;
    Json booking = wholeBooking(9);
    // Bank payments come first whatever their dates.
    booking["bankPayments"].push_back({{"date", "2024-03-09"}, {"bank", "Lake Bank"}, {"amount", "10"}});
    // The added bank payment is dated 9 March, later than the cash one of 6 March and the mobile
    // one of 7 March. Sorting by date would put it last, whereas grouping puts it second.
    kit.service->reply("GET", "/api/bookings/9", 200, bytes(booking));
    // The spy is in place before the load starts, so the count of one below covers the whole load,
    // its beginning included.
    QSignalSpy notified(holder(), &ChangeNotifier::changed);
    bool done = false;
    // The load takes the booking id as text, while recordFor() takes it as a number.
    holder()->bookinginfoedit(QStringLiteral("9"), [&done](bool ok) { done = ok; });
    QTRY_VERIFY(done);
    QCOMPARE(notified.size(), 1);
    QVERIFY(holder()->recordFor(9));
    QVERIFY(!holder()->recordFor(10));

    QStringList seen;
    // The payments come as one flat list of the objects as sent: the first date still has its
    // time, which the decoded record would drop when written back.
    for (const Holder::RawPayment &p : holder()->payments())
        seen.append(QString::fromStdString(p.object.at("date").get<std::string>()));
    QCOMPARE(seen, (QStringList {"2024-03-05 10:00:00", "2024-03-09", "2024-03-06", "2024-03-07"}));
    // With two bank payments ahead of them, cash is at index 2 and mobile money at index 3.
    QCOMPARE(holder()->payments().at(2).group, Holder::PaymentGroup::Cash);
    QCOMPARE(holder()->payments().at(3).group, Holder::PaymentGroup::Mobile);
}

void TestBookingRecordService::failedLoadHoldsNoEarlierRecord_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("404") << 404 << QByteArray(R"({"message":"Not Found"})");
    // The status is 200 here, so the load has to fail on decoding: 1500.0 is a double and is
    // dumped with its fraction, which the record refuses for the rent.
    QTest::newRow("a refused rent") << 200 << [] {
        Json b = wholeBooking(10);
        b["booking"]["rent"] = 1500.0;
        return bytes(b);
    }();
    // An absent array is not taken as "no payments"; it fails the record although the rest of the
    // reply is good.
    QTest::newRow("no payment array") << 200 << [] {
        Json b = wholeBooking(10);
        b.erase("mobilePayments");
        return bytes(b);
    }();
}

void TestBookingRecordService::failedLoadHoldsNoEarlierRecord()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    DeskKit kit;
    kit.service->reply("GET", "/api/bookings/9", 200, bytes(wholeBooking(9)));
    kit.service->reply("GET", "/api/bookings/10", status, body);
    // The first load has to succeed, or there would be no earlier record for the second one to
    // drop.
    bool loaded = false;
    holder()->bookinginfoedit(QStringLiteral("9"), [&loaded](bool ok) { loaded = ok; });
    QTRY_VERIFY(loaded);

    // An optional tells "not called yet" from "called with false"; a plain bool starting at false
    // could not show that the failed load reported back at all.
    std::optional<bool> second;
    holder()->bookinginfoedit(QStringLiteral("10"), [&second](bool ok) { second = ok; });
    QTRY_VERIFY(second.has_value());
    QVERIFY(!*second);
    // Booking 10, asked for last, did not come; booking 9's record went when it was asked for:
    // a page never fills itself from a record its own load did not bring.
    QVERIFY(!holder()->recordFor(10));
    QVERIFY(!holder()->recordFor(9));
    // The payments go with the record, so a failed load leaves none of booking 9's on show.
    QVERIFY(holder()->payments().isEmpty());
}

void TestBookingRecordService::dueAndServicesBelongToTheirBooking()
{
    DeskKit kit;
    kit.service->reply("GET", "/api/total-due/9", 200, R"({"total_bill":5000,"total_paid":2000})");
    kit.service->reply("GET", "/api/total-due/10", 500, R"({"message":"Server Error"})");
    kit.service->reply("GET", "/api/booking-services/9", 200,
        R"([{"date":"2024-03-05","charge":"800","paid":"0","name":"Laundry"}])");
    // A different kind of failure from the due's 500 above: the status is 200, but an empty object
    // does not decode as a list of services.
    kit.service->reply("GET", "/api/booking-services/10", 200, "{}");

    int done = 0;
    // The callback counts whatever its argument says, because the two loads for booking 10 fail
    // and must report back all the same.
    const auto count = [&done](bool) { ++done; };
    holder()->getcheckoutdue(9, count);
    holder()->getbookingroomservice(QStringLiteral("9"), count);
    QTRY_COMPARE(done, 2);
    QCOMPARE(holder()->dueFor(9)->totalPaid, 2000);
    // The reply has no "due", so the field stays unset even though the load succeeded.
    QVERIFY(!holder()->dueFor(9)->due);
    QCOMPARE(holder()->servicesFor(QStringLiteral("9"))->size(), 1);

    holder()->getcheckoutdue(10, count);
    holder()->getbookingroomservice(QStringLiteral("10"), count);
    QTRY_COMPARE(done, 4);
    QVERIFY(!holder()->dueFor(10));
    // Neither is held for booking 10, and 9's went when 10's were asked for.
    QVERIFY(!holder()->servicesFor(QStringLiteral("10")));
    QVERIFY(!holder()->dueFor(9));
    QVERIFY(!holder()->servicesFor(QStringLiteral("9")));
    // Both of the last loads failed, and the loading flag must still have come down.
    QVERIFY(!holder()->loading());
}

// The lists are in the order of ownHeaders(), which leaves out what the network layer adds. The
// bank lists go without a content-type, unlike the loads for one booking.
void TestBookingRecordService::getsCarryTheirHeaders_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("headers");

    const QStringList json {"content-type", "accept", "authorization"};
    const QStringList plain {"accept", "authorization"};
    QTest::newRow("booking") << "/api/bookings/9" << json;
    QTest::newRow("due") << "/api/total-due/9" << json;
    QTest::newRow("services") << "/api/booking-services/9" << json;
    QTest::newRow("banks") << "/api/banks" << plain;
    QTest::newRow("mobile banks") << "/api/mobile-banks" << plain;
}

void TestBookingRecordService::getsCarryTheirHeaders()
{
    QFETCH(QString, path);
    QFETCH(QStringList, headers);
    DeskKit kit;
    kit.service->reply("GET", "/api/banks", 200, "[]");
    // Each row starts all the loads and then looks at the one path it names. getallbanktype() is
    // the call behind both bank rows.
    holder()->bookinginfoedit(QStringLiteral("9"));
    holder()->getcheckoutdue(9);
    holder()->getbookingroomservice(QStringLiteral("9"));
    holder()->getallbanktype();
    QVERIFY(kit.service->waitForRequests("GET", path, 1));
    const RecordedRequest r = kit.service->requests("GET", path).first();
    QCOMPARE(ownHeaders(r), headers);
    QCOMPARE(r.header("authorization"), QByteArray("Bearer " + token.toUtf8()));
    // A list of three headers is one that includes content-type, so the value is checked for those
    // rows alone.
    if (headers.size() == 3)
        QCOMPARE(r.header("content-type"), QByteArray("application/json"));
}

// The refused row matters for the photo: it is the one case in which the picked file must still be
// held after the send has ended.
void TestBookingRecordService::headerUpdateOnTheWire_data()
{
    QTest::addColumn<bool>("withPhoto");
    QTest::addColumn<int>("status");
    QTest::newRow("no photo") << false << 200;
    QTest::newRow("a photo") << true << 200;
    QTest::newRow("a photo, refused") << true << 422;
}

void TestBookingRecordService::headerUpdateOnTheWire()
{
    QFETCH(bool, withPhoto);
    QFETCH(int, status);
    DeskKit kit;
    QTemporaryDir dir;
    QWidget page;
    // The picked file arrives some time after the call, so the photo is awaited; sending earlier
    // could leave the nid part out.
    if (withPhoto) {
        FileDialogSeam::setNextFiles({writeFile(dir, "guest-nid.jpg", "jpeg bytes")});
        holder()->photosuploadgallay(&page);
        QTRY_VERIFY(holder()->photo());
    }
    // The answer's text is under "message" on success and under "errors" on refusal. Both must
    // reach the notification checked at the end.
    kit.service->reply("POST", "/api/bookings/9", status,
        status == 200 ? R"({"message":"Booking Updated"})" : R"({"errors":"The name is taken"})");
    std::optional<bool> done;
    holder()->bookinginfoupdate(9, &page, header(), [&done](bool ok) { done = ok; });
    // The flag is up as soon as the call returns, before any reply, and belongs to one booking: a
    // send for 9 must not mark 10 as busy.
    QVERIFY(holder()->sendingFor(9));
    QVERIFY(!holder()->sendingFor(10));
    QTRY_VERIFY(done.has_value());
    QCOMPARE(*done, status == 200);
    QVERIFY(!holder()->sendingFor(9));

    const RecordedRequest r = kit.service->requests("POST", "/api/bookings/9").first();
    QVERIFY(r.header("content-type").startsWith("multipart/form-data; boundary="));
    // The order of the parts is pinned, not just their names. The update travels as a POST with a
    // _method part that says "put"; the room comes after it, and the photo, if there is one, comes
    // last.
    QStringList layout {"check_in", "check_out", "name", "phone", "email", "address", "adult",
        "children", "nid_number", "rent", "vat", "vat_amount", "subtotal", "discount", "total",
        "_method", "room"};
    if (withPhoto)
        layout.append("nid=guest-nid.jpg");
    QCOMPARE(partLayout(r), layout);
    // The date goes out just as it was given, day first and unpadded; nothing turns it into ISO
    // form on the way.
    QCOMPARE(sentFields(r).first(), QStringLiteral("check_in=5-3-2024"));
    // Fifteen fields, check_in to total, come first, so _method is at index 15.
    QCOMPARE(sentFields(r).at(15), QStringLiteral("_method=put"));
    QCOMPARE(sentFields(r).last(), QStringLiteral("room=2"));

    // A header the service took keeps no photo for the next guest; a refused one keeps it.
    QCOMPARE(holder()->photo().has_value(), withPhoto && status != 200);
    QCOMPARE(notificationTexts().last(),
        status == 200 ? QStringLiteral("floating: Booking Updated")
                      : QStringLiteral("floating: The name is taken"));
}

void TestBookingRecordService::roomLinesEachOverItsOwnLength()
{
    DeskKit kit;
    kit.service->reply("POST", "/api/booking-detail/update/9", 200, R"({"message":"Updated"})");
    // The lists differ in length on purpose: two rooms, one person count, three names. Each is
    // sent with its own indexes from 0, so there is no person[1], and name[2] goes out without a
    // room_id[2]. Cutting to the shortest list or filling gaps would fail the comparison below.
    Holder::RoomLines lines;
    lines.roomIds = {"7", "8"};
    lines.persons = {"2"};
    lines.names = {"Asha", "Karim", "Extra"};
    lines.checkIns = {"2024-3-5", "2024-3-6"};
    lines.checkOuts = {"2024-3-8", "2024-3-7"};
    QWidget page;
    holder()->bookingdetailsinfoupdate(9, &page, lines);
    QVERIFY(kit.service->waitForRequests("POST", "/api/booking-detail/update/9", 1));
    // Waits for the send to end as well as to arrive, since the page and the kit are destroyed
    // when the test returns.
    QTRY_VERIFY(!holder()->sendingFor(9));
    const RecordedRequest r = kit.service->lastRequest("POST", "/api/booking-detail/update/9");
    QCOMPARE(sentFields(r),
        (QStringList {"_method=put", "room_id[0]=7", "room_id[1]=8", "person[0]=2", "name[0]=Asha",
            "name[1]=Karim", "name[2]=Extra", "check_in[0]=2024-3-5", "check_in[1]=2024-3-6",
            "check_out[0]=2024-3-8", "check_out[1]=2024-3-7"}));
    QVERIFY(r.header("content-type").startsWith("multipart/form-data"));
}

void TestBookingRecordService::paymentAndCheckoutBodies()
{
    DeskKit kit;
    kit.service->reply("POST", paymentPath, 200, R"({"message":"Payment Successfully"})");
    QWidget page;
    // Stands for a form nobody has touched. An empty paid is sent as "", while the fields left
    // unset are sent as null; neither kind is left out, so the body has all its keys.
    PaymentValues untouched;
    untouched.paid = QString();
    holder()->newpayment(9, QStringLiteral("INV-9"), &page, untouched);
    // Waiting for the notification also means that the request has been recorded, so its body can
    // be read next.
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Payment Successfully"});
    const QStringList keys {"booking_id", "invoice", "paid", "payment_method",
        "bank_payment_type", "bank", "card_number", "cheque_number", "cheque_date", "acc_number",
        "deposited_acc", "mobile_number", "mfs_payment_type", "transaction_id"};
    Json sent = sentJson(*kit.service, paymentPath);
    QCOMPARE(keysOf(sent), keys);
    QVERIFY(sent["booking_id"] == Json(9));
    QVERIFY(sent["paid"] == Json(""));
    QVERIFY(sent["payment_method"] == Json(nullptr));
    QVERIFY(sent["acc_number"] == Json(nullptr));
    QCOMPARE(kit.service->lastRequest().header("content-type"), QByteArray("application/json"));

    PaymentValues bank;
    bank.paymentMethod = QStringLiteral("Bank");
    bank.bank = QStringLiteral("3");
    bank.paid = QStringLiteral("500");
    // Booking 9 is the one open, so a success reloads its due.
    kit.service->reply("GET", "/api/bookings/9", 200, bytes(wholeBooking(9)));
    // This load is not awaited. The check-out follows at once, and its callback is what the test
    // waits for.
    holder()->bookinginfoedit(QStringLiteral("9"));
    std::optional<bool> done;
    // No invoice and no page are given: the invoice must go out as null, and the outcome must be
    // told without a widget to show it on.
    holder()->checkout(9, std::nullopt, nullptr, bank, [&done](bool ok) { done = ok; });
    QTRY_VERIFY(done.has_value());
    QVERIFY(*done);
    sent = sentJson(*kit.service, paymentPath);
    // A check-out is the same body as a payment with one more key at the end, which is why the key
    // list is reused.
    QCOMPARE(keysOf(sent), keys + QStringList {"checkout"});
    QVERIFY(sent["checkout"] == Json("yes"));
    QVERIFY(sent["invoice"] == Json(nullptr));
    QVERIFY(sent["bank"] == Json("3"));
    // The check-out's outcome is the holder's to tell (with no page in sight), in its fixed
    // texts, and a success reloads the due.
    QCOMPARE(notificationTexts().size(), 2);
    QCOMPARE(notificationTexts().last(), QStringLiteral("plain: CheckOut Success"));
    QVERIFY(kit.service->waitForRequests("GET", "/api/total-due/9", 1));

    // From here on the same path refuses. Its text, "no", must not be shown: the check-out has its
    // own fixed wording, unlike the header update, which passes the service's text on.
    kit.service->reply("POST", paymentPath, 422, R"({"errors":"no"})");
    // Without the reset, done would still hold the first check-out's result and the wait below
    // would end at once.
    done.reset();
    holder()->checkout(9, std::nullopt, nullptr, bank, [&done](bool ok) { done = ok; });
    QTRY_VERIFY(done.has_value());
    QVERIFY(!*done);
    QCOMPARE(notificationTexts().last(), QStringLiteral("plain: Checkout Not Success"));
}

// The two loops give six rows, two bank paths by three ways of failing; with the three single rows
// that makes nine.
void TestBookingRecordService::flagsEndWhateverTheOutcome_data()
{
    QTest::addColumn<QString>("failing"); // the path that fails
    QTest::addColumn<QString>("how");

    for (const char *path : {"/api/banks", "/api/mobile-banks"}) {
        for (const char *how : {"status", "not json", "drop"})
            QTest::addRow("%s %s", path, how) << path << how;
    }
    QTest::newRow("services drop") << "/api/booking-services/9" << "drop";
    QTest::newRow("payment drop") << "/api/booking/payment" << "drop";
    QTest::newRow("payment not json") << "/api/booking/payment" << "not json";
}

void TestBookingRecordService::flagsEndWhateverTheOutcome()
{
    QFETCH(QString, failing);
    QFETCH(QString, how);
    DeskKit kit;
    // Good replies are set for both bank lists first, and then the failing path's reply is set
    // over its own. In a bank row, the other list therefore still answers properly.
    kit.service->reply("GET", "/api/banks", 200, R"([{"id":3,"name":"City Bank"}])");
    kit.service->reply("GET", "/api/mobile-banks", 200, R"([{"id":5,"name":"bKash"}])");
    // The payment is the one POST among these paths. A reply scripted under the wrong method would
    // not be the one the request gets.
    const QByteArray method = failing == paymentPath ? "POST" : "GET";
    if (how == QLatin1String("status"))
        kit.service->reply(method, failing, 500, R"({"message":"Server Error"})");
    else if (how == QLatin1String("not json"))
        kit.service->replyNotJson(method, failing);
    else
        kit.service->reply(method, failing, 200, QByteArray(), ReplyOptions {.drop = true});

    QWidget page;
    // A send and a load raise different flags, so the payment rows check sendingFor() and return
    // before the checks on loading().
    if (failing == paymentPath) {
        holder()->newpayment(9, std::nullopt, &page, PaymentValues {});
        QVERIFY(holder()->sendingFor(9));
        QVERIFY(kit.service->waitForRequests("POST", failing, 1));
        QTRY_VERIFY(!holder()->sendingFor(9));
        return;
    }
    if (failing.startsWith(QLatin1String("/api/booking-services")))
        holder()->getbookingroomservice(QStringLiteral("9"));
    else
        holder()->getallbanktype();
    // Checked straight after the call: without it, a flag that never went up would pass the final
    // check too.
    QVERIFY(holder()->loading());
    QVERIFY(kit.service->waitForRequests("GET", failing, 1));
    QTRY_VERIFY(!holder()->loading());
}

void TestBookingRecordService::cancelledPickChangesNothing()
{
    DeskKit kit;
    QTemporaryDir dir;
    QWidget page;
    FileDialogSeam::setNextFiles({writeFile(dir, "first.png", "png")});
    holder()->photosuploadgallay(&page);
    // The first pick must have landed before the spy is made, or its own signal would be counted
    // against the cancelled one.
    QTRY_VERIFY(holder()->photo());
    QSignalSpy notified(holder(), &ChangeNotifier::changed);
    // An empty list of files is how the seam plays a dialog closed without a choice.
    FileDialogSeam::setNextFiles({});
    holder()->photosuploadgallay(&page);
    // A cancelled pick leaves no change to wait for, so the console line serves as the sign that
    // it has been dealt with. Checking at once could pass before the pick had run.
    QTRY_VERIFY(consoleHas(QStringLiteral("image not select")));
    QCOMPARE(holder()->photo()->name, QStringLiteral("first.png"));
    QCOMPARE(notified.size(), 0);
}

// The cases create QWidget pages, which need a full application object rather than the guiless
// one.
QTEST_MAIN(TestBookingRecordService)
#include "tst_bookingrecordservice.moc"
