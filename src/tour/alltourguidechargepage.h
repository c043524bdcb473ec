#pragma once

#include "ui/listpage.h"

// "Guide Charge": each charge's guide, type, package and amount, under a header 30 high. No
// spinner; a row's edit opens UpdateGuideChargePage with the row; its delete starts at once on
// "Ok" and nothing reloads, so the row stays until the page is opened again.
class AllTourGuideChargepage : public ListPage {
    Q_OBJECT
public:
    explicit AllTourGuideChargepage(QWidget *parent = nullptr);

    void redirectpage(const PageDescriptor &page);

private:
    static Options options();
};
