#pragma once

#include "tour/allguidecharge.h"
#include "ui/crud.h"
#include "ui/formpage.h"

#include <QString>

#include <optional>

class DropdownTextFrom;
class GuideChargeProvider;
class TextFromPage;

// What the new-charge form and the charge editor share: "Guide", "Type", "Package" (shown only
// while the type is "Package") and "Charge", one under the other, then "Save".
//
// - Opening loads the guides and packages (GuideChargeProvider::tourehelper); the spinner stands
//   in place of the form while that load, or any other form's, runs. A load that ends without
//   lists shows a line saying so instead of empty drop-downs, or of what an earlier visit loaded.
// - The editor's untouched Guide and Package send the charge's own ids; picked ones send the
//   ids of the entries picked. No guide, a guide or package naming no loaded entry, or no type
//   send nothing, and the drop-down says why ("Select Guide", "Select Package", "Select Type").
//   No package chosen at all sends "". "tour_package_id" carries the package only for the type
//   "Package"; the other types send "".
// - One press sends once: a press while this form's request runs sends nothing; afterwards a
//   press sends again. The form keeps its entries and the page stays.
class GuideChargeFormPage : public FormPage {
    Q_OBJECT
public:
    GuideChargeFormPage(const QString &title,
        const std::optional<allguidecharge::AllGuideCharge> &start, QWidget *parent = nullptr);

    DropdownTextFrom *guideField() const { return guide_; }
    DropdownTextFrom *typeField() const { return type_; }
    DropdownTextFrom *packageField() const { return package_; }
    TextFromPage *chargeField() const { return charge_; }

    void validationchack();

protected:
    virtual void send(const QString &guideId, const QString &type, const QString &packageId,
        const QString &charge, crud::OutcomeCompletion done)
        = 0;
    GuideChargeProvider *holder() const { return holder_; }

private:
    void refresh();
    void keepType(const std::optional<QString> &choice);
    std::optional<QString> guideId() const;
    std::optional<QString> packageId() const;

    GuideChargeProvider *holder_;
    bool loaded_ = false; // this page's own look-up has ended
    std::optional<QString> guideId_;
    std::optional<QString> typeKept_;
    QString chargeText_;
    DropdownTextFrom *guide_ = nullptr;
    DropdownTextFrom *type_ = nullptr;
    DropdownTextFrom *package_ = nullptr;
    TextFromPage *charge_ = nullptr;
};

// "New Guide Charge": "Save" creates a charge.
class NewGuideChargePage : public GuideChargeFormPage {
    Q_OBJECT
public:
    explicit NewGuideChargePage(QWidget *parent = nullptr);

protected:
    void send(const QString &guideId, const QString &type, const QString &packageId,
        const QString &charge, crud::OutcomeCompletion done) override;
};

// "Update Guide Charge": the form starts with the list row's guide, type, package and charge (an
// absent one as the empty text). The row's type counts from the start, so a "Package" row shows
// its package and an untouched "Save" keeps it. "Save" sends the update under the row's id.
class UpdateGuideChargePage : public GuideChargeFormPage {
    Q_OBJECT
public:
    explicit UpdateGuideChargePage(
        const allguidecharge::AllGuideCharge &row, QWidget *parent = nullptr);

protected:
    void send(const QString &guideId, const QString &type, const QString &packageId,
        const QString &charge, crud::OutcomeCompletion done) override;

private:
    allguidecharge::AllGuideCharge row_;
};
