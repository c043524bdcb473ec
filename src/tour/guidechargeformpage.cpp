/*
 * Builds the charge form once for two pages, which differ only in their start values and in the
 * request their send() makes. The provider supplies the guides and packages; its notifications and
 * the end of the page's own look-up both lead to refresh(), which refills the drop-downs. A press
 * on Save goes through validationchack(), which validates, lets the fields' save callbacks fill
 * the kept members, and hands those to send(). The kept type also decides whether the package
 * field is visible and whether its id is sent.
 */
#include "tour/guidechargeformpage.h"

#include "core/registry.h"
#include "tour/guidechargeprovider.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/siderequests.h"
#include "ui/textfrompage.h"

namespace {

using tourhelper::package;
const QStringList types {QStringLiteral("Daily"), QStringLiteral("Hourly"), package};

using lookupentry::nameOf;

} // namespace

GuideChargeFormPage::GuideChargeFormPage(const QString &title,
    const std::optional<allguidecharge::AllGuideCharge> &start, QWidget *parent)
    : FormPage({.title = title, .buttonText = QStringLiteral("Save")}, parent)
    , holder_(Registry::instance().get<GuideChargeProvider>())
{
    using Choice = std::optional<QString>;

    DropdownTextFrom::Options guide;
    guide.name = QStringLiteral("Guide");
    guide.hinttext = QStringLiteral("Select Guide");
    // Untouched, Guide and Package keep the charge's own ids, whatever other entry shares the
    // name.
    if (start) {
        guide.selectedItem = start->name.value_or(QString());
        guide.selectedId = start->guideId;
    }
    // The choice's text is ignored: what counts is whether the drop-down has an id for it, because
    // names can repeat. The callback reads guide_ only when it runs, so it can be set before the
    // drop-down exists.
    guide.validator = [this](const Choice &) -> Choice {
        if (!guideId())
            return QStringLiteral("Select Guide");
        return std::nullopt;
    };
    guide.onSaved = [this](const Choice &) { guideId_ = guideId(); };
    guide_ = new DropdownTextFrom(guide);

    DropdownTextFrom::Options type;
    type.name = QStringLiteral("Type");
    type.hinttext = QStringLiteral("Select Type");
    type.items = types;
    if (start)
        type.selectedItem = start->type.value_or(QString());
    // A text outside the three offered types is refused too, so a row whose type is absent, and
    // therefore starts as the empty text, cannot be saved until a type is picked.
    type.validator = [](const Choice &choice) -> Choice {
        if (!choice || !types.contains(*choice))
            return QStringLiteral("Select Type");
        return std::nullopt;
    };
    type.onChanged = [this](const Choice &choice) { keepType(choice); };
    type.onSaved = [this](const Choice &choice) { keepType(choice); };
    type_ = new DropdownTextFrom(type);

    DropdownTextFrom::Options packageOptions;
    packageOptions.name = package;
    packageOptions.hinttext = QStringLiteral("Select Package");
    if (start) {
        packageOptions.selectedItem = allguidecharge::packageText(*start);
        // An absent type compares unequal to the package name, so such a row presets no package
        // id.
        if (start->type == package)
            packageOptions.selectedId = idText(start->tourPackageId);
    }
    // No choice at all travels as ""; a name that no loaded package carries (the row's package
    // was removed or renamed) is never sent as some other package, or as none.
    packageOptions.validator = [this](const Choice &choice) -> Choice {
        if (choice && !packageId())
            return QStringLiteral("Select Package");
        return std::nullopt;
    };
    package_ = new DropdownTextFrom(packageOptions);

    TextFromPage::Options charge;
    charge.name = QStringLiteral("Charge");
    charge.hinttext = QStringLiteral("Charge");
    if (start)
        charge.initialValue = start->charge.value_or(QString());
    charge.validator = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return QStringLiteral("Enter Charge");
        return std::nullopt;
    };
    charge.onSaved = [this](const QString &text) { chargeText_ = text; };
    charge_ = new TextFromPage(charge);

    for (DropdownTextFrom *field : {guide_, type_, package_})
        field->setShowsErrorText(true);
    for (QWidget *field : std::initializer_list<QWidget *> {guide_, type_, package_, charge_})
        addRow({field});
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &GuideChargeFormPage::validationchack);

    // An editor's type counts from the start: a "Package" row shows its package at once.
    keepType(start ? start->type : std::nullopt);

    listen(holder_, this, [this] { refresh(); });
    // The page's own flag is set before refresh() runs, because refresh() keeps the spinner up
    // while it is false. It is set on failure as well; otherwise the spinner would never give way
    // to the failure line.
    holder_->tourehelper(crud::guarded(this, [this](crud::Outcome outcome) {
        loaded_ = true;
        setUnavailable(siderequests::lookupFailure(outcome, QStringLiteral("guides and packages")));
        refresh();
    }));
    refresh();
}

std::optional<QString> GuideChargeFormPage::guideId() const
{
    return guide_->currentId();
}

std::optional<QString> GuideChargeFormPage::packageId() const
{
    return package_->currentId();
}

void GuideChargeFormPage::keepType(const std::optional<QString> &choice)
{
    // An empty choice never equals the package name, so a new form starts with the package field
    // hidden. Hiding it does not clear its choice.
    typeKept_ = choice;
    package_->setVisible(typeKept_ == package);
}

void GuideChargeFormPage::refresh()
{
    // Two conditions hold the spinner: this page's own look-up has not ended, or the shared
    // provider is loading, perhaps for another form. Without lists yet, both drop-downs get empty
    // entries.
    setLoading(!loaded_ || holder_->isLoading());
    const std::optional<tourhelper::TourHelper> &helper = holder_->helper();
    guide_->setEntries(helper ? dropdownEntries(helper->guides, &nameOf) : DropdownEntries());
    package_->setEntries(helper ? dropdownEntries(helper->packages, &nameOf) : DropdownEntries());
}

void GuideChargeFormPage::validationchack()
{
    // Validation comes last in this chain, so a press while the form is saving, loading or
    // unavailable does not run the validators.
    if (isSaving() || isLoading() || isUnavailable() || !form()->validate())
        return;
    // Saving runs the fields' onSaved callbacks, which fill the guide id, the type and the charge
    // text used below. It has to come before the check of those members, which would otherwise see
    // the values of an earlier press.
    form()->save();
    if (!guideId_ || !typeKept_)
        return;
    // Only a "Package" charge names a package; a package chosen before the type changed stays
    // behind.
    const QString packageId
        = typeKept_ == package ? this->packageId().value_or(QString()) : QString();
    // The saving state is set before the request is handed over, because send() may complete at
    // once, as the editor's does for a row without an id. Set afterwards, it would overwrite that
    // completion's reset and block further presses.
    setSaving(true);
    send(*guideId_, *typeKept_, packageId, chargeText_,
        crud::guarded(this, [this](crud::Outcome) { setSaving(false); }));
}

NewGuideChargePage::NewGuideChargePage(QWidget *parent)
    : GuideChargeFormPage(QStringLiteral("New Guide Charge"), std::nullopt, parent)
{
}

void NewGuideChargePage::send(const QString &guideId, const QString &type, const QString &packageId,
    const QString &charge, crud::OutcomeCompletion done)
{
    holder()->newguidecharge(guideId, type, packageId, charge, this, std::move(done));
}

UpdateGuideChargePage::UpdateGuideChargePage(
    const allguidecharge::AllGuideCharge &row, QWidget *parent)
    : GuideChargeFormPage(QStringLiteral("Update Guide Charge"), row, parent)
    , row_(row)
{
}

void UpdateGuideChargePage::send(const QString &guideId, const QString &type,
    const QString &packageId, const QString &charge, crud::OutcomeCompletion done)
{
    // Without an id there is no charge to address. The completion is still called, with Refused,
    // so that the form leaves its saving state.
    if (!row_.id)
        return done(crud::Outcome::Refused);
    holder()->updateguidecharge(*row_.id, guideId, type, packageId, charge, this, std::move(done));
}
