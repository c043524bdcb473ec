#pragma once

#include "gym/gymuserprovider.h"
#include "ui/formpage.h"

#include <QString>

#include <optional>

class DropdownTextFrom;

// "New Gym User": a booked room registered for a gym.
//
// - Opening starts the look-up (GymUserProvider::getbookroom: the booked rooms, then the gyms).
//   The spinner stands in place of the form while the holder's busy flag is set, and until this
//   page's own look-up has ended (another page's look-up ending does not show a half-loaded
//   form). When it has ended and no booked-room list or no gym list was ever loaded, a line says
//   so instead of a form with empty drop-downs.
// - "Room" offers the booked rooms' numbers, "Gym" the gyms' names, in list order (an entry
//   without a number or name cannot be named and is left out). The save, room first, sends the
//   ids of the entries picked (of two of one text, the one picked); no choice sends nothing and
//   the drop-down says "Select Room" / "Select Gym".
// - One press sends once; the choices stay and the page stays.
class NewGymUserPage : public FormPage {
    Q_OBJECT
public:
    explicit NewGymUserPage(QWidget *parent = nullptr);

    DropdownTextFrom *roomField() const { return room_; }
    DropdownTextFrom *gymField() const { return gym_; }

    void validationchack();

private:
    void refresh();

    GymUserProvider *holder_;
    bool loaded_ = false;
    std::optional<QString> roomId_;
    std::optional<QString> gymId_;
    DropdownTextFrom *room_ = nullptr;
    DropdownTextFrom *gym_ = nullptr;
};
