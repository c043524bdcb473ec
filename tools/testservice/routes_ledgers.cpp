// The hotel's two ledgers (bank deposits and withdrawals, mobile-money cash-in and cash-out), its
// own bank account details and the daily costs of its four departments.
//
// Sample data: three bank and two mobile-money entries, the hotel's account, and a few costs of
// the hotel ("1") and the restaurant ("2").
#include "routes.h"

#include <QDate>

namespace {

// The answer names one field, with its message in an array under "errors". Callers also use it for
// a date that was sent but cannot be read, so the "required" wording covers both cases.
HttpResponse ledgersRefused(const char *field)
{
    return HttpResponse::json(422,
        {{"message", "The given data was invalid."},
            {"errors", {{field, Json::array({std::string("The ") + field + " field is required."})}}}});
}

// The first of `fields` that the form lacks or leaves blank, or nullptr.
const char *missing(const HttpRequest &req, std::initializer_list<const char *> fields)
{
    // The order of `fields` decides which gap is reported when there are several, since the search
    // stops at the first. A value of spaces alone counts as blank. The returned pointer is the
    // caller's own name, so it stays usable after the list is gone.
    for (const char *name : fields) {
        const std::optional<QString> value = req.field(QString::fromLatin1(name));
        if (!value || value->trimmed().isEmpty())
            return name;
    }
    return nullptr;
}

// Used when an amount was sent but is not a whole number; an absent one has already been reported
// by missing().
HttpResponse notWhole()
{
    return HttpResponse::json(422,
        {{"message", "The given data was invalid."},
            {"errors", {{"amount", Json::array({"The amount must be an integer."})}}}});
}

// A whole amount as the service keeps it: "1500" is 1500; anything else is refused.
std::optional<qint64> wholeAmount(const HttpRequest &req)
{
    bool ok = false;
    // An absent field is read as an empty text, which fails to parse just as "15.5" or "1,500"
    // does.
    const qint64 amount = req.field(QStringLiteral("amount")).value_or(QString()).toLongLong(&ok);
    return ok ? std::optional<qint64>(amount) : std::nullopt;
}

// A date the form sends unpadded ("2024-3-5"), kept padded as the service writes it.
std::optional<std::string> paddedDate(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // The parts are taken as year, month and day, so "2024-3-5" gives 2024, 3 and 5 and comes back
    // as "2024-03-05".
    const QStringList parts = text->split(QLatin1Char('-'));
    if (parts.size() != 3)
        return std::nullopt;
    // A part that is no number becomes 0, which is not a valid year, month or day, so the validity
    // test below also catches "2024-x-5". It turns down impossible days such as "2024-2-30" as
    // well.
    const QDate date(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// One ledger under `path`, its entries in `table`, each naming its account by `accountKey` in
// the account table `accounts`; the list adds the account's name to each entry.
void ledgerRoutes(RouteTable &routes, MemoryStore &store, const QString &path,
    const std::string &table, const char *accountKey, const std::string &accounts,
    const std::string &what)
{
    // The table names are captured by value because the route handlers run after ledgerRoutes has
    // returned. Only the store is held by reference, so it must outlive the routes. `accountKey`
    // is copied as a bare pointer, so callers must pass a text that lasts, such as a literal.
    const auto withNames = [&store, table, accountKey, accounts] {
        Json list = Json::array();
        // Each entry is taken as a copy, so the name added for the answer is never written into
        // the ledger itself.
        for (Json entry : store.table(table)) {
            // The name stays null when the account table has no row with that id, so the entry is
            // still listed.
            Json name = nullptr;
            if (Json *account = store.findById(accounts, entry.value(accountKey, qint64(0))))
                name = (*account)["name"];
            entry["name"] = name;
            list.push_back(entry);
        }
        return list;
    };
    // The entry's fields from the form, or the refusal.
    const auto read = [accountKey](const HttpRequest &req, Json &entry) -> std::optional<HttpResponse> {
        // The account is checked first, then the others in this order. Once this passes, the
        // fields are known to be present, which is what lets the lines below dereference them
        // directly.
        if (const char *name = missing(req, {accountKey, "date", "type", "amount", "note"}))
            return ledgersRefused(name);
        const std::optional<std::string> date = paddedDate(req.field(QStringLiteral("date")));
        if (!date)
            return ledgersRefused("date");
        const std::optional<qint64> amount = wholeAmount(req);
        if (!amount)
            return notWhole();
        // Writing starts only after the date and amount have been accepted, so a refusal leaves
        // `entry` unchanged. Keys not set here, such as "booking_payment", keep the value the
        // caller gave them.
        entry[accountKey] = req.field(QString::fromLatin1(accountKey))->toLongLong();
        entry["date"] = *date;
        entry["type"] = req.field(QStringLiteral("type"))->toStdString();
        entry["amount"] = *amount;
        entry["note"] = req.field(QStringLiteral("note"))->toStdString();
        return std::nullopt;
    };

    routes.get(path, [&store, withNames](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, withNames());
    });
    routes.post(path, [&store, table, what, read, accountKey](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        // Each key is laid out as null before the form is read, so new rows have the same keys as
        // the sample ones. "booking_payment" stays null because read() does not set it.
        Json entry = {{"hotel_id", 1}, {accountKey, nullptr}, {"date", nullptr}, {"type", nullptr},
            {"amount", nullptr}, {"note", nullptr}, {"booking_payment", nullptr}};
        if (std::optional<HttpResponse> refusal = read(req, entry))
            return *refusal;
        store.insert(table, entry);
        return HttpResponse::json(200, {{"message", what + " Created Successfully"}});
    });
    routes.post(path + QStringLiteral("/{id}"),
        [&store, table, what, read](const HttpRequest &req, const RouteParams &p) {
            if (!store.signedIn(req))
                return unauthenticated();
            // An update arrives as a POST that carries "_method" with the value "put". A missing
            // field compares unequal to the text, so a plain POST to an entry gets 405 as well.
            // This is tested before the entry is looked up.
            if (req.field(QStringLiteral("_method")) != QStringLiteral("put"))
                return HttpResponse::json(405, {{"message", "The POST method is not supported."}});
            Json *entry = store.findById(table, p.id());
            if (!entry)
                return HttpResponse::json(404, {{"message", "Not Found"}, {"errors", "Not Found"}});
            // The form is read into a copy that starts from the stored entry, which carries over
            // the id, the hotel and the link to a booking: sample entry 3 keeps its
            // "booking_payment" of 17. The copy replaces the entry only when nothing was refused.
            Json changed = *entry;
            if (std::optional<HttpResponse> refusal = read(req, changed))
                return *refusal;
            *entry = changed;
            return HttpResponse::json(200, {{"message", what + " Updated Successfully"}});
        });
    deleteRoute(routes, store, path, table, what);
}

} // namespace

BRINMOOR_ROUTES(ledgers)
{
    store.seed("bank_transactions",
        Json::array({
            {{"id", 1}, {"hotel_id", 1}, {"bank_id", 1}, {"date", "2024-03-05"},
                {"type", "Deposite"}, {"amount", 25000}, {"note", "Weekend takings"},
                {"booking_payment", nullptr}},
            {{"id", 2}, {"hotel_id", 1}, {"bank_id", 3}, {"date", "2024-03-11"},
                {"type", "Withdraw"}, {"amount", 8000}, {"note", "Laundry supplier"},
                {"booking_payment", nullptr}},
            {{"id", 3}, {"hotel_id", 1}, {"bank_id", 2}, {"date", "2024-04-02"},
                {"type", "Deposite"}, {"amount", 41250}, {"note", "Conference deposit"},
                {"booking_payment", 17}},
        }));
    store.seed("mobile_transactions",
        Json::array({
            {{"id", 1}, {"hotel_id", 1}, {"mobile_bank_id", 1}, {"date", "2024-03-07"},
                {"type", "Cash In"}, {"amount", 3200}, {"note", "Room 204 balance"},
                {"booking_payment", nullptr}},
            {{"id", 2}, {"hotel_id", 1}, {"mobile_bank_id", 3}, {"date", "2024-03-19"},
                {"type", "Cash Out"}, {"amount", 1500}, {"note", "Market run"},
                {"booking_payment", nullptr}},
        }));
    // The two ledgers differ only in these arguments. The account key must be the one used in the
    // seeded rows, since it is both the form field and the column that points into the account
    // table.
    ledgerRoutes(routes, store, QStringLiteral("/api/bank-transactions"), "bank_transactions",
        "bank_id", "banks", "Bank Transaction");
    ledgerRoutes(routes, store, QStringLiteral("/api/mobile-transactions"), "mobile_transactions",
        "mobile_bank_id", "mobile_banks", "Mobile Transaction");

    // The hotel's one account record, kept as the only row of its table.
    store.seed("bank_info",
        Json::array({{{"id", 1}, {"bank", "City Bank"}, {"account_number", "1402-0098-3371"},
            {"contact_person", "Farhana Akter"}, {"contact_number", "01711-402233"}}}));
    routes.get(QStringLiteral("/api/bank-info"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        // An empty table is answered with an empty object instead of failing on at(0). `info` is a
        // copy, so erasing the id hides it from the answer and leaves the stored row intact.
        Json info = store.table("bank_info").empty() ? Json::object() : store.table("bank_info").at(0);
        info.erase("id");
        return HttpResponse::json(200, info);
    });
    routes.post(QStringLiteral("/api/bank-info-store"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        if (const char *name = missing(req, {"bank", "account_number", "contact_person", "contact_number"}))
            return ledgersRefused(name);
        // Held by reference, so the changes below go into the table itself. If the table is empty,
        // a row with id 1 is made first, which guarantees that at(0) exists.
        Json &rows = store.table("bank_info");
        if (rows.empty())
            rows.push_back({{"id", 1}});
        // These are the same four fields that missing() has just checked, so each one can be
        // dereferenced. A field added here must be added to that check too.
        for (const char *key : {"bank", "account_number", "contact_person", "contact_number"})
            rows.at(0)[key] = req.field(QString::fromLatin1(key))->toStdString();
        return HttpResponse::json(200, {{"message", "Bank Info Updated Successfully"}});
    });

    store.seed("costs",
        Json::array({
            {{"id", 1}, {"hotel_id", 1}, {"type", 1}, {"date", "2024-03-07"}, {"amount", 1200},
                {"cause", "Light bulbs"}},
            {{"id", 2}, {"hotel_id", 1}, {"type", 1}, {"date", "2024-03-09"}, {"amount", 450},
                {"cause", "Newspapers"}},
            {{"id", 3}, {"hotel_id", 1}, {"type", 2}, {"date", "2024-03-08"}, {"amount", 5600},
                {"cause", "Fish market"}},
        }));
    routes.get(QStringLiteral("/api/costs"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        // The department is compared as a number: "1" lists sample costs 1 and 2, and "2" lists
        // cost 3. A text that is no number reads as 0, which matches none of the sample rows.
        const qint64 type = req.queryItem(QStringLiteral("type")).toLongLong();
        Json list = Json::array();
        for (const Json &cost : store.table("costs")) {
            if (cost.value("type", qint64(0)) == type)
                list.push_back(cost);
        }
        return HttpResponse::json(200, list);
    });
    routes.post(QStringLiteral("/api/costs"), [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        // The payment method must be sent, though the stored row holds only the other four fields.
        if (const char *name = missing(req, {"type", "date", "cause", "amount", "payment_method"}))
            return ledgersRefused(name);
        const std::optional<std::string> date = paddedDate(req.field(QStringLiteral("date")));
        if (!date)
            return ledgersRefused("date");
        const std::optional<qint64> amount = wholeAmount(req);
        if (!amount)
            return notWhole();
        // The date is stored in its padded form, so "2024-3-7" is kept as "2024-03-07" like the
        // sample rows.
        store.insert("costs",
            {{"hotel_id", 1}, {"type", req.field(QStringLiteral("type"))->toLongLong()},
                {"date", *date}, {"amount", *amount},
                {"cause", req.field(QStringLiteral("cause"))->toStdString()}});
        return HttpResponse::json(200, {{"message", "Cost Added Successfully"}});
    });
}
