// The hotel's banks and mobile-money services: listed, created, renamed and deleted. The payment
// forms of the other features read the same two lists.
//
// Sample data: three banks and three mobile-money services.
#include "routes.h"

namespace {

// One name list served under `path` from the table `table`.
void nameListRoutes(RouteTable &routes, MemoryStore &store, const QString &path,
    const std::string &table, const std::string &what)
{
    // Create and rename share this 422 answer. The lambda captures nothing and each handler keeps
    // its own copy, because the handlers run after this function has returned.
    const auto refused = [] {
        return HttpResponse::json(422,
            {{"message", "The given data was invalid."},
                {"errors", {{"name", Json::array({"The name field is required."})}}}});
    };
    // The table name is captured by value on purpose: the parameter may refer to a temporary
    // string that dies with the call below. The store is captured by reference, so it must outlive
    // the route table.
    routes.get(path, [&store, table](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, store.table(table));
    });
    routes.post(path, [&store, table, what, refused](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        const std::optional<QString> name = req.field(QStringLiteral("name"));
        // Trimming serves the test only: a name of three blanks is refused, while " City Bank" is
        // stored with its leading blank.
        if (!name || name->trimmed().isEmpty())
            return refused();
        store.insert(table, {{"hotel_id", 1}, {"name", name->toStdString()}});
        return HttpResponse::json(200, {{"message", what + " Created Successfully"}});
    });
    routes.post(path + QStringLiteral("/{id}"),
        [&store, table, what, refused](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            // A missing field is refused here too, since an empty optional never equals a string.
            if (req.field(QStringLiteral("_method")) != QStringLiteral("put"))
                return HttpResponse::json(405, {{"message", "The POST method is not supported."}});
            // An id that is no number reads as 0, which none of the seeded rows has. The row is
            // looked up before the name is read, so an unknown id answers 404 even when the name
            // is empty.
            Json *row = store.findById(table, p.id());
            if (!row)
                return HttpResponse::json(404, {{"message", "Not Found"}, {"errors", "Not Found"}});
            const std::optional<QString> name = req.field(QStringLiteral("name"));
            if (!name || name->trimmed().isEmpty())
                return refused();
            (*row)["name"] = name->toStdString();
            return HttpResponse::json(200, {{"message", what + " Updated Successfully"}});
        });
    deleteRoute(routes, store, path, table, what);
}

} // namespace

BRINMOOR_ROUTES(banks)
{
    store.seed("banks",
        Json::array({
            {{"id", 1}, {"hotel_id", 1}, {"name", "City Bank"}},
            {{"id", 2}, {"hotel_id", 1}, {"name", "Dutch-Bangla Bank"}},
            {{"id", 3}, {"hotel_id", 1}, {"name", "BRAC Bank"}},
        }));
    store.seed("mobile_banks",
        Json::array({
            {{"id", 1}, {"hotel_id", 1}, {"name", "bKash"}},
            {{"id", 2}, {"hotel_id", 1}, {"name", "Rocket"}},
            {{"id", 3}, {"hotel_id", 1}, {"name", "Nagad"}},
        }));
    // The table names must match those seeded above. The store creates an unknown table empty, so
    // a misspelt name would serve an empty list instead of failing.
    nameListRoutes(routes, store, QStringLiteral("/api/banks"), "banks", "Bank");
    nameListRoutes(
        routes, store, QStringLiteral("/api/mobile-banks"), "mobile_banks", "Mobile Bank");
}
