#pragma once

#include "core/json.h"

#include <QString>
#include <QStringView>

#include <boost/multiprecision/cpp_int.hpp>

#include <compare>
#include <concepts>
#include <optional>

// An exact decimal number for the money on the forms: rents, VAT, discounts, totals, amounts paid
// and due. Texts typed into a field and numbers sent by the service are read into it, the form's
// sums are worked out in it, and the result goes back into a field (and so to the service) as
// text. Binary floating point is never involved, so 4100.9 − 99.9 truncates to 4001 (doubles give
// 4000.9999999999995 and 4000) and 3 × 1.1 is 3.3.
//
//     const std::optional<Money> amount = Money::fromText(amountText);
//     const std::optional<Money> vat = Money::fromText(vatText);
//     if (!amount || !vat)
//         return;                                  // a figure that is not a number: no change
//     const Money vatAmount = amount->percent(*vat); // 3566 × 15 ÷ 100 = 534.9
//     vatField = vatAmount.wholeText();              // "534"
//     subtotalField = (*amount + vatAmount).text();  // "4100.9"
//
// The value is a whole number of units of 10^-scale (an arbitrary-precision integer), so +, −
// and × are exact and never overflow, and ÷ 100 only moves the point. What can be read is bounded
// instead: a text or a service number is refused beyond the range of a double (so "1e999" is not
// a number) and beyond 340 decimals (below the smallest double), so a value can never grow past a
// few hundred digits and no typed text can make a sum slow.
class Money {
public:
    // Zero.
    Money() = default;
    // A whole number (an id or a count is never meant: rents, nights, units).
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Money(T whole)
        : units_(whole)
    {
    }

    // A number typed or kept as text: blanks around it, an optional sign, digits with an optional
    // fraction (".5" and "5." too) and an optional exponent ("1e3", "2.5E-1"). Nothing else:
    // "", "12abc", "1,000", "NaN", "Infinity", non-ASCII digits and numbers beyond a double's range
    // are not numbers.
    static std::optional<Money> fromText(QStringView text);
    // A whole number typed or kept as text: blanks around it, an optional sign and digits only
    // ("2000.50" and "2000.0" are not whole numbers).
    static std::optional<Money> fromWholeText(QStringView text);
    // A number from the service: a JSON integer, a JSON float (the value its shortest decimal text
    // gives, so 1419.1 is exactly 1419.1), or a text read by fromText. Anything else (null, true,
    // an object) is not a number.
    static std::optional<Money> fromJson(const Json &value);

    // The text of the value in numberText's plain form, at any size: a whole number keeps ".0"
    // ("3450.0", "1000000000000000000000.0"), no trailing zeros otherwise ("1419.1",
    // "0.00000005"); never exponent form.
    QString text() const;
    // The value truncated toward zero, as an integer text: 534.9 -> "534", -0.5 -> "0",
    // -50.7 -> "-50".
    QString wholeText() const;

    // The value with its fraction dropped (toward zero).
    Money truncated() const;
    bool isWhole() const { return scale_ == 0; }
    bool isZero() const { return units_.is_zero(); }

    // this × rate ÷ 100: a VAT amount, a commission.
    Money percent(const Money &rate) const;

    Money operator-() const;
    Money &operator+=(const Money &other);
    Money &operator-=(const Money &other);
    Money &operator*=(const Money &other);
    friend Money operator+(Money a, const Money &b) { return a += b; }
    friend Money operator-(Money a, const Money &b) { return a -= b; }
    friend Money operator*(Money a, const Money &b) { return a *= b; }

    friend bool operator==(const Money &a, const Money &b) = default;
    friend std::strong_ordering operator<=>(const Money &a, const Money &b);

private:
    using Units = boost::multiprecision::cpp_int;

    Money(Units units, int scale);
    // Drops trailing zeros of a fraction, so equal values have equal members.
    void normalise();
    // The units at `scale` (not below this value's own scale).
    Units unitsAt(int scale) const;

    Units units_; // the value is units_ × 10^-scale_
    int scale_ = 0; // digits after the point; 0 for whole numbers, else units_ has no trailing 0
};
