// Sign-in, permissions, token check, sign-out and the hotel logo.
//
// Sample accounts (password "secret" for all):
//   admin@brinmoor.test    active, every permission (1 to 7)
//   staff@brinmoor.test    active, Hotel Management (2) and Restaurant (3) only
//   pending@brinmoor.test  not active yet: the client shows the account-pending page
#include "routes.h"

#include <QFileInfo>

namespace {

// The current logo's address (uploads are served back under /storage/hotel-logo/<n>).
struct LogoFiles {
    // Unset until the first successful upload; after that, each upload replaces the address.
    std::optional<QString> address;
};

// The function-local static gives the process one shared instance, built on first use. It sits
// outside the MemoryStore, so the GET and POST logo handlers reach the address through this
// function and not through `store`.
LogoFiles &logos()
{
    static LogoFiles files;
    return files;
}

// The permission numbers are ids from samplePermissions(), and "status" 1 is the only value that
// lets the login handler issue a token. The pending account holds an empty array, not null, so its
// permissions still read as a list.
Json sampleAccounts()
{
    return Json::array({
        {{"id", 1}, {"email", "admin@brinmoor.test"}, {"password", "secret"}, {"status", 1},
            {"hotel", "Brinmoor Sample Hotel"},
            {"permissions", Json::array({1, 2, 3, 4, 5, 6, 7})}},
        {{"id", 2}, {"email", "staff@brinmoor.test"}, {"password", "secret"}, {"status", 1},
            {"hotel", "Brinmoor Sample Hotel"}, {"permissions", Json::array({2, 3})}},
        {{"id", 3}, {"email", "pending@brinmoor.test"}, {"password", "secret"}, {"status", 0},
            {"hotel", "Brinmoor Sample Hotel"}, {"permissions", Json::array()}},
    });
}

// Ids come from the position in `names`: "hotel management" at index 1 gets id 2, which is the 2
// in the accounts' permissions. Reordering the names would change what existing ids mean, and the
// loop bound must stay equal to the number of names.
Json samplePermissions()
{
    const char *names[]
        = {"all", "hotel management", "restaurant", "parking", "accounts", "tour", "hall"};
    Json rows = Json::array();
    for (int i = 0; i < 7; ++i)
        rows.push_back({{"id", i + 1}, {"name", names[i]}, {"guard_name", "web"}});
    return rows;
}

} // namespace

BRINMOOR_ROUTES(signin)
{
    // Other route groups use these two tables under the same names: sign-up inserts into
    // "hotel_accounts", and the staff routes look up "permissions". Renaming either one here would
    // cut them off.
    store.seed("hotel_accounts", sampleAccounts());
    store.seed("permissions", samplePermissions());

    routes.post("/api/hotel-login", [&store](const HttpRequest &req, const RouteParams &) {
        const std::optional<Json> body = req.json();
        const bool hasEmail = body && body->is_object() && (*body)["email"].is_string();
        const bool hasPassword = body && body->is_object() && (*body)["password"].is_string();
        if (!hasEmail || !hasPassword) {
            // Both fields are judged before answering, so one reply can name both. A body that is
            // not a JSON object counts as lacking both.
            Json errors = Json::object();
            if (!hasEmail)
                errors["email"] = Json::array({"The email field is required."});
            if (!hasPassword)
                errors["password"] = Json::array({"The password field is required."});
            return HttpResponse::json(
                422, {{"message", "The given data was invalid."}, {"errors", errors}});
        }
        // An unknown address and a wrong password both fall through to the same 401 after the
        // loop.
        for (const Json &account : store.table("hotel_accounts")) {
            if (account["email"] != (*body)["email"] || account["password"] != (*body)["password"])
                continue;
            // Reached only when address and password both match, so a pending account is revealed
            // only to someone who knows its password. The reply is a 200 without a token; the
            // client has to look at "status" rather than at the HTTP code.
            if (account["status"] != 1)
                return HttpResponse::json(
                    200, {{"status", 0}, {"message", "Your account is waiting for approval."}});
            // The "user_id" given here is the id that /api/user-permissions/{id} looks up in the
            // same table.
            return HttpResponse::json(200,
                {{"status", 1}, {"token", store.issueToken().toStdString()},
                    {"hotel", account["hotel"]}, {"user_id", account["id"]}});
        }
        return HttpResponse::json(
            401, {{"status", 2}, {"message", "These credentials do not match our records."}});
    });

    routes.get(
        "/api/user-permissions/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            const Json *account = store.findById("hotel_accounts", p.id());
            if (!account)
                return HttpResponse::json(404, {{"message", "No such user."}});
            // The reply is the bare array of permission ids, for example [2, 3] for account 2.
            // Their names come from /api/permissions.
            return HttpResponse::json(200, (*account)["permissions"]);
        });

    routes.get("/api/permissions", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, store.table("permissions"));
    });

    // The token check answers with the token itself, as plain text.
    routes.get("/api/api-token", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        // The bearer token is dereferenced without a test of its own, so the signedIn() check has
        // to stay ahead of it.
        return HttpResponse::text(200, req.bearerToken()->toUtf8());
    });

    routes.post("/api/hotel-logout", [&store](const HttpRequest &req, const RouteParams &) {
        // This refusal is built by hand so that it carries an "errors" text beside the message.
        if (!store.signedIn(req))
            return HttpResponse::json(
                401, {{"message", "Unauthenticated."}, {"errors", "You are not signed in."}});
        store.revokeToken(*req.bearerToken());
        return HttpResponse::json(200, {{"message", "Logged out successfully."}});
    });

    routes.get("/api/hotel-logo", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        // Without an upload the reply still has the "logo" key, with null as its value.
        const auto &address = logos().address;
        return HttpResponse::json(200, {{"logo", address ? Json(address->toStdString()) : Json()}});
    });

    routes.post("/api/hotel-logo", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        // A part named "logo" that has no file name is an ordinary form value, not an upload, and
        // is refused like a missing one.
        const MultipartPart *logo = req.part("logo");
        if (!logo || !logo->hasFilename)
            return HttpResponse::json(422,
                {{"message", "The given data was invalid."},
                    {"errors", {{"logo", Json::array({"The logo field is required."})}}}});
        // keepFile() returns the address under which the upload is served, and only that address
        // is remembered here.
        logos().address = QString::fromStdString(
            keepFile(req, QStringLiteral("hotel-logo"), uploadType(*logo), logo->data));
        return HttpResponse::json(200, {{"message", "Logo Updated Successfully."}});
    });
}
