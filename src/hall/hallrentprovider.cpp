/*
 * Builds the hall-rent requests and passes them, with this object as the holder to notify, to the
 * shared hallrequests helpers. The two loads fill the held lists. The three changes leave those
 * lists alone, so a caller that wants to see its change must load again.
 */
#include "hall/hallrentprovider.h"

#include "hall/hallrequests.h"

namespace {

const QString rentsPath = QStringLiteral("/api/rents");

// Create and update both take their fields from here, so the two bodies cannot drift apart.
FieldList rentFields(const QString &hallId, const QString &rent, const QString &type)
{
    return {{QStringLiteral("hall_id"), hallId}, {QStringLiteral("type"), type},
        {QStringLiteral("rent"), rent}};
}

} // namespace

void HallrentProvider::getallrent(crud::OutcomeCompletion done)
{
    // The null pointer stands where gelallhall passes &busy_, so a running load of the rents does
    // not show in isBusy().
    hallrequests::load(this, rentsPath, crud::assignList(rents_, &hallrent::allHAllrentFromJson),
        nullptr, std::move(done));
}

void HallrentProvider::gelallhall(crud::OutcomeCompletion done)
{
    hallrequests::load(this, QStringLiteral("/api/halls"),
        crud::assignList(halls_, &hall::hallFromJson), &busy_, std::move(done));
}

void HallrentProvider::newhallrent(QWidget *page, const QString &hallId, const QString &rent,
    const QString &type, crud::OutcomeCompletion done)
{
    hallrequests::change(this,
        ServiceRequest::post(
            rentsPath, MultipartBody {rentFields(hallId, rent, type), {}}, HeaderSet::Token),
        crud::Console::OnFailure, crud::Notify::Always, page, std::move(done));
}

void HallrentProvider::updatehallrent(QWidget *page, qint64 id, const QString &hallId,
    const QString &rent, const QString &type, crud::OutcomeCompletion done)
{
    FieldList fields = rentFields(hallId, rent, type);
    // The update goes out as a POST, and this extra field is what tells it from a create besides
    // the id in the path.
    fields.append(crud::putMethod());
    hallrequests::change(this,
        ServiceRequest::post(hallrequests::entryPath(rentsPath, id), MultipartBody {fields, {}},
            HeaderSet::Token),
        crud::Console::Never, crud::Notify::Always, page, std::move(done));
}

void HallrentProvider::deletehallrent(QWidget *page, qint64 id, crud::OutcomeCompletion done)
{
    hallrequests::change(this,
        ServiceRequest::del(hallrequests::entryPath(rentsPath, id), HeaderSet::Token),
        crud::Console::Never, crud::Notify::Always, page, std::move(done));
}
