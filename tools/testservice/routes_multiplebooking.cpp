// The multiple-room booking: several free rooms of the board for one guest party, in one
// multipart request. A booked room gets a current booking, so the board shows it red afterwards.
#include "routes.h"

namespace {

const char *const bookingFields[] = {"check_in", "check_out", "client", "phone", "email", "adult",
    "children", "nid_number", "total", "room", "payment_method", "rent", "vat", "vat_amount",
    "subtotal", "discount", "bank_payment_type", "bank", "card_number", "cheque_number",
    "cheque_date", "paid", "mobile_number", "mfs_payment_type", "transaction_id"};

Json fieldError(const std::string &key, const std::string &what)
{
    return Json::array({"The " + key + " " + what});
}

} // namespace

BRINMOOR_ROUTES(multiplebooking)
{
    routes.post("/api/booking/multiple", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        Json errors = Json::object();
        for (const char *key : bookingFields) {
            if (!req.field(QString::fromLatin1(key)))
                errors[key] = fieldError(key, "field is missing.");
        }
        for (const char *key : {"check_in", "check_out", "client"}) {
            if (req.field(QString::fromLatin1(key)).value_or(QString()).isEmpty())
                errors[key] = fieldError(key, "field is required.");
        }
        const MultipartPart *photo = req.part("photo");
        if (!photo || !photo->hasFilename)
            errors["photo"] = fieldError("photo", "field is required.");

        // room_id[0], room_id[1], ... each a free room, each once.
        QList<qint64> roomIds;
        for (int i = 0;; ++i) {
            const std::optional<QString> id
                = req.field(QStringLiteral("room_id[%1]").arg(i));
            if (!id)
                break;
            bool ok = false;
            const qint64 roomId = id->toLongLong(&ok);
            const Json *room = ok ? store.findById("board_rooms", roomId) : nullptr;
            const std::string key = "room_id." + std::to_string(i);
            if (!room)
                errors[key] = Json::array({"The selected room id is invalid."});
            else if (!(*room)["bookings"].empty() || roomIds.contains(roomId))
                errors[key] = Json::array({"The room is already booked."});
            roomIds.append(roomId);
        }
        if (roomIds.isEmpty())
            errors["room_id"] = fieldError("room_id", "field is required.");
        if (!errors.empty())
            return HttpResponse::json(
                422, {{"message", "The given data was invalid."}, {"errors", errors}});

        Json booking = Json::object();
        for (const char *key : bookingFields)
            booking[key] = req.field(QString::fromLatin1(key))->toStdString();
        booking["room_ids"] = Json::array();
        for (qint64 roomId : roomIds)
            booking["room_ids"].push_back(roomId);
        const qint64 bookingId = store.insert("multiple_bookings", booking);
        for (qint64 roomId : roomIds) {
            Json &bookings = (*store.findById("board_rooms", roomId))["bookings"];
            bookings.push_back({{"id", 1000 + bookingId * 10 + qint64(bookings.size())},
                {"room_id", roomId}, {"status", 1}, {"booking_id", 1000 + bookingId}});
        }
        return HttpResponse::json(200, {{"message", "Room Booking Successfully"}});
    });
}
