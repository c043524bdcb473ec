/*
 * Turns guide operations into requests on one path and keeps the fetched list and the picked photo
 * between them. Loading fills guides_ through the JSON parser, while create, update and delete go
 * through change() without touching guides_, so a caller that wants fresh rows has to call
 * toureguide() afterwards. The create and update requests take their photo from the path argument,
 * not from photo_.
 */
#include "tour/tourguideprovider.h"

#include "ui/siderequests.h"

namespace {

const QString guidesPath = QStringLiteral("/api/guides");

// Leaves the file list empty; the create and update callers append the photo part themselves.
MultipartBody guideBody(const TourGuideTexts &guide)
{
    return MultipartBody {
        {{QStringLiteral("name"), guide.name}, {QStringLiteral("gender"), guide.gender},
            {QStringLiteral("age"), guide.age}, {QStringLiteral("phone"), guide.phone},
            {QStringLiteral("email"), guide.email}, {QStringLiteral("address"), guide.address}},
        {}};
}

using siderequests::change;

} // namespace

void TourGuideprovider::toureguide(crud::OutcomeCompletion done)
{
    siderequests::load(this, guidesPath,
        crud::assignList(guides_, &alltoureguide::alltourGuideFromJson), nullptr, std::move(done));
}

void TourGuideprovider::newtourguide(const TourGuideTexts &guide, const QString &photoPath,
    QWidget *page, crud::OutcomeCompletion done)
{
    MultipartBody body = guideBody(guide);
    body.files.append({QStringLiteral("photo"), photoPath});
    change(this, ServiceRequest::post(guidesPath, body, HeaderSet::Token), page, std::move(done));
}

void TourGuideprovider::updatetoureguide(qint64 id, const TourGuideTexts &guide,
    const QString &photoPath, QWidget *page, crud::OutcomeCompletion done)
{
    MultipartBody body = guideBody(guide);
    // The request goes out as a POST, so this extra field is what marks it as an update.
    body.fields.append(crud::putMethod());
    body.files.append({QStringLiteral("photo"), photoPath});
    change(this,
        ServiceRequest::post(siderequests::entryPath(guidesPath, id), body, HeaderSet::Token), page,
        std::move(done));
}

void TourGuideprovider::deletetoureguide(qint64 id, QWidget *page, crud::OutcomeCompletion done)
{
    change(this, ServiceRequest::del(siderequests::entryPath(guidesPath, id), HeaderSet::Token),
        page, std::move(done));
}

void TourGuideprovider::userphotopickergallary(QWidget *parent)
{
    pickedphoto::pick(this, parent, photo_);
}

void TourGuideprovider::droppickedphoto()
{
    pickedphoto::drop(this, photo_);
}
