#pragma once

// A small HTTP/1.1 server on a loopback address, shared by the in-process test service
// (tests/support/testservice.h) and the standalone test service (tools/testservice). It reads
// Content-Length and chunked bodies, keeps connections alive, and parses multipart/form-data and
// url-encoded bodies itself.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

class QTcpServer;
class QTcpSocket;

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One part of a multipart/form-data body, in the order it arrived.
struct MultipartPart {
    QByteArray name; // the name="..." of Content-Disposition, as on the wire
    QByteArray filename; // the filename="..." as on the wire (escapes kept), empty if none
    bool hasFilename = false; // a file part
    QByteArray contentType; // the part's Content-Type, empty if none
    HeaderList headers; // all headers of the part, in order
    QByteArray data;

    QString text() const { return QString::fromUtf8(data); }
};

// A request as the server received it.
struct HttpRequest {
    QByteArray method;
    QString path; // decoded path, without the query
    QByteArray target; // the request target exactly as on the wire
    QByteArray rawQuery; // the query exactly as on the wire (without "?")
    QUrlQuery query;
    HeaderList headers; // in order, names as received
    QByteArray body; // decoded (de-chunked) body
    QList<MultipartPart> parts; // parsed when the body is multipart/form-data

    // Header lookup, case-insensitive; the first header of that name.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    // Header names in order, lower case.
    QList<QByteArray> headerNames() const;

    // The query item `key`, fully decoded.
    QString queryItem(const QString &key) const;

    // The body as JSON; no value when it is not JSON.
    std::optional<nlohmann::ordered_json> json() const;

    // Multipart parts by name: the first part of that name, or nullptr.
    const MultipartPart *part(const QByteArray &name) const;
    QList<QByteArray> partNames() const;
    // The text fields of the body in order: the multipart parts without a file name, or the
    // url-encoded fields.
    QList<QPair<QString, QString>> formFields() const;
    // One field by name from the multipart text parts, url-encoded fields or a JSON object body.
    std::optional<QString> field(const QString &name) const;

    // The bearer token of the Authorization header; no value when there is none.
    std::optional<QString> bearerToken() const;
};

// What the server answers.
struct HttpResponse {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    HeaderList headers; // extra headers
    int delayMs = 0; // answer after this delay
    bool hang = false; // never answer (the connection stays open)
    bool held = false; // answer only when HttpServer::releaseHeld() is called
    bool drop = false; // close the connection without answering (held: when released)
    // A body that does not end: chunks of spaces for as long as the client reads (1 GiB at most,
    // so the server stops on its own). `body` is ignored.
    bool endless = false;
    int dripMs = 0; // send the body one byte every dripMs (the headers at once)

    static HttpResponse json(int status, const nlohmann::ordered_json &body);
    static HttpResponse text(int status, const QByteArray &body,
        const QByteArray &contentType = "text/plain; charset=utf-8");
};

class HttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    explicit HttpServer(QObject *parent = nullptr);
    ~HttpServer() override;

    // Listens on `address`:`port` (0 = a free port). Returns false when it cannot.
    bool listen(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 port() const;
    QHostAddress address() const;
    QString errorString() const;

    void setHandler(Handler handler) { handler_ = std::move(handler); }

    // Closes every open connection, hanging ones included.
    void closeConnections();

    // Sends the held answers now, in the order the requests came: all of them, or those of one
    // method and path. Returns how many.
    int releaseHeld(const QByteArray &method = {}, const QString &path = {});

    // How many requests it has taken whose answer is not written in full yet: held, delayed,
    // hanging, dripping and endless ones.
    int unansweredCount() const;

Q_SIGNALS:
    // Emitted for every complete request, before it is answered.
    void requestReceived(const HttpRequest &request);

private:
    struct Connection;
    void onNewConnection();
    void onReadyRead(Connection *c);
    void processBuffer(Connection *c);
    void respond(Connection *c, const HttpRequest &request, const HttpResponse &response);
    // Writes a reply whose connection has waited for it, then serves what came meanwhile.
    void writeWaiting(const QPointer<QTcpSocket> &socket, const QByteArray &out, bool close);

    struct Held {
        QByteArray method;
        QString path;
        QPointer<QTcpSocket> socket;
        QByteArray out;
        bool close = false;
        bool drop = false; // closed without an answer when released
    };
    QList<Held> held_;
    void pour(QTcpSocket *socket); // keeps an endless body flowing
    void drip(QTcpSocket *socket, QByteArray rest, int everyMs, bool close);

    QTcpServer *server_ = nullptr;
    Handler handler_;
    QHash<QTcpSocket *, Connection *> connections_;
};

// Parsing helpers, exposed for tests of the server itself.
namespace http {
QList<MultipartPart> parseMultipart(const QByteArray &body, const QByteArray &boundary);
QByteArray boundaryOf(const QByteArray &contentType);
QByteArray reasonPhrase(int status);
} // namespace http
