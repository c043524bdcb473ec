#pragma once

#include "rooms/roomrentformpage.h"
#include "ui/pagetable.h"

class NewRoomrentProvider;

// The form that creates a room rent: "Room", "Type" and "Rent" in one row and "Save". The form
// keeps its values after a save; a second "Save" sends the same rent again.
class NewRoomrentsPage : public RoomrentFormPage {
    Q_OBJECT
public:
    explicit NewRoomrentsPage(QWidget *parent = nullptr);

    // Validates, saves and sends the form; then shows "Room Rent Created Successfull" or
    // "Room Rent Created Unsuccessfull". An empty rent marks "Rent" and sends nothing.
    void validationchack();
    void redirectpage(const PageDescriptor &page);

private:
    void refresh();

    NewRoomrentProvider *holder_;
    int lookupsPending_ = 0;
    bool typesLoaded_ = false;
    bool roomsLoaded_ = false;
};
