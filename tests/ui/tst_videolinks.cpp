// The video pieces shared by the forms that add videos: the id of a typed link, the link fields,
// and the thumbnail address of a video.

#include "support/consolecapture.h"
#include "support/testenv.h"
#include "ui/videolinks.h"

#include <QLineEdit>
#include <QLoggingCategory>
#include <QTest>
#include <QToolButton>

namespace {
// Looks for the text inside each captured line, so a text split over two lines is not found, and
// only lines logged since the last init() count.
bool consoleHas(const QString &text)
{
    for (const QString &line : testenv::consoleLines()) {
        if (line.contains(text))
            return true;
    }
    return false;
}
} // namespace

class TestVideoLinks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        testenv::useFreshHome();
        // Logging rules can switch a category's debug level off, and a message dropped there would
        // not reach the capture.
        QLoggingCategory::setFilterRules(QStringLiteral("brinmoor.console.debug=true"));
        testenv::captureConsole();
    }
    // Runs before each test function and each data row, so a line left by an earlier test cannot
    // satisfy consoleHas().
    void init() { testenv::consoleLines().clear(); }

    void videoId_data();
    void videoId();
    void linkFieldsStopAtFive();
    void clearLinksKeepsTheCount();
    void thumbnailUrl_data();
    void thumbnailUrl();
};

void TestVideoLinks::videoId_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("id");
    QTest::newRow("watch link") << "https://www.youtube.com/watch?v=abc123"
                                << "abc123";
    QTest::newRow("bare id") << "abc123"
                             << "abc123";
    // The cut comes after the last "v=": "x?v=a1&v=b2" gives "b2", not "a1&v=b2".
    QTest::newRow("last v= wins") << "x?v=a1&v=b2"
                                  << "b2";
    QTest::newRow("nothing else cut off") << "watch?v=abc&t=5"
                                          << "abc&t=5";
    // With nothing after the marker the id is empty; the typed text is not used as a bare id.
    QTest::newRow("ends with v=") << "abcv="
                                  << "";
    QTest::newRow("empty field") << ""
                                 << "";
}

void TestVideoLinks::videoId()
{
    QFETCH(QString, link);
    QFETCH(QString, id);
    QCOMPARE(videoIdOf(link), id);
}

void TestVideoLinks::linkFieldsStopAtFive()
{
    VideoLinks links({QStringLiteral("Video"), QStringLiteral("Video Link")});
    QCOMPARE(links.linkCount(), 1);
    // One field is there from the start, so four clicks reach the limit: 1 + 4 = 5.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(links.plusButton(), Qt::LeftButton);
    QCOMPARE(links.linkCount(), 5);
    // Checked before the sixth click, so the message found later can come only from the click that
    // was refused.
    QVERIFY(!consoleHas("not allow"));
    QTest::mouseClick(links.plusButton(), Qt::LeftButton);
    QCOMPARE(links.linkCount(), 5);
    QTRY_VERIFY(consoleHas("not allow"));
    for (QLineEdit *edit : links.linkFields())
        QCOMPARE(edit->placeholderText(), "Video Link");
    // An empty field still gives an entry, so the list has five empty ids rather than none.
    QCOMPARE(links.videoIds(), QStringList(5, QString()));
}

void TestVideoLinks::thumbnailUrl_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("url");

    const QString yt = "https://img.youtube.com/vi/";
    QTest::newRow("plain id") << yt << "abc123"
                              << "https://img.youtube.com/vi/abc123/maxresdefault.jpg";
    // The separators are escaped ("/" becomes %2F, "?" %3F, "#" %23, "%" %25), which keeps the
    // whole id within one path segment.
    QTest::newRow("id with path and query characters")
        << yt << "a/b?c#d%"
        << "https://img.youtube.com/vi/a%2Fb%3Fc%23d%25/maxresdefault.jpg";
    // Percent-encoding leaves dots as they are, and ".." as a segment means the parent folder, so
    // such an id gives an empty address.
    QTest::newRow("dots cannot climb") << yt << ".."
                                       << "";
    QTest::newRow("one dot") << yt << "."
                             << "";
    QTest::newRow("dots inside") << yt << "a..b"
                                 << "https://img.youtube.com/vi/a..b/maxresdefault.jpg";
    QTest::newRow("rest of a watch link")
        << yt << "abc&t=5"
        << "https://img.youtube.com/vi/abc%26t%3D5/maxresdefault.jpg";
    QTest::newRow("empty id") << yt << ""
                              << "";
    QTest::newRow("http base goes over https") << "http://img.example/vi/"
                                               << "abc"
                                               << "https://img.example/vi/abc/maxresdefault.jpg";
    QTest::newRow("base without slash") << "https://img.example/vi"
                                        << "abc"
                                        << "https://img.example/vi/abc/maxresdefault.jpg";
    QTest::newRow("not http") << "file:///etc/"
                              << "abc"
                              << "";
}

void TestVideoLinks::thumbnailUrl()
{
    QFETCH(QString, base);
    QFETCH(QString, id);
    QFETCH(QString, url);
    // FullyEncoded keeps the escapes visible in the comparison; an empty QUrl turns into the empty
    // text that the refused rows expect.
    QCOMPARE(videoThumbnailUrl(id, base).toString(QUrl::FullyEncoded), url);
}

void TestVideoLinks::clearLinksKeepsTheCount()
{
    VideoLinks links({QStringLiteral("Videos"), QStringLiteral("video")});
    links.addLink();
    links.addLink();
    // Fields 0 and 2 are filled and field 1 is left empty, to show that ids keep the positions of
    // their fields.
    QTest::keyClicks(links.linkFields().at(0), "https://youtu.be/watch?v=one");
    QTest::keyClicks(links.linkFields().at(2), "three");
    QCOMPARE(links.videoIds(), (QStringList {"one", "", "three"}));
    // Only the typed texts go: the three fields stay, with their placeholders.
    links.clearLinks();
    QCOMPARE(links.linkCount(), 3);
    QCOMPARE(links.videoIds(), QStringList(3, QString()));
    QCOMPARE(links.linkFields().at(1)->placeholderText(), "video");
}

QTEST_MAIN(TestVideoLinks)
#include "tst_videolinks.moc"
