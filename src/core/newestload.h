#pragma once

// Whether a look-up a holder keeps was brought by the newest load of it.
//
// A holder keeps the look-up lists its forms offer (the banks, the discounts, the gyms) for the
// whole run, and the next form that offers them reads them again. What an earlier visit loaded
// may be out of date (an account deleted since would be sent), so a form judges by its own load:
// when that load fails, the form says the list could not be loaded, with "Reload", whatever the
// holder still holds. A form whose load completes to the page judges by that completion
// (siderequests::lookupFailure); a holder whose forms read the outcome from the holder carries the
// rule with a NewestLoad per look-up:
//
//     void Discountprovider::getalldiscount(crud::Completion done)
//     {
//         const auto ticket = discountsLoad_.sent();
//         crud::send(..., crud::decoded(&alldiscount::alldiscountFromJson,
//             discountsLoad_.onlyNewest(ticket, [this](QList<alldiscount::Alldiscount> list) {
//                 discounts_ = std::move(list);
//             })), ...);
//     }
//     bool discountsLoaded() const { return discountsLoad_.loaded(); }
//
// - sent(): a load is sent now. From now until it brings the look-up nothing counts as loaded,
//   and the answers of the loads sent before change nothing (core/requesttickets.h).
// - onlyNewest(ticket, take): `take` (the holder taking the decoded look-up) run only for the
//   newest load, which then counts as loaded.
// - loaded(): whether the newest load has brought the look-up.
// - isNewest(ticket): whether a load is still the newest, for a holder that drops what it holds
//   when the newest load fails instead (the staff users' permission catalogue, which its form
//   keeps showing while a reload runs).

#include "core/requesttickets.h"

#include <QString>

#include <utility>

class NewestLoad {
public:
    using Ticket = RequestTickets<>::Ticket;

    // A load sent now: the look-up no longer counts as loaded until this load brings it.
    [[nodiscard]] Ticket sent()
    {
        loaded_ = false;
        return tickets_.take(key());
    }

    // `take` run only while `ticket` is the newest load; the look-up then counts as loaded.
    template <class F> auto onlyNewest(const Ticket &ticket, F take)
    {
        return [this, ticket, take = std::move(take)](auto &&...args) mutable {
            if (!tickets_.isNewest(ticket))
                return;
            take(std::forward<decltype(args)>(args)...);
            loaded_ = true;
        };
    }

    // Whether the newest load has brought the look-up.
    bool loaded() const { return loaded_; }
    // Whether `ticket` is still the newest load.
    bool isNewest(const Ticket &ticket) const { return tickets_.isNewest(ticket); }

private:
    static QString key() { return QStringLiteral("load"); }

    RequestTickets<> tickets_;
    bool loaded_ = false;
};
