/*
 * Builds the form for a gym, empty or filled from a list row, and sends its five texts. The fields
 * write into texts_ only when the form saves; validationchack then passes texts_ to the subclass's
 * send, which creates or updates through GymProvider. The saving state set before that call keeps
 * a second press out until the completion arrives.
 */
#include "gym/gymformpage.h"

#include "core/registry.h"
#include "gym/gymrequests.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/textfrompage.h"

namespace {

// These two serve as entries, as preselection and as the text compared on saving, so all three
// uses must stay on the same constants.
const QString available = QStringLiteral("Available");
const QString notAvailable = QStringLiteral("Not Available");

// The preselection of a stored flag: only a 0 is "Not Available".
std::optional<QString> flagChoice(
    const std::optional<allgym::Allgym> &start, std::optional<qint64> allgym::Allgym::*flag)
{
    if (!start)
        return std::nullopt;
    // Comparing an absent optional with 0 gives false: a stored 0 preselects "Not Available",
    // while 1 and an absent flag preselect "Available", which an untouched save then sends as "1".
    return (*start).*flag == 0 ? notAvailable : available;
}

} // namespace

GymFormPage::GymFormPage(const QString &title, const QString &buttonText,
    const std::optional<allgym::Allgym> &start, QWidget *parent)
    : FormPage({.title = title, .buttonText = buttonText}, parent)
    , holder_(Registry::instance().get<GymProvider>())
{
    TextFromPage::Options name;
    name.name = QStringLiteral("Name");
    name.hinttext = name.name;
    name.initialValue = start ? start->name.value_or(QString()) : QString();
    name.onSaved = [this](const QString &text) { texts_.name = text; };
    name_ = new TextFromPage(name);

    TextFromPage::Options capacity;
    capacity.name = QStringLiteral("Capacity");
    capacity.hinttext = capacity.name;
    capacity.initialValue = start ? gymrequests::editorNumber(start->capacity) : QString();
    capacity.onSaved = [this](const QString &text) { texts_.capacity = text; };
    capacity_ = new TextFromPage(capacity);

    DropdownTextFrom::Options type;
    type.name = QStringLiteral("Type");
    type.hinttext = QStringLiteral("Selete Gender");
    type.items = {QStringLiteral("Male"), QStringLiteral("Female"), QStringLiteral("Combain")};
    // Left unset for a new gym, so the validator below refuses the form until a type is picked.
    if (start)
        type.selectedItem = start->type.value_or(QString());
    // The service needs a type; an editor always has one (its gym's, the empty text included).
    type.validator = [](const std::optional<QString> &choice) -> std::optional<QString> {
        if (!choice)
            return QStringLiteral("Select Type");
        return std::nullopt;
    };
    type.onSaved = [this](const std::optional<QString> &choice) {
        texts_.type = choice.value_or(QString());
    };
    type_ = new DropdownTextFrom(type);
    type_->setShowsErrorText(true);

    // Builds one flag field: stored names the member to preselect from, text the string to write
    // on saving. The field keeps the text pointer, so it must point at something that lives as
    // long as the page, such as texts_.trainer, while start is read only during construction.
    const auto flagField = [&start](const char *label, const char *hint,
                               std::optional<qint64> allgym::Allgym::*stored, QString *text) {
        DropdownTextFrom::Options options;
        options.name = QString::fromLatin1(label);
        options.hinttext = QString::fromLatin1(hint);
        options.items = {available, notAvailable};
        options.selectedItem = flagChoice(start, stored);
        options.onSaved = [text](const std::optional<QString> &choice) {
            *text = choice == available ? QStringLiteral("1") : QStringLiteral("0");
        };
        return new DropdownTextFrom(options);
    };
    trainer_ = flagField("Trainer", "Selete Trainer", &allgym::Allgym::trainer, &texts_.trainer);
    ac_ = flagField("Air Condition", "Selete Air Condition", &allgym::Allgym::ac, &texts_.ac);

    addRow({name_, capacity_, type_});
    addRow({trainer_, ac_});
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &GymFormPage::validationchack);
}

void GymFormPage::validationchack()
{
    // The saving test comes first, so a press during a request does not even validate.
    if (isSaving() || !form()->validate())
        return;
    form()->save();
    // Goes before send because an editor row without an id completes inside that call; the other
    // order would leave the form waiting.
    setSaving(true);
    send(texts_, crud::guarded(this, [this](crud::Outcome) { setSaving(false); }));
}

NewGymPage::NewGymPage(QWidget *parent)
    : GymFormPage(QStringLiteral("New Gym"), QStringLiteral("Save"), std::nullopt, parent)
{
}

void NewGymPage::send(const GymTexts &texts, crud::OutcomeCompletion done)
{
    holder()->newgym(texts, this, std::move(done));
}

UpdategymPAge::UpdategymPAge(const allgym::Allgym &row, QWidget *parent)
    : GymFormPage(QStringLiteral("Update Gym"), QStringLiteral("Update"), row, parent)
    , row_(row)
{
}

void UpdategymPAge::send(const GymTexts &texts, crud::OutcomeCompletion done)
{
    // A gym without an id is refused here with no request, and done releases the form.
    if (!row_.id)
        return done(crud::Outcome::Refused);
    holder()->updategym(*row_.id, texts, this, std::move(done));
}
