// A booked room's record: the whole booking (header, room lines, payments), its header and room
// line updates, further payments and the check-out, the amount due and the services charged. The
// bookings are those of the front desk's one store (bookings.h): the sample ones below and every
// booking made by a check-in or a multiple-room booking.
//
// Sample data: bookings 501 (room 102, one room line, a payment of each kind, two services), 502
// (rooms 201 and 202, a cash payment, no services) and 504 (room 301, a cash payment), which book
// those rooms on the board.
#include "bookings.h"

namespace {

// Builds a sample header whose amounts agree with each other. For booking 501, a rent of 9000
// gives a VAT of 9000 * 15 / 100 = 1350, a subtotal of "10350.0" and, with a total of 10000, a
// discount of 350. The product comes before the division, as 15 / 100 alone would be 0. The
// subtotal is text while the other amounts are numbers.
Json header(qint64 id, const char *name, const char *phone, qint64 rooms, const char *checkIn,
    const char *checkOut, qint64 rent, qint64 total)
{
    return {{"id", id}, {"invoice", bookings::invoiceOf(id)}, {"user_id", "1"}, {"hotel_id", 1},
        {"type", "single"}, {"name", name}, {"email", "guest@example.com"}, {"phone", phone},
        {"address", "12 Lake Road, Dhaka"}, {"payment_method", "Cash"}, {"room", rooms},
        {"check_in", checkIn}, {"check_out", checkOut}, {"checkin_time", "12:00 PM"},
        {"checkout_time", "11:00 AM"}, {"adult", 2}, {"children", 1}, {"rent", rent}, {"vat", 15},
        {"vat_amount", rent * 15 / 100},
        {"subtotal", std::to_string(rent + rent * 15 / 100) + ".0"},
        {"discount", rent + rent * 15 / 100 - total}, {"total", total},
        {"nid_number", "1990123456"}, {"photo", nullptr}, {"status", 1}, {"booked_by", 1},
        {"nid", nullptr}};
}

Json sampleBookings()
{
    using bookings::roomLine;
    // The outer id is the one the store searches by; the header repeats it. Bank and mobile
    // amounts are strings while cash payments are numbers, and 501 carries times in its dates
    // where 502 and 504 do not, so code that reads these rows has to cope with both forms.
    return Json::array({
        {{"id", 501},
            {"booking",
                header(501, "Asha Rahman", "01700000001", 1, "2024-03-05 14:30:00",
                    "2024-03-08 11:00:00", 9000, 10000)},
            {"bookingDetails",
                Json::array({roomLine(1, 501, "102", 2, 2, "Asha Rahman, Karim Rahman",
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
            {"booking",
                header(502, "Nadia Islam", "01700000002", 2, "2024-03-04", "2024-03-09", 22500,
                    25875)},
            {"bookingDetails",
                Json::array(
                    {roomLine(2, 502, "201", 4, 2, "Nadia Islam", "2024-03-04", "2024-03-09"),
                        roomLine(3, 502, "202", 5, 1, "Rafi Islam", "2024-03-04", "2024-03-06")})},
            {"bankPayments", Json::array()},
            {"cashPayments", Json::array({{{"date", "2024-03-04"}, {"paid", 5000}}})},
            {"mobilePayments", Json::array()}, {"services", Json::array()}},
        {{"id", 504},
            {"booking",
                header(504, "Tanvir Hasan", "01700000004", 1, "2024-03-03", "2024-03-06", 15600,
                    17500)},
            {"bookingDetails",
                Json::array({roomLine(4, 504, "301", 7, 3, "Tanvir Hasan, Mita Hasan, Ria Hasan",
                    "2024-03-03", "2024-03-06")})},
            {"bankPayments", Json::array()},
            {"cashPayments", Json::array({{{"date", "2024-03-03"}, {"paid", 8000}}})},
            {"mobilePayments", Json::array()}, {"services", Json::array()}},
    });
}

// The booking as GET /api/bookings/<id> answers it: the stored row without its own keys.
Json bookingReply(const Json &row)
{
    // Copies the five keys in this order, which ordered_json keeps. The outer id and the services
    // stay out; the services have their own route. A row must hold all five keys, since at()
    // throws on a missing one.
    Json out = Json::object();
    for (const char *key :
        {"booking", "bookingDetails", "bankPayments", "cashPayments", "mobilePayments"})
        out[key] = row.at(key);
    return out;
}

} // namespace

BRINMOOR_ROUTES(bookingrecord)
{
    store.seed(bookings::records, sampleBookings());

    routes.get("/api/bookings/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        const Json *row = store.findById(bookings::records, p.id());
        if (!row)
            return HttpResponse::json(404, {{"message", "Not Found"}});
        return HttpResponse::json(200, bookingReply(*row));
    });

    routes.post("/api/bookings/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        // Filled in by refuseUpdate, which checks the token, the method and the id. The pointer
        // may be used only when no refusal comes back.
        Json *row = nullptr;
        if (auto refused
            = refuseUpdate(store, req, bookings::records, p.id(), "Booking not found", &row))
            return *refused;
        Json errors = Json::object();
        // Both dates are needed on every update, unlike the other fields, which may be left out.
        // They are checked before the first write, so a refused request leaves the booking as it
        // was.
        const std::optional<std::string> checkIn
            = bookings::dayMonthYear(req, QStringLiteral("check_in"));
        const std::optional<std::string> checkOut
            = bookings::dayMonthYear(req, QStringLiteral("check_out"));
        if (!checkIn)
            errors["check_in"] = Json::array({"The check in is not a date."});
        if (!checkOut)
            errors["check_out"] = Json::array({"The check out is not a date."});
        if (!errors.empty())
            return bookings::invalid(errors);
        // A reference into the stored row: each assignment below changes the store at once.
        Json &b = (*row)["booking"];
        b["check_in"] = *checkIn;
        b["check_out"] = *checkOut;
        // A field that was not sent keeps its stored value, while one sent empty is stored empty.
        // The subtotal is handled here because it is kept as text.
        for (const char *key : {"name", "phone", "email", "address", "nid_number", "subtotal"}) {
            if (const std::optional<QString> v = req.field(QString::fromLatin1(key)))
                b[key] = v->toStdString();
        }
        for (const char *key :
            {"adult", "children", "rent", "vat", "vat_amount", "discount", "total", "room"}) {
            // A missing field or one that is not a whole number keeps the old value, so "12.5"
            // changes nothing. The test is for presence, so 0 is stored. The amounts are taken as
            // sent; none is worked out from another.
            if (const std::optional<qint64> v = wholeNumber(req.field(QString::fromLatin1(key))))
                b[key] = *v;
        }
        // The photo is replaced only when the request carries a file part; the booking then holds
        // the address of the kept file, not its bytes.
        if (const MultipartPart *nid = req.part("nid"))
            b["nid"] = keepFile(req, QStringLiteral("nid"), uploadType(*nid), nid->data);
        return HttpResponse::json(200, {{"message", "Booking Updated Successfully"}});
    });

    // The room lines, each by its index: a room of the board that no other booking holds, whole
    // persons, dates. What cannot be taken is refused before anything changes; a line moved to
    // another room frees its old room on the board and books the new one.
    routes.post("/api/booking-detail/update/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        Json *row = nullptr;
        if (auto refused
            = refuseUpdate(store, req, bookings::records, p.id(), "Booking not found", &row))
            return *refused;
        // A copy, so that the loop can edit lines freely. It replaces the stored lines only after
        // every line has passed, and a refusal halfway simply drops it.
        Json lines = (*row)["bookingDetails"];
        Json errors = Json::object();
        QList<qint64> rooms; // of the lines before, as they will be
        // The loop runs over the stored lines, so a request can change lines but not add any: with
        // two lines, a field such as room_id[2] is not looked at.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto value = [&req, i](const char *name) {
                return req.field(QStringLiteral("%1[%2]").arg(QString::fromLatin1(name)).arg(qulonglong(i)));
            };
            // The form names a field "person[1]", while the errors name it "person.1".
            const auto refuse = [&errors, i](const char *name, const char *what) {
                const std::string key = std::string(name) + "." + std::to_string(i);
                errors[key] = bookings::fieldError(key, what);
            };
            Json &line = lines[i];
            // A line sent without a room keeps the one it has. The booking's own id is passed to
            // isBooked so that the rooms it already holds do not count against it.
            if (const std::optional<QString> text = value("room_id")) {
                const std::optional<qint64> room = wholeNumber(text);
                const Json *known = room ? bookings::boardRoom(store, *room) : nullptr;
                if (!known)
                    refuse("room_id", "is invalid.");
                else if (bookings::isBooked(store, *room, p.id()))
                    refuse("room_id", "is already booked.");
                else {
                    // The id and the number must change together, as the line stores both: moving
                    // to room_id 3 also sets the number "103".
                    line["room_id"] = *room;
                    line["number"] = known->value("number", Json());
                }
            }
            // Read after the change above, so lines are compared by the rooms they will have. In
            // booking 502, with rooms 4 and 5, a swap passes: the first line takes 5, then the
            // second takes 4. Sending only room_id[0] = 5 is refused at the second line, which
            // still holds 5.
            const qint64 room = line.value("room_id", qint64(0));
            if (rooms.contains(room))
                refuse("room_id", "is already booked.");
            rooms.append(room);
            if (const std::optional<QString> text = value("person")) {
                // Here a value that is not a whole number is refused, whereas the header update
                // above passes over it.
                if (const std::optional<qint64> person = wholeNumber(text))
                    line["person"] = *person;
                else
                    refuse("person", "must be an integer.");
            }
            if (const std::optional<QString> names = value("name"))
                line["name"] = names->toStdString();
            for (const char *name : {"check_in", "check_out"}) {
                const QString field
                    = QStringLiteral("%1[%2]").arg(QString::fromLatin1(name)).arg(qulonglong(i));
                // formDate gives nothing both for a missing field and for a bad date, so presence
                // is tested first: the one keeps the stored date, the other is an error.
                if (!req.field(field))
                    continue;
                // The date is stored padded: "2024-3-7" becomes "2024-03-07".
                if (const std::optional<std::string> day = formDate(req, field))
                    line[name] = *day;
                else
                    refuse(name, "is not a date.");
            }
        }
        if (!errors.empty())
            return bookings::invalid(errors);
        (*row)["bookingDetails"] = std::move(lines);
        return HttpResponse::json(200, {{"message", "Booking Details Updated Successfully"}});
    });

    // A further payment, and the check-out: a payment with "checkout" = "yes", which may pay
    // nothing more (the guest has paid the due already) and ends the booking, so that its rooms
    // are free on the board.
    routes.post("/api/booking/payment", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        const std::optional<Json> body = req.json();
        if (!body || !body->is_object())
            return HttpResponse::json(400, {{"message", "Bad Request"}, {"errors", "Bad Request"}});
        const Json id = body->value("booking_id", Json());
        // The id comes from the body and must be a JSON integer, so "501" in quotes is refused. An
        // unknown booking answers 422 under booking_id here, not 404 as in the routes with the id
        // in their path.
        Json *row = id.is_number_integer() ? store.findById(bookings::records, id.get<qint64>())
                                           : nullptr;
        if (!row)
            return bookings::invalid(
                {{"booking_id", Json::array({"The selected booking id is invalid."})}});
        // Only the string "yes" counts. A missing key compares as null, and true is no string, so
        // both mean a plain payment.
        const bool checkout = body->value("checkout", Json()) == "yes";
        Json errors = Json::object();
        const std::optional<qint64> paid = bookings::readPayment(req, checkout, errors);
        if (!errors.empty())
            return bookings::invalid(errors);
        // Paid can be empty without an error when a guest checks out owing nothing; no payment is
        // then recorded.
        if (paid)
            bookings::addPayment(store, *row, req, *paid);
        // The payment is added first, then the booking is closed by status 0; the sample bookings
        // start with 1. The planned check-out time gives way to the current time.
        if (checkout) {
            (*row)["booking"]["status"] = 0;
            (*row)["booking"]["checkout_time"] = bookings::timeNow();
        }
        return HttpResponse::json(200, {{"message", "Payment Successfully"}});
    });

    routes.get("/api/total-due/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        const Json *row = store.findById(bookings::records, p.id());
        if (!row)
            return HttpResponse::json(404, {{"message", "Not Found"}});
        // The due is worked out from the stored row at each request, so payments added since the
        // last one are counted without any update step.
        return HttpResponse::json(200, bookings::due(*row));
    });

    routes.get("/api/booking-services/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        const Json *row = store.findById(bookings::records, p.id());
        if (!row)
            return HttpResponse::json(404, {{"message", "Not Found"}});
        // A booking without services, such as 502, answers 200 with an empty array; 404 is kept
        // for an unknown booking.
        return HttpResponse::json(200, row->at("services"));
    });
}
