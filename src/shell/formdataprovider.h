#pragma once

#include "core/changenotifier.h"
#include "core/requesttickets.h"
#include "core/json.h"
#include "hotel/records/allpermission.h"
#include "shell/profilelogo.h"
// The sign-up's records.
#include "hotel/records/allservicestype.h"
#include "shell/division.h"
#include "shell/distric.h"
#include "shell/hoteltype.h"
#include "shell/hoteluserroles.h"
#include "shell/upozila.h"
#include <QStringList>
#include <memory>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

struct ServiceReply;

// The sign-in and sign-up state holder. Its busy flags are read by the frames: while `signingIn`
// is set the sign-in area shows the loading screen; while the sign-out flag is set the work frame
// does. `context` arguments are the pages that started an operation: what an operation does to a
// page (its `done` callback, a notification tied to it) is dropped when the page is gone, while the
// holder's own state, the sign-in box and the window's frame are always updated. A null `context`
// binds those effects to the holder (they always happen).
//
// Every path of every operation (no connection, a timeout, a reply that is not JSON or has the
// wrong shape) clears the busy flag it set and notifies; failures go to the debug console, which
// never receives the token or a password.
class FormDataProvider : public ChangeNotifier {
    Q_OBJECT
public:
    FormDataProvider();

    bool signingIn() const { return signingIn_; }
    bool signingOut() const { return signingOut_; }
    // The sign-up wizard's list requests share `signingIn` with the sign-in.
    void setSigningIn(bool on) { signingIn_ = on; }

    // ---- Sign-in -------------------------------------------------------------------------
    // Signs in with the user name as typed and the password (POST /api/hotel-login, no token).
    // Sets `signingIn` without notifying. On status 200 with "status" 1 it writes "email",
    // "token", "hotel" and "userid" into the sign-in box and starts the permission step, which
    // ends the sign-in; any other outcome clears `signingIn` and notifies. `done` gets the decoded
    // reply (no value when there was none or it was not JSON).
    void hotel_login(QObject *context, const QString &email, const QString &password,
                     std::function<void(const std::optional<Json> &)> done = {});
    // The permission step that ends a successful sign-in: the user's permission ids
    // (GET /api/user-permissions/<userId>), then the catalogue (GET /api/permissions); each
    // granted permission becomes a box entry, then the frame becomes DashbordPage and
    // "Login Successfull" is shown.
    void getuserpermission(qint64 userId, QObject *context);
    void getallpermission(const Json &userPermissions, QObject *context);

    // The token check (GET /api/api-token): true when the service answers with the stored token
    // itself, false when it answers "Unauthenticated." (the sign-in box is then cleared and
    // HomePage shown), no value otherwise. One check runs at a time; a call made while one runs,
    // or while the box holds no token, sends nothing and completes with no value. A reply that
    // arrives after the stored token changed (signed out, or in again) is about a sign-in that has
    // ended and changes nothing. Notifies only when it ends the sign-in.
    void logincheck(QObject *context, std::function<void(std::optional<bool>)> done = {});
    // Sign-out (POST /api/hotel-logout): true on status 200. Shows the reply's "message" (200) or
    // "errors" (other statuses) in a floating notification. The caller ends the sign-in
    // (logindata::endSignIn) and shows HomePage on true; this leaves the box alone. The sign-out
    // flag goes up without notifying the listeners; signingOutChanged() tells the work frame.
    void logout(QObject *context, std::function<void(bool)> done = {});
    // Fetches the logo's address (GET /api/hotel-logo) into hotelLogo() and the box's "photo".
    void getprofilelogo();
    // Asks for a picture file and uploads it as the hotel's logo (multipart part "logo"); without
    // a choice the request goes out without a file part. `done` runs when the service answered,
    // whatever the status (hold the caller in a QPointer); an upload that got no reply (refused,
    // dropped, timed out) ends without it, as the logo has not changed.
    void profilepicupload(std::function<void()> done = {});

    const std::optional<Profilelogo> &hotelLogo() const { return hotelLogo_; }
    const QList<hotelpermission::Allpermission> &allPermissions() const { return allPermissions_; }
    const QList<hotelpermission::Allpermission> &grantedPermissions() const { return granted_; }

    // Whether a decoded sign-in reply is a JSON object whose "status" is the number `n`
    // (the text "1" is not the number 1).
    static bool replyStatusIs(const Json &reply, int n);

Q_SIGNALS:
    // The sign-out flag went up or down (the work frame's loading screen follows it).
    void signingOutChanged();

public:

    // ---- Sign-up ----
    // The sign-up wizard's look-up lists, its choices and its request. None of these requests
    // carries a token. While the first lists load `signingIn` is set and the wizard shows only its
    // spinner; every way a list request can end (another status, no reply, a reply that cannot be
    // read) brings it down again. The holder keeps its lists, the logo and the terms tick for the
    // whole run.

    // A service type of the catalogue. Records are told apart by identity, not by their fields.
    using ServiceRef = std::shared_ptr<const hotelservices::Allservicestype>;

    // What the wizard sends. Values marked optional in the request travel as the empty text when
    // absent; the others must be present.
    struct RegistationForm {
        std::optional<QString> name, email, mobile, fax, map, website, roadhouse, zipcode;
        std::optional<QString> divisionid, districtid, upozilaid; // decimal text
        std::optional<QString> floor, star, about, username, password, passwordConfirmation;
        std::optional<QString> room, minRate, maxRate, userRole;
        std::optional<QString> minimumStay, security, onSiteStaff, houseKeeping,
            houseKeepingFrequency, frontDesk, extraPeople, cancellation;
        std::optional<QString> type; // the hotel type of the first page
    };

    // The chain that the wizard starts when it opens: hotel types (sets `signingIn`), then the
    // roles, then the divisions and the services side by side; the first of these two to arrive
    // clears `signingIn`.
    void hoteltype();
    void gethoteluserroles();
    void getdivision();
    void getallservicestype();
    // The lists below a picked place (GET /api/districts/<id>, /api/upozilas/<id>). A reply that
    // belongs to a pick the user has since replaced is dropped (see pickdivision).
    void getdistrice(qint64 divisionId);
    void getupozila(qint64 districtId);
    // A pick in the place cascade: asks for the lists below the records picked (the one row
    // picked, none for a row without an id). The requests of one pick all count as current;
    // replies to earlier picks are dropped from now on.
    void pickdivision(const QList<qint64> &divisionIds);
    void pickdistrict(const QList<qint64> &districtIds);
    // The service's terms record; read and not used further.
    void gethoteltearms();

    void checkbox(bool value);
    void customserviceadd(const ServiceRef &service);
    // Removes the first occurrence of that very record.
    void customserviceremove(const ServiceRef &service);
    // The wizard opens with no service ticked: selections of an earlier opening are dropped.
    void resetselectedservices();
    // Asks for one file of any type as the logo; a cancelled dialog changes nothing.
    void registationpicupload();
    // The sign-up (POST /api/hotel-registration, multipart): the form's fields in order, one
    // "service_id[i]" per chosen service, then the file "logo". `done` gets true on status 200
    // ("Account Created Successfull" is shown) and false otherwise (the reply's "errors" are
    // shown). Nothing is sent without a logo or with a required value absent: the user is told
    // and `done` gets false. `done` and the notifications are dropped when `context` is gone.
    void registation(QObject *context, const RegistationForm &form,
                     const QList<ServiceRef> &services, const std::optional<QString> &logoPath,
                     std::function<void(bool)> done = {});

    bool termsAccepted() const { return termsAccepted_; }
    const QList<signup::HotelType> &hotelTypes() const { return hotelTypes_; }
    const QStringList &hotelTypeNames() const { return hotelTypeNames_; }
    const std::optional<signup::HotelUserroles> &userRoles() const { return userRoles_; }
    // Whether a list the wizard offers (hotel types, roles, divisions, services) failed in the
    // chain started last: the wizard then says so instead of offering empty choices.
    bool signupListsFailed() const { return signupListsFailed_; }
    // The records the wizard's lists on hand left out because they could not be read (each
    // list's newest reply; the chain started last): the wizard counts them on its line.
    int signupRecordsLeftOut() const;
    const QList<signup::Division> &divisions() const { return divisions_; }
    const QList<signup::Distric> &districts() const { return districts_; }
    const QList<signup::Upozila> &upozilas() const { return upozilas_; }
    const QList<ServiceRef> &allServices() const { return allServices_; }
    const QList<ServiceRef> &selectedServices() const { return selectedServices_; }
    bool isServiceSelected(const ServiceRef &service) const
    {
        return selectedServices_.contains(service);
    }
    // The picked logo's path and file name.
    const std::optional<QString> &logoFile() const { return logoFile_; }
    const std::optional<QString> &logoFileName() const { return logoFileName_; }

private:
    // The page an operation was started from.
    struct PageRef {
        QPointer<QObject> page;
        bool bound = false;
        explicit PageRef(QObject *context = nullptr) : page(context), bound(context != nullptr) {}
        bool alive() const { return !bound || page; }
    };

    void failSignIn();
    void userPermissionStep(qint64 userId, const PageRef &page);
    void allPermissionStep(const Json &userPermissions, const PageRef &page);
    // The permission catalogue has been decoded (or not): grant the user's and sign in.
    void permissionsArrived(const Json &userPermissions, const PageRef &page,
        std::optional<QList<hotelpermission::Allpermission>> all, const QString &error);

    bool signingIn_ = false;
    bool signingOut_ = false;
    bool checking_ = false;
    std::optional<Profilelogo> hotelLogo_;
    QList<hotelpermission::Allpermission> allPermissions_;
    QList<hotelpermission::Allpermission> granted_;

    // ---- Sign-up state ----
    // Brings `signingIn` down when the sign-up's lists put it up; a sign-in that set it meanwhile
    // keeps it.
    void endSignupLoading();
    void signupListFailed(const QString &what, const ServiceReply &reply);

    bool termsAccepted_ = false;
    bool signupLoading_ = false; // `signingIn` is up because of the sign-up's lists
    bool signupListsFailed_ = false;
    // One ticket per pick, shared by the requests it makes: the district replies carry their
    // division pick's, the upazila replies their district pick's.
    RequestTickets<> pickTickets_;
    RequestTickets<>::Ticket divisionPick_;
    RequestTickets<>::Ticket districtPick_;
    // What each list's newest reply left out, by list (read while that reply is taken).
    QHash<QString, int> signupLeftOut_;
    QList<signup::HotelType> hotelTypes_;
    QStringList hotelTypeNames_;
    std::optional<signup::HotelUserroles> userRoles_;
    QList<signup::Division> divisions_;
    QList<signup::Distric> districts_;
    QList<signup::Upozila> upozilas_;
    QList<ServiceRef> allServices_;
    QList<ServiceRef> selectedServices_;
    std::optional<QString> logoFile_;
    std::optional<QString> logoFileName_;
};
