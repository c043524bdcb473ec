/*
 * Serves as the form for both ledgers, bank and mobile money, and for both new and existing
 * entries. TransitionKind picks the ledger with its texts and its account list; the presence of
 * entry_ picks between updating and creating. The constructor prefills the fields, listens to the
 * provider and loads the accounts, and refresh passes each change of the provider on to the
 * account drop-down. Saving runs validators, then onSaved handlers, then one of four provider
 * calls. The account is shown by name but sent by id, so chosenId_ is kept apart from the visible
 * text.
 */
#include "accounts/transitionformpage.h"

#include "accounts/banktransitionprovider.h"
#include "core/changenotifier.h"
#include "core/isodate.h"
#include "core/registry.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/seams.h"
#include "ui/siderequests.h"
#include "ui/textcontroller.h"
#include "ui/textfrompage.h"

namespace {

// The two records name their account id differently, so the caller picks it out and one template
// copies the rest. The entry's own id comes separately as a plain number, because in the record it
// is optional.
template <class Record>
TransitionFormPage::Entry entryOf(qint64 id, const Record &e, const std::optional<qint64> &account)
{
    return {id, e.name, idText(account), e.date, e.type, e.amount, e.note};
}

// A required text: the update pages name what is missing, the new pages only outline the field.
TextValidator required(const std::optional<TransitionFormPage::Entry> &entry, const QString &why)
{
    // An empty message still fails the field, because any returned value counts as an error and
    // only nullopt passes.
    const QString text = entry ? why : QString();
    return [text](const QString &value) -> std::optional<QString> {
        if (value.isEmpty())
            return text;
        return std::nullopt;
    };
}

} // namespace

TransitionFormPage::Entry TransitionFormPage::Entry::of(
    qint64 id, const banktransition::Allbanktransition &e)
{
    return entryOf(id, e, e.bankId);
}

TransitionFormPage::Entry TransitionFormPage::Entry::of(
    qint64 id, const mobiletransition::AllMobiletransition &e)
{
    return entryOf(id, e, e.mobileBankId);
}

// With an entry the form starts from its values and the button reads "Update"; without one it
// starts blank and reads "Save". entry_ keeps a copy, whose id goes out with the update.
TransitionFormPage::TransitionFormPage(
    const TransitionKind &kind, const std::optional<Entry> &entry, QWidget *parent)
    : FormPage({.title = kind.formTitle,
                   .buttonText = entry ? QStringLiteral("Update") : QStringLiteral("Save")},
        parent)
    , kind_(kind)
    , entry_(entry)
    , holder_(Registry::instance().get<BanktransitionProvider>())
    , dateController_(new TextController(this))
{
    if (entry_) {
        date_ = isodate::unpadded(entry_->date);
        dateController_->setText(*date_);
        type_ = entry_->type.value_or(QString());
    }

    DropdownTextFrom::Options account;
    account.name = kind_.accountLabel;
    account.hinttext = entry_ ? kind_.updateAccountHint : kind_.newAccountHint;
    if (entry_) {
        // An entry without a name is preselected either as an empty text or as no choice at all,
        // depending on the kind.
        account.selectedItem = kind_.emptyNameAsEmptyText
            ? std::optional<QString>(entry_->name.value_or(QString()))
            : entry_->name;
        account.selectedId = entry_->accountId;
    }
    // Ignores the text it is given and asks the drop-down for the id, since that is what gets
    // sent. When there is no current id, chosenId_ keeps its earlier value. accountField_ is
    // assigned only further down, which works because the lambda reads it through `this` when it
    // runs.
    const auto lookUp = [this](const std::optional<QString> &) {
        if (std::optional<QString> id = accountField_->currentId())
            chosenId_ = id;
    };
    account.onChanged = lookUp;
    account.onSaved = lookUp;
    // Judges by the id, not by the name on show: a name without an id behind it fails with "Select
    // Bank".
    account.validator = [this](const std::optional<QString> &) -> std::optional<QString> {
        if (accountField_->currentId())
            return std::nullopt;
        return QStringLiteral("Select Bank");
    };
    accountField_ = new DropdownTextFrom(account);
    accountField_->setShowsErrorText(true);

    TextFromPage::Options date;
    date.name = QStringLiteral("Date");
    date.hinttext = QStringLiteral("Date");
    date.controller = dateController_;
    date.onPick = [this] { pickDate(); };
    date.validator = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return QStringLiteral("Select Date");
        return std::nullopt;
    };
    date.onSaved = [this](const QString &text) { date_ = text; };
    dateField_ = new TextFromPage(date);
    dateField_->setShowsErrorText(true);

    DropdownTextFrom::Options type;
    type.name = entry_ ? kind_.updateTypeLabel : QStringLiteral("Type");
    type.hinttext = QStringLiteral("Type");
    type.items = kind_.types;
    if (entry_)
        type.selectedItem = type_;
    // The choice is stored on change as well as on save, so type_ follows the drop-down even
    // before the form is saved.
    type.onChanged = [this](const std::optional<QString> &choice) { type_ = choice; };
    type.onSaved = [this](const std::optional<QString> &choice) { type_ = choice; };
    type.validator = [](const std::optional<QString> &choice) -> std::optional<QString> {
        if (choice)
            return std::nullopt;
        return QStringLiteral("Select Type");
    };
    typeField_ = new DropdownTextFrom(type);
    typeField_->setShowsErrorText(true);

    TextFromPage::Options amount;
    amount.name = QStringLiteral("Amount");
    amount.hinttext = QStringLiteral("Amount");
    amount.keyboardType = KeyboardType::Number;
    amount.validator = required(entry_, QStringLiteral("Enter Amount"));
    amount.onSaved = [this](const QString &text) { amount_ = text; };
    // Tests whether an amount is present, not its value: an amount of 0 shows as "0", a missing
    // one leaves the field without a starting text.
    if (entry_ && entry_->amount)
        amount.initialValue = QString::number(*entry_->amount);
    amountField_ = new TextFromPage(amount);

    TextFromPage::Options note;
    note.name = QStringLiteral("Note");
    note.hinttext = QStringLiteral("Note");
    note.validator = required(entry_, QStringLiteral("Enter Note"));
    note.onSaved = [this](const QString &text) { note_ = text; };
    if (entry_)
        note.initialValue = entry_->note.value_or(QString());
    noteField_ = new TextFromPage(note);

    addRow({accountField_, dateField_, typeField_});
    addRow({amountField_, noteField_});
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &TransitionFormPage::validationchack);

    // Attached before the load below, so that its notifications reach refresh.
    listen(holder_, this, [this] { refresh(); });
    // Without its own load of the accounts the form offers none: neither an empty list nor one an
    // earlier visit loaded (an account deleted since would be sent). It says so instead; until
    // the load ends the account's drop-down says that it is loading.
    const auto loaded = accountField_->loadingUntil(crud::guarded(this, [this](bool ok) {
        setUnavailable(ok
                ? QString()
                : siderequests::notLoadedText(kind_.mobile ? QStringLiteral("mobile-money accounts")
                                                           : QStringLiteral("banks")));
    }));
    // Loads just the list this ledger needs; accountEntries makes the same choice when it reads
    // the list back.
    if (kind_.mobile)
        holder_->getallmobilebanktype(loaded);
    else
        holder_->gelallbanktype(loaded);
    refresh();
}

// Builds the drop-down's entries from the list that belongs to this ledger, with "null" as the
// text for an account without a name.
DropdownEntries TransitionFormPage::accountEntries() const
{
    const QString unnamed = QStringLiteral("null");
    if (kind_.mobile)
        return dropdownEntries(
            holder_->mobilebanklist(), &mobilebank::AllMobileBank::name, unnamed);
    return dropdownEntries(holder_->banklist(), &allbank::Allbank::name, unnamed);
}

// Runs at each notification and once at the end of the constructor, so the page takes over the
// provider's state even if nothing changes afterwards. The entries are set anew each time, from
// the list as it stands.
void TransitionFormPage::refresh()
{
    setLoading(holder_->isloading());
    accountField_->setEntries(accountEntries());
}

void TransitionFormPage::pickDate()
{
    const DatePicker::Options range {Clock::today(), QDate(1999, 1, 1), QDate(2050, 1, 1)};
    DatePicker::pick(this, range, [this](std::optional<QDate> picked) {
        if (!picked)
            return; // cancelled: the date stays what it was
        // Updates the stored text and the visible one together; the later save reads the field
        // again and so arrives at the same date.
        date_ = isodate::unpadded(*picked);
        dateController_->setText(*date_);
    });
}

void TransitionFormPage::validationchack()
{
    // A running save, a load or a missing account list stops the click before the validators get
    // to mark any field.
    if (isSaving() || isLoading() || isUnavailable() || !form()->validate())
        return;
    // Must come before the test below: amount_ and note_ are filled only by their onSaved
    // handlers, and chosenId_ is looked up afresh here.
    form()->save();
    // The validators have made sure of the account, the date and the type.
    if (!chosenId_ || !date_ || !type_ || !amount_ || !note_)
        return;
    // Set before the request leaves, so that another click meanwhile is turned away by isSaving();
    // the completion clears it whatever the result.
    setSaving(true);
    const auto done = crud::guarded(this, [this](bool) { setSaving(false); });
    // Ledger and mode together select one of four calls with the same five texts; the two updates
    // also pass the entry's id. For example, a mobile entry opened for editing goes to
    // updatemobilebanktransition.
    if (kind_.mobile) {
        if (entry_)
            holder_->updatemobilebanktransition(
                *chosenId_, *date_, *type_, *amount_, *note_, this, entry_->id, done);
        else
            holder_->newmobilebanktransition(
                *chosenId_, *date_, *type_, *amount_, *note_, this, done);
    } else {
        if (entry_)
            holder_->updatebanktransition(
                *chosenId_, *date_, *type_, *amount_, *note_, this, entry_->id, done);
        else
            holder_->newbanktransition(*chosenId_, *date_, *type_, *amount_, *note_, this, done);
    }
}
