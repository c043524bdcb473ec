/*
 * Builds a one-field form whose save click validates the field, copies its text into type_ and
 * hands that to the shared HoteltypeProvider.
 */
#include "rooms/newroomtypepage.h"

#include "core/registry.h"
#include "rooms/hoteltypeprovider.h"
#include "ui/form.h"
#include "ui/textfrompage.h"
#include "ui/validators.h"

NewRoomTypePage::NewRoomTypePage(QWidget *parent)
    : FormPage(
        {.title = QStringLiteral("New Room Type"), .buttonText = QStringLiteral("Save")}, parent)
{
    TextFromPage::Options field;
    field.name = QStringLiteral("Type");
    field.hinttext = QStringLiteral("type");
    field.validator = requiredTextValidator;
    field.onSaved = [this](const QString &text) { type_ = text; };
    typeField_ = new TextFromPage(field);
    addHalfWidthRow(typeField_);
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &NewRoomTypePage::validationchack);
}

void NewRoomTypePage::validationchack()
{
    // The isSaving() test comes first, so a second click during a running save sends nothing.
    if (isSaving() || !form()->validate())
        return;
    // Saving runs onSaved, which fills type_, so it must come before type_ is read below.
    form()->save();
    setSaving(true);
    Registry::instance().get<HoteltypeProvider>()->newhoteltype(
        type_.value_or(QString()), this, crud::guarded(this, [this](bool) { setSaving(false); }));
}
