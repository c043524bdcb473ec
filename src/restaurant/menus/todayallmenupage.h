#pragma once

#include "ui/listpage.h"

// The daily menus: "All Menu", the unstriped table "Type" (the menu's name) and "Action". The
// list loads when the page opens, with the spinner in place of the table until that load ends,
// however it ends. Edit opens Edittodaymenupage with the menu's id; a delete closes its alert at
// once and leaves the row until the page is opened again.
class TodayAllmenuPage : public ListPage {
    Q_OBJECT
public:
    explicit TodayAllmenuPage(QWidget *parent = nullptr);

    void redirectpage(const PageDescriptor &page);

private:
    static Options options();
};
