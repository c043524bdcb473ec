#pragma once

#include "ui/setuplistpage.h"

// The restaurant's tables: "Table", "New Table", the table "Number" / "Capacity" / "Action". The
// list loads only when the page opens: a save or a delete leaves it as it was until the next
// visit. The edit dialog starts with both fields empty.
class TablePage : public SetupListPage {
    Q_OBJECT
public:
    explicit TablePage(QWidget *parent = nullptr);

    FormDialog *newtablebox();
    // The edit dialog of the table `id`; it is given the id alone.
    FormDialog *edittablebox(qint64 id);

protected:
    FormDialog *buildNewDialog() override { return newtablebox(); }
    void openEditor(int row) override;

private:
    static ListPage::Options listOptions();
};
