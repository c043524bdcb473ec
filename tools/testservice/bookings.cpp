/*
 * Turns submitted forms into booking records and works out room occupancy and balances from them.
 * For a new booking, readHeader and readPayment gather refusals in an `errors` object; create does
 * not see that object, so it has to be empty before create is called. Occupancy is not stored:
 * isBooked and board derive it on each call from the room lines of bookings that are not checked
 * out. Amounts are held partly as integers and partly as text, so due adds them up through
 * amountOf.
 */
#include "bookings.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace bookings {

namespace {

// Status 0 means checked out; a header without a status counts as 1, so its rooms stay booked.
bool checkedOut(const Json &record)
{
    return record.at("booking").value("status", Json(1)) == Json(0);
}

Json textOrNull(const std::optional<QString> &text)
{
    return text ? Json(text->toStdString()) : Json();
}

// Line ids are unique across all bookings, not just within one: the highest id found anywhere plus
// 1, or 1 when there are no lines. Nothing is reserved, so a caller adding several lines counts on
// from the result itself.
qint64 nextLineId(MemoryStore &store)
{
    qint64 id = 0;
    for (const Json &record : store.table(records)) {
        for (const Json &line : record.at("bookingDetails"))
            id = std::max(id, line.value("id", qint64(0)));
    }
    return id + 1;
}

} // namespace

std::optional<qint64> wholePart(const QString &text)
{
    // Digits are required before the point, so "5." gives 5 while ".5" is refused. The fraction is
    // dropped, not rounded: "19.9" gives 19.
    static const QRegularExpression number(QStringLiteral(R"(^\s*(-?\d+)(\.\d*)?\s*$)"));
    const QRegularExpressionMatch m = number.match(text);
    bool ok = false;
    const qint64 whole = m.hasMatch() ? m.captured(1).toLongLong(&ok) : 0;
    // `ok` stays false when the pattern does not match, and toLongLong clears it for digits that
    // do not fit 64 bits, so both cases give nothing.
    return ok ? std::optional<qint64>(whole) : std::nullopt;
}

qint64 amountOf(const Json &value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_string())
        return wholePart(QString::fromStdString(value.get<std::string>())).value_or(0);
    // A JSON number with a fraction ends up here too: 19.5 counts as 0, whereas the text "19.5"
    // counts as 19.
    return 0;
}

std::string today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

std::string timeNow()
{
    // The C locale keeps AM and PM in English whatever language the machine uses.
    return QLocale::c().toString(QTime::currentTime(), QStringLiteral("h:mm AP")).toStdString();
}

std::optional<std::string> dayMonthYear(const HttpRequest &req, const QString &name)
{
    const QDate date = QDate::fromString(
        req.field(name).value_or(QString()).trimmed(), QStringLiteral("d-M-yyyy"));
    // An absent field was read as empty text and fails here, as does a day that does not exist,
    // such as "31-2-2024".
    if (!date.isValid())
        return std::nullopt;
    return date.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

Json fieldError(const std::string &key, const std::string &what)
{
    return Json::array({"The " + key + " " + what});
}

HttpResponse invalid(const Json &errors)
{
    return HttpResponse::json(
        422, {{"message", "The given data was invalid."}, {"errors", errors}});
}

// Rows made by MemoryStore::insert have ids from 1 up, so the default `except` of 0 leaves none of
// them out. Pass a booking's own id when changing it, or its own lines make the room look taken.
bool isBooked(MemoryStore &store, qint64 roomId, qint64 except)
{
    for (const Json &record : store.table(records)) {
        if (record.value("id", qint64(0)) == except || checkedOut(record))
            continue;
        for (const Json &line : record.at("bookingDetails")) {
            if (line.value("room_id", Json()) == Json(roomId))
                return true;
        }
    }
    return false;
}

Json board(MemoryStore &store)
{
    // This is a copy, so the "bookings" lists added below go into the answer and not into the
    // stored rooms.
    Json rooms = store.table(boardRooms);
    for (Json &room : rooms) {
        Json current = Json::array();
        for (const Json &record : store.table(records)) {
            if (checkedOut(record))
                continue;
            for (const Json &line : record.at("bookingDetails")) {
                if (line.value("room_id", Json()) == room.value("id", Json()))
                    current.push_back({{"id", line.value("id", Json())}, {"room_id", room["id"]},
                        {"status", 1}, {"booking_id", record["id"]}});
            }
        }
        room["bookings"] = std::move(current);
    }
    return rooms;
}

const Json *boardRoom(MemoryStore &store, qint64 roomId)
{
    return store.findById(boardRooms, roomId);
}

std::string invoiceOf(qint64 id)
{
    return "INV-" + std::to_string(id);
}

Json roomLine(qint64 id, qint64 bookingId, const Json &number, qint64 roomId, qint64 person,
    const std::string &names, const Json &checkIn, const Json &checkOut)
{
    return {{"number", number}, {"id", id}, {"booking_id", bookingId}, {"order_id", nullptr},
        {"invoice", invoiceOf(bookingId)}, {"user_id", "1"}, {"hotel_id", 1}, {"room_id", roomId},
        {"person", person}, {"name", names}, {"check_in", checkIn}, {"check_out", checkOut},
        {"status", 1}, {"booked_by", 1}};
}

// Fields that cannot be read keep their placeholder and are reported in `errors`, but a header is
// returned either way. The id, invoice and room count are placeholders that create fills in.
Json readHeader(const HttpRequest &req, DateReader date, Json &errors)
{
    const auto text
        = [&req](const char *key) { return textOrNull(req.field(QString::fromLatin1(key))); };
    Json header
        = {{"id", 0}, {"invoice", nullptr}, {"user_id", "1"}, {"hotel_id", 1}, {"type", nullptr},
            {"name", text("client")}, {"email", text("email")}, {"phone", text("phone")},
            {"address", text("address")}, {"payment_method", text("payment_method")}, {"room", 0},
            {"check_in", nullptr}, {"check_out", nullptr}, {"checkin_time", timeNow()},
            {"checkout_time", nullptr}, {"adult", 0}, {"children", 0}, {"rent", 0}, {"vat", 0},
            {"vat_amount", 0}, {"subtotal", text("subtotal")}, {"discount", 0}, {"total", 0},
            {"nid_number", text("nid_number")}, {"photo", nullptr}, {"status", 1}, {"booked_by", 1},
            {"nid", nullptr}};
    // A key already refused (missing, empty) keeps the words it was refused with.
    const auto refuse = [&errors](const std::string &key, const char *what) {
        if (!errors.contains(key))
            errors[key] = fieldError(key, what);
    };
    for (const char *key : {"check_in", "check_out"}) {
        if (const std::optional<std::string> day = date(req, QString::fromLatin1(key)))
            header[key] = *day;
        else
            refuse(key, "is not a date.");
    }
    for (const char *key : {"adult", "children"}) {
        if (const std::optional<qint64> n = wholeNumber(req.field(QString::fromLatin1(key))))
            header[key] = *n;
        else
            refuse(key, "must be an integer.");
    }
    // These figures are stored as whole numbers, so a rent of "19.5" becomes 19. The subtotal is
    // not among them: it stays as the text that was sent and is not checked.
    for (const char *key : {"rent", "vat", "vat_amount", "discount", "total"}) {
        if (const std::optional<qint64> n
            = wholePart(req.field(QString::fromLatin1(key)).value_or(QString())))
            header[key] = *n;
        else
            refuse(key, "must be a number.");
    }
    return header;
}

// A result alone does not mean the payment is acceptable: 500 paid by an unknown method returns
// 500 and also sets an error, so check `errors` as well.
std::optional<qint64> readPayment(const HttpRequest &req, bool mayBeNone, Json &errors)
{
    const QString paid = req.field(QStringLiteral("paid")).value_or(QString()).trimmed();
    const std::optional<qint64> amount
        = paid.isEmpty() ? std::optional<qint64>(0) : wholeNumber(paid);
    // Leaving before the method check means a booking without payment needs no method. Text that
    // is not a number leaves `amount` without a value, which is not equal to 0, so it goes on to
    // be refused even when `mayBeNone` is set.
    if (mayBeNone && amount == 0)
        return std::nullopt;
    if (!amount || *amount <= 0) {
        errors["paid"] = fieldError("paid", "must be a positive amount.");
        return std::nullopt;
    }
    const QString method = req.field(QStringLiteral("payment_method")).value_or(QString());
    if (method.isEmpty())
        errors["payment_method"] = fieldError("payment method", "field is required.");
    else if (method != QLatin1String("Cash") && method != QLatin1String("Bank")
        && method != QLatin1String("MFS"))
        errors["payment_method"] = Json::array({"The selected payment method is invalid."});
    return amount;
}

void addPayment(MemoryStore &store, Json &record, const HttpRequest &req, qint64 amount)
{
    const QString method = req.field(QStringLiteral("payment_method")).value_or(QString());
    if (method == QLatin1String("Bank")) {
        // The plain word "Bank" stands in when the id is absent, unknown or belongs to a bank
        // without a text name.
        Json bank = "Bank";
        if (const std::optional<qint64> id = wholeNumber(req.field(QStringLiteral("bank")))) {
            if (const Json *known = store.findById("banks", *id);
                known && known->value("name", Json()).is_string())
                bank = (*known)["name"];
        }
        record["bankPayments"].push_back(
            {{"date", today()}, {"bank", bank}, {"amount", std::to_string(amount)}});
    } else if (method == QLatin1String("MFS")) {
        record["mobilePayments"].push_back({{"date", today()},
            {"mobile_number", textOrNull(req.field(QStringLiteral("mobile_number")))},
            {"amount", std::to_string(amount)}});
    } else {
        // Cash is an integer under "paid", while the other two groups hold text under "amount";
        // due reads each group by its own key. Any method other than Bank and MFS lands here, so
        // readPayment has to check it first.
        record["cashPayments"].push_back({{"date", today()}, {"paid", amount}});
    }
}

// Does not ask isBooked, so whether the rooms are free has to be settled before the call.
qint64 create(MemoryStore &store, Json header, const QList<RoomStay> &stays, const HttpRequest &req,
    std::optional<qint64> paid)
{
    // Must come before the insert: the row inserted next has no "bookingDetails" yet, and
    // nextLineId would throw on it.
    qint64 lineId = nextLineId(store);
    const qint64 id = store.insert(records, Json::object());
    header["id"] = id;
    header["invoice"] = invoiceOf(id);
    header["room"] = stays.size();
    Json lines = Json::array();
    for (const RoomStay &stay : stays) {
        // A room that is not on the board still gets its line, with a null number.
        const Json *room = boardRoom(store, stay.roomId);
        lines.push_back(roomLine(lineId++, id, room ? room->value("number", Json()) : Json(),
            stay.roomId, stay.person, stay.names, header["check_in"], header["check_out"]));
    }
    // Replaces the bare row as a whole, so the id is written again. The lines were built first
    // because they read the dates from the header that is moved away here.
    Json &record = *store.findById(records, id);
    record = {{"id", id}, {"booking", std::move(header)}, {"bookingDetails", std::move(lines)},
        {"bankPayments", Json::array()}, {"cashPayments", Json::array()},
        {"mobilePayments", Json::array()}, {"services", Json::array()}};
    // Comes after the record is filled in, since the assignment above would overwrite a payment
    // added earlier.
    if (paid)
        addPayment(store, record, req, *paid);
    return id;
}

// With a total of "1500", a service charged 200 with 50 paid, a bank payment of "500" and 400 in
// cash, the bill is 1700, the paid sum 950 and the due 750. Overpaying gives a negative due.
Json due(const Json &record)
{
    qint64 bill = amountOf(record.at("booking").value("total", Json()));
    qint64 paid = 0;
    for (const Json &service : record.value("services", Json::array())) {
        bill += amountOf(service.value("charge", Json()));
        paid += amountOf(service.value("paid", Json()));
    }
    for (const char *group : {"bankPayments", "mobilePayments"}) {
        for (const Json &payment : record.at(group))
            paid += amountOf(payment.value("amount", Json()));
    }
    for (const Json &payment : record.at("cashPayments"))
        paid += amountOf(payment.value("paid", Json()));
    return {{"total_bill", bill}, {"total_paid", paid}, {"due", bill - paid}};
}

} // namespace bookings
