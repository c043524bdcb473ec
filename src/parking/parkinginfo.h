#pragma once

#include "core/record.h"

namespace parkinginfo {

// An entry of the look-up record's named lists (vehicle categories, banks, mobile-money
// accounts): this record's own, not the bank records of the accounts.
struct Bank {
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        return record::fields(record::field("id", &Bank::id), record::field("name", &Bank::name));
    }
    BRINMOOR_RECORD(Bank)
};

// A room a parking may belong to.
struct Room {
    std::optional<qint64> id;
    std::optional<QString> number;

    static constexpr auto fields()
    {
        return record::fields(
            record::field("id", &Room::id), record::field("number", &Room::number));
    }
    BRINMOOR_RECORD(Room)
};

// The look-up record of the parking forms (GET /api/parking-info): four arrays, all required. The
// forms offer the categories and the rooms; the banks they offer come from the bank lists.
struct Parkinginfo {
    QList<Bank> categories;
    QList<Room> rooms;
    QList<Bank> banks;
    QList<Bank> mobileBanks;

    static constexpr auto fields()
    {
        using R = Parkinginfo;
        return record::fields(record::field("categories", &R::categories),
            record::field("rooms", &R::rooms), record::field("banks", &R::banks),
            record::field("mobileBanks", &R::mobileBanks));
    }
    BRINMOOR_RECORD(Parkinginfo)
};

// One JSON object into a Parkinginfo; no value when it breaks a rule.
std::optional<Parkinginfo> parkinginfoFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace parkinginfo
