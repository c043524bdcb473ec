#pragma once

#include "hall/allhallrent.h"
#include "hall/hallrentprovider.h"
#include "ui/formpage.h"

#include <QString>

#include <optional>

class DropdownTextFrom;
class TextFromPage;

// What the new-rent form and the rent editor share: "Hall", "Type" and "Rent" in one row, the
// hall look-up with its spinner, and the save.
//
// - Opening loads the halls (HallrentProvider::gelallhall); the spinner stands in place of the
//   form while it runs. A load that ends without a usable list shows a line saying so, whatever
//   an earlier visit left held.
// - The editor's untouched Hall sends the rent's own hall id; a pick sends the id of the hall
//   picked (of two halls of one name, the one picked). A save without a hall that names one, or
//   without a type, sends nothing and the drop-down says why ("Select Hall", "Select Type"). The
//   rent is sent as typed, empty too.
// - One press sends once: a press while this form's request runs sends nothing; the form keeps
//   its entries and the page stays.
class HallRentFormPage : public FormPage {
    Q_OBJECT
public:
    HallRentFormPage(const QString &title, const QString &buttonText,
        const std::optional<hallrent::AllHAllrent> &start, QWidget *parent = nullptr);

    DropdownTextFrom *hallField() const { return hall_; }
    DropdownTextFrom *typeField() const { return type_; }
    TextFromPage *rentField() const { return rent_; }

    void validationchack();

protected:
    virtual void send(const QString &hallId, const QString &rent, const QString &type,
        crud::OutcomeCompletion done)
        = 0;
    HallrentProvider *holder() const { return holder_; }

private:
    void refresh();
    std::optional<QString> hallId() const;

    HallrentProvider *holder_;
    bool loaded_ = false;
    std::optional<QString> hallId_;
    std::optional<QString> typeChoice_;
    QString rentText_;
    DropdownTextFrom *hall_ = nullptr;
    DropdownTextFrom *type_ = nullptr;
    TextFromPage *rent_ = nullptr;
};

// "New Hall Rent": "Save" creates a rent.
class NewHallRentPage : public HallRentFormPage {
    Q_OBJECT
public:
    explicit NewHallRentPage(QWidget *parent = nullptr);

protected:
    void send(const QString &hallId, const QString &rent, const QString &type,
        crud::OutcomeCompletion done) override;
};

// "Update Hall Rent": the form filled from the rent of the list row; an absent rent starts as an
// empty field. "Update" sends it under the rent's id.
class UpdateHallRentPage : public HallRentFormPage {
    Q_OBJECT
public:
    explicit UpdateHallRentPage(const hallrent::AllHAllrent &row, QWidget *parent = nullptr);

protected:
    void send(const QString &hallId, const QString &rent, const QString &type,
        crud::OutcomeCompletion done) override;

private:
    hallrent::AllHAllrent row_;
};
