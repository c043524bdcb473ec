#pragma once

#include "ui/listpage.h"

// "All Iteam": the halls with their category, capacity and three of their equipment flags. No
// spinner: the table shows the holder's list from the last visit until the new one arrives. A
// row's edit opens UpdateHallPage; its delete starts at once on "Ok" and nothing reloads.
class Allhallpage : public ListPage {
    Q_OBJECT
public:
    explicit Allhallpage(QWidget *parent = nullptr);

    void redirectpage(const PageDescriptor &page);

    // "Not Available" for a flag of 0, "Available" for any other value, an absent one too.
    static QString flagText(const std::optional<qint64> &flag);

private:
    static Options options();
};
