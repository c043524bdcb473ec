#pragma once

#include "restaurant/foodlistpage.h"

// The food categories: "Food Category", "New Food Category", the table "Name" / "Action".
class FoodCategorypage : public FoodListPage {
    Q_OBJECT
public:
    explicit FoodCategorypage(QWidget *parent = nullptr);

    void refreshdata() { reload(); }
    FormDialog *newfoodcategorybox() { return newEntryDialog(); }
    // The edit dialog of the category `name` (the name it was given).
    FormDialog *editfoodvatbox(const QString &name, qint64 id) { return editEntryDialog(name, id); }

    static FoodList kind();
};
