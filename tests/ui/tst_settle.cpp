// What a test may count on once pagekit::settle has returned: every request the program started
// before has reached the service, whatever body it carries, while the service may still hold
// its answer back; and every reply that came has reached its holder.
#include "core/handover.h"
#include "core/serviceclient.h"
#include "support/pagekit.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace settlecases {

const QString token = QStringLiteral("tok-settle-5c1b");

} // namespace settlecases

class TestSettle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { pagekit::setUpProgram(); }
    void init() { kit_ = std::make_unique<pagekit::Kit>(settlecases::token); }
    void cleanup() { kit_.reset(); }

    void earlierRequestsHaveArrived_data();
    void earlierRequestsHaveArrived();
    void aDecodedReplyHasReachedItsHolder();

private:
    std::unique_ptr<pagekit::Kit> kit_;
};

void TestSettle::earlierRequestsHaveArrived_data()
{
    QTest::addColumn<QString>("body"); // "none" (a GET), "empty" (a delete), "fields", "file"
    QTest::addColumn<bool>("held"); // the service holds the answer until the test lets it go

    QTest::newRow("a load") << "none" << false;
    QTest::newRow("a delete") << "empty" << false;
    QTest::newRow("a form's fields") << "fields" << false;
    QTest::newRow("a large file") << "file" << false;
    QTest::newRow("a form's fields, answer held") << "fields" << true;
    QTest::newRow("a large file, answer held") << "file" << true;
}

void TestSettle::earlierRequestsHaveArrived()
{
    QFETCH(QString, body);
    QFETCH(bool, held);

    TestService &service = *kit_->service;
    const QString path = QStringLiteral("/api/records/4");
    ServiceRequest request = ServiceRequest::get(path);
    QTemporaryDir dir;
    const QByteArray file(3 << 20, 'p');
    if (body == "empty") {
        request = ServiceRequest::del(path);
    } else if (body != "none") {
        MultipartBody parts {{{"name", "Axio"}, {"remark", "Guest"}, {"paid", "40"}}, {}};
        if (body == "file")
            parts.files.append({"photo", pagekit::writeFile(dir, "photo.jpg", file)});
        request = ServiceRequest::post(path, parts);
    }
    service.reply(request.method, path, 200, QByteArray(R"({"message":"ok"})"),
        held ? pagekit::heldReply() : ReplyOptions {});

    bool answered = false;
    QObject context;
    ServiceClient::instance().send(
        request, &context, [&answered](const ServiceReply &) { answered = true; });
    pagekit::settle(service);

    const QList<RecordedRequest> arrived = service.requests(request.method, path);
    QCOMPARE(arrived.size(), 1);
    if (body == "file") {
        const MultipartPart *photo = arrived.first().part("photo");
        QVERIFY(photo);
        QCOMPARE(photo->data.size(), file.size());
    }
    if (held) {
        QVERIFY(!answered);
        QCOMPARE(service.release(), 1);
    }
    QTRY_VERIFY(answered);
}

// A reply is decoded off the UI thread and taken by its holder when that report comes back; on a
// loaded machine that comes well after the service's answer, and a page opened in between was
// built from what the holder had before.
void TestSettle::aDecodedReplyHasReachedItsHolder()
{
    QObject holder;
    int taken = 0;
    handover::run(
        &holder,
        [] {
            QThread::msleep(300); // a slow decoding
            return 7;
        },
        [&taken](int value) { taken = value; });
    pagekit::settle(*kit_->service);
    QCOMPARE(taken, 7);
}

QTEST_MAIN(TestSettle)
#include "tst_settle.moc"
