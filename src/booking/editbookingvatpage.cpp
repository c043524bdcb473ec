/*
 * Edits one VAT record: the constructor fills a single field from the record, and a save click
 * validates the form, stores the text in vat_ and hands it with the record's id to the holder,
 * whose busy flag drives the spinner.
 */
#include "booking/editbookingvatpage.h"

#include "booking/bookingvatprovider.h"
#include "core/registry.h"
#include "ui/form.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/textfrompage.h"

EditbookingvatPage::EditbookingvatPage(
    const allbookingvat::Allbookingvat &record, QWidget *parent)
    : FormPage({.title = QStringLiteral("Update Booking Vat"),
                   .backArrow = true,
                   .buttonText = QStringLiteral("Update")},
        parent)
    , record_(record)
    , holder_(Registry::instance().get<BookingvatProvider>())
{
    TextFromPage::Options field;
    field.name = QStringLiteral("Booking Vat");
    field.hinttext = QStringLiteral("Booking Vat");
    // A record without a VAT opens with an empty field, not with 0.
    field.initialValue = record.vat ? QString::number(*record.vat) : QString();
    field.onSaved = [this](const QString &text) { vat_ = text; };
    vatField_ = new TextFromPage(field);
    addHalfWidthRow(vatField_);
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &EditbookingvatPage::validationchack);
    // The spinner follows the holder's flag, which the new page's create raises too.
    listen(holder_, this, [this] { setSaving(holder_->busy()); });
    // The holder may already be busy when the page opens, so the flag is also read once here.
    setSaving(holder_->busy());
}

void EditbookingvatPage::validationchack()
{
    // The list opens this page only for a record with an id.
    if (isSaving() || !record_.id || !form()->validate())
        return;
    // Has to run before vat_ is read: the field's onSaved fills it.
    form()->save();
    holder_->updatebookingvat(vat_.value_or(QString()), this, *record_.id);
    setSaving(holder_->busy());
}

void EditbookingvatPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
