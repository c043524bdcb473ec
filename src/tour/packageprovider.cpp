/*
 * Turns listing, creating, updating and deleting tour packages into requests handed to the
 * siderequests helpers, together with the caller's `done`. A load decodes the reply into
 * `packages_`; the three changes never touch that list, so a caller that wants to see its change
 * must call getallpackage again.
 */
#include "tour/packageprovider.h"

#include "ui/siderequests.h"

namespace {

const QString packagesPath = QStringLiteral("/api/packages");

FieldList packageFields(const QString &name, const QString &duration)
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("duration"), duration}};
}

using siderequests::change;

} // namespace

void PackageProvider::getallpackage(crud::OutcomeCompletion done)
{
    // The null argument stands where a busy flag could go, so a page that shows a spinner has to
    // time it by `done`.
    siderequests::load(this, packagesPath,
        crud::assignList(packages_, &allpackage::allpackageFromJson), nullptr, std::move(done));
}

void PackageProvider::newpackage(
    QWidget *context, const QString &duration, const QString &name, crud::OutcomeCompletion done)
{
    change(this,
        ServiceRequest::post(
            packagesPath, MultipartBody {packageFields(name, duration), {}}, HeaderSet::Token),
        context, std::move(done));
}

void PackageProvider::updatepackage(QWidget *context, const QString &duration, qint64 id,
    const QString &name, crud::OutcomeCompletion done)
{
    FieldList fields = packageFields(name, duration);
    // The update goes out as a POST like the create; the entry path and this extra field are what
    // set it apart.
    fields.append(crud::putMethod());
    change(this,
        ServiceRequest::post(siderequests::entryPath(packagesPath, id), MultipartBody {fields, {}},
            HeaderSet::Token),
        context, std::move(done));
}

void PackageProvider::deletepackage(qint64 id, QWidget *context, crud::OutcomeCompletion done)
{
    change(this, ServiceRequest::del(siderequests::entryPath(packagesPath, id), HeaderSet::Token),
        context, std::move(done));
}
