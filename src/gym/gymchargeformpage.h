#pragma once

#include "gym/allgymcharge.h"
#include "gym/gymchargeprovider.h"
#include "ui/formpage.h"

#include <QString>

#include <optional>

class DropdownTextFrom;
class TextFromPage;

// What the new-charge form and the charge editor share: "Gym" and "Charge", and the save.
//
// - Opening loads the gyms (GymChargeProvider::getallgym); the form shows at once (no spinner)
//   and the drop-down fills when they arrive.
// - The editor's untouched Gym sends the charge's own gym id; a pick sends the id of the gym
//   picked (of two gyms of one name, the one picked). A save whose choice names no gym (none
//   chosen) sends nothing and the drop-down says "Select Gym". The charge is sent as typed, empty
//   too.
// - One press sends once; the form keeps its entries and the page stays.
class GymChargeFormPage : public FormPage {
    Q_OBJECT
public:
    GymChargeFormPage(const QString &title, const QString &buttonText,
        const std::optional<gymcharge::AllgymCharge> &start, QWidget *parent = nullptr);

    DropdownTextFrom *gymField() const { return gym_; }
    TextFromPage *chargeField() const { return charge_; }

    void validationchack();

protected:
    virtual void send(const QString &gymId, const QString &charge, crud::OutcomeCompletion done)
        = 0;
    GymChargeProvider *holder() const { return holder_; }

private:
    void refresh();

    GymChargeProvider *holder_;
    std::optional<QString> gymId_;
    QString chargeText_;
    DropdownTextFrom *gym_ = nullptr;
    TextFromPage *charge_ = nullptr;
};

// "New Gym Charge": "Save" creates a charge.
class NewGymChargePage : public GymChargeFormPage {
    Q_OBJECT
public:
    explicit NewGymChargePage(QWidget *parent = nullptr);

protected:
    void send(const QString &gymId, const QString &charge, crud::OutcomeCompletion done) override;
};

// "Update Gym Charge": the form filled from the charge of the list row (its gym's name; its
// charge, or an empty field when it has none); "Update" sends it under the charge's id.
class UpdateGymCharge : public GymChargeFormPage {
    Q_OBJECT
public:
    explicit UpdateGymCharge(const gymcharge::AllgymCharge &row, QWidget *parent = nullptr);

protected:
    void send(const QString &gymId, const QString &charge, crud::OutcomeCompletion done) override;

private:
    gymcharge::AllgymCharge row_;
};
