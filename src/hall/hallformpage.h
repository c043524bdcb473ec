#pragma once

#include "hall/hall.h"
#include "hall/hallprovider.h"
#include "ui/formpage.h"

#include <QList>
#include <QString>

#include <optional>

class DropdownTextFrom;
class TextFromPage;

// What the new-hall form and the hall editor share: the nine fields (name, category, capacity and
// six equipment flags, three to a row), the category look-up with its spinner, and the save.
//
// - Opening loads the categories (HAllProvider::gelallhallcategory); while that load runs the
//   spinner stands in place of the form. A load that ends without a usable list shows a line
//   saying so instead of a form with an empty drop-down, or with the categories an earlier visit
//   loaded.
// - Saving validates (name and capacity must not be empty; the category must name a loaded
//   category, else the drop-down says "Select Category"), saves the fields in page order and sends
//   once: a press while this form's request runs sends nothing. The form keeps its entries and
//   the page stays; after the reply a press sends again.
// - The category sent is the one the drop-down names: the editor's own hall category while it
//   still shows it (never a later category of the same name), else the category picked. A flag
//   saves "1" for "Available" and "0" otherwise, no choice included.
class HallFormPage : public FormPage {
    Q_OBJECT
public:
    // The record the editor starts from; a new hall starts from nothing.
    HallFormPage(const QString &title, const QString &buttonText,
        const std::optional<hall::Hall> &start, QWidget *parent = nullptr);

    static const QStringList &flagItems();

    TextFromPage *nameField() const { return name_; }
    DropdownTextFrom *categoryField() const { return category_; }
    TextFromPage *capacityField() const { return capacity_; }
    // Board, stage, projector, air condition, fan, sound system.
    const QList<DropdownTextFrom *> &flagFields() const { return flags_; }

    // Validates, saves and sends (the button "Save"/"Update").
    void validationchack();

protected:
    // Sends the saved texts; `done` ends this form's wait.
    virtual void send(const HallTexts &texts, crud::OutcomeCompletion done) = 0;
    HAllProvider *holder() const { return holder_; }

private:
    void refresh();

    HAllProvider *holder_;
    bool loaded_ = false;
    std::optional<QString> categoryId_;
    HallTexts texts_;
    TextFromPage *name_ = nullptr;
    DropdownTextFrom *category_ = nullptr;
    TextFromPage *capacity_ = nullptr;
    QList<DropdownTextFrom *> flags_;
};

// "New Hall": an empty form whose "Save" creates a hall.
class NewHallPage : public HallFormPage {
    Q_OBJECT
public:
    explicit NewHallPage(QWidget *parent = nullptr);

protected:
    void send(const HallTexts &texts, crud::OutcomeCompletion done) override;
};

// "Update Hall": the form filled from the hall of the list row; "Update" sends it under the
// hall's id. An absent capacity starts as an empty field (its check then asks for one).
class UpdateHallPage : public HallFormPage {
    Q_OBJECT
public:
    explicit UpdateHallPage(const hall::Hall &row, QWidget *parent = nullptr);

    const hall::Hall &row() const { return row_; }

protected:
    void send(const HallTexts &texts, crud::OutcomeCompletion done) override;

private:
    hall::Hall row_;
};
