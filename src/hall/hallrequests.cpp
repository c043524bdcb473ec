#include "hall/hallrequests.h"

#include "ui/sidebusiness.h"

namespace hallrequests {

QString listNumber(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString lookupFailure(crud::Outcome outcome, bool hasEarlierList, const QString &what)
{
    if (outcome == crud::Outcome::Success || hasEarlierList)
        return QString();
    return QStringLiteral("The %1 could not be loaded. Open the page again to try once more.")
        .arg(what);
}

QString entryPath(const QString &collection, qint64 id)
{
    return sidebusiness::entryPath(collection, id);
}

void load(ChangeNotifier *holder, const QString &path, crud::Apply apply, bool *busy,
    crud::OutcomeCompletion done)
{
    sidebusiness::load(holder, path, std::move(apply), busy, std::move(done));
}

void change(ChangeNotifier *holder, const ServiceRequest &request, crud::Console console,
    crud::Notify notify, QWidget *page, crud::OutcomeCompletion done)
{
    sidebusiness::change(holder, request, console, notify, page, std::move(done));
}

} // namespace hallrequests
