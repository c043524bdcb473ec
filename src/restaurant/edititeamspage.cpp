/*
 * Fills the shared item form with an existing item and sends the changes as an update. The
 * constructor hands the texts to IteamFormPage and adds a stacked preview to its photo block; the
 * overrides then supply the item's own type, category and photo. The chosen file is kept by the
 * holder, not here, so both refreshPhoto and send ask the holder for its path.
 */
#include "restaurant/edititeamspage.h"

#include "restaurant/iteamprovider.h"
#include "ui/imageloader.h"
#include "ui/photoblock.h"

#include <QImageReader>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Both preview widgets get this size, so switching between them does not move the form.
const QSize previewSize(300, 200);

IteamFormPage::Start startOf(const alliteam::Alliteam &item)
{
    // Missing values start as empty fields; a missing price is not shown as 0.
    return {.name = item.name.value_or(QString()),
        .price = item.price ? QString::number(*item.price) : QString(),
        .description = item.description.value_or(QString())};
}

// The name of the last entry whose id is `id`; the empty text when none is.
template <class Entry>
QString nameWithId(const QList<Entry> &entries, const std::optional<qint64> &id)
{
    QString name;
    for (const Entry &e : entries) {
        // The test of `id` matters because two empty optionals compare equal: without it, an item
        // with no type would take the name of an entry that has no id.
        if (id && e.id == id)
            name = e.name.value_or(QString());
    }
    return name;
}

} // namespace

EditIteamsPage::EditIteamsPage(const alliteam::Alliteam &item, QWidget *parent)
    : IteamFormPage({.title = QStringLiteral("New Iteam"),
                        .button = QStringLiteral("Update"),
                        .typeLabel = QStringLiteral("Type"),
                        .typeHint = QStringLiteral("Type"),
                        .categoryHint = QStringLiteral("Category"),
                        .succeeded = QStringLiteral("Iteam Update Successfull"),
                        .failed = QStringLiteral("Iteam Update Unsuccessfull")},
        startOf(item), parent)
    , item_(item)
    , preview_(new QStackedWidget)
    , itemPhoto_(new NetworkImage)
    , chosenPhoto_(new QLabel)
{
    // The preview stands between the block's bar and its button row.
    if (item_.photo && !item_.photo->isEmpty())
        itemPhoto_->setSource(*item_.photo, previewSize, NetworkImage::Fit::Contain);
    itemPhoto_->setFixedSize(previewSize);
    chosenPhoto_->setFixedSize(previewSize);
    chosenPhoto_->setAlignment(Qt::AlignCenter);
    preview_->addWidget(itemPhoto_);
    preview_->addWidget(chosenPhoto_);
    preview_->setFixedHeight(previewSize.height());
    if (auto *layout = qobject_cast<QVBoxLayout *>(photoBlock()->layout()))
        layout->insertWidget(1, preview_, 0, Qt::AlignLeft);
    // This comes last because refreshPhoto needs the filled preview_, and a call from the base
    // constructor would not reach the overrides of this class.
    refresh();
}

bool EditIteamsPage::previewsChosenPhoto() const
{
    return preview_->currentWidget() == chosenPhoto_;
}

void EditIteamsPage::send(
    const QString &categoryId, const QString &typeId, crud::OutcomeCompletion done)
{
    // Without an id there is no item to address, so nothing is sent.
    if (!item_.id)
        return;
    holder()->iteamupdate(description(), categoryId, typeId, *item_.id, holder()->chosenPhotoPath(),
        name(), price(), std::move(done));
}

std::optional<QString> EditIteamsPage::typeChoice() const
{
    // The name is looked up at each call, so it is empty before the types have arrived and right
    // afterwards. The result holds a text even when no entry matches, never an empty optional.
    return nameWithId(holder()->foodtypes(), item_.foodTypeId);
}

std::optional<QString> EditIteamsPage::categoryChoice() const
{
    return nameWithId(holder()->foodcategories(), item_.foodCategoryId);
}

std::optional<qint64> EditIteamsPage::ownTypeId() const
{
    return item_.foodTypeId;
}

std::optional<qint64> EditIteamsPage::ownCategoryId() const
{
    return item_.foodCategoryId;
}

void EditIteamsPage::refreshPhoto()
{
    const QString path = holder()->chosenPhotoPath();
    // An empty path means that no file is chosen. shownFile_ keeps its value, so choosing the same
    // file again finds its picture still in chosenPhoto_.
    if (path.isEmpty()) {
        preview_->setCurrentWidget(itemPhoto_);
        return;
    }
    // The file is decoded only when the path changes: "a.png", then no choice, then "a.png" again
    // reads it once. New contents under the same path are therefore not picked up.
    if (path != shownFile_) {
        shownFile_ = path;
        // Any file may be chosen; one that is no picture previews as nothing.
        QImageReader reader(path);
        // Applies the orientation stored in the picture, without which some camera photos would
        // lie on their side.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        // The empty pixmap also clears the picture of the file chosen before.
        chosenPhoto_->setPixmap(
            image.isNull() ? QPixmap() : fitImage(image, previewSize, NetworkImage::Fit::Contain));
    }
    preview_->setCurrentWidget(chosenPhoto_);
}
