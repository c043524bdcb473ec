// The dashboard's four date-range searches and the hotel's commission.
//
// The sample bookings and bills are dated relative to the day the service starts (today, a few
// days ago, some weeks ago), so every quick range of the dashboard finds some of them. A search
// answers the rows whose date lies between start_date and end_date, both included; the dates
// may come as "2027-3-5", "2027-03-05" or "2027-03-05 00:00:00.000". The rows carry the eight
// keys of the client's records; the date itself stays in the service.
#include "routes.h"

#include <QDate>

namespace {

struct SampleRow {
    int daysAgo;
    Json row;
};

Json row(const char *name, const char *email, const char *phone, const char *address, Json room,
    int adult, int children, int total)
{
    Json r = Json::object();
    r["name"] = name ? Json(name) : Json(nullptr);
    r["email"] = email;
    r["phone"] = phone;
    r["address"] = address;
    if (!room.is_null())
        r["room"] = room;
    r["adult"] = adult;
    r["children"] = children;
    r["total"] = total;
    return r;
}

const QList<SampleRow> &hotelBookings()
{
    static const QList<SampleRow> rows = {
        {0, row("Ann Rahman", "ann@example.com", "01710000001", "Dhaka", 2, 3, 1, 12000)},
        {2, row("Karim Uddin", "karim@example.com", "01810000002", "Chittagong", 1, 2, 0, 4500)},
        {5, row("Mitu Akter", "mitu@example.com", "01910000003", "Sylhet", 1, 1, 0, 3000)},
        {12, row("Jamal Hossain", "jamal@example.com", "01610000004", "Khulna", 3, 4, 2, 18000)},
        {40, row("Rina Das", "rina@example.com", "01510000005", "Rajshahi", 1, 2, 1, 5200)},
    };
    return rows;
}

const QList<SampleRow> &onlineBookings()
{
    static const QList<SampleRow> rows = {
        {1, row("Sadia Islam", "sadia@example.com", "01710000011", "Dhaka", 1, 2, 0, 1000)},
        {3, row(nullptr, "guest@example.com", "01810000012", "Cox's Bazar", Json(), 2, 1, 500)},
        {20, row("Tanvir Ahmed", "tanvir@example.com", "01910000013", "Barishal", 2, 2, 2, 7400)},
    };
    return rows;
}

const QList<SampleRow> &restaurantBills()
{
    static const QList<SampleRow> rows = {
        {0, row("Table 4", "walkin@example.com", "01710000021", "Dine-in", Json(), 4, 1, 2350)},
        {1, row("Nabila Karim", "nabila@example.com", "01810000022", "Room 204", 1, 2, 0, 860)},
        {6, row("Table 1", "walkin@example.com", "01710000023", "Dine-in", Json(), 2, 0, 1240)},
        {25, row("Farhan Ali", "farhan@example.com", "01910000024", "Takeaway", Json(), 1, 0, 420)},
    };
    return rows;
}

// The combined history: the hotel's own and the online bookings together.
QList<SampleRow> combinedBookings()
{
    return hotelBookings() + onlineBookings();
}

// "2027-3-5", "2027-03-05" or "2027-03-05 00:00:00.000".
QDate dateOf(const QString &text)
{
    return QDate::fromString(text.section(QLatin1Char(' '), 0, 0), QStringLiteral("yyyy-M-d"));
}

HttpResponse search(const MemoryStore &store, const HttpRequest &req, const QList<SampleRow> &rows)
{
    if (!store.signedIn(req))
        return unauthenticated();
    const QDate from = dateOf(req.queryItem(QStringLiteral("start_date")));
    const QDate to = dateOf(req.queryItem(QStringLiteral("end_date")));
    if (!from.isValid() || !to.isValid()) {
        Json errors = Json::object();
        if (!from.isValid())
            errors["start_date"] = Json::array({"The start date is not a valid date."});
        if (!to.isValid())
            errors["end_date"] = Json::array({"The end date is not a valid date."});
        return HttpResponse::json(
            422, {{"message", "The given data was invalid."}, {"errors", errors}});
    }
    const QDate today = QDate::currentDate();
    Json out = Json::array();
    for (const SampleRow &sample : rows) {
        const QDate when = today.addDays(-sample.daysAgo);
        if (when >= from && when <= to)
            out.push_back(sample.row);
    }
    return HttpResponse::json(200, out);
}

} // namespace

BRINMOOR_ROUTES(dashboard)
{
    routes.get("/api/combine-booking", [&store](const HttpRequest &req, const RouteParams &) {
        return search(store, req, combinedBookings());
    });
    routes.get("/api/hotel-booking", [&store](const HttpRequest &req, const RouteParams &) {
        return search(store, req, hotelBookings());
    });
    routes.get("/api/brinmoor-booking", [&store](const HttpRequest &req, const RouteParams &) {
        return search(store, req, onlineBookings());
    });
    routes.get("/api/restaurant-history", [&store](const HttpRequest &req, const RouteParams &) {
        return search(store, req, restaurantBills());
    });
    // The percentage that the online booking service takes, as a text.
    routes.get("/api/hotel-commission", [&store](const HttpRequest &req, const RouteParams &) {
        if (!store.signedIn(req))
            return unauthenticated();
        return HttpResponse::json(200, {{"commission", "10"}});
    });
}
