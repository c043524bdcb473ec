/*
 * Describes the tables page as data: texts and callbacks go to SetupListPage, and two dialog
 * descriptions go to buildDialog. The load callback refills the shared TableProvider's list and
 * the rows callback reads that list back as cell texts and ids. The dialogs hand their field texts
 * to the provider by position, and editing starts from a row number that is first turned into a
 * table id.
 */
#include "restaurant/tablepage.h"

#include "core/registry.h"
#include "restaurant/tableprovider.h"
#include "ui/formdialog.h"

namespace {

// The remove and dialog callbacks look the provider up when they run; listOptions() looks it up
// once and captures the pointer.
TableProvider *holder()
{
    return Registry::instance().get<TableProvider>();
}

} // namespace

TablePage::TablePage(QWidget *parent)
    : SetupListPage(listOptions(),
        {.newButtonText = QStringLiteral("New Table"),
            .reloadsAfterSave = false,
            .remove = [](qint64 id) { holder()->deletetable(id); }},
        parent)
{
}

ListPage::Options TablePage::listOptions()
{
    TableProvider *tables = holder();
    Options o;
    o.title = QStringLiteral("Table");
    o.headers = {QStringLiteral("Number"), QStringLiteral("Capacity")};
    o.holder = tables;
    o.rows = [tables] {
        // The last callback names no page for a row, because editing goes through the dialog of
        // openEditor() instead.
        return ListPage::rowsOf(
            tables->list(),
            [](const alltable::AllTable &t, int column) {
                // Column 0 is the number and every other column the capacity, so a third header
                // would show the capacity again unless this choice grows with it. A missing text
                // leaves the cell empty.
                return (column == 0 ? t.number : t.capacity).value_or(QString());
            },
            [](const alltable::AllTable &t) { return t.id; },
            [](const alltable::AllTable &) { return std::optional<PageDescriptor>(); });
    };
    o.load = [tables](crud::Completion done) {
        tables->getalltable(crud::okOnSuccess(std::move(done)));
    };
    return o;
}

FormDialog *TablePage::newtablebox()
{
    return buildDialog({.title = QStringLiteral("New Table"),
                           .fields = {{.label = QStringLiteral("Number"),
                                          .hint = QStringLiteral("Number"),
                                          .emptyText = QStringLiteral("Enter number")},
                               {.label = QStringLiteral("capacity"),
                                   .hint = QStringLiteral("Capacity"),
                                   .emptyText = QStringLiteral("Enter capacity")}},
                           .succeeded = QStringLiteral("Table Created Successfull"),
                           .failed = QStringLiteral("Table not Created")},
        [](const QStringList &values, crud::OutcomeCompletion done) {
            // The indexes follow the order of `.fields`: 0 is the number, 1 the capacity. Both are
            // plain texts, so reordering the fields alone would swap them without a compile error.
            holder()->newtable(values.value(0), values.value(1), std::move(done));
        });
}

FormDialog *TablePage::edittablebox(qint64 id)
{
    return buildDialog({.title = QStringLiteral("Table Update"),
                           .fields = {{.label = QStringLiteral("Number"),
                                          .hint = QStringLiteral("Number"),
                                          .emptyText = QStringLiteral("Enter Number")},
                               {.label = QStringLiteral("Capacity"),
                                   .hint = QStringLiteral("Capacity"),
                                   .emptyText = QStringLiteral("Enter Capacity")}},
                           .succeeded = QStringLiteral("Table update Successfull"),
                           .failed = QStringLiteral("Table not update")},
        [id](const QStringList &values, crud::OutcomeCompletion done) {
            // The id is captured by value, since this runs after edittablebox() has returned.
            holder()->updatetable(id, values.value(0), values.value(1), std::move(done));
        });
}

void TablePage::openEditor(int row)
{
    // A row without an id opens no dialog, as there would be no table to address the update to.
    if (const std::optional<qint64> id = currentRows().id(row))
        edittablebox(*id)->open();
}
