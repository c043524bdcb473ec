// The restaurant catalogue: food types, food categories, food VAT rates, tables (JSON bodies) and
// food items (multipart, with a photo).
//
// Sample data: three food types, three categories, two VAT rates, three tables and three items,
// each item with a plain picture served by this service; uploaded photos are kept in memory and
// served under /storage/item-photo/<n>.
#include "routes.h"

#include <QImage>
#include <QPainter>

namespace {

// One list for the whole process, created on the first call. A photo's place in it is the number
// in its address, so entries must not be removed or reordered; nothing here does so, and a
// replaced photo stays in the list.
QList<QPair<QByteArray, QByteArray>> &itemPhotos() // content type, bytes
{
    static QList<QPair<QByteArray, QByteArray>> files;
    return files;
}

std::string keepItemPhoto(const HttpRequest &req, const QByteArray &type, const QByteArray &bytes)
{
    // The photo is appended before size() is read, so the number in the address counts from 1: the
    // first photo kept is /storage/item-photo/1.
    itemPhotos().append({type, bytes});
    // The address is built from the host the client itself used, so that the client can fetch the
    // picture from there; the loopback address stands in when the header is empty.
    QByteArray host = req.header("host");
    if (host.isEmpty())
        host = QByteArrayLiteral("127.0.0.1");
    return QStringLiteral("http://%1/storage/item-photo/%2")
        .arg(QString::fromUtf8(host))
        .arg(itemPhotos().size())
        .toStdString();
}

// Draws a lighter circle on a plain ground. It is centred: 70 + 100 + 70 gives the width of 240,
// and 30 + 100 + 30 the height of 160.
QByteArray plainPicture(const QColor &color)
{
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    painter.setBrush(color.lighter(150));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(70, 30, 100, 100));
    // Painting has to be finished before the image is encoded.
    painter.end();
    return pngBytes(image);
}

// Unlike the order and parking refusals, "errors" is an object here, with the field name leading
// to a list of messages: for "name" it is {"name": ["The name field is required."]}.
HttpResponse restaurantRefused(const char *key)
{
    return HttpResponse::json(422,
        {{"message", "The given data was invalid."},
            {"errors", {{key, Json::array({std::string("The ") + key + " field is required."})}}}});
}

// Text of nothing but spaces counts as missing. Trimming serves this test only; the callers store
// the text as it was sent.
bool filled(const std::optional<QString> &value)
{
    return value && !value->trimmed().isEmpty();
}

// A setup list kept as JSON bodies: `keys` are the fields a create or an update carries.
void jsonListRoutes(RouteTable &routes, MemoryStore &store, const QString &path,
    const std::string &table, const QStringList &keys)
{
    // The handlers copy the table name, because they run after this function has returned; the
    // store is held by reference and has to outlive them.
    routes.get(path, [&store, table](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, store.table(table));
    });
    // Shared by create and update, and copied into both handlers along with its own copy of the
    // keys. It stops at the first empty field, by which time earlier keys are already written, so
    // callers must drop the row when it refuses.
    const auto read = [keys](const HttpRequest &req, Json &row) -> std::optional<HttpResponse> {
        for (const QString &key : keys) {
            const std::optional<QString> value = req.field(key);
            if (!filled(value))
                return restaurantRefused(key.toUtf8().constData());
            // Values are kept as text without a check of their meaning, so a capacity of "six"
            // passes just like "4".
            row[key.toStdString()] = value->toStdString();
        }
        return std::nullopt;
    };
    routes.post(path, [&store, table, read](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        Json row = Json::object();
        if (auto refusal = read(req, row))
            return *refusal;
        store.insert(table, row);
        return HttpResponse::json(200, {{"message", "Created Successfully"}});
    });
    routes.post(path + QStringLiteral("/{id}"),
        [&store, table, read](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            // An update is a POST that carries _method=put. A missing field compares unequal as
            // well, so it also gets the 405, before the row is looked up.
            if (req.field(QStringLiteral("_method")) != QStringLiteral("put"))
                return HttpResponse::json(405, {{"message", "The POST method is not supported."}});
            Json *row = store.findById(table, p.id());
            if (!row)
                return HttpResponse::json(404, {{"message", "Not Found"}});
            // The fields go into a copy, so a refusal halfway through the keys leaves the stored
            // row whole.
            Json changed = *row;
            if (auto refusal = read(req, changed))
                return *refusal;
            *row = changed;
            return HttpResponse::json(200, {{"message", "Updated Successfully"}});
        });
    routes.del(path + QStringLiteral("/{id}"),
        [&store, table](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            // removeById reports whether there was a row to remove, which makes deleting the same
            // id twice a 404 the second time.
            if (!store.removeById(table, p.id()))
                return HttpResponse::json(404, {{"message", "Not Found"}});
            return HttpResponse::json(200, {{"message", "Deleted Successfully"}});
        });
}

// The name of the entry `id` of `table`, or null.
Json restaurantNameOf(MemoryStore &store, const std::string &table, qint64 id)
{
    // Null covers both an unknown id and an entry without a name.
    const Json *row = store.findById(table, id);
    return row ? row->value("name", Json()) : Json();
}

// Reads the item fields of a create or an update into `item`; a refusal when one is missing.
std::optional<HttpResponse> readItem(MemoryStore &store, const HttpRequest &req, Json &item)
{
    // After this loop each of the five fields is known to be present, which the direct
    // dereferences below rely on.
    for (const char *key : {"food_category_id", "food_type_id", "name", "description", "price"}) {
        if (!filled(req.field(QString::fromLatin1(key))))
            return restaurantRefused(key);
    }
    // Each conversion sets ok anew, so it has to be tested before the next one. The price must be
    // a whole number: "350" passes, "12.50" is refused with the same wording as a missing price.
    bool ok = false;
    const qint64 category = req.field(QStringLiteral("food_category_id"))->toLongLong(&ok);
    if (!ok)
        return restaurantRefused("food_category_id");
    const qint64 type = req.field(QStringLiteral("food_type_id"))->toLongLong(&ok);
    if (!ok)
        return restaurantRefused("food_type_id");
    const qint64 price = req.field(QStringLiteral("price"))->toLongLong(&ok);
    if (!ok)
        return restaurantRefused("price");
    item["food_category_id"] = category;
    item["food_type_id"] = type;
    item["name"] = req.field(QStringLiteral("name"))->toStdString();
    item["description"] = req.field(QStringLiteral("description"))->toStdString();
    item["price"] = price;
    // The photo is kept only after all checks have passed, so a refused request adds nothing to
    // the list. Without an uploaded file the key is left alone: null on a create, the earlier
    // address on an update.
    if (const MultipartPart *photo = req.part("photo"); photo && photo->hasFilename)
        item["photo"] = keepItemPhoto(req, photo->contentType, photo->data);
    // The ids are not checked for existence; an unknown category or type is accepted and its name
    // becomes null.
    item["category"] = restaurantNameOf(store, "food_categories", category);
    item["type"] = restaurantNameOf(store, "food_types", type);
    return std::nullopt;
}

// Needs the request because the picture's address is built from its host. Each call adds one more
// picture to the list.
Json sampleItem(MemoryStore &store, const HttpRequest &req, int id, int category, int type,
    const char *name, const char *description, int price, const QColor &color)
{
    return {{"id", id}, {"hotel_id", 1}, {"food_category_id", category}, {"food_type_id", type},
        {"name", name}, {"description", description}, {"price", price},
        {"photo", keepItemPhoto(req, "image/png", plainPicture(color))},
        {"category", restaurantNameOf(store, "food_categories", category)},
        {"type", restaurantNameOf(store, "food_types", type)}};
}

} // namespace

BRINMOOR_ROUTES(restaurant)
{
    // The types and categories have to be in the store before sample items are made, since those
    // take their names from here.
    store.seed("food_types",
        Json::array({{{"id", 1}, {"name", "Rice"}}, {{"id", 2}, {"name", "Drinks"}},
            {{"id", 3}, {"name", "Dessert"}}}));
    store.seed("food_categories",
        Json::array({{{"id", 1}, {"name", "Breakfast"}}, {{"id", 2}, {"name", "Lunch"}},
            {{"id", 3}, {"name", "Dinner"}}}));
    store.seed(
        "food_vats", Json::array({{{"id", 1}, {"percent", "5"}}, {{"id", 2}, {"percent", "7.5"}}}));
    // These tables also serve the order routes, which offer them in the order form and check
    // table_id against them.
    store.seed("tables",
        Json::array({{{"id", 1}, {"number", "A1"}, {"capacity", "4"}},
            {{"id", 2}, {"number", "A2"}, {"capacity", "2"}},
            {{"id", 3}, {"number", "Terrace"}, {"capacity", "six"}}}));

    // The last argument lists the fields that are both required and stored, so adding a key here
    // makes it compulsory for creates and updates alike.
    jsonListRoutes(routes, store, QStringLiteral("/api/food-types"), "food_types", {"name"});
    jsonListRoutes(
        routes, store, QStringLiteral("/api/food-categories"), "food_categories", {"name"});
    jsonListRoutes(routes, store, QStringLiteral("/api/food-vats"), "food_vats", {"percent"});
    jsonListRoutes(routes, store, QStringLiteral("/api/tables"), "tables", {"number", "capacity"});

    // The sample items' pictures need the address the client reached the service at, so they
    // are made on the first listing.
    routes.get(QStringLiteral("/api/items"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        // The flag outlives the request, so the samples are made once per process; without it each
        // listing would seed again and add three more pictures. Their addresses keep the host of
        // that first request.
        static bool seeded = false;
        if (!seeded) {
            seeded = true;
            store.seed("items",
                Json::array({sampleItem(store, req, 1, 2, 1, "Chicken Biryani",
                                 "Basmati rice with chicken", 350, QColor(0xC0, 0x7A, 0x2B)),
                    sampleItem(store, req, 2, 1, 2, "Mango Lassi", "Yoghurt and mango", 120,
                        QColor(0xE8, 0xB0, 0x20)),
                    sampleItem(store, req, 3, 3, 3, "Rasmalai", "Two pieces", 90,
                        QColor(0xE0, 0xD8, 0xC8))}));
        }
        return HttpResponse::json(200, store.table("items"));
    });
    routes.post(
        QStringLiteral("/api/items"), [&store](const HttpRequest &req, const RouteParams &) {
            if (!store.signedIn(req))
                return unauthenticated();
            // Presetting the photo to null gives an item created without an upload the same keys
            // as the others, since readItem sets "photo" only when a file arrives.
            Json item = {{"hotel_id", 1}, {"photo", nullptr}};
            if (auto refusal = readItem(store, req, item))
                return *refusal;
            store.insert("items", item);
            return HttpResponse::json(200, {{"message", "Item Created Successfully"}});
        });
    routes.post(
        QStringLiteral("/api/items/{id}"), [&store](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            if (req.field(QStringLiteral("_method")) != QStringLiteral("put"))
                return HttpResponse::json(405, {{"message", "The POST method is not supported."}});
            Json *row = store.findById("items", p.id());
            if (!row)
                return HttpResponse::json(404, {{"message", "Not Found"}});
            // readItem fills a copy that replaces the stored item only on success; hotel_id, the
            // id and a photo that was not sent again carry over from the old row.
            Json changed = *row;
            if (auto refusal = readItem(store, req, changed))
                return *refusal;
            *row = changed;
            return HttpResponse::json(200, {{"message", "Item Updated Successfully"}});
        });
    routes.del(
        QStringLiteral("/api/items/{id}"), [&store](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            if (!store.removeById("items", p.id()))
                return HttpResponse::json(404, {{"message", "Not Found"}});
            return HttpResponse::json(200, {{"message", "Item Deleted Successfully"}});
        });
    routes.get(
        QStringLiteral("/storage/item-photo/{n}"), [](const HttpRequest &, const RouteParams &p) {
            const qint64 n = p.id(QStringLiteral("n"));
            // Photo numbers run from 1 to the size of the list, while at() counts from 0 and must
            // not be given an index outside the list; hence this test and the n - 1 below.
            if (n < 1 || n > itemPhotos().size())
                return HttpResponse::json(404, {{"message", "Not Found"}});
            const auto &file = itemPhotos().at(n - 1);
            // An upload may arrive without a content type; its bytes are then sent under the
            // general binary type.
            return HttpResponse::text(200, file.second,
                file.first.isEmpty() ? QByteArrayLiteral("application/octet-stream") : file.first);
        });
}
