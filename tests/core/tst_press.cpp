// A press learns from the request layer how the changes sent under it ended: every request sent
// while it is current carries it, through redirects, reply callbacks and hand-over takes, so a
// chain of requests stays one press; a change's outcome is recorded as its reply arrives, also
// for a callback whose context has gone; look-ups tell it nothing; and the press ends once
// nothing tied to it waits.

#include "core/handover.h"
#include "core/press.h"
#include "core/serviceclient.h"

#include "support/testenv.h"
#include "support/testservice.h"
#include "workgate.h"

#include <QPointer>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(Press::Standing)

namespace presstest {

// "POST /api/ok": a request of that method and path. A method ending in "!" changes something
// whatever it is (a status set by a GET); one ending in "?" only looks something up (a price
// asked for by a POST). "/api/unreadable" sends a file that cannot be read: nothing goes out.
ServiceRequest requestOf(const QString &line)
{
    QString method = line.section(QLatin1Char(' '), 0, 0);
    const QString path = line.section(QLatin1Char(' '), 1);
    ServiceRequest request;
    if (method.endsWith(QLatin1Char('!')))
        request.purpose = ServiceRequest::Purpose::Change;
    else if (method.endsWith(QLatin1Char('?')))
        request.purpose = ServiceRequest::Purpose::Lookup;
    if (request.purpose != ServiceRequest::Purpose::ByMethod)
        method.chop(1);
    request.method = method.toLatin1();
    request.path = path;
    if (path == QLatin1String("/api/unreadable"))
        request.body = MultipartBody {{}, {FilePart {"photo", "/nonexistent/brinmoor/photo.png"}}};
    else if (request.method != "GET")
        request.body = Json {{"name", "Gold"}};
    return request;
}

} // namespace presstest

class TestPress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void aPressLearnsHowItsChangesEnded_data();
    void aPressLearnsHowItsChangesEnded();
    void aChangeWaitsForItsReplyAndNotForTheLoadsAfterIt();
    void aChainStaysOnePress_data();
    void aChainStaysOnePress();
    void aGoneContextStillEndsThePress_data();
    void aGoneContextStillEndsThePress();
    void aPressIsCurrentForItsTurnOnly();

private:
    void send(const QString &line, QObject *context, std::function<void()> then = {});

    std::unique_ptr<TestService> service_;
    int answered_ = 0;
};

void TestPress::initTestCase()
{
    testenv::useFreshHome();
}

void TestPress::init()
{
    service_ = std::make_unique<TestService>();
    QVERIFY(service_->isListening());
    service_->pointClientHere();
    ServiceClient::instance().setTimeout(5000); // a guard: nothing here hangs
    answered_ = 0;
    for (const QByteArray method : {"GET", "POST", "DELETE"}) {
        service_->reply(method, "/api/ok", 200, R"({"message":"Saved"})");
        service_->reply(method, "/api/refused", 422, R"({"errors":"Refused"})");
    }
    service_->reply("POST", "/api/created", 201, R"({"message":"Created"})");
    service_->drop("POST", "/api/dropped");
    const auto moved = [](const QByteArray &to) {
        ReplyOptions options;
        options.headers = {{"Location", to}};
        return options;
    };
    service_->reply("POST", "/api/moved", 307, QByteArray(), moved("/api/ok"));
    service_->reply("POST", "/api/seen-other", 303, QByteArray(), moved("/api/refused"));
    // Another origin (another port): never followed.
    service_->reply("POST", "/api/away", 307, QByteArray(), moved("http://127.0.0.1:1/api/ok"));
}

void TestPress::cleanup()
{
    service_.reset();
}

void TestPress::send(const QString &line, QObject *context, std::function<void()> then)
{
    ServiceClient::instance().send(
        presstest::requestOf(line), context, [this, then](const ServiceReply &) {
            ++answered_;
            if (then)
                then();
        });
}

void TestPress::aPressLearnsHowItsChangesEnded_data()
{
    QTest::addColumn<QStringList>("sent"); // under one press, in this order
    QTest::addColumn<Press::Standing>("standing");

    using S = Press::Standing;
    QTest::newRow("nothing sent") << QStringList {} << S::NothingSent;
    QTest::newRow("loads only, one refused")
        << QStringList {"GET /api/ok", "GET /api/refused"} << S::NothingSent;
    QTest::newRow("a save that succeeded") << QStringList {"POST /api/ok"} << S::Succeeded;
    QTest::newRow("a delete that succeeded") << QStringList {"DELETE /api/ok"} << S::Succeeded;
    QTest::newRow("a save and its reload")
        << QStringList {"POST /api/ok", "GET /api/ok"} << S::Succeeded;
    QTest::newRow("a save, and a load refused")
        << QStringList {"POST /api/ok", "GET /api/refused"} << S::Succeeded;
    QTest::newRow("two saves that succeeded")
        << QStringList {"POST /api/ok", "DELETE /api/ok"} << S::Succeeded;
    QTest::newRow("a save refused") << QStringList {"POST /api/refused"} << S::Refused;
    QTest::newRow("one of two saves refused")
        << QStringList {"POST /api/ok", "DELETE /api/refused"} << S::Refused;
    QTest::newRow("the first of two saves refused")
        << QStringList {"DELETE /api/refused", "POST /api/ok"} << S::Refused;
    QTest::newRow("a save answered 201, not 200")
        << QStringList {"POST /api/created"} << S::Refused;
    QTest::newRow("a save without a reply") << QStringList {"POST /api/dropped"} << S::Refused;
    QTest::newRow("a save that could not be sent")
        << QStringList {"POST /api/unreadable"} << S::Refused;
    QTest::newRow("a status set by a GET, refused")
        << QStringList {"GET! /api/refused"} << S::Refused;
    QTest::newRow("a status set by a GET") << QStringList {"GET! /api/ok"} << S::Succeeded;
    QTest::newRow("a price looked up by a POST, refused")
        << QStringList {"POST? /api/refused"} << S::NothingSent;
    QTest::newRow("a save redirected (307) to where it succeeds")
        << QStringList {"POST /api/moved"} << S::Succeeded;
    QTest::newRow("a save redirected (303) to a load refused")
        << QStringList {"POST /api/seen-other"} << S::Refused;
    QTest::newRow("a save redirected to another origin")
        << QStringList {"POST /api/away"} << S::Refused;
}

void TestPress::aPressLearnsHowItsChangesEnded()
{
    QFETCH(QStringList, sent);
    QFETCH(Press::Standing, standing);

    QObject context;
    std::shared_ptr<Press> press = Press::make();
    const std::shared_ptr<const Press::Tally> tally = press->tally();
    {
        const Press::Scope pressing(press);
        for (const QString &line : std::as_const(sent))
            send(line, &context);
    }
    press.reset();
    QTRY_COMPARE(answered_, sent.size());
    // Nothing waits any more: the press has ended, with how its changes ended.
    QTRY_VERIFY(tally->ended());
    QCOMPARE(tally->standing(), standing);
}

// A save's success is known as its reply arrives: the reload that follows keeps the press going,
// but does not hold back what the owner learns.
void TestPress::aChangeWaitsForItsReplyAndNotForTheLoadsAfterIt()
{
    service_->reply(
        "POST", "/api/held", 200, R"({"message":"Saved"})", ReplyOptions {.held = true});
    service_->reply("GET", "/api/held", 200, "[]", ReplyOptions {.held = true});
    QObject context;
    std::shared_ptr<Press> press = Press::make();
    const std::shared_ptr<const Press::Tally> tally = press->tally();
    {
        const Press::Scope pressing(press);
        send(QStringLiteral("POST /api/held"), &context,
            [this, &context] { send(QStringLiteral("GET /api/held"), &context); });
    }
    press.reset();
    QVERIFY(service_->waitForRequests("POST", "/api/held", 1));
    QCOMPARE(tally->standing(), Press::Standing::Waiting);

    QCOMPARE(service_->release("POST", "/api/held"), 1);
    QVERIFY(service_->waitForRequests("GET", "/api/held", 1));
    QCOMPARE(tally->standing(), Press::Standing::Succeeded);
    QVERIFY(!tally->ended()); // the reload is still the press's

    QCOMPARE(service_->release("GET", "/api/held"), 1);
    QTRY_VERIFY(tally->ended());
    QCOMPARE(tally->standing(), Press::Standing::Succeeded);
}

void TestPress::aChainStaysOnePress_data()
{
    QTest::addColumn<QString>("chain");
    QTest::addColumn<Press::Standing>("standing");

    using S = Press::Standing;
    // The last link is a save the service refuses: the press hears of it only if it is tied.
    QTest::newRow("a load whose answer sends the save") << "callback" << S::Refused;
    QTest::newRow("a save whose success sends the next") << "save, then save" << S::Refused;
    QTest::newRow("an answer decoded off the UI thread, then the save")
        << "callback, take" << S::Refused;
    QTest::newRow("a take queued behind another take of its holder")
        << "callback, queued take" << S::Refused;
    QTest::newRow("a redirect, then the save in its callback")
        << "redirect, callback" << S::Refused;
    // A reply of a request sent under no press, arriving while another press is current (a
    // nested turn of the event loop), is not that press's.
    QTest::newRow("the callback of a request of no press") << "untied callback" << S::NothingSent;
}

void TestPress::aChainStaysOnePress()
{
    QFETCH(QString, chain);
    QFETCH(Press::Standing, standing);

    QObject context;
    WorkGate gate;
    std::shared_ptr<Press> press = Press::make();
    const std::shared_ptr<const Press::Tally> tally = press->tally();
    int saves = 0;
    const auto save
        = [&] { send(QStringLiteral("POST /api/refused"), &context, [&] { ++saves; }); };
    const auto decodeThenSave
        = [&] { handover::run(&context, gate.work(1), [&](int) { save(); }); };

    if (chain == "untied callback") {
        send(QStringLiteral("GET /api/ok"), &context, save);
        const Press::Scope pressing(press);
        QTRY_COMPARE(saves, 1);
    } else {
        const Press::Scope pressing(press);
        if (chain == "callback") {
            send(QStringLiteral("GET /api/ok"), &context, save);
        } else if (chain == "save, then save") {
            send(QStringLiteral("POST /api/ok"), &context, save);
        } else if (chain == "callback, take") {
            gate.open();
            send(QStringLiteral("GET /api/ok"), &context, decodeThenSave);
        } else if (chain == "callback, queued take") {
            // The holder's line is busy with a work of no press when the answer comes.
            send(QStringLiteral("GET /api/ok"), &context, decodeThenSave);
        } else if (chain == "redirect, callback") {
            send(QStringLiteral("POST /api/moved"), &context, save);
        }
    }
    if (chain == "callback, queued take") {
        {
            const Press::Scope none(nullptr);
            handover::run(&context, gate.work(0), [](int) {});
        }
        QTRY_COMPARE(answered_, 1);
        gate.open();
    }
    press.reset();
    QTRY_COMPARE(saves, 1);
    QTRY_VERIFY(tally->ended());
    QCOMPARE(tally->standing(), standing);
}

void TestPress::aGoneContextStillEndsThePress_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<Press::Standing>("standing");

    using S = Press::Standing;
    QTest::newRow("a save answered after its context went") << "POST /api/ok" << S::Succeeded;
    QTest::newRow("a save refused after its context went") << "POST /api/refused" << S::Refused;
    QTest::newRow("a save that could not be sent, its context gone before the callback")
        << "POST /api/unreadable" << S::Refused;
    QTest::newRow("a redirect answered after its context went") << "POST /api/moved" << S::Refused;
    QTest::newRow("a load answered after its context went") << "GET /api/ok" << S::NothingSent;
    QTest::newRow("a take of a context that went") << "take" << S::NothingSent;
}

void TestPress::aGoneContextStillEndsThePress()
{
    QFETCH(QString, sent);
    QFETCH(Press::Standing, standing);

    const QString path = sent.section(QLatin1Char(' '), 1);
    if (path != QLatin1String("/api/unreadable") && sent != QLatin1String("take")) {
        const QByteArray method = sent.section(QLatin1Char(' '), 0, 0).toLatin1();
        const int status = path == QLatin1String("/api/refused") ? 422
            : path == QLatin1String("/api/moved")                ? 307
                                                                 : 200;
        ReplyOptions held {.held = true};
        if (status == 307)
            held.headers = {{"Location", "/api/ok"}};
        service_->reply(method, path, status, R"({"message":"Saved"})", held);
    }

    auto context = std::make_unique<QObject>();
    WorkGate gate;
    bool taken = false;
    std::shared_ptr<Press> press = Press::make();
    const std::shared_ptr<const Press::Tally> tally = press->tally();
    {
        const Press::Scope pressing(press);
        if (sent == "take") {
            handover::run(context.get(), gate.work(1), [&taken](int) { taken = true; });
        } else {
            send(sent, context.get());
        }
    }
    press.reset();
    if (sent != "take" && path != QLatin1String("/api/unreadable"))
        QVERIFY(service_->waitForRequests(1));
    context.reset();
    gate.open();
    service_->release();

    QTRY_VERIFY(tally->ended());
    QCOMPARE(tally->standing(), standing);
    QCOMPARE(answered_, 0);
    QVERIFY(!taken);
    if (path == QLatin1String("/api/moved"))
        QCOMPARE(service_->requests("POST", "/api/ok").size(), 0); // not followed for nobody
}

// A press made current for the turn of its click ties what the click's handlers send, and no
// more: a send in a later turn belongs to no press.
void TestPress::aPressIsCurrentForItsTurnOnly()
{
    QObject context;
    std::shared_ptr<Press> press = Press::make();
    const std::shared_ptr<const Press::Tally> tally = press->tally();
    Press::makeCurrentForThisTurn(press);
    press.reset();
    QVERIFY(Press::current());
    send(QStringLiteral("POST /api/ok"), &context);
    QTRY_COMPARE(answered_, 1);
    QVERIFY(!Press::current());
    QTRY_VERIFY(tally->ended());
    QCOMPARE(tally->standing(), Press::Standing::Succeeded);

    send(QStringLiteral("POST /api/refused"), &context);
    QTRY_COMPARE(answered_, 2);
    QCOMPARE(tally->standing(), Press::Standing::Succeeded);
    QCOMPARE(tally->changes(), 1);
}

QTEST_MAIN(TestPress)
#include "tst_press.moc"
