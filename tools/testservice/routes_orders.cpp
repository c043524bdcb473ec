// Restaurant orders: the order form's rooms, tables and VAT rate, the order list, one order with
// its lines, a new order (multipart, lines as item_id[i], quantity[i], price[i], total[i]) and
// delete.
//
// Sample data: three rooms of the form, the restaurant's tables, VAT 15 and two orders.
#include "routes.h"

#include <QDate>

namespace {

// A number sent as text, as the order list writes it: whole amounts as integers, fractions as
// they are; nothing when the text is not a number.
std::optional<Json> amountOf(const std::optional<QString> &text)
{
    bool ok = false;
    const double value = text ? text->toDouble(&ok) : 0;
    if (!ok)
        return std::nullopt;
    // The value is whole when the round trip through qint64 leaves it unchanged: "350.00" becomes
    // the integer 350, while "157.5" stays 157.5.
    if (value == double(qint64(value)))
        return Json(qint64(value));
    return Json(value);
}

// Looks up one text field of a stored row. An unknown id, an absent key and a value that is not
// text all give an empty string, so callers cannot tell these cases apart.
std::string ordersTextOf(MemoryStore &store, const std::string &table, qint64 id, const char *key)
{
    const Json *row = store.findById(table, id);
    // The row is const, and operator[] on a const Json needs the key to exist, so contains() has
    // to come first. The is_string() test keeps get<std::string>() from throwing on a null or a
    // number.
    if (!row || !row->contains(key) || !(*row)[key].is_string())
        return std::string();
    return (*row)[key].get<std::string>();
}

// Here "errors" is one plain sentence, and `key` is the wording shown in it, such as "room id",
// not necessarily the name of the form field.
HttpResponse ordersRefused(const std::string &key)
{
    return HttpResponse::json(422, {{"message", "The given data was invalid."},
                                       {"errors", "The " + key + " field is required."}});
}

// The amounts are Json rather than numbers so that a row can hold integers, fractions or null, as
// amountOf and the optional discount produce them.
Json sampleOrder(qint64 id, const char *date, const char *invoice, qint64 roomId, qint64 tableId,
    Json subtotal, Json vat, Json discount, Json total, Json paid, const char *method,
    const char *room, const char *table)
{
    return {{"id", id}, {"date", date}, {"time", "12:30 PM"}, {"invoice", invoice},
        {"hotel_id", 1}, {"room_id", roomId}, {"table_id", tableId}, {"user_id", 1},
        {"booking_id", nullptr}, {"subtotal", subtotal}, {"vat", vat}, {"discount", discount},
        {"total", total}, {"paid", paid}, {"method", method}, {"room", room}, {"table", table}};
}

// Builds both the sample lines and the lines of a new order. order_id and item_id are written as
// text, and the single-order route compares order_id as text, so the two must change together.
Json sampleLine(qint64 id, qint64 orderId, const char *invoice, qint64 itemId, Json quantity,
    Json price, Json total, const char *name)
{
    return {{"id", id}, {"order_id", std::to_string(orderId)}, {"hotel_id", 1},
        {"invoice", invoice}, {"item_id", std::to_string(itemId)}, {"quantity", quantity},
        {"price", price}, {"total", total}, {"name", name}};
}

} // namespace

BRINMOOR_ROUTES(orders)
{
    store.seed("order_rooms",
        Json::array({{{"id", 1}, {"number", "101"}}, {{"id", 2}, {"number", "102"}},
            {{"id", 3}, {"number", "201"}}}));
    // The amounts agree with each other and with the lines below: 700 + 350 = 1050, 15 percent of
    // it is 157.5, total 1207.5. The second order has 240 + 36 - 20 = 256, of which 200 is paid.
    store.seed("orders",
        Json::array({sampleOrder(1, "2024-01-05", "INV-0001", 1, 1, 1050, 157.5, nullptr, 1207.5,
                         1207.5, "Cash", "101", "A1"),
            sampleOrder(2, "2024-02-11T19:45:00.000000Z", "INV-0002", 3, 2, 240, 36, 20, 256, 200,
                "MFS", "201", "A2")}));
    store.seed("order_lines",
        Json::array({sampleLine(1, 1, "INV-0001", 1, 2, 350, 700, "Chicken Biryani"),
            sampleLine(2, 1, "INV-0001", 1, 1, 350, 350, "Chicken Biryani"),
            sampleLine(3, 2, "INV-0002", 2, 2, 120, 240, "Mango Lassi")}));

    // Before /api/orders/{id}, which would take "other-info" for an id.
    routes.get(QStringLiteral("/api/orders/other-info"),
        [&store](const HttpRequest &req, const RouteParams &) {
            if (!store.signedIn(req))
                return unauthenticated();
            Json tables = Json::array();
            // Read from the store on each request, so the form offers the tables as they are now.
            // An entry without a number is still listed, with null in its place.
            for (const Json &t : store.table("tables"))
                tables.push_back({{"id", t.value("id", Json())}, {"number", t.value("number", Json())}});
            return HttpResponse::json(200, {{"tables", tables}, {"rooms", store.table("order_rooms")},
                                               {"vat", {{"percent", "15"}}}});
        });
    routes.get(QStringLiteral("/api/orders"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, store.table("orders"));
    });
    routes.get(
        QStringLiteral("/api/orders/{id}"), [&store](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            const Json *order = store.findById("orders", p.id());
            if (!order)
                return HttpResponse::json(404, {{"message", "Not Found"}, {"errors", "Not Found"}});
            Json lines = Json::array();
            for (const Json &line : store.table("order_lines")) {
                // The id is turned into text because the lines hold order_id as a string; value()
                // with a string default would throw if a line held it as a number.
                if (line.value("order_id", std::string()) == std::to_string(p.id()))
                    lines.push_back(line);
            }
            return HttpResponse::json(200, {{"order", *order}, {"details", lines}});
        });
    routes.post(QStringLiteral("/api/orders"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        // Missing or non-numeric text turns into 0, which then has to pass the look-up below like
        // any other id.
        const qint64 roomId = req.field(QStringLiteral("room_id")).value_or(QString()).toLongLong();
        const qint64 tableId = req.field(QStringLiteral("table_id")).value_or(QString()).toLongLong();
        if (!store.findById("order_rooms", roomId))
            return ordersRefused("room id");
        if (!store.findById("tables", tableId))
            return ordersRefused("table id");
        const std::optional<QString> method = req.field(QStringLiteral("payment_method"));
        if (!method || method->isEmpty())
            return ordersRefused("payment method");
        // The invoice stays empty for now because it is built from the id, which is known only
        // after the insert.
        Json order = {{"date", QDate::currentDate().toString(Qt::ISODate).toStdString()},
            {"time", "12:00 PM"}, {"invoice", ""}, {"hotel_id", 1}, {"room_id", roomId},
            {"table_id", tableId}, {"user_id", 1}, {"booking_id", nullptr}};
        for (const char *key : {"subtotal", "vat", "discount", "grand_total", "paid"}) {
            const std::optional<Json> amount = amountOf(req.field(QString::fromLatin1(key)));
            // Only the discount may be missing or unreadable, and it is then stored as null. Any
            // other amount refuses the order here, before anything has been inserted.
            if (!amount && std::string(key) != "discount")
                return ordersRefused(key);
            // The form's grand_total is stored under "total", the key the sample orders use; the
            // other names are kept.
            order[std::string(key) == "grand_total" ? "total" : key] = amount.value_or(Json());
        }
        order["method"] = method->toStdString();
        // The room and table numbers are copied into the order, so the list and the single order
        // need no look-up when they are read.
        order["room"] = ordersTextOf(store, "order_rooms", roomId, "number");
        order["table"] = ordersTextOf(store, "tables", tableId, "number");
        const qint64 id = store.insert("orders", order);
        Json *stored = store.findById("orders", id);
        // Pads the id with zeros to at least four digits: 3 gives INV-0003, and 12345 gives
        // INV-12345 uncut. The lines below carry the same text.
        const std::string invoice = QStringLiteral("INV-%1").arg(id, 4, 10, QLatin1Char('0')).toStdString();
        (*stored)["invoice"] = invoice;
        // Walks the indexes from 0 and stops at the first gap: with item_id[0], item_id[1] and
        // item_id[3], only the first two lines are stored. Without item_id[0] the order has no
        // lines.
        for (int i = 0;; ++i) {
            const auto item = req.field(QStringLiteral("item_id[%1]").arg(i));
            if (!item)
                break;
            const qint64 itemId = item->toLongLong();
            // An unreadable quantity, price or total becomes null, and an item that is not found
            // gives an empty name; neither stops the order. The temporary name string lives until
            // this whole statement ends, so its c_str() stays valid while sampleLine copies it.
            store.insert("order_lines",
                sampleLine(0, id, invoice.c_str(), itemId,
                    amountOf(req.field(QStringLiteral("quantity[%1]").arg(i))).value_or(Json()),
                    amountOf(req.field(QStringLiteral("price[%1]").arg(i))).value_or(Json()),
                    amountOf(req.field(QStringLiteral("total[%1]").arg(i))).value_or(Json()),
                    ordersTextOf(store, "items", itemId, "name").c_str()));
        }
        return HttpResponse::json(200, {{"message", "Order Created Successfully"}});
    });
    deleteRoute(routes, store, QStringLiteral("/api/orders"), "orders", "Order");
}
