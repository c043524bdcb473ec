/*
 * Shared request helpers for staff holders: loading the permission catalogue, picking or dropping
 * a photo, and adding both to a multipart body. The state stays with the caller and is passed by
 * reference, so the catalogue and its load tracker must outlive a running request.
 */
#include "hotel/staffrequests.h"

#include "core/changenotifier.h"

namespace staffrequests {

void loadCatalogue(ChangeNotifier *holder,
    std::optional<QList<hotelpermission::Allpermission>> &catalogue, NewestLoad &load, bool *busy,
    crud::Completion done)
{
    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.busy = busy;
    // The ticket is taken before the send and identifies this load in both callbacks. If load A is
    // followed by load B, a late failure of A must not clear what B brought.
    const NewestLoad::Ticket ticket = load.sent();
    crud::send(
        ServiceRequest::get(QStringLiteral("/api/permissions"), HeaderSet::TokenJson), holder,
        rules, nullptr,
        [&catalogue, &load, ticket](const QByteArray &body, QString *error) {
            auto list = hotelpermission::allpermissionFromJson(body, error);
            if (!list)
                return false;
            load.onlyNewest(ticket, [&catalogue](auto taken) { catalogue = std::move(taken); })(
                std::move(*list));
            return true;
        },
        [&catalogue, &load, ticket, done = std::move(done)](bool ok) {
            if (!ok && load.isNewest(ticket))
                catalogue.reset();
            if (done)
                done(ok);
        });
}

void pickPhoto(ChangeNotifier *holder, QWidget *parent, std::optional<PickedPhoto> &photo)
{
    pickedphoto::pick(holder, parent, photo);
}

void dropPhoto(ChangeNotifier *holder, std::optional<PickedPhoto> &photo)
{
    pickedphoto::drop(holder, photo);
}

void appendPermissionsAndPhoto(
    MultipartBody &body, const QList<qint64> &permissionIds, const QString &photoPath)
{
    // Ids 4 and 9 become two fields with the indexes 0 and 1, in list order.
    for (int k = 0; k < permissionIds.size(); ++k)
        body.fields.append({crud::arrayField(QStringLiteral("permission_id"), k),
            QString::number(permissionIds.at(k))});
    if (!photoPath.isEmpty())
        body.files.append({QStringLiteral("photo"), photoPath});
}

} // namespace staffrequests
