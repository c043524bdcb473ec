#include "hotel/servicespage.h"

#include "core/registry.h"
#include "hotel/datatablepage.h"
#include "hotel/servicefields.h"
#include "hotel/servicesprovider.h"
#include "ui/form.h"
#include "ui/siderequests.h"

ServicesPage::ServicesPage(QWidget *parent)
    : FormPage({.title = QStringLiteral("Services"), .buttonText = QStringLiteral("Save")}, parent)
    , holder_(Registry::instance().get<Servicesprovider>())
    , fields_(new ServiceFields(holder_, {}, this))
    , table_(new DatatablePage)
{
    addRow(fields_->widgets());
    addSaveButton();
    addWidget(table_);
    connect(this, &FormPage::saveClicked, this, &ServicesPage::validationchack);
    listen(holder_, this, [this] { refresh(); });

    setLoading(true);
    holder_->getallservicestype(crud::guarded(this, [this](bool ok) {
        setLoading(false);
        // Without the catalogue the form could offer no service: it says so instead.
        setUnavailable(siderequests::lookupFailure(ok, QStringLiteral("service types")));
        refresh();
    }));
}

void ServicesPage::refresh()
{
    fields_->refreshTypes();
    setSaving(holder_->busy());
}

void ServicesPage::validationchack()
{
    if (isSaving() || isLoading() || isUnavailable() || !form()->validate())
        return;
    form()->save();
    setSaving(true);
    holder_->newservices(fields_->amount(), fields_->charge(), fields_->serviceTypeId(), this,
        crud::guarded(this, [this](crud::Ended ended) {
            // A service that may have been stored, though nobody can tell: the table is checked,
            // and "Save" waits until it shows what the service holds.
            if (ended.outcome() == crud::Outcome::Unknown)
                recheckList(table_);
            else
                refreshdata();
            setSaving(holder_->busy());
        }));
}

void ServicesPage::refreshdata()
{
    table_->refreshdata();
}
