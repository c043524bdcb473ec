#pragma once

#include "hotel/allhoteldiscount.h"
#include "hotel/hoteldiscountformpage.h"

// The update form of one discount period, opened from the list with its row: "Discount Type"
// shows the row's discount and the date fields its dates until others are picked. It has no back
// arrow. It loads the discounts and the period when it opens and shows the form once both have
// ended; the loaded period names its discount by id, which "Discount Type" then sends while
// untouched (shown by that discount's name). When that load fails the page says "This discount
// could not be loaded." with "Reload" in place of the form and sends nothing.
// "Update" sends the period, then reloads the periods whatever the outcome; the form keeps its
// values.
class EditDiscountPage : public HotelDiscountFormPage {
    Q_OBJECT
public:
    EditDiscountPage(
        const allhoteldiscount::Allhoteldiscount &row, qint64 id, QWidget *parent = nullptr);

    void validationchack();
    // Loads the periods again.
    void refreshdata();

    qint64 periodId() const { return id_; }
    // Whether the page still waits for one of its own loads.
    bool isOpening() const { return pending_ > 0; }

    // The line in place of the form when the period's own load failed.
    static const QString unavailableText;

private:
    void showState();

    qint64 id_;
    int pending_ = 2;
};
