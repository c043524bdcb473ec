#pragma once

#include "ui/listpage.h"

// "All Iteam": the gyms with their capacity, type and two flags. No spinner: the table shows the
// holder's list from the last visit until the new one arrives. A row's edit opens UpdategymPAge;
// its delete starts at once on "Ok" and nothing reloads.
class AllGympage : public ListPage {
    Q_OBJECT
public:
    explicit AllGympage(QWidget *parent = nullptr);

    void redirectpage(const PageDescriptor &page);

    // "Not Available" for a flag of 0, "Available" for any other value, an absent one too.
    static QString flagText(const std::optional<qint64> &flag);

private:
    static Options options();
};

// "All Iteam": the gym charges (the gym's name and its charge); edit opens UpdateGymCharge.
class AllGymChargepage : public ListPage {
    Q_OBJECT
public:
    explicit AllGymChargepage(QWidget *parent = nullptr);

    void redirectpage(const PageDescriptor &page);

private:
    static Options options();
};

// "All Iteam": the gym users (the gym's name and the room's number), with a delete button only.
class AllGymUserpage : public ListPage {
    Q_OBJECT
public:
    explicit AllGymUserpage(QWidget *parent = nullptr);

private:
    static Options options();
};
