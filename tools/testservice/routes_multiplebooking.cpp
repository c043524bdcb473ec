// The multiple-room booking: several free rooms of the board for one guest party, in one
// multipart request. It makes one whole booking in the front desk's store (bookings.h), a room
// line per room, so the board shows its rooms booked and the booking opens like any other.
#include "bookings.h"

namespace {

const char *const bookingFields[] = {"check_in", "check_out", "client", "phone", "email", "adult",
    "children", "nid_number", "total", "room", "payment_method", "rent", "vat", "vat_amount",
    "subtotal", "discount", "bank_payment_type", "bank", "card_number", "cheque_number",
    "cheque_date", "paid", "mobile_number", "mfs_payment_type", "transaction_id"};

// A row's guests as the form sends them, a list text ("[Asha, Karim]"), as one text of names.
std::string namesOf(const std::optional<QString> &text)
{
    QString names = text.value_or(QString());
    if (names.startsWith(QLatin1Char('[')) && names.endsWith(QLatin1Char(']')))
        names = names.mid(1, names.size() - 2);
    return names.toStdString();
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
                errors[key] = bookings::fieldError(key, "field is missing.");
        }
        for (const char *key : {"check_in", "check_out", "client"}) {
            if (req.field(QString::fromLatin1(key)).value_or(QString()).isEmpty())
                errors[key] = bookings::fieldError(key, "field is required.");
        }
        const MultipartPart *photo = req.part("photo");
        if (!photo || !photo->hasFilename)
            errors["photo"] = bookings::fieldError("photo", "field is required.");
        Json header = bookings::readHeader(req, &bookings::dayMonthYear, errors);

        // room_id[0], room_id[1], ... each a free room, each once; person[i] and name[i] are the
        // guests in room i.
        QList<bookings::RoomStay> stays;
        for (int i = 0;; ++i) {
            const std::optional<QString> id = req.field(QStringLiteral("room_id[%1]").arg(i));
            if (!id)
                break;
            const std::optional<qint64> roomId = wholeNumber(id);
            const std::string index = "." + std::to_string(i);
            if (!roomId || !bookings::boardRoom(store, *roomId))
                errors["room_id" + index] = Json::array({"The selected room id is invalid."});
            else if (bookings::isBooked(store, *roomId)
                || std::any_of(stays.cbegin(), stays.cend(),
                    [&](const bookings::RoomStay &s) { return s.roomId == *roomId; }))
                errors["room_id" + index] = Json::array({"The room is already booked."});
            const std::optional<qint64> person
                = wholeNumber(req.field(QStringLiteral("person[%1]").arg(i)));
            if (!person)
                errors["person" + index]
                    = bookings::fieldError("person" + index, "must be an integer.");
            stays.append({roomId.value_or(0), person.value_or(0),
                namesOf(req.field(QStringLiteral("name[%1]").arg(i)))});
        }
        if (stays.isEmpty())
            errors["room_id"] = bookings::fieldError("room_id", "field is required.");
        const std::optional<qint64> paid = bookings::readPayment(req, true, errors);
        if (!errors.empty())
            return bookings::invalid(errors);

        header["type"] = "multiple";
        header["photo"]
            = keepFile(req, QStringLiteral("booking-photo"), uploadType(*photo), photo->data);
        bookings::create(store, std::move(header), stays, req, paid);
        return HttpResponse::json(200, {{"message", "Room Booking Successfully"}});
    });
}
