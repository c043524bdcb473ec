#pragma once

#include "ui/listpage.h"

namespace allhallbooking {
struct Allhallbooking;
}

// "All Hall Booking": each booking's hall, room, guest type, duration, rent and paid amount, with
// a delete button only. No spinner: the holder's current list shows until the load replaces it.
// A delete starts at once on "Ok" and nothing reloads, so the row stays until the page is opened
// again.
class Allhallbookingpage : public ListPage {
    Q_OBJECT
public:
    explicit Allhallbookingpage(QWidget *parent = nullptr);

    // The booking's period: a daily booking's two dates ("05 Mar, 2024 - 08 Mar, 2024"), any
    // other's two times ("14:30-16:00"). A time that reads as a time of day ("2:30 PM", "14:30",
    // "14:30:00") is shown as "HH:mm"; any other value as it came, an absent one as "".
    static QString duration(const allhallbooking::Allhallbooking &booking);

private:
    static Options options();
};
