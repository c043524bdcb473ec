#include "hotel/hotelprofilepage.h"

#include "core/registry.h"
#include "core/textform.h"
#include "ui/photoblock.h"
#include "ui/alert.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/mediastrip.h"
#include "ui/notifications.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"
#include "ui/theme.h"
#include "ui/validators.h"
#include "ui/videolinks.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using hotel_profile::District;
using hotel_profile::Hotel;
using hotel_profile::HotelProfiledata;

namespace {

enum class Cell { Text, TradeLicense, Division, District, Upozila };

// One cell of the grid: label, hint, what it holds, the keyboard it asks for, the hotel's value
// it starts with, the text it is saved into, and the message of an empty text (none: accepted).
struct ProfileField {
    const char *label;
    const char *hint;
    Cell cell;
    KeyboardType keyboard = KeyboardType::Text;
    std::optional<QString> Hotel::*value = nullptr;
    QString HotelProfileTexts::*text = nullptr;
    const char *required = nullptr;
};

constexpr KeyboardType number = KeyboardType::Number;
constexpr KeyboardType text = KeyboardType::Text;

const QList<ProfileField> &profileFields()
{
    using H = Hotel;
    using T = HotelProfileTexts;
    static const QList<ProfileField> fields = {
        {"Name", "Name", Cell::Text, text, &H::name, &T::name, "Enter your hotel name"},
        {"Email Address", "Email Address", Cell::Text, text, &H::email, &T::email,
            "Enter your email address"},
        {"Phone", "Phone", Cell::Text, number, &H::phone, &T::phone},
        {"Mobile", "Mobile", Cell::Text, number, &H::mobile, &T::mobile,
            "Enter your mobile number"},
        {"Fax", "fax", Cell::Text, text, &H::fax, &T::fax},
        {"Website", "Website", Cell::Text, text, &H::website, &T::website},
        {"Floor", "floor", Cell::Text, number, &H::floor, &T::floor, "Enter your floor"},
        {"Star", "star", Cell::Text, number, &H::star, &T::star, "Enter your Star"},
        {"Trade license", "Trade License", Cell::TradeLicense, text, nullptr, &T::tradeLicense},
        {"Tin Number", "Tin Number", Cell::Text, number, &H::tinNumber, &T::tinNumber},
        {"Road house", "Road House", Cell::Text, text, &H::roadHouse, &T::roadHouse,
            "Enter your Road House"},
        {"Zip Code", "zip Code", Cell::Text, number, &H::zipCode, &T::zipCode,
            "Enter your zip code"},
        {"Division", "Division", Cell::Division},
        {"District", "District", Cell::District},
        {"Upozila", "Upozila", Cell::Upozila},
        {"Facebook", "Facebook", Cell::Text, text, &H::facebook, &T::facebook},
        {"Instagram", "Instagram", Cell::Text, text, &H::instagram, &T::instagram},
        {"Twitter", "Twitter", Cell::Text, text, &H::twitter, &T::twitter},
        {"Linkedin", "Linkedin", Cell::Text, text, &H::linkedin, &T::linkedin},
        {"Total Room", "Total Room", Cell::Text, number, &H::room, &T::room,
            "Enter your total room"},
        {"Min Rate", "Min Rate", Cell::Text, number, &H::minRate, &T::minRate, "Enter Min Rate"},
        {"Max Rate", "Max Rate", Cell::Text, number, &H::maxRate, &T::maxRate, "Enter Max Rate"},
        {"About", "About", Cell::Text, text, &H::about, &T::about},
    };
    return fields;
}

constexpr int columns = 3;

DropdownEntries placeEntries(const QList<District> &entries)
{
    return dropdownEntries(entries, &lookupentry::nameOf, QStringLiteral("null"));
}

// A value kept as it came, shown as text: a text unchanged, nothing for null, any other value in
// its text form (so that a number is shown, and sent back, rather than lost).
QString shownText(const Json &value)
{
    return value.is_null() ? QString() : textForm(value);
}

} // namespace

HotelProfilePage::HotelProfilePage(QWidget *parent)
    : FormPage(
        {.title = QStringLiteral("Hotel Profile"), .buttonText = QStringLiteral("Update")}, parent)
    , holder_(Registry::instance().get<HotelProfileprovider>())
{
    for (Spinner *spinner : {loadingSpinner(), saveButton()->spinner()}) {
        spinner->setStrokeWidth(5);
        spinner->setTrackColor(theme::card);
        spinner->setColourCycling(true);
    }
    connect(this, &FormPage::saveClicked, this, &HotelProfilePage::validationchack);
    listen(holder_, this, [this] { refresh(); });

    // Files picked on an earlier visit are not this visit's choice.
    holder_->clearPicks();
    reload(true);
}

double HotelProfilePage::cellRatio(int windowWidth)
{
    if (windowWidth > 1477)
        return 5.5;
    if (windowWidth > 1332)
        return 3.5;
    return 2.5;
}

void HotelProfilePage::refreshdata(crud::Completion done)
{
    reload(true, std::move(done));
}

void HotelProfilePage::reload(bool refill, crud::Completion done)
{
    holder_->gethotelprofiledata(crud::guarded(this, [this, refill, done](bool ok) {
        // Only the profile this load brought fills the fields (the holder holds nothing else):
        // never a copy an earlier visit loaded.
        loaded(refill && ok);
        if (done)
            done(ok);
    }));
    refresh();
}

void HotelProfilePage::refresh()
{
    setLoading(holder_->loading());
    setSaving(holder_->updating());
    if (built_)
        showPicks();
}

void HotelProfilePage::loaded(bool refill)
{
    const HotelProfiledata *profile = holder_->profile();
    // Without a profile (or one without the id its update needs) there is nothing to edit.
    if (!profile || !profile->hotel.id) {
        if (!built_)
            setUnavailable(QStringLiteral("Hotel profile could not be loaded"));
        refresh();
        return;
    }
    hotelId_ = QString::number(*profile->hotel.id);
    buildForm();
    if (refill) {
        fillGrid(*profile);
        videos_->clearLinks();
    }
    showMedia(*profile);
    setUnavailable(QString());
    refresh();
}

void HotelProfilePage::buildForm()
{
    if (built_)
        return;
    built_ = true;
    gridHost_ = new QWidget;
    auto *hostLayout = new QVBoxLayout(gridHost_);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    addRow({gridHost_});

    videos_ = newroomvideo();
    addWidget(videos_);
    logoBlock_ = hotellogo();
    addWidget(logoBlock_);
    photosBlock_ = morephotos();
    addWidget(photosBlock_);
    addSaveButton();
    // Each strip stands 10 below what is above it.
    photoSection_ = roomphoto();
    addWidget(photoSection_);
    videoSection_ = roomvideo();
    addWidget(videoSection_);
}

void HotelProfilePage::fillGrid(const HotelProfiledata &profile)
{
    // The fields are made afresh from each profile loaded, as on a page just opened.
    delete gridWidget_;
    gridWidget_ = new QWidget;
    grid_ = new QGridLayout(gridWidget_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(20);
    grid_->setVerticalSpacing(0);
    division_ = district_ = upozila_ = nullptr;

    const Hotel &hotel = profile.hotel;
    int index = 0;
    for (const ProfileField &spec : profileFields()) {
        QWidget *cell = nullptr;
        const QString label = QString::fromLatin1(spec.label);
        const QString hint = QString::fromLatin1(spec.hint);
        if (spec.cell == Cell::Text || spec.cell == Cell::TradeLicense) {
            TextFromPage::Options o;
            o.name = label;
            o.hinttext = hint;
            o.keyboardType = spec.keyboard;
            o.initialValue = spec.cell == Cell::TradeLicense
                ? shownText(hotel.tradeLicense)
                : (hotel.*spec.value).value_or(QString());
            if (spec.required) {
                const QString message = QString::fromLatin1(spec.required);
                o.validator = [message](const QString &t) -> std::optional<QString> {
                    if (t.isEmpty())
                        return message;
                    return std::nullopt;
                };
            }
            const auto member = spec.text;
            o.onSaved = [this, member](const QString &t) { texts_.*member = t; };
            auto *field = new TextFromPage(o);
            // A required field says in words what it lacks, as the division drop-down does.
            field->setShowsErrorText(spec.required != nullptr);
            cell = field;
        } else {
            const QList<District> HotelProfiledata::*entries = &HotelProfiledata::divisions;
            std::optional<QString> name = holder_->divisionName();
            std::optional<QString> own = hotel.divisionId;
            QString HotelProfileTexts::*id = &HotelProfileTexts::divisionId;
            QString mark = QStringLiteral("Select Division");
            if (spec.cell == Cell::District) {
                entries = &HotelProfiledata::districts;
                name = holder_->districtName();
                own = hotel.districtId;
                id = &HotelProfileTexts::districtId;
                mark = QStringLiteral("Select District");
            } else if (spec.cell == Cell::Upozila) {
                entries = &HotelProfiledata::upozilas;
                name = holder_->upazilaName();
                own = hotel.upozilaId;
                id = &HotelProfileTexts::upozilaId;
                mark = QStringLiteral("Select Upozila");
            }
            // Untouched, the hotel keeps its own place, never a later one of the same name.
            DropdownTextFrom::Options o;
            o.name = label;
            o.hinttext = hint;
            o.setEntries(placeEntries(profile.*entries));
            o.selectedItem = name.value_or(QString());
            o.selectedId = name ? own : std::nullopt;
            auto *dropdown = new DropdownTextFrom(o);
            o.validator
                = [dropdown, mark](const std::optional<QString> &) -> std::optional<QString> {
                if (dropdown->currentId())
                    return std::nullopt;
                return mark;
            };
            o.onSaved = [this, dropdown, id](const std::optional<QString> &) {
                texts_.*id = dropdown->currentId().value_or(QString());
            };
            dropdown->setOptions(o);
            dropdown->setShowsErrorText(true);
            if (spec.cell == Cell::Division)
                division_ = dropdown;
            else if (spec.cell == Cell::District)
                district_ = dropdown;
            else
                upozila_ = dropdown;
            cell = dropdown;
        }
        grid_->addWidget(cell, index / columns, index % columns, Qt::AlignTop);
        ++index;
    }
    for (int c = 0; c < columns; ++c)
        grid_->setColumnStretch(c, 1);
    gridHost_->layout()->addWidget(gridWidget_);
    fitCells();
}

void HotelProfilePage::showMedia(const HotelProfiledata &profile)
{
    QList<MediaStrip::Item> photos;
    for (const hotel_profile::HotelPhoto &p : profile.hotelPhotos)
        photos.append({p.id, p.photo ? QUrl(*p.photo) : QUrl()});
    QList<MediaStrip::Item> videos;
    for (const hotel_profile::HotelVideo &v : profile.hotelVideos)
        videos.append({v.id, videoThumbnailUrl(v.video.value_or(QString()))});
    // (A photo or video without its id is left out of its strip and counted on the page's line.)
    photoStrip_->setItems(photos);
    videoStrip_->setItems(videos);
    photoSection_->setVisible(photoStrip_->count() > 0);
    videoSection_->setVisible(videoStrip_->count() > 0);
}

void HotelProfilePage::resizeEvent(QResizeEvent *event)
{
    FormPage::resizeEvent(event);
    fitCells();
}

void HotelProfilePage::fitCells()
{
    if (!grid_)
        return;
    const int cellWidth
        = (gridWidget_->width() - (columns - 1) * grid_->horizontalSpacing()) / columns;
    const double ratio = cellRatio(window()->width());
    const int rows = (int(profileFields().size()) + columns - 1) / columns;
    for (int r = 0; r < rows; ++r) {
        int height = qRound(cellWidth / ratio);
        // Never lower than a field needs, so nothing is cut off in a narrow window.
        for (int c = 0; c < columns; ++c) {
            if (QLayoutItem *item = grid_->itemAtPosition(r, c))
                height = qMax(height, item->widget()->sizeHint().height());
        }
        grid_->setRowMinimumHeight(r, height);
    }
}

VideoLinks *HotelProfilePage::newroomvideo()
{
    return new VideoLinks({QStringLiteral("Videos"), QStringLiteral("video")});
}

PhotoBlock *HotelProfilePage::hotellogo()
{
    // (A long file name is cut with an ellipsis by the block rather than widening the page.)
    auto *block = new PhotoBlock(QStringLiteral("Hotel Logo"));
    connect(block, &PhotoBlock::chooseClicked, this, [this] { holder_->hotellogogallary(this); });
    return block;
}

PhotoBlock *HotelProfilePage::morephotos()
{
    auto *block = new PhotoBlock(QStringLiteral("More Photos"));
    connect(block, &PhotoBlock::chooseClicked, this, [this] { holder_->morephotos(this); });
    return block;
}

QWidget *HotelProfilePage::roomphoto()
{
    photoStrip_ = new MediaStrip(MediaStrip::photoLook(true));
    connect(photoStrip_, &MediaStrip::closeClicked, this,
        [this] { confirmDelete(QStringLiteral("Photos")); });
    return titledStrip(QStringLiteral("Room Photo"), photoStrip_);
}

QWidget *HotelProfilePage::roomvideo()
{
    videoStrip_ = new MediaStrip(MediaStrip::videoLook(true));
    connect(videoStrip_, &MediaStrip::closeClicked, this,
        [this] { confirmDelete(QStringLiteral("Videos")); });
    return titledStrip(QStringLiteral("Room Video"), videoStrip_);
}

void HotelProfilePage::confirmDelete(const QString &what)
{
    // The service offers no request that removes a hotel photo or video: the question is asked
    // as everywhere else, and "Ok" closes it and says so, so that nobody waits for a removal.
    showDeleteAlert(this, [what](Alert *alert) {
        alert->close();
        showFloatingNotification(what + QStringLiteral(" cannot be removed from this page."));
    });
}

void HotelProfilePage::showPicks()
{
    logoBlock_->setText(holder_->pickedLogoName().value_or(QString()));
    const std::optional<QStringList> &photos = holder_->pickedPhotos();
    photosBlock_->setText(photos ? QString::number(photos->size()) : QString());
}

void HotelProfilePage::validationchack()
{
    if (isSaving() || !showsForm() || !form()->validate())
        return;
    // Each save sends the video fields shown now, never the ids of an earlier save again.
    videoIds_.clear();
    form()->save();
    videoIds_ = videos_->videoIds();
    setSaving(true);
    holder_->hotelprofileupdate(texts_, hotelId_, holder_->pickedLogo().value_or(QString()),
        holder_->pickedPhotos(), videoIds_, this, crud::guarded(this, [this](crud::Ended ended) {
            // A refused update keeps what the user typed (the service said why); a successful
            // one, and one whose outcome is not known (it may be stored, photos and all), shows
            // the profile as the service now has it.
            reload(ended.mayBeStored());
        }));
}
