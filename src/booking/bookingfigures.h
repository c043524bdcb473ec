#pragma once

#include <QString>

#include <optional>

// The running figures of the booking forms (single-room check-in, multiple-room booking), worked
// out in exact decimal money from the texts the forms hold:
//   VAT amount = amount x VAT / 100, truncated to a whole number
//   subtotal   = amount + amount x VAT / 100, untruncated ("3450.0", "1419.1")
//   total      = subtotal - discount, truncated
// An input that is missing or not a number gives nothing for what depends on it.
namespace bookingfigures {

struct VatAndSubtotal {
    std::optional<QString> vatAmount;
    std::optional<QString> subtotal;
};

VatAndSubtotal vatAndSubtotal(const std::optional<QString> &amount, const std::optional<QString> &vat);
std::optional<QString> total(const std::optional<QString> &subtotal, const std::optional<QString> &discount);

// The line a booking form shows instead of itself when its VAT record or payment lists never
// loaded: it cannot work its figures out nor offer the banks.
inline QString lookupFailureText()
{
    return QStringLiteral("The booking VAT, banks and mobile-money accounts could not be loaded.");
}

} // namespace bookingfigures
