#include "core/networkmodule.h"
#include "core/serviceclient.h"
#include "core/textform.h"

#include "support/testenv.h"
#include "support/testservice.h"

#include <QDir>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QFile>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

Q_DECLARE_METATYPE(HeaderSet)
Q_DECLARE_METATYPE(ReplyOptions)

enum class BodyKind { None, Json, Multipart };
Q_DECLARE_METATYPE(BodyKind)

namespace {

// Everything written to the debug output while a test runs, to prove that no secret gets there.
QStringList &capturedMessages()
{
    static QStringList list;
    return list;
}

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedMessages() << message;
}

} // namespace

class TestServiceClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void urlFor_data();
    void urlFor();
    void headerSets_data();
    void headerSets();
    void bearerNullWithoutToken();
    void tokenReadWhenRequestIsBuilt();
    void jsonBodyKeepsKeyOrder();
    void formBody();
    void postWithoutBody();
    void multipartTextFieldsThenFiles();
    void multipartUnreadableFile();
    void getWithMultipartBody();
    void queryPlacedAsItStands();
    void repliesAsTheyCame_data();
    void repliesAsTheyCame();
    void noReplyEndsWithError_data();
    void noReplyEndsWithError();
    void hostileRepliesAreCut_data();
    void hostileRepliesAreCut();
    void connectionRefused();
    void destroyedContextGetsNoCallback();
    void callbackRunsAfterSendReturns();
    void redirectsOnlyToSameOrigin();
    void postRedirects_data();
    void postRedirects();
    void secretsNeverReachTheConsole();
    void networkModuleLoadsFromProgramFolder();
    void transportEndsItsManager();
    void networkModuleThatCannotLoad_data();
    void networkModuleThatCannotLoad();

private:
    // Sends and waits for the callback; fails the test when it does not come.
    ServiceReply call(const ServiceRequest &request);
    // A request body of each kind; the multipart one streams a file.
    RequestBody bodyOf(BodyKind kind);
    QString writeFile(const QString &name, const QByteArray &data);

    std::unique_ptr<TestService> service_;
    std::unique_ptr<QTemporaryDir> files_;
    std::optional<QString> token_;
};

void TestServiceClient::initTestCase()
{
    testenv::useFreshHome();
    qRegisterMetaType<HeaderSet>();
}

void TestServiceClient::init()
{
    service_ = std::make_unique<TestService>();
    QVERIFY(service_->isListening());
    service_->pointClientHere();
    files_ = std::make_unique<QTemporaryDir>();
    token_ = QStringLiteral("7|tokenABCDEF123");
    ServiceClient::instance().setTokenSource([this] { return token_; });
    ServiceClient::instance().setTimeout(30000);
    ServiceClient::instance().setLimits({});
}

void TestServiceClient::cleanup()
{
    service_.reset();
    files_.reset();
}

ServiceReply TestServiceClient::call(const ServiceRequest &request)
{
    int calls = 0;
    ServiceReply result;
    QObject context;
    QEventLoop loop;
    ServiceClient::instance().send(request, &context, [&](const ServiceReply &r) {
        result = r;
        ++calls;
        loop.quit();
    });
    QTimer::singleShot(
        20000, &loop, &QEventLoop::quit); // a guard only: the client has its own timeout
    loop.exec();
    if (calls == 0)
        qWarning("no callback for %s %s", request.method.constData(), qPrintable(request.path));
    return result;
}

RequestBody TestServiceClient::bodyOf(BodyKind kind)
{
    switch (kind) {
    case BodyKind::None:
        return {};
    case BodyKind::Json:
        return Json {{"email", "desk@brinmoor.test"}, {"password", "secret"}};
    case BodyKind::Multipart:
        return MultipartBody {{{"name", "City Bank"}},
            {{"logo", writeFile("logo.png", QByteArray(300 << 10, 'L') + "end")}}};
    }
    return {};
}

QString TestServiceClient::writeFile(const QString &name, const QByteArray &data)
{
    const QString path = files_->filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        qFatal("cannot write the fixture file");
    return path;
}

void TestServiceClient::urlFor_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "https://hotel.example"
                           << "/api/banks"
                           << ""
                           << "https://hotel.example/api/banks";
    QTest::newRow("trailing slash on base") << "https://hotel.example/"
                                            << "/api/rooms/5"
                                            << ""
                                            << "https://hotel.example/api/rooms/5";
    QTest::newRow("base with a path") << "https://hotel.example/service/"
                                      << "/api/banks"
                                      << ""
                                      << "https://hotel.example/service/api/banks";
    QTest::newRow("query, blank encoded")
        << "https://hotel.example"
        << "/api/hotel-booking"
        << "start_date=2024-05-01 00:00:00.000&end_date=2024-5-7"
        << "https://hotel.example/api/"
           "hotel-booking?start_date=2024-05-01%2000:00:00.000&end_date=2024-5-7";
}

void TestServiceClient::urlFor()
{
    QFETCH(QString, base);
    QFETCH(QString, path);
    QFETCH(QString, query);
    QFETCH(QString, expected);
    ServiceClient::instance().setBaseUrl(QUrl(base));
    ServiceRequest r = ServiceRequest::get(path);
    r.query = query;
    QCOMPARE(ServiceClient::instance().urlFor(r).toString(QUrl::FullyEncoded), expected);
}

void TestServiceClient::headerSets_data()
{
    QTest::addColumn<HeaderSet>("set");
    QTest::addColumn<QByteArray>("contentType"); // empty: no such header
    QTest::addColumn<QByteArray>("accept");
    QTest::addColumn<QByteArray>("authorization");

    const QByteArray json = "application/json";
    const QByteArray bearer = "Bearer 7|tokenABCDEF123";
    QTest::newRow("none") << HeaderSet::None << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("accept only") << HeaderSet::AcceptOnly << QByteArray() << json << QByteArray();
    QTest::newRow("json, no token (sign-in)") << HeaderSet::Json << json << json << QByteArray();
    QTest::newRow("token") << HeaderSet::Token << QByteArray() << json << bearer;
    QTest::newRow("token json") << HeaderSet::TokenJson << json << json << bearer;
    QTest::newRow("token multipart")
        << HeaderSet::TokenMultipart << QByteArray("multipart/form-data") << json << bearer;
    QTest::newRow("authorization alone (sign-out)")
        << HeaderSet::AuthOnly << QByteArray() << QByteArray() << bearer;
}

void TestServiceClient::headerSets()
{
    QFETCH(HeaderSet, set);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, accept);
    QFETCH(QByteArray, authorization);

    service_->reply("GET", "/api/banks", 200, QByteArray("[]"));
    service_->reply("DELETE", "/api/banks/4", 200, QByteArray("{}"));
    // GET and DELETE without a body carry the set exactly as it is.
    for (const ServiceRequest &request :
        {ServiceRequest::get("/api/banks", set), ServiceRequest::del("/api/banks/4", set)}) {
        const ServiceReply reply = call(request);
        QCOMPARE(reply.status, 200);
        const RecordedRequest r = service_->lastRequest();
        QCOMPARE(r.method, request.method);
        QCOMPARE(r.hasHeader("content-type"), !contentType.isEmpty());
        QCOMPARE(r.header("content-type"), contentType);
        QCOMPARE(r.hasHeader("accept"), !accept.isEmpty());
        QCOMPARE(r.header("accept"), accept);
        QCOMPARE(r.hasHeader("authorization"), !authorization.isEmpty());
        QCOMPARE(r.header("authorization"), authorization);
        QVERIFY(!r.hasHeader("cookie"));
        // The order of the program's own headers: Content-Type, Accept, Authorization.
        const QList<QByteArray> names = r.headerNames();
        const qsizetype ct = names.indexOf("content-type");
        const qsizetype ac = names.indexOf("accept");
        const qsizetype au = names.indexOf("authorization");
        if (ct >= 0 && ac >= 0)
            QVERIFY(ct < ac);
        if (ac >= 0 && au >= 0)
            QVERIFY(ac < au);
    }
}

void TestServiceClient::bearerNullWithoutToken()
{
    service_->reply("GET", "/api/api-token", 401, R"({"message":"Unauthenticated."})");
    token_.reset();
    call(ServiceRequest::get("/api/api-token"));
    QCOMPARE(service_->lastRequest().header("authorization"), QByteArray("Bearer null"));

    // No token source at all is the same.
    ServiceClient::instance().setTokenSource({});
    call(ServiceRequest::get("/api/api-token"));
    QCOMPARE(service_->lastRequest().header("authorization"), QByteArray("Bearer null"));

    // The empty token is a token: "Bearer " followed by nothing.
    ServiceClient::instance().setTokenSource([] { return std::optional<QString>(QString()); });
    call(ServiceRequest::get("/api/api-token"));
    QCOMPARE(service_->lastRequest().header("authorization"), QByteArray("Bearer"));
}

void TestServiceClient::tokenReadWhenRequestIsBuilt()
{
    service_->reply("GET", "/api/rooms", 200, QByteArray("[]"));
    token_ = QStringLiteral("first");
    call(ServiceRequest::get("/api/rooms"));
    token_ = QStringLiteral("second");
    call(ServiceRequest::get("/api/rooms"));
    const QList<RecordedRequest> seen = service_->requests("GET", "/api/rooms");
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].header("authorization"), QByteArray("Bearer first"));
    QCOMPARE(seen[1].header("authorization"), QByteArray("Bearer second"));
}

void TestServiceClient::jsonBodyKeepsKeyOrder()
{
    service_->reply("POST", "/api/hotel-login", 200, QByteArray(R"({"status":1})"));
    Json body = Json::object();
    body["email"] = "front desk ";
    body["password"] = toJsonText(QStringLiteral("p\u00e4ss\"word"));
    body["_method"] = "put";
    body["nested"] = {{"z", 1}, {"a", 2.5}};

    // A JSON body always says so, whatever the header set.
    for (HeaderSet set : {HeaderSet::Json, HeaderSet::Token}) {
        const ServiceReply reply = call(ServiceRequest::post("/api/hotel-login", body, set));
        QVERIFY(reply.ok());
        const RecordedRequest r = service_->lastRequest();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.body,
            QByteArray("{\"email\":\"front desk \",\"password\":\"p\xc3\xa4ss\\\"word\","
                       "\"_method\":\"put\",\"nested\":{\"z\":1,\"a\":2.5}}"));
        QCOMPARE(r.header("content-type"), QByteArray("application/json"));
        QCOMPARE(r.header("content-length"), QByteArray::number(r.body.size()));
    }
}

void TestServiceClient::formBody()
{
    service_->reply("POST", "/api/food-types", 200, QByteArray("{}"));
    const FieldList fields {{"name", "Rice & Curry"}, {"_method", "put"}, {"item_id[0]", "1"},
        {"note", "a=b+c \u00e9"}};
    call(ServiceRequest::post("/api/food-types", FormBody {fields}));
    const RecordedRequest r = service_->lastRequest();
    QVERIFY(r.header("content-type").startsWith("application/x-www-form-urlencoded"));
    QCOMPARE(r.formFields(), fields);
    QCOMPARE(r.body,
        QByteArray("name=Rice+%26+Curry&_method=put&item_id%5B0%5D=1&note=a%3Db%2Bc+%C3%A9"));
}

void TestServiceClient::postWithoutBody()
{
    // Sign-out: a POST with the Authorization header alone and an empty body; no content type is
    // made up for it.
    service_->reply("POST", "/api/hotel-logout", 200, QByteArray(R"({"message":"Logged out"})"));
    QVERIFY(call(ServiceRequest::post("/api/hotel-logout", {}, HeaderSet::AuthOnly)).ok());
    const RecordedRequest r = service_->lastRequest();
    QCOMPARE(r.method, QByteArray("POST"));
    QVERIFY(r.body.isEmpty());
    QVERIFY(!r.hasHeader("content-type"));
    QVERIFY(!r.hasHeader("accept"));
    QCOMPARE(r.header("authorization"), QByteArray("Bearer 7|tokenABCDEF123"));
}

void TestServiceClient::multipartTextFieldsThenFiles()
{
    service_->reply("POST", "/api/rooms/9", 200, QByteArray(R"({"message":"Room Updated"})"));

    // Binary content with line breaks and what looks like a boundary, and a file large enough
    // to be streamed in many pieces.
    const QByteArray photo
        = QByteArray("\x89PNG\r\n\x1a\n--boundary\r\n\0\xff", 20) + QByteArray(3 << 20, 'x');
    const QByteArray notes = "line one\r\nline two\n";
    const QString photoPath = writeFile("sea view.png", photo);
    const QString oddPath = writeFile("we\"ird\nname.txt", notes);

    MultipartBody body;
    body.files = {{"photo[0]", photoPath}, {"photo[1]", oddPath}};
    body.fields = {{"number", "101"}, {"description", "Caf\u00e9\r\nview"}, {"_method", "put"},
        {"video[0]", ""}, {"quo\"te", "x"}};

    const ServiceReply reply
        = call(ServiceRequest::post("/api/rooms/9", body, HeaderSet::TokenMultipart));
    QVERIFY(reply.ok());
    const RecordedRequest r = service_->lastRequest();

    // One content type: the multipart one with its boundary.
    const QByteArray type = r.header("content-type");
    QVERIFY2(type.startsWith("multipart/form-data; boundary="), type.constData());
    QCOMPARE(http::boundaryOf(type).isEmpty(), false);
    int contentTypes = 0;
    for (const auto &h : r.headers)
        contentTypes += h.first.toLower() == "content-type";
    QCOMPARE(contentTypes, 1);
    QCOMPARE(r.header("authorization"), QByteArray("Bearer 7|tokenABCDEF123"));

    // Text fields first, in order; then the files, in order.
    QCOMPARE(r.partNames(),
        (QList<QByteArray> {
            "number", "description", "_method", "video[0]", "quo%22te", "photo[0]", "photo[1]"}));
    QCOMPARE(r.parts[1].text(), QStringLiteral("Caf\u00e9\r\nview"));
    QCOMPARE(r.parts[3].data, QByteArray());
    for (int i = 0; i < 5; ++i)
        QVERIFY(!r.parts[i].hasFilename);

    const MultipartPart *p0 = r.part("photo[0]");
    QVERIFY(p0 && p0->hasFilename);
    QCOMPARE(p0->filename, QByteArray("sea view.png")); // the base name, not the path
    QCOMPARE(p0->contentType, QByteArray("application/octet-stream"));
    QCOMPARE(p0->data.size(), photo.size());
    QVERIFY(p0->data == photo);

    const MultipartPart *p1 = r.part("photo[1]");
    QVERIFY(p1);
    QCOMPARE(p1->filename, QByteArray("we%22ird%0Aname.txt")); // quote and line break escaped
    QCOMPARE(p1->contentType, QByteArray("application/octet-stream"));
    QCOMPARE(p1->data, notes);
}

void TestServiceClient::multipartUnreadableFile()
{
    service_->reply("POST", "/api/rooms", 200, QByteArray("{}"));
    MultipartBody body;
    body.fields = {{"number", "1"}};
    body.files = {{"display_photo", files_->filePath("gone.jpg")}};
    const ServiceReply reply = call(ServiceRequest::post("/api/rooms", body));
    QVERIFY(reply.networkError);
    QCOMPARE(reply.status, 0);
    QVERIFY(reply.errorString.contains("gone.jpg"));
    QVERIFY(!reply.ok());
    QVERIFY(reply.unsent);
    QCOMPARE(service_->requestCount(), 0); // nothing half-sent
}

void TestServiceClient::getWithMultipartBody()
{
    // Some lists are fetched as a GET carrying an empty multipart form: the body holds only the
    // closing boundary line, and the content type names that boundary.
    service_->reply("GET", "/api/combine-booking", 200, QByteArray("[]"));
    ServiceRequest request = ServiceRequest::get("/api/combine-booking");
    request.body = MultipartBody {};
    request.query = QStringLiteral("start_date=2024-5-1&end_date=2024-5-7");
    QVERIFY(call(request).ok());
    const RecordedRequest r = service_->lastRequest();
    QCOMPARE(r.method, QByteArray("GET"));
    QCOMPARE(r.queryItem("start_date"), QStringLiteral("2024-5-1"));
    const QByteArray boundary = http::boundaryOf(r.header("content-type"));
    QVERIFY(r.header("content-type").startsWith("multipart/form-data; boundary="));
    QVERIFY(!boundary.isEmpty());
    QCOMPARE(r.body, "--" + boundary + "--\r\n");
    QVERIFY(r.parts.isEmpty());

    // And with a field, a GET still carries it.
    request.body = MultipartBody {{{"page", "2"}}, {}};
    QVERIFY(call(request).ok());
    QCOMPARE(service_->lastRequest().method, QByteArray("GET"));
    QCOMPARE(service_->lastRequest().formFields(), (FieldList {{"page", "2"}}));
}

void TestServiceClient::queryPlacedAsItStands()
{
    service_->reply("GET", "/api/hotel-booking", 200, QByteArray("[]"));
    ServiceRequest request = ServiceRequest::get("/api/hotel-booking");
    request.query = QStringLiteral("start_date=2024-05-01 00:00:00.000&end_date=2024-5-7");
    QVERIFY(call(request).ok());
    const RecordedRequest r = service_->lastRequest();
    QCOMPARE(r.path, QStringLiteral("/api/hotel-booking"));
    QCOMPARE(r.rawQuery, QByteArray("start_date=2024-05-01%2000:00:00.000&end_date=2024-5-7"));
    QCOMPARE(r.queryItem("start_date"), QStringLiteral("2024-05-01 00:00:00.000"));
}

void TestServiceClient::repliesAsTheyCame_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");

    QTest::newRow("200") << 200 << QByteArray("application/json")
                         << QByteArray(R"({"message":"ok"})") << R"({"message":"ok"})";
    QTest::newRow("422 with errors") << 422 << QByteArray("application/json")
                                     << QByteArray(R"({"errors":{"name":["required"]}})")
                                     << R"({"errors":{"name":["required"]}})";
    QTest::newRow("201 is not success")
        << 201 << QByteArray("application/json") << QByteArray("{}") << "{}";
    QTest::newRow("500, not JSON")
        << 500 << QByteArray("text/html") << QByteArray("<h1>Error</h1>") << "<h1>Error</h1>";
    QTest::newRow("no charset: UTF-8")
        << 200 << QByteArray("text/plain") << QByteArray("caf\xc3\xa9") << "caf\u00e9";
    QTest::newRow("latin-1 charset") << 200 << QByteArray("text/plain; charset=ISO-8859-1")
                                     << QByteArray("caf\xe9") << "caf\u00e9";
    QTest::newRow("bare token") << 200 << QByteArray("text/html; charset=UTF-8")
                                << QByteArray("7|tokenABCDEF123") << "7|tokenABCDEF123";
    QTest::newRow("empty 404") << 404 << QByteArray() << QByteArray() << "";
    // Several read slices long, each byte told from its neighbours: a slice lost, doubled or
    // out of order shows.
    QByteArray lengthy(5 * (1 << 20) + 7, Qt::Uninitialized);
    for (qsizetype i = 0; i < lengthy.size(); ++i)
        lengthy[i] = char('a' + i % 23);
    QTest::newRow("long body, in order") << 200 << QByteArray("text/plain") << lengthy
                                         << QString::fromLatin1(lengthy);
}

void TestServiceClient::repliesAsTheyCame()
{
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    ReplyOptions options;
    options.contentType = contentType;
    service_->reply("GET", "/api/x", status, body, options);
    const ServiceReply reply = call(ServiceRequest::get("/api/x"));
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.ok(), status == 200);
    QVERIFY(!reply.networkError);
    QCOMPARE(reply.body, body);
    QCOMPARE(reply.bodyText(), text);
}

void TestServiceClient::noReplyEndsWithError_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<BodyKind>("body");
    QTest::addColumn<bool>("hang");
    QTest::addColumn<int>("received"); // how often the request reached the service

    QTest::newRow("service never answers") << QByteArray("POST") << BodyKind::Multipart << true << 1;
    QTest::newRow("dropped multipart POST") << QByteArray("POST") << BodyKind::Multipart << false << 1;
    QTest::newRow("dropped JSON POST") << QByteArray("POST") << BodyKind::Json << false << 1;
    QTest::newRow("dropped POST without a body (sign-out)")
        << QByteArray("POST") << BodyKind::None << false << 1;
    // The service may have deleted the record already: a second DELETE would answer 404 and
    // report a failure for a delete that happened.
    QTest::newRow("dropped DELETE") << QByteArray("DELETE") << BodyKind::None << false << 1;
    QTest::newRow("dropped PUT") << QByteArray("PUT") << BodyKind::Json << false << 1;
    // A GET changes nothing: Qt may send it once more on a fresh connection.
    QTest::newRow("dropped GET, sent once more") << QByteArray("GET") << BodyKind::None << false << 2;
}

void TestServiceClient::noReplyEndsWithError()
{
    QFETCH(QByteArray, method);
    QFETCH(BodyKind, body);
    QFETCH(bool, hang);
    QFETCH(int, received);
    // Short enough for the one hanging row to wait out, long enough for the kept-alive ping on a
    // loaded machine.
    ServiceClient::instance().setTimeout(2000);
    service_->reply("GET", "/api/ping", 200, Json {{"message", "pong"}});
    if (hang)
        service_->hang(method, "/api/banks/3");
    else
        service_->drop(method, "/api/banks/3");

    // A kept-alive connection first: a dropped request on it must still not be sent again.
    QVERIFY(call(ServiceRequest::get("/api/ping")).ok());

    ServiceRequest request = ServiceRequest::get("/api/banks/3");
    request.method = method;
    request.body = bodyOf(body);
    int calls = 0;
    ServiceReply result;
    QObject context;
    ServiceClient::instance().send(request, &context, [&](const ServiceReply &r) {
        result = r;
        ++calls;
    });
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 20000);
    QVERIFY(result.networkError);
    QCOMPARE(result.status, 0);
    QVERIFY(!result.ok());
    QVERIFY(!result.errorString.isEmpty());
    // The service has the request: whether it carried it out is not known.
    QVERIFY(!result.unsent);

    // Once only: a later request completes and the first callback has not run again; and the
    // service, which may have carried the request out already, got it once (no second bank).
    QVERIFY(call(ServiceRequest::get("/api/ping")).ok());
    QCOMPARE(calls, 1);
    QCOMPARE(service_->requests(method, "/api/banks/3").size(), received);
}

void TestServiceClient::hostileRepliesAreCut_data()
{
    QTest::addColumn<ReplyOptions>("options");
    QTest::addColumn<int>("bodySize"); // of the reply
    QTest::addColumn<int>("uploadSize"); // of the request: 0 for a GET
    QTest::addColumn<QString>("error"); // empty: the reply arrives whole

    // The limits of these cases: 1 MiB, 2 s, uploads 256 KiB/s more (see below). The deadline
    // leaves a loaded machine time to carry 1 MiB; the late answer comes well after it.
    ReplyOptions endless;
    endless.endless = true;
    ReplyOptions drip;
    drip.dripMs = 20;
    ReplyOptions late;
    late.delayMs = 5000;
    QTest::newRow("endless body") << endless << 0 << 0 << "larger than 1048576 bytes";
    QTest::newRow("announced body over the cap")
        << ReplyOptions() << (1 << 20) + 1 << 0 << "larger than 1048576 bytes";
    QTest::newRow("body at the cap arrives whole") << ReplyOptions() << (1 << 20) << 0 << "";
    // Each byte resets the transfer timeout; the deadline still ends it.
    QTest::newRow("one byte at a time") << drip << 1000 << 0 << "no complete reply within 2 s";
    QTest::newRow("answer after the deadline") << late << 10 << 0 << "no complete reply within 2 s";
    // 2 MiB at 128 KiB/s: 16 s more, so the same late answer is in time, with room for a slow
    // upload on a loaded machine.
    QTest::newRow("upload gets more time by its size") << late << 10 << (2 << 20) << "";
}

void TestServiceClient::hostileRepliesAreCut()
{
    QFETCH(ReplyOptions, options);
    QFETCH(int, bodySize);
    QFETCH(int, uploadSize);
    QFETCH(QString, error);
    ServiceClient::instance().setLimits({.maxReplyBytes = 1 << 20,
        .deadlineMs = 2000,
        .uploadBytesPerSecond = 128 << 10});
    const QByteArray body(bodySize, 'x');
    ServiceRequest request = ServiceRequest::get("/api/rooms");
    if (uploadSize > 0) {
        request = ServiceRequest::post("/api/rooms",
            MultipartBody {{}, {{"photo", writeFile("big.jpg", QByteArray(uploadSize, 'p'))}}});
    }
    service_->reply(request.method, "/api/rooms", 200, body, options);

    const ServiceReply reply = call(request);
    if (error.isEmpty()) {
        QVERIFY2(reply.status == 200, qPrintable(reply.errorString));
        QVERIFY(reply.body == body);
    } else {
        QVERIFY(reply.networkError);
        QCOMPARE(reply.status, 0);
        QVERIFY(reply.body.isEmpty());
        QVERIFY2(reply.errorString.contains(error), qPrintable(reply.errorString));
    }
    // The client is not left behind: the next request is answered.
    service_->reply("GET", "/api/ping", 200, Json {{"message", "pong"}});
    QVERIFY(call(ServiceRequest::get("/api/ping")).ok());
}

void TestServiceClient::connectionRefused()
{
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close(); // nothing listens there now
    ServiceClient::instance().setBaseUrl(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
    const ServiceReply reply = call(ServiceRequest::get("/api/banks"));
    QVERIFY(reply.networkError);
    QCOMPARE(reply.status, 0);
    // Nothing reached the service: the request was surely not carried out.
    QVERIFY(reply.unsent);
}

void TestServiceClient::destroyedContextGetsNoCallback()
{
    ReplyOptions slow;
    slow.delayMs = 100;
    service_->reply("GET", "/api/banks", 200, QByteArray("[]"), slow);

    QSignalSpy finished(
        qobject_cast<QNetworkAccessManager *>(ServiceClient::instance().networkManager()),
        &QNetworkAccessManager::finished);
    int calls = 0;
    auto *page = new QObject;
    ServiceClient::instance().send(
        ServiceRequest::get("/api/banks"), page, [&](const ServiceReply &) { ++calls; });
    QVERIFY(service_->waitForRequests(1));
    delete page;
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QCoreApplication::processEvents();
    QCOMPARE(calls, 0);

    // The same for a request that fails before it is sent.
    auto *page2 = new QObject;
    MultipartBody body;
    body.files = {{"logo", files_->filePath("missing.png")}};
    ServiceClient::instance().send(ServiceRequest::post("/api/hotel-logo", body), page2,
        [&](const ServiceReply &) { ++calls; });
    delete page2;
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(calls, 0);

    // A null context binds the callback to the client: it always runs.
    ServiceClient::instance().send(
        ServiceRequest::get("/api/banks"), nullptr, [&](const ServiceReply &) { ++calls; });
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 20000);
}

void TestServiceClient::callbackRunsAfterSendReturns()
{
    // Even a request that fails at once answers later, never from inside send().
    bool returned = false;
    bool calledBeforeReturn = false;
    int calls = 0;
    QObject context;
    MultipartBody body;
    body.files = {{"logo", files_->filePath("missing.png")}};
    ServiceClient::instance().send(
        ServiceRequest::post("/api/hotel-logo", body), &context, [&](const ServiceReply &) {
            calledBeforeReturn = !returned;
            ++calls;
        });
    returned = true;
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 20000);
    QVERIFY(!calledBeforeReturn);
}

void TestServiceClient::redirectsOnlyToSameOrigin()
{
    TestService elsewhere; // another origin (another port)
    QVERIFY(elsewhere.isListening());
    elsewhere.reply("GET", "/api/steal", 200, QByteArray("{}"));

    ReplyOptions toSame;
    toSame.headers = {{"Location", "/api/moved"}};
    service_->reply("GET", "/api/old", 302, QByteArray(), toSame);
    service_->reply("GET", "/api/moved", 200, QByteArray(R"({"message":"here"})"));
    const ServiceReply same = call(ServiceRequest::get("/api/old"));
    QCOMPARE(same.status, 200);
    QCOMPARE(same.body, QByteArray(R"({"message":"here"})"));
    QCOMPARE(service_->lastRequest().path, QStringLiteral("/api/moved"));
    QCOMPARE(
        service_->lastRequest().header("authorization"), QByteArray("Bearer 7|tokenABCDEF123"));

    ReplyOptions toOther;
    toOther.headers = {{"Location", elsewhere.url().toString().toUtf8() + "/api/steal"}};
    service_->reply("GET", "/api/away", 302, QByteArray(), toOther);
    const ServiceReply away = call(ServiceRequest::get("/api/away"));
    QVERIFY(!away.ok());
    QCOMPARE(elsewhere.requestCount(), 0); // the token never went there
}

void TestServiceClient::postRedirects_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<BodyKind>("body");
    QTest::addColumn<bool>("sameOrigin");
    QTest::addColumn<bool>("targetDrops");
    QTest::addColumn<QByteArray>("followedAs"); // the method that reaches the new address

    QTest::newRow("307, JSON (sign-in)") << 307 << BodyKind::Json << true << false << QByteArray("POST");
    QTest::newRow("308, multipart with a file")
        << 308 << BodyKind::Multipart << true << false << QByteArray("POST");
    QTest::newRow("307, then the connection drops")
        << 307 << BodyKind::Json << true << true << QByteArray("POST");
    QTest::newRow("303 goes on as a GET") << 303 << BodyKind::Json << true << false << QByteArray("GET");
    QTest::newRow("307 to another origin")
        << 307 << BodyKind::Json << false << false << QByteArray("POST");
}

void TestServiceClient::postRedirects()
{
    QFETCH(int, status);
    QFETCH(BodyKind, body);
    QFETCH(bool, sameOrigin);
    QFETCH(bool, targetDrops);
    QFETCH(QByteArray, followedAs);
    ServiceClient::instance().setTimeout(5000); // a guard: nothing here hangs
    TestService elsewhere;
    QVERIFY(elsewhere.isListening());
    TestService &target = sameOrigin ? *service_ : elsewhere;
    if (targetDrops)
        target.drop(followedAs, "/api/v2/hotel-login");
    else
        target.reply(followedAs, "/api/v2/hotel-login", 200, R"({"status":1})");
    ReplyOptions moved;
    moved.headers = {{"Location",
        (sameOrigin ? QByteArray() : elsewhere.url().toEncoded()) + "/api/v2/hotel-login"}};
    service_->reply("POST", "/api/hotel-login", status, QByteArray(), moved);

    const ServiceReply reply = call(ServiceRequest::post("/api/hotel-login", bodyOf(body)));
    const QList<RecordedRequest> first = service_->requests("POST", "/api/hotel-login");
    QCOMPARE(first.size(), 1);
    const QList<RecordedRequest> followed = target.requests(followedAs, "/api/v2/hotel-login");
    if (!sameOrigin) {
        QVERIFY(reply.networkError);
        QCOMPARE(elsewhere.requestCount(), 0); // neither the token nor the body went there
        return;
    }
    QCOMPARE(followed.size(), 1); // a drop after the redirect is not sent again either
    QCOMPARE(reply.networkError, targetDrops);
    QCOMPARE(reply.ok(), !targetDrops);
    QCOMPARE(followed[0].header("authorization"), QByteArray("Bearer 7|tokenABCDEF123"));
    if (followedAs == "GET") {
        QVERIFY(followed[0].body.isEmpty());
        return;
    }
    // The same body again (a multipart one with a boundary of its own), files read anew from
    // their start.
    QCOMPARE(followed[0].body.size(), first[0].body.size());
    QCOMPARE(followed[0].partNames(), first[0].partNames());
    for (qsizetype i = 0; i < first[0].parts.size(); ++i)
        QCOMPARE(followed[0].parts[i].data, first[0].parts[i].data);
    if (body == BodyKind::Json)
        QCOMPARE(followed[0].body, first[0].body);
}

void TestServiceClient::secretsNeverReachTheConsole()
{
    capturedMessages().clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    service_->reply("POST", "/api/hotel-login", 200,
        QByteArray(R"({"status":1,"token":"9|freshTOKEN999","hotel":"Bay"})"));
    service_->drop("GET", "/api/permissions");
    Json body = {{"email", "desk"}, {"password", "hunter2pass"}};
    const ServiceReply login
        = call(ServiceRequest::post("/api/hotel-login", body, HeaderSet::Json));
    ServiceClient::instance().setTimeout(5000); // a guard: the drop ends the call at once
    call(ServiceRequest::get("/api/permissions"));
    qInstallMessageHandler(previous);

    for (const QString &m : capturedMessages()) {
        QVERIFY2(!m.contains("7|tokenABCDEF123") && !m.contains("hunter2pass")
                && !m.contains("freshTOKEN999") && !m.contains("Bearer"),
            qPrintable(m));
    }
    // What a holder writes for a reply body: secrets masked, the current token too.
    const QString shown = consoleBody(login.body + QByteArray());
    QVERIFY(!shown.contains("freshTOKEN999"));
    QCOMPARE(consoleBody("token 7|tokenABCDEF123 expired"), QStringLiteral("token *** expired"));
}

void TestServiceClient::networkModuleLoadsFromProgramFolder()
{
    // The requests above went through it; here the load itself: from beside the program, once.
    const network::Module &loaded = network::module();
    QVERIFY2(loaded.factory, qPrintable(loaded.error));
    QCOMPARE(&network::module(), &loaded);
    QVERIFY(ServiceClient::instance().networkManager());
}

// The manager runs a thread of its own; a holder that ends its transport as the application
// object goes (the service client, the image loader) must end that thread too, or it outlives the
// application and can deliver an event while the process exits.
void TestServiceClient::transportEndsItsManager()
{
    QObject parent;
    std::unique_ptr<network::Transport> transport = network::newTransport(&parent);
    QVERIFY2(transport, qPrintable(network::module().error));
    QPointer<QObject> manager = transport->manager();
    QVERIFY(manager);
    QCOMPARE(manager->parent(), &parent);
    transport.reset();
    QVERIFY(manager.isNull());
}

void TestServiceClient::networkModuleThatCannotLoad_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason"); // a part of the error text

    QTest::newRow("missing")
        << QDir::tempPath() + QStringLiteral("/brinmoor-no-such-folder/libbrinmoor_network.so")
        << QStringLiteral("No such file");
    QTest::newRow("a program, not a library")
        << QCoreApplication::applicationFilePath()
        << QCoreApplication::applicationFilePath();
    QTest::newRow("no entry point")
        << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6")
        << QString::fromLatin1(network::kFactoryName);
    QTest::newRow("a bare name not loaded")
        << QStringLiteral("libbrinmoor_nothing.so") << QStringLiteral("is not loaded");
}

void TestServiceClient::networkModuleThatCannotLoad()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    const network::Module module = network::openModule(path);
    QVERIFY(!module.factory);
    QVERIFY2(module.error.contains(reason), qPrintable(module.error));
}

QTEST_GUILESS_MAIN(TestServiceClient)
#include "tst_serviceclient.moc"
