/*
 * Loads the choice lists of the hotel sign-up, holds what the user picks from them and sends the
 * finished registration as one multipart request. hoteltype starts a chain: hotel types, then user
 * roles, then divisions and services side by side, with each step started from the decoded reply
 * before it. Districts and upazilas are fetched per pick, under tickets that let a late list for
 * an earlier pick be dropped. While the chain runs, signupLoading_ records that the signing-in
 * flag was raised here, and the first end or failure lowers both. registation takes its form,
 * services and logo as arguments and does not read the stored choices.
 */
#include "shell/formdataprovider.h"

#include "core/console.h"
#include "core/handover.h"
#include "core/json.h"
#include "core/serviceclient.h"
#include "core/textform.h"
#include "shell/hoteltearmspolicy.h"
#include "ui/crud.h"
#include "ui/notifications.h"
#include "ui/seams.h"

#include <QFileInfo>

using hotelservices::Allservicestype;

namespace {

// The debug console's line for a request that got no HTTP reply.
QString noReply(const QString &what, const ServiceReply &reply)
{
    // Both values go in through one arg call, so a "%1" or "%2" that happens to stand in the error
    // text is left as it is and not filled in.
    return QStringLiteral("%1 got no reply: %2").arg(what, reply.errorString);
}

// The required values of the sign-up with the names the wizard shows them under; the request is
// not sent while one of them is absent.
QStringList missingEntries(const FormDataProvider::RegistationForm &f)
{
    // Each row points at the form's own optional, so nothing is copied and the table must not
    // outlive f. registation dereferences these same sixteen values without a further check, so a
    // field sent there with * needs a row here. The order of the rows is the order in which the
    // user reads the missing names.
    const QList<QPair<const std::optional<QString> *, const char *>> required = {
        {&f.name, "Official business name"},
        {&f.email, "Your Email"},
        {&f.mobile, "Mobile"},
        {&f.divisionid, "Division"},
        {&f.districtid, "District"},
        {&f.upozilaid, "Upozila"},
        {&f.floor, "Total floor"},
        {&f.star, "Star rating"},
        {&f.username, "Username"},
        {&f.password, "Your Password"},
        {&f.passwordConfirmation, "Retype Your Password"},
        {&f.room, "Total number of rooms & suites"},
        {&f.minRate, "Price range (per night)"},
        {&f.maxRate, "Max"},
        {&f.userRole, "What is your role at this business?"},
        {&f.type, "Hotel type"},
    };
    QStringList missing;
    // Absent means that the optional holds nothing; an empty text counts as given. With name set
    // to "" and email not set, the result is just "Your Email".
    for (const auto &[value, label] : required) {
        if (!*value)
            missing.append(QString::fromLatin1(label));
    }
    return missing;
}

} // namespace

// Lowers the signing-in flag only if the sign-up lists raised it. The chain can end in several
// places, so a second call has to be harmless: it finds signupLoading_ down and returns without
// touching a flag that a sign-in may have raised since.
void FormDataProvider::endSignupLoading()
{
    if (!signupLoading_)
        return;
    signupLoading_ = false;
    setSigningIn(false);
}

// Shared ending for a look-up request that did not succeed. The callers test just reply.ok(), so
// the split between no reply at all and a refusal with a body is made here. Listeners are told
// last, when the failure mark is set and the spinner flag is down.
void FormDataProvider::signupListFailed(const QString &what, const ServiceReply &reply)
{
    console() << (reply.networkError ? noReply(what, reply) : consoleBody(reply.body));
    signupListsFailed_ = true;
    // The wizard and the sign-in page show only a spinner while the flag is up.
    endSignupLoading();
    notifyListeners();
}

// ---- Look-up lists ---------------------------------------------------------------------------

int FormDataProvider::signupRecordsLeftOut() const
{
    // Each list keeps its own entry, which a reload overwrites instead of adding to. With 2 under
    // "hotel types" and 1 under "divisions" the sum is 3; if the divisions then load again with
    // none left out, it is 2.
    int count = 0;
    for (int leftOut : signupLeftOut_)
        count += leftOut;
    return count;
}

// Starts the whole load and clears what an earlier run left: the failure mark and the counts of
// records left out. Both loading flags go up before the request is sent, because endSignupLoading
// does nothing unless signupLoading_ is set.
void FormDataProvider::hoteltype()
{
    setSigningIn(true);
    signupLoading_ = true;
    signupListsFailed_ = false;
    signupLeftOut_.clear();
    ServiceClient::instance().send(
        ServiceRequest::get(QStringLiteral("/api/hotel-types"), HeaderSet::None), this,
        [this](const ServiceReply &reply) {
            if (!reply.ok()) {
                signupListFailed(QStringLiteral("The hotel types request"), reply);
                return;
            }
            // The body is copied into the callback because the error line below prints it, and the
            // callback should not depend on the reply object still being there.
            handover::decode(this, reply.body, &signup::hotelTypeFromJson,
                [this, body = reply.body](
                    std::optional<QList<signup::HotelType>> types, QString error) {
                    if (types) {
                        // One type without a name rejects the whole list, since the names are read
                        // below without a check. The reset destroys the list being walked, so the
                        // loop has to break right after it, and the error text is replaced to give
                        // the console the real reason.
                        for (const signup::HotelType &t : std::as_const(*types)) {
                            if (!t.name) {
                                error = QStringLiteral("a hotel type has no name");
                                types.reset();
                                break;
                            }
                        }
                    }
                    if (!types) {
                        console() << "The hotel types cannot be read:" << error
                                  << consoleBody(body);
                        endSignupLoading();
                        notifyListeners();
                        return;
                    }
                    hotelTypes_ = std::move(*types);
                    signupLeftOut_[QStringLiteral("hotel types")] = recordsLeftOut();
                    // Names are rebuilt in the order of hotelTypes_, so the same index means the
                    // same type in both lists. Change one and the other has to follow.
                    hotelTypeNames_.clear();
                    for (const signup::HotelType &t : std::as_const(hotelTypes_))
                        hotelTypeNames_.append(*t.name);
                    // The next link of the chain. The loading flags stay up here; a later step
                    // lowers them.
                    gethoteluserroles();
                    notifyListeners();
                });
        });
}

// Second link of the chain, reached once the hotel types are stored. Success leaves the loading
// flags up for the two requests it starts; a failed request or an unreadable reply ends the
// loading here, and divisions and services are then not asked for.
void FormDataProvider::gethoteluserroles()
{
    ServiceClient::instance().send(
        ServiceRequest::get(QStringLiteral("/api/hotel-user-roles"), HeaderSet::AcceptOnly), this,
        [this](const ServiceReply &reply) {
            if (!reply.ok()) {
                signupListFailed(QStringLiteral("The user roles request"), reply);
                return;
            }
            handover::decode(this, reply.body, &signup::hotelUserrolesFromJson,
                [this](std::optional<signup::HotelUserroles> roles, const QString &error) {
                    if (!roles) {
                        console() << "The user roles cannot be read:" << error;
                        endSignupLoading();
                        notifyListeners();
                        return;
                    }
                    userRoles_ = std::move(roles);
                    signupLeftOut_[QStringLiteral("roles")] = recordsLeftOut();
                    // These two requests run side by side and may be answered in either order, so
                    // neither callback may rely on the other's list being filled.
                    getdivision();
                    getallservicestype();
                    notifyListeners();
                });
        });
}

void FormDataProvider::getdivision()
{
    ServiceClient::instance().send(
        ServiceRequest::get(QStringLiteral("/api/divisions"), HeaderSet::AcceptOnly), this,
        [this](const ServiceReply &reply) {
            if (!reply.ok()) {
                signupListFailed(QStringLiteral("The divisions request"), reply);
                return;
            }
            handover::decode(this, reply.body, &signup::divisionFromJson,
                [this](std::optional<QList<signup::Division>> list, const QString &error) {
                    if (list) {
                        divisions_ = std::move(*list);
                        signupLeftOut_[QStringLiteral("divisions")] = recordsLeftOut();
                    } else {
                        console() << "The divisions cannot be read:" << error;
                        // An unreadable list came with a successful reply and so never passed
                        // through signupListFailed; the failure mark has to be set here.
                        signupListsFailed_ = true;
                    }
                    // Reached for a good and for an unreadable list alike, so that a decoding
                    // error cannot leave the spinner up.
                    endSignupLoading();
                    notifyListeners();
                });
        });
}

// Raises the loading flags itself, so it also shows the spinner when it is called outside the
// chain. Within the chain they are already up and setting them again changes nothing.
void FormDataProvider::getallservicestype()
{
    setSigningIn(true);
    signupLoading_ = true;
    ServiceClient::instance().send(
        ServiceRequest::get(QStringLiteral("/api/service"), HeaderSet::Json), this,
        [this](const ServiceReply &reply) {
            if (!reply.ok()) {
                signupListFailed(QStringLiteral("The services request"), reply);
                return;
            }
            handover::decode(this, reply.body, &hotelservices::allservicestypeFromJson,
                [this](std::optional<QList<Allservicestype>> list, const QString &error) {
                    if (list) {
                        // The old list is dropped only once the new one has been decoded, so a
                        // failed reload keeps the services that were there.
                        allServices_.clear();
                        signupLeftOut_[QStringLiteral("services")] = recordsLeftOut();
                        // The loop variable is not const so that each record can be moved into its
                        // shared object; the decoded list is left with emptied records and must
                        // not be read afterwards.
                        for (Allservicestype &s : *list)
                            allServices_.append(
                                std::make_shared<const Allservicestype>(std::move(s)));
                    } else {
                        console() << "The services cannot be read:" << error;
                        signupListsFailed_ = true;
                    }
                    endSignupLoading();
                    notifyListeners();
                });
        });
}

// Takes one ticket for the whole pick before any request goes out, and getdistrice then reuses it.
// For ids 3 and 7 both replies count as current, and each replaces districts_, so the one handled
// last stays. An empty pick sends nothing but still makes earlier replies out of date.
void FormDataProvider::pickdivision(const QList<qint64> &divisionIds)
{
    divisionPick_ = pickTickets_.take(QStringLiteral("districts"));
    for (qint64 id : divisionIds)
        getdistrice(id);
}

// Works as pickdivision does, with the tickets kept under "upazilas", so a new district pick does
// not make a pending district list out of date.
void FormDataProvider::pickdistrict(const QList<qint64> &districtIds)
{
    districtPick_ = pickTickets_.take(QStringLiteral("upazilas"));
    for (qint64 id : districtIds)
        getupozila(id);
}

void FormDataProvider::getdistrice(qint64 divisionId)
{
    if (!pickTickets_.isNewest(divisionPick_)) // asked for without a pick: it counts as one
        divisionPick_ = pickTickets_.take(QStringLiteral("districts"));
    // The ticket is copied now and travels with the request. Reading divisionPick_ when the reply
    // comes would give the newest pick, and an old list would then pass as current.
    const auto pick = divisionPick_;
    ServiceClient::instance().send(
        ServiceRequest::get(
            QStringLiteral("/api/districts/%1").arg(divisionId), HeaderSet::AcceptOnly),
        this, [this, pick](const ServiceReply &reply) {
            if (!reply.ok()) {
                signupListFailed(QStringLiteral("The districts request"), reply);
                return;
            }
            handover::decode(this, reply.body, &signup::districFromJson,
                [this, pick](std::optional<QList<signup::Distric>> list, const QString &error) {
                    if (!list) {
                        console() << "The districts cannot be read:" << error;
                        endSignupLoading();
                        notifyListeners();
                        return;
                    }
                    // The ticket is compared after decoding, right before the list is stored, so a
                    // pick made while the reply was being decoded counts too. Nothing has changed
                    // when a list is dropped, hence no notification.
                    if (!pickTickets_.isNewest(pick)) {
                        // Another division has been picked since: this list is not the one on
                        // show.
                        console() << "A district list for an earlier division was dropped";
                        return;
                    }
                    districts_ = std::move(*list);
                    signupLeftOut_[QStringLiteral("districts")] = recordsLeftOut();
                    notifyListeners();
                });
        });
}

void FormDataProvider::getupozila(qint64 districtId)
{
    if (!pickTickets_.isNewest(districtPick_)) // asked for without a pick: it counts as one
        districtPick_ = pickTickets_.take(QStringLiteral("upazilas"));
    // Copied for the same reason as in getdistrice: the reply must be measured against the pick it
    // was asked for, not the one in force when it arrives.
    const auto pick = districtPick_;
    ServiceClient::instance().send(
        ServiceRequest::get(
            QStringLiteral("/api/upozilas/%1").arg(districtId), HeaderSet::AcceptOnly),
        this, [this, pick](const ServiceReply &reply) {
            if (!reply.ok()) {
                signupListFailed(QStringLiteral("The upazilas request"), reply);
                return;
            }
            handover::decode(this, reply.body, &signup::upozilaFromJson,
                [this, pick](std::optional<QList<signup::Upozila>> list, const QString &error) {
                    if (!list) {
                        console() << "The upazilas cannot be read:" << error;
                        endSignupLoading();
                        notifyListeners();
                        return;
                    }
                    // Stands before the ticket check, so every upazila list that can be read asks
                    // for the terms, including one that is then dropped as out of date.
                    gethoteltearms();
                    if (!pickTickets_.isNewest(pick)) {
                        console() << "An upazila list for an earlier district was dropped";
                        return;
                    }
                    upozilas_ = std::move(*list);
                    signupLeftOut_[QStringLiteral("upazilas")] = recordsLeftOut();
                    notifyListeners();
                });
        });
}

// The decoded record is stored nowhere, and an unreadable one is just logged. A failed request,
// however, goes through signupListFailed and marks the sign-up lists as failed.
void FormDataProvider::gethoteltearms()
{
    ServiceClient::instance().send(
        ServiceRequest::get(QStringLiteral("/api/hotel-term"), HeaderSet::None), this,
        [this](const ServiceReply &reply) {
            if (!reply.ok()) {
                signupListFailed(QStringLiteral("The terms request"), reply);
                return;
            }
            // The wizard shows terms of its own; the record is only read.
            handover::decode(this, reply.body, &signup::hotelTearmspolicyFromJson,
                [](const std::optional<signup::HotelTearmspolicy> &terms, const QString &error) {
                    if (!terms)
                        console() << "The terms record cannot be read:" << error;
                });
        });
}

// ---- Choices ---------------------------------------------------------------------------------

void FormDataProvider::checkbox(bool value)
{
    termsAccepted_ = value;
    notifyListeners();
}

// Adds without looking for an equal entry, so a service added twice is held twice.
void FormDataProvider::customserviceadd(const ServiceRef &service)
{
    selectedServices_.append(service);
    notifyListeners();
}

void FormDataProvider::customserviceremove(const ServiceRef &service)
{
    // Takes out the first equal entry and no more: a service added twice needs two removals. One
    // that is not in the list changes nothing, though listeners are still told.
    selectedServices_.removeOne(service);
    notifyListeners();
}

void FormDataProvider::resetselectedservices()
{
    // With nothing selected there is no change to report, so listeners are spared a needless
    // notification.
    if (selectedServices_.isEmpty())
        return;
    selectedServices_.clear();
    notifyListeners();
}

// Keeps the first chosen path and, apart from it, the bare file name. The callback needs at least
// one path, since first() may not be called on an empty list.
void FormDataProvider::registationpicupload()
{
    FileDialogSeam::pickFor(this, nullptr, {}, [this](const QStringList &paths) {
        logoFile_ = paths.first();
        logoFileName_ = QFileInfo(paths.first()).fileName();
        console() << *logoFileName_;
        notifyListeners();
    });
}

// ---- The sign-up -----------------------------------------------------------------------------

void FormDataProvider::registation(QObject *context, const RegistationForm &form,
    const QList<ServiceRef> &services, const std::optional<QString> &logoPath,
    std::function<void(bool)> done)
{
    // The page may be gone by the time the reply comes, so it is held as a reference that can be
    // asked whether it is alive; done is called only while it is.
    const PageRef page(context);
    const auto finish = [page, done](bool ok) {
        if (done && page.alive())
            done(ok);
    };
    // What is wrong before anything is sent is told to the page that asked.
    const auto refuse = [page, finish](const QString &text) {
        // Refusals happen before any request is sent, so done(false) runs before registation
        // returns. The caller must be ready for that.
        if (page.alive())
            showPlainNotification(text);
        finish(false);
    };

    // The request always carries the logo: without one it would go out half-built.
    if (!logoPath || logoPath->isEmpty()) {
        refuse(QStringLiteral("Please choose a logo for your hotel"));
        return;
    }
    // Checked at the moment of sending, because the file may have been moved or deleted since it
    // was picked. isFile also turns away a folder. The message gives the file name without its
    // path.
    const QFileInfo logo(*logoPath);
    if (!logo.isFile() || !logo.isReadable()) {
        console() << "The logo cannot be read:" << logo.fileName();
        refuse(QStringLiteral("The logo \"%1\" cannot be read. Please choose it again")
                   .arg(logo.fileName()));
        return;
    }
    // Must come before the body is built: the fields below dereference the required optionals, and
    // doing that on an empty one is undefined behaviour.
    if (const QStringList missing = missingEntries(form); !missing.isEmpty()) {
        refuse(QStringLiteral("Please complete: %1").arg(missing.join(QStringLiteral(", "))));
        return;
    }

    // Turns an absent optional value into an empty text, so the field is still sent and the
    // request has the same set of names whatever the user left out.
    const auto text = [](const std::optional<QString> &v) { return v.value_or(QString()); };
    MultipartBody body;
    body.fields = {
        {QStringLiteral("name"), *form.name},
        {QStringLiteral("email"), *form.email},
        {QStringLiteral("phone"), *form.mobile},
        {QStringLiteral("mobile"), *form.mobile},
        {QStringLiteral("fax"), text(form.fax)},
        {QStringLiteral("map"), text(form.map)},
        {QStringLiteral("website"), text(form.website)},
        {QStringLiteral("road_house"), text(form.roadhouse)},
        {QStringLiteral("zip_code"), text(form.zipcode)},
        {QStringLiteral("division_id"), *form.divisionid},
        {QStringLiteral("district_id"), *form.districtid},
        {QStringLiteral("upozila_id"), *form.upozilaid},
        {QStringLiteral("floor"), *form.floor},
        {QStringLiteral("star"), *form.star},
        {QStringLiteral("trade_licence"), QString()},
        {QStringLiteral("tin_number"), QString()},
        {QStringLiteral("about"), text(form.about)},
        {QStringLiteral("username"), *form.username},
        {QStringLiteral("password"), *form.password},
        {QStringLiteral("password_confirmation"), *form.passwordConfirmation},
        {QStringLiteral("facebook"), QString()},
        {QStringLiteral("instagram"), QString()},
        {QStringLiteral("twitter"), QString()},
        {QStringLiteral("linkedin"), QString()},
        {QStringLiteral("room"), *form.room},
        {QStringLiteral("min_rate"), *form.minRate},
        {QStringLiteral("max_rate"), *form.maxRate},
        {QStringLiteral("user_role"), *form.userRole},
        {QStringLiteral("minimum_stay"), text(form.minimumStay)},
        {QStringLiteral("security"), text(form.security)},
        {QStringLiteral("on_site_staff"), text(form.onSiteStaff)},
        {QStringLiteral("house_keeping"), text(form.houseKeeping)},
        {QStringLiteral("house_keeping_frequency"), text(form.houseKeepingFrequency)},
        {QStringLiteral("front_desk"), text(form.frontDesk)},
        {QStringLiteral("extra_people"), text(form.extraPeople)},
        {QStringLiteral("cancellation"), text(form.cancellation)},
        {QStringLiteral("type"), *form.type},
    };
    // Each service takes its place in the list as its index, even if it is null or has no id. Of
    // three services with ids 4, none and 9, indexes 0, 1 and 2 are sent with "4", an empty text
    // and "9".
    for (int i = 0; i < services.size(); ++i) {
        const ServiceRef &service = services.at(i);
        const QString id = service && service->id ? QString::number(*service->id) : QString();
        body.fields.append({crud::arrayField(QStringLiteral("service_id"), i), id});
    }
    body.files.append(FilePart {QStringLiteral("logo"), *logoPath});

    // Neither the request (it holds the passwords) nor a reply goes to the console unmasked.
    ServiceClient::instance().send(ServiceRequest::post(QStringLiteral("/api/hotel-registration"),
                                       std::move(body), HeaderSet::AcceptOnly),
        this, [this, page, finish](const ServiceReply &reply) {
            // Asked once for the notifications below; finish asks again for itself, because the
            // listeners told in between may have closed the page.
            const bool pageAlive = page.alive();
            if (reply.networkError) {
                console() << noReply(QStringLiteral("The sign-up request"), reply);
                // Only what never left can be called not sent: a sign-up whose answer was lost
                // may have created the hotel, and a second one would make another.
                if (pageAlive)
                    showPlainNotification(reply.unsent
                            ? QStringLiteral("The sign-up could not be sent. Please check the "
                                             "connection and try again")
                            : crud::noReplyText());
                notifyListeners();
                finish(false);
                return;
            }
            // The body of a successful reply is neither read nor logged; the success of the reply
            // alone decides that the account was made.
            if (reply.ok()) {
                if (pageAlive)
                    showPlainNotification(QStringLiteral("Account Created Successfull"));
                notifyListeners();
                finish(true);
                return;
            }
            console() << consoleBody(reply.body);
            if (pageAlive) {
                // "errors" without words ("null", "[]") tells no more than a reply that is not
                // JSON.
                const std::optional<Json> decoded = reply.json();
                // The service's own words win, and the status is the fallback. A status 500 with
                // an HTML page as its body does not decode, so the user reads "The sign-up was
                // refused (status 500)".
                const std::optional<QString> words
                    = decoded ? crud::wordsOf(*decoded, "errors") : std::nullopt;
                showFloatingNotification(words.value_or(
                    QStringLiteral("The sign-up was refused (status %1)").arg(reply.status)));
            }
            notifyListeners();
            finish(false);
        });
}
