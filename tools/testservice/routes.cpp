/*
 * Matches requests to handlers, keeps the service's tables and sign-in tokens in memory, and
 * supplies route handlers that several features can share. Registrars put installers in a list;
 * installAllRoutes runs them to fill the RouteTable, and dispatch then tries its routes in the
 * order they were added. Handlers hold the store by reference, so it must outlive the table. The
 * shared handlers check the sign-in before they touch any row.
 */
#include "routes.h"

#include <QBuffer>
#include <QDate>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

QStringList segmentsOf(const QString &path)
{
    // Empty parts are skipped, so leading, trailing and doubled slashes make no difference:
    // "/api//rooms/" matches "/api/rooms".
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

} // namespace

void RouteTable::add(const QByteArray &method, const QString &pattern, RouteHandler handler)
{
    routes_.append({method.toUpper(), segmentsOf(pattern), std::move(handler)});
}

// The first match wins, so a fixed path such as "/rooms/free" has to be added before
// "/rooms/{id}", which would otherwise take it with id "free". A known path with another method
// gets 404 as well.
HttpResponse RouteTable::dispatch(const HttpRequest &request) const
{
    const QStringList segments = segmentsOf(request.path);
    for (const Route &route : routes_) {
        if (route.method != request.method || route.segments.size() != segments.size())
            continue;
        // Made anew for each route, because a route that fails at a later segment may already have
        // stored a value.
        RouteParams params;
        bool match = true;
        for (qsizetype i = 0; i < segments.size() && match; ++i) {
            const QString &want = route.segments[i];
            if (want.startsWith(QLatin1Char('{')) && want.endsWith(QLatin1Char('}')))
                params.values.insert(want.mid(1, want.size() - 2), segments[i]);
            else
                match = want == segments[i];
        }
        if (match)
            return route.handler(request, params);
    }
    return HttpResponse::json(404, {{"message", "Not Found"}});
}

// Asking for an unknown table creates it empty, and lookups through findById and removeById do so
// too.
Json &MemoryStore::table(const std::string &name)
{
    auto it = tables_.find(name);
    if (it == tables_.end())
        it = tables_.emplace(name, Json::array()).first;
    return it->second;
}

// Does nothing once the table exists, even if it is empty, so seeding must come before any other
// use of that name.
void MemoryStore::seed(const std::string &name, Json rows)
{
    if (tables_.find(name) == tables_.end())
        tables_.emplace(name, std::move(rows));
}

// Numbers the row one above the highest integer id: ids 3 and 7 give 8, and an empty table gives
// 1. An id in `row` itself is ignored. Once the highest row is removed, its number is given out
// again.
qint64 MemoryStore::insert(const std::string &name, Json row)
{
    Json &rows = table(name);
    qint64 id = 0;
    for (const Json &r : rows) {
        if (r.is_object() && r.contains("id") && r["id"].is_number_integer())
            id = std::max<qint64>(id, r["id"].get<qint64>());
    }
    ++id;
    Json withId = Json::object();
    withId["id"] = id;
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it.key() != "id")
            withId[it.key()] = it.value();
    }
    rows.push_back(std::move(withId));
    return id;
}

// The pointer leads into the table's own array, so changes through it are stored at once. An
// insert or removal in the same table can invalidate it. An id held as text does not match.
Json *MemoryStore::findById(const std::string &name, qint64 id)
{
    for (Json &r : table(name)) {
        if (r.is_object() && r.value("id", Json()) == Json(id))
            return &r;
    }
    return nullptr;
}

bool MemoryStore::removeById(const std::string &name, qint64 id)
{
    Json &rows = table(name);
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (it->is_object() && it->value("id", Json()) == Json(id)) {
            rows.erase(it);
            // Returns at once because erasing has made the iterator invalid.
            return true;
        }
    }
    return false;
}

QString MemoryStore::issueToken()
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString token = QString::number(tokens_.size() + 1) + QLatin1Char('|');
    for (int i = 0; i < 40; ++i)
        token
            += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)]);
    tokens_.insert(token);
    return token;
}

void MemoryStore::revokeToken(const QString &token)
{
    tokens_.remove(token);
}

bool MemoryStore::signedIn(const HttpRequest &request) const
{
    const std::optional<QString> token = request.bearerToken();
    return token && tokens_.contains(*token);
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

HttpResponse unauthenticated()
{
    return HttpResponse::json(401, {{"message", "Unauthenticated."}});
}

// Nothing returned means the update may go ahead and `*row` points at the stored row. On the first
// two refusals `*row` is left untouched; on the last it is null.
std::optional<HttpResponse> refuseUpdate(MemoryStore &store, const HttpRequest &req,
    const std::string &table, qint64 id, const char *missing, Json **row)
{
    if (!store.signedIn(req))
        return unauthenticated();
    // Updates arrive as a POST whose "_method" field is exactly "put"; a form without that field
    // is refused.
    if (req.field(QStringLiteral("_method")) != QStringLiteral("put"))
        return HttpResponse::json(405, {{"message", "The POST method is not supported."}});
    *row = store.findById(table, id);
    if (!*row)
        return HttpResponse::json(404, {{"message", "Not Found"}, {"errors", missing}});
    return std::nullopt;
}

std::optional<std::string> formDate(const HttpRequest &req, const QString &name)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)"));
    const QRegularExpressionMatch m = re.match(req.field(name).value_or(QString()));
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks only the shape, so "2024-2-30" gets this far and is refused here.
    if (!date.isValid())
        return std::nullopt;
    return date.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

QList<QPair<const char *, RouteInstaller>> &routeInstallers()
{
    // A local static is built on first use, so registrars that run before main find the list
    // ready, whichever source file they are in.
    static QList<QPair<const char *, RouteInstaller>> list;
    return list;
}

RouteRegistrar::RouteRegistrar(const char *feature, RouteInstaller installer)
{
    routeInstallers().append({feature, installer});
}

void installAllRoutes(RouteTable &routes, MemoryStore &store)
{
    // Installers run in registration order, which the language does not fix between static objects
    // of different source files. Patterns of different features should therefore not overlap.
    for (const auto &[feature, installer] : routeInstallers())
        installer(routes, store);
}

void deleteRoute(RouteTable &routes, MemoryStore &store, const QString &path,
    const std::string &table, const std::string &what)
{
    // The table name and label are captured by value because the handler runs long after this call
    // has returned.
    routes.del(path + QStringLiteral("/{id}"),
        [&store, table, what](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            if (!store.removeById(table, p.id()))
                return HttpResponse::json(404, {{"message", "Not Found"}, {"errors", "Not Found"}});
            return HttpResponse::json(200, {{"message", what + " Deleted Successfully"}});
        });
}

namespace {

// Sends a single text under "error", unlike bookings::invalid, which sends lists of messages by
// key under "errors".
HttpResponse refusedWithError(const std::string &error)
{
    return HttpResponse::json(422, {{"message", "The given data was invalid."}, {"error", error}});
}

HttpResponse notFoundWithError()
{
    return HttpResponse::json(404, {{"message", "Not Found"}, {"error", "Not Found"}});
}

} // namespace

// One FormReader serves both creating and updating: it gets an empty object for a new row and a
// copy of the stored one for a change. Text it returns is the refusal; nothing means the row is
// accepted.
void errorCollectionRoutes(RouteTable &routes, MemoryStore &store, const QString &path,
    const std::string &table, const std::string &what, FormReader read, bool updates)
{
    routes.get(path, [&store, table](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, store.table(table));
    });
    routes.post(path, [&store, table, what, read](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        Json row = Json::object();
        if (const auto error = read(store, req, row))
            return refusedWithError(*error);
        store.insert(table, row);
        return HttpResponse::json(200, {{"message", what + " Created Successfully"}});
    });
    if (updates) {
        routes.post(path + QStringLiteral("/{id}"),
            [&store, table, what, read](const HttpRequest &req, const RouteParams &p) {
                if (!store.signedIn(req))
                    return unauthenticated();
                if (req.field(QStringLiteral("_method")) != QStringLiteral("put"))
                    return HttpResponse::json(
                        405, {{"message", "The POST method is not supported."}});
                Json *row = store.findById(table, p.id());
                if (!row)
                    return notFoundWithError();
                // The reader works on a copy, so a form refused halfway leaves the stored row as
                // it was. `row` is used again afterwards, so the reader must not add or remove
                // rows in this table.
                Json changed = *row;
                if (const auto error = read(store, req, changed))
                    return refusedWithError(*error);
                *row = changed;
                return HttpResponse::json(200, {{"message", what + " Updated Successfully"}});
            });
    }
    routes.del(path + QStringLiteral("/{id}"),
        [&store, table, what](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            if (!store.removeById(table, p.id()))
                return notFoundWithError();
            return HttpResponse::json(200, {{"message", what + " Deleted Successfully"}});
        });
}
