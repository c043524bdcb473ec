#pragma once

#include "restaurant/foodlistpage.h"

// The food VAT rates: "Food Vat", "New Food Vat", the table "Percent" / "Action". A percent is
// any non-empty text; no number test is made.
class FoodVatpage : public FoodListPage {
    Q_OBJECT
public:
    explicit FoodVatpage(QWidget *parent = nullptr);

    void refreshdata() { reload(); }
    FormDialog *newfoodvatbox() { return newEntryDialog(); }
    FormDialog *editfoodvatbox(const QString &percent, qint64 id)
    {
        return editEntryDialog(percent, id);
    }

    static FoodList kind();
};
