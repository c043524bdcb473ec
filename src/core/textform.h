#pragma once

#include "core/json.h"

#include <QString>

#include <optional>
#include <string_view>

// The text form of a JSON value, as the user sees reply values in notifications: a text unchanged,
// an integer in decimal, a float as numberText, true/false, null as "null", an array as
// "[a, b]", an object as "{key: value, ...}"; no quotes are added anywhere.
//   {"errors":{"number":["taken"]}}  ->  {errors: {number: [taken]}}
QString textForm(const Json &value);

// The text form of obj[key]; "null" when the key is absent or `obj` is not an object.
// (The "message" or "errors" of a reply.)
QString textFormOf(const Json &obj, std::string_view key);

// The text form of obj[key] for a reply body; "null" when the body is not a JSON object or has no
// such key.
QString textFormOf(const QByteArray &body, std::string_view key);

// A record's value as a page shows it: the text, or the integer in decimal; "null" when the
// service left it out.
inline QString textOrNull(const std::optional<QString> &text)
{
    return text.value_or(QStringLiteral("null"));
}
inline QString textOrNull(const std::optional<qint64> &number)
{
    return number ? QString::number(*number) : QStringLiteral("null");
}
// An id or count as a field starts with it: empty where the service left it out (the field then
// asks for it).
inline QString textOrEmpty(const std::optional<qint64> &number)
{
    return number ? QString::number(*number) : QString();
}

// The shortest decimal text that reads back to the same double. A whole number keeps ".0";
// exponent form below 1e-6 and from 1e21 on:
//   1500 -> "1500.0", 0.1 + 0.2 -> "0.30000000000000004", 1e-7 -> "1e-7", 1e21 -> "1e+21",
//   1e20 -> "100000000000000000000.0", -50 -> "-50.0"; NaN -> "NaN", infinity -> "Infinity".
QString numberText(double value);

// The same form for the exact decimal number  ±0.d1d2...dk × 10^pointPosition, given its
// significant digits (no leading or trailing zeros; none for zero):
//   ("15", 3) -> "150.0", ("15", 1) -> "1.5", ("15", -7) -> "1.5e-8".
QString decimalNumberText(bool negative, std::string_view digits, int pointPosition);

// Text from the service as the screen shows it (a table cell, a drop-down's box and items, a
// notification, a label): without the characters that embed, override or isolate a writing
// direction (U+202A to U+202E, U+2066 to U+2069), so that a text can neither show its own letters
// in reverse ("\u202Eevil" reads "evil", not "live") nor reorder what stands beside it. Letters
// keep their own direction, so Arabic, Hebrew or Bengali text still reads as written. With a
// `maxLength` of 0 or more, a longer text keeps its first `maxLength` characters (never half of a
// surrogate pair) and ends in "\u2026". Only for showing: what is sent is the text as it came.
QString screenText(const QString &text, qsizetype maxLength = -1);

// `text` without those same characters, and never cut: a record's text as an edit field starts
// with it (ui/textcontroller.h). Unlike what screenText shows, the field then sends it so, since
// what a field shows is what it sends.
QString withoutDirectionControls(const QString &text);

// A copy of `value` in which the value of every key that holds a secret ("token", "password",
// "password_confirmation", "access_token", any key ending in "_token") is replaced by "***", at any
// depth. For writing replies and bodies to the debug console.
Json maskSecrets(const Json &value);

// `text` with every occurrence of `token` replaced by "***" (nothing when `token` is empty).
QString maskToken(const QString &text, const QString &token);

// A reply or request body as it may be written to the debug console: a JSON body with its secrets
// masked (compact form), any other body as text.
QString consoleText(const QByteArray &body);
