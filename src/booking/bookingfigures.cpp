/*
 * Reads form texts as exact money, works out VAT, subtotal and total, and writes them back as
 * texts.
 */
#include "booking/bookingfigures.h"

#include "core/money.h"

namespace bookingfigures {

namespace {

std::optional<Money> moneyOf(const std::optional<QString> &text)
{
    return text ? Money::fromText(*text) : std::nullopt;
}

} // namespace

VatAndSubtotal vatAndSubtotal(const std::optional<QString> &amountText, const std::optional<QString> &vatText)
{
    const std::optional<Money> amount = moneyOf(amountText);
    const std::optional<Money> vat = moneyOf(vatText);
    if (!amount || !vat)
        return {};
    // The subtotal takes the untruncated VAT amount.
    const Money vatAmount = amount->percent(*vat);
    // Amount 1234 with VAT 15 gives 185.1: the VAT amount reads 185, while the subtotal keeps the
    // fraction and becomes 1419.1.
    return {vatAmount.wholeText(), (*amount + vatAmount).text()};
}

std::optional<QString> total(const std::optional<QString> &subtotalText, const std::optional<QString> &discountText)
{
    const std::optional<Money> subtotal = moneyOf(subtotalText);
    const std::optional<Money> discount = moneyOf(discountText);
    if (!subtotal || !discount)
        return std::nullopt;
    // The fraction goes only after the subtraction: 1419.1 less 20 is 1399.1, given as 1399.
    return (*subtotal - *discount).wholeText();
}

} // namespace bookingfigures
