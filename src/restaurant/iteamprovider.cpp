/*
 * Runs the requests of the food item catalogue and keeps the fetched lists for the item pages.
 * Fetches name the list that a good reply replaces, while create and update assemble their fields
 * and meet in save. The chosen photo is separate state: iteamphotogallary sets it,
 * clearChosenPhoto drops it, and a save uses only the path its caller passes in.
 */
#include "restaurant/iteamprovider.h"

#include "core/console.h"
#include "restaurant/foodchoices.h"
#include "ui/seams.h"

#include <QFileInfo>

namespace {

const QString itemsPath = QStringLiteral("/api/items");

crud::Rules fetchRules(bool *busy)
{
    crud::Rules rules;
    rules.console = crud::Console::OnFailure;
    rules.busy = busy;
    return rules;
}

crud::Rules writeRules(bool *busy)
{
    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.busy = busy;
    return rules;
}

// Id 7 gives "/api/items/7", the address shared by update and delete.
QString itemPath(qint64 id)
{
    return itemsPath + QLatin1Char('/') + QString::number(id);
}

} // namespace

void Iteamprovider::clearChosenPhoto()
{
    photoPath_.clear();
    photoName_.clear();
}

void Iteamprovider::getallfoodcategory(crud::OutcomeCompletion done)
{
    // The rules can carry only one busy flag, so both flags go to the loader instead and loading()
    // can cover the two fetches as one.
    foodchoices::load(this, {&categories_, &types_, &categoriesLoading_, &typesLoading_},
        fetchRules(nullptr), std::move(done));
}

void Iteamprovider::getfoodtypes(crud::OutcomeCompletion done)
{
    // The null stands where typesLoading_ could go, so this fetch alone raises no spinner.
    foodchoices::loadTypes(this, &types_, nullptr, fetchRules(nullptr), std::move(done));
}

void Iteamprovider::getalliteam(crud::OutcomeCompletion done)
{
    crud::send(ServiceRequest::get(itemsPath, HeaderSet::TokenMultipart), this, fetchRules(nullptr),
        nullptr, crud::assignList(items_, &alliteam::alliteamFromJson), std::move(done));
}

void Iteamprovider::newiteam(const QString &description, const QString &foodCategoryId,
    const QString &foodTypeId, const QString &photoPath, const QString &name, const QString &price,
    crud::OutcomeCompletion done)
{
    // The photo comes from the argument and not from photoPath_; a caller that wants the chosen
    // photo sent must pass chosenPhotoPath().
    save(itemsPath,
        {{QStringLiteral("food_category_id"), foodCategoryId},
            {QStringLiteral("food_type_id"), foodTypeId}, {QStringLiteral("name"), name},
            {QStringLiteral("description"), description}, {QStringLiteral("price"), price}},
        photoPath, std::move(done));
}

void Iteamprovider::iteamupdate(const QString &description, const QString &foodCategoryId,
    const QString &foodTypeId, qint64 id, const QString &photoPath, const QString &name,
    const QString &price, crud::OutcomeCompletion done)
{
    save(itemPath(id),
        {{QStringLiteral("food_category_id"), foodCategoryId},
            {QStringLiteral("food_type_id"), foodTypeId}, {QStringLiteral("name"), name},
            {QStringLiteral("description"), description}, {QStringLiteral("price"), price},
            crud::putMethod()},
        photoPath, std::move(done));
}

void Iteamprovider::save(
    const QString &path, FieldList fields, const QString &photoPath, crud::OutcomeCompletion done)
{
    // The file part is added only for a non-empty path, so an update without a new photo carries
    // no "photo" part at all.
    MultipartBody body {std::move(fields), {}};
    if (!photoPath.isEmpty())
        body.files.append({QStringLiteral("photo"), photoPath});
    // The empty apply leaves items_ as it was; a new or changed item shows up only after another
    // getalliteam.
    crud::send(ServiceRequest::post(path, std::move(body), HeaderSet::TokenMultipart), this,
        writeRules(&saving_), nullptr, {}, std::move(done));
}

void Iteamprovider::iteamdelete(qint64 id, crud::OutcomeCompletion done)
{
    crud::send(ServiceRequest::del(itemPath(id), HeaderSet::TokenMultipart), this,
        writeRules(nullptr), nullptr, {}, std::move(done));
}

void Iteamprovider::iteamphotogallary(QWidget *parent)
{
    FileDialogSeam::pickFor(this, parent, {}, [this](const QStringList &paths) {
        // Path and name are both set before the notification, so listeners read a matching pair.
        // first() needs at least one path in the list.
        photoPath_ = paths.first();
        photoName_ = QFileInfo(photoPath_).fileName();
        console() << photoName_;
        notifyListeners();
    });
}
