#pragma once

#include "core/json.h"

#include <QDate>
#include <QString>

#include <optional>
#include <string_view>

// Calendar dates as the service writes them and as the pages show and send them.
//
// A date that arrives with a time and a zone keeps the calendar date written in it: the text is
// never turned into an instant and back into local time, so "2024-03-07T23:30:00Z" is 7 March
// 2024 in every local zone.
namespace isodate {

// An ISO 8601 date ("2024-03-07", "20240307") or date and time ("2024-03-07T10:15",
// "2024-03-07 10:15:30.123456", "2024-03-07T23:30:00Z", "2024-03-07T01:00:00+05:30"), giving the
// calendar date written in it. No value when the text is not such a date, names a day that does
// not exist (30 February) or a time out of range.
std::optional<QDate> parse(const QString &text);

// "yyyy-MM-dd": the year zero-padded to four digits, the month and day to two ("0999-03-07").
QString padded(QDate date);

// The year, month and day in decimal without leading zeros, joined by "-" ("2024-3-7").
QString unpadded(QDate date);

// Strict readers over a JSON object, after core/json.h: the text under `key` parsed as above.
// reqDate throws DecodeError when the value is absent, null, not a text or not a date.
QDate reqDate(const Json &obj, std::string_view key);

// A date written into a record's JSON: the padded form.
inline Json jsonOf(QDate date)
{
    return toJsonText(padded(date));
}

} // namespace isodate
