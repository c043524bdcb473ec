#pragma once

// The one record a holder keeps for the page that loaded it.
//
// An update page, a sheet or a details page loads its record through a holder, which keeps it for
// the page to read by id. A copy of the same record that an earlier visit loaded is not this
// visit's: filled into a form and sent back by "Update", it would undo whatever was changed since.
// HeldRecord keeps only the answer to the load asked last, and nothing while that load runs or
// after it failed:
//
//     void Allrommsprovider::roomedit(qint64 id, crud::Completion done)
//     {
//         const auto ticket = room_.ask(id);
//         crud::send(..., crud::decoded(&editroom::editRoomFromJson, room_.keeper(ticket)), ...);
//     }
//
//     const editroom::EditRoom *Allrommsprovider::roomFor(qint64 id) const
//     {
//         return room_.recordFor(id);
//     }
//
// - ask(id): a load of record `id` is sent now (a page opens on it). What was held goes at once.
// - askAgain(id): the page that shows record `id` loads it again (after its own change went
//   through): what is held of `id` stays until the answer, so the page keeps showing it meanwhile.
// - reload(id): record `id` is loaded again after a change of it went through, where what is held
//   could be sent back: it goes at once, as with ask(), so nothing offers the record as it was
//   before the change (sent back, it would undo the change); until the answer reloads(id) says
//   the record is on its way, so the page shows it as loading rather than as failed. Every ending
//   of such a load is a keep() or a drop(), or the page waits for good.
// - check(id): record `id` is loaded again after a change of it whose outcome is not known (no
//   answer in time, a dropped connection, an answer that could not be read): the change may have
//   been stored, so what is held goes at once as with reload(), and until the answer checks(id)
//   says so as well as reloads(id): the page marks what it shows of the record as being checked
//   ("Checking…") and holds the same send. A check that fails ends with drop(): the record is
//   then not known, and the page says so with "Reload".
// - keep(ticket, record), keeper(ticket): the answer is kept only while its load is the newest
//   (core/requesttickets.h); a late answer to a load asked before changes nothing.
// - drop(ticket): the newest load failed where what is held is known to be out of date (it goes,
//   and a reload() ends).
// - recordFor(id): the record held, when the newest load asked for `id`; else null.
// - reloads(id): the newest load is a reload() or a check() of `id` and has not ended.
// - checks(id): the newest load is a check() of `id` and has not ended.
//
// The page decides from its own load: once the load it started has ended, recordFor(its id) is
// its record, or there is none and the page shows its failure line with "Reload"
// (docs/ARCHITECTURE.md, "Update pages").
//
// A record without an id (one per hotel) uses std::monostate and reads held().

#include "core/requesttickets.h"

#include <QString>

#include <optional>
#include <utility>
#include <variant>

template <class T, class Id = qint64> class HeldRecord {
public:
    using Ticket = typename RequestTickets<Id>::Ticket;

    // A load of record `id` sent now: what was held goes, and only this load's answer is kept.
    [[nodiscard]] Ticket ask(Id id = {})
    {
        held_.reset();
        reloading_ = false;
        checking_ = false;
        return tickets_.take(key(), std::move(id));
    }

    // A load of record `id` sent again for the page that shows it: what is held of `id` stays
    // until the answer (anything held of another id goes).
    [[nodiscard]] Ticket askAgain(Id id = {})
    {
        if (held_ && !(held_->first == id))
            held_.reset();
        reloading_ = false;
        checking_ = false;
        return tickets_.take(key(), std::move(id));
    }

    // A load of record `id` sent again after a change of it went through: what is held goes at
    // once, and reloads(id) holds until this load's keep() or drop().
    [[nodiscard]] Ticket reload(Id id = {})
    {
        held_.reset();
        reloading_ = true;
        checking_ = false;
        return tickets_.take(key(), std::move(id));
    }

    // A load of record `id` sent again after a change of it whose outcome is not known: as
    // reload(), and checks(id) holds too until this load's keep() or drop().
    [[nodiscard]] Ticket check(Id id = {})
    {
        Ticket ticket = reload(std::move(id));
        checking_ = true;
        return ticket;
    }

    // Keeps `record` as the answer to `ticket`, if that is still the newest load. True if kept.
    bool keep(const Ticket &ticket, T record)
    {
        if (!tickets_.isNewest(ticket))
            return false;
        held_.emplace(ticket.asked(), std::move(record));
        reloading_ = false;
        checking_ = false;
        return true;
    }

    // keep() as a take for crud::decoded.
    auto keeper(const Ticket &ticket)
    {
        return [this, ticket](T record) { keep(ticket, std::move(record)); };
    }

    // The newest load, `ticket`, failed where what is held is out of date: it goes, and a
    // reload() ends.
    void drop(const Ticket &ticket)
    {
        if (!tickets_.isNewest(ticket))
            return;
        held_.reset();
        reloading_ = false;
        checking_ = false;
    }

    // Whether `ticket` is still the newest load.
    bool isNewest(const Ticket &ticket) const { return tickets_.isNewest(ticket); }

    // The record held when the newest load asked for `id`; null otherwise.
    const T *recordFor(const Id &id) const
    {
        return held_ && held_->first == id ? &held_->second : nullptr;
    }
    // Whether the newest load is a reload() of `id` that has not ended yet.
    bool reloads(const Id &id) const { return reloading_ && newestAsked() == id; }
    // Whether the newest load is a check() of `id` that has not ended yet.
    bool checks(const Id &id) const { return checking_ && reloads(id); }
    // The record held, whichever it is; null while a load runs or after it failed.
    const T *held() const { return held_ ? &held_->second : nullptr; }
    // What the newest load asked for; nothing before the first.
    std::optional<Id> newestAsked() const { return tickets_.newestAsked(key()); }

private:
    static QString key() { return QStringLiteral("record"); }

    RequestTickets<Id> tickets_;
    std::optional<std::pair<Id, T>> held_;
    bool reloading_ = false; // the newest load is a reload() (or a check()) still on its way
    bool checking_ = false; // ... and it is a check()
};
