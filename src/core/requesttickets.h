#pragma once

// Which reply still answers the newest request.
//
// A holder that answers for a record, a choice or a pair of inputs sends a request each time the
// user asks, and the replies may come back in any order. Only the reply to the request made last
// may change what the holder shows: a late reply for a booking the user has left, or for a room
// picked before the one now picked, must change nothing. RequestTickets carries that rule:
//
//     void BookinginfoUpdateProvider::getcheckoutdue(qint64 bookingId, ...)
//     {
//         const auto ticket = tickets_.take(QStringLiteral("due"), QString::number(bookingId));
//         crud::send(..., crud::decoded(&checkoutdue::checkoutdueFromJson,
//             tickets_.onlyNewest(ticket, [this](checkoutdue::Checkoutdue due) { ... })), ...);
//     }
//
// - take(key, asked) hands out a ticket for a request sent now; from then on it is the newest of
//   its key, and every ticket taken before under that key is outdated. Keys are the holder's kinds
//   of request ("record", "due"): requests of different kinds never outrank each other. Several
//   requests may share one ticket (the district lists of one pick of divisions).
// - isNewest(ticket) says whether a reply still answers the newest request of its key;
//   onlyNewest(ticket, fn) is fn run only then.
// - asked is what the request asked for (an id, a pair of choices): newestAsked(key) reads it back
//   for the newest request ("is this booking still the one open?").
// - answered(ticket) records that a reply has been handled; awaits(key) says whether the newest
//   request of a key still waits for its reply (a figure being looked up does not count yet).
// - supersede(key) outdates every request of a key on its way without sending a new one: a figure
//   the user typed has the last word over the look-ups started before it.
//
// Everything runs on the UI thread, as the holders do. A holder retired at the end of a sign-in
// takes its tickets with it: the fresh holder starts from none.

#include <QHash>
#include <QString>

#include <optional>
#include <utility>
#include <variant>

template <class Asked = std::monostate> class RequestTickets {
public:
    // One request: the key it was sent under, what it asked for and its place in the order of
    // sending.
    class Ticket {
    public:
        Ticket() = default;
        const QString &key() const { return key_; }
        const Asked &asked() const { return asked_; }

    private:
        friend class RequestTickets;
        QString key_;
        Asked asked_ {};
        quint64 number_ = 0;
    };

    // A ticket for a request of `key` sent now: the newest of its key until the next one.
    [[nodiscard]] Ticket take(const QString &key, Asked asked = {})
    {
        Ticket ticket;
        ticket.key_ = key;
        ticket.asked_ = asked;
        ticket.number_ = ++last_;
        newest_.insert(key, Newest {ticket.number_, std::move(asked), true});
        return ticket;
    }

    // Whether `ticket` is still the newest of its key: only then does its reply apply.
    bool isNewest(const Ticket &ticket) const
    {
        const auto it = newest_.constFind(ticket.key_);
        return ticket.number_ != 0 && it != newest_.cend() && it->number == ticket.number_;
    }

    // `fn` run only while `ticket` is the newest of its key (with whatever it is called with).
    template <class F> auto onlyNewest(const Ticket &ticket, F fn) const
    {
        return [this, ticket, fn = std::move(fn)](auto &&...args) mutable {
            if (isNewest(ticket))
                fn(std::forward<decltype(args)>(args)...);
        };
    }

    // The reply of `ticket` has been handled, however it ended.
    void answered(const Ticket &ticket)
    {
        if (isNewest(ticket))
            newest_[ticket.key_].awaiting = false;
    }

    // Whether the newest request of `key` still waits for its reply.
    bool awaits(const QString &key) const
    {
        const auto it = newest_.constFind(key);
        return it != newest_.cend() && it->awaiting;
    }

    // What the newest request of `key` asked for; nothing before the first, or once superseded.
    std::optional<Asked> newestAsked(const QString &key) const
    {
        const auto it = newest_.constFind(key);
        if (it == newest_.cend())
            return std::nullopt;
        return it->asked;
    }

    // Outdates every request of `key` on its way, without a new one.
    void supersede(const QString &key) { newest_.insert(key, Newest {++last_, std::nullopt, false}); }

private:
    struct Newest {
        quint64 number = 0;
        std::optional<Asked> asked;
        bool awaiting = false;
    };
    QHash<QString, Newest> newest_;
    quint64 last_ = 0;
};
