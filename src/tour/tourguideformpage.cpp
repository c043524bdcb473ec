/*
 * Builds the guide form, fills it from an existing guide if one is given, and sends it once it is
 * valid. The shared base validates the fields, lets them store their texts in `texts_`, and calls
 * the virtual send(), which the two subclasses turn into a create or an update on the provider.
 * The picked photo lives in the provider, not in the form: the box asks the provider to open the
 * picker and learns the result through refresh(). The completion handed to send() is what ends the
 * saving state.
 */
#include "tour/tourguideformpage.h"

#include "core/registry.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/photoblock.h"
#include "ui/textfrompage.h"

namespace {

// A required text field whose hint is its label; saving stores its text in `target`.
TextFromPage *guideField(
    const QString &label, const QString &message, const QString &initial, QString *target)
{
    // The field keeps `target` and writes through it on each save, so it must point to something
    // that lives as long as the form; the callers pass members of `texts_`.
    return requiredTextField(
        label, message, initial, [target](const QString &text) { *target = text; });
}

} // namespace

TourGuideFormPage::TourGuideFormPage(const QString &buttonText,
    const std::optional<alltoureguide::AlltourGuide> &start, QWidget *parent)
    : FormPage({.title = QStringLiteral("New Toure Guide"), .buttonText = buttonText}, parent)
    , holder_(Registry::instance().get<TourGuideprovider>())
{
    // A photo picked on an earlier form (for another guide) never goes with this one.
    holder_->droppickedphoto();

    // Gives one text of the starting guide by member pointer; no guide and a guide without that
    // value both give the empty text.
    const auto initial = [&start](std::optional<QString> alltoureguide::AlltourGuide::*member) {
        return start ? ((*start).*member).value_or(QString()) : QString();
    };
    name_ = guideField(QStringLiteral("Name"), QStringLiteral("Enter Name"),
        initial(&alltoureguide::AlltourGuide::name), &texts_.name);

    DropdownTextFrom::Options gender;
    gender.name = QStringLiteral("Gender");
    gender.hinttext = QStringLiteral("Selete Gender");
    gender.items = {QStringLiteral("Male"), QStringLiteral("Female")};
    if (start)
        gender.selectedItem = start->gender.value_or(QString());
    // Tests whether there is a choice, not what it says: an empty text taken from an edited guide
    // passes, while the new form, which sets no selection, is stopped.
    gender.validator = [](const std::optional<QString> &choice) -> std::optional<QString> {
        if (!choice)
            return QStringLiteral("Select Gender");
        return std::nullopt;
    };
    gender.onSaved = [this](const std::optional<QString> &choice) {
        texts_.gender = choice.value_or(QString());
    };
    gender_ = new DropdownTextFrom(gender);
    gender_->setShowsErrorText(true);

    // Checks that an age is present rather than its value, so an age of 0 is shown as "0" and only
    // an absent one leaves the field empty.
    age_ = guideField(QStringLiteral("Age"), QStringLiteral("Enter Age"),
        start && start->age ? QString::number(*start->age) : QString(), &texts_.age);
    email_ = guideField(QStringLiteral("Email"), QStringLiteral("Enter Email"),
        start ? alltoureguide::emailText(*start) : QString(), &texts_.email);
    phone_ = guideField(QStringLiteral("Phone"), QStringLiteral("Enter Phone"),
        initial(&alltoureguide::AlltourGuide::phone), &texts_.phone);
    address_ = guideField(QStringLiteral("Address"), QStringLiteral("Enter Address"),
        initial(&alltoureguide::AlltourGuide::address), &texts_.address);

    addRow({name_, gender_, age_});
    addRow({email_, phone_, address_});
    photo_ = userphoto();
    addWidget(photo_);
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &TourGuideFormPage::validationchack);
    // Subscribes last, because refresh() uses `photo_`, which is null until the box has been made.
    // The photo is dropped before this point, so that change cannot reach a half-built form.
    listen(holder_, this, [this] { refresh(); });
}

PhotoBlock *TourGuideFormPage::userphoto()
{
    auto *box = new PhotoBlock(QStringLiteral("Photo"), PhotoBlock::Frame::GreenFramed);
    connect(
        box, &PhotoBlock::chooseClicked, this, [this] { holder_->userphotopickergallary(this); });
    return box;
}

void TourGuideFormPage::refresh()
{
    const QString name = holder_->pickedPhoto() ? holder_->pickedPhoto()->name : QString();
    // A new pick replaces what the box said about the photo; other news keeps it.
    if (name != photo_->text())
        photo_->setText(name);
}

void TourGuideFormPage::validationchack()
{
    if (isSaving())
        return;
    // Fields and photo are both checked before the return, so one press shows every problem at
    // once. Setting an empty photo message also clears the one from an earlier press.
    const bool valid = form()->validate();
    const QString photoProblem = pickedphoto::problem(holder_->pickedPhoto());
    photo_->setMessage(photoProblem);
    if (!valid || !photoProblem.isEmpty())
        return;
    // Saving runs the fields' store callbacks, which fill `texts_`; it has to come after
    // validation and before send() reads them.
    form()->save();
    // Must precede send(), which may call `done` before it returns, as the editor does for a guide
    // without an id. Set afterwards, the flag would stay up and block further presses.
    setSaving(true);
    // The photo can be dereferenced only because the empty problem text above means that one is
    // held.
    send(texts_, holder_->pickedPhoto()->path,
        crud::guarded(this, [this](crud::Outcome) { setSaving(false); }));
}

NewTourGuidePage::NewTourGuidePage(QWidget *parent)
    : TourGuideFormPage(QStringLiteral("Save"), std::nullopt, parent)
{
}

void NewTourGuidePage::send(
    const TourGuideTexts &texts, const QString &photoPath, crud::OutcomeCompletion done)
{
    holder()->newtourguide(texts, photoPath, this, std::move(done));
}

// Keeps its own copy of the row, so the list it came from may reload or go away while the editor
// is open.
UpdateTourGuidePage::UpdateTourGuidePage(const alltoureguide::AlltourGuide &row, QWidget *parent)
    : TourGuideFormPage(QStringLiteral("Update"), row, parent)
    , row_(row)
{
}

void UpdateTourGuidePage::send(
    const TourGuideTexts &texts, const QString &photoPath, crud::OutcomeCompletion done)
{
    // Without an id there is no entry to update, so nothing is sent. `done` still has to be
    // called, or the form would wait for a reply that never comes.
    if (!row_.id)
        return done(crud::Outcome::Refused);
    holder()->updatetoureguide(*row_.id, texts, photoPath, this, std::move(done));
}
