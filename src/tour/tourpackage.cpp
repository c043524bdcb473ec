/*
 * Configures a list page for packages and opens its add and edit dialogs. The static options()
 * gives the base class callbacks that read, load and delete through the shared PackageProvider.
 * Both dialogs come from packageDialog(), which collects and checks the two texts and then calls a
 * send function; that function is the only part that knows whether a package is created or
 * updated.
 */
#include "tour/tourpackage.h"

#include "core/registry.h"
#include "tour/packageprovider.h"
#include "ui/form.h"
#include "ui/formdialog.h"
#include "ui/newbuttonrow.h"

#include <QPointer>
#include <QPushButton>

#include <memory>

using allpackage::Allpackage;

// Delegates so that the button exists before the base class is built, since the base needs it
// inside its options.
TourPackage::TourPackage(QWidget *parent)
    : TourPackage(options(), new QPushButton(QStringLiteral("New Package")), parent)
{
}

TourPackage::TourPackage(Options o, QPushButton *newButton, QWidget *parent)
    : ListPage(
        [&] {
            // Runs before newButton_ is initialised, so it has to use the parameter and not the
            // member.
            o.top = newButtonRow(newButton);
            return o;
        }(),
        parent)
    , holder_(Registry::instance().get<PackageProvider>())
    , newButton_(newButton)
{
    for (int column : {0, 1, 2})
        table()->tableModel()->setColumnAlignment(column, Qt::AlignCenter);
    table()->setActionOrientation(Qt::Vertical);
    connect(newButton_, &QPushButton::clicked, this, [this] { newpackagesbox()->open(); });
}

ListPage::Options TourPackage::options()
{
    // Fetched from the registry because this static function runs before holder_ exists. The
    // callbacks below capture this pointer, not the page.
    auto *holder = Registry::instance().get<PackageProvider>();
    Options o = plainList();
    o.title = QStringLiteral("Package");
    o.headers = {QStringLiteral("Package"), QStringLiteral("Duration")};
    o.rowHeight = 65;
    o.pageScrolls = true;
    o.editsInPlace = true;
    o.holder = holder;
    o.rows = [holder] {
        return rowsOf(
            holder->packages(),
            [](const Allpackage &p, int column) {
                // Column 0 is the name and any other column the duration; a missing value shows as
                // empty text.
                return (column == 0 ? p.name : p.duration).value_or(QString());
            },
            [](const Allpackage &p) { return p.id; },
            [](const Allpackage &) -> std::optional<PageDescriptor> { return std::nullopt; });
    };
    o.load = [holder](crud::Completion done) {
        holder->getallpackage(crud::okOnSuccess(std::move(done)));
    };
    // The completion is not passed on, so the page hears nothing through it about how the delete
    // ended.
    o.remove
        = [holder](qint64 id, QWidget *page, crud::Completion) { holder->deletepackage(id, page); };
    return o;
}

void TourPackage::openEditor(int row)
{
    const std::optional<qint64> id = currentRows().id(row);
    if (!id)
        return;
    // The dialog starts from the cell texts, so a package without a duration opens with that field
    // empty.
    editpackagebox(*id, currentRows().cell(row, 0), currentRows().cell(row, 1))->open();
}

FormDialog *TourPackage::packageDialog(const QString &nameError, const QString &startName,
    const QString &startDuration, const QString &button,
    std::function<void(const QString &, const QString &, crud::OutcomeCompletion)> send)
{
    auto *dialog = new FormDialog(this, {.title = QStringLiteral("New Package")});
    // What the form's save stores, kept while the dialog is open.
    auto typed = std::make_shared<std::pair<QString, QString>>();
    dialog->addTextRow(QStringLiteral("name"),
        requiredTextOptions(QStringLiteral("Name"), nameError, startName,
            [typed](const QString &text) { typed->first = text; }));
    dialog->addTextRow(QStringLiteral("Duration"),
        requiredTextOptions(QStringLiteral("Duration"), QStringLiteral("Enter Duration"),
            startDuration, [typed](const QString &text) { typed->second = text; }));
    // The dialog stays open after its request; a press while that request runs sends nothing.
    auto pending = std::make_shared<bool>(false);
    // The click handler holds the dialog weakly, while typed and pending are shared, so a reply
    // that arrives after the dialog is gone still has a valid flag to write to.
    QPointer<FormDialog> guard(dialog);
    dialog->addButton(button, [guard, typed, pending, send] {
        if (*pending || !guard || !guard->form()->validate())
            return;
        // Saving runs the two setters above, so typed must not be read before this call.
        guard->form()->save();
        *pending = true;
        // The flag is raised before sending: if the completion ran inside send(), raising it
        // afterwards would leave it true and block later presses. It is cleared whatever the
        // outcome, so a failed request can be sent again.
        send(typed->first, typed->second, [pending](crud::Outcome) { *pending = false; });
    });
    dialog->addCloseButton(QStringLiteral("Cancel"));
    return dialog;
}

FormDialog *TourPackage::newpackagesbox()
{
    return packageDialog(QStringLiteral("Enter Name"), QString(), QString(), QStringLiteral("Save"),
        [this](const QString &name, const QString &duration, crud::OutcomeCompletion done) {
            // The holder takes the duration before the name. Both are QString, so swapped
            // arguments would still compile.
            holder_->newpackage(this, duration, name, std::move(done));
        });
}

FormDialog *TourPackage::editpackagebox(qint64 id, const QString &name, const QString &duration)
{
    return packageDialog(QStringLiteral("Enter New Package"), name, duration,
        QStringLiteral("Update"),
        [this, id](
            const QString &typedName, const QString &typedDuration, crud::OutcomeCompletion done) {
            holder_->updatepackage(this, typedDuration, id, typedName, std::move(done));
        });
}
