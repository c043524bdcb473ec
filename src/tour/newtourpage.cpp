/*
 * Builds the new-tour form and keeps its charge and duration in step with the chosen guide, type
 * and package. A pick first empties figures that came from an earlier look-up, then may ask the
 * provider for new ones, and a reply is written only if the form still shows the choice it was
 * asked for. Two flags tell looked-up figures from typed ones. On Save the participant rows are
 * stored, and the provider's participant lists are sent together with the form's own fields.
 */
#include "tour/newtourpage.h"

#include "core/registry.h"
#include "tour/toureprovider.h"
#include "tour/userlistpage.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/siderequests.h"
#include "ui/textfrompage.h"

namespace {

using tourhelper::package;

using lookupentry::nameOf;

} // namespace

NewTourPage::NewTourPage(QWidget *parent)
    : FormPage({.title = QStringLiteral("New Toure"), .buttonText = QStringLiteral("Save")}, parent)
    , holder_(Registry::instance().get<ToureProvider>())
{
    using Choice = std::optional<QString>;
    // The callbacks are taken by value and moved into the options. An empty validator, as the
    // package field passes, leaves that field without a check of its own.
    const auto choiceField = [](const QString &name, const QString &hint, const QStringList &items,
                                 ChoiceValidator validator, DropdownTextFrom::Callback onChanged) {
        DropdownTextFrom::Options o;
        o.name = name;
        o.hinttext = hint;
        o.items = items;
        o.validator = std::move(validator);
        o.onChanged = std::move(onChanged);
        auto *field = new DropdownTextFrom(o);
        field->setShowsErrorText(true);
        return field;
    };
    guide_ = choiceField(
        QStringLiteral("Guide"), QStringLiteral("Guide"), {},
        [this](const Choice &) -> Choice {
            if (!guideId())
                return QStringLiteral("Select Guide");
            return std::nullopt;
        },
        [this](const Choice &) { guidePicked(); });
    type_ = choiceField(
        QStringLiteral("Type"), QStringLiteral("Select Type"),
        {QStringLiteral("Daily"), QStringLiteral("Hourly"), package},
        [](const Choice &choice) -> Choice {
            if (!choice)
                return QStringLiteral("Select Type");
            return std::nullopt;
        },
        [this](const Choice &choice) { typePicked(choice); });
    package_ = choiceField(QStringLiteral("Package"), QStringLiteral("Select Package"), {}, {},
        [this](const Choice &) { packagePicked(); });
    // A figure the user types is theirs: no change of choice empties it.
    const auto textField = [](const QString &name, bool *lookedUp) {
        TextFromPage::Options o;
        o.name = name;
        o.hinttext = name;
        // The pointer refers to a member flag of the page, so one helper serves both fields.
        // Typing clears the flag, and from then on dropLookedUpFigures() leaves the text alone.
        o.onChanged = [lookedUp](const QString &) { *lookedUp = false; };
        return new TextFromPage(o);
    };
    duration_ = textField(QStringLiteral("Duration"), &durationLookedUp_);
    charge_ = textField(QStringLiteral("Charge"), &chargeLookedUp_);
    userlist_ = new UserlistPage;

    for (QWidget *field : {static_cast<QWidget *>(guide_), static_cast<QWidget *>(type_),
             static_cast<QWidget *>(package_), static_cast<QWidget *>(duration_),
             static_cast<QWidget *>(charge_)})
        addRow({field});
    package_->setVisible(false);
    addWidget(userlist_);
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &NewTourPage::validationchack);

    listen(holder_, this, [this] { refresh(); });
    holder_->resetvalue();
    // Set before the request starts, so the spinner is up from the first refresh() and a
    // completion that came at once could still clear it.
    loading_ = 1;
    // With no look-up lists at all the form could offer no guide, and without the booked rooms
    // no participant: it says so instead.
    const auto showFailure
        = [this] { setUnavailable(helperFailure_.isEmpty() ? roomsFailure_ : helperFailure_); };
    // The two look-ups may end in either order, so each stores its own result and then reports
    // both. If the rooms fail first and the guides then load, helperFailure_ is empty and the
    // rooms' failure is still shown. When both fail, the one for guides and packages wins. The
    // helper lambda is captured by value because the constructor's locals are gone when a reply
    // arrives.
    holder_->tourehelper(crud::guarded(this, [this, showFailure](crud::Outcome outcome) {
        loading_ = 0;
        helperFailure_
            = siderequests::lookupFailure(outcome, QStringLiteral("guides and packages"));
        showFailure();
        refresh();
    }));
    holder_->getallbookingroom(crud::guarded(this, [this, showFailure](crud::Outcome outcome) {
        roomsFailure_ = siderequests::lookupFailure(outcome, QStringLiteral("booked rooms"));
        showFailure();
    }));
    refresh();
}

void NewTourPage::refresh()
{
    // The form waits for its own look-up and also for whatever else keeps the shared provider
    // busy. The booked rooms' load does not touch loading_.
    setLoading(loading_ > 0 || holder_->isBusy());
    const std::optional<tourhelper::TourHelper> &helper = holder_->helper();
    guide_->setEntries(helper ? dropdownEntries(helper->guides, &nameOf) : DropdownEntries());
    package_->setEntries(helper ? dropdownEntries(helper->packages, &nameOf) : DropdownEntries());
}

std::optional<QString> NewTourPage::guideId() const
{
    return guide_->currentId();
}

std::optional<QString> NewTourPage::packageId() const
{
    return package_->currentId();
}

void NewTourPage::guidePicked()
{
    // The old figures go first. Dropped after the look-up had started, they could take with them a
    // figure that the new reply had just written.
    dropLookedUpFigures();
    lookUpCharge();
}

void NewTourPage::typePicked(const std::optional<QString> &choice)
{
    // The choice is stored first, because both the package field's visibility and the look-up
    // below read it.
    typeChoice_ = choice;
    package_->setVisible(typeChoice_ == package);
    dropLookedUpFigures();
    // Picking "Package" looks nothing up: the charge comes with the package picked.
    if (typeChoice_ != package)
        lookUpCharge();
}

void NewTourPage::packagePicked()
{
    dropLookedUpFigures();
    lookUpCharge();
}

void NewTourPage::dropLookedUpFigures()
{
    // A figure looked up for the earlier guide, type or package is not this choice's: it stays
    // empty unless the look-up for the new choice answers. A typed one stays.
    if (chargeLookedUp_) {
        // The text is emptied only while the flag is set, and the flag is cleared with it, so a
        // second pick before any reply finds nothing to drop.
        charge_->setText(QString());
        chargeLookedUp_ = false;
    }
    if (durationLookedUp_) {
        duration_->setText(QString());
        durationLookedUp_ = false;
    }
}

// Asks for the figures that fit the current choice; without a type it asks nothing. The guide and
// the type or package are copied into the completion and compared with the form when the reply
// comes. If "Daily" was asked for and the user has since picked "Hourly", the "Daily" reply is
// ignored.
void NewTourPage::lookUpCharge()
{
    const std::optional<QString> guide = guideId();
    if (!typeChoice_)
        return;
    if (*typeChoice_ == package) {
        const std::optional<QString> asked = packageId();
        holder_->getchargebypackage(
            guide, asked, crud::guarded(this, [this, guide, asked](crud::Outcome outcome) {
                // Only the answer for what the form shows now is written.
                if (outcome != crud::Outcome::Success || guideId() != guide
                    || typeChoice_ != package || packageId() != asked)
                    return;
                charge_->setText(holder_->heldCharge().value_or(QString()));
                duration_->setText(holder_->heldDuration().value_or(QString()));
                // The flags are raised after the texts are written: the fields' change callbacks
                // clear them, so raising them first could lose the mark if setText runs those
                // callbacks.
                chargeLookedUp_ = true;
                durationLookedUp_ = true;
            }));
        return;
    }
    const QString type = *typeChoice_;
    holder_->getchargebytype(
        guide, type, crud::guarded(this, [this, guide, type](crud::Outcome outcome) {
            if (outcome != crud::Outcome::Success || guideId() != guide || typeChoice_ != type)
                return;
            // A type look-up fills only the charge. The duration and its flag stay as they are,
            // unlike in the package branch above.
            charge_->setText(holder_->heldCharge().value_or(QString()));
            chargeLookedUp_ = true;
        }));
}

void NewTourPage::validationchack()
{
    if (isSaving() || isLoading() || isUnavailable() || !form()->validate())
        return;
    // The participant lists are emptied before the rows are saved into them, so rows from an
    // earlier press are not sent again. The lists are read from the provider below, which is why
    // saveRows() must run before newtoure().
    holder_->resetvalue();
    form()->save();
    userlist_->saveRows();
    // A package chosen before the type was switched to "Daily" still sits in the hidden field, so
    // the type decides whether its id is sent.
    const QString packageSent
        = typeChoice_ == package ? packageId().value_or(QString()) : QString();
    // The button enters its saving state only when newtoure() reports true. If it sends nothing,
    // as for a participant row without a room, the form stays ready for another press.
    if (holder_->newtoure(charge_->text(), duration_->text(), guideId(), packageSent, typeChoice_,
            holder_->roomIds(), holder_->persons(), holder_->names(), holder_->charges(), this,
            crud::guarded(this, [this](crud::Outcome) { setSaving(false); })))
        setSaving(true);
}
