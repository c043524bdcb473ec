#include "shell/homesearchprovider.h"

#include "core/console.h"
#include "core/handover.h"
#include "core/serviceclient.h"

using namespace homesearch;

namespace {

QString pathOf(int which)
{
    static const char *const paths[] = {"/api/combine-booking", "/api/hotel-booking",
        "/api/brinmoor-booking", "/api/restaurant-history"};
    return QString::fromLatin1(paths[which]);
}

} // namespace

HomeSearchProvider::HomeSearchProvider() = default;

void HomeSearchProvider::getcombainbookinghistory(const QString &start, const QString &end)
{
    search(Search::Combined, start, end);
}

void HomeSearchProvider::gethotelbookingsearch(const QString &start, const QString &end)
{
    console() << end;
    search(Search::HotelBooking, start, end);
}

void HomeSearchProvider::getbrinmoorsearch(const QString &start, const QString &end)
{
    search(Search::OnlineBooking, start, end);
}

void HomeSearchProvider::getresturenthistory(const QString &start, const QString &end)
{
    search(Search::Restaurant, start, end);
}

void HomeSearchProvider::search(Search which, const QString &start, const QString &end)
{
    search_ = tickets_.take(QStringLiteral("search"));
    loading_ = true;
    failed_ = false;

    ServiceRequest request = ServiceRequest::get(pathOf(int(which)));
    request.query = QStringLiteral("start_date=") + start + QStringLiteral("&end_date=") + end;
    if (which == Search::Combined) {
        // The combined search goes out as a GET carrying an empty multipart form.
        request.headers = HeaderSet::TokenMultipart;
        request.body = MultipartBody {};
    }
    ServiceClient::instance().send(
        request, this, [this, which, search = search_](const ServiceReply &reply) {
            searchReplied(which, search, reply);
        });
}

void HomeSearchProvider::searchReplied(Search which, const Ticket &search, const ServiceReply &reply)
{
    const QString path = pathOf(int(which));
    if (!tickets_.isNewest(search)) {
        console() << path << "reply dropped: a newer search or a reset came after it";
        return;
    }
    if (reply.networkError) {
        console() << path << "failed:" << reply.errorString;
        failed_ = true;
        finish();
        return;
    }
    if (!reply.ok()) {
        console() << consoleBody(reply.body);
        failed_ = true;
        finish();
        return;
    }

    // The rows are decoded off the UI thread; a newer search or a reset that comes meanwhile
    // still wins.
    switch (which) {
    case Search::Combined:
        take(combined_, &combainHotelSearchFromJson, which, search, reply.body);
        break;
    case Search::HotelBooking:
        take(hotelBooking_, &hotelbookingSearchFromJson, which, search, reply.body);
        break;
    case Search::OnlineBooking:
        take(onlineBooking_, &brinmoorbookingSearchFromJson, which, search, reply.body);
        break;
    case Search::Restaurant:
        take(restaurant_, &resturentSearchhistoryFromJson, which, search, reply.body);
        break;
    }
}

template <class Row>
void HomeSearchProvider::take(QList<Row> &rows, Decoder<Row> decoder, Search which,
    const Ticket &search, const QByteArray &body)
{
    handover::decode(this, body, decoder,
        [this, &rows, which, search, body](std::optional<QList<Row>> decoded,
            const QString &error) {
            const QString path = pathOf(int(which));
            if (!tickets_.isNewest(search)) {
                console() << path << "reply dropped: a newer search or a reset came after it";
                return;
            }
            if (!decoded) {
                console() << path << "reply could not be read:" << error << consoleBody(body);
                failed_ = true;
                finish();
                return;
            }
            rows = std::move(*decoded);
            if (which == Search::OnlineBooking) {
                // `loading` stays set until the commission step has ended.
                commission(onlineBooking_, search);
                notifyListeners();
                return;
            }
            finish();
        });
}

void HomeSearchProvider::getcomision(const QList<BrinmoorBookingsearch> &rows)
{
    // Asked for on its own, the commission counts as a search.
    if (!tickets_.isNewest(search_))
        search_ = tickets_.take(QStringLiteral("search"));
    commission(rows, search_);
}

void HomeSearchProvider::commission(const QList<BrinmoorBookingsearch> &rows, const Ticket &search)
{
    ServiceClient::instance().send(ServiceRequest::get(QStringLiteral("/api/hotel-commission")),
        this, [this, rows, search](const ServiceReply &reply) {
            commissionReplied(rows, search, reply);
        });
}

void HomeSearchProvider::commissionReplied(
    const QList<BrinmoorBookingsearch> &rows, const Ticket &search, const ServiceReply &reply)
{
    if (!tickets_.isNewest(search)) {
        console() << "/api/hotel-commission reply dropped: a newer search or a reset came after it";
        return;
    }
    if (reply.networkError) {
        console() << "/api/hotel-commission failed:" << reply.errorString;
        finish();
        return;
    }
    if (!reply.ok()) {
        console() << consoleBody(reply.body);
        finish();
        return;
    }

    const std::optional<Json> doc = reply.json();
    const Json *entry = doc && doc->is_object() ? field(*doc, "commission") : nullptr;
    const bool isText = entry && entry->is_string();
    if (!isText || !getcomisionvalue(fromJsonText(entry->get<std::string>()))) {
        console() << "/api/hotel-commission: \"commission\" is not a number text:"
                  << consoleBody(reply.body);
        finish();
        return;
    }

    // The sum starts from what the reset left. A row without a total adds nothing.
    for (const BrinmoorBookingsearch &row : rows)
        total_ += Money(row.total.value_or(0));
    totalcomision(total_);
    finish();
}

bool HomeSearchProvider::getcomisionvalue(const QString &text)
{
    // The commission arrives as a text holding a number ("10", "2.5").
    const std::optional<Money> value = Money::fromText(text);
    if (!value)
        return false;
    commissionPercent_ = *value;
    notifyListeners();
    return true;
}

void HomeSearchProvider::totalcomision(const Money &amount)
{
    commissionAmount_ = amount.percent(commissionPercent_.value_or(Money()));
    console() << commissionAmount_->text();
    notifyListeners();
}

void HomeSearchProvider::resetvalue()
{
    tickets_.supersede(QStringLiteral("search")); // what is on its way belongs to the search replaced
    loading_ = false;
    failed_ = false;
    commissionPercent_ = Money();
    commissionAmount_ = Money();
    total_ = Money();
    combined_.clear();
    hotelBooking_.clear();
    onlineBooking_.clear();
    restaurant_.clear();
    notifyListeners();
}

void HomeSearchProvider::finish()
{
    loading_ = false;
    notifyListeners();
}
