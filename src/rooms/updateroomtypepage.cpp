/*
 * Edits the name of one room type through a single text field and sends the new text to the
 * room-type holder. A click on the button runs the field's validator, then its save callback,
 * which copies the text into type_, and then the request. When the request ends, the button is
 * released and the holder's list is loaded again, whatever the result was.
 */
#include "rooms/updateroomtypepage.h"

#include "core/console.h"
#include "core/registry.h"
#include "rooms/hoteltypeprovider.h"
#include "ui/form.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/textfrompage.h"

UpdateroomTypePage::UpdateroomTypePage(const allroomtype::Allroomtype &record, QWidget *parent)
    : FormPage({.title = QStringLiteral("Update Room Type"),
                   .backArrow = true,
                   .buttonText = QStringLiteral("Update")},
        parent)
    , record_(record)
{
    TextFromPage::Options field;
    field.name = QStringLiteral("Type");
    field.hinttext = QStringLiteral("type");
    // A record without a type starts the field empty, and the validator refuses it until something
    // is typed.
    field.initialValue = record.type.value_or(QString());
    field.validator = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return QStringLiteral("Enter Type");
        return std::nullopt;
    };
    field.onSaved = [this](const QString &text) { type_ = text; };
    typeField_ = new TextFromPage(field);
    addHalfWidthRow(typeField_);
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &UpdateroomTypePage::validationchack);
}

void UpdateroomTypePage::validationchack()
{
    if (isSaving() || !form()->validate())
        return;
    if (!record_.id) {
        // The list opens this page only for records with an id.
        console() << "this room type has no id to update";
        return;
    }
    form()->save();
    // Set before the request goes out, so a second click returns at the isSaving() check until the
    // completion clears it.
    setSaving(true);
    Registry::instance().get<HoteltypeProvider>()->updateroomtype(type_.value_or(QString()), this,
        QString::number(*record_.id), crud::guarded(this, [this](bool) {
            setSaving(false);
            refreshdata();
        }));
}

void UpdateroomTypePage::refreshdata()
{
    Registry::instance().get<HoteltypeProvider>()->getallroomtype();
}

void UpdateroomTypePage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
