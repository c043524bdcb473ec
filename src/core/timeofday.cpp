/*
 * Writes times of day in 12-hour form and reads back both that form and the 24-hour one. parse
 * walks a single position through the trimmed text, with number() moving it past each group of
 * digits, and what follows the minutes decides which form applies.
 */
#include "core/timeofday.h"

namespace timeofday {

QString text(QTime time)
{
    // Hours 0 and 12 both leave remainder 0 and are written as 12; 21 gives 9.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

namespace {

// One or two ASCII digits, or exactly two when `exactlyTwo`; advances `at` past them.
std::optional<int> number(QStringView text, qsizetype &at, bool exactlyTwo)
{
    int value = 0;
    qsizetype digits = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // value, hence the ASCII bound.
    while (at < text.size() && digits < 2 && text[at].isDigit() && text[at].unicode() < 128) {
        value = value * 10 + (text[at].unicode() - '0');
        ++at;
        ++digits;
    }
    if (digits == 0 || (exactlyTwo && digits != 2))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<QTime> parse(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype at = 0;
    const std::optional<int> hour = number(t, at, false);
    if (!hour || at >= t.size() || t[at] != QLatin1Char(':'))
        return std::nullopt;
    ++at;
    const std::optional<int> minute = number(t, at, true);
    if (!minute || *minute > 59)
        return std::nullopt;

    // 24-hour form, seconds optional.
    if (at == t.size())
        return *hour < 24 ? std::optional<QTime>(QTime(*hour, *minute)) : std::nullopt;
    if (t[at] == QLatin1Char(':')) {
        ++at;
        const std::optional<int> second = number(t, at, true);
        if (!second || *second > 59 || at != t.size() || *hour > 23)
            return std::nullopt;
        return QTime(*hour, *minute, *second);
    }

    // 12-hour form.
    if (t[at] == QLatin1Char(' '))
        ++at;
    // The marker is the whole remainder, so anything after AM or PM fails the comparison.
    const QStringView marker = t.mid(at);
    const bool am = marker.compare(QLatin1String("AM"), Qt::CaseInsensitive) == 0;
    const bool pm = marker.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
    if ((!am && !pm) || *hour < 1 || *hour > 12)
        return std::nullopt;
    // 12 AM becomes 0, 12 PM becomes 12 and 9 PM becomes 21.
    return QTime(*hour % 12 + (pm ? 12 : 0), *minute);
}

} // namespace timeofday
