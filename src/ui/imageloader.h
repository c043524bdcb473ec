#pragma once

#include "core/requesttickets.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <functional>
#include <memory>

namespace network {
class Call;
class Transport;
} // namespace network

// The one loader of pictures from the network (logos, photos, video thumbnails). It takes http
// and https addresses only, uses a network manager of its own so that no request ever carries
// the bearer token, follows redirects only to http(s), keeps decoded pictures in a memory cache,
// and asks for each address once however many callers wait for it.
class ImageLoader : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const QImage &image)>; // a null image: the load failed

    static ImageLoader &instance();

    static bool isAllowed(const QUrl &url);

    // Calls `done` with the picture at `url`, at once when it is cached, else when it arrives
    // (a null image when the address is refused or the load fails). Nothing is called once
    // `context` is gone.
    void load(const QUrl &url, QObject *context, Done done);
    // The cached picture, or a null image.
    QImage cached(const QUrl &url) const;
    bool hasFailed(const QUrl &url) const { return failed_.contains(url); }
    // The addresses still on their way (what a walk over the pages waits for before a picture).
    int loading() const { return int(waiting_.size()); }

    void clearCache();
    void setTransferTimeout(int ms);

Q_SIGNALS:
    // A load has ended; `ok` tells whether a picture arrived.
    void finished(const QUrl &url, bool ok);

private:
    ImageLoader();
    static void closeNetworkAtQuit();
    ~ImageLoader() override;
    // `call` is null when no transport could be had.
    void finish(const QUrl &url, network::Call *call);

    struct Waiter {
        QPointer<QObject> context;
        bool hasContext;
        Done done;
    };
    std::unique_ptr<network::Transport> network_; // made on the first load
    int timeoutMs_;
    QCache<QUrl, QImage> cache_;
    QHash<QUrl, QList<Waiter>> waiting_;
    QSet<QUrl> failed_;
};

// A picture from the network shown at a fixed size: cropped to fill (cover) or fitted inside
// (contain). While loading it is empty; a failed load shows an error icon.
class NetworkImage : public QLabel {
    Q_OBJECT
public:
    enum class Fit { Cover, Contain };
    enum class State { Empty, Loading, Loaded, Failed };

    explicit NetworkImage(QWidget *parent = nullptr);
    NetworkImage(
        const QString &url, const QSize &size, Fit fit = Fit::Cover, QWidget *parent = nullptr);

    void setSource(const QString &url, const QSize &size, Fit fit = Fit::Cover);
    State state() const { return state_; }
    QString source() const { return url_.toString(); }

Q_SIGNALS:
    void stateChanged(NetworkImage::State state);

private:
    void display(const QImage &image);

    QUrl url_;
    QSize size_;
    Fit fit_ = Fit::Cover;
    State state_ = State::Empty;
    RequestTickets<> loads_; // only the picture of the address set last is shown
};

// Scales `image` to `size`, cropped to fill or fitted inside.
QPixmap fitImage(const QImage &image, const QSize &size, NetworkImage::Fit fit);
// The picture a failed image shows.
QPixmap errorImage(const QSize &size);
// The picture that stands for a person's photo that is absent or cannot be loaded (a guide's in
// the guide list): a grey figure on the card colour, not an error, since a photo may well be
// missing.
QPixmap placeholderImage(const QSize &size);
