#pragma once

#include "gym/allgym.h"
#include "gym/gymprovider.h"
#include "ui/formpage.h"

#include <QList>
#include <QString>

#include <optional>

class DropdownTextFrom;
class TextFromPage;

// What the new-gym form and the gym editor share: "Name", "Capacity", "Type", "Trainer" and "Air
// Condition", and the save.
//
// - Nothing is loaded: the form shows at once.
// - Only the type is checked: with no type chosen nothing is sent and the drop-down says "Select
//   Type" (an editor starts on its gym's type, the empty text when it has none, which is sent).
//   Name and capacity travel as typed, empty too. A flag saves "1" for "Available" and "0"
//   otherwise, no choice included.
// - One press sends once: while this form's request runs the button shows its spinner and a press
//   sends nothing; the form keeps its entries and the page stays; after the reply a press sends
//   again.
class GymFormPage : public FormPage {
    Q_OBJECT
public:
    GymFormPage(const QString &title, const QString &buttonText,
        const std::optional<allgym::Allgym> &start, QWidget *parent = nullptr);

    TextFromPage *nameField() const { return name_; }
    TextFromPage *capacityField() const { return capacity_; }
    DropdownTextFrom *typeField() const { return type_; }
    DropdownTextFrom *trainerField() const { return trainer_; }
    DropdownTextFrom *acField() const { return ac_; }

    // Validates, saves and sends (the button "Save"/"Update").
    void validationchack();

protected:
    // Sends the saved texts; `done` ends this form's wait.
    virtual void send(const GymTexts &texts, crud::OutcomeCompletion done) = 0;
    GymProvider *holder() const { return holder_; }

private:
    GymProvider *holder_;
    GymTexts texts_;
    TextFromPage *name_ = nullptr;
    TextFromPage *capacity_ = nullptr;
    DropdownTextFrom *type_ = nullptr;
    DropdownTextFrom *trainer_ = nullptr;
    DropdownTextFrom *ac_ = nullptr;
};

// "New Gym": an empty form whose "Save" creates a gym.
class NewGymPage : public GymFormPage {
    Q_OBJECT
public:
    explicit NewGymPage(QWidget *parent = nullptr);

protected:
    void send(const GymTexts &texts, crud::OutcomeCompletion done) override;
};

// "Update Gym": the form filled from the gym of the list row; "Update" sends it under the gym's
// id. An absent capacity starts as an empty field (never the word "null").
class UpdategymPAge : public GymFormPage {
    Q_OBJECT
public:
    explicit UpdategymPAge(const allgym::Allgym &row, QWidget *parent = nullptr);

protected:
    void send(const GymTexts &texts, crud::OutcomeCompletion done) override;

private:
    allgym::Allgym row_;
};
