/*
 * Builds the form for creating a room and feeds it from a holder taken from the registry. The
 * fields write into texts_ when the form is saved, while the picked photos live in the holder and
 * are read from it at send time. Holder notifications lead to refresh(), which copies the type
 * names, photo name and photo count into the widgets. A save click runs validationchack(), which
 * gathers everything into one create request.
 */
#include "rooms/newroompage.h"

#include "core/registry.h"
#include "rooms/newroomprovider.h"
#include "rooms/roomformfields.h"
#include "ui/form.h"
#include "ui/photoblock.h"
#include "ui/siderequests.h"
#include "ui/videolinks.h"

using roomform::dropdownField;
using roomform::textField;

NewRoomPage::NewRoomPage(QWidget *parent)
    : FormPage({.title = QStringLiteral("New Room"), .buttonText = QStringLiteral("Save")}, parent)
    , holder_(Registry::instance().get<NewRoomProvider>())
{
    const KeyboardType number = KeyboardType::Number;
    // Kept as a member because refresh() replaces its items when the room types arrive; the list
    // passed here may still be empty.
    typeField_ = dropdownField(QStringLiteral("Type"), QStringLiteral("type"), holder_->typeNames(),
        &texts_.type, true, true);
    addRow({textField(
                QStringLiteral("Number"), QStringLiteral("Number"), &texts_.number, true, number),
        typeField_,
        textField(QStringLiteral("Situate"), QStringLiteral("Situate"), &texts_.situate, true)});
    addRow({textField(QStringLiteral("Facing"), QStringLiteral("Facing"), &texts_.facing, true),
        textField(QStringLiteral("Bed"), QStringLiteral("Bed"), &texts_.beds, true, number),
        textField(QStringLiteral("Rent"), QStringLiteral("Rent"), &texts_.rate, true, number)});
    bathField_ = dropdownField(QStringLiteral("Bath"), QStringLiteral("Bath"),
        roomform::bathChoices(), &texts_.bath, true, false);
    addRow({textField(QStringLiteral("Area"), QStringLiteral("Area"), &texts_.area, false, number),
        bathField_,
        textField(QStringLiteral("Occupancy"), QStringLiteral("Occupancy"), &texts_.occupancy, true,
            number)});
    addRow({textField(
        QStringLiteral("Description"), QStringLiteral("Description"), &texts_.description, false)});

    videos_ = newroomvideo();
    addWidget(videos_);
    displayBlock_ = displayphoto(
        [this] { holder_->displayimagepickergallary(this); }, holder_->displayPhotoName());
    addWidget(displayBlock_);
    // Starts without text even if the holder still has photos from an earlier visit; the refresh()
    // that ends the constructor fills in the count.
    photoBlock_ = roomphoto([this] { holder_->roomimagepicker(this); }, QString());
    addWidget(photoBlock_);
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &NewRoomPage::validationchack);

    // Subscribed before the look-up starts, so that no notification it causes is missed.
    listen(holder_, this, [this] { refresh(); });
    // Without the room types the form could offer no Type: it says so instead.
    holder_->newroomtypeget(crud::guarded(this, [this](bool ok) {
        setUnavailable(siderequests::lookupFailure(ok, QStringLiteral("room types")));
    }));
    refresh();
}

VideoLinks *NewRoomPage::newroomvideo()
{
    return new VideoLinks({QStringLiteral("Video"), QStringLiteral("Video Link")});
}

PhotoBlock *NewRoomPage::displayphoto(std::function<void()> choose, const QString &text)
{
    auto *block = new PhotoBlock(QStringLiteral("Display Photo"));
    block->setText(text);
    connect(block, &PhotoBlock::chooseClicked, this, std::move(choose));
    return block;
}

PhotoBlock *NewRoomPage::roomphoto(std::function<void()> choose, const QString &text)
{
    auto *block = new PhotoBlock(QStringLiteral("Room Photo"));
    block->setText(text);
    connect(block, &PhotoBlock::chooseClicked, this, std::move(choose));
    return block;
}

void NewRoomPage::refresh()
{
    setLoading(holder_->busy());
    typeField_->setItems(holder_->typeNames());
    displayBlock_->setText(holder_->displayPhotoName());
    // Shows how many photos were picked, not their names: three files give "3", and no pick yet
    // gives an empty text.
    photoBlock_->setText(
        holder_->hasRoomPhotos() ? QString::number(holder_->roomPhotos().size()) : QString());
}

void NewRoomPage::validationchack()
{
    // validate() comes last, so a click during a running save or without room types ends here
    // before the fields are checked.
    if (isSaving() || isUnavailable() || !form()->validate())
        return;
    videoIds_.clear();
    // Must precede the request, because it brings the fields' current input into texts_; the video
    // ids are read separately from their own widget.
    form()->save();
    videoIds_ = videos_->videoIds();
    setSaving(true);
    holder_->creatednewrooms(this, texts_, holder_->displayPhotoPath(), holder_->roomPhotos(),
        videoIds_,
        {.succeeded = QStringLiteral("Room Created Successfull"),
            .refused = QStringLiteral("Room Created Unsuccessfull"),
            .page = this},
        crud::guarded(this, [this](bool) { setSaving(false); }));
}
