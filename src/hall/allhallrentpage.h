#pragma once

#include "ui/listpage.h"

// "All Hall Rent": each rent's hall, type and rent. No spinner; a row's edit opens
// UpdateHallRentPage; its delete starts at once on "Ok" and nothing reloads.
class Allhallrentpage : public ListPage {
    Q_OBJECT
public:
    explicit Allhallrentpage(QWidget *parent = nullptr);

    void redirectpage(const PageDescriptor &page);

private:
    static Options options();
};
