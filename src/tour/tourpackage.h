#pragma once

#include "ui/listpage.h"

class FormDialog;
class PackageProvider;
class QPushButton;

// "Package": the button "New Package" above the table of packages (rows 65 high, edit above
// delete). Packages are added and changed in small dialogs over the page, both titled "New
// Package", which stay open after their request with their entries (a second press sends again,
// but never while the dialog's request runs). Nothing reloads the table after an add, a change or
// a delete: it shows the list loaded when the page opened. Delete closes its alert at once. No
// spinner.
class TourPackage : public ListPage {
    Q_OBJECT
public:
    explicit TourPackage(QWidget *parent = nullptr);

    QPushButton *newButton() const { return newButton_; }

    // "name" (empty: "Enter Name") and "Duration" (empty: "Enter Duration"); "Save" creates.
    FormDialog *newpackagesbox();
    // The package `id` with its name and duration; an emptied name says "Enter New Package".
    // "Update" sends the change.
    FormDialog *editpackagebox(qint64 id, const QString &name, const QString &duration);

protected:
    void openEditor(int row) override;

private:
    TourPackage(Options options, QPushButton *newButton, QWidget *parent);
    static Options options();
    // The dialog of both: its two rows start with `start`; `button` validates, saves and hands
    // the typed name and duration to `send`, once at a time.
    FormDialog *packageDialog(const QString &nameError, const QString &startName,
        const QString &startDuration, const QString &button,
        std::function<void(
            const QString &name, const QString &duration, crud::OutcomeCompletion done)>
            send);

    PackageProvider *holder_;
    QPushButton *newButton_;
};
