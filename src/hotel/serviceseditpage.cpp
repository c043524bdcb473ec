/*
 * Edits one service: the record becomes the initial values of the shared fields, and a save sends
 * them through the provider under the id given to the constructor. Provider changes flow back by
 * refreshing the type names, and an outcome that may have stored the change reloads the services.
 */
#include "hotel/serviceseditpage.h"

#include "core/registry.h"
#include "hotel/servicefields.h"
#include "hotel/servicesprovider.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"

#include <QVBoxLayout>

using allservicedata::Allservicesdata;

namespace {

ServiceFields::Initial initialOf(const Allservicesdata &service)
{
    ServiceFields::Initial initial;
    initial.service = service.service.value_or(QString());
    initial.serviceId = idText(service.serviceId);
    initial.charge = ServiceseditPage::chargeOf(service);
    // A missing amount starts empty rather than as the word "null".
    initial.amount = service.chargeAmount ? QString::number(*service.chargeAmount) : QString();
    return initial;
}

} // namespace

// holder_ is declared before fields_ and so is set first; the fields are built from it.
ServiceseditPage::ServiceseditPage(const Allservicesdata &service, qint64 id, QWidget *parent)
    : FormPage({.title = QStringLiteral("Update Service"),
                   .backArrow = true,
                   .buttonText = QStringLiteral("Save")},
        parent)
    , id_(id)
    , holder_(Registry::instance().get<Servicesprovider>())
    , fields_(new ServiceFields(holder_, initialOf(service), this))
{
    // A gap above the title bar.
    if (auto *outer = qobject_cast<QVBoxLayout *>(layout()))
        outer->insertSpacing(0, 10);
    addRow(fields_->widgets());
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &ServiceseditPage::validationchack);
    listen(holder_, this, [this] { fields_->refreshTypes(); });
}

int ServiceseditPage::chargeOf(const Allservicesdata &service)
{
    // The comparison is of text: "0" gives 0, while "1" or an empty text gives 1.
    return service.charge == QStringLiteral("0") ? 0 : 1;
}

void ServiceseditPage::validationchack()
{
    // Validation precedes save(), which copies the field values into fields_, and the values are
    // read after that. Setting the saving state before the send makes a further click return here
    // until the completion clears it.
    if (isSaving() || !form()->validate())
        return;
    form()->save();
    setSaving(true);
    holder_->servicesupdate(fields_->amount(), fields_->charge(), id_, fields_->serviceTypeId(),
        {.succeeded = QStringLiteral("Service Update Successfull"),
            .refused = QStringLiteral("Service Update Unsuccessfull"),
            .page = this},
        crud::guarded(this, [this](crud::Ended ended) {
            setSaving(false);
            // What follows a success follows an outcome that is not known too.
            if (ended.mayBeStored())
                refreshdata();
        }));
}

void ServiceseditPage::refreshdata()
{
    holder_->getallservicedat();
}
