/*
 * Builds the form shared by creating and editing a hall, and leaves only the sending to the two
 * subclasses. The constructor creates the fields, starts the category load and lets refresh()
 * bring the spinner and the drop-down in line with the provider. A press of the button validates,
 * then saves, which makes the fields write into texts_ and categoryId_, and then calls the virtual
 * send(). The completion given to send() ends the saving state, so an override has to see that it
 * is called.
 */
#include "hall/hallformpage.h"

#include "core/registry.h"
#include "hall/hallrequests.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/textfrompage.h"

namespace {

// These constants serve as the items offered, as the preselection and in the comparison on saving,
// so the three uses cannot drift apart.
const QString available = QStringLiteral("Available");
const QString notAvailable = QStringLiteral("Not Available");

TextValidator required(const QString &error)
{
    return [error](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return error;
        return std::nullopt;
    };
}

// The preselection of a stored flag: only a 0 is "Not Available".
std::optional<QString> flagChoice(const std::optional<hall::Hall> &start, std::optional<qint64> flag)
{
    if (!start)
        return std::nullopt;
    // An absent flag does not equal 0, so a stored hall without the value starts as "Available"
    // and saves "1", while a new hall starts without a choice and saves "0".
    return flag == 0 ? notAvailable : available;
}

DropdownEntries categoryEntries(const QList<hallcategory::Hallcategory> &categories)
{
    return dropdownEntries(categories, &hallcategory::Hallcategory::name, QStringLiteral("null"));
}

} // namespace

const QStringList &HallFormPage::flagItems()
{
    static const QStringList items {available, notAvailable};
    return items;
}

HallFormPage::HallFormPage(const QString &title, const QString &buttonText,
    const std::optional<hall::Hall> &start, QWidget *parent)
    : FormPage({.title = title, .buttonText = buttonText}, parent)
    , holder_(Registry::instance().get<HAllProvider>())
{
    TextFromPage::Options name;
    name.name = QStringLiteral("Name");
    name.hinttext = name.name;
    name.validator = required(QStringLiteral("Name"));
    name.initialValue = start ? start->name.value_or(QString()) : QString();
    name.onSaved = [this](const QString &text) { texts_.name = text; };
    name_ = new TextFromPage(name);

    DropdownTextFrom::Options category;
    category.name = QStringLiteral("Category");
    category.hinttext = QStringLiteral("Categoiry");
    // The categories are offered by refresh().
    if (start) {
        category.selectedItem = start->category;
        category.selectedId = idText(start->hallCategoryId);
    }
    // Goes by the id and not by the text, because two categories may share a name.
    category.validator = [this](const std::optional<QString> &) -> std::optional<QString> {
        if (!category_->currentId())
            return QStringLiteral("Select Category");
        return std::nullopt;
    };
    category.onSaved = [this](const std::optional<QString> &) {
        if (const auto id = category_->currentId())
            categoryId_ = id;
    };
    category_ = new DropdownTextFrom(category);
    category_->setShowsErrorText(true);

    TextFromPage::Options capacity;
    capacity.name = QStringLiteral("Capacity");
    capacity.hinttext = capacity.name;
    capacity.validator = required(QStringLiteral("Enter Capacity"));
    // A stored 120 starts as "120"; without a stored number the field keeps the default of its
    // options.
    if (start && start->capacity)
        capacity.initialValue = QString::number(*start->capacity);
    capacity.onSaved = [this](const QString &text) { texts_.capacity = text; };
    capacity_ = new TextFromPage(capacity);

    // Each entry ties a label to its stored value and to the HallTexts member it saves into. The
    // order fixes the positions that addRow() uses below and that flagFields() returns.
    const struct {
        const char *label;
        std::optional<qint64> stored;
        QString HallTexts::*text;
    } flags[] = {
        {"Board", start ? start->board : std::nullopt, &HallTexts::board},
        {"Stage", start ? start->stage : std::nullopt, &HallTexts::stage},
        {"Projector", start ? start->projector : std::nullopt, &HallTexts::projector},
        {"Air Condition", start ? start->ac : std::nullopt, &HallTexts::ac},
        {"Fan", start ? start->fan : std::nullopt, &HallTexts::fan},
        {"Sound System", start ? start->soundSystem : std::nullopt, &HallTexts::soundSystem},
    };
    for (const auto &flag : flags) {
        DropdownTextFrom::Options options;
        options.name = QString::fromLatin1(flag.label);
        options.items = flagItems();
        options.selectedItem = flagChoice(start, flag.stored);
        // The member pointer is copied into the closure, since the array is gone once the
        // constructor returns.
        options.onSaved = [this, text = flag.text](const std::optional<QString> &choice) {
            texts_.*text = choice == available ? QStringLiteral("1") : QStringLiteral("0");
        };
        flags_.append(new DropdownTextFrom(options));
    }

    addRow({name_, category_, capacity_});
    addRow({flags_[0], flags_[1], flags_[2]});
    addRow({flags_[3], flags_[4], flags_[5]});
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &HallFormPage::validationchack);

    // Listening starts before the load, so that no notification from it is missed.
    listen(holder_, this, [this] { refresh(); });
    holder_->gelallhallcategory(crud::guarded(this, [this](crud::Outcome outcome) {
        // Set on failure too, or the spinner would stay for good.
        loaded_ = true;
        setUnavailable(hallrequests::lookupFailure(outcome, QStringLiteral("hall categories")));
        refresh();
    }));
    refresh();
}

void HallFormPage::refresh()
{
    // loaded_ stands for this form's own load, and isBusy() for a category load on the provider
    // whoever started it. A list left from an earlier visit therefore does not end the spinner.
    setLoading(!loaded_ || holder_->isBusy());
    category_->setEntries(categoryEntries(holder_->categories()));
}

void HallFormPage::validationchack()
{
    if (isSaving() || isLoading() || isUnavailable() || !form()->validate())
        return;
    form()->save();
    if (!categoryId_)
        return;
    texts_.categoryId = *categoryId_;
    // This must come before send(), which may complete at once, as UpdateHallPage does for a row
    // without an id; set afterwards, the saving state would never end.
    setSaving(true);
    send(texts_, crud::guarded(this, [this](crud::Outcome) { setSaving(false); }));
}

NewHallPage::NewHallPage(QWidget *parent)
    : HallFormPage(QStringLiteral("New Hall"), QStringLiteral("Save"), std::nullopt, parent)
{
}

void NewHallPage::send(const HallTexts &texts, crud::OutcomeCompletion done)
{
    holder()->newhall(this, texts, std::move(done));
}

// The base class gets the parameter and not row_, which is not yet constructed at that point.
UpdateHallPage::UpdateHallPage(const hall::Hall &row, QWidget *parent)
    : HallFormPage(QStringLiteral("Update Hall"), QStringLiteral("Update"), row, parent)
    , row_(row)
{
}

void UpdateHallPage::send(const HallTexts &texts, crud::OutcomeCompletion done)
{
    // Without an id there is no address to send to. Completing here, and not just returning, lets
    // the form leave its saving state.
    if (!row_.id)
        return done(crud::Outcome::Refused);
    holder()->updatehall(this, *row_.id, texts, std::move(done));
}
