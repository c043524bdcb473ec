/*
 * Lists the vehicle categories and lets the user add, rename and delete them on the spot. The list
 * page gets its behaviour from options(), whose functions read from and write to the category
 * provider. Adding and renaming share nameDialog, which differs only in its texts and in the send
 * function it is given.
 */
#include "parking/vehiclecategorypage.h"

#include "core/registry.h"
#include "parking/vehiclecategoryprovider.h"
#include "ui/form.h"
#include "ui/formdialog.h"
#include "ui/newbuttonrow.h"

#include <QPointer>
#include <QPushButton>

#include <memory>

using allvehiclecategory::Allveichecategory;

// Creates the button before the base class is built, because the base needs it in its options and
// the other constructor must also keep the pointer for its click.
VehicleCategoryPage::VehicleCategoryPage(QWidget *parent)
    : VehicleCategoryPage(
        options(), new QPushButton(QStringLiteral("New Vehicle Category")), parent)
{
}

VehicleCategoryPage::VehicleCategoryPage(Options o, QPushButton *newButton, QWidget *parent)
    : ListPage(
        [&] {
            // Adds the button row while the base's argument is being worked out, as the base takes
            // finished options.
            o.top = newButtonRow(newButton);
            return o;
        }(),
        parent)
    , holder_(Registry::instance().get<VehicleCategoryProvider>())
    , newButton_(newButton)
{
    connect(newButton_, &QPushButton::clicked, this, [this] { newfoodcategorybox()->open(); });
}

ListPage::Options VehicleCategoryPage::options()
{
    // Fetched here and not read from holder_, because this runs before the members are set.
    auto *holder = Registry::instance().get<VehicleCategoryProvider>();
    Options o = plainList();
    o.title = QStringLiteral("Vehicle Category");
    o.headers = {QStringLiteral("Name")};
    o.scrolling = Qt::Vertical;
    o.rowHeight = 65;
    o.pageScrolls = true;
    o.editsInPlace = true;
    o.holder = holder;
    // Reads the provider each time it is called, so the rows follow its current list.
    o.rows = [holder] {
        return rowsOf(
            holder->vehiclecategories(),
            [](const Allveichecategory &c, int) { return c.name.value_or(QString()); },
            [](const Allveichecategory &c) { return c.id; },
            [](const Allveichecategory &) -> std::optional<PageDescriptor> {
                // No row leads to another page; editing goes through openEditor.
                return std::nullopt;
            });
    };
    o.load = [holder](crud::Completion done) {
        holder->getallveichecategory(crud::okOnSuccess(std::move(done)));
    };
    o.remove = [holder](qint64 id, QWidget *page, crud::Completion) {
        holder->deletevehiclecategory(QString::number(id), page);
    };
    return o;
}

void VehicleCategoryPage::openEditor(int row)
{
    // A row without an id cannot be addressed in an update, so no dialog opens.
    const std::optional<qint64> id = currentRows().id(row);
    if (!id)
        return;
    // Column 0 is the name, the one column shown; a category without a name starts the dialog with
    // an empty text.
    editvehiclecategorybox(currentRows().cell(row, 0), *id)->open();
}

FormDialog *VehicleCategoryPage::nameDialog(const QString &title, const QString &label,
    const QString &start, std::function<void(const QString &, crud::OutcomeCompletion)> send)
{
    auto *dialog = new FormDialog(this, {.title = title});
    // Shared because both the field's save callback and the button use it after this method has
    // returned.
    auto typed = std::make_shared<QString>();
    dialog->addTextRow(label,
        requiredTextOptions(QStringLiteral("Name"), QStringLiteral("Enter Vehicle Category"), start,
            [typed](const QString &text) { *typed = text; }));
    // The dialog stays open after "Save"; a press while its request runs sends nothing.
    auto pending = std::make_shared<bool>(false);
    // Becomes null once the dialog is deleted, so the button's function never reaches a dead
    // dialog.
    QPointer<FormDialog> guard(dialog);
    dialog->addButton(QStringLiteral("Save"), [guard, typed, pending, send] {
        // `pending` is tested first, so a second press neither validates nor saves while a request
        // runs.
        if (*pending || !guard || !guard->form()->validate())
            return;
        // Saving copies the field's text into *typed, so it must come before send.
        guard->form()->save();
        *pending = true;
        // The completion holds just the shared flag, so a reply that arrives after the dialog is
        // gone touches nothing of it. The flag is cleared on any outcome, which allows another try
        // after a failure.
        send(*typed, [pending](crud::Outcome) { *pending = false; });
    });
    dialog->addCloseButton(QStringLiteral("Cancel"));
    return dialog;
}

FormDialog *VehicleCategoryPage::newfoodcategorybox()
{
    return nameDialog(QStringLiteral("New Vehicle Category"), QStringLiteral("Name"), QString(),
        [this](const QString &name, crud::OutcomeCompletion done) {
            holder_->newvehiclecategory(name, this, std::move(done));
        });
}

FormDialog *VehicleCategoryPage::editvehiclecategorybox(const QString &name, qint64 id)
{
    // The id is captured when the dialog opens, so the update goes to that category even if the
    // list's rows change meanwhile.
    return nameDialog(QStringLiteral("Vehicle Category update"), QStringLiteral("name"), name,
        [this, id](const QString &typed, crud::OutcomeCompletion done) {
            holder_->updatevehiclecategory(typed, QString::number(id), this, std::move(done));
        });
}
