#pragma once

// What the two staff-user holders share: the permission catalogue load, the user photo they
// hold, and the permission and photo parts of the create and update requests.

#include "core/newestload.h"
#include "core/serviceclient.h"
#include "hotel/records/allpermission.h"
#include "ui/crud.h"
#include "ui/pickedphoto.h"

#include <QList>
#include <QString>

#include <optional>

class ChangeNotifier;
class QWidget;

namespace staffrequests {

using PickedPhoto = ::PickedPhoto;

// GET /api/permissions (JSON content type), a load of `load` (core/newestload.h): status 200
// replaces `catalogue` (the body also goes to the debug console); any other status writes the
// body there. The catalogue stays while the load runs, so the chips shown stay too, but when the
// newest load fails (a body that cannot be decoded, no reply too) it goes: the catalogue an
// earlier visit loaded may be out of date, and its form says it could not be loaded. The answer
// of a load sent before the newest changes nothing. `busy` (may be null) is set while the request
// runs; the holder notifies whatever the outcome.
void loadCatalogue(ChangeNotifier *holder,
    std::optional<QList<hotelpermission::Allpermission>> &catalogue, NewestLoad &load, bool *busy,
    crud::Completion done);

// The open-file dialog for one file of any type: a chosen file replaces `photo` (its name goes to
// the debug console) and the holder notifies; a cancel keeps it.
void pickPhoto(ChangeNotifier *holder, QWidget *parent, std::optional<PickedPhoto> &photo);

// Forgets `photo`; the holder notifies when there was one.
void dropPhoto(ChangeNotifier *holder, std::optional<PickedPhoto> &photo);

// Appends "permission_id[0]", "permission_id[1]"... (the ids in order, in decimal) and, when
// `photoPath` is not empty, the file part "photo".
void appendPermissionsAndPhoto(
    MultipartBody &body, const QList<qint64> &permissionIds, const QString &photoPath);

} // namespace staffrequests
