/*
 * Keeps the charge list and the look-up lists, and turns each operation into one request passed to
 * the shared load or change helpers. The loads write their decoded result into the members the
 * pages read; the changes leave those members alone. Creating and updating share one field
 * builder, so both send the same four fields.
 */
#include "tour/guidechargeprovider.h"

#include "ui/siderequests.h"

namespace {

const QString chargesPath = QStringLiteral("/api/tour-charges");

// All four fields are present in every request. For a "Daily" charge the caller passes an empty
// package id, and "tour_package_id" goes out empty rather than being left out.
FieldList chargeFields(
    const QString &guideId, const QString &type, const QString &packageId, const QString &charge)
{
    return {{QStringLiteral("guide_id"), guideId}, {QStringLiteral("type"), type},
        {QStringLiteral("tour_package_id"), packageId}, {QStringLiteral("charge"), charge}};
}

using siderequests::change;

} // namespace

void GuideChargeProvider::getallguidecharge(crud::OutcomeCompletion done)
{
    // The null pointer stands where tourehelper() passes its loading flag, so loading the charges
    // does not raise the forms' spinner.
    siderequests::load(this, chargesPath,
        crud::assignList(charges_, &allguidecharge::allGuideChargeFromJson), nullptr,
        std::move(done));
}

void GuideChargeProvider::tourehelper(crud::OutcomeCompletion done)
{
    siderequests::load(this, QStringLiteral("/api/tour-helper-info"),
        crud::decoded(&tourhelper::tourHelperFromJson,
            [this](tourhelper::TourHelper helper) { helper_ = std::move(helper); }),
        &loading_, std::move(done));
}

void GuideChargeProvider::newguidecharge(const QString &guideId, const QString &type,
    const QString &packageId, const QString &charge, QWidget *page, crud::OutcomeCompletion done)
{
    change(this,
        ServiceRequest::post(chargesPath,
            MultipartBody {chargeFields(guideId, type, packageId, charge), {}}, HeaderSet::Token),
        page, std::move(done));
}

void GuideChargeProvider::updateguidecharge(qint64 id, const QString &guideId, const QString &type,
    const QString &packageId, const QString &charge, QWidget *page, crud::OutcomeCompletion done)
{
    FieldList fields = chargeFields(guideId, type, packageId, charge);
    // The update goes out as a POST whose extra field names the real method. For id 7 the path is
    // /api/tour-charges/7.
    fields.append(crud::putMethod());
    change(this,
        ServiceRequest::post(
            siderequests::entryPath(chargesPath, id), MultipartBody {fields, {}}, HeaderSet::Token),
        page, std::move(done));
}

void GuideChargeProvider::deleteguidecharge(qint64 id, QWidget *page, crud::OutcomeCompletion done)
{
    change(this, ServiceRequest::del(siderequests::entryPath(chargesPath, id), HeaderSet::Token),
        page, std::move(done));
}
