#include "support/testenv.h"
#include "ui/framebase.h"

#include <QTest>

Q_DECLARE_METATYPE(QSize)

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
};

QTEST_MAIN(TestFrameBase)
#include "tst_framebase.moc"
