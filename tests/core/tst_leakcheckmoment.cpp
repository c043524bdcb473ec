#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// The sanitized build's leak check runs after the test, once every thread that could still end has
// ended (support/entry/testentry.cpp): it stops every thread and reads each one's stack and
// thread-local blocks, and must never meet one on its way out. Each case of tst_threadsatend leaves
// threads behind at its end; run alone in a process of its own, it must end cleanly, with no thread
// standing at the check but one parked for good.

#if defined(__SANITIZE_ADDRESS__)
namespace {

// The names of the threads the test program reported standing beside its main thread `when`.
QStringList threadsReported(const QString &output, const char *when)
{
    const QRegularExpressionMatch line
        = QRegularExpression(QStringLiteral("^threads %1:(.*)$").arg(QLatin1String(when)),
            QRegularExpression::MultilineOption)
              .match(output);
    if (!line.hasMatch())
        return {QStringLiteral("(no report %1)").arg(QLatin1String(when))};
    QStringList names;
    QRegularExpressionMatchIterator found
        = QRegularExpression(QStringLiteral("\\[([^\\]]*)\\]")).globalMatch(line.captured(1));
    while (found.hasNext())
        names << found.next().captured(1);
    return names;
}

} // namespace
#endif

class TestLeakCheckMoment : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyThreadsParkedForGoodStandAtTheCheck_data();
    void onlyThreadsParkedForGoodStandAtTheCheck();
    void whatIsLostIsReportedAlone();
};

void TestLeakCheckMoment::onlyThreadsParkedForGoodStandAtTheCheck_data()
{
    QTest::addColumn<QString>("function"); // of tst_threadsatend; empty for all of them
    // The threads that still stood as the test ended, so the check waited for them to end.
    QTest::addColumn<QStringList>("waitedFor");
    QTest::newRow("pool threads idle at the end") << "poolThreadsIdleAtTheEnd" << QStringList();
    QTest::newRow("a pool that nothing joins")
        << "poolThatNothingJoins" << QStringList {"unjoined"};
    QTest::newRow("a thread asleep that wakes to end")
        << "threadAsleepThatWakesToEnd" << QStringList {"asleep"};
    QTest::newRow("a thread parked for good") << "threadParkedForGood" << QStringList();
    QTest::newRow("all of them") << QString() << QStringList {"unjoined", "asleep"};
}

void TestLeakCheckMoment::onlyThreadsParkedForGoodStandAtTheCheck()
{
#if !defined(__SANITIZE_ADDRESS__)
    QSKIP("only the sanitized build runs a leak check after the test");
#else
    QFETCH(QString, function);
    QFETCH(QStringList, waitedFor);
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BRINMOOR_THREADS_AT_LEAK_CHECK"), QStringLiteral("1"));
    run.setProcessEnvironment(environment);
    QStringList arguments {QStringLiteral("threadsatend")};
    if (!function.isEmpty())
        arguments << function;
    run.start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY(run.waitForFinished(240000));
    const QString output = QString::fromLocal8Bit(run.readAllStandardOutput())
        + QString::fromLocal8Bit(run.readAllStandardError());
    // Every case passed, and the leak check found nothing and did not fail.
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(output));
    // The network's proxy thread waits for a question until the process ends; any other thread
    // at the check could have been on its way out.
    const QStringList atTheCheck = threadsReported(output, "at the leak check");
    for (const QString &name : atTheCheck)
        QVERIFY2(name == QLatin1String("QLibProxyWrappe"), qPrintable(output));
    const QStringList asTheTestEnded = threadsReported(output, "as the test ended");
    for (const QString &name : waitedFor) {
        QVERIFY2(asTheTestEnded.contains(name), qPrintable(output));
        QVERIFY2(!atTheCheck.contains(name), qPrintable(output));
    }
#endif
}

// A block lost on purpose beside blocks that only thread-local storage holds, one of them in a
// loaded library's block at the start of a page (tst_threadlocalheld): the check reports the lost
// block alone and fails the run; it never faults.
void TestLeakCheckMoment::whatIsLostIsReportedAlone()
{
#if !defined(__SANITIZE_ADDRESS__)
    QSKIP("only the sanitized build runs a leak check after the test");
#else
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BRINMOOR_LEAK_ON_PURPOSE"), QStringLiteral("1"));
    run.setProcessEnvironment(environment);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("threadlocalheld")});
    QVERIFY(run.waitForFinished(240000));
    const QString output = QString::fromLocal8Bit(run.readAllStandardOutput())
        + QString::fromLocal8Bit(run.readAllStandardError());
    QVERIFY2(output.contains(QLatin1String(", 0 failed, 0 skipped")), qPrintable(output));
    QVERIFY2(!output.contains(QLatin1String("Tracer caught"))
            && !output.contains(QLatin1String("LeakSanitizer has encountered a fatal error")),
        qPrintable(output));
    QVERIFY2(output.contains(QLatin1String("Direct leak of 3333 byte(s) in 1 object(s)")),
        qPrintable(output));
    QVERIFY2(output.contains(
                 QLatin1String("SUMMARY: AddressSanitizer: 3333 byte(s) leaked in 1 allocation(s).")),
        qPrintable(output));
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() != 0, qPrintable(output));
#endif
}

QTEST_GUILESS_MAIN(TestLeakCheckMoment)
#include "tst_leakcheckmoment.moc"
