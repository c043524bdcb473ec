#pragma once

#include "rooms/roomrentformpage.h"
#include "ui/pagetable.h"

class Allroomrent;

// The form that changes one room rent, opened with the rent's id: the rent, the rate types and the
// rooms load one after the other (a spinner meanwhile), then "Room", "Type" and "Rent" show the
// rent's values, and "Update" sends the form. The back arrow shows the previous page again.
//
// The fields start only from the rent this page's own load brought; when that load fails the page
// says "This room rent could not be loaded." with "Reload" in place of the form, whatever copy of
// the rent the holder kept from before.
class EditRoomrentsPage : public RoomrentFormPage {
    Q_OBJECT
public:
    explicit EditRoomrentsPage(qint64 id, QWidget *parent = nullptr);

    qint64 id() const { return id_; }
    // Whether the form shows this rent's values (false while it loads and when its load failed).
    bool hasRent() const { return hasFields(); }

    // Validates, saves and sends the form; on success reloads the rent list. Either way a plain
    // notification tells how the update went; the form keeps its values and the page stays.
    void validationchack();
    // Reloads the rent list (the loaded rent and the form stay as they are).
    void refreshdata();
    void redirectpage(const PageDescriptor &page);

    static const QString updatedText;
    static const QString notUpdatedText;
    // The line in place of the form when the rent's own load failed.
    static const QString unavailableText;

private:
    void refresh();

    qint64 id_;
    Allroomrent *holder_;
    bool rentLoaded_ = false; // this page's own rent request has ended
};
