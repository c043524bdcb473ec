#pragma once

// The standalone test service (tools/testservice) in the test process: its routes over a fresh
// in-memory store with the sample data, served on 127.0.0.1 and a free port, with the program's
// service client pointed at it. What brinmoor-testservice answers, for the tests that drive it as
// the client does.

#include "core/serviceclient.h"
#include "routes.h"

#include <QEventLoop>
#include <QTimer>

#include <functional>

class StandaloneService {
public:
    // How the service answers the program's requests under /api/: as the sample data say; each
    // load (a GET) with an empty list or object, of the shape the sample answer has; each load
    // refused (500); each change (any other method) refused, and not made (as setRefusal says:
    // 500 unless told otherwise); each load as a new hotel's, every list in it empty, an object
    // keeping its other entries (a look-up that brings several lists in one object then brings
    // each empty).
    enum class Answers { Sample, EmptyLoads, RefusedLoads, RefusedChanges, EmptyLists };

    StandaloneService()
    {
        installAllRoutes(routes_, store_);
        server_.setHandler([this](const HttpRequest &request) {
            const bool api = request.path.startsWith(QLatin1String("/api/"));
            const bool load = request.method == "GET";
            // A held load is answered as the sample data say, whatever the other loads are.
            const bool heldLoad = load && request.path == heldLoad_;
            // A refused change changes nothing: its route is not run.
            HttpResponse answer = api && !load && answers_ == Answers::RefusedChanges
                ? HttpResponse::json(refusalStatus_, refusal_)
                : routes_.dispatch(request);
            if (api && !heldLoad) {
                if (answers_ == Answers::EmptyLoads && load) {
                    if (answer.body.startsWith('['))
                        answer.body = "[]";
                    else if (answer.body.startsWith('{'))
                        answer.body = "{}";
                } else if (answers_ == Answers::EmptyLists && load) {
                    answer.body = emptyLists(answer.body);
                } else if (answers_ == Answers::RefusedLoads && load) {
                    answer = HttpResponse::json(500, Json {{"message", "Server Error"}});
                }
            }
            if (api)
                answer.held = held_ || heldLoad;
            exchanges_.append({request.method, request.path, answer.status, answer.body.left(200)});
            return answer;
        });
        server_.listen(QHostAddress::LocalHost, 0);
        ServiceClient::instance().setBaseUrl(url());
    }
    ~StandaloneService() { server_.closeConnections(); }
    StandaloneService(const StandaloneService &) = delete;
    StandaloneService &operator=(const StandaloneService &) = delete;

    bool isListening() const { return server_.port() != 0; }

    // One request the service took, and the status it answered.
    struct Exchange {
        QByteArray method;
        QString path;
        int status = 0;
        QByteArray answer; // the start of the body answered
    };
    // Every request taken so far, oldest first.
    const QList<Exchange> &exchanges() const { return exchanges_; }
    // From now on: `answers`, each held until releaseHeld() when `held`.
    void setAnswers(Answers answers, bool held = false)
    {
        answers_ = answers;
        held_ = held;
    }
    // What a refused change is answered from now on (500 {"message":"Server Error"} at first).
    void setRefusal(int status, const Json &body)
    {
        refusalStatus_ = status;
        refusal_ = body;
    }
    // From now on each load of `path` (none: empty) is held until releaseHeld(), and answered as
    // the sample data say, whatever the other loads are.
    void holdLoadsOf(const QString &path) { heldLoad_ = path; }
    // Sends the held answers now; how many.
    int releaseHeld() { return server_.releaseHeld(); }
    // How many requests it has taken and not answered in full (held ones).
    int unansweredCount() const { return server_.unansweredCount(); }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.port())); }

    // The reply to `request`, sent by the program's service client (status 0 when none came
    // within twenty seconds).
    static ServiceReply call(const ServiceRequest &request)
    {
        std::optional<ServiceReply> reply;
        QEventLoop loop;
        ServiceClient::instance().send(request, &loop, [&reply, &loop](const ServiceReply &r) {
            reply = r;
            loop.quit();
        });
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        return reply.value_or(ServiceReply {});
    }

    // Signs in as the user of scripts/run.sh does (admin@brinmoor.test, "secret"), as the sign-in
    // page sends it, and hands the token to the service client; the token, empty when the
    // sign-in did not give one.
    static QString signIn()
    {
        const ServiceReply reply = call(ServiceRequest::post(QStringLiteral("/api/hotel-login"),
            Json {{"email", "admin@brinmoor.test"}, {"password", "secret"}}, HeaderSet::Json));
        const Json answer = reply.json().value_or(Json());
        if (!reply.ok() || answer.value("status", Json()) != Json(1)
            || !answer.value("token", Json()).is_string())
            return {};
        const QString token = QString::fromStdString(answer["token"].get<std::string>());
        ServiceClient::instance().setTokenSource([token] { return std::optional<QString>(token); });
        return token;
    }

private:
    // `body` with every list in it empty, at any depth of its objects; a body that is no JSON as
    // it is.
    static QByteArray emptyLists(const QByteArray &body)
    {
        Json doc = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
        if (doc.is_discarded())
            return body;
        const std::function<void(Json &)> empty = [&empty](Json &value) {
            if (value.is_array())
                value = Json::array();
            else if (value.is_object())
                for (auto &entry : value.items())
                    empty(entry.value());
        };
        empty(doc);
        return QByteArray::fromStdString(doc.dump());
    }

    Answers answers_ = Answers::Sample;
    bool held_ = false;
    QString heldLoad_;
    int refusalStatus_ = 500;
    Json refusal_ = Json {{"message", "Server Error"}};
    MemoryStore store_;
    RouteTable routes_; // its routes hold the store
    QList<Exchange> exchanges_;
    HttpServer server_;
};
