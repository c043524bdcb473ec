#include "core/isodate.h"

#include <QRegularExpression>

namespace isodate {

namespace {

// Date, then an optional time after "T", "t" or a blank, then an optional zone. The extended
// ("2024-03-07T10:15:30") and the basic ("20240307T101530") forms are both ISO 8601.
const QRegularExpression &pattern()
{
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{4})(?:-(\d{2})-(\d{2})|(\d{2})(\d{2})))"
                       R"((?:[Tt ](\d{2})(?::?(\d{2})(?::?(\d{2})(?:[.,]\d+)?)?)?)"
                       R"((?:[Zz]|[+-](\d{2})(?::?(\d{2}))?)?)?$)"));
    return re;
}

int number(const QRegularExpressionMatch &m, int group)
{
    return m.captured(group).isEmpty() ? 0 : m.captured(group).toInt();
}

} // namespace

std::optional<QDate> parse(const QString &text)
{
    const QRegularExpressionMatch m = pattern().match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const bool extended = !m.captured(2).isEmpty();
    const int year = number(m, 1);
    const int month = number(m, extended ? 2 : 4);
    const int day = number(m, extended ? 3 : 5);
    // QDate has no year 0; a year the records cannot hold does not parse.
    if (year < 1 || !QDate::isValid(year, month, day))
        return std::nullopt;
    if (number(m, 6) > 23 || number(m, 7) > 59 || number(m, 8) > 59)
        return std::nullopt;
    if (number(m, 9) > 23 || number(m, 10) > 59)
        return std::nullopt;
    // The time and the zone are checked and then dropped: the date is the one written.
    return QDate(year, month, day);
}

QString padded(QDate date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString unpadded(QDate date)
{
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QDate reqDate(const Json &obj, std::string_view key)
{
    const QString text = reqText(obj, key);
    const std::optional<QDate> date = parse(text);
    if (!date)
        throw DecodeError(std::string(key) + " is not a date: " + text.toStdString());
    return *date;
}

} // namespace isodate
