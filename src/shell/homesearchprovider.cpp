/*
 * Runs the date-range searches as a chain of asynchronous replies. A search takes a ticket and
 * sends a GET; its reply is checked, decoded into the list that belongs to it and ended by
 * finish(). Online bookings go one step further: their rows start a second request for the
 * commission percentage, whose reply adds up the row totals and ends the search. The ticket
 * travels with the callbacks and is checked again when each reply or decoded list arrives, because
 * a newer search or a reset can come in between. Calling resetvalue() first gives a search a zero
 * total and empty lists.
 */
#include "shell/homesearchprovider.h"

#include "core/console.h"
#include "core/handover.h"
#include "core/serviceclient.h"

using namespace homesearch;

namespace {

// The value of Search is the index into this table, so the order must match the enum: Restaurant
// is 3 and gives "/api/restaurant-history". The index is not checked, so a new enum value needs
// its path at the same position.
QString pathOf(int which)
{
    static const char *const paths[] = {"/api/combine-booking", "/api/hotel-booking",
        "/api/brinmoor-booking", "/api/restaurant-history"};
    return QString::fromLatin1(paths[which]);
}

} // namespace

HomeSearchProvider::HomeSearchProvider() = default;

void HomeSearchProvider::getcombainbookinghistory(
    const QString &start, const QString &end, crud::Completion done)
{
    search(Search::Combined, start, end, std::move(done));
}

void HomeSearchProvider::gethotelbookingsearch(
    const QString &start, const QString &end, crud::Completion done)
{
    console() << end;
    search(Search::HotelBooking, start, end, std::move(done));
}

void HomeSearchProvider::getbrinmoorsearch(
    const QString &start, const QString &end, crud::Completion done)
{
    search(Search::OnlineBooking, start, end, std::move(done));
}

void HomeSearchProvider::getresturenthistory(
    const QString &start, const QString &end, crud::Completion done)
{
    search(Search::Restaurant, start, end, std::move(done));
}

void HomeSearchProvider::search(
    Search which, const QString &start, const QString &end, crud::Completion done)
{
    // The ticket is taken before the request goes out. The four searches share one key, so
    // starting one of them outdates whichever is still running.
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
    // The callback keeps its own copy of the ticket, since search_ may already hold a later one
    // when the reply comes.
    ServiceClient::instance().send(
        request, this,
        [this, which, search = search_, done = std::move(done)](const ServiceReply &reply) {
            searchReplied(which, search, reply, done);
        });
}

void HomeSearchProvider::searchReplied(
    Search which, const Ticket &search, const ServiceReply &reply, const crud::Completion &done)
{
    const QString path = pathOf(int(which));
    if (!tickets_.isNewest(search)) {
        console() << path << "reply dropped: a newer search or a reset came after it";
        return;
    }
    if (reply.networkError) {
        console() << path << "failed:" << reply.errorString;
        failed_ = true;
        finish(done);
        return;
    }
    if (!reply.ok()) {
        console() << consoleBody(reply.body);
        failed_ = true;
        finish(done);
        return;
    }

    // The rows are decoded off the UI thread; a newer search or a reset that comes meanwhile
    // still wins.
    switch (which) {
    case Search::Combined:
        take(combined_, &combainHotelSearchFromJson, which, search, reply.body, done);
        break;
    case Search::HotelBooking:
        take(hotelBooking_, &hotelbookingSearchFromJson, which, search, reply.body, done);
        break;
    case Search::OnlineBooking:
        take(onlineBooking_, &brinmoorbookingSearchFromJson, which, search, reply.body, done);
        break;
    case Search::Restaurant:
        take(restaurant_, &resturentSearchhistoryFromJson, which, search, reply.body, done);
        break;
    }
}

template <class Row>
void HomeSearchProvider::take(QList<Row> &rows, Decoder<Row> decoder, Search which,
    const Ticket &search, const QByteArray &body, const crud::Completion &done)
{
    // `rows` refers to one of the holder's own lists. It is replaced only after the ticket has
    // been checked a second time and the whole body was read, so a reply that is dropped or
    // unreadable leaves the previous rows in place.
    handover::decode(this, body, decoder,
        [this, &rows, which, search, body, done](std::optional<QList<Row>> decoded,
            const QString &error) {
            const QString path = pathOf(int(which));
            if (!tickets_.isNewest(search)) {
                console() << path << "reply dropped: a newer search or a reset came after it";
                return;
            }
            if (!decoded) {
                console() << path << "reply could not be read:" << error << consoleBody(body);
                failed_ = true;
                finish(done);
                return;
            }
            rows = std::move(*decoded);
            // (This runs while the rows' reply is taken.)
            const int rowsLeftOut = recordsLeftOut();
            // The online bookings return without finish(), which the commission reply calls later.
            // The notification lets listeners show the rows meanwhile, and `rowsLeftOut` is handed
            // on because it was counted for this reply, not for the commission's.
            if (which == Search::OnlineBooking) {
                // `loading` stays set until the commission step has ended.
                commission(onlineBooking_, search, done, rowsLeftOut);
                notifyListeners();
                return;
            }
            finish(done, rowsLeftOut);
        });
}

// After a reset the ticket in search_ is outdated and the commission reply would be dropped, so a
// new one is taken. A ticket that is still the newest is reused, which keeps a running search
// valid.
void HomeSearchProvider::getcomision(const QList<BrinmoorBookingsearch> &rows)
{
    // Asked for on its own, the commission counts as a search.
    if (!tickets_.isNewest(search_))
        search_ = tickets_.take(QStringLiteral("search"));
    commission(rows, search_, {}, 0);
}

void HomeSearchProvider::commission(const QList<BrinmoorBookingsearch> &rows, const Ticket &search,
    const crud::Completion &done, int rowsLeftOut)
{
    ServiceClient::instance().send(ServiceRequest::get(QStringLiteral("/api/hotel-commission")),
        this, [this, rows, search, done, rowsLeftOut](const ServiceReply &reply) {
            commissionReplied(rows, search, reply, done, rowsLeftOut);
        });
}

void HomeSearchProvider::commissionReplied(const QList<BrinmoorBookingsearch> &rows,
    const Ticket &search, const ServiceReply &reply, const crud::Completion &done, int rowsLeftOut)
{
    if (!tickets_.isNewest(search)) {
        console() << "/api/hotel-commission reply dropped: a newer search or a reset came after it";
        return;
    }
    // A commission step that fails leaves failed_ as it was, so `done` still gets true for rows
    // that did arrive.
    if (reply.networkError) {
        console() << "/api/hotel-commission failed:" << reply.errorString;
        finish(done, rowsLeftOut);
        return;
    }
    if (!reply.ok()) {
        console() << consoleBody(reply.body);
        finish(done, rowsLeftOut);
        return;
    }

    const std::optional<Json> doc = reply.json();
    const Json *entry = doc && doc->is_object() ? field(*doc, "commission") : nullptr;
    const bool isText = entry && entry->is_string();
    // This test also stores the percentage, which has to be in place before totalcomision() uses
    // it. `isText` is tested first because `entry` may be null.
    if (!isText || !getcomisionvalue(fromJsonText(entry->get<std::string>()))) {
        console() << "/api/hotel-commission: \"commission\" is not a number text:"
                  << consoleBody(reply.body);
        finish(done, rowsLeftOut);
        return;
    }

    // The sum starts from what the reset left. A row without a total adds nothing.
    for (const BrinmoorBookingsearch &row : rows)
        total_ += Money(row.total.value_or(0));
    // From a zero total, rows of 1000 and 500 make 1500, and at 10 percent the amount becomes 150.
    totalcomision(total_);
    finish(done, rowsLeftOut);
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
    // Until a percentage has been read, the amount is worked out at zero percent.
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

void HomeSearchProvider::finish(const crud::Completion &done, int rowsLeftOut)
{
    loading_ = false;
    notifyListeners();
    if (done) {
        // The page counts what the rows' reply left out, whichever reply ended the search.
        LeftOutCounter rows(rowsLeftOut);
        done(!failed_);
    }
}
