#pragma once

#include "ui/listpage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class FormDialog;
class QPushButton;

// One labelled text field of a setup list's dialog.
struct SetupField {
    QString label = {};
    QString hint = {};
    QString emptyText = {}; // shown under the field when "Save" finds it empty
    QString initialValue = {};
};

// An add or edit dialog of a setup list: its title, its fields one under the other, and the
// plain notifications of its outcome.
struct SetupDialog {
    QString title;
    QList<SetupField> fields;
    QString succeeded; // after status 200
    QString failed; // after another status
};

// The list-with-dialogs page of the small setup lists (food types, food categories, food VAT
// rates, tables, and later hall and vehicle categories): under the title, a row with the "New ..."
// button at its right end, then the unstriped table; the page scrolls as a whole. "New ..." and a
// row's edit button open a dialog over the page; the delete button asks first.
//
// - A dialog's "Save" validates its fields (an empty one shows its text under it and nothing is
//   sent; blanks count as text), then sends the texts in field order and waits: one press, one
//   request. Status 200 closes the dialog (if still open), reloads the list where the page says
//   so, and shows the success text; another status shows the failure text and the dialog stays
//   with what was typed; without a usable reply nothing is shown and "Save" can be pressed again.
//   A save whose outcome is not known (it may have been stored) is followed by what follows a
//   success where the page reloads: the dialog closes (the box shows a picture of the page taken
//   when it opened, so the page's check could not be seen under it), the list is checked
//   (ListPage::recheck: its rows greyed under "Checking what the service holds now…"), and "New
//   ..." waits until the list has answered, so that the same entry is not sent again before the
//   list shows whether it is there. The table's own page, which does not reload, keeps the dialog
//   open as before.
//   "Cancel", Escape or a click outside close it and send nothing.
// - Delete: "Ok" starts the delete once, however often pressed, and the alert closes at once. The
//   list is not reloaded: a deleted row stays until the next load.
// - A row without an id offers no buttons.
// Notifications and the dialog's continuation are dropped once the page is gone.
class SetupListPage : public ListPage {
    Q_OBJECT
public:
    // Sends the texts a dialog saved, in field order; `done` learns how the request ended.
    using Send = std::function<void(const QStringList &values, crud::OutcomeCompletion done)>;

    struct Setup {
        QString newButtonText;
        // Whether a successful save reloads the list (the tables load only when the page opens).
        bool reloadsAfterSave = true;
        // Starts the delete of record `id`; its reply is not waited for.
        std::function<void(qint64 id)> remove;
    };

    QPushButton *newButton() const { return newButton_; }

    // Builds a dialog (not shown yet) over the page.
    FormDialog *buildDialog(const SetupDialog &dialog, Send send);

protected:
    // `list` gives the title, headers, holder, rows and load; the page adds the rest of the shape.
    SetupListPage(ListPage::Options list, const Setup &setup, QWidget *parent);

    // The dialog that "New ..." opens.
    virtual FormDialog *buildNewDialog() = 0;

private:
    SetupListPage(
        ListPage::Options list, const Setup &setup, QPushButton *newButton, QWidget *parent);
    static ListPage::Options withShape(ListPage::Options list, const Setup &setup, QWidget *top);

    bool reloadsAfterSave_;
    QPushButton *newButton_;
};
