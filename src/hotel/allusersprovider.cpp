/*
 * Talks to the staff user service and keeps what comes back for the list and edit pages. The user
 * requests go through crud::send, with rules that choose the console output, the busy flag and the
 * notification; where a reply is stored, a callback decodes it and returns whether it could be
 * read. The catalogue and the photo are left to staffrequests, which gets this object's own fields
 * to work on.
 */
#include "hotel/allusersprovider.h"

#include "core/console.h"

namespace {

const QString usersPath = QStringLiteral("/api/users");

QString userPath(qint64 id)
{
    return usersPath + QLatin1Char('/') + QString::number(id);
}

} // namespace

// A reply fetched for id 7 that names user 9 gives null; one that names no id is accepted, as
// recordFor has already matched the id asked for.
const user::User *AllusersProvider::userFor(qint64 id) const
{
    const user::User *fetched = fetched_.recordFor(id);
    if (fetched && fetched->user.id && *fetched->user.id != id)
        return nullptr;
    return fetched;
}

void AllusersProvider::getalluser(crud::Completion done)
{
    crud::send(
        ServiceRequest::get(usersPath, HeaderSet::TokenJson), this, crud::Rules {}, nullptr,
        [this](const QByteArray &body, QString *error) {
            auto list = alluser::alluserFromJson(body, error);
            // Leaving before the assignment keeps the earlier list when the body cannot be
            // decoded.
            if (!list)
                return false;
            users_ = std::move(*list);
            return true;
        },
        std::move(done));
}

void AllusersProvider::getallparmission(crud::Completion done)
{
    // permissionsLoad_ goes along with the catalogue so that an older load ending late can be told
    // from the newest one.
    staffrequests::loadCatalogue(this, permissions_, permissionsLoad_, nullptr, std::move(done));
}

void AllusersProvider::getsingleuser(qint64 id, crud::Completion done)
{
    // Asking comes before sending: it drops the user fetched earlier, and its ticket lets keep()
    // pass over a reply that a later fetch has overtaken.
    const auto ticket = fetched_.ask(id);
    crud::Rules rules;
    rules.busy = &busy_;
    crud::send(
        ServiceRequest::get(userPath(id), HeaderSet::TokenJson), this, rules, nullptr,
        [this, ticket](const QByteArray &body, QString *error) {
            auto fetched = user::userFromJson(body, error);
            if (!fetched)
                return false;
            fetched_.keep(ticket, std::move(*fetched));
            return true;
        },
        std::move(done));
}

void AllusersProvider::userupdate(const QString &address, const QString &email, qint64 id,
    const QString &name, const QList<qint64> &permissionIds, const QString &phone,
    const QString &photoPath, const crud::OwnWords &words, crud::Completion done)
{
    MultipartBody body;
    body.fields = {
        {QStringLiteral("name"), name},
        {QStringLiteral("email"), email},
        {QStringLiteral("phone"), phone},
        {QStringLiteral("address"), address},
        crud::putMethod(),
    };
    // Must follow the assignment above, which would replace any fields already appended.
    staffrequests::appendPermissionsAndPhoto(body, permissionIds, photoPath);
    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.ownWords = words;
    crud::send(ServiceRequest::post(userPath(id), body, HeaderSet::TokenMultipart), this, rules,
        nullptr, {}, [done = std::move(done)](bool ok) {
            if (!ok)
                console() << "user update unsuccessfull";
            // done may be empty, which is its default in the header, so it is tested before the
            // call.
            if (done)
                done(ok);
        });
}

// The deleted user stays in users_, since nothing here removes it; the list changes only once a
// later getalluser succeeds.
void AllusersProvider::userdelete(qint64 id, QWidget *page, crud::Completion done)
{
    crud::Rules rules;
    rules.report = crud::Report::ErrorsOnly;
    rules.console = crud::Console::Never;
    rules.notify = crud::Notify::Never;
    crud::send(ServiceRequest::del(userPath(id), HeaderSet::TokenJson), this, rules, page, {},
        [done = std::move(done)](bool ok) {
            console() << (ok ? "user deletect successfull" : "user not delete");
            if (done)
                done(ok);
        });
}

void AllusersProvider::userphotopickergallary(QWidget *parent)
{
    staffrequests::pickPhoto(this, parent, photo_);
}

void AllusersProvider::droppickedphoto()
{
    staffrequests::dropPhoto(this, photo_);
}
