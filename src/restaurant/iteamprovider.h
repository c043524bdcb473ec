#pragma once

#include "core/changenotifier.h"
#include "restaurant/records/alliteam.h"
#include "restaurant/records/foodcategory.h"
#include "restaurant/records/foodtypes.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

class QWidget;

// The food item catalogue: the item list, the food categories and types that the item forms
// offer, the photo chosen for the form being filled, and the item requests. It shows nothing;
// the pages report the outcomes of a create or an update, and a delete is reported nowhere.
//
// Requests: the category and type fetches carry the JSON headers; the item fetch, the delete and
// the two multipart saves carry Content-Type "multipart/form-data", Accept and Authorization (on
// the saves the body's own type with its boundary goes out). Every reply body of a save or a
// delete goes to the debug console; a fetch writes it only when the status is not 200.
//
// Both flags end however their requests end, a reply or none, so no spinner stays up.
class Iteamprovider : public ChangeNotifier {
    Q_OBJECT
public:
    Iteamprovider() = default;

    const QList<foodcategory::AllFoodCategory> &foodcategories() const { return categories_; }
    const QList<foodtypes::Foodtypes> &foodtypes() const { return types_; }
    const QList<alliteam::Alliteam> &items() const { return items_; }

    // The photo file chosen last (its path and its name); empty when none.
    QString chosenPhotoPath() const { return photoPath_; }
    QString chosenPhotoName() const { return photoName_; }
    // Forgets the chosen photo: a photo belongs to one visit of an item form, so it is never
    // previewed or sent for another item. Notifies nobody.
    void clearChosenPhoto();

    // From the start of the category fetch until the food types that follow it have their reply,
    // or until the category fetch fails.
    bool loading() const { return categoriesLoading_ || typesLoading_; }
    // While a create or an update runs (one flag for both forms).
    bool saving() const { return saving_; }

    // GET /api/food-categories (sets the loading flag without notifying). Status 200 replaces
    // the categories and starts getfoodtypes; otherwise the types are not fetched and the flag
    // clears. The holder notifies. `done` runs once the whole load has ended: with the type
    // fetch's outcome, or the category fetch's when that one did not succeed.
    void getallfoodcategory(crud::OutcomeCompletion done = {});
    // GET /api/food-types: status 200 replaces the types. On its own it leaves the loading flag.
    void getfoodtypes(crud::OutcomeCompletion done = {});
    // GET /api/items: status 200 replaces the items.
    void getalliteam(crud::OutcomeCompletion done = {});
    // POST /api/items, multipart "food_category_id", "food_type_id", "name", "description",
    // "price", then the file part "photo" (by its base name) unless `photoPath` is empty. Sets
    // the saving flag until the reply; the holder notifies, then `done` learns the outcome.
    void newiteam(const QString &description, const QString &foodCategoryId,
        const QString &foodTypeId, const QString &photoPath, const QString &name,
        const QString &price, crud::OutcomeCompletion done = {});
    // POST /api/items/<id>: the fields of newiteam with "_method" = "put" after "price".
    void iteamupdate(const QString &description, const QString &foodCategoryId,
        const QString &foodTypeId, qint64 id, const QString &photoPath, const QString &name,
        const QString &price, crud::OutcomeCompletion done = {});
    // DELETE /api/items/<id>, no body. The items are unchanged; the holder notifies.
    void iteamdelete(qint64 id, crud::OutcomeCompletion done = {});
    // The open-file dialog for one file of any type: a choice becomes the chosen photo and
    // notifies; a cancel keeps the former choice.
    void iteamphotogallary(QWidget *parent = nullptr);

private:
    void save(const QString &path, FieldList fields, const QString &photoPath,
        crud::OutcomeCompletion done);

    QList<foodcategory::AllFoodCategory> categories_;
    QList<foodtypes::Foodtypes> types_;
    QList<alliteam::Alliteam> items_;
    QString photoPath_;
    QString photoName_;
    bool categoriesLoading_ = false;
    bool typesLoading_ = false;
    bool saving_ = false;
};
