#pragma once

#include "ui/listpage.h"

// The table of the hotel's services that the services page shows below its form: "Name",
// "Charge Apply", "Amount" and the edit and delete buttons, striped, without a title; while its
// own load runs the spinner stands in the table's place. Records its load left out are told on
// its own line, not on the form's. It does not scroll sideways; its columns are spaced by 0.07 of
// the window's width, and it is as tall as its rows (the page around it scrolls). The edit button
// opens the service update page; the delete button asks first, sends one delete and reloads
// whatever the outcome.
class DatatablePage : public ListPage {
    Q_OBJECT
public:
    explicit DatatablePage(QWidget *parent = nullptr);

    // Loads the services again.
    void refreshdata();

    // The cell texts of a service's "Charge Apply" and "Amount".
    static QString chargeApplyText(const std::optional<QString> &charge);
    static QString amountText(const std::optional<qint64> &amount);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    static Options options();
    void spaceColumns();
};
