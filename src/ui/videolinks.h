#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QToolButton;

// The video id of a link typed into a video link field: the text after the last "v=", the whole
// text when it holds none, "" for an empty field. Nothing else is cut off:
//   "watch?v=abc&t=5" -> "abc&t=5", "x?v=a1&v=b2" -> "b2", "abcv=" -> "".
QString videoIdOf(const QString &link);

// The thumbnail base address in use: the installation's setting unless a test has pointed it
// elsewhere (an empty text restores the setting).
QString videoThumbnailBase();
void setVideoThumbnailBase(const QString &base);

// The thumbnail address of a video: the thumbnail base address (a setting ending in "/vi/"), the
// video id percent-encoded as one path segment, and "/maxresdefault.jpg", always over https. An
// empty id, "." or "..", or a base that is not an http(s) address, gives no address (an empty
// QUrl).
QUrl videoThumbnailUrl(const QString &videoId); // with videoThumbnailBase()
QUrl videoThumbnailUrl(const QString &videoId, const QString &base);

// The video block of the forms that add videos (rooms, the hotel profile): a heading with a small
// green plus button, and below it the link fields, one at first, each showing `hint` while empty.
// The plus adds one empty field at the end, up to five; at five it only writes "not allow" to the
// debug console. Fields cannot be removed.
class VideoLinks : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxLinks = 5;

    struct Options {
        QString heading; // "Video"
        QString hint; // "Video Link"
    };

    explicit VideoLinks(const Options &options, QWidget *parent = nullptr);

    // The link count: how many fields are shown.
    int linkCount() const { return int(fields_.size()); }
    // One id per field, in field order (videoIdOf of each field's text).
    QStringList videoIds() const;

    // What the plus button does.
    void addLink();
    // Empties every field; the count stays.
    void clearLinks();

    QToolButton *plusButton() const { return plus_; }
    QList<QLineEdit *> linkFields() const { return fields_; }

private:
    QString hint_;
    QToolButton *plus_;
    QWidget *fieldsBox_;
    QList<QLineEdit *> fields_;
};
