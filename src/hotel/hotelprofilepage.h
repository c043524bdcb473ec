#pragma once

#include "hotel/hotelprofileprovider.h"
#include "ui/formpage.h"

#include <QStringList>

class DropdownTextFrom;
class MediaStrip;
class PhotoBlock;
class QGridLayout;
class VideoLinks;

// The hotel's own profile: 23 fields in a grid of three columns, up to five new video links, a
// new logo, more photos, "Update", and the strips of the photos and videos the hotel has. It
// loads the profile when it opens (a colour-cycling spinner meanwhile) and again after each
// update, filling the fields afresh from it (the video fields are then emptied and stay as many
// as they were) unless the service refused the update: the user's typing is then kept.
//
// Each "Update" sends the video fields shown at that moment, and the logo and photos picked
// since the page opened or since the last successful update: nothing is uploaded twice. A
// location whose drop-down names no entry is marked "Select Division", "Select District" or
// "Select Upozila" and nothing is sent.
class HotelProfilePage : public FormPage {
    Q_OBJECT
public:
    explicit HotelProfilePage(QWidget *parent = nullptr);

    // Validates, saves and sends the profile; then loads it again, whatever the outcome. After a
    // success the fields show the profile as loaded; after a refusal they keep what was typed.
    void validationchack();
    // Loads the profile again and fills the form from it.
    void refreshdata(crud::Completion done = {});

    // The width-to-height ratio of a grid cell in a window `windowWidth` wide.
    static double cellRatio(int windowWidth);

    // Whether the form is shown (a profile with its hotel's id has been loaded).
    bool showsForm() const { return built_ && FormPage::showsForm(); }
    QGridLayout *grid() const { return grid_; }
    DropdownTextFrom *divisionField() const { return division_; }
    DropdownTextFrom *districtField() const { return district_; }
    DropdownTextFrom *upozilaField() const { return upozila_; }
    VideoLinks *videoLinks() const { return videos_; }
    PhotoBlock *logoBlock() const { return logoBlock_; }
    PhotoBlock *photosBlock() const { return photosBlock_; }
    QWidget *photoSection() const { return photoSection_; }
    QWidget *videoSection() const { return videoSection_; }
    MediaStrip *photoStrip() const { return photoStrip_; }
    MediaStrip *videoStrip() const { return videoStrip_; }
    const QStringList &videoIds() const { return videoIds_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void reload(bool refill, crud::Completion done = {});
    void loaded(bool refill);
    void buildForm();
    void fillGrid(const hotel_profile::HotelProfiledata &profile);
    void showMedia(const hotel_profile::HotelProfiledata &profile);
    void fitCells();
    VideoLinks *newroomvideo();
    PhotoBlock *hotellogo();
    PhotoBlock *morephotos();
    QWidget *roomphoto();
    QWidget *roomvideo();
    void showPicks();
    // The close icon of a photo or video: the delete question, and after "Ok" the notice that
    // `what` ("Photos", "Videos") cannot be removed here.
    void confirmDelete(const QString &what);

    HotelProfileprovider *holder_;
    bool built_ = false;
    QString hotelId_;
    HotelProfileTexts texts_;
    QStringList videoIds_;
    QWidget *gridHost_ = nullptr;
    QWidget *gridWidget_ = nullptr;
    QGridLayout *grid_ = nullptr;
    DropdownTextFrom *division_ = nullptr;
    DropdownTextFrom *district_ = nullptr;
    DropdownTextFrom *upozila_ = nullptr;
    VideoLinks *videos_ = nullptr;
    PhotoBlock *logoBlock_ = nullptr;
    PhotoBlock *photosBlock_ = nullptr;
    QWidget *photoSection_ = nullptr;
    QWidget *videoSection_ = nullptr;
    MediaStrip *photoStrip_ = nullptr;
    MediaStrip *videoStrip_ = nullptr;
};
