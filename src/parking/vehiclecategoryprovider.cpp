/*
 * Sends the vehicle category requests and holds the list that the fetch fills. The fetch goes
 * straight through crud::send and assigns the decoded entries to vehiclecategories_; the three
 * changes share parkingrequests::change, which also gets the page. No change touches
 * vehiclecategories_, so a caller that wants the new state calls getallveichecategory again.
 */
#include "parking/vehiclecategoryprovider.h"

#include "parking/parkingrequests.h"

namespace {

const QString categoriesPath = QStringLiteral("/api/vehicle-categories");

} // namespace

void VehicleCategoryProvider::getallveichecategory(crud::OutcomeCompletion done)
{
    crud::Rules rules;
    rules.console = crud::Console::OnFailure;
    rules.notify = crud::Notify::Always;
    crud::send(ServiceRequest::get(categoriesPath, HeaderSet::Token), this, rules, nullptr,
        crud::assignList(vehiclecategories_, &allvehiclecategory::allveichecategoryFromJson),
        std::move(done));
}

void VehicleCategoryProvider::newvehiclecategory(
    const QString &name, QWidget *page, crud::OutcomeCompletion done)
{
    parkingrequests::change(this,
        ServiceRequest::post(
            categoriesPath, MultipartBody {{{QStringLiteral("name"), name}}, {}}, HeaderSet::Token),
        crud::Console::OnFailure, crud::Notify::Never, page, std::move(done));
}

void VehicleCategoryProvider::updatevehiclecategory(
    const QString &name, const QString &id, QWidget *page, crud::OutcomeCompletion done)
{
    // The category is addressed by its path and the new name travels in the body: id "7" posts to
    // /api/vehicle-categories/7. crud::putMethod() adds the field that marks this POST as an
    // update.
    parkingrequests::change(this,
        ServiceRequest::post(categoriesPath + QLatin1Char('/') + id,
            MultipartBody {{{QStringLiteral("name"), name}, crud::putMethod()}, {}},
            HeaderSet::Token),
        crud::Console::ReasonOnFailure, crud::Notify::Always, page, std::move(done));
}

void VehicleCategoryProvider::deletevehiclecategory(
    const QString &id, QWidget *page, crud::OutcomeCompletion done)
{
    // The id is appended as given, with no check here, so the caller must pass a real one.
    parkingrequests::change(this, ServiceRequest::del(categoriesPath + QLatin1Char('/') + id, HeaderSet::Token),
        crud::Console::OnFailure, crud::Notify::Always, page, std::move(done));
}
