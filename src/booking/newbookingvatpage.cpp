/*
 * Builds a form with one text field and a save button; a click validates the form, saves the text
 * into vat_ and hands it to BookingvatProvider, with the page marked as saving until the answer
 * comes.
 */
#include "booking/newbookingvatpage.h"

#include "booking/bookingvatprovider.h"
#include "core/registry.h"
#include "ui/form.h"
#include "ui/textfrompage.h"

NewBookingvatPage::NewBookingvatPage(QWidget *parent)
    : FormPage({.title = QStringLiteral("New Booking vat"), .buttonText = QStringLiteral("Save")},
        parent)
{
    TextFromPage::Options field;
    field.name = QStringLiteral("Booking Vat");
    field.hinttext = QStringLiteral("Booking Vat");
    field.onSaved = [this](const QString &text) { vat_ = text; };
    vatField_ = new TextFromPage(field);
    addHalfWidthRow(vatField_);
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &NewBookingvatPage::validationchack);
}

void NewBookingvatPage::validationchack()
{
    if (isSaving() || !form()->validate())
        return;
    // Runs the field's onSaved, which fills vat_, so it must come before vat_ is read below.
    form()->save();
    setSaving(true);
    Registry::instance().get<BookingvatProvider>()->newbookingvat(vat_.value_or(QString()), this,
        crud::guarded(this, [this](bool) { setSaving(false); }));
}
