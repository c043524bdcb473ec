#pragma once

#include "ui/listpage.h"

// "Guide": each guide's name, e-mail, phone, gender, photo and address, with an edit button
// (UpdateTourGuidePage for the row) above a delete button. The column labels keep the default
// text colour. No spinner: the holder's current list shows until the load replaces it. A delete
// starts at once on "Ok" and nothing reloads, so the row stays until the page is opened again.
// The photo is loaded over http(s) only and without the token; an absent photo, or one that
// cannot be loaded, shows the placeholder.
class AllTourGuidepage : public ListPage {
    Q_OBJECT
public:
    enum Column { Name, Email, Phone, Gender, Photo, Address };

    explicit AllTourGuidepage(QWidget *parent = nullptr);

    void redirectpage(const PageDescriptor &page);

private:
    static Options options();
};
