#pragma once

// Routes of the standalone test service. Each feature adds one file routes_<feature>.cpp beside
// this one (picked up by the build) that registers its routes against the in-memory store:
//
//   #include "routes.h"
//
//   BRINMOOR_ROUTES(banks)
//   {
//       store.seed("banks", Json::array({{{"id", 1}, {"hotel_id", 1}, {"name", "City Bank"}}}));
//       routes.get("/api/banks", [&store](const HttpRequest &req, const RouteParams &) {
//           if (!store.signedIn(req))
//               return unauthenticated();
//           return HttpResponse::json(200, store.table("banks"));
//       });
//       routes.del("/api/banks/{id}", [&store](const HttpRequest &, const RouteParams &p) {
//           store.removeById("banks", p.id());
//           return HttpResponse::json(200, {{"message", "Bank Deleted"}});
//       });
//   }
//
// Paths are matched exactly, segment by segment; a segment "{name}" matches any one segment and is
// handed to the handler in RouteParams.

#include "support/httpserver.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

struct RouteParams {
    QHash<QString, QString> values;
    QString value(const QString &name) const { return values.value(name); }
    qint64 id(const QString &name = QStringLiteral("id")) const
    {
        return values.value(name).toLongLong();
    }
};

using RouteHandler = std::function<HttpResponse(const HttpRequest &, const RouteParams &)>;

class RouteTable {
public:
    void add(const QByteArray &method, const QString &pattern, RouteHandler handler);
    void get(const QString &pattern, RouteHandler h) { add("GET", pattern, std::move(h)); }
    void post(const QString &pattern, RouteHandler h) { add("POST", pattern, std::move(h)); }
    void del(const QString &pattern, RouteHandler h) { add("DELETE", pattern, std::move(h)); }

    // The answer of the first matching route; 404 {"message": "Not Found"} when none matches.
    HttpResponse dispatch(const HttpRequest &request) const;
    int size() const { return int(routes_.size()); }

private:
    struct Route {
        QByteArray method;
        QStringList segments;
        RouteHandler handler;
    };
    QList<Route> routes_;
};

// The in-memory store of sample data: named JSON arrays of records with an integer "id".
class MemoryStore {
public:
    // The array named `name` (created empty on first use).
    Json &table(const std::string &name);
    // Sets the array `name` unless it was already set (features seed their sample data).
    void seed(const std::string &name, Json rows);
    // Appends `row` to `name` with the next free "id" written first; returns the id.
    qint64 insert(const std::string &name, Json row);
    Json *findById(const std::string &name, qint64 id);
    bool removeById(const std::string &name, qint64 id);

    // Sign-in sessions: tokens issued by the sign-in route.
    QString issueToken();
    void revokeToken(const QString &token);
    bool signedIn(const HttpRequest &request) const;

private:
    std::map<std::string, Json> tables_;
    QSet<QString> tokens_;
};

// The bytes of `image` as a PNG file (the sample pictures the service serves).
QByteArray pngBytes(const QImage &image);

// 401 {"message": "Unauthenticated."}, what the service answers to a missing or unknown token.
HttpResponse unauthenticated();

// What an update route (a POST to <collection>/<id>) answers before it changes anything: 401
// without a valid token, 405 when the request does not carry "_method" = "put" (a form field or
// a JSON key), 404 with `missing` as its "errors" when `table` has no row `id`. Nothing when the
// update may go ahead; `*row` then points at the row.
std::optional<HttpResponse> refuseUpdate(MemoryStore &store, const HttpRequest &req,
    const std::string &table, qint64 id, const char *missing, Json **row);

// DELETE <path>/{id} on `table`: 401 without a valid token, 404 {"message"/"errors": "Not Found"}
// for no such row, else 200 {"message": "<what> Deleted Successfully"}.
void deleteRoute(RouteTable &routes, MemoryStore &store, const QString &path,
    const std::string &table, const std::string &what);

// Reads a record from a request's form into `row`; the reason it cannot be one otherwise.
using FormReader = std::optional<std::string> (*)(MemoryStore &, const HttpRequest &, Json &row);

// The routes of a collection whose refusals name the problem under "error" (the halls and the
// gym): GET and POST on `path`, POST <path>/{id} with "_method" = "put" (unless `updates` is
// off), DELETE <path>/{id}, over `table`. 401 without a valid token; 422 with the reader's reason;
// 405 for an update without "_method"; 404 for no such row; else "<what> Created/Updated/Deleted
// Successfully".
void errorCollectionRoutes(RouteTable &routes, MemoryStore &store, const QString &path,
    const std::string &table, const std::string &what, FormReader read, bool updates = true);

// The date in the form field `name` as the forms send it ("2024-3-7") or padded, written padded
// ("2024-03-07"); nothing when the field is missing or holds no date.
std::optional<std::string> formDate(const HttpRequest &req, const QString &name);

// The whole number a form field holds; nothing when it is missing or not a whole number.
inline std::optional<qint64> wholeNumber(const std::optional<QString> &text)
{
    bool ok = false;
    const qint64 value = text ? text->toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Files the service keeps in memory (uploads, sample pictures), served back under
// /storage/<kind>/<n> on the host the request reached. Returns the file's address.
std::string keepFile(
    const HttpRequest &req, const QString &kind, const QByteArray &type, const QByteArray &bytes);
// The content type of an uploaded file part, from its name and bytes.
QByteArray uploadType(const MultipartPart &part);
// A plain sample picture in PNG (no text: the service runs without a GUI), so that the pages
// that show photos have something to show.
QByteArray samplePicture(const QColor &color, const QColor &accent);

// The registration mechanism: one static registrar per routes_<feature>.cpp.
using RouteInstaller = void (*)(RouteTable &routes, MemoryStore &store);

struct RouteRegistrar {
    RouteRegistrar(const char *feature, RouteInstaller installer);
};

// Every registered installer, in registration order, with its feature name.
QList<QPair<const char *, RouteInstaller>> &routeInstallers();

// Builds the route table of every registered feature over `store`.
void installAllRoutes(RouteTable &routes, MemoryStore &store);

#define BRINMOOR_ROUTES(feature)                                                                   \
    static void brinmoorRoutes_##feature(RouteTable &routes, MemoryStore &store);                  \
    static const RouteRegistrar brinmoorRegistrar_##feature(#feature, &brinmoorRoutes_##feature);  \
    static void brinmoorRoutes_##feature(                                                          \
        [[maybe_unused]] RouteTable &routes, [[maybe_unused]] MemoryStore &store)
