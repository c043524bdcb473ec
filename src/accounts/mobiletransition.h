#pragma once

#include "core/record.h"

#include <QDate>
#include <QMetaType>

namespace mobiletransition {

// One entry of the mobile-money ledger (GET /api/mobile-transactions): a cash-in or cash-out of
// one of the hotel's mobile-money services. The bank ledger's entry with "mobile_bank_id" in the
// place of "bank_id".
struct AllMobiletransition {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<qint64> mobileBankId; // an AllMobileBank id
    QDate date; // required
    std::optional<QString> type; // "Cash In" or "Cash Out"
    std::optional<qint64> amount; // whole units
    std::optional<QString> note;
    std::optional<qint64> bookingPayment;
    std::optional<QString> name; // the mobile-money service's name

    static constexpr auto fields()
    {
        using R = AllMobiletransition;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("mobile_bank_id", &R::mobileBankId), record::field("date", &R::date),
            record::field("type", &R::type), record::field("amount", &R::amount),
            record::field("note", &R::note),
            record::field("booking_payment", &R::bookingPayment),
            record::field("name", &R::name));
    }
    BRINMOOR_RECORD(AllMobiletransition)
};

// A JSON array of mobile-money ledger entries, in array order; same rules as the bank ledger's.
std::optional<QList<AllMobiletransition>> allMobiletransitionFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace mobiletransition

Q_DECLARE_METATYPE(mobiletransition::AllMobiletransition)
