/*
 * Sends the tour requests and keeps their answers for the pages that listen. Plain loads go
 * through siderequests::load with a decoder that stores the result in a member; the two charge
 * look-ups call crud::send with rules of their own and write to the same held charge. The
 * participant lists are filled one entry at a time by the add methods, but newtoure sends the
 * lists it is given as arguments, not the members, so the caller has to pass them. resetvalue
 * empties the members between saves.
 */
#include "tour/toureprovider.h"

#include "core/console.h"
#include "core/json.h"
#include "ui/siderequests.h"

namespace {

const QString toursPath = QStringLiteral("/api/tours");

// The charge-by-type reply: one JSON string, or null for no charge. A number, an object or a
// text that is not JSON is no answer.
std::optional<std::optional<QString>> chargeTextFromJson(const QByteArray &text, QString *error)
{
    // The outer optional says whether the reply could be read, the inner one whether there is a
    // charge. The JSON text "25" yields the string 25, null yields an outer value with nothing
    // inside, and the bare number 25 yields no outer value and so counts as unreadable.
    const std::optional<Json> value = parseJson(text);
    if (value && value->is_null())
        return std::optional<QString>();
    if (value && value->is_string())
        return std::optional<QString>(QString::fromStdString(value->get<std::string>()));
    // `error` may be null. A parsed value at this point means valid JSON of the wrong kind, which
    // gets a different reason from text that did not parse.
    if (error)
        *error = value ? QStringLiteral("the charge is neither a text nor null")
                       : QStringLiteral("reply is not JSON");
    return std::nullopt;
}

} // namespace

// The charge-by-package reply: the guide's charge for the package and the package's duration.
namespace chargebypackage {

struct PackageCharge {
    std::optional<QString> charge;
    std::optional<QString> duration;

    static constexpr auto fields()
    {
        return record::fields(record::field("charge", &PackageCharge::charge),
            record::field("duration", &PackageCharge::duration));
    }
    BRINMOOR_RECORD(PackageCharge)
};

std::optional<PackageCharge> packageChargeFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<PackageCharge>(text, error);
}

} // namespace chargebypackage

BRINMOOR_RECORD_DEFINE(chargebypackage::PackageCharge)

void ToureProvider::getalltoure(crud::OutcomeCompletion done)
{
    siderequests::load(this, toursPath, crud::assignList(toures_), nullptr, std::move(done));
}

void ToureProvider::tourehelper(crud::OutcomeCompletion done)
{
    // Shares `busy_` with getsingletourdetails, so the flag alone does not tell which of the two
    // loads is running.
    siderequests::load(this, QStringLiteral("/api/tour-helper-info"),
        crud::decoded(&tourhelper::tourHelperFromJson,
            [this](tourhelper::TourHelper helper) { helper_ = std::move(helper); }),
        &busy_, std::move(done));
}

void ToureProvider::getallbookingroom(crud::OutcomeCompletion done)
{
    siderequests::load(this, QStringLiteral("/api/booked-room"),
        crud::assignList(bookedRooms_, &allbookroom::allbookroomFromJson), nullptr,
        std::move(done));
}

void ToureProvider::getsingletourdetails(qint64 id, crud::OutcomeCompletion done)
{
    // A reply to an earlier request (another tour opened since) is not the page's.
    const auto ticket = details_.ask(id);
    // The keeper is bound to the ticket, so ask(id) has to run before the load is put together;
    // the keeper stores the reply only if that ticket is still the newest.
    siderequests::load(this, siderequests::entryPath(toursPath, id),
        crud::decoded(&toure::singletoredetailsFromJson, details_.keeper(ticket)), &busy_,
        std::move(done));
}

bool ToureProvider::getchargebytype(const std::optional<QString> &guideId,
    const std::optional<QString> &type, crud::OutcomeCompletion done)
{
    // Returning false leaves `done` uncalled, so a caller that waits for it must check the result
    // first. The same holds for getchargebypackage and newtoure.
    if (!guideId || !type)
        return false;
    crud::Rules rules;
    rules.console = crud::Console::ReasonOnFailure;
    // Listeners hear only of an answer that was stored; a caller that must react to a refusal
    // learns of it through `done`.
    rules.notify = crud::Notify::OnSuccess;
    rules.notifyWhenUnreadable = false;
    rules.purpose = crud::Purpose::Lookup;
    // An answer replaces the charge alone. `duration_` keeps what the last look-up by package
    // stored, so the two held values can come from different look-ups.
    crud::send(ServiceRequest::post(QStringLiteral("/api/get-charge-by-type"),
                   MultipartBody {{{QStringLiteral("type"), *type},
                                      {QStringLiteral("guide_id"), *guideId}},
                       {}},
                   HeaderSet::Token),
        this, rules, nullptr,
        crud::decoded(&chargeTextFromJson,
            [this](std::optional<QString> charge) { charge_ = std::move(charge); }),
        std::move(done));
    return true;
}

bool ToureProvider::getchargebypackage(const std::optional<QString> &guideId,
    const std::optional<QString> &packageId, crud::OutcomeCompletion done)
{
    if (!guideId || !packageId)
        return false;
    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.notify = crud::Notify::OnSuccess;
    rules.notifyWhenUnreadable = false;
    rules.purpose = crud::Purpose::Lookup;
    crud::send(ServiceRequest::post(QStringLiteral("/api/get-charge-by-package"),
                   MultipartBody {{{QStringLiteral("package_id"), *packageId},
                                      {QStringLiteral("guide_id"), *guideId}},
                       {}},
                   HeaderSet::Token),
        this, rules, nullptr,
        crud::decoded(&chargebypackage::packageChargeFromJson,
            [this](chargebypackage::PackageCharge reply) {
                // Both values are replaced together, absent ones included: a charge of "40" with a
                // null duration sets the charge and empties the held duration.
                charge_ = std::move(reply.charge);
                duration_ = std::move(reply.duration);
            }),
        std::move(done));
    return true;
}

bool ToureProvider::newtoure(const QString &charge, const QString &duration,
    const std::optional<QString> &guideId, const QString &packageId,
    const std::optional<QString> &type, const QStringList &roomIds, const QStringList &persons,
    const QStringList &names, const QStringList &charges, QWidget *page,
    crud::OutcomeCompletion done)
{
    // Written ahead of the check below, so the lists reach the console even when the call then
    // returns false.
    console() << roomIds;
    console() << persons;
    console() << names;
    console() << charges;
    if (!guideId || !type)
        return false;
    // Guide and type are certain to be present here. The package id is a plain string and is sent
    // as it is, even when empty, so a tour without a package still carries the field.
    FieldList fields {
        {QStringLiteral("guide_id"), *guideId},
        {QStringLiteral("type"), *type},
        {QStringLiteral("package_id"), packageId},
        {QStringLiteral("duration"), duration},
        {QStringLiteral("charge"), charge},
    };
    // Each group whole, one after the other: all room ids first, then the persons, ...
    const auto addGroup = [&fields](const QString &name, const QStringList &entries) {
        // Room ids 7 and 9 become room_id[0]=7 and room_id[1]=9. Each group runs to the length of
        // its own list, and only the index ties a row's room, person, names and payment together,
        // so the four lists must have the same row order.
        for (int i = 0; i < entries.size(); ++i)
            fields.append({crud::arrayField(name, i), entries.at(i)});
    };
    addGroup(QStringLiteral("room_id"), roomIds);
    addGroup(QStringLiteral("person"), persons);
    addGroup(QStringLiteral("names"), names);
    // The `charges` list travels under the name "paid", one entry per participant row; the single
    // "charge" field above belongs to the tour.
    addGroup(QStringLiteral("paid"), charges);
    siderequests::change(this,
        ServiceRequest::post(toursPath, MultipartBody {fields, {}}, HeaderSet::Token),
        crud::Report::MessageOrError, crud::Console::Always, crud::Notify::Always, page, std::move(done));
    return true;
}

void ToureProvider::deletetour(qint64 id, QWidget *page, crud::OutcomeCompletion done)
{
    // `toures_` keeps the deleted row until getalltoure is called again.
    siderequests::change(this,
        ServiceRequest::del(siderequests::entryPath(toursPath, id), HeaderSet::Token), page,
        std::move(done));
}

void ToureProvider::resetvalue()
{
    // The add methods only append, so without this the rows of an earlier save would stay in front
    // of the new ones. The held charge and duration are left as they are.
    roomIds_.clear();
    persons_.clear();
    names_.clear();
    charges_.clear();
}

void ToureProvider::roomlistadd(const QString &roomId)
{
    // One participant row takes four calls, and each notifies, so a listener can find the lists
    // uneven: after the first call there is one room id and no person yet.
    roomIds_.append(roomId);
    notifyListeners();
}

void ToureProvider::personlistadd(const QString &text)
{
    persons_.append(text);
    notifyListeners();
}

void ToureProvider::namelistadd(const QString &text)
{
    names_.append(text);
    notifyListeners();
}

void ToureProvider::chargelistadd(const QString &text)
{
    charges_.append(text);
    notifyListeners();
}
