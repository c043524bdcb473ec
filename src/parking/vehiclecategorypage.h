#pragma once

#include "ui/listpage.h"

class FormDialog;
class QPushButton;
class VehicleCategoryProvider;

// "Vehicle Category": the button "New Vehicle Category" above the table of categories (rows 65
// high). Categories are added and renamed in small dialogs over the page, which stay open after
// "Save" (a second "Save" sends again, but never while the dialog's request runs). Nothing
// reloads the table after an add, a rename or a delete: it shows the list loaded when the page
// opened. Delete closes its alert at once. No spinner.
class VehicleCategoryPage : public ListPage {
    Q_OBJECT
public:
    explicit VehicleCategoryPage(QWidget *parent = nullptr);

    QPushButton *newButton() const { return newButton_; }

    // "New Vehicle Category": "Name", which must not be empty.
    FormDialog *newfoodcategorybox();
    // "Vehicle Category update" for the category `id`, starting with `name`.
    FormDialog *editvehiclecategorybox(const QString &name, qint64 id);

protected:
    void openEditor(int row) override;

private:
    VehicleCategoryPage(Options options, QPushButton *newButton, QWidget *parent);
    static Options options();
    // A dialog of one name row whose "Save" hands the typed name to `send` once at a time.
    FormDialog *nameDialog(const QString &title, const QString &label, const QString &start,
        std::function<void(const QString &name, crud::OutcomeCompletion done)> send);

    VehicleCategoryProvider *holder_;
    QPushButton *newButton_;
};
