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
//   record that load brought (empty where it has no value). When the load fails (a refusal, no
//   reply, a reply that cannot be read) "The bank details could not be loaded." and "Reload"
//   stand in place of the form, whatever an earlier visit loaded: sent back by "Update", that copy
//   would undo whatever was changed since.
// - "Refresh" loads again without the spinner and, once done, puts the record's values in place
//   of what was typed; when it fails, the line and "Reload" take the form's place the same way.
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

    static const QString unavailableText;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The fields take the values of the record the load that has just ended brought, or the line
    // says it could not be loaded.
    void showLoadedRecord();
    void layOut();

    HotelbankProvider *holder_;
    QGridLayout *grid_;
    QList<TextFromPage *> fields_;
    QList<std::optional<QString>> saved_; // the four texts the form saved last
    QPushButton *refresh_;
    BusyButton *update_;
    int columns_ = 0;
};
