/*
 * Fetches the hotel's profile, turns its location ids into names, holds the files picked for
 * upload and sends the edited profile as one multipart request. A load first empties the held
 * profile and names, then fills both from the reply if its ticket still counts. Picks wait here
 * until an update that sent them succeeds or clearPicks() drops them. The update sends the paths
 * its caller passes in and compares them with the picks afterwards. It leaves the held profile
 * alone, so stored values appear only after another load.
 */
#include "hotel/hotelprofileprovider.h"

#include "core/console.h"
#include "core/json.h"
#include "core/textform.h"
#include "ui/notifications.h"
#include "ui/seams.h"

#include <QFileInfo>
#include <QPointer>

using hotel_profile::District;

namespace {

// The name of the last entry whose id, in decimal, is `idText`; nothing when none is.
std::optional<QString> nameOf(const QList<District> &entries, const std::optional<QString> &idText)
{
    // The loop runs on after a match, so a later duplicate wins: with ids 3, 5, 3 and the text
    // "3", the third entry's name is returned. The texts must be equal, so "03" does not find id
    // 3.
    std::optional<QString> name;
    if (!idText)
        return name;
    for (const District &entry : entries) {
        if (entry.id && QString::number(*entry.id) == *idText)
            name = entry.name;
    }
    return name;
}

} // namespace

void HotelProfileprovider::gethotelprofiledata(crud::Completion done)
{
    // A copy an earlier visit loaded is not what the service holds now.
    const auto ticket = profile_.ask();
    // The names go together with the profile they came from, so a load that fails leaves no name
    // behind.
    divisionName_.reset();
    districtName_.reset();
    upazilaName_.reset();
    crud::Rules rules;
    rules.busy = &loading_;
    crud::send(
        ServiceRequest::get(QStringLiteral("/api/hotel-info"), HeaderSet::TokenJson), this, rules,
        nullptr,
        [this, ticket](const QByteArray &body, QString *error) {
            std::optional<hotel_profile::HotelProfiledata> loaded
                = hotel_profile::hotelProfiledataFromJson(body, error);
            if (!loaded)
                return false;
            // The names are worked out only when keep() accepts the profile for this ticket,
            // because nameLocations() dereferences the held one unchecked. A profile that is not
            // kept still counts as a readable reply.
            if (profile_.keep(ticket, std::move(*loaded)))
                nameLocations();
            return true;
        },
        std::move(done));
}

void HotelProfileprovider::nameLocations()
{
    // Worked out afresh: a name from an earlier profile never stands for this one's ids.
    const hotel_profile::HotelProfiledata &profile = *profile_.held();
    const hotel_profile::Hotel &hotel = profile.hotel;
    // Each id is looked up in its own list, so one missing id leaves only its own name empty.
    divisionName_ = nameOf(profile.divisions, hotel.divisionId);
    districtName_ = nameOf(profile.districts, hotel.districtId);
    upazilaName_ = nameOf(profile.upozilas, hotel.upozilaId);
}

void HotelProfileprovider::hotelprofileupdate(const HotelProfileTexts &texts,
    const QString &hotelId, const QString &logoPath, const std::optional<QStringList> &photos,
    const QStringList &videoIds, QWidget *context, crud::Completion done)
{
    MultipartBody body;
    body.fields = {
        {QStringLiteral("name"), texts.name},
        {QStringLiteral("email"), texts.email},
        {QStringLiteral("phone"), texts.phone},
        {QStringLiteral("mobile"), texts.mobile},
        {QStringLiteral("fax"), texts.fax},
        {QStringLiteral("map"), QString()},
        {QStringLiteral("website"), texts.website},
        {QStringLiteral("road_house"), texts.roadHouse},
        {QStringLiteral("zip_code"), texts.zipCode},
        {QStringLiteral("division_id"), texts.divisionId},
        {QStringLiteral("district_id"), texts.districtId},
        {QStringLiteral("upozila_id"), texts.upozilaId},
        {QStringLiteral("floor"), texts.floor},
        {QStringLiteral("star"), texts.star},
        {QStringLiteral("trade_license"), texts.tradeLicense},
        {QStringLiteral("tin_number"), texts.tinNumber},
        {QStringLiteral("about"), texts.about},
        {QStringLiteral("facebook"), texts.facebook},
        {QStringLiteral("instagram"), texts.instagram},
        {QStringLiteral("twitter"), texts.twitter},
        {QStringLiteral("linkedin"), texts.linkedin},
        {QStringLiteral("room"), texts.room},
        {QStringLiteral("min_rate"), texts.minRate},
        {QStringLiteral("max_rate"), texts.maxRate},
        crud::putMethod(),
    };
    // The index follows list order, so two ids become "video[0]" and "video[1]"; an empty list
    // adds no field.
    for (int i = 0; i < videoIds.size(); ++i)
        body.fields.append({crud::arrayField(QStringLiteral("video"), i), videoIds.at(i)});
    if (!logoPath.isEmpty())
        body.files.append({QStringLiteral("logo"), logoPath});
    // No value and an empty list both add no file part.
    if (photos) {
        for (int i = 0; i < photos->size(); ++i)
            body.files.append({crud::arrayField(QStringLiteral("photo"), i), photos->at(i)});
    }

    crud::Rules rules;
    rules.busy = &updating_;
    rules.console = crud::Console::Always;
    // A refusal shows its "errors"; the "message" of a 200 is shown below, when it can be read.
    rules.report = crud::Report::ErrorsOnly;
    rules.applyTells = true;
    // The handler keeps its own copies of the paths sent, since the picks can change while the
    // request runs.
    crud::send(
        ServiceRequest::post(
            QStringLiteral("/api/hotel-info/") + hotelId, body, HeaderSet::TokenMultipart),
        this, rules, context,
        [this, logoPath, photos,
            notice = crud::OutcomeNotice(context, {}, false, crud::recordByName(texts.name))](
            const QByteArray &reply, QString *) {
            // Any 200 means uploaded, whatever its body: the next update must not send the same
            // files again. A file picked while the request ran was not sent and stays picked.
            if (pickedLogo_.value_or(QString()) == logoPath) {
                // With a.png sent and b.png picked meanwhile, the paths differ and b.png stays. An
                // absent pick reads as "", which equals "no logo sent", and the reset then changes
                // nothing.
                pickedLogo_.reset();
                pickedLogoName_.reset();
            }
            // The lists are compared whole, order included: after sending [a, b], a newer pick [b,
            // c] is kept.
            if (pickedPhotos_ == photos)
                pickedPhotos_.reset();
            // Only the notification needs the reply's words; without them whether the update was
            // stored is not known.
            const std::optional<Json> doc = parseJson(reply);
            // The reply is dereferenced for its message only when this is true, so a body that
            // fails to parse is never touched.
            const bool object = doc && doc->is_object();
            if (!object)
                console() << "hotel profile update: the reply is not a JSON object";
            notice.tell(object ? crud::successText(*doc) : crud::unreadableReplyText());
            return true;
        },
        std::move(done));
}

void HotelProfileprovider::hotellogogallary(QWidget *parent)
{
    FileDialogSeam::pickFor(this, parent, {}, [this](const QStringList &paths) {
        // Path and name are set together and reset together, so either both are present or neither
        // is.
        pickedLogo_ = paths.first();
        pickedLogoName_ = QFileInfo(paths.first()).fileName();
        console() << "logo" << *pickedLogo_;
        notifyListeners();
    });
}

void HotelProfileprovider::morephotos(QWidget *parent)
{
    FileDialogSeam::Options options;
    options.multiple = true;
    FileDialogSeam::pickFor(this, parent, options, [this](const QStringList &paths) {
        // The new choice replaces the whole list: picking [c] after [a, b] leaves only [c].
        pickedPhotos_ = paths;
        console() << "photo" << paths.first();
        notifyListeners();
    });
}

// Unlike the two pickers, this does not notify, so a page already showing picks has to redraw them
// itself.
void HotelProfileprovider::clearPicks()
{
    pickedLogo_.reset();
    pickedLogoName_.reset();
    pickedPhotos_.reset();
}
