#pragma once

#include "booking/bookinginfoform.h"

#include <QPointer>

class QPushButton;

namespace checkout {

// The check-out tab set's "Booking Info": the booking's header to read (nothing here is sent).
// "Choose File" opens a sheet at the bottom of the tab with the camera, which does nothing, and
// the gallery, which picks the identity photo; the sheet stays until the user closes it (a click
// beside it, or Escape).
class BookingInfoPage : public BookingInfoForm {
    Q_OBJECT
public:
    explicit BookingInfoPage(const bookingroominfo::BookingInfo &record, QWidget *parent = nullptr);

    // The open photo sheet, or null.
    QWidget *sheet() const { return sheet_; }
    QPushButton *cameraButton() const;
    QPushButton *galleryButton() const;

    // Opens the photo sheet.
    void imagepickersheet();

protected:
    void chooseFile() override { imagepickersheet(); }
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeSheet();

    QPointer<QWidget> sheet_;
};

} // namespace checkout
