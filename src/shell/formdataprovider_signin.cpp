#include "shell/formdataprovider.h"

#include "core/boxstore.h"
#include "core/console.h"
#include "core/handover.h"
#include "core/registry.h"
#include "core/serviceclient.h"
#include "core/textform.h"
#include "shell/logindata.h"
#include "shell/menutree.h"
#include "ui/appwindow.h"
#include "ui/crud.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/seams.h"

#include <QHash>

using hotelpermission::Allpermission;

namespace {

// A reply value as the sign-in box holds it: the kinds the box can write map one to one; an array
// or an object, which the box cannot hold, is stored as null.
BoxValue boxValueOf(const Json &reply, const char *key)
{
    const auto it = reply.find(key);
    if (it == reply.end())
        return BoxValue::null();
    const Json &v = *it;
    if (v.is_string())
        return BoxValue::text(fromJsonText(v.get_ref<const std::string &>()));
    if (v.is_number_integer() || v.is_number_unsigned()) {
        try {
            return BoxValue::integer(asInt(v));
        } catch (const DecodeError &) {
            return BoxValue::real(v.get<double>());
        }
    }
    if (v.is_number_float())
        return BoxValue::real(v.get<double>());
    if (v.is_boolean())
        return BoxValue::boolean(v.get<bool>());
    return BoxValue::null();
}

// The debug console's line for a request that got no HTTP reply.
QString noReply(const char *what, const ServiceReply &reply)
{
    return QStringLiteral("%1 got no reply: %2").arg(QLatin1String(what), reply.errorString);
}

// The text a user-permission item is compared as: a text character for character, a number in
// decimal (1.0 stays "1.0", as it is written).
QString itemText(const Json &item)
{
    return textForm(item);
}

} // namespace

void FormDataProvider::failSignIn()
{
    signingIn_ = false;
    notifyListeners();
}

// ---- Sign-in ---------------------------------------------------------------------------------

void FormDataProvider::hotel_login(QObject *context, const QString &email, const QString &password,
    std::function<void(const std::optional<Json> &)> done)
{
    // The page is rebuilding anyway (saving its fields); it shows the loading screen from now on.
    signingIn_ = true;

    Json body = Json::object();
    body["email"] = toJsonText(email);
    body["password"] = toJsonText(password);
    const PageRef page(context);
    const auto finish = [page, done](const std::optional<Json> &decoded) {
        if (done && page.alive())
            done(decoded);
    };

    ServiceClient::instance().send(
        ServiceRequest::post(QStringLiteral("/api/hotel-login"), std::move(body), HeaderSet::Json),
        this, [this, email, page, finish](const ServiceReply &reply) {
            // Nothing of the sign-in reply reaches the console as it stands: it carries the new
            // token, and the request carried the password.
            if (reply.networkError) {
                console() << noReply("The sign-in request", reply);
                failSignIn();
                finish(std::nullopt);
                return;
            }
            // A refused sign-in says so on the console whatever its body holds.
            if (!reply.ok())
                console() << "Email of password wrong";
            const std::optional<Json> decoded = reply.json();
            if (!decoded) {
                console() << QStringLiteral("The sign-in reply (status %1, %2 bytes) is not JSON")
                                 .arg(reply.status)
                                 .arg(reply.body.size());
                failSignIn();
                finish(std::nullopt);
                return;
            }
            if (!reply.ok()) {
                failSignIn();
                finish(decoded);
                return;
            }
            if (!replyStatusIs(*decoded, 1)) {
                failSignIn();
                finish(decoded);
                return;
            }

            Box *login = logindata::box();
            if (!login) {
                console() << "The sign-in box is not open; the sign-in cannot be kept";
                failSignIn();
                finish(decoded);
                return;
            }
            login->put(QString::fromLatin1(logindata::email), BoxValue::text(email));
            login->put(QString::fromLatin1(logindata::token), boxValueOf(*decoded, "token"));
            login->put(QString::fromLatin1(logindata::hotel), boxValueOf(*decoded, "hotel"));
            login->put(QString::fromLatin1(logindata::userid), boxValueOf(*decoded, "user_id"));

            std::optional<qint64> userId;
            try {
                userId = optInt(*decoded, "user_id");
            } catch (const DecodeError &) {
            }
            if (!userId) {
                console() << "The sign-in reply's user_id is not an integer";
                failSignIn();
                finish(decoded);
                return;
            }
            // `signingIn` stays up until the permission step ends.
            userPermissionStep(*userId, page);
            notifyListeners();
            finish(decoded);
        });
}

void FormDataProvider::getuserpermission(qint64 userId, QObject *context)
{
    userPermissionStep(userId, PageRef(context));
}

void FormDataProvider::getallpermission(const Json &userPermissions, QObject *context)
{
    allPermissionStep(userPermissions, PageRef(context));
}

void FormDataProvider::userPermissionStep(qint64 userId, const PageRef &page)
{
    ServiceClient::instance().send(
        ServiceRequest::get(QStringLiteral("/api/user-permissions/%1").arg(userId)), this,
        [this, page](const ServiceReply &reply) {
            if (reply.networkError) {
                console() << noReply("The user's permissions request", reply);
                failSignIn();
                return;
            }
            if (!reply.ok()) {
                console() << consoleBody(reply.body);
                failSignIn();
                return;
            }
            const std::optional<Json> ids = reply.json();
            if (!ids || !ids->is_array()) {
                console() << "The user's permissions reply is not a JSON array:"
                          << consoleBody(reply.body);
                failSignIn();
                return;
            }
            allPermissionStep(*ids, page);
            console() << jsonText(*ids);
            notifyListeners();
        });
}

void FormDataProvider::allPermissionStep(const Json &userPermissions, const PageRef &page)
{
    ServiceClient::instance().send(ServiceRequest::get(QStringLiteral("/api/permissions")), this,
        [this, userPermissions, page](const ServiceReply &reply) {
            if (reply.networkError) {
                console() << noReply("The permissions request", reply);
                failSignIn();
                return;
            }
            if (!reply.ok()) {
                console() << consoleBody(reply.body);
                failSignIn();
                return;
            }
            handover::decode(this, reply.body, &hotelpermission::allpermissionFromJson,
                [this, userPermissions, page](
                    std::optional<QList<Allpermission>> all, const QString &error) {
                    permissionsArrived(userPermissions, page, std::move(all), error);
                });
        });
}

void FormDataProvider::permissionsArrived(const Json &userPermissions, const PageRef &page,
    std::optional<QList<Allpermission>> all, const QString &error)
{
    if (!all) {
        console() << "The permissions reply cannot be read:" << error;
        failSignIn();
        return;
    }
    allPermissions_ = std::move(*all);

    // Each item of the user's list grants every permission whose id reads the same; an
    // item given twice is granted twice, one that matches nothing grants nothing.
    granted_.clear();
    if (userPermissions.is_array()) {
        // The permissions by the text of their id, in list order, read once.
        QHash<QString, QList<qsizetype>> byId;
        for (qsizetype i = 0; i < allPermissions_.size(); ++i) {
            if (const auto id = allPermissions_.at(i).id)
                byId[QString::number(*id)].append(i);
        }
        for (const Json &item : userPermissions) {
            for (const qsizetype i : byId.value(itemText(item)))
                granted_.append(allPermissions_.at(i));
        }
    }
    Box *login = logindata::box();
    for (const Allpermission &p : std::as_const(granted_)) {
        console() << p.name.value_or(QStringLiteral("null"));
        if (login)
            login->putAll({{logindata::permissionKey(*p.id), BoxValue::integer(*p.id)}});
    }

    signingIn_ = false;
    const bool pageAlive = page.alive(); // before the frame (and the page) goes
    // The work area opens on the page last open (the slots outlive a sign-out) only when this
    // user's menu reaches it; else on the dashboard. Nobody lands on a page they cannot open.
    const MenuRow &home = MenuTree::dashboard();
    Registry::instance().get<PagecontrollerProvider>()->keepInnerWithin(
        [](const PageDescriptor &p) { return MenuTree::reaches(p, hasPermission); },
        PageDescriptor {home.page, home.argument});
    replaceFrame(QStringLiteral("DashbordPage"));
    if (pageAlive)
        showPlainNotification(QStringLiteral("Login Successfull"));
    notifyListeners();
}

// ---- Token check -----------------------------------------------------------------------------

void FormDataProvider::logincheck(QObject *context, std::function<void(std::optional<bool>)> done)
{
    const PageRef page(context);
    const auto finish = [page, done](std::optional<bool> result) {
        if (done && page.alive())
            done(result);
    };

    const std::optional<QString> sent = logindata::storedToken();
    if (checking_ || !sent) {
        // Nothing to check, or a check already on its way: complete after this call returns, as
        // a request would.
        QMetaObject::invokeMethod(
            this, [finish] { finish(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    checking_ = true;

    ServiceClient::instance().send(ServiceRequest::get(QStringLiteral("/api/api-token")), this,
        [this, sent = *sent, finish](const ServiceReply &reply) {
            checking_ = false;
            const std::optional<QString> current = logindata::storedToken();
            if (!current || *current != sent) {
                // The sign-in this check was about has ended meanwhile.
                finish(std::nullopt);
                return;
            }
            if (reply.ok()) {
                if (reply.bodyText() == *current) {
                    console() << "token mill";
                    finish(true);
                } else {
                    finish(std::nullopt);
                }
                return;
            }
            const std::optional<Json> decoded = reply.json();
            const bool expired = decoded && decoded->is_object() && decoded->contains("message")
                && (*decoded)["message"].is_string()
                && (*decoded)["message"].get_ref<const std::string &>() == "Unauthenticated.";
            if (expired) {
                // This holder is retired with the others; its own listeners are gone with the
                // work frame, so the notification reaches nobody of the next sign-in.
                logindata::endSignIn();
                replaceFrame(QStringLiteral("HomePage"));
                notifyListeners();
                finish(false);
                return;
            }
            console() << (reply.networkError ? noReply("The token check", reply)
                                             : consoleBody(reply.body));
            finish(std::nullopt);
        });
}

// ---- Sign-out --------------------------------------------------------------------------------

void FormDataProvider::logout(QObject *context, std::function<void(bool)> done)
{
    // Listeners are not notified; the work frame covers itself with the loading screen at once,
    // so "Log Out" cannot be pressed again while the request runs.
    signingOut_ = true;
    Q_EMIT signingOutChanged();
    const PageRef page(context);

    ServiceClient::instance().send(ServiceRequest::post(QStringLiteral("/api/hotel-logout"),
                                       std::monostate {}, HeaderSet::AuthOnly),
        this, [this, page, done](const ServiceReply &reply) {
            const bool pageAlive = page.alive();
            const auto end = [&](bool signedOut) {
                signingOut_ = false;
                Q_EMIT signingOutChanged();
                notifyListeners();
                if (done && pageAlive)
                    done(signedOut);
            };
            if (reply.networkError) {
                console() << noReply("The sign-out request", reply);
                end(false);
                return;
            }
            const std::optional<Json> decoded = reply.json();
            if (!decoded) {
                console() << "The sign-out reply is not JSON:" << consoleBody(reply.body);
                // A refusal still says so (the user stays signed in), by its status.
                const QString refused = reply.ok() ? QString() : crud::wordlessOutcomeText(reply);
                if (pageAlive && !refused.isEmpty())
                    showFloatingNotification(refused);
                end(false);
                return;
            }
            if (reply.ok()) {
                if (pageAlive)
                    showFloatingNotification(textFormOf(*decoded, "message"));
                console() << consoleBody(reply.body);
                end(true);
            } else {
                console() << consoleBody(reply.body);
                if (pageAlive)
                    showFloatingNotification(crud::refusalText(reply, *decoded, "errors"));
                end(false);
            }
        });
}

// ---- Hotel logo ------------------------------------------------------------------------------

void FormDataProvider::getprofilelogo()
{
    const std::optional<QString> sent = logindata::storedToken();
    ServiceClient::instance().send(ServiceRequest::get(QStringLiteral("/api/hotel-logo")), this,
        [this, sent](const ServiceReply &reply) {
            if (reply.networkError || !reply.ok()) {
                console() << (reply.networkError ? noReply("The logo request", reply)
                                                 : consoleBody(reply.body));
                notifyListeners();
                return;
            }
            console() << consoleBody(reply.body);
            handover::decode(this, reply.body, &profilelogoFromJson,
                [this, sent](std::optional<Profilelogo> logo, const QString &error) {
                    if (logo) {
                        hotelLogo_ = std::move(logo);
                        // A reply that comes after a sign-out belongs to no sign-in: the cleared
                        // box stays empty.
                        Box *login = logindata::box();
                        if (login && logindata::storedToken() == sent)
                            login->put(QString::fromLatin1(logindata::photo),
                                hotelLogo_->logo ? BoxValue::text(*hotelLogo_->logo)
                                                 : BoxValue::null());
                    } else {
                        console() << "The logo reply cannot be read:" << error;
                    }
                    notifyListeners();
                });
        });
}

void FormDataProvider::profilepicupload(std::function<void()> done)
{
    // The pick is bound to this holder: after a sign-out it is dropped with it.
    const QPointer<FormDataProvider> self(this);
    FileDialogSeam::pick(nullptr, FileDialogSeam::Options {}, [self, done](const QStringList &paths) {
        if (!self)
            return;
        MultipartBody body;
        if (!paths.isEmpty()) {
            body.files.append(FilePart {QStringLiteral("logo"), paths.first()});
            self->notifyListeners();
        } else {
            console() << "image not select";
        }
        ServiceClient::instance().send(ServiceRequest::post(QStringLiteral("/api/hotel-logo"),
                                           std::move(body), HeaderSet::TokenMultipart),
            self, [done](const ServiceReply &reply) {
                if (reply.networkError) {
                    // Nothing reached the service, or nothing came back: the logo is what it
                    // was, so there is nothing new to fetch.
                    console() << noReply("The logo upload", reply);
                    return;
                }
                console() << consoleBody(reply.body);
                if (done)
                    done();
            });
    });
}
