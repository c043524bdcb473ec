/*
 * Answers HTTP requests on a loopback port with replies that a test scripts by method and path,
 * and records what arrived. Replies sit in two tables under the same key: queues that lose one
 * entry per request, and lasting handlers used once the queue is empty. A request is recorded and
 * announced before its reply is chosen, so waits also count requests that nothing was scripted
 * for.
 */
#include "support/testservice.h"

#include "core/serviceclient.h"

#include <QEventLoop>
#include <QTimer>

namespace {

HttpResponse scripted(int status, const QByteArray &body, const ReplyOptions &options)
{
    HttpResponse r;
    r.status = status;
    r.body = body;
    r.contentType = options.contentType;
    r.headers = options.headers;
    r.delayMs = options.delayMs;
    r.hang = options.hang;
    r.held = options.held;
    r.drop = options.drop;
    r.endless = options.endless;
    r.dripMs = options.dripMs;
    return r;
}

QByteArray dump(const nlohmann::ordered_json &body)
{
    // The replace handler turns invalid UTF-8 into replacement characters, where the default would
    // throw.
    const std::string text
        = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace

TestService::TestService(QObject *parent)
    : QObject(parent)
    , server_(new HttpServer(this))
{
    server_->setHandler([this](const HttpRequest &request) { return answer(request); });
    // Port 0 lets the system choose a free port, so test programs running side by side don't
    // collide.
    if (!server_->listen(QHostAddress::LocalHost, 0))
        qWarning("TestService: cannot listen: %s", qPrintable(server_->errorString()));
}

TestService::~TestService()
{
    // The server is a child object, deleted only after this class's members are gone, so
    // connections close while the tables its handler reads still exist.
    server_->closeConnections();
}

bool TestService::isListening() const
{
    return server_->port() != 0;
}

QUrl TestService::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_->port()));
}

void TestService::pointClientHere() const
{
    ServiceClient::instance().setBaseUrl(url());
}

QString TestService::key(const QByteArray &method, const QString &path)
{
    // Upper-casing makes "get" and "GET" one key: both give "GET /a" for the path "/a".
    return QString::fromLatin1(method.toUpper()) + QLatin1Char(' ') + path;
}

void TestService::reply(const QByteArray &method, const QString &path, int status,
    const QByteArray &body, const ReplyOptions &options)
{
    const HttpResponse r = scripted(status, body, options);
    // Replaces any lasting reply under the same key; queued replies are left alone and still go
    // first.
    lasting_.insert(key(method, path), [r](const RecordedRequest &) { return r; });
}

void TestService::reply(const QByteArray &method, const QString &path, int status,
    const nlohmann::ordered_json &body, const ReplyOptions &options)
{
    reply(method, path, status, dump(body), options);
}

void TestService::replyOnce(const QByteArray &method, const QString &path, int status,
    const QByteArray &body, const ReplyOptions &options)
{
    // Two calls for one key serve two requests in that order, then the lasting reply takes over.
    once_[key(method, path)].enqueue(scripted(status, body, options));
}

void TestService::replyWith(const QByteArray &method, const QString &path,
    std::function<HttpResponse(const RecordedRequest &)> handler)
{
    lasting_.insert(key(method, path), std::move(handler));
}

void TestService::hang(const QByteArray &method, const QString &path)
{
    ReplyOptions o;
    o.hang = true;
    reply(method, path, 200, QByteArray(), o);
}

void TestService::drop(const QByteArray &method, const QString &path)
{
    ReplyOptions o;
    o.drop = true;
    reply(method, path, 200, QByteArray(), o);
}

void TestService::replyNotJson(const QByteArray &method, const QString &path, int status)
{
    ReplyOptions o;
    o.contentType = "text/html; charset=utf-8";
    reply(method, path, status, QByteArrayLiteral("<html><body>Server Error</body></html>"), o);
}

void TestService::reset()
{
    // Forgets scripts and records, so request counts start again from zero, but the server keeps
    // its port.
    lasting_.clear();
    once_.clear();
    requests_.clear();
}

QList<RecordedRequest> TestService::requests(const QByteArray &method, const QString &path) const
{
    QList<RecordedRequest> out;
    for (const RecordedRequest &r : requests_) {
        if (r.method == method.toUpper() && r.path == path)
            out << r;
    }
    return out;
}

QStringList TestService::queries(const QByteArray &method, const QString &path) const
{
    QStringList out;
    for (const RecordedRequest &r : requests(method, path))
        out << QString::fromUtf8(r.rawQuery);
    // Sorted so that a comparison doesn't depend on the order in which requests arrived;
    // duplicates stay.
    out.sort();
    return out;
}

RecordedRequest TestService::lastRequest() const
{
    // An empty record stands for "none came", so a test that must tell the two apart should check
    // the count.
    return requests_.isEmpty() ? RecordedRequest() : requests_.last();
}

RecordedRequest TestService::lastRequest(const QByteArray &method, const QString &path) const
{
    const QList<RecordedRequest> matching = requests(method, path);
    return matching.isEmpty() ? RecordedRequest() : matching.last();
}

bool TestService::waitForRequests(int n, int timeoutMs)
{
    // Counts everything since the last reset, including requests that came before this call, not n
    // further ones.
    return waitUntil([this, n] { return requests_.size() >= n; }, timeoutMs);
}

bool TestService::waitForRequests(
    const QByteArray &method, const QString &path, int n, int timeoutMs)
{
    return waitUntil(
        [this, method, path, n] { return requests(method, path).size() >= n; }, timeoutMs);
}

// Only a new request or the deadline wakes the loop, so a condition that turns true for another
// reason is noticed no sooner than that.
bool TestService::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    // An event loop that wakes on each request (no polling sleeps), ended by a deadline.
    if (done())
        return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Queued, so the check runs from the event loop after answer() has returned, not in the middle
    // of it.
    const auto check = connect(
        this, &TestService::requestReceived, &loop,
        [&] {
            if (done())
                loop.quit();
        },
        Qt::QueuedConnection);
    deadline.start(timeoutMs);
    loop.exec();
    disconnect(check);
    // Asked again because the deadline may have ended the loop although the condition now holds.
    return done();
}

HttpResponse TestService::answer(const HttpRequest &request)
{
    requests_.append(request);
    Q_EMIT requestReceived(request);
    const QString k = key(request.method, request.path);
    auto once = once_.find(k);
    // A used-up queue stays in the table, and dequeue() needs an entry, hence the test for empty.
    if (once != once_.end() && !once->isEmpty())
        return once->dequeue();
    const auto lasting = lasting_.constFind(k);
    if (lasting != lasting_.constEnd())
        return (*lasting)(request);
    // The message names the key, so a forgotten script or mistyped path shows up in the reply.
    return HttpResponse::json(404, {{"message", "No reply scripted for " + k.toStdString()}});
}
