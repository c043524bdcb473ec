#pragma once

#include "restaurant/records/alliteam.h"
#include "ui/crud.h"
#include "ui/formpage.h"

#include <QString>

#include <functional>
#include <optional>

class DropdownTextFrom;
class Iteamprovider;
class PhotoBlock;
class QLabel;
class TextFromPage;

// What the new-item and the item update forms share: the drop-downs of the food type and the
// food category (a row), "Name" and "Price" (a row), "Discription", the photo block "Iteam Photo"
// and the save button.
//
// - Opening forgets the photo chosen on an earlier visit, then loads the categories and the
//   types; the spinner stands in place of the form until this page's own load has ended. When
//   that load fails the page says so instead of offering empty drop-downs.
// - A drop-down offers the names in list order ("null" for a record without one); a pick, and the
//   form's save, keep the id of the record the drop-down names: the row picked, or, untouched on
//   the update form, the item's own.
// - "Save" / "Update": the text fields must not be empty ("Enter NAme", "Enter Price", "Enter
//   Discription"), and each drop-down's choice must name a record ("Select Food Type", "Select
//   Category"), else nothing is sent. The button turns into a spinner while the holder saves; the
//   outcome is a plain notification; the page keeps everything for another press.
class IteamFormPage : public FormPage {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString button;
        QString typeLabel;
        QString typeHint;
        QString categoryHint;
        QString succeeded;
        QString failed;
    };
    // What the form starts with (the update form's item).
    struct Start {
        QString name;
        QString price;
        QString description;
    };

    DropdownTextFrom *typeField() const { return typeField_; }
    DropdownTextFrom *categoryField() const { return categoryField_; }
    TextFromPage *nameField() const { return nameField_; }
    TextFromPage *priceField() const { return priceField_; }
    TextFromPage *descriptionField() const { return descriptionField_; }
    PhotoBlock *photoBlock() const { return photoBlock_; }

    // The ids the last pick or save found, as decimal text (nothing until one matched).
    const std::optional<QString> &foodTypeId() const { return foodTypeId_; }
    const std::optional<QString> &foodCategoryId() const { return foodCategoryId_; }

    // Runs validation and, when every field passes, the page's request.
    void validationchack();

protected:
    IteamFormPage(const Texts &texts, const Start &start, QWidget *parent);

    Iteamprovider *holder() const { return holder_; }
    // Sends the saved texts; `done` learns the outcome.
    virtual void send(
        const QString &categoryId, const QString &typeId, crud::OutcomeCompletion done)
        = 0;
    // The choices the drop-downs show when they are rebuilt (the update form's prefill); nothing
    // keeps the user's pick.
    virtual std::optional<QString> typeChoice() const { return std::nullopt; }
    virtual std::optional<QString> categoryChoice() const { return std::nullopt; }
    // The edited item's own type and category ids, sent while their drop-downs are untouched.
    virtual std::optional<qint64> ownTypeId() const { return std::nullopt; }
    virtual std::optional<qint64> ownCategoryId() const { return std::nullopt; }
    // Called on every rebuild, after the fields (the update form's preview).
    virtual void refreshPhoto() { }

    const QString &name() const { return name_; }
    const QString &price() const { return price_; }
    const QString &description() const { return description_; }

    void refresh();

private:
    // A drop-down of record names whose choice must name a record (`reason` under it otherwise);
    // the id of the record it names is kept in `id`.
    DropdownTextFrom *choiceField(const QString &label, const QString &hint, const QString &reason,
        std::optional<QString> *id);

    Texts texts_;
    Iteamprovider *holder_;
    bool loaded_ = false;
    bool loadFailed_ = false;
    std::optional<QString> foodTypeId_;
    std::optional<QString> foodCategoryId_;
    QString name_;
    QString price_;
    QString description_;

    DropdownTextFrom *typeField_;
    DropdownTextFrom *categoryField_;
    TextFromPage *nameField_;
    TextFromPage *priceField_;
    TextFromPage *descriptionField_;
    PhotoBlock *photoBlock_;
};
