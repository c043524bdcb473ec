#pragma once

#include "core/changenotifier.h"
#include "core/heldrecord.h"
#include "core/newestload.h"
#include "hotel/alluser.h"
#include "hotel/records/allpermission.h"
#include "hotel/staffrequests.h"
#include "hotel/user.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// The staff users: the user list, the permission catalogue of the edit page, one fetched user,
// the update, the delete, and the photo picked on an edit page. GET and DELETE requests carry the
// JSON content type besides Accept and Authorization.
//
// A list that never loaded is absent, not empty. A successful load replaces what it loaded; a
// failed one (any other status, a body that cannot be decoded, no reply) keeps it. The fetched
// user is the answer to the newest fetch only (core/heldrecord.h).
class AllusersProvider : public ChangeNotifier {
    Q_OBJECT
public:
    using PickedPhoto = staffrequests::PickedPhoto;

    AllusersProvider() = default;

    // True while getsingleuser runs.
    bool busy() const { return busy_; }
    const std::optional<QList<alluser::Alluser>> &users() const { return users_; }
    // The permission catalogue; absent until a load succeeds, and after the newest load failed.
    const std::optional<QList<hotelpermission::Allpermission>> &permissions() const
    {
        return permissions_;
    }
    // The user the newest getsingleuser fetched when it is the user `id` (asked for that id, and
    // not naming another), else null, also while it runs and after it failed: an edit page never
    // shows or sends what another visit fetched.
    const user::User *userFor(qint64 id) const;
    const std::optional<PickedPhoto> &pickedPhoto() const { return photo_; }
    // The picked photo's path, "" when none.
    QString pickedPhotoPath() const { return photo_ ? photo_->path : QString(); }

    // GET /api/users. Status 200 replaces the user list; otherwise the body goes to the debug
    // console. Notifies in every case.
    void getalluser(crud::Completion done = {});
    // GET /api/permissions (staffrequests::loadCatalogue). Status 200 replaces the catalogue, a
    // failure of the newest load drops it; the body goes to the debug console in every case.
    // Notifies in every case.
    void getallparmission(crud::Completion done = {});
    // GET /api/users/<id> with the busy flag set. The user fetched before goes at once; status 200
    // keeps the fetched user; otherwise the body goes to the debug console. The flag is cleared
    // and the holder notifies whatever the outcome.
    void getsingleuser(qint64 id, crud::Completion done = {});
    // POST /api/users/<id>, multipart: "name", "email", "phone", "address", "_method" = "put",
    // "permission_id[k]" per id in order, then the file part "photo" when `photoPath` is not "".
    // The body goes to the debug console; the page's own `words` follow the outcome
    // (crud::OwnWords); notifies; completes with true on status 200 only ("user update
    // unsuccessfull" goes to the console otherwise).
    void userupdate(const QString &address, const QString &email, qint64 id, const QString &name,
        const QList<qint64> &permissionIds, const QString &phone, const QString &photoPath,
        const crud::OwnWords &words, crud::Completion done = {});
    // DELETE /api/users/<id>. A refusal shows the text of the reply's "errors" on `page` (a
    // success shows nothing). Does not notify; completes whatever the outcome, so that the list
    // reloads.
    void userdelete(qint64 id, QWidget *page, crud::Completion done = {});
    // The open-file dialog for the user's photo: a chosen file replaces the picked photo and the
    // holder notifies; a cancel keeps it ("image not select" to the console).
    void userphotopickergallary(QWidget *parent);
    // Forgets the picked photo (an edit page opens with none, so that a photo picked for one
    // user never goes with another). Notifies when there was one.
    void droppickedphoto();

private:
    bool busy_ = false;
    std::optional<QList<alluser::Alluser>> users_;
    std::optional<QList<hotelpermission::Allpermission>> permissions_;
    NewestLoad permissionsLoad_;
    HeldRecord<user::User> fetched_;
    std::optional<PickedPhoto> photo_;
};
