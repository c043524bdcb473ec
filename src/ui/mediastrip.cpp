/*
 * Builds a row of fixed-size cells inside a sideways scroll area, one cell per item, with the
 * picture, badge and close button placed by hand in each. setItems drops items without an id, then
 * throws away the old cells and builds new ones, keeping images_ and closeButtons_ in step with
 * items_. A click leaves as closeClicked with the item's id; the picture stays until setItems is
 * called with a list that lacks it. The number left out goes to the form page after a rebuild and
 * on each show.
 */
#include "ui/mediastrip.h"

#include "core/console.h"
#include "ui/buttonlook.h"
#include "ui/formpage.h"
#include "ui/icons.h"
#include "ui/imageloader.h"
#include "ui/scrollbars.h"
#include "ui/sectionbar.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScroller>
#include <QToolButton>
#include <QVBoxLayout>

MediaStrip::Look MediaStrip::photoLook(bool dragScroll)
{
    return {.imageSize = QSize(150, 150),
        .height = 150,
        .badge = QString(),
        .badgeHeight = 0,
        .whiteCloseButton = false,
        .dragScroll = dragScroll};
}

MediaStrip::Look MediaStrip::videoLook(bool dragScroll)
{
    return {.imageSize = QSize(300, 170),
        .height = 170,
        .badge = QStringLiteral(":/images/icon/youtube.png"),
        .badgeHeight = 50,
        .whiteCloseButton = true,
        .dragScroll = dragScroll};
}

QWidget *titledStrip(const QString &title, MediaStrip *strip)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->addWidget(sectionBar(title));
    layout->addWidget(strip);
    return box;
}

MediaStrip::MediaStrip(const Look &look, QWidget *parent)
    : QWidget(parent)
    , look_(look)
    , scroll_(new QScrollArea)
    , row_(new QWidget)
    , rowLayout_(new QHBoxLayout(row_))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = scroll_;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    styleScrollBars(scroll);
    rowLayout_->setContentsMargins(0, 0, 0, 0);
    rowLayout_->setSpacing(10);
    // This stretch stays the last entry of the row: cells are inserted before it, so a few of them
    // stand packed at the left.
    rowLayout_->addStretch(1);
    scroll->setWidget(row_);
    scroll->viewport()->setAutoFillBackground(false);
    row_->setAutoFillBackground(false);
    layout->addWidget(scroll);
    if (look_.dragScroll)
        QScroller::grabGesture(scroll->viewport(), QScroller::LeftMouseButtonGesture);
    setFixedHeight(0);
}

void MediaStrip::setItems(const QList<Item> &items)
{
    // The comparison is with the unfiltered list, since items_ may be shorter. An empty list on a
    // new strip returns here too, and the height stays 0 from the constructor.
    if (items == given_ && images_.size() == items_.size())
        return;
    given_ = items;
    items_.clear();
    leftOut_ = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Tests that an id is present, not its value, so an item with id 0 is kept.
        if (items.at(i).id) {
            items_.append(items.at(i));
            continue;
        }
        ++leftOut_;
        console() << QStringLiteral("picture %1 of %2 left out: it has no id")
                         .arg(i + 1)
                         .arg(items.size());
    }
    // The parent is the cell; deleting it takes the image, badge and close button with it and out
    // of the row, so the two lists only need clearing.
    for (NetworkImage *image : std::as_const(images_))
        delete image->parentWidget();
    images_.clear();
    closeButtons_.clear();

    for (const Item &item : std::as_const(items_)) {
        auto *cell = new QWidget;
        cell->setFixedSize(look_.imageSize);
        auto *image = new NetworkImage(cell);
        image->setStyleSheet(QStringLiteral("background: #323645; border-radius: 6px;"));
        if (item.image.isEmpty()) {
            image->setFixedSize(look_.imageSize);
            image->setPixmap(errorImage(look_.imageSize));
        } else {
            image->setSource(
                item.image.toString(QUrl::FullyEncoded), look_.imageSize, NetworkImage::Fit::Cover);
        }
        image->move(0, 0);

        if (!look_.badge.isEmpty()) {
            auto *badge = new QLabel(cell);
            const QPixmap picture(look_.badge);
            badge->setPixmap(picture.scaledToHeight(look_.badgeHeight, Qt::SmoothTransformation));
            badge->adjustSize();
            // For video, a badge 50 high in a picture 170 high gets y = (170 - 50) / 2 = 60.
            badge->move((look_.imageSize.width() - badge->width()) / 2,
                (look_.imageSize.height() - badge->height()) / 2);
            // A tap on the thumbnail does nothing: the badge lets clicks through.
            badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        }

        // The close button: every item shown has the id it deletes.
        auto *close = new QToolButton(cell);
        close->setObjectName(QStringLiteral("DeleteMedia"));
        const QColor glyph = look_.whiteCloseButton ? theme::text : theme::deleteButton;
        close->setIcon(Icons::icon(Icons::Glyph::Close, glyph, 14));
        close->setIconSize(QSize(14, 14));
        close->setFixedSize(26, 26);
        close->setToolTip(tr("Delete"));
        close->setAccessibleName(tr("Delete"));
        buttonlook::Look closeLook = buttonlook::filled(
            look_.whiteCloseButton ? QColor(0, 0, 0, 110) : QColor(Qt::white));
        closeLook.padding = QStringLiteral("0");
        // Half of the 26 pixel side, which makes the button a circle.
        closeLook.radius = 13;
        buttonlook::apply(close, closeLook);
        close->move(look_.imageSize.width() - close->width() - 4, 4);
        // The filter above guarantees an id here. It is copied because the click comes after this
        // loop, when items_ may hold other items.
        const qint64 id = *item.id;
        connect(close, &QToolButton::clicked, this, [this, id] { Q_EMIT closeClicked(id); });
        close->installEventFilter(this);
        closeButtons_.append(close);
        images_.append(image);
        // With only the stretch in the row, count() is 1 and the first cell goes to 0; the next
        // finds 2 and goes to 1, so item order is kept.
        rowLayout_->insertWidget(rowLayout_->count() - 1, cell);
    }
    setFixedHeight(items_.isEmpty() ? 0 : look_.height);
    tellLeftOut();
}

void MediaStrip::tellLeftOut()
{
    // When the lookup gives null nothing is reported; showEvent tries again.
    if (FormPage *form = FormPage::countingLeftOutOf(this))
        form->setEntriesLeftOut(this, this, leftOut_);
}

void MediaStrip::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Items given before the strip stood in its page are counted now.
    tellLeftOut();
}

bool MediaStrip::eventFilter(QObject *watched, QEvent *event)
{
    // Tab reaches a close button from outside the strip too (Shift+Tab from below): the strip
    // scrolls its picture into view, as a scroll area does for the widgets Tab walks inside it.
    if (event->type() == QEvent::FocusIn) {
        auto *close = qobject_cast<QToolButton *>(watched);
        // Scrolls to the cell rather than the button, so the picture comes into view and not just
        // its corner.
        if (close && closeButtons_.contains(close))
            scroll_->ensureWidgetVisible(close->parentWidget(), 0, 0);
    }
    return QWidget::eventFilter(watched, event);
}

NetworkImage *MediaStrip::image(int index) const
{
    return images_.value(index);
}

QToolButton *MediaStrip::closeButton(int index) const
{
    return closeButtons_.value(index);
}
