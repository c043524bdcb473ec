#pragma once

#include "ui/formpage.h"

#include <QList>

#include <optional>

class BusyButton;
class HotelbankProvider;
class QGridLayout;
class QPushButton;
class TextFromPage;

// The hotel's bank account ("Hotel Bank Info"): "Bank Name", "Account Number", "Contact Person"
// and "Contact Number" in a grid of 4 columns when the window is wider than 1340, else of 2, with
// "Refresh" and "Update" under it.
//
// - Opening loads the record behind a colour-cycling spinner; the fields then start from the
//   held record (empty where it has no value, or when none was ever loaded).
// - "Refresh" loads again without the spinner and, once done, puts the held record's values in
//   place of what was typed.
// - "Update" needs every field; it turns into a spinner until the reply has been handled and the
//   fields keep their texts.
class HotelBankInfoPage : public FormPage {
    Q_OBJECT
public:
    explicit HotelBankInfoPage(QWidget *parent = nullptr);

    QList<TextFromPage *> fields() const { return fields_; }
    QPushButton *refreshButton() const { return refresh_; }
    BusyButton *updateButton() const { return update_; }
    int columns() const { return columns_; }

    void validationchack();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showHeldRecord();
    void layOut();

    HotelbankProvider *holder_;
    QGridLayout *grid_;
    QList<TextFromPage *> fields_;
    QList<std::optional<QString>> saved_; // the four texts the form saved last
    QPushButton *refresh_;
    BusyButton *update_;
    int columns_ = 0;
};
