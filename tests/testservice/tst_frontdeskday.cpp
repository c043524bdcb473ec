// The standalone test service runs the whole front-desk day: a booking made by check-in or by a
// multiple-room booking opens as the client reads it, takes payments, changes a room line, takes
// a service charge and checks out, its figures agreeing at each step and the board following it.
// The routes are driven over HTTP in the test process, with the requests the client sends.

#include "standaloneservice.h"

#include "booking/allsingleroombooking.h"
#include "booking/bookingroominfo.h"
#include "booking/bookingroomservice.h"
#include "booking/checkoutdue.h"
#include "support/pagekit.h"

#include <QMap>
#include <QTemporaryDir>

namespace frontdeskday {

using Tweaks = QList<QPair<QString, QString>>;

QString bookingPath(qint64 id)
{
    return QStringLiteral("/api/bookings/%1").arg(id);
}

// A check-in of room 101 for 5 to 7 March 2024 as the check-in form sends it: two adults and a
// child, rent 6000, VAT 15, discount 100, total 6800, nothing paid; `tweaks` change its values
// ("room_id" an integer, the others texts).
ServiceRequest checkIn(const Tweaks &tweaks = {})
{
    Json body = {{"check_in", "2024-3-5"}, {"check_out", "2024-3-7"}, {"client", "Asha Rahman"},
        {"phone", "01700000000"}, {"email", "asha@example.com"}, {"address", "12 Lake Road"},
        {"adult", "2"}, {"children", "1"}, {"nid_number", "1990123456"}, {"rent", "6000"},
        {"vat", "15"}, {"vat_amount", "900"}, {"discount", "100"}, {"total", "6800"},
        {"payment_method", "Cash"}, {"room_id", 1}, {"name", "kaveth"}, {"paid", ""},
        {"bank_payment_type", nullptr}, {"bank", nullptr}, {"card_number", nullptr},
        {"cheque_number", nullptr}, {"cheque_date", nullptr}, {"mobile_number", nullptr},
        {"mfs_payment_type", nullptr}, {"transaction_id", nullptr}, {"subtotal", "6900.0"},
        {"nid", nullptr}};
    for (const auto &[key, value] : tweaks)
        body[key.toStdString()] = key == QLatin1String("room_id") ? Json(value.toLongLong())
                                                                  : Json(value.toStdString());
    return ServiceRequest::post(QStringLiteral("/api/bookings"), body, HeaderSet::TokenJson);
}

// A multiple-room booking of rooms 103 (two guests) and 203 (one) for 5 to 7 March 2024 as the
// multiple-room form sends it, with the guest photo at `photo`: rent 9600, VAT 15, discount 40,
// total 11000, nothing paid; `tweaks` change its fields by name ("room_id[1]", "person[0]").
ServiceRequest multipleBooking(const QString &photo, const Tweaks &tweaks = {})
{
    FieldList fields {{"check_in", "5-3-2024"}, {"check_out", "7-3-2024"},
        {"client", "Asha Rahman"}, {"phone", "01700000000"}, {"email", "asha@example.com"},
        {"adult", "2"}, {"children", "1"}, {"nid_number", "1990123456"}, {"total", "11000"},
        {"room", "2"}, {"payment_method", ""}, {"rent", "9600"}, {"vat", "15"},
        {"vat_amount", "1440"}, {"subtotal", "11040.0"}, {"discount", "40"},
        {"bank_payment_type", ""}, {"bank", ""}, {"card_number", ""}, {"cheque_number", ""},
        {"cheque_date", ""}, {"paid", ""}, {"mobile_number", ""}, {"mfs_payment_type", ""},
        {"transaction_id", ""}, {"room_id[0]", "3"}, {"room_id[1]", "6"},
        {"name[0]", "[Asha Rahman, Karim Rahman]"}, {"name[1]", "[Rafi Islam]"}, {"person[0]", "2"},
        {"person[1]", "1"}};
    for (const auto &[key, value] : tweaks) {
        for (auto &field : fields) {
            if (field.first == key)
                field.second = value;
        }
    }
    return ServiceRequest::post(QStringLiteral("/api/booking/multiple"),
        MultipartBody {fields, {FilePart {QStringLiteral("photo"), photo}}},
        HeaderSet::TokenMultipart);
}

// A further payment of booking `id` as the new-payment tab sends it, or the check-out tab's.
ServiceRequest payment(qint64 id, const QString &paid, const QString &method, bool checkout = false)
{
    Json body = {{"booking_id", id}, {"invoice", "INV-" + std::to_string(id)},
        {"paid", paid.toStdString()}, {"payment_method", method.toStdString()},
        {"bank_payment_type", nullptr}, {"bank", nullptr}, {"card_number", nullptr},
        {"cheque_number", nullptr}, {"cheque_date", nullptr}, {"acc_number", nullptr},
        {"deposited_acc", nullptr}, {"mobile_number", nullptr}, {"mfs_payment_type", nullptr},
        {"transaction_id", nullptr}};
    if (method.isEmpty())
        body["payment_method"] = nullptr;
    if (checkout)
        body["checkout"] = "yes";
    return ServiceRequest::post(QStringLiteral("/api/booking/payment"), body, HeaderSet::TokenJson);
}

// The room lines of booking `id` as the room lines tab sends them: one entry per line of each
// list, "room_id", "person", "name", "check_in", "check_out".
ServiceRequest roomLines(qint64 id, const QList<QStringList> &lines)
{
    FieldList fields {{QStringLiteral("_method"), QStringLiteral("put")}};
    const QStringList names {"room_id", "person", "name", "check_in", "check_out"};
    for (int column = 0; column < names.size(); ++column) {
        for (int i = 0; i < lines.size(); ++i)
            fields.append({QStringLiteral("%1[%2]").arg(names[column]).arg(i), lines[i][column]});
    }
    return ServiceRequest::post(QStringLiteral("/api/booking-detail/update/%1").arg(id),
        MultipartBody {fields, {}}, HeaderSet::TokenMultipart);
}

ServiceRequest serviceCharge(const QString &room, const QString &charge, const QString &paid)
{
    return ServiceRequest::post(QStringLiteral("/api/service-charge-store"),
        Json {{"room_number", room.toStdString()}, {"service_id", "11"},
            {"charge", charge.toStdString()}, {"paid", paid.toStdString()},
            {"payment_method", "Cash"}, {"mfs_payment_type", nullptr}, {"bank", nullptr}},
        HeaderSet::TokenJson);
}

Json answerOf(const ServiceReply &reply)
{
    return reply.json().value_or(Json());
}

// The reply's "message" ("" when it has none).
QString messageOf(const ServiceReply &reply)
{
    const Json message = answerOf(reply).value("message", Json());
    return message.is_string() ? QString::fromStdString(message.get<std::string>()) : QString();
}

// The board as the client reads it: each room's number with the booking its tile opens ("" when
// it is free).
QMap<QString, QString> boardBookings()
{
    const ServiceReply reply
        = StandaloneService::call(ServiceRequest::get(QStringLiteral("/api/bookings")));
    QMap<QString, QString> out;
    const auto rooms = allsingleroombooking::allsingleroombookingFromJson(reply.body);
    for (const allsingleroombooking::Allsingleroombooking &room :
        rooms.value_or(QList<allsingleroombooking::Allsingleroombooking> {}))
        out.insert(room.number.value_or(QString()), room.firstBookingId().value_or(QString()));
    if (!rooms)
        out.insert(QStringLiteral("(unreadable)"), QString::fromUtf8(reply.body));
    return out;
}

// Booking `id` as the client reads it; nothing when it cannot be opened.
std::optional<bookingroominfo::BookingInfo> opened(qint64 id)
{
    const ServiceReply reply
        = StandaloneService::call(ServiceRequest::get(bookingPath(id), HeaderSet::TokenJson));
    return reply.ok() ? bookingroominfo::bookingInfoFromJson(reply.body) : std::nullopt;
}

// Its room lines as "number: persons, names, check-in to check-out".
QStringList linesOf(const bookingroominfo::BookingInfo &record)
{
    QStringList out;
    for (const bookingroominfo::BookingDetail &line : record.bookingDetails)
        out.append(QStringLiteral("%1: %2, %3, %4 to %5")
                       .arg(line.number.value_or(QString()))
                       .arg(line.person.value_or(-1))
                       .arg(line.name.value_or(QString()), line.checkIn.toString(Qt::ISODate),
                           line.checkOut.toString(Qt::ISODate)));
    return out;
}

// Its payments as the payments tab lists them, by kind and then in the order they were made:
// "Bank City Bank 3000", "Cash 500", "MFS 01811111111 1500".
QStringList paymentsOf(const bookingroominfo::BookingInfo &record)
{
    QStringList out;
    for (const auto &p : record.bankPayments)
        out.append(QStringLiteral("Bank %1 %2")
                       .arg(p.bank.value_or(QString()), p.amount.value_or(QString())));
    for (const auto &p : record.cashPayments)
        out.append(QStringLiteral("Cash %1").arg(p.paid.value_or(-1)));
    for (const auto &p : record.mobilePayments)
        out.append(QStringLiteral("MFS %1 %2")
                       .arg(p.mobileNumber.value_or(QString()), p.amount.value_or(QString())));
    return out;
}

// The amounts due of booking `id` as the check-out tab reads them: total bill, total paid, due.
QList<qint64> dueOf(qint64 id)
{
    const ServiceReply reply = StandaloneService::call(
        ServiceRequest::get(QStringLiteral("/api/total-due/%1").arg(id), HeaderSet::TokenJson));
    const auto due = reply.ok() ? checkoutdue::checkoutdueFromJson(reply.body) : std::nullopt;
    if (!due)
        return {};
    return {due->totalBill.value_or(-1), due->totalPaid.value_or(-1), due->due.value_or(-1)};
}

// What booking `id` comes to from its own record and services: the total and the services'
// charges, what its payments and the services' payments paid, and the difference.
QList<qint64> dueFromTheRecord(qint64 id)
{
    const std::optional<bookingroominfo::BookingInfo> record = opened(id);
    const ServiceReply reply = StandaloneService::call(ServiceRequest::get(
        QStringLiteral("/api/booking-services/%1").arg(id), HeaderSet::TokenJson));
    const auto services
        = reply.ok() ? bookingroomservice::bookingroomserviceFromJson(reply.body) : std::nullopt;
    if (!record || !services)
        return {};
    qint64 bill = record->booking.total.value_or(0);
    qint64 paid = 0;
    for (const auto &s : *services) {
        bill += s.charge.value_or(QString()).toLongLong();
        paid += s.paid.value_or(QString()).toLongLong();
    }
    for (const auto &p : record->bankPayments)
        paid += p.amount.value_or(QString()).toLongLong();
    for (const auto &p : record->cashPayments)
        paid += p.paid.value_or(0);
    for (const auto &p : record->mobilePayments)
        paid += p.amount.value_or(QString()).toLongLong();
    return {bill, paid, bill - paid};
}

} // namespace frontdeskday

class TestFrontDeskDay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        QVERIFY(dir_.isValid());
        photo_ = pagekit::writeFile(dir_, QStringLiteral("guest.png"), "\x89PNG\r\n\x1a\n");
    }

    void aBookingMadeAtTheDeskRunsTheDay_data();
    void aBookingMadeAtTheDeskRunsTheDay();
    void everyBookedRoomOpensWithAgreeingFigures();
    void refusedRequestsChangeNothing_data();
    void refusedRequestsChangeNothing();
    void whatAPaymentAndACheckOutTake_data();
    void whatAPaymentAndACheckOutTake();

private:
    QTemporaryDir dir_;
    QString photo_;
};

void TestFrontDeskDay::aBookingMadeAtTheDeskRunsTheDay_data()
{
    using frontdeskday::Tweaks;
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<frontdeskday::Tweaks>("paying"); // what the booking pays with
    QTest::addColumn<QStringList>("payments"); // the payment it holds then
    QTest::addColumn<QStringList>("lines"); // its room lines

    const QStringList single {"101: 3, Asha Rahman, 2024-03-05 to 2024-03-07"};
    const QStringList multiple {"103: 2, Asha Rahman, Karim Rahman, 2024-03-05 to 2024-03-07",
        "203: 1, Rafi Islam, 2024-03-05 to 2024-03-07"};
    QTest::newRow("check-in paying cash")
        << false << Tweaks {{"paid", "1000"}} << QStringList {"Cash 1000"} << single;
    QTest::newRow("check-in paying by bank")
        << false << Tweaks {{"payment_method", "Bank"}, {"bank", "2"}, {"paid", "2000"}}
        << QStringList {"Bank Dutch-Bangla Bank 2000"} << single;
    QTest::newRow("check-in paying nothing") << false << Tweaks {} << QStringList {} << single;
    QTest::newRow("multiple rooms paying by mobile money")
        << true
        << Tweaks {{"payment_method", "MFS"}, {"mfs_payment_type", "1"},
               {"mobile_number", "01811111111"}, {"paid", "1500"}}
        << QStringList {"MFS 01811111111 1500"} << multiple;
    QTest::newRow("multiple rooms paying nothing")
        << true << Tweaks {} << QStringList {} << multiple;
}

void TestFrontDeskDay::aBookingMadeAtTheDeskRunsTheDay()
{
    QFETCH(bool, multiple);
    QFETCH(frontdeskday::Tweaks, paying);
    QFETCH(QStringList, payments);
    QFETCH(QStringList, lines);
    using namespace frontdeskday;
    StandaloneService desk;
    QVERIFY(!desk.signIn().isEmpty());

    const ServiceReply made
        = StandaloneService::call(multiple ? multipleBooking(photo_, paying) : checkIn(paying));
    QCOMPARE(made.status, 200);
    QCOMPARE(messageOf(made), QStringLiteral("Room Booking Successfully"));

    // The board shows its rooms booked under one new booking, which opens.
    QStringList rooms;
    for (const QString &line : lines)
        rooms.append(line.section(QLatin1Char(':'), 0, 0));
    const QMap<QString, QString> board = boardBookings();
    const qint64 id = board.value(rooms.first()).toLongLong();
    QVERIFY2(id > 504, qPrintable(board.value(rooms.first())));
    for (const QString &room : rooms)
        QCOMPARE(board.value(room), QString::number(id));
    std::optional<bookingroominfo::BookingInfo> record = opened(id);
    QVERIFY(record);

    // The header from the values sent, a room line per room, the payment made with it.
    const bookingroominfo::Booking &header = record->booking;
    QCOMPARE(header.id, id);
    QCOMPARE(header.invoice, QStringLiteral("INV-%1").arg(id));
    QCOMPARE(header.name, QStringLiteral("Asha Rahman"));
    QCOMPARE(header.phone, QStringLiteral("01700000000"));
    QCOMPARE(header.email, QStringLiteral("asha@example.com"));
    QCOMPARE(header.checkIn, QDate(2024, 3, 5));
    QCOMPARE(header.checkOut, QDate(2024, 3, 7));
    QVERIFY(!header.checkinTime.value_or(QString()).isEmpty());
    QCOMPARE(header.room, qint64(rooms.size()));
    QCOMPARE(header.adult, qint64(2));
    QCOMPARE(header.children, qint64(1));
    QList<qint64> figures;
    for (const std::optional<qint64> &figure :
        {header.rent, header.vat, header.vatAmount, header.discount, header.total})
        figures.append(figure.value_or(-1));
    QCOMPARE(figures,
        multiple ? (QList<qint64> {9600, 15, 1440, 40, 11000})
                 : (QList<qint64> {6000, 15, 900, 100, 6800}));
    QCOMPARE(header.subtotal, QString::fromLatin1(multiple ? "11040.0" : "6900.0"));
    QCOMPARE(linesOf(*record), lines);
    QCOMPARE(paymentsOf(*record), payments);
    const qint64 total = *header.total;
    qint64 paid = 0;
    for (const auto &[key, value] : paying) {
        if (key == QLatin1String("paid"))
            paid = value.toLongLong();
    }
    QCOMPARE(dueOf(id), (QList<qint64> {total, paid, total - paid}));

    // A further payment: listed, and the due follows.
    ServiceReply reply = StandaloneService::call(payment(id, "500", "Cash"));
    QCOMPARE(reply.status, 200);
    QCOMPARE(messageOf(reply), QStringLiteral("Payment Successfully"));
    record = opened(id);
    QVERIFY(record);
    // (Listed by kind: the cash before the mobile money.)
    QStringList withCash = payments + QStringList {"Cash 500"};
    std::stable_sort(withCash.begin(), withCash.end(), [](const QString &a, const QString &b) {
        return a.section(QLatin1Char(' '), 0, 0) < b.section(QLatin1Char(' '), 0, 0);
    });
    QCOMPARE(paymentsOf(*record), withCash);
    paid += 500;
    QCOMPARE(dueOf(id), (QList<qint64> {total, paid, total - paid}));

    // The first room line moves to room 302 with four guests: the board follows, the due stays.
    QList<QStringList> sent;
    for (const bookingroominfo::BookingDetail &line : record->bookingDetails)
        sent.append({QString::number(*line.roomId), QString::number(*line.person), *line.name,
            QStringLiteral("2024-3-5"), QStringLiteral("2024-3-7")});
    sent[0][0] = QStringLiteral("8");
    sent[0][1] = QStringLiteral("4");
    sent[0][4] = QStringLiteral("2024-3-8");
    reply = StandaloneService::call(roomLines(id, sent));
    QCOMPARE(reply.status, 200);
    QCOMPARE(messageOf(reply), QStringLiteral("Booking Details Updated Successfully"));
    record = opened(id);
    QVERIFY(record);
    QStringList moved = lines;
    moved[0]
        .replace(QRegularExpression(QStringLiteral("^\\d+: \\d+")), QStringLiteral("302: 4"))
        .replace(QStringLiteral("to 2024-03-07"), QStringLiteral("to 2024-03-08"));
    QCOMPARE(linesOf(*record), moved);
    QCOMPARE(boardBookings().value(QStringLiteral("302")), QString::number(id));
    QCOMPARE(boardBookings().value(rooms.first()), QString());
    QCOMPARE(dueOf(id), (QList<qint64> {total, paid, total - paid}));

    // A service given in room 302 goes on this booking: its charge to the bill, its payment paid.
    reply = StandaloneService::call(serviceCharge(QStringLiteral("302"), "300", "100"));
    QCOMPARE(reply.status, 200);
    QCOMPARE(dueOf(id), (QList<qint64> {total + 300, paid + 100, total + 300 - paid - 100}));
    QCOMPARE(dueOf(id), dueFromTheRecord(id));

    // The check-out pays the rest: nothing is due, and every room of the booking is free.
    const qint64 rest = dueOf(id).value(2);
    reply = StandaloneService::call(payment(id, QString::number(rest), "Cash", true));
    QCOMPARE(reply.status, 200);
    QCOMPARE(dueOf(id), (QList<qint64> {total + 300, total + 300, 0}));
    QCOMPARE(dueOf(id), dueFromTheRecord(id));
    const QMap<QString, QString> after = boardBookings();
    for (const bookingroominfo::BookingDetail &line : record->bookingDetails)
        QCOMPARE(after.value(*line.number), QString());
    record = opened(id);
    QVERIFY(record);
    QCOMPARE(record->booking.status, qint64(0));
    QVERIFY(paymentsOf(*record).contains(QStringLiteral("Cash %1").arg(rest)));
}

// Every booked room of the sample data opens, holds a room line for its room (each of whose rooms
// the board shows under it), and its amounts due agree with its record.
void TestFrontDeskDay::everyBookedRoomOpensWithAgreeingFigures()
{
    using namespace frontdeskday;
    StandaloneService desk;
    QVERIFY(!desk.signIn().isEmpty());
    const QMap<QString, QString> board = boardBookings();
    QStringList booked;
    for (auto room = board.cbegin(); room != board.cend(); ++room) {
        if (room.value().isEmpty())
            continue;
        booked.append(room.key());
        const qint64 id = room.value().toLongLong();
        const std::optional<bookingroominfo::BookingInfo> record = opened(id);
        QVERIFY2(record, qPrintable(room.key()));
        QStringList numbers;
        for (const bookingroominfo::BookingDetail &line : record->bookingDetails) {
            numbers.append(line.number.value_or(QString()));
            QCOMPARE(board.value(numbers.last()), room.value());
        }
        QVERIFY(numbers.contains(room.key()));
        QVERIFY(!dueOf(id).isEmpty());
        QCOMPARE(dueOf(id), dueFromTheRecord(id));
    }
    QCOMPARE(booked, (QStringList {"102", "201", "202", "301"}));
}

void TestFrontDeskDay::refusedRequestsChangeNothing_data()
{
    using frontdeskday::Tweaks;
    QTest::addColumn<QString>("request"); // "check-in", "multiple" or "room lines" (of booking 501)
    QTest::addColumn<frontdeskday::Tweaks>("tweaks");
    QTest::addColumn<QString>("refused"); // the key of the service's words

    const auto row = [](const char *name, const char *request, const Tweaks &tweaks,
                         const char *key) {
        QTest::newRow(name) << QString::fromLatin1(request) << tweaks << QString::fromLatin1(key);
    };
    row("check-in of a booked room", "check-in", {{"room_id", "2"}}, "room_id");
    row("check-in of no such room", "check-in", {{"room_id", "99"}}, "room_id");
    row("check-in till a day that is none", "check-in", {{"check_out", "2024-2-30"}}, "check_out");
    row("check-in with a total not a number", "check-in", {{"total", "6800 Tk"}}, "total");
    row("check-in with adults not a number", "check-in", {{"adult", "two"}}, "adult");
    row("check-in paying a negative amount", "check-in", {{"paid", "-5"}}, "paid");
    row("multiple rooms, one booked", "multiple", {{"room_id[1]", "2"}}, "room_id.1");
    row("multiple rooms, one twice", "multiple", {{"room_id[1]", "3"}}, "room_id.1");
    row("multiple rooms without persons", "multiple", {{"person[0]", ""}}, "person.0");
    row("multiple rooms paying without a method", "multiple", {{"paid", "500"}}, "payment_method");
    row("multiple rooms dated year first", "multiple", {{"check_in", "2024-3-5"}}, "check_in");
    row("room line moved to a booked room", "room lines", {{"room_id", "4"}}, "room_id.0");
    row("room line moved to no such room", "room lines", {{"room_id", "99"}}, "room_id.0");
    row("room line with persons not a number", "room lines", {{"person", "two"}}, "person.0");
    row("room line dated day first", "room lines", {{"check_in", "5-3-2024"}}, "check_in.0");
}

// A request the service refuses names what it refused and stores nothing: the board, the sample
// bookings and the next booking id stay as they were.
void TestFrontDeskDay::refusedRequestsChangeNothing()
{
    QFETCH(QString, request);
    QFETCH(frontdeskday::Tweaks, tweaks);
    QFETCH(QString, refused);
    using namespace frontdeskday;
    StandaloneService desk;
    QVERIFY(!desk.signIn().isEmpty());
    const auto stored = [] {
        QStringList out;
        for (const QString &path :
            {QStringLiteral("/api/bookings"), bookingPath(501), bookingPath(505)}) {
            const ServiceReply reply
                = StandaloneService::call(ServiceRequest::get(path, HeaderSet::TokenJson));
            out.append(
                QString::number(reply.status) + QLatin1Char(' ') + QString::fromUtf8(reply.body));
        }
        return out;
    };
    const QStringList before = stored();

    ServiceRequest sent;
    if (request == QLatin1String("check-in")) {
        sent = checkIn(tweaks);
    } else if (request == QLatin1String("multiple")) {
        sent = multipleBooking(photo_, tweaks);
    } else {
        QStringList line {"2", "2", "Asha Rahman, Karim Rahman", "2024-3-5", "2024-3-8"};
        const QStringList columns {"room_id", "person", "name", "check_in", "check_out"};
        for (const auto &[key, value] : tweaks)
            line[columns.indexOf(key)] = value;
        sent = roomLines(501, {line});
    }
    const ServiceReply reply = StandaloneService::call(sent);
    QCOMPARE(reply.status, 422);
    const Json errors = answerOf(reply).value("errors", Json());
    QVERIFY2(errors.contains(refused.toStdString()), reply.body.constData());
    QCOMPARE(stored(), before);
}

void TestFrontDeskDay::whatAPaymentAndACheckOutTake_data()
{
    QTest::addColumn<bool>("checkout");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("recorded");
    QTest::addColumn<bool>("checkedOut");

    QTest::newRow("payment") << false << "500"
                             << "Cash" << 200 << QStringList {"Cash 500"} << false;
    QTest::newRow("payment of nothing") << false << ""
                                        << "Cash" << 422 << QStringList {} << false;
    QTest::newRow("payment of 0") << false << "0"
                                  << "Cash" << 422 << QStringList {} << false;
    QTest::newRow("payment of a fraction") << false << "12.5"
                                           << "Cash" << 422 << QStringList {} << false;
    QTest::newRow("payment without a method") << false << "500"
                                              << "" << 422 << QStringList {} << false;
    QTest::newRow("check-out paying the due") << true << "9500"
                                              << "Cash" << 200 << QStringList {"Cash 9500"} << true;
    QTest::newRow("check-out of a booking paid up") << true << "0"
                                                    << "Cash" << 200 << QStringList {} << true;
    QTest::newRow("check-out paying what is no amount") << true << "abc"
                                                        << "Cash" << 422 << QStringList {} << false;
}

// A payment or a check-out of sample booking 504 (room 301, 8000 paid of 17500): what it records,
// and whether the room is free afterwards. A guest who has paid the due checks out paying 0.
void TestFrontDeskDay::whatAPaymentAndACheckOutTake()
{
    QFETCH(bool, checkout);
    QFETCH(QString, paid);
    QFETCH(QString, method);
    QFETCH(int, status);
    QFETCH(QStringList, recorded);
    QFETCH(bool, checkedOut);
    using namespace frontdeskday;
    StandaloneService desk;
    QVERIFY(!desk.signIn().isEmpty());
    QCOMPARE(dueOf(504), (QList<qint64> {17500, 8000, 9500}));

    QCOMPARE(StandaloneService::call(payment(504, paid, method, checkout)).status, status);
    const std::optional<bookingroominfo::BookingInfo> record = opened(504);
    QVERIFY(record);
    QCOMPARE(paymentsOf(*record), QStringList {"Cash 8000"} + recorded);
    QCOMPARE(record->booking.status, qint64(checkedOut ? 0 : 1));
    QCOMPARE(boardBookings().value(QStringLiteral("301")),
        checkedOut ? QString() : QStringLiteral("504"));
    QCOMPARE(dueOf(504), dueFromTheRecord(504));
}

QTEST_MAIN(TestFrontDeskDay)
#include "tst_frontdeskday.moc"
