/*
 * Fetches pictures over HTTP, keeps the decoded ones in memory and shows them scaled in a label.
 * load() answers from the cache or queues the caller under its address; the first caller queued
 * starts the request, and finish() decodes the bytes, records success or failure and answers
 * everyone waiting. NetworkImage builds on this: setSource() resets the label and asks the loader,
 * and display() shows the outcome. A cached picture is delivered inside load(), so a caller must
 * have its own state ready before calling.
 */
#include "ui/imageloader.h"

#include "core/console.h"
#include "core/networkmodule.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QPainter>
#include <QTimer>

namespace {

// Spent on decoded pixels, not on the downloaded file: a 1000 x 1000 picture at four bytes a pixel
// costs 4,000,000, so about sixteen of them fit.
constexpr int cacheBytes = 64 * 1024 * 1024;
constexpr int defaultTimeoutMs = 30000;
constexpr qint64 maxPictureBytes = 20 * 1024 * 1024;

bool isHttp(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

// Held by pointer and not deleted, so no destructor runs during static destruction;
// closeNetworkAtQuit() lets go of the transport earlier.
ImageLoader &ImageLoader::instance()
{
    static ImageLoader *loader = new ImageLoader;
    return *loader;
}

ImageLoader::ImageLoader()
    : timeoutMs_(defaultTimeoutMs)
{
    cache_.setMaxCost(cacheBytes);
    qAddPostRoutine(&ImageLoader::closeNetworkAtQuit);
}

void ImageLoader::closeNetworkAtQuit()
{
    // The loader lives for the whole run, but its network manager's thread must not outlive the
    // application object (as the service client's does not).
    instance().network_.reset();
}

ImageLoader::~ImageLoader() = default;

bool ImageLoader::isAllowed(const QUrl &url)
{
    return isHttp(url);
}

// Read when a request is built, so requests already under way keep their old limit.
void ImageLoader::setTransferTimeout(int ms)
{
    timeoutMs_ = ms;
}

// Requests under way are not touched: their pictures enter the cache when they finish.
void ImageLoader::clearCache()
{
    cache_.clear();
    failed_.clear();
}

QImage ImageLoader::cached(const QUrl &url) const
{
    if (const QImage *image = cache_.object(url))
        return *image;
    return {};
}

void ImageLoader::load(const QUrl &url, QObject *context, Done done)
{
    if (!done)
        return;
    // A hit is answered within this call, and finished() is not emitted for it.
    if (const QImage *image = cache_.object(url)) {
        done(*image);
        return;
    }
    // If the context is destroyed before the timer below fires, neither the callback nor
    // finished() follows.
    if (!isAllowed(url)) {
        console() << "image refused (only http and https are loaded):" << url.toDisplayString();
        failed_.insert(url);
        // Answered as a load would be: later, never inside the caller's own call.
        QTimer::singleShot(0, context ? context : this, [this, url, done] {
            done(QImage());
            Q_EMIT finished(url, false);
        });
        return;
    }

    // Looked up before the append, which itself creates the entry. Three callers asking for one
    // address while it loads cause one request and get three answers.
    const bool started = waiting_.contains(url);
    waiting_[url].append(Waiter {context, context != nullptr, std::move(done)});
    if (started)
        return;

    // A new attempt clears the mark of an earlier failure; finish() sets it again if this one
    // fails too.
    failed_.remove(url);
    // A transport of its own, never the service client's: no request of it carries the token.
    if (!network_)
        network_ = network::newTransport(this);
    if (!network_) {
        console() << "image not loaded:" << url.toDisplayString()
                  << "the network module cannot be loaded:" << network::module().error;
        // A null call makes finish() take its failure path, so the queue is emptied and the
        // address can be tried again.
        QTimer::singleShot(0, this, [this, url] { finish(url, nullptr); });
        return;
    }
    network::Request request;
    request.url = url;
    request.transferTimeoutMs = timeoutMs_;
    request.followRedirects = 5;
    request.redirectAllowed = isHttp;
    network::Handlers handlers;
    // Nothing is read before finish(), so the unread bytes are the whole download so far. This
    // stops a picture that grows past the limit even if its length was not known beforehand.
    handlers.readyRead = [](network::Call &call) {
        if (call.bytesAvailable() > maxPictureBytes)
            call.abort();
    };
    handlers.finished = [this, url](network::Call &call) { finish(url, &call); };
    network_->send(request, std::move(handlers));
}

void ImageLoader::finish(const QUrl &url, network::Call *call)
{
    QImage image;
    const network::Outcome outcome = call ? call->outcome() : network::Outcome();
    // Only status 200 is decoded; another answer, even one with a body, counts as a failure.
    if (call && outcome.failure == network::Failure::None && outcome.status == 200) {
        QByteArray bytes = call->readAll();
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        // Applies the orientation stored in the file, so that a photo taken sideways stands
        // upright.
        reader.setAutoTransform(true);
        image = reader.read();
        if (image.isNull())
            console() << "image could not be read:" << url.toDisplayString()
                      << reader.errorString();
    } else if (call) {
        console() << "image not loaded:" << url.toDisplayString() << outcome.status
                  << outcome.errorString;
    }

    if (image.isNull()) {
        failed_.insert(url);
    } else {
        // QCache deletes an object at once if it costs more than the whole cache, so the waiters
        // below are answered from the local `image`, not from the cached one.
        cache_.insert(url, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes()));
    }
    // Taken out before any callback runs: a callback that calls load() for the same address then
    // starts afresh and does not change the list being walked.
    const QList<Waiter> waiters = waiting_.take(url);
    for (const Waiter &waiter : waiters) {
        // A waiter that gave no context is still answered; one that gave it is passed over once
        // its context is gone.
        if (waiter.hasContext && !waiter.context)
            continue;
        waiter.done(image);
    }
    Q_EMIT finished(url, !image.isNull());
}

// ---- NetworkImage ----------------------------------------------------------------------------

QPixmap fitImage(const QImage &picture, const QSize &size, NetworkImage::Fit fit)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    // A picture of one bit per pixel (a two-colour PNG decodes so) is scaled down by Qt into
    // one bit again, dithered black and white with its colours lost: a red and blue picture
    // showed as a black and white checkerboard. Scaled in full colour, it keeps its colours.
    const bool oneBit
        = picture.format() == QImage::Format_Mono || picture.format() == QImage::Format_MonoLSB;
    const QImage image = oneBit
        ? picture.convertToFormat(
            picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32)
        : picture;
    if (fit == NetworkImage::Fit::Contain)
        return QPixmap::fromImage(
            image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Covers the area and cuts the overflow evenly: a 200 x 100 picture for 100 x 100 stays 200 x
    // 100 and loses 50 columns on each side. Contain would give 100 x 50.
    const QImage scaled
        = image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect crop((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2,
        size.width(), size.height());
    return QPixmap::fromImage(scaled.copy(crop));
}

QPixmap errorImage(const QSize &size)
{
    QPixmap pixmap(size.isEmpty() ? QSize(24, 24) : size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The sign grows to 32 pixels at most: in 100 x 60 it is drawn 32 wide at (34, 14).
    const int side = qMin(qMin(pixmap.width(), pixmap.height()), 32);
    const QRect rect(
        QPoint((pixmap.width() - side) / 2, (pixmap.height() - side) / 2), QSize(side, side));
    Icons::paint(&painter, rect, Icons::Glyph::Error, theme::deleteButton);
    return pixmap;
}

QPixmap placeholderImage(const QSize &size)
{
    QPixmap pixmap(size.isEmpty() ? QSize(24, 24) : size);
    pixmap.fill(theme::card);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Three fifths of the shorter side: in 100 x 50 the figure is 30 wide and starts at (35, 10).
    const int side = qMin(pixmap.width(), pixmap.height()) * 3 / 5;
    const QRect rect(
        QPoint((pixmap.width() - side) / 2, (pixmap.height() - side) / 2), QSize(side, side));
    Icons::paint(&painter, rect, Icons::Glyph::User, theme::hint);
    return pixmap;
}

NetworkImage::NetworkImage(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

NetworkImage::NetworkImage(const QString &url, const QSize &size, Fit fit, QWidget *parent)
    : NetworkImage(parent)
{
    setSource(url, size, fit);
}

void NetworkImage::setSource(const QString &url, const QSize &size, Fit fit)
{
    url_ = QUrl(url);
    size_ = size;
    fit_ = fit;
    setFixedSize(size);
    clear();
    // An older address finishing late changes nothing.
    const auto load = loads_.take(QStringLiteral("picture"));
    // The load number is taken before this test, so that setting an empty address also outdates a
    // load still running.
    if (url.isEmpty()) {
        state_ = State::Empty;
        Q_EMIT stateChanged(state_);
        return;
    }
    // Must come before load(): a cached picture calls display() inside it, and setting Loading
    // afterwards would overwrite Loaded.
    state_ = State::Loading;
    Q_EMIT stateChanged(state_);
    ImageLoader::instance().load(
        url_, this, loads_.onlyNewest(load, [this](const QImage &image) { display(image); }));
}

void NetworkImage::display(const QImage &image)
{
    // A null picture stands for every kind of failure: a refused address, a failed transfer or
    // bytes that could not be decoded.
    if (image.isNull()) {
        setPixmap(errorImage(size_));
        state_ = State::Failed;
    } else {
        setPixmap(fitImage(image, size_, fit_));
        state_ = State::Loaded;
    }
    Q_EMIT stateChanged(state_);
}
