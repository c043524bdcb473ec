#pragma once

#include "ui/listpage.h"

class FormDialog;
class HAllcategoryProvider;
class QPushButton;

// "Hall Category": the button "New Hall Category" above the table of categories. New and
// renamed categories are typed in small dialogs over the page; neither they nor a delete reload
// the table, which shows the list loaded when the page opened. No spinner.
class HallCategoryPage : public ListPage {
    Q_OBJECT
public:
    explicit HallCategoryPage(QWidget *parent = nullptr);

    QPushButton *newButton() const { return newButton_; }

    // "New Hall Category": "Save" creates and closes the dialog on success; on any other end it
    // shows "Hall Category not Created" and stays open with the typed name.
    FormDialog *newhallcategorybox();
    // "Update Hall Category" for the category `id` named `name`: "Update" renames; the dialog
    // stays open whatever the reply, until "Cancel".
    FormDialog *editfoodtypesbox(const QString &name, qint64 id);

protected:
    void openEditor(int row) override;

private:
    HallCategoryPage(Options options, QPushButton *newButton, QWidget *parent);
    static Options options();

    HAllcategoryProvider *holder_;
    QPushButton *newButton_;
};
