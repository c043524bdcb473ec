#pragma once

#include "restaurant/foodlistpage.h"

// The food types: "Food Type", "New Food Type", the table "Name" / "Action".
class Foodtypepage : public FoodListPage {
    Q_OBJECT
public:
    explicit Foodtypepage(QWidget *parent = nullptr);

    void refreshdata() { reload(); }
    FormDialog *newfoodtypesbox() { return newEntryDialog(); }
    FormDialog *editfoodtypesbox(const QString &name, qint64 id)
    {
        return editEntryDialog(name, id);
    }

    static FoodList kind();
};
