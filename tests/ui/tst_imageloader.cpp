/*
 * Runs the image loader and the NetworkImage view that shows its results against a local HTTP
 * service, covering refused addresses, sharing and caching, failures, redirects and late replies.
 * Each test tells the service what to answer, starts a load, then lets the event loop run through
 * the QTRY macros until the callback or state change arrives. The loader is one shared instance,
 * so its cache is cleared and the service reset before each test. Checks made straight after a
 * load, before the event loop runs, tell immediate answers from later ones.
 */
#include "support/testenv.h"
#include "support/testservice.h"
#include "ui/imageloader.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

QByteArray pngBytes(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels. One solid colour also lets a test recognise the
    // picture from its pixel at (0, 0).
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to take the format from, so it is named here.
    image.save(&buffer, "PNG");
    return bytes;
}

ReplyOptions png()
{
    ReplyOptions options;
    options.contentType = "image/png";
    return options;
}

} // namespace

class TestImageLoader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        testenv::useFreshHome();
        service_ = std::make_unique<TestService>();
        // A failure here makes Qt Test skip the test functions, since none could reach the
        // service.
        QVERIFY(service_->isListening());
    }
    void init()
    {
        service_->reset();
        // A picture cached by an earlier test would be answered without a request and upset the
        // counts.
        ImageLoader::instance().clearCache();
    }

    void refusesOtherSchemes_data();
    void refusesOtherSchemes();
    void loadsWithoutTokenAndCaches();
    void failureShowsErrorIcon_data();
    void failureShowsErrorIcon();
    void redirectsOnlyToHttp();
    void goneContextIsNotCalled();
    void anEarlierAddressFinishingLateChangesNothing();

private:
    // A path starting with "/" replaces the whole path of the service's address and keeps its host
    // and port.
    QUrl address(const QString &path) const { return service_->url().resolved(QUrl(path)); }
    std::unique_ptr<TestService> service_;
};

void TestImageLoader::refusesOtherSchemes_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("file") << "file:///etc/hostname";
    QTest::newRow("ftp") << "ftp://127.0.0.1/logo.png";
    QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=";
    QTest::newRow("qrc") << "qrc:/images/profilepic.jpg";
    // The scheme is an accepted one here, so this row fails on the missing host alone.
    QTest::newRow("no host") << "http:///logo.png";
    QTest::newRow("relative") << "logo.png";
    QTest::newRow("empty") << "";
}

void TestImageLoader::refusesOtherSchemes()
{
    QFETCH(QString, url);
    QVERIFY(!ImageLoader::isAllowed(QUrl(url)));
    QObject context;
    int calls = 0;
    // Starts false, so only a callback given a null image can make the last check pass.
    bool gotNull = false;
    ImageLoader::instance().load(QUrl(url), &context, [&](const QImage &image) {
        ++calls;
        gotNull = image.isNull();
    });
    QCOMPARE(calls, 0); // answered later, as a load would be
    QTRY_COMPARE(calls, 1);
    QVERIFY(gotNull);
    QCOMPARE(service_->requestCount(), 0);
}

void TestImageLoader::loadsWithoutTokenAndCaches()
{
    service_->reply("GET", "/storage/logo.png", 200, pngBytes(QSize(8, 6), Qt::red), png());
    const QUrl url = address("/storage/logo.png");
    QObject context;
    QList<QImage> got;
    // Two callers at once share one request.
    ImageLoader::instance().load(url, &context, [&](const QImage &image) { got << image; });
    ImageLoader::instance().load(url, &context, [&](const QImage &image) { got << image; });
    // No event loop ran between the two calls, so the second was made while the first was still
    // unanswered.
    QTRY_COMPARE(got.size(), 2);
    QCOMPARE(got.at(0).size(), QSize(8, 6));
    QCOMPARE(got.at(0).pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(service_->requestCount(), 1);
    const RecordedRequest request = service_->lastRequest();
    QVERIFY(!request.hasHeader("authorization"));
    QVERIFY(!request.hasHeader("cookie"));

    // Cached: answered at once, no new request.
    ImageLoader::instance().load(url, &context, [&](const QImage &image) { got << image; });
    QCOMPARE(got.size(), 3);
    QCOMPARE(service_->requestCount(), 1);

    // The address is cached by now, so the state is Loaded as soon as the constructor returns.
    // Merely fitted into the box, an 8 by 6 picture would be about 50 by 38.
    NetworkImage picture(url.toString(), QSize(50, 50));
    QCOMPARE(picture.state(), NetworkImage::State::Loaded);
    QCOMPARE(picture.pixmap().size(), QSize(50, 50)); // cropped to fill
}

void TestImageLoader::failureShowsErrorIcon_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not found") << 404 << QByteArray("missing");
    // Status and content type both promise a picture, so only the bytes can show that it is none.
    QTest::newRow("not a picture") << 200 << QByteArray("<html>no</html>");
}

void TestImageLoader::failureShowsErrorIcon()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    service_->reply("GET", "/storage/broken.png", status, body, png());
    NetworkImage picture(address("/storage/broken.png").toString(), QSize(80, 80));
    // The reply cannot be handled before the event loop runs, so Loading is certain to be seen
    // here.
    QCOMPARE(picture.state(), NetworkImage::State::Loading);
    QTRY_COMPARE(picture.state(), NetworkImage::State::Failed);
    QVERIFY(!picture.pixmap().isNull()); // the error icon
    QVERIFY(ImageLoader::instance().hasFailed(address("/storage/broken.png")));

    NetworkImage refused(QStringLiteral("file:///etc/hostname"), QSize(20, 20));
    QTRY_COMPARE(refused.state(), NetworkImage::State::Failed);
}

void TestImageLoader::redirectsOnlyToHttp()
{
    ReplyOptions toFile;
    toFile.headers = {{"Location", "file:///etc/hostname"}};
    service_->reply("GET", "/to-file", 302, QByteArray(), toFile);
    ReplyOptions toPicture;
    toPicture.headers = {{"Location", address("/storage/moved.png").toEncoded()}};
    service_->reply("GET", "/to-picture", 302, QByteArray(), toPicture);
    service_->reply("GET", "/storage/moved.png", 200, pngBytes(QSize(4, 4), Qt::blue), png());

    QObject context;
    // Starts as a real 1 by 1 image, so that finding it null later proves the callback delivered a
    // null one.
    QImage fromFile(1, 1, QImage::Format_ARGB32);
    QImage moved;
    int calls = 0;
    ImageLoader::instance().load(address("/to-file"), &context, [&](const QImage &image) {
        fromFile = image;
        ++calls;
    });
    ImageLoader::instance().load(address("/to-picture"), &context, [&](const QImage &image) {
        moved = image;
        ++calls;
    });
    QTRY_COMPARE(calls, 2);
    QVERIFY(fromFile.isNull());
    QCOMPARE(moved.size(), QSize(4, 4));
}

void TestImageLoader::goneContextIsNotCalled()
{
    ReplyOptions slow = png();
    slow.delayMs = 100;
    service_->reply("GET", "/storage/slow.png", 200, pngBytes(QSize(2, 2), Qt::green), slow);
    auto context = std::make_unique<QObject>();
    bool called = false;
    // Waiting for this signal shows that the load did end. Without it, the check on the flag would
    // pass simply because no reply had come yet.
    QSignalSpy finished(&ImageLoader::instance(), &ImageLoader::finished);
    ImageLoader::instance().load(
        address("/storage/slow.png"), context.get(), [&](const QImage &) { called = true; });
    context.reset();
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(!called);
}

void TestImageLoader::anEarlierAddressFinishingLateChangesNothing()
{
    ReplyOptions held = png();
    held.held = true;
    service_->reply("GET", "/storage/old.png", 200, pngBytes(QSize(8, 8), Qt::red), held);
    service_->reply("GET", "/storage/new.png", 200, pngBytes(QSize(8, 8), Qt::blue), png());
    NetworkImage picture(address("/storage/old.png").toString(), QSize(8, 8));
    // The old request must have reached the service before the source changes, or there would be
    // no late reply to test.
    QVERIFY(service_->waitForRequests("GET", "/storage/old.png", 1));
    picture.setSource(address("/storage/new.png").toString(), QSize(8, 8));
    QTRY_COMPARE(picture.state(), NetworkImage::State::Loaded);
    QCOMPARE(picture.pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));

    // The picture of the address set first comes last and is not shown.
    QCOMPARE(service_->release(), 1);
    // Once the old picture is in the cache, its reply has been fully handled, so the blue pixel
    // below is checked after the moment red could have replaced it.
    QTRY_VERIFY(!ImageLoader::instance().cached(address("/storage/old.png")).isNull());
    QCOMPARE(picture.pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
}

// Pixmaps need a GUI application, which this macro creates. The moc include below it is needed
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestImageLoader)
#include "tst_imageloader.moc"
