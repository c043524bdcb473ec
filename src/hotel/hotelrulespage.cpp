#include "hotel/hotelrulespage.h"

#include "core/registry.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/textfrompage.h"

using hotelrules::HotelRules;

namespace {

// One drop-down of the form: its label (also its hint), its two options, the record's value it
// starts with, and the text it is saved into.
struct Rule {
    const char *label;
    QStringList options;
    std::optional<QString> HotelRules::*value;
    QString HotelRuleTexts::*text;
};

const QList<Rule> &rules()
{
    static const QList<Rule> list = {
        {"Minimum stay", {"1 night", "More Then 1 nigth"}, &HotelRules::minimumStay,
            &HotelRuleTexts::minimumStay},
        {"Security", {"None", "On Site"}, &HotelRules::security, &HotelRuleTexts::security},
        {"On site staff", {"Yes", "No"}, &HotelRules::onSiteStaff, &HotelRuleTexts::onSiteStaff},
        {"Housekeeping", {"Included in room rate", "Additional Fee"}, &HotelRules::houseKeeping,
            &HotelRuleTexts::houseKeeping},
        {"Housekeeping frequency", {"Daily", "Weekly"}, &HotelRules::houseKeepingFrequency,
            &HotelRuleTexts::houseKeepingFrequency},
        {"Front desk", {"24-hour staffing", "Limited staffing"}, &HotelRules::frontDesk,
            &HotelRuleTexts::frontDesk},
        {"Extra People", {"Extra Charge", "No Charge"}, &HotelRules::extraPeople,
            &HotelRuleTexts::extraPeople},
        {"Cancellation", {"Strict", "Easy"}, &HotelRules::cancellation,
            &HotelRuleTexts::cancellation},
    };
    return list;
}

} // namespace

HotelRulesPage::HotelRulesPage(QWidget *parent)
    : FormPage(
        {.title = QStringLiteral("House Rules"), .buttonText = QStringLiteral("Update")}, parent)
    , holder_(Registry::instance().get<HotelRulesProvider>())
{
    connect(this, &FormPage::saveClicked, this, &HotelRulesPage::validationchack);
    listen(holder_, this, [this] { refresh(); });
    holder_->gethotelrules();
    refresh();
}

void HotelRulesPage::refresh()
{
    setLoading(holder_->loading());
    setSaving(holder_->updating());
    if (holder_->loading() || built_)
        return;
    // Only the record this page's load brought (the holder holds no copy of an earlier visit).
    // Without it (or with one without the id its update needs) there is nothing to edit.
    const HotelRules *record = holder_->rules();
    if (!record || !record->id) {
        setUnavailable(QStringLiteral("House rules could not be loaded"));
        return;
    }
    setUnavailable(QString());
    buildForm(*record);
}

void HotelRulesPage::buildForm(const HotelRules &record)
{
    built_ = true;
    id_ = *record.id;
    for (const Rule &rule : rules()) {
        DropdownTextFrom::Options o;
        o.name = QString::fromLatin1(rule.label);
        o.hinttext = o.name;
        o.items = rule.options;
        // A value outside the options is shown and sent back as it is; none starts empty.
        o.selectedItem = (record.*rule.value).value_or(QString());
        const auto text = rule.text;
        o.onSaved = [this, text](const std::optional<QString> &choice) {
            texts_.*text = choice.value_or(QString());
        };
        rules_.append(new DropdownTextFrom(o));
    }

    TextFromPage::Options deposit;
    deposit.name = QStringLiteral("Security Deposit");
    deposit.hinttext = deposit.name;
    deposit.initialValue
        = record.securityDeposite ? QString::number(*record.securityDeposite) : QString();
    deposit.onSaved = [this](const QString &text) { texts_.securityDeposite = text; };
    deposit_ = new TextFromPage(deposit);

    addRow({rules_.at(0), rules_.at(1), rules_.at(2)});
    addRow({rules_.at(3), rules_.at(4), rules_.at(5)});
    addRow({rules_.at(6), deposit_, rules_.at(7)});
    addSaveButton();
}

void HotelRulesPage::validationchack()
{
    if (isSaving() || !showsForm() || !form()->validate())
        return;
    form()->save();
    setSaving(true);
    holder_->updatehotelrules(
        texts_, id_, this, crud::guarded(this, [this](bool) { setSaving(holder_->updating()); }));
}
