#pragma once

#include "core/lookupentry.h"

namespace parkinginfo {

// The look-up record of the parking forms (GET /api/parking-info): four arrays, all required. The
// forms offer the categories and the rooms; the banks they offer come from the bank lists.
struct Parkinginfo {
    QList<lookupentry::Named> categories;
    QList<lookupentry::Room> rooms;
    QList<lookupentry::Named> banks; // this record's own, not the bank records of the accounts
    QList<lookupentry::Named> mobileBanks;

    static constexpr auto fields()
    {
        using R = Parkinginfo;
        using Named = record::ListReply<lookupentry::Named>;
        return record::fields(record::field<Named>("categories", &R::categories),
            record::field<record::ListReply<lookupentry::Room>>("rooms", &R::rooms),
            record::field<Named>("banks", &R::banks),
            record::field<Named>("mobileBanks", &R::mobileBanks));
    }
    BRINMOOR_RECORD(Parkinginfo)
};

// One JSON object into a Parkinginfo; no value when it breaks a rule.
std::optional<Parkinginfo> parkinginfoFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace parkinginfo
