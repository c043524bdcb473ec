#pragma once

// The in-process test service: a loopback HTTP server on a free port whose replies each test
// scripts per method and path, and which records every request it receives.
//
//   TestService service;                       // listening on 127.0.0.1:<free port>
//   service.pointClientHere();                 // ServiceClient's base address -> this service
//   service.reply("GET", "/api/banks", 200, R"([{"id":1,"hotel_id":2,"name":"City"}])");
//   ... run the code under test ...
//   QVERIFY(service.waitForRequests(1));
//   const RecordedRequest r = service.lastRequest();
//   QCOMPARE(r.header("authorization"), "Bearer tok");

#include "support/httpserver.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QUrl>

#include <functional>

using RecordedRequest = HttpRequest;

struct ReplyOptions {
    QByteArray contentType = "application/json";
    HeaderList headers = {}; // extra reply headers
    int delayMs = 0; // answer after this delay
    bool hang = false; // never answer
    bool held = false; // answer only when release() is called (a reply the test lets go)
    // Close the connection without answering (with `held`, when released: a reply lost after a
    // wait). Qt sends a GET once more when its connection closes before any reply byte, so a
    // dropped GET is recorded twice; any other request is never resent (the service client
    // refuses).
    bool drop = false;
    bool endless = false; // a body that never ends (chunks of spaces; `body` is ignored)
    int dripMs = 0; // the body one byte every dripMs
};

class TestService : public QObject {
    Q_OBJECT
public:
    explicit TestService(QObject *parent = nullptr); // listens at once; QVERIFY(isListening())
    ~TestService() override;

    bool isListening() const;
    QUrl url() const; // http://127.0.0.1:<port>

    // Points ServiceClient::instance() at this service.
    void pointClientHere() const;

    // Scripts the answer to every request of `method` (upper case) and `path` (without query),
    // replacing what was scripted before for them.
    void reply(const QByteArray &method, const QString &path, int status, const QByteArray &body,
        const ReplyOptions &options = {});
    void reply(const QByteArray &method, const QString &path, int status,
        const nlohmann::ordered_json &body, const ReplyOptions &options = {});
    // A literal body: R"([{"id":1}])".
    void reply(const QByteArray &method, const QString &path, int status, const char *body,
        const ReplyOptions &options = {})
    {
        reply(method, path, status, QByteArray(body), options);
    }
    // Answers only the next such request; queued one-shot replies come before the lasting one.
    void replyOnce(const QByteArray &method, const QString &path, int status,
        const QByteArray &body, const ReplyOptions &options = {});
    // Computes the answer from the request.
    void replyWith(const QByteArray &method, const QString &path,
        std::function<HttpResponse(const RecordedRequest &)> handler);
    // Conveniences: never answer; drop the connection; a 200 whose body is not JSON.
    void hang(const QByteArray &method, const QString &path);
    void drop(const QByteArray &method, const QString &path);
    void replyNotJson(const QByteArray &method, const QString &path, int status = 200);
    // Sends the held answers of the requests received so far (all, or those of one method and
    // path); returns how many.
    int release(const QByteArray &method = {}, const QString &path = {})
    {
        return server_->releaseHeld(method.toUpper(), path);
    }
    // How many received requests are still without their whole answer (held, delayed, hanging,
    // dripping, endless).
    int unansweredCount() const { return server_->unansweredCount(); }
    // Forgets every scripted reply and every recorded request.
    void reset();

    // Every request received so far, in order; or those of one method and path.
    QList<RecordedRequest> requests() const { return requests_; }
    QList<RecordedRequest> requests(const QByteArray &method, const QString &path) const;
    int requestCount() const { return requests_.size(); }
    RecordedRequest lastRequest() const; // an empty request when none arrived
    // The queries of every request of one method and path, sorted: what was asked, whatever
    // the order of arrival (requests sent together may arrive in any order).
    QStringList queries(const QByteArray &method, const QString &path) const;
    // The last of one method and path: what a test waited for with waitForRequests(method, path,
    // n), whatever the page asked next (a reload after a save may already have arrived).
    RecordedRequest lastRequest(const QByteArray &method, const QString &path) const;
    // Spins the event loop until `n` requests in all (or of `method` and `path`) have arrived;
    // false when they have not within `timeoutMs`.
    bool waitForRequests(int n, int timeoutMs = 5000);
    bool waitForRequests(
        const QByteArray &method, const QString &path, int n, int timeoutMs = 5000);

    HttpServer *server() const { return server_; }

Q_SIGNALS:
    void requestReceived(const RecordedRequest &request);

private:
    HttpResponse answer(const HttpRequest &request);
    bool waitUntil(const std::function<bool()> &done, int timeoutMs);
    static QString key(const QByteArray &method, const QString &path);

    HttpServer *server_ = nullptr;
    QHash<QString, std::function<HttpResponse(const RecordedRequest &)>> lasting_;
    QHash<QString, QQueue<HttpResponse>> once_;
    QList<RecordedRequest> requests_;
};
