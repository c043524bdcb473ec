#pragma once

#include "accounts/bankprovider.h"
#include "ui/listpage.h"

#include <optional>

class BusyButton;
class Form;
class FormDialog;
class TextFromPage;

// What tells the bank page and the mobile-bank page apart: their texts, their list and
// operations of BankProvider, their stripes and what their edit dialog does once it has saved.
struct BankListKind {
    QString title;
    QString fieldLabel;
    QString fieldHint;
    QString dialogTitle;
    QString dialogLabel;
    QString dialogHint;
    bool striped = true;
    // After a rename: false, the page starts its reload and closes the dialog at once; true, it
    // closes the dialog only once the reload has completed.
    bool closeAfterReload = false;
    // The page reloads its list once more whenever the edit dialog closes, however it closes.
    bool reloadWhenDialogCloses = true;

    ListPage::Rows (*rows)(BankProvider *holder);
    void (BankProvider::*fetch)(crud::OutcomeCompletion done);
    void (BankProvider::*add)(const QString &name, QWidget *page, crud::OutcomeCompletion done);
    void (BankProvider::*update)(
        const QString &name, QWidget *page, qint64 id, crud::OutcomeCompletion done);
    void (BankProvider::*remove)(qint64 id, QWidget *page, crud::OutcomeCompletion done);
};

// The page that keeps one of the hotel's two name lists (banks, mobile-money services): under its
// title, a one-field form that adds an entry ("Submit"), and the table of all entries with an edit
// and a delete button per row. The page scrolls as a whole; the spinner of the first load stands
// in place of the table only.
//
// - "Submit" validates the field (an empty name sends nothing), then adds the name; once the
//   reply has been read, whatever its status, the list is loaded again. The field keeps its text,
//   and each press sends its own request. Enter in the field presses "Submit" (EnterKey).
// - Edit opens a dialog with the entry's name; "Save" renames it (the button waits for the reply,
//   so one press sends once), "Cancel" or a click outside closes it.
// - Delete asks first (crud::confirmDelete) and reloads once the reply has been read.
// - A request that got no usable reply (none at all, or a body that is not JSON) shows nothing
//   and the step that waited for it does not run: no reload, the dialog or the alert stays open.
// - Everything a reply does to the page is dropped once the page is gone.
class BankListPage : public ListPage {
    Q_OBJECT
public:
    TextFromPage *nameField() const { return nameField_; }
    BusyButton *submitButton() const { return submit_; }
    Form *addForm() const { return addForm_; }
    // The name the add form saved last (nothing before its first save).
    std::optional<QString> typedName() const { return typedName_; }

protected:
    BankListPage(const BankListKind &kind, QWidget *parent);

    // "Submit" (validationcheck).
    void submit();
    // Loads the page's list again, leaving the spinner alone; `done` learns how it ended.
    void reloadList(crud::OutcomeCompletion done = {});
    // The edit dialog of the entry `name`, `id`, not shown yet.
    FormDialog *buildEditDialog(const QString &name, qint64 id);

    void openEditor(int row) override;

private:
    BankListPage(const BankListKind &kind, Form *addForm, QWidget *parent);
    static Options listOptions(const BankListKind &kind, Form *addForm);

    BankListKind kind_;
    Form *addForm_;
    TextFromPage *nameField_;
    BusyButton *submit_;
    std::optional<QString> typedName_;
};

// The rows of a name list: the entry's name (empty when it has none), and its id for the buttons.
template <class Entry> ListPage::Rows nameRows(const QList<Entry> &entries)
{
    return ListPage::rowsOf(
        entries, [](const Entry &e, int) { return e.name.value_or(QString()); },
        [](const Entry &e) { return e.id; },
        [](const Entry &) { return std::optional<PageDescriptor>(); });
}
