#pragma once

#include "ui/listpage.h"

// "All Booking Vat": the hotel's one booking VAT as a one-row table ("Vat" and "Action", not
// striped). No row until a record has been loaded in this run; a record without an id offers
// neither edit nor delete. Delete reloads the record and closes its alert whatever the reply.
class Allbookingvatpage : public ListPage {
    Q_OBJECT
public:
    explicit Allbookingvatpage(QWidget *parent = nullptr);

    // Loads the record again, without the page's spinner.
    void refreshdata() { reload(); }
    void redirectpage(const PageDescriptor &page);

private:
    static Options options();
};
