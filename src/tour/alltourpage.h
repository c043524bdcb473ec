#pragma once

#include "ui/listpage.h"

// "All Tour": each tour's guide, type, package, duration and charge, with a view button (the
// tour's details) above a delete button. The column labels keep the default text colour. No
// spinner: the holder's current list shows until the load replaces it. A delete starts at once
// on "Ok" and nothing reloads, so the row stays until the page is opened again.
class AllTourpage : public ListPage {
    Q_OBJECT
public:
    explicit AllTourpage(QWidget *parent = nullptr);

private:
    static Options options();
};
