#pragma once

#include <QList>
#include <QSize>
#include <QUrl>
#include <QWidget>

#include <optional>

class NetworkImage;
class QHBoxLayout;
class QScrollArea;
class QToolButton;

// A horizontal strip of present photos or video thumbnails (a room's, the hotel's), each a network
// picture cropped to fill, optionally with a badge centred over it, and a close button at its top
// right that asks to delete it. An item without an address shows the failed-picture placeholder.
// An item without an id names nothing its close button could delete: like a list's row without
// its id it is not shown, and is counted on the line of the form page the strip stands in
// (FormPage::setEntriesLeftOut; the debug console says which). The strip takes no height while it
// shows nothing. A close button is a stop of Tab with the program's focus ring; Return, Enter or
// Space on it press it, and the picture whose button takes the focus scrolls into view.
class MediaStrip : public QWidget {
    Q_OBJECT
public:
    struct Item {
        std::optional<qint64> id;
        QUrl image; // empty: the placeholder
        bool operator==(const Item &other) const = default;
    };

    struct Look {
        QSize imageSize; // each picture
        int height = 0; // the strip's height while it holds items
        QString badge; // a picture resource centred over each item ("" for none)
        int badgeHeight = 0;
        bool whiteCloseButton = false;
        // The strip can also be dragged sideways with the mouse, and overshoots at its ends.
        bool dragScroll = false;
    };

    // The two strips of the update pages: photos 150 by 150 with a red close button, and video
    // thumbnails 300 by 170 with the play badge and a white close button.
    static Look photoLook(bool dragScroll = false);
    static Look videoLook(bool dragScroll = false);

    explicit MediaStrip(const Look &look, QWidget *parent = nullptr);

    // Shows those of `items` that have an id, in order, and counts the others (nothing is
    // rebuilt when they are the ones given last).
    void setItems(const QList<Item> &items);
    // The items shown.
    QList<Item> items() const { return items_; }
    int count() const { return int(items_.size()); }
    // The items given last that are not shown, having no id.
    int leftOut() const { return leftOut_; }

    NetworkImage *image(int index) const;
    QScrollArea *scrollArea() const { return scroll_; }
    QToolButton *closeButton(int index) const;

Q_SIGNALS:
    void closeClicked(qint64 id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Tells the form page that counts for the strip how many items it leaves out.
    void tellLeftOut();

    Look look_;
    QList<Item> given_;
    QList<Item> items_;
    int leftOut_ = 0;
    QScrollArea *scroll_;
    QWidget *row_;
    QHBoxLayout *rowLayout_;
    QList<NetworkImage *> images_;
    QList<QToolButton *> closeButtons_;
};

// A strip under its section bar ("Room Photo", "Room Video"), 10 below what stands above it.
QWidget *titledStrip(const QString &title, MediaStrip *strip);
