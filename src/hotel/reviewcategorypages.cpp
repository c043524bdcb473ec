/*
 * Builds the list, new and update pages of the review categories once and lets a
 * ReviewCategoryKind supply the differences. The callbacks of a kind lead the pages to the
 * matching list and operations of the ReviewCategoryProvider in the registry. A save goes from
 * validationchack() through the form's validation and its save, which fills name_, to the kind's
 * create or update; an update then fetches the kind's list again.
 */
#include "hotel/reviewcategorypages.h"

#include "core/console.h"
#include "core/registry.h"
#include "hotel/reviewcategoryprovider.h"
#include "ui/buttonlook.h"
#include "ui/form.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"
#include "ui/theme.h"

#include <QPushButton>

namespace {

// Looked up at each call, so the long-lived kinds store no pointer to the provider.
ReviewCategoryProvider *holder()
{
    return Registry::instance().get<ReviewCategoryProvider>();
}

template <class Record>
ListPage::Rows categoryRows(const QList<Record> &list, const QString &updatePage)
{
    return ListPage::rowsOf(
        list, [](const Record &r, int) { return r.name.value_or(QString()); },
        [](const Record &r) { return r.id; },
        [updatePage](const Record &r) -> std::optional<PageDescriptor> {
            // A record without an id gets no update page, because the update request needs the id
            // in its path.
            if (!r.id)
                return std::nullopt;
            return PageDescriptor {updatePage, QVariant::fromValue(r)};
        });
}

// An empty text is an error even when the message is empty too: the result then holds "" and is
// not the same as no value. With the hotel kind's new page, "" gives an error with no text, while
// "Pool" gives nullopt and passes.
std::optional<QString> nameOrMessage(const QString &text, const QString &message)
{
    if (text.isEmpty())
        return message;
    return std::nullopt;
}

// The target is only stored here and is written later by onSaved. The pages rely on this: they
// pass the address of name_, which is declared after nameField_ and so is not yet constructed when
// this runs.
TextFromPage *makeNameField(const QString &message, const QString &initialValue, QString *target)
{
    TextFromPage::Options options;
    options.name = QStringLiteral("Name");
    options.hinttext = QStringLiteral("Name");
    options.initialValue = initialValue;
    options.validator = [message](const QString &text) { return nameOrMessage(text, message); };
    options.onSaved = [target](const QString &text) { *target = text; };
    auto *field = new TextFromPage(options);
    // With an empty message there is no text to show, so a refused name is marked by the outline
    // alone.
    field->setShowsErrorText(!message.isEmpty());
    return field;
}

ReviewCategoryKind makeHotel()
{
    ReviewCategoryKind kind;
    kind.title = QStringLiteral("Hotel Review Category");
    kind.updatePage = QStringLiteral("UpdateHotelreviewCategoryPage");
    kind.dragScrolling = true;
    kind.newUsesHolderBusy = true;
    kind.updateFullWidth = true;
    // The page name is captured by value, since a reference to the local kind would not outlive
    // this function.
    kind.rows = [page = kind.updatePage] {
        return categoryRows(holder()->hotelreviewcategories(), page);
    };
    kind.fetch = [](crud::Completion done) { holder()->getallhotelreviewcategory(done); };
    kind.create = [](const QString &name, QWidget *page, crud::Completion done) {
        holder()->newhotelreviewcategory(name, page, done);
    };
    kind.update = [](const QString &name, QWidget *page, qint64 id, crud::Completion done) {
        holder()->updatehotelreviewcategory(name, page, id, done);
    };
    kind.remove
        = [](qint64 id, crud::Completion done) { holder()->deletehotelreviewcategory(id, done); };
    return kind;
}

// Leaves newUsesHolderBusy off because the provider's room create does not set the busy flag; the
// new page has to run on its own saving flag.
ReviewCategoryKind makeRoom()
{
    ReviewCategoryKind kind;
    kind.title = QStringLiteral("Room Review Category");
    kind.updatePage = QStringLiteral("UpdateroomreviewCategoryPage");
    kind.newEmptyMessage = QStringLiteral("Enter Name");
    kind.newDefaultButton = true;
    kind.rows
        = [page = kind.updatePage] { return categoryRows(holder()->roomreviewcategories(), page); };
    kind.fetch = [](crud::Completion done) { holder()->getallroomreviewcategory(done); };
    kind.create = [](const QString &name, QWidget *page, crud::Completion done) {
        holder()->newroomreviewcategory(name, page, done);
    };
    kind.update = [](const QString &name, QWidget *page, qint64 id, crud::Completion done) {
        holder()->updateroomreviewcategory(name, page, id, done);
    };
    kind.remove
        = [](qint64 id, crud::Completion done) { holder()->deleteroomreviewcategory(id, done); };
    return kind;
}

} // namespace

// Built at the first call and kept until the program ends. The forms depend on that lifetime, as
// they store a reference to the kind and not a copy.
const ReviewCategoryKind &ReviewCategoryKind::hotel()
{
    static const ReviewCategoryKind kind = makeHotel();
    return kind;
}

const ReviewCategoryKind &ReviewCategoryKind::room()
{
    static const ReviewCategoryKind kind = makeRoom();
    return kind;
}

// ---- List ----------------------------------------------------------------------------------

ReviewCategoryListPage::ReviewCategoryListPage(const ReviewCategoryKind &kind, QWidget *parent)
    : ListPage(options(kind), parent)
{
}

// Static because its result is an argument of the base constructor, when no member of this page
// can be used yet.
ListPage::Options ReviewCategoryListPage::options(const ReviewCategoryKind &kind)
{
    Options o;
    o.title = kind.title;
    o.headers = {QStringLiteral("Name")};
    o.holder = holder();
    o.dragScrolling = kind.dragScrolling;
    o.rows = kind.rows;
    o.load = [fetch = kind.fetch](crud::Completion done) { fetch(std::move(done)); };
    // The page argument is dropped here: a category delete shows no notification, so the kind's
    // remove takes none.
    o.remove = [remove = kind.remove](
                   qint64 id, QWidget *, crud::Completion done) { remove(id, std::move(done)); };
    return o;
}

// ---- New -----------------------------------------------------------------------------------

NewReviewCategoryPage::NewReviewCategoryPage(const ReviewCategoryKind &kind, QWidget *parent)
    : FormPage({.title = kind.title, .buttonText = QStringLiteral("Save")}, parent)
    , kind_(kind)
    , nameField_(makeNameField(kind.newEmptyMessage, QString(), &name_))
{
    addHalfWidthRow(nameField_);
    addSaveButton();
    if (kind_.newDefaultButton) {
        // The toolkit's default raised button: blue, white text, a little lower than the form's.
        buttonlook::Look look = buttonlook::filled(theme::primary);
        look.padding = QStringLiteral("0 16px");
        look.declarations = QStringLiteral("min-height: 32px; max-height: 32px;");
        buttonlook::apply(saveButton()->button(), look);
    }
    if (kind_.newUsesHolderBusy) {
        // The holder's busy flag, not the page's own, turns "Save" into the spinner.
        listen(holder(), this, [this] { setSaving(holder()->busy()); });
        // The provider may already be busy with a create started from another page, so the first
        // state is read here without waiting for a notification.
        setSaving(holder()->busy());
    }
    connect(this, &FormPage::saveClicked, this, &NewReviewCategoryPage::validationchack);
}

// Validation comes before the form's save, so name_ changes only when the entry is accepted, and
// the create below sends that saved value.
void NewReviewCategoryPage::validationchack()
{
    if (isSaving() || !form()->validate())
        return;
    form()->save();
    setSaving(true);
    if (kind_.newUsesHolderBusy) {
        // No completion is needed: the provider clears its busy flag and notifies whatever the
        // outcome, and the listener set up in the constructor then ends the saving state.
        kind_.create(name_, this, {});
        return;
    }
    // This kind's page does not listen to the holder, so the completion has to end the saving
    // state, after a failure as well as a success.
    kind_.create(name_, this, crud::guarded(this, [this](bool) { setSaving(false); }));
}

// ---- Update --------------------------------------------------------------------------------

UpdateReviewCategoryPage::UpdateReviewCategoryPage(const ReviewCategoryKind &kind,
    std::optional<qint64> id, const std::optional<QString> &name, QWidget *parent)
    : FormPage(
        {.title = kind.title, .backArrow = true, .buttonText = QStringLiteral("Update")}, parent)
    , kind_(kind)
    , id_(id)
    , nameField_(makeNameField(QStringLiteral("Enter Name"), name.value_or(QString()), &name_))
{
    if (kind_.updateFullWidth)
        addRow({nameField_});
    else
        addHalfWidthRow(nameField_);
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &UpdateReviewCategoryPage::validationchack);
}

void UpdateReviewCategoryPage::validationchack()
{
    if (isSaving() || !form()->validate())
        return;
    // Checked before the saving state is set; otherwise this early return would leave the page
    // saving with no request to end it.
    if (!id_) {
        // The list opens this page only for categories with an id.
        console() << "this review category has no id to update";
        return;
    }
    form()->save();
    setSaving(true);
    // The outcome is ignored on purpose of both steps: a refused update reloads the list and frees
    // the button just as a successful one does.
    kind_.update(name_, this, *id_, crud::guarded(this, [this](bool) {
        reloadList();
        setSaving(false);
    }));
}

void UpdateReviewCategoryPage::reloadList()
{
    // Passes no completion, so the form does not wait for the list; listeners learn of it from the
    // provider's notification.
    kind_.fetch({});
}

void UpdateReviewCategoryPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
