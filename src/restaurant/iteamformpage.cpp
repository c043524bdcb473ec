#include "restaurant/iteamformpage.h"

#include "core/registry.h"
#include "restaurant/iteamprovider.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/notifications.h"
#include "ui/photoblock.h"
#include "ui/textfrompage.h"

namespace {

template <class Entry> DropdownEntries namedEntries(const QList<Entry> &entries)
{
    return dropdownEntries(entries, &Entry::name, QStringLiteral("null"));
}

} // namespace

IteamFormPage::IteamFormPage(const Texts &texts, const Start &start, QWidget *parent)
    : FormPage({.title = texts.title, .buttonText = texts.button}, parent)
    , texts_(texts)
    , holder_(Registry::instance().get<Iteamprovider>())
{
    typeField_ = choiceField(
        texts.typeLabel, texts.typeHint, QStringLiteral("Select Food Type"), &foodTypeId_);
    categoryField_ = choiceField(QStringLiteral("Category"), texts.categoryHint,
        QStringLiteral("Select Category"), &foodCategoryId_);

    nameField_ = requiredTextField(QStringLiteral("Name"), QStringLiteral("Enter NAme"), start.name,
        [this](const QString &text) { name_ = text; });
    priceField_ = requiredTextField(QStringLiteral("Price"), QStringLiteral("Enter Price"),
        start.price, [this](const QString &text) { price_ = text; });
    descriptionField_
        = requiredTextField(QStringLiteral("Discription"), QStringLiteral("Enter Discription"),
            start.description, [this](const QString &text) { description_ = text; });

    photoBlock_ = new PhotoBlock(QStringLiteral("Iteam Photo"));
    connect(photoBlock_, &PhotoBlock::chooseClicked, this,
        [this] { holder_->iteamphotogallary(this); });

    addRow({typeField_, categoryField_});
    addRow({nameField_, priceField_});
    addRow({descriptionField_});
    addWidget(photoBlock_);
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &IteamFormPage::validationchack);

    // A photo chosen for another item is never previewed or sent for this one.
    holder_->clearChosenPhoto();
    listen(holder_, this, [this] { refresh(); });
    holder_->getallfoodcategory(crud::guarded(this, [this](crud::Outcome outcome) {
        loaded_ = true;
        loadFailed_ = outcome != crud::Outcome::Success;
        refresh();
    }));
}

DropdownTextFrom *IteamFormPage::choiceField(
    const QString &label, const QString &hint, const QString &reason, std::optional<QString> *id)
{
    DropdownTextFrom::Options o;
    o.name = label;
    o.hinttext = hint;
    auto *field = new DropdownTextFrom(o);
    // A pick, and the form's save, keep the id of the record the choice names; a choice that
    // names none changes nothing.
    o.onChanged = [field, id](const std::optional<QString> &) {
        if (const auto found = field->currentId())
            *id = found;
    };
    o.onSaved = o.onChanged;
    o.validator = [field, reason](const std::optional<QString> &) -> std::optional<QString> {
        if (!field->currentId())
            return reason;
        return std::nullopt;
    };
    field->setOptions(o);
    field->setShowsErrorText(true);
    return field;
}

void IteamFormPage::refresh()
{
    // Until this page's own load has ended the spinner stays, even when another page's load
    // cleared the holder's flag in the meantime.
    setLoading(holder_->loading() || !loaded_);
    setSaving(holder_->saving());
    setUnavailable(!isLoading() && loadFailed_
            ? QStringLiteral("The food categories and types could not be loaded.")
            : QString());

    typeField_->setEntries(namedEntries(holder_->foodtypes()));
    categoryField_->setEntries(namedEntries(holder_->foodcategories()));
    // A prefill that changes (the lists arrived) replaces the choice; the same one keeps a pick.
    // Untouched, the update form's drop-downs keep the item's own type and category, whatever
    // other record shares the name.
    if (const auto choice = typeChoice())
        typeField_->setSelectedItem(choice, idText(ownTypeId()));
    if (const auto choice = categoryChoice())
        categoryField_->setSelectedItem(choice, idText(ownCategoryId()));
    photoBlock_->setText(holder_->chosenPhotoName());
    refreshPhoto();
}

void IteamFormPage::validationchack()
{
    if (holder_->saving() || isLoading() || isUnavailable())
        return;
    if (!form()->validate())
        return;
    form()->save();
    // The validators let no choice through that names no record.
    if (!foodCategoryId_ || !foodTypeId_)
        return;
    send(*foodCategoryId_, *foodTypeId_, crud::guarded(this, [this](crud::Outcome outcome) {
        if (outcome == crud::Outcome::Success)
            showPlainNotification(texts_.succeeded);
        else if (outcome == crud::Outcome::Refused)
            showPlainNotification(texts_.failed);
    }));
    setSaving(holder_->saving());
}
