#pragma once

#include "core/record.h"

#include <optional>

namespace checkoutdue {

// What a booking comes to at check-out (GET /api/total-due/<booking id>). A figure the service
// leaves out is absent.
struct Checkoutdue {
    std::optional<qint64> totalBill;
    std::optional<qint64> totalPaid;
    std::optional<qint64> due;

    static constexpr auto fields()
    {
        using R = Checkoutdue;
        return record::fields(record::field("total_bill", &R::totalBill),
            record::field("total_paid", &R::totalPaid), record::field("due", &R::due));
    }
    BRINMOOR_RECORD(Checkoutdue)
};

// One JSON object.
std::optional<Checkoutdue> checkoutdueFromJson(const QByteArray &text, QString *error = nullptr);

} // namespace checkoutdue
