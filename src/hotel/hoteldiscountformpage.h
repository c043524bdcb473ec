#pragma once

#include "ui/formpage.h"

#include <QString>

#include <optional>

class Discountprovider;
class DropdownTextFrom;
class TextController;
class TextFromPage;

// What the new and the update form of the hotel's discount periods share: the row "Discount
// Type", "Start Date", "End Date"; the date pickers (1 January 2000 to 1 January 2050, opening on
// today) that alone fill the two date fields; and what the page shows while the discounts load
// or when they could not be loaded. The discount's id is the one the drop-down names: the
// period's own while it shows it, else the one picked.
//
// A period is sent only whole: a discount text that names no discount is marked "Select Discount
// Type", a date never picked "Select Start Date" or "Select End Date", and nothing is sent.
class HotelDiscountFormPage : public FormPage {
    Q_OBJECT
public:
    DropdownTextFrom *discountField() const { return discountField_; }
    TextFromPage *startField() const { return startField_; }
    TextFromPage *endField() const { return endField_; }

    // The page's state, as the last save or pick left it.
    std::optional<QString> discountId() const { return discountId_; }
    std::optional<QString> startDate() const { return startDate_; }
    std::optional<QString> endDate() const { return endDate_; }

protected:
    struct Initial {
        std::optional<QString> discount; // the drop-down's selection
        std::optional<QString> start; // the period texts of the two dates
        std::optional<QString> end;
    };

    HotelDiscountFormPage(
        const FormPage::Options &options, const Initial &initial, QWidget *parent);

    Discountprovider *holder() const { return holder_; }
    // Validates the form and, when it is valid, saves it. True when the period can be sent.
    bool validateAndSave();
    // The spinner while `waiting` or the holder loads, else the fields with the current
    // discounts, or the line saying what could not be loaded: `recordFailure` (the update form's
    // own period) first, else the discounts.
    void refresh(bool waiting, const QString &recordFailure = QString());

private:
    TextFromPage *dateField(const QString &name, TextController *controller, bool start);
    void pickDate(bool start);

    Discountprovider *holder_;
    std::optional<QString> discountId_;
    std::optional<QString> startDate_;
    std::optional<QString> endDate_;
    TextController *startController_;
    TextController *endController_;
    DropdownTextFrom *discountField_ = nullptr;
    TextFromPage *startField_ = nullptr;
    TextFromPage *endField_ = nullptr;
};
