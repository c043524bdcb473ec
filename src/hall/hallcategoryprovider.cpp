/*
 * Turns each category operation into a request on the category path and hands it to the shared
 * load and change helpers. Loading puts the decoded list into categories_; the changes pass
 * nothing that would update it.
 */
#include "hall/hallcategoryprovider.h"

#include "hall/hallrequests.h"

using hallrequests::categoriesPath;

void HAllcategoryProvider::gelallcategory(crud::OutcomeCompletion done)
{
    // The null pointer stands where HAllProvider passes its busy flag.
    hallrequests::load(this, categoriesPath,
        crud::assignList(categories_, &hallcategory::hallcategoryFromJson), nullptr,
        std::move(done));
}

void HAllcategoryProvider::getnewhallcategory(
    QWidget *page, const QString &name, const crud::OwnWords &words, crud::Completion done)
{
    hallrequests::change(this,
        ServiceRequest::post(
            categoriesPath, MultipartBody {{{QStringLiteral("name"), name}}, {}}, HeaderSet::Token),
        crud::Console::ReasonOnFailure, crud::Notify::Never, page,
        crud::okOnSuccess(std::move(done)), words);
}

void HAllcategoryProvider::updatehallcategory(
    QWidget *page, const QString &id, const QString &name, crud::OutcomeCompletion done)
{
    // A rename travels as POST, with the field from putMethod() after the name. The id arrives as
    // text: "7" gives the category path followed by "/7".
    hallrequests::change(this,
        ServiceRequest::post(categoriesPath + QLatin1Char('/') + id,
            MultipartBody {{{QStringLiteral("name"), name}, crud::putMethod()}, {}},
            HeaderSet::Token),
        crud::Console::ReasonOnFailure, crud::Notify::Always, page, std::move(done));
}

void HAllcategoryProvider::deletehallcategory(
    qint64 id, QWidget *page, crud::OutcomeCompletion done)
{
    hallrequests::change(this,
        ServiceRequest::del(hallrequests::entryPath(categoriesPath, id), HeaderSet::Token),
        crud::Console::ReasonOnFailure, crud::Notify::Always, page, std::move(done));
}
