#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace network {
class Transport;
}
class PressTie;

// Which headers a request carries. The token is read from the token source (the sign-in box) at
// the moment the request is built; without a token the header reads "Bearer null".
enum class HeaderSet {
    None, // no header at all
    AcceptOnly, // Accept: application/json
    Json, // Content-Type: application/json, Accept: application/json (no token: sign-in)
    Token, // Accept: application/json, Authorization: Bearer <token>
    TokenJson, // Content-Type: application/json, Accept, Authorization (also on GET/DELETE)
    TokenMultipart, // Content-Type: multipart/form-data, Accept, Authorization; the multipart
                    // body's own type with its boundary is what goes out
    AuthOnly, // Authorization: Bearer <token> alone (sign-out)
};

// An ordered list of text fields (form and multipart bodies keep their order on the wire).
using FieldList = QList<QPair<QString, QString>>;

// A file part of a multipart body, streamed from disk when the request is sent. It goes out named
// by the file's base name (quotes and line breaks escaped) and typed application/octet-stream.
struct FilePart {
    QString field; // e.g. "logo", "photo[0]"
    QString path;
};

// A multipart/form-data body: all text fields first, then the file parts, each in list order.
// An empty one (no fields, no files) is a body holding only the closing boundary line.
struct MultipartBody {
    FieldList fields;
    QList<FilePart> files;
};

// application/x-www-form-urlencoded fields, in order.
struct FormBody {
    FieldList fields;
};

using RequestBody = std::variant<std::monostate, Json, FormBody, MultipartBody>;

struct ServiceRequest {
    // What a request is for: whether it changes something on the service. A press that sent a
    // change learns how it ended (core/press.h); a look-up tells it nothing.
    enum class Purpose {
        ByMethod, // a GET looks up; any other method changes something
        Change, // changes something whatever its method (a status set by a GET)
        Lookup, // only asks for something whatever its method (a price looked up by a POST)
    };

    QByteArray method = "GET";
    QString path; // "/api/...", appended to the base address
    QString query; // without "?"; placed as it stands, what a query may not hold is percent-encoded
    HeaderSet headers = HeaderSet::Token;
    RequestBody body; // none, ordered JSON, form fields or multipart
    Purpose purpose = Purpose::ByMethod;

    // Whether the request changes something, by its purpose.
    bool changes() const
    {
        return purpose == Purpose::Change || (purpose == Purpose::ByMethod && method != "GET");
    }

    static ServiceRequest get(const QString &path, HeaderSet headers = HeaderSet::Token);
    static ServiceRequest del(const QString &path, HeaderSet headers = HeaderSet::Token);
    static ServiceRequest post(
        const QString &path, RequestBody body, HeaderSet headers = HeaderSet::Token);
};

// The path of one entry of a collection: "<collection>/<id>".
inline QString entryPath(const QString &collection, qint64 id)
{
    return collection + QLatin1Char('/') + QString::number(id);
}

struct ServiceReply {
    int status = 0; // the HTTP status; 0 when there was no HTTP reply
    QByteArray body = {}; // the whole reply body
    QByteArray charset = {}; // from the reply's Content-Type; empty when none was named
    bool networkError = false; // no HTTP reply: refused, dropped, timed out, TLS failure, a file
                               // part that could not be read
    QString errorString = {}; // why, when networkError
    // The name (without folder) of a file part that could not be read, so nothing was sent: the
    // words the user is told ("<name> cannot be read"). Empty otherwise.
    QString unreadableFile = {};
    QByteArray reasonPhrase = {}; // of the status line ("Unprocessable Entity"); may be empty
    // With networkError: nothing of the request reached the service (the connection was refused,
    // the host not found, TLS refused before any request byte, a file part could not be read, the
    // network module could not be loaded), so it was surely not carried out. Otherwise (dropped,
    // timed out, cut short) the service may have received it and acted on it.
    bool unsent = false;

    bool ok() const { return status == 200; }
    // Whether the status is one of success (2xx): 200 is the success the program takes; another
    // is no refusal either, so whether a change was carried out is not known.
    bool successStatus() const { return status >= 200 && status <= 299; }
    // With networkError: whether the request left and its reply was lost (dropped, timed out),
    // so the service may have carried it out; not when nothing of it was sent (unsent, or a
    // file part that could not be read).
    bool lostAfterSending() const { return unreadableFile.isEmpty() && !unsent; }
    // The body decoded by the reply's character set (UTF-8 when none is named).
    QString bodyText() const;
    // The body parsed as JSON; no value when it is not JSON.
    std::optional<Json> json() const;
};

// The one service client of the program: base address + path, the header sets, ordered JSON,
// form and multipart bodies, a transfer timeout so no request hangs, redirects only to the same
// origin (the token never reaches another host; a 307/308 sends the body again), TLS errors never
// ignored. Only a GET may be sent again on its own: any other request whose connection drops
// before the reply ends with an error rather than being resent (the service may have carried it
// out already: a second booking, or a failure reported for a delete that happened). A reply
// larger than the size cap, or not complete by the deadline, ends like a dropped connection. No
// cookies. It writes nothing to the debug console.
class ServiceClient : public QObject {
    Q_OBJECT
public:
    static ServiceClient &instance();

    void setBaseUrl(const QUrl &url);
    QUrl baseUrl() const;

    // Transfer timeout in milliseconds: a request that moves no data for this long ends with a
    // network error. Default 30 s.
    void setTimeout(int ms);
    int timeout() const;

    // What a service that never stops answering may cost. A reply body larger than
    // `maxReplyBytes` is aborted (well above a 100,000-row list); a request not complete within
    // `deadlineMs`, plus the time its body takes at `uploadBytesPerSecond`, is aborted even while
    // data keeps trickling in. Both end with a network error, like a dropped connection.
    struct Limits {
        qint64 maxReplyBytes = qint64(256) << 20;
        qint64 deadlineMs = 180000;
        qint64 uploadBytesPerSecond = 32 << 10;
    };
    void setLimits(const Limits &limits);
    Limits limits() const;

    // Where the bearer token comes from; read each time a request is built. No value (or no
    // source) gives "Bearer null".
    void setTokenSource(std::function<std::optional<QString>()> source);
    std::optional<QString> currentToken() const;

    // The address a request goes to: base address + path (+ "?" + query).
    QUrl urlFor(const ServiceRequest &request) const;

    using Callback = std::function<void(const ServiceReply &)>;

    // Sends the request. `done` runs exactly once on the UI thread, after send() has returned,
    // unless `context` is destroyed first: then it never runs. A null `context` binds the call to
    // the client (it always runs).
    //
    // The request is tied to the press current when it is sent (core/press.h): a change's outcome
    // is recorded on the press as its reply arrives, whatever became of `context`, and `done`
    // runs with that press current (with none for a request sent under none).
    void send(const ServiceRequest &request, QObject *context, Callback done);

    // The network access manager behind the client, for tests that watch it (loads the network
    // module; null when it cannot be loaded).
    QObject *networkManager();

private:
    explicit ServiceClient(QObject *parent = nullptr);
    ~ServiceClient() override;
    // The transport, made on first use; null when the network module cannot be loaded.
    network::Transport *transport();
    // Run by the application object's destructor (qAddPostRoutine).
    static void closeTransportAtQuit();
    // One hop: the request to `url`; a redirect sends the next hop from the reply's handler.
    void sendTo(const ServiceRequest &request, const QUrl &url, QObject *context, Callback done,
        int hops, QDeadlineTimer deadline, std::shared_ptr<PressTie> tie);
    // Hands a reply that ended before anything went out to `done`, after send() has returned.
    void deliver(
        QObject *context, Callback done, ServiceReply reply, std::shared_ptr<PressTie> tie);

    std::unique_ptr<network::Transport> transport_;
    QUrl baseUrl_;
    int timeoutMs_ = 30000;
    Limits limits_;
    std::function<std::optional<QString>()> tokenSource_;
};

// A reply body as it may be written to the debug console: JSON secrets masked and the current
// token, wherever it stands, replaced by "***".
QString consoleBody(const QByteArray &body);
