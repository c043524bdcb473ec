// Staff users with their permissions, hotel and room review categories, and the guests' hotel
// and room reviews.
//
// Sample data: three users (one without phone or address), four categories of each kind, and a
// few reviews of each kind in both states. The permission catalogue is the sign-in routes' one.
// Photos uploaded with a user are served back under /storage/user-photo/<n>.
#include "routes.h"

namespace {

// Converts through UTF-8, the encoding the JSON library expects in its strings.
Json text(const QString &value)
{
    return Json(value.toStdString());
}

// Joins a catalogue row with the user it is listed for: "pivot" repeats both ids, so permission 3
// of user 2 has model_id 2 and permission_id 3. Names missing from the catalogue row become null.
Json permissionEntry(const Json &permission, qint64 userId)
{
    return {{"id", permission["id"]}, {"name", permission.value("name", Json())},
        {"guard_name", permission.value("guard_name", Json())},
        {"pivot",
            {{"model_id", userId}, {"permission_id", permission["id"]},
                {"model_type", "App\\Models\\User"}}}};
}

// Every user gets this same role; only model_id differs. The role's id appears twice, in the entry
// and in its pivot, and the two must agree.
Json staffRole(qint64 userId)
{
    return Json::array({{{"id", 2}, {"name", "staff"}, {"guard_name", "web"},
        {"pivot", {{"model_id", userId}, {"role_id", 2}, {"model_type", "App\\Models\\User"}}}}});
}

// The permissions of `ids` that the catalogue holds, in the order given.
Json permissionsOf(MemoryStore &store, const QList<qint64> &ids, qint64 userId)
{
    Json out = Json::array();
    // Ids the catalogue does not hold are dropped without an error: with the seeded catalogue, [2,
    // 99, 3] yields entries for 2 and 3. Repeated ids yield repeated entries.
    for (qint64 id : ids) {
        if (const Json *p = store.findById("permissions", id))
            out.push_back(permissionEntry(*p, userId));
    }
    return out;
}

// A stored user: the ten values of a list entry and the ids of the permissions held (the
// catalogue is read when the user is asked for, so the routes' order does not matter).
Json sampleUser(qint64 id, const char *name, const char *email, Json phone, Json address,
    const Json &permissionIds)
{
    // The keys other than "permission_ids" are the ones listEntry() copies. The ids are stored as
    // plain numbers and become full permission entries only in fullUser().
    return {{"id", id}, {"name", name}, {"email", email}, {"phone", phone}, {"nid", nullptr},
        {"address", address}, {"photo", nullptr}, {"email_verified_at", nullptr}, {"hotel_id", 1},
        {"status", 1}, {"permission_ids", permissionIds}};
}

// These rows live in "users", apart from the "hotel_accounts" rows that the login route checks, so
// a user listed here is not thereby able to sign in.
Json sampleUsers()
{
    return Json::array({
        sampleUser(1, "Amelia Hart", "amelia@brinmoor.test", "01711-000111", "12 Harbour Road",
            Json::array({1})),
        sampleUser(2, "Tomas Reyes", "tomas@brinmoor.test", "01711-000222", "4 Mill Lane",
            Json::array({2, 3})),
        sampleUser(3, "Night Desk", "night@brinmoor.test", nullptr, nullptr, Json::array({2})),
    });
}

// get() throws on an element that is not a number. The stored arrays meet this, as they come from
// the sample rows or from jsonIds().
QList<qint64> idsOf(const Json &array)
{
    QList<qint64> ids;
    for (const Json &id : array)
        ids.append(id.get<qint64>());
    return ids;
}

// The reverse of idsOf(); starting from an explicit array makes an empty list come out as [] and
// not as null.
Json jsonIds(const QList<qint64> &ids)
{
    Json out = Json::array();
    for (qint64 id : ids)
        out.push_back(id);
    return out;
}

// A list entry: the user's first ten values.
Json listEntry(const Json &user)
{
    Json out = Json::object();
    // A key the row lacks is sent as null, so each entry has the same ten keys. "permission_ids"
    // is left out on purpose of the list: it is the stored form, and clients get "permissions"
    // from fullUser() instead.
    for (const char *key : {"id", "name", "email", "phone", "nid", "address", "photo",
             "email_verified_at", "hotel_id", "status"})
        out[key] = user.value(key, Json());
    return out;
}

// The user in full: the list entry's values, the role, the permissions held.
Json fullUser(MemoryStore &store, const Json &row)
{
    Json out = listEntry(row);
    const qint64 id = row["id"].get<qint64>();
    out["roles"] = staffRole(id);
    // A row without "permission_ids" counts as holding none and gets an empty array.
    out["permissions"]
        = permissionsOf(store, idsOf(row.value("permission_ids", Json::array())), id);
    return out;
}

// Reads the form fields permission_id[0], permission_id[1] and so on, and stops at the first index
// that is absent. With indexes 0, 1 and 3 sent, only the first two are read, so the client must
// number them without gaps.
QList<qint64> permissionIds(const HttpRequest &req)
{
    QList<qint64> ids;
    for (int k = 0;; ++k) {
        const std::optional<QString> value = req.field(QStringLiteral("permission_id[%1]").arg(k));
        if (!value)
            return ids;
        // Text that is not a number becomes 0. It is stored like any other id, but permissionsOf()
        // finds no seeded permission 0 and leaves it out of the reply.
        ids.append(value->toLongLong());
    }
}

// "errors" is an object here, with an array of messages per field, whereas the 404 replies of
// these routes put a plain text under the same key.
HttpResponse staffInvalid(const Json &errors)
{
    return HttpResponse::json(
        422, {{"message", "The given data was invalid."}, {"errors", errors}});
}

// The stored photo's address, when the request carries one.
std::optional<QString> storePhoto(const HttpRequest &req)
{
    // No photo is a normal case, not an error: creation then stores null and an update keeps the
    // photo already held. Because the call stores the file, the handlers make it only after their
    // checks have passed.
    const MultipartPart *photo = req.part("photo");
    if (!photo || !photo->hasFilename)
        return std::nullopt;
    return QString::fromStdString(
        keepFile(req, QStringLiteral("user-photo"), uploadType(*photo), photo->data));
}

// The required text fields of a user form; an "errors" object naming the missing ones.
Json missingFields(const HttpRequest &req, const QStringList &names)
{
    Json errors = Json::object();
    for (const QString &name : names) {
        // An absent field and one of blanks only are both missing. Trimming serves the test alone;
        // the handlers store the value as it was sent.
        if (req.field(name).value_or(QString()).trimmed().isEmpty())
            errors[name.toStdString()]
                = Json::array({QStringLiteral("The %1 field is required.")
                                   .arg(QString(name).replace(QLatin1Char('_'), QLatin1Char(' ')))
                                   .toStdString()});
    }
    return errors;
}

// `except` is the id of the user being edited, so that saving a form with an unchanged address is
// not refused. Creation passes 0, which matches none of the seeded ids. The comparison is exact,
// including case.
bool emailTaken(MemoryStore &store, const QString &email, qint64 except)
{
    for (const Json &u : store.table("users")) {
        if (u.value("email", Json()) == text(email) && u["id"].get<qint64>() != except)
            return true;
    }
    return false;
}

Json sampleCategories(const std::vector<const char *> &names)
{
    Json rows = Json::array();
    int id = 0;
    // Ids start at 1 and follow the order of the names, so "Service" in the hotel list gets id 2.
    for (const char *name : names)
        rows.push_back({{"id", ++id}, {"hotel_id", 1}, {"name", name}});
    return rows;
}

// "id" is a number, as the look-up by id needs, but the other ids and "status" are text. The
// status route writes text too, so a row keeps its types after a change. Status "1" is approved
// and "0" is not.
Json sampleHotelReviews()
{
    return Json::array({
        {{"name", "Maria Lopez"}, {"photo", nullptr}, {"id", 1}, {"user_id", "14"},
            {"hotel_id", "1"}, {"review", "Friendly staff and a quiet room."}, {"status", "1"}},
        {{"name", "Kenji Sato"}, {"photo", nullptr}, {"id", 2}, {"user_id", "15"},
            {"hotel_id", "1"}, {"review", "Breakfast could start earlier."}, {"status", "0"}},
        {{"name", "Ola Nordmann"}, {"photo", nullptr}, {"id", 3}, {"user_id", "16"},
            {"hotel_id", "1"}, {"review", "Great view of the harbour."}, {"status", "0"}},
    });
}

// These rows add "room_id" to the fields of a hotel review, again as text.
Json sampleRoomReviews()
{
    return Json::array({
        {{"name", "Maria Lopez"}, {"photo", nullptr}, {"id", 1}, {"hotel_id", "1"},
            {"room_id", "1"}, {"user_id", "14"}, {"review", "Comfortable bed."}, {"status", "0"}},
        {{"name", "Ahmed Karim"}, {"photo", nullptr}, {"id", 2}, {"hotel_id", "1"},
            {"room_id", "3"}, {"user_id", "17"}, {"review", "The air conditioning was loud."},
            {"status", "1"}},
    });
}

// GET, POST, POST <id> (put) and DELETE <id> of one kind of review categories.
void categoryRoutes(RouteTable &routes, MemoryStore &store, const QString &path,
    const std::string &table, const char *what)
{
    // The handlers run after this function has returned, so `table` is captured by value. `store`
    // is held by reference and must outlive the routes; `what` is a bare pointer, which works
    // because the callers pass string literals.
    routes.get(path, [&store, table](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, store.table(table));
    });
    routes.post(path, [&store, table, what](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        const Json errors = missingFields(req, {QStringLiteral("name")});
        if (!errors.empty())
            return staffInvalid(errors);
        // New categories get the same hotel id as the sample rows. A name already in use is
        // accepted, as nothing here compares names.
        store.insert(table, {{"hotel_id", 1}, {"name", text(*req.field(QStringLiteral("name")))}});
        return HttpResponse::json(200, {{"message", std::string(what) + " Created Successfully"}});
    });
    routes.post(path + QStringLiteral("/{id}"),
        [&store, table, what](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            // The category is looked up before the form is read, so an unknown id gets 404 even
            // when the name is missing too. The row is then changed in place through this pointer.
            Json *row = store.findById(table, p.id());
            if (!row)
                return HttpResponse::json(
                    404, {{"message", "Not Found"}, {"errors", "No such category."}});
            const Json errors = missingFields(req, {QStringLiteral("name")});
            if (!errors.empty())
                return staffInvalid(errors);
            (*row)["name"] = text(*req.field(QStringLiteral("name")));
            return HttpResponse::json(
                200, {{"message", std::string(what) + " Updated Successfully"}});
        });
    routes.del(path + QStringLiteral("/{id}"),
        [&store, table, what](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            // removeById() reports whether there was a row to remove, so deleting the same
            // category twice gives 404 the second time.
            if (!store.removeById(table, p.id()))
                return HttpResponse::json(
                    404, {{"message", "Not Found"}, {"errors", "No such category."}});
            return HttpResponse::json(
                200, {{"message", std::string(what) + " Deleted Successfully"}});
        });
}

// GET, the status change and DELETE <id> of one kind of reviews.
void reviewRoutes(
    RouteTable &routes, MemoryStore &store, const QString &path, const std::string &table)
{
    routes.get(path, [&store, table](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, store.table(table));
    });
    // A GET that changes data: /api/reviews/id/2/status/1 turns sample review 2 from "0" to "1"
    // and answers "Review Approved". Sending the same status again succeeds with the same reply.
    routes.get(path + QStringLiteral("/id/{id}/status/{status}"),
        [&store, table](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            const QString status = p.value(QStringLiteral("status"));
            // Compared as text, so "01" or "true" is refused. This comes before the look-up: a bad
            // status gives 422 even if the review does not exist.
            if (status != QStringLiteral("0") && status != QStringLiteral("1"))
                return HttpResponse::json(
                    422, {{"message", "Invalid"}, {"errors", "Unknown status."}});
            Json *row = store.findById(table, p.id());
            if (!row)
                return HttpResponse::json(
                    404, {{"message", "Not Found"}, {"errors", "No such review."}});
            (*row)["status"] = text(status);
            // The wording follows the requested status, not whether the stored one changed.
            return HttpResponse::json(200,
                {{"message",
                    status == QStringLiteral("1") ? "Review Approved" : "Review Deactivated"}});
        });
    routes.del(path + QStringLiteral("/{id}"),
        [&store, table](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            if (!store.removeById(table, p.id()))
                return HttpResponse::json(
                    404, {{"message", "Not Found"}, {"errors", "No such review."}});
            return HttpResponse::json(200, {{"message", "Review Deleted Successfully"}});
        });
}

} // namespace

BRINMOOR_ROUTES(staff)
{
    // Each kind of category and review has its own table, so the same id can occur in both kinds
    // without conflict.
    store.seed("users", sampleUsers());
    store.seed("hotel_review_categories",
        sampleCategories({"Cleanliness", "Service", "Location", "Value for Money"}));
    store.seed("room_review_categories",
        sampleCategories({"Comfort", "Cleanliness", "Quietness", "Amenities"}));
    store.seed("hotel_reviews", sampleHotelReviews());
    store.seed("room_reviews", sampleRoomReviews());

    routes.get("/api/users", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        Json out = Json::array();
        // Rows go through listEntry() so that the stored "permission_ids" stay out of the list.
        for (const Json &u : store.table("users"))
            out.push_back(listEntry(u));
        return HttpResponse::json(200, out);
    });
    routes.get("/api/users/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        const Json *u = store.findById("users", p.id());
        if (!u)
            return HttpResponse::json(404, {{"message", "Not Found"}, {"errors", "No such user."}});
        // The user is wrapped in a "user" object, unlike the bare array of the list route.
        return HttpResponse::json(200, {{"user", fullUser(store, *u)}});
    });
    routes.post("/api/users", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        Json errors = missingFields(req,
            {QStringLiteral("name"), QStringLiteral("email"), QStringLiteral("phone"),
                QStringLiteral("address"), QStringLiteral("password"),
                QStringLiteral("password_confirmation")});
        // The address may be absent at this point, hence the fallback to an empty string. The
        // look-up for a taken address is skipped when the field is already reported missing, which
        // keeps the first message.
        const QString email = req.field(QStringLiteral("email")).value_or(QString());
        if (!errors.contains("email") && emailTaken(store, email, 0))
            errors["email"] = Json::array({"The email has already been taken."});
        // Skipped when the password itself is missing. If only the confirmation is absent, the two
        // optionals differ and the reply names both fields.
        if (!errors.contains("password")
            && req.field(QStringLiteral("password"))
                != req.field(QStringLiteral("password_confirmation")))
            errors["password"] = Json::array({"The password confirmation does not match."});
        if (!errors.empty())
            return staffInvalid(errors);
        // Done after the refusal above, so a rejected form leaves no stored photo behind.
        const std::optional<QString> photo = storePhoto(req);
        // The required fields can be dereferenced here because missingFields() has found each of
        // them filled in. "nid" is always stored as null on creation.
        store.insert("users",
            {{"name", text(*req.field(QStringLiteral("name")))}, {"email", text(email)},
                {"phone", text(*req.field(QStringLiteral("phone")))}, {"nid", nullptr},
                {"address", text(*req.field(QStringLiteral("address")))},
                {"photo", photo ? text(*photo) : Json()}, {"email_verified_at", nullptr},
                {"hotel_id", 1}, {"status", 1}, {"permission_ids", jsonIds(permissionIds(req))}});
        return HttpResponse::json(200, {{"message", "User Created Successfully"}});
    });
    routes.post("/api/users/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        // The pointer is used until the end of the handler, so nothing in between may add to or
        // remove from "users".
        Json *row = store.findById("users", p.id());
        if (!row)
            return HttpResponse::json(404, {{"message", "Not Found"}, {"errors", "No such user."}});
        // The password is not asked for and not touched by an update, unlike on creation.
        Json errors = missingFields(req,
            {QStringLiteral("name"), QStringLiteral("email"), QStringLiteral("phone"),
                QStringLiteral("address")});
        const QString email = req.field(QStringLiteral("email")).value_or(QString());
        // Passing the user's own id lets the form be saved with its address unchanged.
        if (!errors.contains("email") && emailTaken(store, email, p.id()))
            errors["email"] = Json::array({"The email has already been taken."});
        // Every check comes before the first write, so a refused update leaves the row as it was.
        // Permissions are then replaced as a whole: a form without permission_id[0] clears them.
        if (!errors.empty())
            return staffInvalid(errors);
        (*row)["name"] = text(*req.field(QStringLiteral("name")));
        (*row)["email"] = text(email);
        (*row)["phone"] = text(*req.field(QStringLiteral("phone")));
        (*row)["address"] = text(*req.field(QStringLiteral("address")));
        (*row)["permission_ids"] = jsonIds(permissionIds(req));
        // Without a new upload the stored photo stays; this route has no way to remove it.
        if (const std::optional<QString> photo = storePhoto(req))
            (*row)["photo"] = text(*photo);
        return HttpResponse::json(200, {{"message", "User Updated Successfully"}});
    });
    routes.del("/api/users/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        if (!store.signedIn(req))
            return unauthenticated();
        // Tested before the look-up, so id 1 gets 403 whether or not the row exists.
        if (p.id() == 1)
            return HttpResponse::json(403,
                {{"message", "Forbidden"},
                    {"errors", "The hotel's first user cannot be deleted."}});
        if (!store.removeById("users", p.id()))
            return HttpResponse::json(404, {{"message", "Not Found"}, {"errors", "No such user."}});
        return HttpResponse::json(200, {{"message", "User Deleted Successfully"}});
    });

    // Both kinds share one set of handlers and differ only in path, table and the label that
    // begins their success messages.
    categoryRoutes(routes, store, QStringLiteral("/api/hotel-review-categories"),
        "hotel_review_categories", "Hotel Review Category");
    categoryRoutes(routes, store, QStringLiteral("/api/room-review-categories"),
        "room_review_categories", "Room Review Category");
    // Reviews can be listed, approved or deactivated, and deleted here, but there is no route to
    // create one: the tables start with the sample rows seeded above.
    reviewRoutes(routes, store, QStringLiteral("/api/reviews"), "hotel_reviews");
    reviewRoutes(routes, store, QStringLiteral("/api/room-reviews"), "room_reviews");
}
