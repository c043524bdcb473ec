#include "core/money.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Decimals beyond the smallest double (about 4.9e-324) with its 17 significant digits.
constexpr int maxScale = 340;
// Digits before the point of the largest double, 1.7976931348623157e308.
constexpr int maxWholeDigits = 309;

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The significant digits of a number read from text, and where its point stands:
// value = ±0.digits × 10^point.
struct Decimal {
    bool negative = false;
    std::string digits; // no leading or trailing zeros; empty for zero
    long long point = 0;
};

// Reads [sign] (digits [. [digits]] | . digits) [e [sign] digits]; nothing else.
std::optional<Decimal> readDecimal(QStringView text, bool wholeOnly)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    Decimal d;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        d.negative = text[i] == QLatin1Char('-');
        ++i;
    }
    std::string mantissa; // every digit, the point left out
    long long wholeDigits = 0;
    bool anyDigit = false;
    for (; i < n && isAsciiDigit(text[i]); ++i, ++wholeDigits, anyDigit = true)
        mantissa += char(text[i].unicode());
    if (!wholeOnly && i < n && text[i] == QLatin1Char('.')) {
        ++i;
        for (; i < n && isAsciiDigit(text[i]); ++i, anyDigit = true)
            mantissa += char(text[i].unicode());
    }
    if (!anyDigit)
        return std::nullopt;
    long long exponent = 0;
    if (!wholeOnly && i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            negativeExponent = text[i] == QLatin1Char('-');
            ++i;
        }
        if (i == n || !isAsciiDigit(text[i]))
            return std::nullopt;
        for (; i < n && isAsciiDigit(text[i]); ++i) {
            // Far beyond any bound below; saturating keeps the sum from overflowing.
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (text[i].unicode() - '0');
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;

    const std::size_t first = mantissa.find_first_not_of('0');
    if (first == std::string::npos)
        return Decimal {}; // zero, whatever its sign and exponent
    const std::size_t last = mantissa.find_last_not_of('0');
    d.digits = mantissa.substr(first, last - first + 1);
    d.point = wholeDigits - (long long)first + exponent;
    return d;
}

} // namespace

Money::Money(Units units, int scale)
    : units_(std::move(units))
    , scale_(scale)
{
    normalise();
}

void Money::normalise()
{
    if (units_.is_zero()) {
        scale_ = 0;
        return;
    }
    while (scale_ > 0) {
        Units quotient;
        Units remainder;
        boost::multiprecision::divide_qr(units_, Units(10), quotient, remainder);
        if (!remainder.is_zero())
            break;
        units_ = std::move(quotient);
        --scale_;
    }
}

Money::Units Money::unitsAt(int scale) const
{
    return scale == scale_ ? units_ : units_ * boost::multiprecision::pow(Units(10), unsigned(scale - scale_));
}

std::optional<Money> Money::fromText(QStringView text)
{
    const std::optional<Decimal> d = readDecimal(text.trimmed(), false);
    if (!d)
        return std::nullopt;
    if (d->digits.empty())
        return Money();
    const long long scale = (long long)d->digits.size() - d->point;
    if (d->point > maxWholeDigits || scale > maxScale)
        return std::nullopt;
    // Digit strings without trailing zeros compare as the fractions 0.digits do.
    static const std::string largestDouble = "17976931348623157";
    if (d->point == maxWholeDigits && d->digits > largestDouble)
        return std::nullopt;

    Units units(d->digits);
    if (scale < 0)
        units *= boost::multiprecision::pow(Units(10), unsigned(-scale));
    if (d->negative)
        units = -units;
    return Money(std::move(units), int(std::max(0LL, scale)));
}

std::optional<Money> Money::fromWholeText(QStringView text)
{
    // A whole number's text is also a number's text, with the same value.
    return readDecimal(text.trimmed(), true) ? fromText(text) : std::nullopt;
}

std::optional<Money> Money::fromJson(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::number_integer:
        return Money(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return Money(value.get<std::uint64_t>());
    case Json::value_t::number_float: {
        const double v = value.get<double>();
        if (!std::isfinite(v))
            return std::nullopt;
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, v);
        return fromText(QString::fromLatin1(buf, res.ptr - buf));
    }
    case Json::value_t::string:
        return fromText(fromJsonText(value.get_ref<const std::string &>()));
    default:
        return std::nullopt;
    }
}

QString Money::text() const
{
    if (units_.is_zero())
        return QStringLiteral("0.0");
    const bool negative = units_ < 0;
    const std::string digits = (negative ? Units(-units_) : units_).str();
    // Trailing zeros of a whole number are not significant digits.
    const std::size_t last = digits.find_last_not_of('0');
    const std::string_view significant = std::string_view(digits).substr(0, last + 1);
    // numberText's plain form at any size: a figure shown in a field is sent as it stands, and
    // the service reads no exponent ("1.15e+23" is not an amount).
    const int k = int(significant.size());
    const int point = int(digits.size()) - scale_;
    std::string out = negative ? "-" : "";
    if (point >= k)
        out.append(significant).append(std::size_t(point - k), '0').append(".0");
    else if (point > 0)
        out.append(significant.substr(0, std::size_t(point)))
            .append(".")
            .append(significant.substr(std::size_t(point)));
    else
        out.append("0.").append(std::size_t(-point), '0').append(significant);
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString Money::wholeText() const
{
    const Units whole = truncated().units_;
    return QString::fromStdString(whole.is_zero() ? std::string("0") : whole.str());
}

Money Money::truncated() const
{
    if (scale_ == 0)
        return *this;
    // cpp_int's division truncates toward zero.
    return Money(Units(units_ / boost::multiprecision::pow(Units(10), unsigned(scale_))), 0);
}

Money Money::percent(const Money &rate) const
{
    Money product = *this * rate;
    return Money(std::move(product.units_), product.scale_ + 2);
}

Money Money::operator-() const
{
    Money negated = *this;
    negated.units_ = -negated.units_;
    return negated;
}

Money &Money::operator+=(const Money &other)
{
    const int scale = std::max(scale_, other.scale_);
    *this = Money(unitsAt(scale) + other.unitsAt(scale), scale);
    return *this;
}

Money &Money::operator-=(const Money &other)
{
    return *this += -other;
}

Money &Money::operator*=(const Money &other)
{
    *this = Money(units_ * other.units_, scale_ + other.scale_);
    return *this;
}

std::strong_ordering operator<=>(const Money &a, const Money &b)
{
    const int scale = std::max(a.scale_, b.scale_);
    const int c = a.unitsAt(scale).compare(b.unitsAt(scale));
    return c < 0 ? std::strong_ordering::less
                 : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}
