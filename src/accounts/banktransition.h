#pragma once

#include "core/record.h"

#include <QDate>
#include <QMetaType>

namespace banktransition {

// One entry of the bank ledger (GET /api/bank-transactions): a deposit into or a withdrawal from
// one of the hotel's banks, as the service keeps it. The client computes nothing from it.
struct Allbanktransition {
    std::optional<qint64> id; // the update and delete paths carry it
    std::optional<qint64> hotelId;
    std::optional<qint64> bankId; // an Allbank id
    QDate date; // required: a missing or unreadable date fails the whole reply
    std::optional<QString> type; // "Deposite" or "Withdraw"
    std::optional<qint64> amount; // whole units: 12.5 or "12" fails the whole reply
    std::optional<QString> note;
    std::optional<qint64> bookingPayment; // kept with the entry, shown and sent nowhere
    std::optional<QString> name; // the bank's name, added by the service

    static constexpr auto fields()
    {
        using R = Allbanktransition;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("bank_id", &R::bankId), record::field("date", &R::date),
            record::field("type", &R::type), record::field("amount", &R::amount),
            record::field("note", &R::note),
            record::field("booking_payment", &R::bookingPayment),
            record::field("name", &R::name));
    }
    BRINMOOR_RECORD(Allbanktransition)
};

// A JSON array of bank ledger entries, in array order; no value (and the reason in `error`) when
// the text is not such an array or one element fails.
std::optional<QList<Allbanktransition>> allbanktransitionFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace banktransition

Q_DECLARE_METATYPE(banktransition::Allbanktransition)
