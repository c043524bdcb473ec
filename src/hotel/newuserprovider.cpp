/*
 * Runs the requests of the new-user form and holds what they bring: the permission catalogue and
 * the picked photo, both handled by the staffrequests helpers. The create does not touch the
 * stored photo, so it stays picked after a save until it is dropped or another is picked.
 */
#include "hotel/newuserprovider.h"

#include "ui/notifications.h"

#include <QPointer>
#include <QWidget>

void NewuserProvider::getallparmission(crud::Completion done)
{
    staffrequests::loadCatalogue(this, permissions_, permissionsLoad_, &busy_, std::move(done));
}

void NewuserProvider::creatednewuser(const QString &address, const QString &passwordConfirmation,
    QWidget *page, const QString &email, const QString &name, const QList<qint64> &permissionIds,
    const QString &password, const QString &phone, const QString &photoPath, crud::Completion done)
{
    MultipartBody body;
    body.fields = {
        {QStringLiteral("name"), name},
        {QStringLiteral("email"), email},
        {QStringLiteral("phone"), phone},
        {QStringLiteral("address"), address},
        {QStringLiteral("password"), password},
        {QStringLiteral("password_confirmation"), passwordConfirmation},
    };
    staffrequests::appendPermissionsAndPhoto(body, permissionIds, photoPath);
    crud::Rules rules;
    // The completion below shows the success text itself, so the report covers errors only.
    rules.report = crud::Report::ErrorsOnly;
    rules.plainNotification = true;
    rules.console = crud::Console::Always;
    rules.notifyWhenUnreadable = false;
    // The page may be destroyed before the reply arrives; the QPointer then reads null and the
    // notification is skipped, while done still gets the outcome.
    crud::send(ServiceRequest::post(QStringLiteral("/api/users"), body, HeaderSet::TokenMultipart),
        this, rules, page, {}, [page = QPointer<QWidget>(page), done = std::move(done)](bool ok) {
            if (ok && page)
                showPlainNotification(QStringLiteral("Successfull"));
            if (done)
                done(ok);
        });
}

void NewuserProvider::userphotopickergallary(QWidget *parent)
{
    staffrequests::pickPhoto(this, parent, photo_);
}

void NewuserProvider::droppickedphoto()
{
    staffrequests::dropPhoto(this, photo_);
}
