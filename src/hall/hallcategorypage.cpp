/*
 * Builds a list page over the categories of a provider taken from the registry, with dialogs for
 * adding and renaming. The page's options are closures over that provider, so building rows,
 * loading and deleting need no page members. Each dialog's form writes its text into a shared
 * string when it saves, and the button handler then sends that string; a shared flag holds back
 * further presses until the reply.
 */
#include "hall/hallcategorypage.h"

#include "core/registry.h"
#include "hall/hallcategoryprovider.h"
#include "ui/form.h"
#include "ui/formdialog.h"
#include "ui/newbuttonrow.h"

#include <QPointer>
#include <QPushButton>

#include <memory>

using hallcategory::Hallcategory;

namespace {

// The one row of both dialogs: "name" and a field that must not be empty. The typed name goes
// into `typed` when the dialog's form saves.
void addNameRow(FormDialog *dialog, const QString &start, std::shared_ptr<QString> typed)
{
    dialog->addTextRow(QStringLiteral("name"),
        requiredTextOptions(QStringLiteral("Name"), QStringLiteral("Enter HAll Category"), start,
            [typed](const QString &text) { *typed = text; }));
}

} // namespace

HallCategoryPage::HallCategoryPage(QWidget *parent)
    : HallCategoryPage(options(), new QPushButton(QStringLiteral("New Hall Category")), parent)
{
}

// The base class is constructed before the members, so the button must exist by then: the public
// constructor makes it, and this one puts it into the options and keeps the same pointer.
HallCategoryPage::HallCategoryPage(Options o, QPushButton *newButton, QWidget *parent)
    : ListPage(
        [&] {
            o.top = newButtonRow(newButton);
            return o;
        }(),
        parent)
    , holder_(Registry::instance().get<HAllcategoryProvider>())
    , newButton_(newButton)
{
    connect(newButton_, &QPushButton::clicked, this, [this] { newhallcategorybox()->open(); });
}

ListPage::Options HallCategoryPage::options()
{
    // This runs before the page is constructed, so holder_ cannot be used; the closures below
    // capture this local pointer instead.
    auto *holder = Registry::instance().get<HAllcategoryProvider>();
    Options o = plainList();
    o.title = QStringLiteral("Hall Category");
    o.headers = {QStringLiteral("Name")};
    o.pageScrolls = true;
    o.editsInPlace = true;
    o.holder = holder;
    o.rows = [holder] {
        // Reads the provider's current list at each call. A missing name becomes an empty cell,
        // and no row names a page because openEditor() opens a dialog instead.
        return rowsOf(
            holder->categories(),
            [](const Hallcategory &c, int) { return c.name.value_or(QString()); },
            [](const Hallcategory &c) { return c.id; },
            [](const Hallcategory &) -> std::optional<PageDescriptor> { return std::nullopt; });
    };
    o.load = [holder](crud::Completion done) {
        holder->gelallcategory(crud::okOnSuccess(std::move(done)));
    };
    o.remove = [holder](qint64 id, QWidget *page, crud::Completion) {
        holder->deletehallcategory(id, page);
    };
    return o;
}

void HallCategoryPage::openEditor(int row)
{
    // A row without an id cannot be addressed in a request, so it opens nothing.
    const std::optional<qint64> id = currentRows().id(row);
    if (!id)
        return;
    editfoodtypesbox(currentRows().cell(row, 0), *id)->open();
}

FormDialog *HallCategoryPage::newhallcategorybox()
{
    auto *dialog = new FormDialog(this, {.title = QStringLiteral("New Hall Category")});
    // Shared, because the button handler reads it after this function has returned.
    auto typed = std::make_shared<QString>();
    addNameRow(dialog, QString(), typed);
    // One press, one request: a press while the create runs sends nothing.
    auto pending = std::make_shared<bool>(false);
    QPointer<FormDialog> dialogGuard(dialog);
    dialog->addButton(QStringLiteral("Save"), [this, dialogGuard, typed, pending] {
        if (*pending || !dialogGuard || !dialogGuard->form()->validate())
            return;
        // save() fills *typed, so it has to run before the request reads it.
        dialogGuard->form()->save();
        *pending = true;
        holder_->getnewhallcategory(this, *typed,
            {.refused = QStringLiteral("Hall Category not Created"), .page = this},
            crud::guarded(this, [dialogGuard, pending](bool created) {
                *pending = false;
                // The reply may come after "Cancel" or after the dialog is gone, so only a dialog
                // still open is accepted.
                if (created && dialogGuard && dialogGuard->isOpen())
                    dialogGuard->accept();
            }));
    });
    dialog->addCloseButton(QStringLiteral("Cancel"));
    return dialog;
}

FormDialog *HallCategoryPage::editfoodtypesbox(const QString &name, qint64 id)
{
    auto *dialog = new FormDialog(this, {.title = QStringLiteral("Update Hall Category")});
    auto typed = std::make_shared<QString>();
    addNameRow(dialog, name, typed);
    auto pending = std::make_shared<bool>(false);
    QPointer<FormDialog> dialogGuard(dialog);
    dialog->addButton(QStringLiteral("Update"), [this, dialogGuard, typed, pending, id] {
        if (*pending || !dialogGuard || !dialogGuard->form()->validate())
            return;
        dialogGuard->form()->save();
        *pending = true;
        // The outcome is ignored: success and refusal alike only allow the next press.
        holder_->updatehallcategory(
            this, QString::number(id), *typed, [pending](crud::Outcome) { *pending = false; });
    });
    dialog->addCloseButton(QStringLiteral("Cancel"));
    return dialog;
}
