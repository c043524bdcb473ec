#pragma once

#include "core/changenotifier.h"
#include "core/newestload.h"
#include "hotel/records/allpermission.h"
#include "hotel/staffrequests.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// The new-user form's holder: its permission catalogue, the create, and the photo picked there.
class NewuserProvider : public ChangeNotifier {
    Q_OBJECT
public:
    using PickedPhoto = staffrequests::PickedPhoto;

    NewuserProvider() = default;

    // True while getallparmission runs.
    bool busy() const { return busy_; }
    // Absent until a load succeeds, and after the newest load failed.
    const std::optional<QList<hotelpermission::Allpermission>> &permissions() const
    {
        return permissions_;
    }
    const std::optional<PickedPhoto> &pickedPhoto() const { return photo_; }
    QString pickedPhotoPath() const { return photo_ ? photo_->path : QString(); }

    // GET /api/permissions (JSON content type, staffrequests::loadCatalogue) with the busy flag
    // set. Status 200 replaces the catalogue, a failure of the newest load drops it; the body goes
    // to the debug console in every case; the flag is cleared and the holder notifies whatever the
    // outcome.
    void getallparmission(crud::Completion done = {});
    // POST /api/users, multipart: "name", "email", "phone", "address", "password",
    // "password_confirmation" (as typed), "permission_id[k]" per id in order, then the file part
    // "photo" when `photoPath` is not "". The body goes to the debug console (secrets masked);
    // status 200 shows the plain notification "Successfull" on `page`, any other status the text
    // of the reply's "errors"; the holder notifies and the operation completes with true on
    // status 200 only. A reply that cannot be read, or no reply, shows nothing, does not notify
    // and completes with false.
    void creatednewuser(const QString &address, const QString &passwordConfirmation, QWidget *page,
        const QString &email, const QString &name, const QList<qint64> &permissionIds,
        const QString &password, const QString &phone, const QString &photoPath,
        crud::Completion done = {});
    void userphotopickergallary(QWidget *parent);
    // Forgets the picked photo (the form opens with none). Notifies when there was one.
    void droppickedphoto();

private:
    bool busy_ = false;
    std::optional<QList<hotelpermission::Allpermission>> permissions_;
    NewestLoad permissionsLoad_;
    std::optional<PickedPhoto> photo_;
};
