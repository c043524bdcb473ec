#pragma once

#include "ui/setuplistpage.h"

class ChangeNotifier;

// What tells the three food setup pages apart (food types, food categories, food VAT rates):
// their texts and their holder's list and operations.
struct FoodList {
    QString title;
    QString newButton;
    QString column; // "Name" or "Percent"
    SetupDialog newDialog; // its one field's initial value is unused
    SetupDialog editDialog;

    ChangeNotifier *holder = nullptr;
    // The entries' values (name or percent) and ids, from a snapshot of the holder's list.
    std::function<ListPage::Rows()> rows;
    std::function<void(crud::OutcomeCompletion done)> fetch;
    std::function<void(const QString &value, crud::OutcomeCompletion done)> add;
    std::function<void(qint64 id, const QString &value, crud::OutcomeCompletion done)> update;
    std::function<void(qint64 id)> remove;
};

// A food setup page: the list of one holder with its add and edit dialogs of one field. A
// successful save reloads the list.
class FoodListPage : public SetupListPage {
    Q_OBJECT
public:
    // The new-entry dialog, not shown yet.
    FormDialog *newEntryDialog();
    // The edit dialog of the entry whose current value is `value`, not shown yet.
    FormDialog *editEntryDialog(const QString &value, qint64 id);

protected:
    FoodListPage(const FoodList &kind, QWidget *parent);

    FormDialog *buildNewDialog() override { return newEntryDialog(); }
    void openEditor(int row) override;

private:
    static ListPage::Options listOptions(const FoodList &kind);

    FoodList kind_;
};

// The rows of a food list: `value(entry)` (empty when absent) and the entry's id.
template <class Entry, class Value>
ListPage::Rows foodRows(const QList<Entry> &entries, Value value)
{
    return ListPage::rowsOf(
        entries, [value](const Entry &e, int) { return value(e).value_or(QString()); },
        [](const Entry &e) { return e.id; },
        [](const Entry &) { return std::optional<PageDescriptor>(); });
}
