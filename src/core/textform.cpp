/*
 * Turns JSON values and numbers into display text, and trims or masks text before it is shown or
 * logged. textForm recurses through a value and hands floats to numberText, which extracts the
 * shortest digits and leaves the placing of the point to decimalNumberText. screenText filters
 * direction controls and may cut. consoleText parses a body, masks it through maskSecrets and
 * prints it again. The functions share no state, so they can be called in any order.
 */
#include "core/textform.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

QString decimalNumberText(bool negative, std::string_view digits, int pointPosition)
{
    // Zero has no significant digits, and its sign is dropped here; numberText deals with -0.0
    // before it gets this far.
    if (digits.empty())
        return QStringLiteral("0.0");
    const int k = int(digits.size());
    const int n = pointPosition;
    std::string out = negative ? "-" : "";
    // The point falls at or after the last digit: "15" with 3 pads one zero and gives "150.0".
    if (k <= n && n <= 21) {
        out.append(digits).append(std::size_t(n - k), '0').append(".0");
    } else if (0 < n && n <= 21) {
        // The branch above took n >= k, so the point falls strictly inside the digits: "15" with 1
        // gives "1.5".
        out.append(digits.substr(0, std::size_t(n))).append(".").append(digits.substr(std::size_t(n)));
    } else if (-6 < n && n <= 0) {
        // -n zeros follow the point: "15" with -2 gives "0.0015". The smallest n here is -5, which
        // makes "1" read "0.000001".
        out.append("0.").append(std::size_t(-n), '0').append(digits);
    } else {
        out.append(digits.substr(0, 1));
        if (k > 1)
            out.append(".").append(digits.substr(1));
        // One digit stands before the point, so the exponent is n - 1: "15" with -7 gives
        // "1.5e-8". A minus is written by hand because abs removes it.
        out += (n - 1 < 0 ? "e-" : "e+") + std::to_string(std::abs(n - 1));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

namespace {

bool isDirectionControl(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

} // namespace

QString screenText(const QString &text, qsizetype maxLength)
{
    // Measured on the raw text, so this only says that a cut is possible; dropped controls may
    // still bring the text within the limit.
    const bool mayCut = maxLength >= 0 && text.size() > maxLength;
    if (!mayCut && std::none_of(text.cbegin(), text.cend(), isDirectionControl))
        return text;
    QString shown;
    shown.reserve(mayCut ? maxLength + 1 : text.size());
    for (const QChar c : text) {
        if (isDirectionControl(c))
            continue;
        // Tested before appending, so the ellipsis appears only when another visible character
        // follows. With a limit of 3, "abcd" becomes "abc" plus the ellipsis, while "abc" with a
        // control inside stays "abc".
        if (maxLength >= 0 && shown.size() == maxLength) {
            // One character too many: the text is cut here, never between the halves of a
            // surrogate pair.
            if (!shown.isEmpty() && shown.back().isHighSurrogate())
                shown.chop(1);
            shown.append(QChar(0x2026));
            break;
        }
        shown.append(c);
    }
    return shown;
}

QString withoutDirectionControls(const QString &text)
{
    return screenText(text);
}

QString numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // The shortest digits that read back to the same double, in scientific form: d.ddde±x.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string sci(buf, res.ptr);

    const bool negative = sci.front() == '-';
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i) {
        if (sci[i] != '.')
            digits += sci[i];
    }
    // atoi accepts the sign and leading zeros. 1500 prints as 1.5e+03, giving digits "15" and
    // exponent 3; the point position is one more, 4, since decimalNumberText counts from before
    // the first digit.
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    return decimalNumberText(negative, digits, exponent + 1);
}

QString textForm(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return QStringLiteral("null");
    case Json::value_t::string:
        return fromJsonText(value.get_ref<const std::string &>());
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
        return QString::number(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return QString::number(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return numberText(value.get<double>());
    case Json::value_t::array: {
        QStringList items;
        for (const Json &item : value)
            items << textForm(item);
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case Json::value_t::object: {
        QStringList entries;
        for (auto it = value.begin(); it != value.end(); ++it)
            entries << fromJsonText(it.key()) + QStringLiteral(": ") + textForm(it.value());
        return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    case Json::value_t::binary:
        break;
    }
    return QString();
}

QString textFormOf(const Json &obj, std::string_view key)
{
    if (!obj.is_object())
        return QStringLiteral("null");
    const auto it = obj.find(key);
    // An absent key and a key holding null read the same.
    return it == obj.end() ? QStringLiteral("null") : textForm(*it);
}

QString textFormOf(const QByteArray &body, std::string_view key)
{
    const std::optional<Json> doc = parseJson(body);
    return doc ? textFormOf(*doc, key) : QStringLiteral("null");
}

namespace {

bool isSecretKey(const std::string &key)
{
    // Lower-casing first makes "Authorization" or "Refresh_Token" match as well.
    const QString k = QString::fromStdString(key).toLower();
    return k == QLatin1String("token") || k == QLatin1String("password")
        || k == QLatin1String("password_confirmation") || k == QLatin1String("access_token")
        || k.endsWith(QLatin1String("_token")) || k == QLatin1String("authorization");
}

} // namespace

Json maskSecrets(const Json &value)
{
    if (value.is_object()) {
        Json out = Json::object();
        // A secret's value is replaced whole, even an object or array, without descending into it.
        // A null stays null, so the output still shows that no value was there.
        for (auto it = value.begin(); it != value.end(); ++it)
            out[it.key()]
                = isSecretKey(it.key()) && !it->is_null() ? Json("***") : maskSecrets(it.value());
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json &item : value)
            out.push_back(maskSecrets(item));
        return out;
    }
    return value;
}

QString maskToken(const QString &text, const QString &token)
{
    // Replacing an empty string would insert "***" around every character.
    if (token.isEmpty())
        return text;
    QString out = text;
    return out.replace(token, QStringLiteral("***"));
}

QString consoleText(const QByteArray &body)
{
    if (const std::optional<Json> doc = parseJson(body))
        return jsonText(maskSecrets(*doc));
    return QString::fromUtf8(body);
}
