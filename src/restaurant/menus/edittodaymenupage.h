#pragma once

#include "restaurant/menus/todaymenuprovider.h"
#include "ui/formpage.h"

#include <QList>

class QCheckBox;
class QVBoxLayout;

// "Today Menu Update": the rows of one menu, each a bordered box with a tick box and, one under
// the other, its "Type" and "Category" (shown, not changed here: an update sends the ids each
// row was loaded with) and its "Iteam"; under them "Update".
//
// - Opening loads the categories and types and, at the same time, this menu's rows (which empties
//   the rows of any menu held before). The spinner stands until both have ended. The page shows
//   only this menu's rows: when they did not load it says so and sends nothing.
// - Every loaded row starts ticked. Ticking appends the row to the rows sent, unticking removes
//   it, so a row ticked again goes last. A menu without rows shows neither rows nor "Update".
// - "Update" sends the ticked rows (none: only "_method") and says "Today Menu Update Successfull"
//   or "Today Menu Update Unsuccessfull". One press sends once; the page stays as it is.
class Edittodaymenupage : public FormPage {
    Q_OBJECT
public:
    explicit Edittodaymenupage(qint64 menuId, QWidget *parent = nullptr);

    qint64 menuId() const { return menuId_; }
    // The tick boxes of the rows shown, in row order.
    QList<QCheckBox *> tickBoxes() const;

    void validationchack();

private:
    void refresh();
    void loadEnded();
    void buildRows();
    QWidget *rowBox(int index, const TodayMenuProvider::Row &row);

    qint64 menuId_;
    TodayMenuProvider *holder_;
    int loadsRunning_ = 2;
    bool choicesFailed_ = false;
    QWidget *rows_ = nullptr;
    QVBoxLayout *rowsLayout_;
    QList<QWidget *> rowBoxes_;
};
