// A booked room's record: the whole booking (header, room lines, payments), its header and room
// line updates, further payments and the check-out, the amount due and the services charged.
//
// Sample data: bookings 501 (room 102, one room line, a payment of each kind, two services) and
// 502 (room 201, two room lines, a cash payment, no services), the bookings of the board's rooms.
#include "routes.h"

#include <QDate>

namespace {

Json header(qint64 id, const char *invoice, const char *name, const char *phone, qint64 rooms,
    const char *checkIn, const char *checkOut, qint64 rent, qint64 total)
{
    return {{"id", id}, {"invoice", invoice}, {"user_id", "1"}, {"hotel_id", 1}, {"type", "single"},
        {"name", name}, {"email", "guest@example.com"}, {"phone", phone},
        {"address", "12 Lake Road, Dhaka"}, {"payment_method", "Cash"}, {"room", rooms},
        {"check_in", checkIn}, {"check_out", checkOut}, {"checkin_time", "12:00 PM"},
        {"checkout_time", "11:00 AM"}, {"adult", 2}, {"children", 1}, {"rent", rent}, {"vat", 15},
        {"vat_amount", rent * 15 / 100}, {"subtotal", std::to_string(rent + rent * 15 / 100) + ".0"},
        {"discount", rent + rent * 15 / 100 - total}, {"total", total}, {"nid_number", "1990123456"},
        {"photo", nullptr}, {"status", 1}, {"booked_by", 1}, {"nid", nullptr}};
}

Json roomLine(qint64 id, qint64 bookingId, const char *number, qint64 roomId, const char *names,
    const char *checkIn, const char *checkOut)
{
    return {{"number", number}, {"id", id}, {"booking_id", bookingId}, {"order_id", nullptr},
        {"invoice", "INV-" + std::to_string(bookingId)}, {"user_id", "1"}, {"hotel_id", 1},
        {"room_id", roomId}, {"person", 2}, {"name", names}, {"check_in", checkIn},
        {"check_out", checkOut}, {"status", 1}, {"booked_by", 1}};
}

Json sampleBookings()
{
    return Json::array({
        {{"id", 501},
            {"booking", header(501, "INV-501", "Asha Rahman", "01700000001", 1,
                            "2024-03-05 14:30:00", "2024-03-08 11:00:00", 9000, 10000)},
            {"bookingDetails",
                Json::array({roomLine(1, 501, "102", 2, "Asha Rahman, Karim Rahman",
                    "2024-03-05T14:30:00.000000Z", "2024-03-08T11:00:00.000000Z")})},
            {"bankPayments",
                Json::array({{{"date", "2024-03-05"}, {"bank", "City Bank"}, {"amount", "3000"}}})},
            {"cashPayments", Json::array({{{"date", "2024-03-06"}, {"paid", 2000}}})},
            {"mobilePayments",
                Json::array({{{"date", "2024-03-07"}, {"mobile_number", "01811111111"},
                    {"amount", "1500"}}})},
            {"services",
                Json::array({{{"date", "2024-03-06"}, {"charge", "800"}, {"paid", "800"},
                                 {"name", "Laundry"}},
                    {{"date", "2024-03-07"}, {"charge", "1200"}, {"paid", "0"},
                        {"name", "Airport pickup"}}})}},
        {{"id", 502},
            {"booking", header(502, "INV-502", "Nadia Islam", "01700000002", 2, "2024-03-04",
                            "2024-03-09", 22500, 25875)},
            {"bookingDetails",
                Json::array({roomLine(2, 502, "201", 4, "Nadia Islam", "2024-03-04", "2024-03-09"),
                    roomLine(3, 502, "202", 5, "Rafi Islam", "2024-03-04", "2024-03-06")})},
            {"bankPayments", Json::array()},
            {"cashPayments", Json::array({{{"date", "2024-03-04"}, {"paid", 5000}}})},
            {"mobilePayments", Json::array()}, {"services", Json::array()}},
    });
}

// The booking as GET /api/bookings/<id> answers it: the stored row without its own keys.
Json bookingReply(const Json &row)
{
    Json out = Json::object();
    for (const char *key :
        {"booking", "bookingDetails", "bankPayments", "cashPayments", "mobilePayments"})
        out[key] = row.at(key);
    return out;
}

qint64 amountOf(const Json &value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>()).toLongLong();
    return 0;
}

// A date sent as the booking info tab shows it ("5-3-2024"), written as the service writes it.
std::optional<std::string> dayMonthYear(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QDate date = QDate::fromString(*text, QStringLiteral("d-M-yyyy"));
    if (!date.isValid())
        return std::nullopt;
    return date.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

std::string today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

HttpResponse bookingrecordInvalid(const Json &errors)
{
    return HttpResponse::json(422, {{"message", "The given data was invalid."}, {"errors", errors}});
}

} // namespace

BRINMOOR_ROUTES(bookingrecord)
{
    store.seed("booking_records", sampleBookings());

    routes.get("/api/bookings/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        const Json *row = store.findById("booking_records", p.id());
        if (!row)
            return HttpResponse::json(404, {{"message", "Not Found"}});
        return HttpResponse::json(200, bookingReply(*row));
    });

    routes.post("/api/bookings/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        Json *row = nullptr;
        if (auto refused = refuseUpdate(store, req, "booking_records", p.id(), "Booking not found", &row))
            return *refused;
        Json errors = Json::object();
        const std::optional<std::string> checkIn = dayMonthYear(req.field(QStringLiteral("check_in")));
        const std::optional<std::string> checkOut = dayMonthYear(req.field(QStringLiteral("check_out")));
        if (!checkIn)
            errors["check_in"] = Json::array({"The check in is not a date."});
        if (!checkOut)
            errors["check_out"] = Json::array({"The check out is not a date."});
        if (!errors.empty())
            return bookingrecordInvalid(errors);
        Json &b = (*row)["booking"];
        b["check_in"] = *checkIn;
        b["check_out"] = *checkOut;
        for (const char *key : {"name", "phone", "email", "address", "nid_number", "subtotal"}) {
            if (const std::optional<QString> v = req.field(QString::fromLatin1(key)))
                b[key] = v->toStdString();
        }
        for (const char *key :
            {"adult", "children", "rent", "vat", "vat_amount", "discount", "total", "room"}) {
            bool ok = false;
            const qint64 v = req.field(QString::fromLatin1(key)).value_or(QString()).toLongLong(&ok);
            if (ok)
                b[key] = v;
        }
        if (const MultipartPart *nid = req.part("nid"))
            b["nid"] = keepFile(req, QStringLiteral("nid"), uploadType(*nid), nid->data);
        return HttpResponse::json(200, {{"message", "Booking Updated Successfully"}});
    });

    routes.post("/api/booking-detail/update/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        Json *row = nullptr;
        if (auto refused = refuseUpdate(store, req, "booking_records", p.id(), "Booking not found", &row))
            return *refused;
        Json &lines = (*row)["bookingDetails"];
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto value = [&req, i](const char *name) {
                return req.field(QStringLiteral("%1[%2]").arg(QString::fromLatin1(name)).arg(qulonglong(i)));
            };
            Json &line = lines[i];
            bool ok = false;
            if (const qint64 room = value("room_id").value_or(QString()).toLongLong(&ok); ok)
                line["room_id"] = room;
            if (const qint64 person = value("person").value_or(QString()).toLongLong(&ok); ok)
                line["person"] = person;
            if (const std::optional<QString> names = value("name"))
                line["name"] = names->toStdString();
            if (const std::optional<std::string> d = formDate(req, QStringLiteral("check_in[%1]").arg(qulonglong(i))))
                line["check_in"] = *d;
            if (const std::optional<std::string> d = formDate(req, QStringLiteral("check_out[%1]").arg(qulonglong(i))))
                line["check_out"] = *d;
        }
        return HttpResponse::json(200, {{"message", "Booking Details Updated Successfully"}});
    });

    routes.post("/api/booking/payment", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        const std::optional<Json> body = req.json();
        if (!body || !body->is_object())
            return HttpResponse::json(400, {{"message", "Bad Request"}, {"errors", "Bad Request"}});
        const Json id = body->value("booking_id", Json());
        Json *row = id.is_number_integer() ? store.findById("booking_records", id.get<qint64>()) : nullptr;
        if (!row)
            return bookingrecordInvalid({{"booking_id", Json::array({"The selected booking id is invalid."})}});
        const Json method = body->value("payment_method", Json());
        const Json paid = body->value("paid", Json());
        if (!method.is_string())
            return bookingrecordInvalid({{"payment_method", Json::array({"The payment method field is required."})}});
        if (!paid.is_string() || QString::fromStdString(paid.get<std::string>()).toLongLong() <= 0)
            return bookingrecordInvalid({{"paid", Json::array({"The paid must be a positive amount."})}});
        const std::string m = method.get<std::string>();
        if (m == "Bank") {
            std::string bank = "Bank";
            if (const Json b = body->value("bank", Json()); b.is_string()) {
                if (const Json *known = store.findById("banks", QString::fromStdString(b.get<std::string>()).toLongLong()))
                    bank = known->value("name", bank);
            }
            (*row)["bankPayments"].push_back({{"date", today()}, {"bank", bank}, {"amount", paid}});
        } else if (m == "MFS") {
            (*row)["mobilePayments"].push_back(
                {{"date", today()}, {"mobile_number", body->value("mobile_number", Json())}, {"amount", paid}});
        } else {
            (*row)["cashPayments"].push_back(
                {{"date", today()}, {"paid", QString::fromStdString(paid.get<std::string>()).toLongLong()}});
        }
        if (body->value("checkout", Json()) == "yes")
            (*row)["booking"]["status"] = 0;
        return HttpResponse::json(200, {{"message", "Payment Successfully"}});
    });

    routes.get("/api/total-due/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        const Json *row = store.findById("booking_records", p.id());
        if (!row)
            return HttpResponse::json(404, {{"message", "Not Found"}});
        qint64 bill = amountOf((*row)["booking"].value("total", Json()));
        for (const Json &s : (*row)["services"])
            bill += amountOf(s.value("charge", Json()));
        qint64 paid = 0;
        for (const char *group : {"bankPayments", "mobilePayments"}) {
            for (const Json &payment : (*row)[group])
                paid += amountOf(payment.value("amount", Json()));
        }
        for (const Json &payment : (*row)["cashPayments"])
            paid += amountOf(payment.value("paid", Json()));
        return HttpResponse::json(200, {{"total_bill", bill}, {"total_paid", paid}, {"due", bill - paid}});
    });

    routes.get("/api/booking-services/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        const Json *row = store.findById("booking_records", p.id());
        if (!row)
            return HttpResponse::json(404, {{"message", "Not Found"}});
        return HttpResponse::json(200, row->at("services"));
    });
}
