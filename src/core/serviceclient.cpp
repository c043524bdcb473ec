#include "core/serviceclient.h"

#include "core/networkmodule.h"
#include "core/press.h"
#include "core/textform.h"
#include "settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QDeadlineTimer>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const QByteArray kJsonType = QByteArrayLiteral("application/json");
const QByteArray kFormType = QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8");

// Names in Content-Disposition are quoted strings: a quote or a line break in a field or file
// name would end the header early, so they are percent-escaped as browsers do.
QByteArray dispositionName(const QString &name)
{
    QByteArray out;
    const QByteArray utf8 = name.toUtf8();
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "%22";
            break;
        case '\r':
            out += "%0D";
            break;
        case '\n':
            out += "%0A";
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray newBoundary()
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray b = "brinmoor-boundary-";
    for (int i = 0; i < 32; ++i)
        b += alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)];
    return b;
}

QByteArray formEncode(const FieldList &fields)
{
    QByteArray out;
    for (const auto &[key, value] : fields) {
        if (!out.isEmpty())
            out += '&';
        out += key.toUtf8().toPercentEncoding(" ").replace(' ', '+');
        out += '=';
        out += value.toUtf8().toPercentEncoding(" ").replace(' ', '+');
    }
    return out;
}

// A header value must not carry a line break (it would start a new header on the wire).
QByteArray headerSafe(QByteArray value)
{
    value.replace('\r', QByteArray()).replace('\n', QByteArray());
    return value;
}

QByteArray charsetOf(const QByteArray &contentType)
{
    for (QByteArray param : contentType.split(';')) {
        param = param.trimmed();
        if (param.toLower().startsWith("charset=")) {
            QByteArray v = param.mid(8).trimmed();
            if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
                v = v.mid(1, v.size() - 2);
            return v;
        }
    }
    return QByteArray();
}

// A request body that Qt may not rewind. When a connection drops before any reply byte, Qt sends
// the request again by rewinding its body, whatever the method; a request other than a GET that
// the service may already have carried out must not be sent twice (a second booking, a second
// payment, a failure reported for a delete that happened), so every such request carries one of
// these, even an empty one, and the rewind fails: the request ends with an error instead.
// (Redirects never rewind: the client follows them itself with a new body.) Files are streamed
// from disk.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(bool resendable)
        : resendable_(resendable)
    {
    }

    void addBytes(const QByteArray &bytes)
    {
        segments_.append({bytes, nullptr, bytes.size()});
        size_ += bytes.size();
    }

    bool addFile(const QString &path, QString *error)
    {
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly) || file->isSequential()) {
            *error = file->isOpen() ? QStringLiteral("not a regular file") : file->errorString();
            return false;
        }
        const qint64 size = file->size();
        segments_.append({QByteArray(), file.get(), size});
        files_.push_back(std::move(file));
        size_ += size;
        return true;
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return size_; }
    bool atEnd() const override { return pos_ >= size_; }
    qint64 bytesAvailable() const override { return size_ - pos_ + QIODevice::bytesAvailable(); }

    bool seek(qint64 pos) override
    {
        if (pos != 0 || !resendable_)
            return false;
        pos_ = 0;
        segment_ = 0;
        offset_ = 0;
        for (const auto &file : files_) {
            if (!file->seek(0))
                return false;
        }
        return QIODevice::seek(0);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        qint64 done = 0;
        while (done < maxSize && segment_ < segments_.size()) {
            const Segment &s = segments_[segment_];
            const qint64 want = qMin(maxSize - done, s.size - offset_);
            qint64 got = 0;
            if (s.file) {
                got = s.file->read(data + done, want);
                if (got <= 0)
                    return done > 0 ? done : -1; // the file shrank or failed: end the upload
            } else {
                memcpy(data + done, s.bytes.constData() + offset_, size_t(want));
                got = want;
            }
            done += got;
            offset_ += got;
            if (offset_ >= s.size) {
                ++segment_;
                offset_ = 0;
            }
        }
        pos_ += done;
        return done;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    struct Segment {
        QByteArray bytes;
        QFile *file;
        qint64 size;
    };
    QList<Segment> segments_;
    std::vector<std::unique_ptr<QFile>> files_;
    const bool resendable_;
    qint64 size_ = 0;
    qint64 pos_ = 0;
    qsizetype segment_ = 0;
    qint64 offset_ = 0;
};

// Redirects followed in a row at most (each to the same origin).
constexpr int kMaxRedirects = 10;
constexpr qint64 kReadSlice = qint64(1) << 20;

// The statuses followed as redirects (when a Location comes with them).
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 305 || status == 307
        || status == 308;
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host() == b.host()
        && a.port(a.scheme() == QLatin1String("https") ? 443 : 80)
        == b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

ServiceRequest ServiceRequest::get(const QString &path, HeaderSet headers)
{
    ServiceRequest r;
    r.method = "GET";
    r.path = path;
    r.headers = headers;
    return r;
}

ServiceRequest ServiceRequest::del(const QString &path, HeaderSet headers)
{
    ServiceRequest r = get(path, headers);
    r.method = "DELETE";
    return r;
}

ServiceRequest ServiceRequest::post(const QString &path, RequestBody body, HeaderSet headers)
{
    ServiceRequest r = get(path, headers);
    r.method = "POST";
    r.body = std::move(body);
    return r;
}

QString ServiceReply::bodyText() const
{
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder(body);
    }
    return QString::fromUtf8(body);
}

std::optional<Json> ServiceReply::json() const
{
    return parseJson(body);
}

ServiceClient &ServiceClient::instance()
{
    // Lives for the whole run; never destroyed, so late replies never reach a dead client.
    static ServiceClient *client = new ServiceClient();
    return *client;
}

void ServiceClient::closeTransportAtQuit()
{
    // The network manager runs a thread of its own, which must not outlive the application
    // object: one still delivering an event while the process exits crashes it.
    instance().transport_.reset();
}

ServiceClient::ServiceClient(QObject *parent)
    : QObject(parent)
    , baseUrl_(QUrl(QString::fromUtf8(settings::hotelurl)))
{
    qAddPostRoutine(&ServiceClient::closeTransportAtQuit);
}

ServiceClient::~ServiceClient() = default;

network::Transport *ServiceClient::transport()
{
    if (!transport_)
        transport_ = network::newTransport(this);
    return transport_.get();
}

QObject *ServiceClient::networkManager()
{
    network::Transport *wire = transport();
    return wire ? wire->manager() : nullptr;
}

void ServiceClient::setBaseUrl(const QUrl &url)
{
    baseUrl_ = url;
}

QUrl ServiceClient::baseUrl() const
{
    return baseUrl_;
}

void ServiceClient::setTimeout(int ms)
{
    timeoutMs_ = ms > 0 ? ms : 30000;
}

int ServiceClient::timeout() const
{
    return timeoutMs_;
}

void ServiceClient::setLimits(const Limits &limits)
{
    limits_ = limits;
}

ServiceClient::Limits ServiceClient::limits() const
{
    return limits_;
}

void ServiceClient::setTokenSource(std::function<std::optional<QString>()> source)
{
    tokenSource_ = std::move(source);
}

std::optional<QString> ServiceClient::currentToken() const
{
    return tokenSource_ ? tokenSource_() : std::nullopt;
}

QUrl ServiceClient::urlFor(const ServiceRequest &request) const
{
    QString text = baseUrl_.toString(QUrl::FullyEncoded);
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    text += request.path;
    if (!request.query.isEmpty())
        text += QLatin1Char('?') + request.query;
    return QUrl(text, QUrl::TolerantMode);
}

void ServiceClient::deliver(
    QObject *context, Callback done, ServiceReply reply, std::shared_ptr<PressTie> tie)
{
    if (tie)
        tie->answered(!reply.networkError && reply.ok());
    // Dropped with the call when `context` goes first, and the press with it.
    QMetaObject::invokeMethod(
        context ? context : this,
        [done = std::move(done), reply = std::move(reply), tie = std::move(tie)] {
            const Press::Scope scope(tie ? tie->press() : nullptr);
            done(reply);
        },
        Qt::QueuedConnection);
}

void ServiceClient::send(const ServiceRequest &request, QObject *context, Callback done)
{
    sendTo(request, urlFor(request), context, std::move(done), 0,
        QDeadlineTimer(std::chrono::milliseconds(qMax<qint64>(limits_.deadlineMs, 0))),
        PressTie::toCurrent(request.changes()));
}

void ServiceClient::sendTo(const ServiceRequest &request, const QUrl &url, QObject *context,
    Callback done, int hops, QDeadlineTimer deadline, std::shared_ptr<PressTie> tie)
{
    network::Request req;
    req.url = url;
    req.transferTimeoutMs = timeoutMs_;
    // Redirects are followed below, not by the transport: it would rewind a one-shot body for a
    // 307/308.
    req.followRedirects = 0;
    // The network thread stops reading ahead once this much waits for the UI thread, so a long
    // reply reaches it in slices it copies in a few milliseconds each, never in one long stall.
    req.readBufferSize = kReadSlice;

    const auto bearer = [this] {
        const std::optional<QString> token = currentToken();
        return headerSafe("Bearer " + (token ? token->toUtf8() : QByteArrayLiteral("null")));
    };

    QByteArray contentType;
    bool accept = false;
    bool auth = false;
    switch (request.headers) {
    case HeaderSet::None:
        break;
    case HeaderSet::AcceptOnly:
        accept = true;
        break;
    case HeaderSet::Json:
        contentType = kJsonType;
        accept = true;
        break;
    case HeaderSet::Token:
        accept = auth = true;
        break;
    case HeaderSet::TokenJson:
        contentType = kJsonType;
        accept = auth = true;
        break;
    case HeaderSet::TokenMultipart:
        contentType = "multipart/form-data";
        accept = auth = true;
        break;
    case HeaderSet::AuthOnly:
        auth = true;
        break;
    }

    // The body decides the content type when it has one of its own. Every request but a GET
    // carries a one-shot body, an empty one too, so that Qt cannot send it twice.
    const bool isGet = request.method == "GET";
    auto body = std::make_unique<OneShotBody>(isGet);
    if (std::holds_alternative<Json>(request.body)) {
        contentType = kJsonType;
        body->addBytes(jsonBytes(std::get<Json>(request.body)));
    } else if (const auto *form = std::get_if<FormBody>(&request.body)) {
        contentType = kFormType;
        body->addBytes(formEncode(form->fields));
    } else if (const auto *mp = std::get_if<MultipartBody>(&request.body)) {
        const QByteArray boundary = newBoundary();
        contentType = "multipart/form-data; boundary=" + boundary;
        for (const auto &[name, value] : mp->fields) {
            body->addBytes("--" + boundary + "\r\nContent-Disposition: form-data; name=\""
                + dispositionName(name) + "\"\r\n\r\n" + value.toUtf8() + "\r\n");
        }
        for (const FilePart &file : mp->files) {
            QString error;
            const QString baseName = QFileInfo(file.path).fileName();
            body->addBytes("--" + boundary + "\r\nContent-Disposition: form-data; name=\""
                + dispositionName(file.field) + "\"; filename=\"" + dispositionName(baseName)
                + "\"\r\nContent-Type: application/octet-stream\r\n\r\n");
            if (!body->addFile(file.path, &error)) {
                ServiceReply failed;
                failed.networkError = true;
                failed.unsent = true;
                failed.errorString
                    = QStringLiteral("cannot read the file \"%1\": %2").arg(baseName, error);
                failed.unreadableFile = baseName;
                deliver(context, std::move(done), std::move(failed), std::move(tie));
                return;
            }
            body->addBytes("\r\n");
        }
        body->addBytes("--" + boundary + "--\r\n");
    }

    if (!contentType.isEmpty())
        req.headers.append({QByteArrayLiteral("Content-Type"), contentType});
    if (accept)
        req.headers.append({QByteArrayLiteral("Accept"), kJsonType});
    if (auth)
        req.headers.append({QByteArrayLiteral("Authorization"), bearer()});

    network::Transport *wire = transport();
    if (!wire) {
        ServiceReply failed;
        failed.networkError = true;
        failed.unsent = true;
        failed.errorString = QStringLiteral("the network module cannot be loaded: %1")
                                 .arg(network::module().error);
        deliver(context, std::move(done), std::move(failed), std::move(tie));
        return;
    }

    const bool noBody = std::holds_alternative<std::monostate>(request.body);
    const qint64 uploadBytes = body->size();
    req.method = request.method;
    if (!(noBody && isGet)) {
        // Everything else is a custom request, so that no content type is made up for a POST
        // without a body.
        req.zeroLength = noBody;
        body->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        req.body = body.release();
    }

    // A hostile or broken service may send without end, or trickle bytes so the transfer timeout
    // never fires: the body is taken as it comes, capped, and the whole request (redirects
    // included) has a deadline, later by the time the upload may take.
    struct Progress {
        QByteArray received;
        QString cutShort; // why the client aborted the call itself; empty when it did not
    };
    auto progress = std::make_shared<Progress>();
    const qint64 cap = limits_.maxReplyBytes;
    const auto cutShort = [progress](network::Call &call, const QString &why) {
        if (progress->cutShort.isEmpty())
            progress->cutShort = why;
        call.abort();
    };
    const auto overCap = [cap] { return QStringLiteral("a reply larger than %1 bytes").arg(cap); };

    network::Handlers handlers;
    handlers.metaDataChanged = [progress, cap, cutShort, overCap](network::Call &call) {
        const qint64 length = call.announcedLength();
        if (length < 0)
            return;
        if (length > cap)
            cutShort(call, overCap());
        else if (length > progress->received.capacity())
            // One buffer for the whole body: growing it as a long list arrives would copy it
            // again and again on the UI thread, touching fresh pages at each step.
            progress->received.reserve(length);
    };
    handlers.readyRead = [progress, cap, cutShort, overCap](network::Call &call) {
        QByteArray &received = progress->received;
        if (received.size() + call.bytesAvailable() > cap) {
            cutShort(call, overCap());
            return;
        }
        // Straight into the body's buffer, without a chunk copy in between.
        const qsizetype had = received.size();
        received.resize(had + call.bytesAvailable());
        const qint64 got = call.read(received.data() + had, received.size() - had);
        received.resize(had + std::max<qint64>(got, 0));
    };

    const qint64 uploadMs = limits_.uploadBytesPerSecond > 0
        ? uploadBytes * 1000 / limits_.uploadBytesPerSecond
        : 0;
    if (uploadMs > 0)
        deadline.setRemainingTime(deadline.remainingTimeAsDuration() + std::chrono::milliseconds(uploadMs));
    const qint64 allowedMs = limits_.deadlineMs + uploadMs;

    // The reply is dropped unheard once the caller's context is gone (a null context: the
    // client's own, which lives for the whole run).
    const QPointer<QObject> guard(context);
    const int timeoutMs = timeoutMs_;
    handlers.finished = [this, progress, timeoutMs, request, url, guard, context, hops, deadline,
                            tie = std::move(tie),
                            done = std::move(done)](network::Call &call) mutable {
        // The call lives on after this handler (its reply is deleted later): the press must not
        // wait for it.
        std::shared_ptr<PressTie> held = std::move(tie);
        const bool heard = !context || guard;
        // A change's outcome goes to its press whatever became of the context; the callback runs
        // with that press current, so whatever it sends next belongs to the same press.
        const auto finish = [&](const ServiceReply &r) {
            if (held)
                held->answered(!r.networkError && r.ok());
            if (!heard)
                return;
            const Press::Scope scope(held ? held->press() : nullptr);
            done(r);
        };
        const network::Outcome outcome = call.outcome();
        ServiceReply r;
        r.status = outcome.status;
        const bool cut = !progress->cutShort.isEmpty();
        if (!cut && isRedirect(r.status) && !outcome.location.isEmpty()) {
            if (!heard)
                return;
            // Only to the same origin, so that the token never reaches another host.
            const QUrl target = url.resolved(QUrl::fromEncoded(outcome.location));
            if (!sameOrigin(url, target)) {
                r = ServiceReply {0, {}, {}, true, QStringLiteral("redirected to another host"), {}};
            } else if (hops >= kMaxRedirects) {
                r = ServiceReply {0, {}, {}, true, QStringLiteral("too many redirects"), {}};
            } else {
                // A 307 or 308 keeps the method and sends the body again; otherwise a POST
                // (and anything after a 303) goes on as a GET without a body, as browsers do.
                ServiceRequest next = request;
                const bool keep = r.status == 307 || r.status == 308
                    || (r.status != 303 && request.method != "POST");
                if (!keep) {
                    next.method = "GET";
                    next.body = std::monostate();
                }
                sendTo(next, target, context, std::move(done), hops + 1, deadline, std::move(held));
                return;
            }
            finish(r);
            return;
        }
        r.reasonPhrase = outcome.reasonPhrase;
        if (call.isOpen()) {
            progress->received.append(call.readAll());
            r.body = std::move(progress->received); // not a second copy of a long body
        }
        r.charset = charsetOf(outcome.contentType);
        const network::Failure failure = outcome.failure;
        if (r.status == 0 || failure == network::Failure::Unreached
            || failure == network::Failure::Transport || failure == network::Failure::Canceled
            || cut) {
            // No complete HTTP reply: whatever arrived is not to be trusted.
            r.status = 0;
            r.body.clear();
            r.charset.clear();
            r.networkError = true;
            if (cut)
                r.errorString = progress->cutShort;
            else if (failure == network::Failure::Canceled)
                r.errorString = QStringLiteral("no reply within %1 ms").arg(timeoutMs);
            else if (failure == network::Failure::Resend)
                r.errorString = QStringLiteral("the connection closed before a reply");
            else
                r.errorString = outcome.errorString;
            // After a redirect the service has had the request once already.
            r.unsent = failure == network::Failure::Unreached && !cut && hops == 0;
        }
        finish(r);
    };

    network::Call *call = wire->send(req, std::move(handlers));
    auto *timer = new QTimer(call->object());
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, call->object(), [call, allowedMs, cutShort] {
        cutShort(*call, QStringLiteral("no complete reply within %1 s").arg(double(allowedMs) / 1000.0));
    });
    timer->start(std::chrono::milliseconds(std::clamp<qint64>(deadline.remainingTime(), 0, INT_MAX)));
}

QString consoleBody(const QByteArray &body)
{
    const std::optional<QString> token = ServiceClient::instance().currentToken();
    // A very short token would mask ordinary text; real tokens are long.
    const bool maskable = token && token->size() >= 6;
    return maskToken(consoleText(body), maskable ? *token : QString());
}
