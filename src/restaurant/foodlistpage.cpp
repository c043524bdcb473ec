/*
 * Turns a FoodList into a list page with add and edit dialogs. Its texts, rows and fetch go into
 * the list options, and the page keeps a copy of the whole description for the dialogs built
 * later.
 */
#include "restaurant/foodlistpage.h"

#include "ui/formdialog.h"

// The base is built from the parameter, as kind_ does not exist yet at that point.
FoodListPage::FoodListPage(const FoodList &kind, QWidget *parent)
    : SetupListPage(listOptions(kind),
        {.newButtonText = kind.newButton, .reloadsAfterSave = true, .remove = kind.remove}, parent)
    , kind_(kind)
{
}

ListPage::Options FoodListPage::listOptions(const FoodList &kind)
{
    Options o;
    o.title = kind.title;
    o.headers = {kind.column};
    o.holder = kind.holder;
    o.rows = kind.rows;
    // The first load ends whatever its outcome, a reply or none, so no spinner stays up.
    o.load = [fetch = kind.fetch](
                 crud::Completion done) { fetch(crud::okOnSuccess(std::move(done))); };
    return o;
}

FormDialog *FoodListPage::newEntryDialog()
{
    return buildDialog(kind_.newDialog, [add = kind_.add](const QStringList &values, auto done) {
        add(values.value(0), std::move(done));
    });
}

FormDialog *FoodListPage::editEntryDialog(const QString &value, qint64 id)
{
    SetupDialog dialog = kind_.editDialog;
    // Only the local copy is prefilled, so one entry's value does not leak into the next dialog.
    // The description must have at least one field.
    dialog.fields[0].initialValue = value;
    return buildDialog(dialog, [update = kind_.update, id](const QStringList &values, auto done) {
        update(id, values.value(0), std::move(done));
    });
}

void FoodListPage::openEditor(int row)
{
    const std::optional<qint64> id = currentRows().id(row);
    if (!id)
        return;
    editEntryDialog(currentRows().cell(row, 0), *id)->open();
}
