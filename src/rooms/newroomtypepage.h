#pragma once

#include "ui/formpage.h"

#include <optional>

class TextFromPage;

// The form that creates a room type: one "Type" field and "Save".
class NewRoomTypePage : public FormPage {
    Q_OBJECT
public:
    explicit NewRoomTypePage(QWidget *parent = nullptr);

    // Validates, saves and sends the form; the field keeps its text.
    void validationchack();

    TextFromPage *typeField() const { return typeField_; }

private:
    TextFromPage *typeField_;
    std::optional<QString> type_;
};
