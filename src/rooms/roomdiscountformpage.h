#pragma once

#include "ui/formpage.h"

#include <QString>

#include <optional>

class DropdownTextFrom;
class RoomdiscountProvider;
class TextController;
class TextFromPage;

// What the new and the update form of the room discounts share: the row of the fields "Room",
// "Discount", "Start" and "End", the date pickers, and what the page shows while the look-up
// loads or when it could not be loaded. The ids sent are those the drop-downs name: the room
// discount's own while they show it, else the entries picked.
//
// A drop-down whose choice names no entry of the look-up (nothing chosen, or an entry without
// a number or text, shown as "null") is marked "Select Room" / "Select Discount" when the form
// validates, and nothing is sent: an id left from an earlier save is never sent for it.
class RoomDiscountFormPage : public FormPage {
    Q_OBJECT
public:
    DropdownTextFrom *roomField() const { return roomField_; }
    DropdownTextFrom *discountField() const { return discountField_; }
    TextFromPage *startField() const { return startField_; }
    TextFromPage *endField() const { return endField_; }

    // The page's state, as the last save (or a picked date) left it.
    std::optional<QString> roomId() const { return roomId_; }
    std::optional<QString> discountId() const { return discountId_; }
    std::optional<QString> startDate() const { return startDate_; }
    std::optional<QString> endDate() const { return endDate_; }

protected:
    struct Initial {
        std::optional<QString> room; // the drop-downs' selectedItem
        std::optional<QString> discount;
        std::optional<QString> start; // the date fields' text and the page's dates
        std::optional<QString> end;
    };

    RoomDiscountFormPage(const FormPage::Options &options, const Initial &initial, QWidget *parent);

    RoomdiscountProvider *holder() const { return holder_; }
    // Validates the form and, when it is valid, saves the four fields (and so the ids).
    // True when the page is ready to send.
    bool validateAndSave();
    // Shows the spinner while `waiting` or the holder is busy, else the fields (with the
    // look-up's current lists) or the line saying what could not be loaded: `recordFailure` (the
    // update form's own record) first, else the look-up.
    void refresh(bool waiting, const QString &recordFailure = QString());

private:
    void pickDate(bool start);

    RoomdiscountProvider *holder_;
    std::optional<QString> roomId_;
    std::optional<QString> discountId_;
    std::optional<QString> startDate_;
    std::optional<QString> endDate_;
    TextController *startController_;
    TextController *endController_;
    DropdownTextFrom *roomField_ = nullptr;
    DropdownTextFrom *discountField_ = nullptr;
    TextFromPage *startField_ = nullptr;
    TextFromPage *endField_ = nullptr;
};
