/*
 * Fills the shared list page with hall bookings. options() hands the base class callbacks that
 * read, load and delete through the registry's holder, so the page keeps no bookings of its own.
 * Cell texts are made when the rows are asked for; the period comes from duration(), which uses
 * the two helpers here for dates and times.
 */
#include "hall/allhallbookingpage.h"

#include "core/registry.h"
#include "core/textform.h"
#include "core/timeofday.h"
#include "hall/hallbookingprovider.h"
#include "hall/hallrequests.h"

#include <QLocale>

using allhallbooking::Allhallbooking;

namespace {

QString dateText(QDate date)
{
    // The locale is fixed so that month names stay English whatever the system's language is.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(date, QStringLiteral("dd MMM, yyyy"));
}

QString timeText(const Json &value)
{
    if (value.is_null())
        return QString();
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>());
        if (const std::optional<QTime> time = timeofday::parse(text))
            return time->toString(QStringLiteral("HH:mm"));
        return text;
    }
    // The times are held in whatever JSON kind they arrived, so a number, for example, ends up
    // here.
    return textForm(value);
}

} // namespace

Allhallbookingpage::Allhallbookingpage(QWidget *parent)
    : ListPage(options(), parent)
{
}

QString Allhallbookingpage::duration(const Allhallbooking &b)
{
    // An absent booking type does not equal "Daily" and so takes the hourly form; with two null
    // times that gives just "-".
    if (b.bookingType == QStringLiteral("Daily"))
        return dateText(b.startDate) + QStringLiteral(" - ") + dateText(b.endDate);
    return timeText(b.startTime) + QLatin1Char('-') + timeText(b.endTime);
}

ListPage::Options Allhallbookingpage::options()
{
    auto *holder = Registry::instance().get<HallbookingProvider>();
    Options o = plainList();
    o.title = QStringLiteral("All Hall Booking");
    o.headers = {QStringLiteral("Hall"), QStringLiteral("Book By"), QStringLiteral("Type"),
        QStringLiteral("Duration"), QStringLiteral("Rent"), QStringLiteral("Paid")};
    o.actions = {TableAction::Delete};
    o.holder = holder;
    // The case numbers follow the order of the headers above, so a column moved in one must move
    // in the other. The last callback never gives a page descriptor, which leaves the rows without
    // a page to edit them.
    o.rows = [holder] {
        return rowsOf(
            holder->hallbookings(),
            [](const Allhallbooking &b, int column) {
                switch (column) {
                case 0:
                    return b.hall.value_or(QString());
                case 1:
                    return b.number.value_or(QString());
                case 2:
                    return b.type.value_or(QString());
                case 3:
                    return duration(b);
                case 4:
                    return textOrNull(b.rent);
                case 5:
                    return textOrNull(b.paid);
                }
                return QString();
            },
            [](const Allhallbooking &b) { return b.id; },
            [](const Allhallbooking &) { return std::optional<PageDescriptor>(); });
    };
    o.load = [holder](crud::Completion done) {
        holder->gelallhallbooking(crud::okOnSuccess(std::move(done)));
    };
    o.remove = [holder](qint64 id, QWidget *page, crud::Completion) {
        holder->deletehallbooking(page, id);
    };
    return o;
}
