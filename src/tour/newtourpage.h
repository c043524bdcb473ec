#pragma once

#include "ui/formpage.h"

#include <QString>

#include <optional>

class DropdownTextFrom;
class TextFromPage;
class ToureProvider;
class UserlistPage;

// "New Toure": one guide hired by a type ("Daily", "Hourly") or by a tour package, the duration
// and the charge, and the participant rows.
//
// - Opening empties the participant lists and loads the guides and packages (the spinner stands
//   in place of the form until they have loaded, however that ends) and the booked rooms. A
//   look-up that fails says so instead of empty drop-downs, or of what an earlier visit loaded.
// - The Package drop-down shows only while the type is "Package".
// - The charge is looked up for the guide and the type ("Daily", "Hourly") or the guide and the
//   package: at a type pick, at a package pick, and at a guide pick once a type or package is
//   chosen. Charge (and, for a package, Duration) is written only by the reply to a look-up for
//   the form's current choice: a late reply for an earlier choice changes nothing. When the
//   guide, the type or the package changes, a looked-up Charge or Duration is emptied at once, so
//   that one no reply fills for the new choice (refused, unanswered, or no look-up possible) is
//   never sent with it; a typed one stays. A new form starts with both empty.
// - "Save" sends nothing without a guide or a type ("Select Guide", "Select Type" under the
//   field; a choice naming no loaded guide counts as none; of two guides or packages of one name
//   the one picked goes), or with a participant row that has
//   no room. "package_id" carries the chosen package for type "Package" only, "" otherwise. One
//   press sends once; the button shows its spinner while the send waits, and after the reply
//   another press sends again.
//   The form keeps its values.
class NewTourPage : public FormPage {
    Q_OBJECT
public:
    explicit NewTourPage(QWidget *parent = nullptr);

    DropdownTextFrom *guideField() const { return guide_; }
    DropdownTextFrom *typeField() const { return type_; }
    DropdownTextFrom *packageField() const { return package_; }
    TextFromPage *durationField() const { return duration_; }
    TextFromPage *chargeField() const { return charge_; }
    UserlistPage *userlist() const { return userlist_; }

    void validationchack();

private:
    void guidePicked();
    void typePicked(const std::optional<QString> &choice);
    void packagePicked();
    void lookUpCharge();
    void dropLookedUpFigures();
    void refresh();
    std::optional<QString> guideId() const;
    std::optional<QString> packageId() const;

    ToureProvider *holder_;
    int loading_ = 0; // this page's look-up load, while it runs
    // Why the form cannot be shown: its guides and packages, or the booked rooms its participant
    // rows offer, could not be loaded (empty while they could).
    QString helperFailure_;
    QString roomsFailure_;
    std::optional<QString> typeChoice_;
    // Whether Charge and Duration show a looked-up figure (not one the user typed).
    bool chargeLookedUp_ = false;
    bool durationLookedUp_ = false;

    DropdownTextFrom *guide_;
    DropdownTextFrom *type_;
    DropdownTextFrom *package_;
    TextFromPage *duration_;
    TextFromPage *charge_;
    UserlistPage *userlist_;
};
