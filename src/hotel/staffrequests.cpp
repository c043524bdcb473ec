#include "hotel/staffrequests.h"

#include "core/changenotifier.h"

namespace staffrequests {

void loadCatalogue(ChangeNotifier *holder,
    std::optional<QList<hotelpermission::Allpermission>> &catalogue, bool *busy,
    crud::Completion done)
{
    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.busy = busy;
    crud::send(
        ServiceRequest::get(QStringLiteral("/api/permissions"), HeaderSet::TokenJson), holder,
        rules, nullptr,
        [&catalogue](const QByteArray &body, QString *error) {
            auto list = hotelpermission::allpermissionFromJson(body, error);
            if (!list)
                return false;
            catalogue = std::move(*list);
            return true;
        },
        std::move(done));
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
    for (int k = 0; k < permissionIds.size(); ++k)
        body.fields.append({crud::arrayField(QStringLiteral("permission_id"), k),
            QString::number(permissionIds.at(k))});
    if (!photoPath.isEmpty())
        body.files.append({QStringLiteral("photo"), photoPath});
}

} // namespace staffrequests
