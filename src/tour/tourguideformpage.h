#pragma once

#include "tour/alltoureguide.h"
#include "tour/tourguideprovider.h"
#include "ui/formpage.h"

#include <QString>

#include <optional>

class DropdownTextFrom;
class PhotoBlock;
class TextFromPage;

// What the new-guide form and the guide editor share, both titled "New Toure Guide": "Name",
// "Gender", "Age", "Email", "Phone" and "Address" (each text required), the photo box and the
// save.
//
// - The photo goes only with the guide of the form it was picked on: the form drops the holder's
//   picked photo when it opens, so its box starts empty (the editor's too). A save without a
//   photo, or with one whose file cannot be read now, sends nothing and the box says why.
// - No gender chosen sends nothing and says "Select Gender" under the field (an editor always
//   has one: its guide's, the empty text when the guide has none, which is sent).
// - One press sends once: while this form's request runs the button shows its spinner and a press
//   sends nothing; the form keeps its entries and its photo, and after the reply a press sends
//   again.
class TourGuideFormPage : public FormPage {
    Q_OBJECT
public:
    TextFromPage *nameField() const { return name_; }
    DropdownTextFrom *genderField() const { return gender_; }
    TextFromPage *ageField() const { return age_; }
    TextFromPage *emailField() const { return email_; }
    TextFromPage *phoneField() const { return phone_; }
    TextFromPage *addressField() const { return address_; }
    PhotoBlock *photoBox() const { return photo_; }

    // Validates, saves and sends (the button "Save"/"Update").
    void validationchack();

protected:
    TourGuideFormPage(const QString &buttonText,
        const std::optional<alltoureguide::AlltourGuide> &start, QWidget *parent);

    // The photo box "Photo": its "Choose File" opens the file dialog, the picked file's name
    // stands beside it.
    PhotoBlock *userphoto();
    // Sends the saved texts with the photo at `photoPath`; `done` ends this form's wait.
    virtual void send(
        const TourGuideTexts &texts, const QString &photoPath, crud::OutcomeCompletion done)
        = 0;
    TourGuideprovider *holder() const { return holder_; }

private:
    void refresh();

    TourGuideprovider *holder_;
    TourGuideTexts texts_;
    TextFromPage *name_ = nullptr;
    DropdownTextFrom *gender_ = nullptr;
    TextFromPage *age_ = nullptr;
    TextFromPage *email_ = nullptr;
    TextFromPage *phone_ = nullptr;
    TextFromPage *address_ = nullptr;
    PhotoBlock *photo_ = nullptr;
};

// An empty form whose "Save" creates a guide.
class NewTourGuidePage : public TourGuideFormPage {
    Q_OBJECT
public:
    explicit NewTourGuidePage(QWidget *parent = nullptr);

protected:
    void send(const TourGuideTexts &texts, const QString &photoPath,
        crud::OutcomeCompletion done) override;
};

// The form filled from the guide of the list row; "Update" sends it under the guide's id. An
// absent value starts as an empty field (never the word "null"), so an absent age must be typed.
class UpdateTourGuidePage : public TourGuideFormPage {
    Q_OBJECT
public:
    explicit UpdateTourGuidePage(const alltoureguide::AlltourGuide &row, QWidget *parent = nullptr);

protected:
    void send(const TourGuideTexts &texts, const QString &photoPath,
        crud::OutcomeCompletion done) override;

private:
    alltoureguide::AlltourGuide row_;
};
