#pragma once

#include "rooms/allroomtype.h"
#include "ui/formpage.h"
#include "ui/pagetable.h"

#include <optional>

class TextFromPage;

// The form that changes one room type, opened from the list with a copy of its record; a back
// arrow returns to the list.
class UpdateroomTypePage : public FormPage {
    Q_OBJECT
public:
    explicit UpdateroomTypePage(const allroomtype::Allroomtype &record, QWidget *parent = nullptr);

    // Validates, saves and sends the form; then reloads the room-type list. The form stays.
    void validationchack();
    // Reloads the holder's room-type list.
    void refreshdata();
    void redirectpage(const PageDescriptor &page);

    const allroomtype::Allroomtype &record() const { return record_; }
    TextFromPage *typeField() const { return typeField_; }

private:
    allroomtype::Allroomtype record_;
    TextFromPage *typeField_;
    std::optional<QString> type_;
};
