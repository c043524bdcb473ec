#pragma once

#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

// Times of day as the time picker writes them into a field and as pages read them back.
namespace timeofday {

// The US English time of day: the hour within the half day without a leading zero (12 for the
// first hour of each half), ":", two-digit minutes, a space and AM or PM:
//   21:15 -> "9:15 PM", 00:05 -> "12:05 AM", 12:00 -> "12:00 PM". Seconds are not written.
QString text(QTime time);

// Reads a time of day back: the form above ("9:15 PM"; also without the space and in small
// letters, "9:15pm"), or the 24-hour form "14:30" / "14:30:00". Blanks around are ignored. No
// value for anything else ("13:15 PM", "0:15 AM", "24:00", "14:3", "", "9 PM").
std::optional<QTime> parse(QStringView text);

} // namespace timeofday
