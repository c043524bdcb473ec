#pragma once

#include "core/changenotifier.h"
#include "core/requesttickets.h"
#include "core/money.h"
#include "shell/homesearchrecords.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

#include <optional>

struct ServiceReply;

// The state holder behind the dashboard's four date-range searches: it fetches each list for a
// start and an end date text, keeps the four lists, and for the online bookings adds up their
// totals and works out the hotel's commission on them.
//
// All four searches share one `loading` flag. Every search takes a ticket (core/requesttickets.h),
// and a reset outdates the one on its way: a reply that belongs to an older search is dropped, so
// a late answer never adds into `total`, fills a list that was reset, or clears `loading` while a
// newer search still runs.
//
// A search's `done` runs when it ends, after the holder has notified: true when its rows came,
// false when it failed; never for a search replaced by a newer one or a reset. It runs while the
// rows' reply is taken, or under a count of it, so that recordsLeftOut() (core/json.h) there is
// what the rows' reply left out, also for the online bookings, which end with the commission's
// reply. The holder keeps no count: the page that searched shows it.
class HomeSearchProvider : public ChangeNotifier {
    Q_OBJECT
public:
    HomeSearchProvider();

    const QList<homesearch::CombainHotelSearch> &combined() const { return combined_; }
    const QList<homesearch::HotelBookingSearch> &hotelBooking() const { return hotelBooking_; }
    const QList<homesearch::BrinmoorBookingsearch> &onlineBooking() const { return onlineBooking_; }
    const QList<homesearch::ResturentHistorySearch> &restaurant() const { return restaurant_; }
    const Money &total() const { return total_; }
    bool loading() const { return loading_; }
    // Whether the newest search failed: a refusal, no reply, or rows that cannot be read (the
    // commission step aside). Its list is then not the answer, and the pages say so.
    bool failed() const { return failed_; }
    const std::optional<Money> &commissionPercent() const { return commissionPercent_; }
    const std::optional<Money> &commissionAmount() const { return commissionAmount_; }

    // The searches: GET <path>?start_date=<start>&end_date=<end>; the texts are placed as they
    // stand (what a query may not hold, such as a blank, goes out percent-encoded).
    void getcombainbookinghistory(
        const QString &start, const QString &end, crud::Completion done = {});
    void gethotelbookingsearch(const QString &start, const QString &end, crud::Completion done = {});
    // Fills `onlineBooking`, then asks for the commission; `loading` stays set until the
    // commission step has ended.
    void getbrinmoorsearch(const QString &start, const QString &end, crud::Completion done = {});
    void getresturenthistory(const QString &start, const QString &end, crud::Completion done = {});

    // Asks for the commission percentage and adds the rows' totals into `total`.
    void getcomision(const QList<homesearch::BrinmoorBookingsearch> &rows);
    // `commissionPercent` := `text` read as a number (Money::fromText), and notifies. A text that
    // is not a number changes nothing and gives false.
    bool getcomisionvalue(const QString &text);
    // `commissionAmount` := amount × `commissionPercent` / 100, exactly, and notifies.
    void totalcomision(const Money &amount);
    // Zero commission and total, empty lists, no search running; notifies.
    void resetvalue();

private:
    enum class Search { Combined, HotelBooking, OnlineBooking, Restaurant };
    void search(Search which, const QString &start, const QString &end, crud::Completion done);
    using Ticket = RequestTickets<>::Ticket;
    void searchReplied(
        Search which, const Ticket &search, const ServiceReply &reply, const crud::Completion &done);
    template <class Row>
    using Decoder = std::optional<QList<Row>> (*)(const QByteArray &, QString *);
    // Decodes a search's rows off the UI thread into `rows`, unless a newer search or a reset
    // came meanwhile.
    template <class Row>
    void take(QList<Row> &rows, Decoder<Row> decoder, Search which, const Ticket &search,
        const QByteArray &body, const crud::Completion &done);
    // `rowsLeftOut`: what the rows' reply left out, for `done`.
    void commission(const QList<homesearch::BrinmoorBookingsearch> &rows, const Ticket &search,
        const crud::Completion &done, int rowsLeftOut);
    void commissionReplied(const QList<homesearch::BrinmoorBookingsearch> &rows,
        const Ticket &search, const ServiceReply &reply, const crud::Completion &done,
        int rowsLeftOut);
    // Ends the search: `loading` cleared, listeners told, then `done` (whether it did not fail)
    // under the count of the rows' reply.
    void finish(const crud::Completion &done = {}, int rowsLeftOut = 0);

    QList<homesearch::CombainHotelSearch> combined_;
    QList<homesearch::HotelBookingSearch> hotelBooking_;
    QList<homesearch::BrinmoorBookingsearch> onlineBooking_;
    QList<homesearch::ResturentHistorySearch> restaurant_;
    Money total_;
    bool loading_ = false;
    bool failed_ = false;
    std::optional<Money> commissionPercent_;
    std::optional<Money> commissionAmount_;
    // The search on show: a reply that belongs to an earlier one, or came before a reset, is
    // dropped.
    RequestTickets<> tickets_;
    Ticket search_;
};
