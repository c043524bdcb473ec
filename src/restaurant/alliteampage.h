#pragma once

#include "ui/listpage.h"

// The food items: "All Iteam", the unstriped table "Type", "Category", "Name", "Price", "Photo"
// (the photo 20 high) and "Action". The list loads only when the page opens, with the spinner in
// place of the table; the edit button opens EditIteamsPage with the row's item. A delete closes
// its alert at once and leaves the row until the page is opened again.
class AllIteamPage : public ListPage {
    Q_OBJECT
public:
    explicit AllIteamPage(QWidget *parent = nullptr);

    void redirectpage(const PageDescriptor &page);

private:
    static Options options();
};
