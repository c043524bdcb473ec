#include "support/testenv.h"
#include "ui/framebase.h"
#include "ui/largeimage.h"

#include <QImageReader>
#include <QTest>

Q_DECLARE_METATYPE(QSize)
Q_DECLARE_METATYPE(QImage::Format)

// The frame's background: the one composed on a worker for the size a frame announces must be
// the one the frame would compose itself, and must not serve a frame that came up at another size.
class TestFrameBase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testenv::useFreshHome(); }

    void backgroundMatchesItsOwnComposition_data()
    {
        QTest::addColumn<QSize>("announced");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("announced and shown at the picture's size")
            << QSize(1024, 600) << QSize(1024, 600);
        QTest::newRow("announced and shown wider") << QSize(1083, 600) << QSize(1083, 600);
        QTest::newRow("announced, shown at another size") << QSize(1024, 600) << QSize(700, 500);
    }
    void backgroundMatchesItsOwnComposition()
    {
        QFETCH(QSize, announced);
        QFETCH(QSize, shown);
        FrameBase prepared(FrameBase::Options {.size = announced});
        FrameBase plain(FrameBase::Options {});
        QImage pictures[2];
        int i = 0;
        for (FrameBase *frame : {&prepared, &plain}) {
            frame->setFixedSize(shown);
            frame->show();
            QVERIFY(QTest::qWaitForWindowExposed(frame));
            pictures[i++] = frame->grab().toImage();
        }
        QCOMPARE(pictures[0].size(), shown * prepared.devicePixelRatioF());
        QVERIFY(pictures[0] == pictures[1]);
        // The gradient is opaque on the left half and gone at the top right corner, where the
        // picture shows through.
        const QRgb solid = qRgb(0x28, 0x2A, 0x37);
        QCOMPARE(pictures[0].pixel(5, shown.height() - 5), solid);
        QVERIFY(pictures[0].pixel(shown.width() - 40, 40) != solid);
    }

    // The window-sized picture buffers: laid out as QImage lays out its own, counted while alive,
    // and private to each image once written.
    void largeImageBuffers_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("small: an ordinary image") << QSize(100, 80) << QImage::Format_RGB32;
        QTest::newRow("the sign-in frame") << QSize(1024, 600) << QImage::Format_RGB32;
        QTest::newRow("three bytes a pixel, odd width") << QSize(1001, 801) << QImage::Format_RGB888;
        QTest::newRow("more than two huge pages") << QSize(1920, 1080) << QImage::Format_ARGB32;
    }
    void largeImageBuffers()
    {
        QFETCH(QSize, size);
        QFETCH(QImage::Format, format);
        const qint64 before = largeimage::bytesHeld();
        {
            QImage image = largeimage::allocate(size, format);
            QCOMPARE(image.size(), size);
            QCOMPARE(image.format(), format);
            QCOMPARE(image.bytesPerLine(), QImage(size, format).bytesPerLine());
            const bool large = image.sizeInBytes() >= (qsizetype(2) << 20);
            QCOMPARE(largeimage::bytesHeld() - before >= image.sizeInBytes(), large);
            image.fill(Qt::blue);
            QImage copy = image;
            copy.setPixelColor(size.width() - 1, size.height() - 1, Qt::red);
            QCOMPARE(image.pixelColor(size.width() - 1, size.height() - 1), QColor(Qt::blue));
            QCOMPARE(copy.pixelColor(size.width() - 1, size.height() - 1), QColor(Qt::red));
            QCOMPARE(copy.pixelColor(0, 0), QColor(Qt::blue));
        }
        QCOMPARE(largeimage::bytesHeld(), before);
        QVERIFY(largeimage::allocate(QSize(0, 600), QImage::Format_RGB32).isNull());
    }

    // The background is decoded straight into such a buffer: the same pixels as an ordinary
    // decode, in the buffer it was given.
    void pictureDecodesIntoItsBuffer()
    {
        const QString file = QStringLiteral(":/images/background.jpg");
        QImageReader reader(file);
        QImage picture = largeimage::allocate(reader.size(), QImage::Format_RGB32);
        const uchar *buffer = picture.constBits();
        QVERIFY(reader.read(&picture));
        QCOMPARE(picture.constBits(), buffer);
        QVERIFY(picture == QImage(file).convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(TestFrameBase)
#include "tst_framebase.moc"
