/*
 * Checks a store of named boxes that keep their entries in memory and append them as checksummed
 * frames to one data file per box. The cases call the store as an application would, wait for
 * queued work through outcome(), and then compare the raw file with frames built by BoxFormat;
 * many also close and reopen the box to see what the file alone restores. The store is a single
 * shared instance and the captured console lines are one static list, so init() gives both a fresh
 * start before a case, and cleanup() closes the boxes before their temporary folder goes.
 */
#include "core/boxformat.h"
#include "core/boxstore.h"
#include "support/boxvaluetext.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Entries = QList<QPair<QString, BoxValue>>;

// Named rather than file-local: the test class holds one.
namespace boxstoretest {

// Collects what the store writes to the debug console.
class ConsoleCapture {
public:
    // Qt keeps one message handler per process and returns the one it replaces, so previous_ must
    // be put back by the destructor. While a capture is installed nothing is forwarded to
    // previous_.
    ConsoleCapture() { previous_ = qInstallMessageHandler(&ConsoleCapture::handle); }
    ~ConsoleCapture() { qInstallMessageHandler(previous_); }
    // Returns the collected lines and empties the list in one step, so a second call reports only
    // what came after the first. The tests use this to tell the messages of two openings apart.
    static QStringList take() { return std::exchange(lines(), QStringList()); }

private:
    // The handler is a plain function pointer with no place for an object, so the lines have to
    // live in static storage. They therefore outlast a single capture, which is why init()
    // discards leftovers.
    static QStringList &lines()
    {
        static QStringList all;
        return all;
    }
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        // Keeps only the store's own category; lines of other categories are dropped, so they
        // cannot upset a test that counts messages or expects none.
        if (qstrcmp(context.category, "brinmoor.console") == 0)
            lines().append(message);
    }
    QtMessageHandler previous_;
};

} // namespace boxstoretest

using boxstoretest::ConsoleCapture;

namespace {

// Waits for a queued operation by running the event loop instead of blocking, so that work waiting
// on this thread's events can go on. An operation that does not end within ten seconds becomes an
// ordinary failed result with a telling error, so the test fails and does not hang.
BoxResult outcome(QFuture<BoxResult> future)
{
    QDeadlineTimer deadline(10000);
    // The 50 limits one round of event handling to 50 milliseconds, so a steady stream of events
    // cannot keep the deadline from being looked at.
    while (!future.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return future.isFinished() ? future.result() : BoxResult {false, "never finished", 0};
}

// A file that cannot be opened gives a marker text and not empty bytes, because an empty data file
// is a valid state that several tests expect and a missing one must not pass for it.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Replaces the whole content. The bytes are in the file once this returns, since the QFile closes
// at the end of the scope. A failed check leaves only this helper: the test is marked as failed,
// but the caller carries on with its next line.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Builds the expected bytes with the same BoxFormat encoder that the tests rely on elsewhere, so
// byte comparisons check where and in what order the store writes; that the bytes can be read back
// is shown by reopening the box.
QByteArray frameOf(const QString &key, const BoxValue &value)
{
    QByteArray out;
    BoxFormat::appendFrame(out, BoxKey::text(key), value, nullptr);
    return out;
}

QByteArray framesOf(const Entries &entries)
{
    QByteArray out;
    for (const auto &[key, value] : entries)
        out += frameOf(key, value);
    return out;
}

// The three overloads turn a list, an open box and decoded file contents into the same "key =
// value" lines, so they can be compared with each other and failures are readable. A key listed
// twice gives two lines here, so the callers pass lists with unique keys.
QStringList describedEntries(const Entries &entries)
{
    QStringList out;
    for (const auto &[key, value] : entries)
        out << key + QStringLiteral(" = ") + value.describe();
    out.sort();
    return out;
}

// No sorting is needed here, because keys() already comes back in order, as appendsInCallOrder()
// checks. Keys that are not text are missing from keys() and so from this list.
QStringList describedEntries(const Box *box)
{
    QStringList out;
    for (const QString &key : box->keys())
        out << key + QStringLiteral(" = ") + box->get(key).describe();
    return out;
}

// A QHash has no fixed iteration order, so the lines are sorted before they can be compared.
QStringList describedEntries(const QHash<BoxKey, BoxValue> &entries)
{
    QStringList out;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        out << it.key().toText() + QStringLiteral(" = ") + it.value().describe();
    out.sort();
    return out;
}

// Counts frames, superseded ones included. Unless the reader got cleanly to the end of the file,
// the result is -1, which no expected count equals, so a damaged tail fails the comparison even
// when the frames before it add up.
int frameCount(const QByteArray &file)
{
    int count = 0;
    const auto result = BoxFormat::readFrames(file, [&count](BoxFormat::Frame &&) { ++count; });
    return result.end == BoxFormat::ReadEnd::Complete ? count : -1;
}

// Uses lstat so that a symbolic link is reported as itself and not as its target. The mask keeps
// the permission bits and drops the file type; a path that does not exist gives 0, which differs
// from the modes the tests expect.
mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Pads to three digits, so key(7) is "key007". Up to key(999) the names have equal length and sort
// as text in the same order as their numbers.
QString key(int i)
{
    return QStringLiteral("key%1").arg(i, 3, 10, QLatin1Char('0'));
}

} // namespace

// Qt Test runs the private slots in the order they are declared. It calls init() and cleanup()
// around each data row as well as each plain test, and a slot whose name ends in _data fills the
// table for the slot without that ending.
class TestBoxStore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensInAFolderItCreates();
    void refusesBadNamesAndFolders_data();
    void refusesBadNamesAndFolders();
    void putIsVisibleAtOnceAndReachesTheFile_data();
    void putIsVisibleAtOnceAndReachesTheFile();
    void appendsInCallOrder();
    void puttingTheSameValueStillAppends();
    void cutsADamagedEndAndAppendsRightThere_data();
    void cutsADamagedEndAndAppendsRightThere();
    void unreadableFrameFailsTheOpeningAndKeepsTheFile();
    void settlesALeftoverCompactionFile_data();
    void settlesALeftoverCompactionFile();
    void refusesSymbolicLinks_data();
    void refusesSymbolicLinks();
    void secondRunningCopyCannotOpenALockedBox();
    void compactsAtTheThresholds_data();
    void compactsAtTheThresholds();
    void compactionCopiesLatestFramesInFileOrder();
    void compactionKeepsQueuedKeysOnDisk();
    void failedCompactionLeavesTheDataFile_data();
    void failedCompactionLeavesTheDataFile();
    void failedCompactionWaitsForTheNextStart();
    void removesWhatIsNoFileAtTheCompactionName_data();
    void removesWhatIsNoFileAtTheCompactionName();
    void clearEmptiesFileThenMemory_data();
    void clearEmptiesFileThenMemory();
    void failedAppendRollsBack_data();
    void failedAppendRollsBack();
    void failedWriteRollsBackAndNextAppendTakesItsPlace();
    void flushWritesWhatIsQueuedWithoutTheEventLoop();
    void opensWhateverDamageLeftBehind();

private:
    // Gives null when the opening failed, so callers check the pointer before they use it. After
    // closeAll() a box has to be opened again and the new pointer used.
    Box *open(const QString &name = QStringLiteral("logindata"));
    // Names a file in the store's folder without touching the disk, so it also serves for files
    // that must not exist.
    QString path(const QString &fileName) const { return QDir(folder_).filePath(fileName); }

    // Owns the temporary home folder of the current case and deletes it with all its contents when
    // reset, so the store must have closed its files by then.
    std::unique_ptr<QTemporaryDir> home_;
    // The folder the store is given at the start of a case. It does not exist until a box is
    // opened there, so tests that plant files first create it with mkpath.
    QString folder_;
    std::unique_ptr<ConsoleCapture> console_;
};

Box *TestBoxStore::open(const QString &name)
{
    const BoxStore::Opened opened = BoxStore::instance().open(name);
    if (!opened.error.isEmpty())
        qWarning() << "opening" << name << "failed:" << opened.error;
    return opened.box;
}

// Messages of a category that is switched off never reach a message handler, so debug output is
// enabled once for the category the capture listens to.
void TestBoxStore::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("brinmoor.console.debug=true"));
}

// Runs before each data row too, so no row sees the files of another. Pointing HOME at the
// temporary folder keeps code that looks up the home folder through the environment away from the
// real one.
void TestBoxStore::init()
{
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    qputenv("HOME", QFile::encodeName(home_->path()));
    // The documents folder does not exist yet; opening creates it with its parents.
    folder_ = home_->filePath(QStringLiteral("Documents/Brinmoor"));
    // The store outlives the single case, so it has to be given the new folder each time;
    // refusesBadNamesAndFolders() also leaves it with a folder that cannot be used.
    BoxStore::instance().init(folder_);
    console_ = std::make_unique<ConsoleCapture>();
    // Empties the static list, so lines left from an earlier case are not counted in this one.
    ConsoleCapture::take();
}

// The order matters: closing writes what is still queued and releases the files, which needs the
// folder in place. The capture ends next, and the temporary folder is deleted last.
void TestBoxStore::cleanup()
{
    BoxStore::instance().closeAll();
    console_.reset();
    home_.reset();
}

void TestBoxStore::opensInAFolderItCreates()
{
    Box *box = open(QStringLiteral("LoginData"));
    QVERIFY(box);
    // Names are folded to lower case, so "LoginData", "logindata" and "LOGINDATA" all mean one box
    // with one set of files.
    QCOMPARE(box->name(), QStringLiteral("logindata"));
    QCOMPARE(box->dataFilePath(), path("logindata.box"));
    QCOMPARE(fileBytes(path("logindata.box")), QByteArray());
    QVERIFY(QFile::exists(path("logindata.lock")));
    QCOMPARE(modeOf(path("logindata.box")), mode_t(0600));
    QCOMPARE(modeOf(path("logindata.lock")), mode_t(0600));
    QCOMPARE(box->count(), 0);
    QCOMPARE(box->writePosition(), 0);

    // Opening an open box again returns the same object; two objects on one file would each keep
    // their own write position. box() only looks up and gives null for a box that has not been
    // opened.
    QCOMPARE(open(QStringLiteral("logindata")), box);
    QCOMPARE(BoxStore::instance().box(QStringLiteral("LOGINDATA")), box);
    QCOMPARE(BoxStore::instance().box(QStringLiteral("theme")), nullptr);

    // A file that was readable by others is tightened when it is opened.
    writeFile(path("theme.box"), QByteArray());
    QVERIFY(::chmod(QFile::encodeName(path("theme.box")).constData(), 0644) == 0);
    QVERIFY(open(QStringLiteral("theme")));
    QCOMPARE(modeOf(path("theme.box")), mode_t(0600));
}

void TestBoxStore::refusesBadNamesAndFolders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty name") << ""
                                << ""
                                << "not a valid box name";
    QTest::newRow("dot dot") << ".."
                             << ""
                             << "not a valid box name";
    QTest::newRow("path outside the folder") << "../escape"
                                             << ""
                                             << "not a valid box name";
    QTest::newRow("name with a separator") << "a/b"
                                           << ""
                                           << "not a valid box name";
    QTest::newRow("no folder set") << "logindata"
                                   << "<none>"
                                   << "has no folder";
    // The parent "file" is a regular file, so the folder below it cannot be created and the
    // system's own error text has to reach the caller.
    QTest::newRow("folder below a file") << "logindata"
                                         << "file/inside"
                                         << "Not a directory";
}

void TestBoxStore::refusesBadNamesAndFolders()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, error);

    if (folder == u"<none>") {
        BoxStore::instance().init(QString());
    } else if (!folder.isEmpty()) {
        writeFile(home_->filePath("file"), "x");
        BoxStore::instance().init(home_->filePath(folder));
    }
    const BoxStore::Opened opened = BoxStore::instance().open(name);
    QCOMPARE(opened.box, nullptr);
    QVERIFY2(opened.error.contains(error), qPrintable(opened.error));
    // "../escape" taken literally from Documents/Brinmoor would land in Documents, so that is
    // where a stray file would show up.
    QVERIFY(!QFile::exists(home_->filePath("Documents/escape.box")));
}

void TestBoxStore::putIsVisibleAtOnceAndReachesTheFile_data()
{
    // The values are ones that a careless encoding would change: 0.1 has no exact binary form, "é"
    // is one character but two bytes in UTF-8, and null and empty text must stay distinct from
    // each other and from a missing key.
    QTest::addColumn<BoxValue>("value");

    QTest::newRow("null") << BoxValue::null();
    QTest::newRow("integer") << BoxValue::integer(2);
    QTest::newRow("negative integer") << BoxValue::integer(-1234567);
    QTest::newRow("floating-point number") << BoxValue::real(0.1);
    QTest::newRow("boolean") << BoxValue::boolean(true);
    QTest::newRow("text") << BoxValue::text("abc");
    QTest::newRow("text é") << BoxValue::text(QStringLiteral("é"));
    QTest::newRow("empty text") << BoxValue::text("");
}

void TestBoxStore::putIsVisibleAtOnceAndReachesTheFile()
{
    QFETCH(BoxValue, value);

    Box *box = open(QStringLiteral("singleroombooking"));
    QVERIFY(box);
    // Up to the first outcome() call no event loop runs, so the checks in between see the state
    // with the put queued: memory already holds the value, while the file is still empty.
    QFuture<BoxResult> put = box->put(QStringLiteral("total"), value);
    // Seen in the same step, before the append has happened.
    QCOMPARE(box->get(QStringLiteral("total")), value);
    QVERIFY(box->contains(QStringLiteral("total")));
    QVERIFY(box->isPending(QStringLiteral("total")));
    QVERIFY(!put.isFinished());
    QCOMPARE(fileBytes(box->dataFilePath()), QByteArray());

    const BoxResult result = outcome(put);
    QVERIFY2(result.ok, qPrintable(result.error));
    const QByteArray frame = frameOf(QStringLiteral("total"), value);
    // Comparing hex text makes a failure show the differing bytes readably.
    QCOMPARE(fileBytes(box->dataFilePath()).toHex(' '), frame.toHex(' '));
    QCOMPARE(box->framePosition(QStringLiteral("total")).offset, 0);
    QCOMPARE(box->framePosition(QStringLiteral("total")).length, frame.size());
    QCOMPARE(box->writePosition(), frame.size());
    QVERIFY(box->isIdle());

    BoxStore::instance().closeAll();
    box = open(QStringLiteral("singleroombooking"));
    QVERIFY(box);
    // A stored null is an entry, so contains() is checked apart from get(), which alone might not
    // tell a null value from an absent key.
    QVERIFY(box->contains(QStringLiteral("total")));
    QCOMPARE(box->get(QStringLiteral("total")), value);
    QCOMPARE(ConsoleCapture::take(), QStringList());
}

void TestBoxStore::appendsInCallOrder()
{
    Box *box = open();
    QVERIFY(box);
    QList<QFuture<BoxResult>> futures;
    futures << box->put("email", BoxValue::text("a@b.c"));
    futures << box->putAll({{"token", BoxValue::text("t1")}, {"userid", BoxValue::integer(5)},
        {"photo", BoxValue::null()}});
    futures << box->put("token", BoxValue::text("t2"));
    // Putting nothing is valid: it succeeds and adds no bytes, as the comparison of the whole file
    // below shows.
    futures << box->putAll({});
    QCOMPARE(box->get("token"), BoxValue::text("t2"));
    for (const auto &future : futures)
        QVERIFY(outcome(future).ok);

    const Entries order = {{"email", BoxValue::text("a@b.c")}, {"token", BoxValue::text("t1")},
        {"userid", BoxValue::integer(5)}, {"photo", BoxValue::null()},
        {"token", BoxValue::text("t2")}};
    QCOMPARE(fileBytes(box->dataFilePath()).toHex(' '), framesOf(order).toHex(' '));
    // The frames of one put several lie back to back.
    const Box::FramePosition token = box->framePosition("token");
    const Box::FramePosition userid = box->framePosition("userid");
    // The expected offset is the size of all frames before the one in question: userid follows
    // email and the first token, so two frames; the second token follows four. The position kept
    // for a key is that of its latest frame.
    QCOMPARE(userid.offset, framesOf(order.first(2)).size());
    QCOMPARE(token.offset, framesOf(order.first(4)).size());
    // Five frames hold four keys, so one frame, the first token, is superseded.
    QCOMPARE(box->supersededCount(), 1);
    QCOMPARE(box->keys(), (QStringList {"email", "photo", "token", "userid"}));
}

void TestBoxStore::puttingTheSameValueStillAppends()
{
    Box *box = open();
    QVERIFY(box);
    QVERIFY(outcome(box->put("hotel", BoxValue::text("abc"))).ok);
    QVERIFY(outcome(box->put("hotel", BoxValue::text("abc"))).ok);
    QCOMPARE(fileBytes(box->dataFilePath()), frameOf("hotel", BoxValue::text("abc")).repeated(2));
    QCOMPARE(box->supersededCount(), 1);
    // The first frame takes 23 bytes, so the second one, identical to it, starts at 23. A put is
    // not skipped when the value is unchanged.
    QCOMPARE(box->framePosition("hotel").offset, 23);
}

void TestBoxStore::cutsADamagedEndAndAppendsRightThere_data()
{
    QTest::addColumn<QByteArray>("damage");
    QTest::addColumn<bool>("damageInTheMiddle");

    // A tail of one or three bytes is shorter than the four-byte length that starts a frame, so
    // not even the length can be read.
    QTest::newRow("1 stray byte") << QByteArray("\x01", 1) << false;
    QTest::newRow("3 stray bytes") << QByteArray("\x01\x02\x03", 3) << false;
    QTest::newRow("zero-filled tail") << QByteArray(40, '\0') << false;
    QTest::newRow("zero length before a good frame") << QByteArray(4, '\0') << true;
    // The length is little-endian, so ff000000 announces 255 bytes where only six are left in the
    // file.
    QTest::newRow("length past the end") << QByteArray::fromHex("ff000000 0101") << false;
    QByteArray badChecksum = frameOf("photo", BoxValue::text("x"));
    // The checksum is the last part of a frame, so flipping one bit of the final byte leaves
    // length, key and value intact and makes only the checksum wrong.
    badChecksum[badChecksum.size() - 1] = char(badChecksum.back() ^ 0x40);
    QTest::newRow("checksum fails in the middle") << badChecksum << true;
    // Dropping five bytes removes the four-byte checksum and one byte of the value, as when
    // writing stopped partway; the length still announces the full frame.
    QTest::newRow("interrupted append")
        << frameOf("photo", BoxValue::text("x")).chopped(5) << false;
}

void TestBoxStore::cutsADamagedEndAndAppendsRightThere()
{
    QFETCH(QByteArray, damage);
    QFETCH(bool, damageInTheMiddle);

    const Entries good = {{"token", BoxValue::text("t")}, {"2", BoxValue::integer(2)}};
    const QByteArray sound = framesOf(good);
    // A good frame that follows the damage. It must disappear as well, since everything from the
    // first damaged frame on is cut and the reader does not search for a later frame to resume at.
    const QByteArray lost = frameOf("hotel", BoxValue::text("lost"));
    QVERIFY(QDir().mkpath(folder_));
    writeFile(path("logindata.box"), sound + damage + (damageInTheMiddle ? lost : QByteArray()));

    Box *box = open();
    QVERIFY(box);
    QCOMPARE(ConsoleCapture::take(), QStringList {"Recovering corrupted box."});
    QCOMPARE(describedEntries(box), describedEntries(good));
    QCOMPARE(fileBytes(box->dataFilePath()), sound);
    QCOMPARE(box->writePosition(), sound.size());

    QVERIFY(outcome(box->put("hotel", BoxValue::text("abc"))).ok);
    QCOMPARE(box->framePosition("hotel").offset, sound.size());
    QCOMPARE(fileBytes(box->dataFilePath()), sound + frameOf("hotel", BoxValue::text("abc")));

    BoxStore::instance().closeAll();
    box = open();
    QVERIFY(box);
    // No message this time: the first opening cut the file itself and did not merely skip the
    // damage in memory.
    QCOMPARE(ConsoleCapture::take(), QStringList());
    QCOMPARE(box->get("hotel"), BoxValue::text("abc"));
    QCOMPARE(box->count(), 3);
}

void TestBoxStore::unreadableFrameFailsTheOpeningAndKeepsTheFile()
{
    QByteArray foreign = QByteArray::fromHex("01 01 6b 13"); // value type 19
    QByteArray frame(4, '\0');
    // The length counts the whole frame: four bytes for itself, four of content and four of
    // checksum make 12, stored as 0c 00 00 00.
    qToLittleEndian(quint32(foreign.size() + 8), frame.data());
    frame += foreign;
    char crc[4];
    // The checksum covers the length and the content. It has to be right here, because a wrong one
    // would count as damage and the frame would be cut; a sound frame with an unknown value type
    // must fail the opening instead.
    qToLittleEndian(BoxFormat::checksum(frame), crc);
    frame += QByteArray(crc, 4);
    // The three zero bytes at the end are damage that would normally be cut. They must still be
    // there afterwards, which shows that a failed opening changes nothing in the file.
    const QByteArray file = frameOf("a", BoxValue::integer(1)) + frame + QByteArray(3, '\0');
    QVERIFY(QDir().mkpath(folder_));
    writeFile(path("logindata.box"), file);

    for (int attempt = 0; attempt < 2; ++attempt) {
        const BoxStore::Opened opened = BoxStore::instance().open("logindata");
        QCOMPARE(opened.box, nullptr);
        // The second attempt fails the same way: the first released its lock.
        QVERIFY2(opened.error.contains("unknown value type 19"), qPrintable(opened.error));
        QVERIFY(opened.error.contains(path("logindata.box")));
        QCOMPARE(fileBytes(path("logindata.box")), file);
    }
    QCOMPARE(BoxStore::instance().box("logindata"), nullptr);
}

void TestBoxStore::settlesALeftoverCompactionFile_data()
{
    QTest::addColumn<bool>("dataFileExists");

    QTest::newRow("only the compaction file: it becomes the data file") << false;
    QTest::newRow("both: the unfinished compaction file is deleted") << true;
}

void TestBoxStore::settlesALeftoverCompactionFile()
{
    QFETCH(bool, dataFileExists);

    const Entries data = {{"token", BoxValue::text("from data file")}};
    const Entries compacted
        = {{"token", BoxValue::text("from compaction file")}, {"1", BoxValue::integer(1)}};
    QVERIFY(QDir().mkpath(folder_));
    // When the data file exists it wins, because a compaction file beside it may be incomplete.
    // When it is missing, the compaction file holds the only copy of the entries and takes its
    // name. The values name their source, so the result shows which file was used.
    if (dataFileExists)
        writeFile(path("logindata.box"), framesOf(data));
    writeFile(path("logindata.boxc"), framesOf(compacted));

    Box *box = open();
    QVERIFY(box);
    QVERIFY(!QFile::exists(path("logindata.boxc")));
    if (dataFileExists) {
        QCOMPARE(ConsoleCapture::take(), QStringList());
        QCOMPARE(describedEntries(box), describedEntries(data));
        QCOMPARE(fileBytes(path("logindata.box")), framesOf(data));
    } else {
        QCOMPARE(ConsoleCapture::take(), QStringList {"Restoring compacted file."});
        QCOMPARE(describedEntries(box), describedEntries(compacted));
        QCOMPARE(fileBytes(path("logindata.box")), framesOf(compacted));
    }
}

void TestBoxStore::refusesSymbolicLinks_data()
{
    QTest::addColumn<QString>("linkName");

    QTest::newRow("data file") << "logindata.box";
    QTest::newRow("lock file") << "logindata.lock";
}

void TestBoxStore::refusesSymbolicLinks()
{
    QFETCH(QString, linkName);

    const QString victim = home_->filePath("victim");
    writeFile(victim, "keep me");
    // Opening tightens a box's files to 0600, so a target that starts as 0644 reveals whether the
    // link was followed even if its content stays the same.
    QVERIFY(::chmod(QFile::encodeName(victim).constData(), 0644) == 0);
    QVERIFY(QDir().mkpath(folder_));
    QVERIFY(QFile::link(victim, path(linkName)));

    const BoxStore::Opened opened = BoxStore::instance().open("logindata");
    QCOMPARE(opened.box, nullptr);
    // ELOOP is what open reports for a symbolic link when it is told not to follow one.
    QVERIFY2(opened.error.contains(qt_error_string(ELOOP)), qPrintable(opened.error));
    QCOMPARE(fileBytes(victim), QByteArray("keep me"));
    QCOMPARE(modeOf(victim), mode_t(0644));
}

void TestBoxStore::secondRunningCopyCannotOpenALockedBox()
{
    Box *box = open();
    QVERIFY(box);
    // Encoded before the fork, so the child needs no Qt call or memory allocation to get at the
    // path.
    const QByteArray lockPath = QFile::encodeName(box->lockFilePath());

    // Another process cannot take the lock this one holds. The children use plain system calls
    // only and end with _exit.
    pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The child opens the file anew because an flock lock belongs to the open file
        // description. The descriptor inherited through fork shares the parent's description, and
        // locking that one would succeed. Exit code 1 means refused as expected, 0 means the lock
        // was taken, and 2 means another error.
        const int fd = ::open(lockPath.constData(), O_RDWR);
        const int taken = ::flock(fd, LOCK_EX | LOCK_NB);
        ::_exit(taken == 0 ? 0 : (errno == EWOULDBLOCK ? 1 : 2));
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 1);

    // While another process holds it, opening fails; once that process ends, it succeeds.
    BoxStore::instance().closeAll();
    // Two pipes keep the processes in step: the child writes to ready once it holds the lock, and
    // the parent ends the child's wait through release.
    int ready[2], release[2];
    QVERIFY(::pipe(ready) == 0 && ::pipe(release) == 0);
    child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        // Opened without O_CREAT, so this also needs the lock file to have stayed on disk after
        // closeAll().
        const int fd = ::open(lockPath.constData(), O_RDWR);
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
            ::_exit(2);
        char c = 'l';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(release[0], &c, 1); // returns when the parent writes or closes
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    // Covers the checks that may leave the test early: closing release ends the child's read, so
    // the waitpid that follows cannot hang and no child is left behind holding the lock.
    auto reap = qScopeGuard([&] {
        ::close(release[1]);
        ::close(ready[0]);
        ::waitpid(child, nullptr, 0);
    });
    char c = 0;
    // Blocks until the child has the lock, so the opening below cannot come too early. If the
    // child failed, its end of the pipe closes, read returns 0 and the comparison fails without
    // hanging, because the parent has closed its own writing end.
    QCOMPARE(::read(ready[0], &c, 1), ssize_t(1));

    const BoxStore::Opened locked = BoxStore::instance().open("logindata");
    QCOMPARE(locked.box, nullptr);
    QVERIFY2(locked.error.contains("logindata.lock")
            && locked.error.contains(qt_error_string(EWOULDBLOCK)),
        qPrintable(locked.error));

    // From here the steps of the guard are done by hand, since the child's exit status is needed.
    // Without the dismissal the descriptors would be closed twice.
    reap.dismiss();
    ::close(release[1]);
    ::close(ready[0]);
    QCOMPARE(::waitpid(child, &status, 0), child);
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY(open());
}

void TestBoxStore::compactsAtTheThresholds_data()
{
    QTest::addColumn<int>("live");
    QTest::addColumn<int>("superseding");
    QTest::addColumn<bool>("compacts");

    // Compaction needs both more than 60 superseded frames and more than 0.15 of them per live
    // entry. The first two rows sit on either side of 60; the last two have enough frames and sit
    // on either side of the ratio, 75/500 = 0.15 and 76/500 = 0.152.
    QTest::newRow("40 live, 60 superseded: no") << 40 << 60 << false;
    QTest::newRow("40 live, 61 superseded: yes, in the third pass") << 40 << 61 << true;
    QTest::newRow("500 live, 75 superseded: no (75/500 is not above 0.15)") << 500 << 75 << false;
    QTest::newRow("500 live, 76 superseded: yes") << 500 << 76 << true;
}

void TestBoxStore::compactsAtTheThresholds()
{
    QFETCH(int, live);
    QFETCH(int, superseding);
    QFETCH(bool, compacts);

    Box *box = open();
    QVERIFY(box);
    // Every key put one after the other, pass after pass; the first pass creates them.
    const int puts = live + superseding;
    for (int i = 0; i < puts; ++i) {
        // Each put is waited for before the next, so compaction becomes due at a known put. With
        // 40 live keys and 61 superseding puts that is the 101st and last.
        const BoxResult result = outcome(box->put(key(i % live), BoxValue::integer(i)));
        QVERIFY2(result.ok, qPrintable(result.error));
        if (i < puts - 1) {
            // The first pass supersedes nothing, hence the lower bound of 0; after that each put
            // adds one. With 40 live keys, i = 99 gives 60, still one short of compaction.
            QCOMPARE(box->supersededCount(), std::max(0, i + 1 - live));
            QCOMPARE(frameCount(fileBytes(box->dataFilePath())), i + 1);
        }
    }

    const QByteArray file = fileBytes(box->dataFilePath());
    QCOMPARE(box->supersededCount(), compacts ? 0 : superseding);
    QCOMPARE(frameCount(file), compacts ? live : puts);
    QCOMPARE(box->writePosition(), file.size());
    QVERIFY(!QFile::exists(box->compactionFilePath()));
    QCOMPARE(modeOf(box->dataFilePath()), mode_t(0600));

    // Each entry's recorded frame is where the new file holds it.
    for (int k = 0; k < live; ++k) {
        const Box::FramePosition at = box->framePosition(key(k));
        // The last value put under key k is the largest i below puts with i % live == k. For 101
        // puts and 40 keys, k = 20 gives (80 / 40) * 40 + 20 = 100, and k = 21 gives (79 / 40) *
        // 40 + 21 = 61.
        const int latest = ((puts - 1 - k) / live) * live + k;
        QCOMPARE(file.mid(at.offset, at.length), frameOf(key(k), BoxValue::integer(latest)));
    }

    BoxStore::instance().closeAll();
    box = open();
    QVERIFY(box);
    QCOMPARE(box->count(), live);
    QCOMPARE(box->get(key(0)), BoxValue::integer(((puts - 1) / live) * live));
    // The count is worked out again from the file on opening, so frames superseded in an earlier
    // run still count towards the next compaction.
    QCOMPARE(box->supersededCount(), compacts ? 0 : superseding);
}

void TestBoxStore::compactionCopiesLatestFramesInFileOrder()
{
    // An integer key, which only a file written elsewhere holds, is kept like any entry.
    QByteArray intKeyFrame;
    BoxFormat::appendFrame(intKeyFrame, BoxKey::integer(7), BoxValue::boolean(true), nullptr);
    QVERIFY(QDir().mkpath(folder_));
    writeFile(path("logindata.box"), intKeyFrame);

    Box *box = open();
    QVERIFY(box);
    QCOMPARE(box->get(BoxKey::integer(7)), BoxValue::boolean(true));
    QCOMPARE(box->keys(), QStringList());
    for (const char *name : {"x", "y", "z"})
        QVERIFY(outcome(box->put(name, BoxValue::integer(0))).ok);
    for (int i = 1; i <= 30; ++i)
        QVERIFY(outcome(box->put("y", BoxValue::integer(i))).ok);
    for (int i = 1; i <= 30; ++i)
        QVERIFY(outcome(box->put("x", BoxValue::integer(i))).ok);
    // Thirty repeated puts each for y and x make exactly 60 superseded frames, the most that does
    // not compact. The next put is the 61st and starts the compaction.
    QCOMPARE(box->supersededCount(), 60);
    QVERIFY(outcome(box->put("x", BoxValue::text("last"))).ok);

    // The latest frame of each entry, byte for byte, in the order they stood in the old file.
    const QByteArray expected = intKeyFrame + frameOf("z", BoxValue::integer(0))
        + frameOf("y", BoxValue::integer(30)) + frameOf("x", BoxValue::text("last"));
    QCOMPARE(fileBytes(box->dataFilePath()).toHex(' '), expected.toHex(' '));
    QCOMPARE(box->supersededCount(), 0);
    QCOMPARE(box->framePosition("x").offset,
        expected.size() - frameOf("x", BoxValue::text("last")).size());

    // Appends continue at the end of the new file.
    QVERIFY(outcome(box->put("w", BoxValue::null())).ok);
    QCOMPARE(fileBytes(box->dataFilePath()), expected + frameOf("w", BoxValue::null()));
}

// Puts still queued when a compaction runs must not lose the keys' written values: until their
// frames land, the file has to keep saying what it said (a crash, or a failed append, could come
// in between).
void TestBoxStore::compactionKeepsQueuedKeysOnDisk()
{
    Box *box = open();
    QVERIFY(box);
    for (const char *name : {"a", "b", "c"})
        QVERIFY(outcome(box->put(name, BoxValue::text(QStringLiteral("old ") + name))).ok);
    // The first of these puts supersedes "old a" and each later one its predecessor, so 60 frames
    // are superseded and the next put of "a" makes compaction due.
    for (int i = 0; i < 60; ++i)
        QVERIFY(outcome(box->put("a", BoxValue::integer(i))).ok);

    // In one step: the put that makes compaction due, a put that will succeed after it, and one
    // that will fail.
    QByteArray fileWhenCompacted;
    const QString file = box->dataFilePath();
    QFuture<BoxResult> compacting = box->put("a", BoxValue::text("new a"));
    QFuture<BoxResult> later = box->put("b", BoxValue::text("new b"));
    QFuture<BoxResult> failing = box->put("c", BoxValue::bigInteger("1"));
    // The continuation runs as soon as the first put finishes, before the event loop goes on to
    // the later puts, so it catches the file as the compaction left it. Reading it after outcome()
    // could already show the frame of "b".
    auto snapshot = compacting.then([&](BoxResult) { fileWhenCompacted = fileBytes(file); });

    QVERIFY(outcome(compacting).ok);
    QVERIFY(outcome(later).ok);
    QVERIFY(!outcome(failing).ok);
    // Memory already holds the new "b" and the unwritable "c" at this point. The old values in the
    // file show that compaction copies written frames and does not encode the entries in memory.
    QCOMPARE(describedEntries(BoxFormat::readContents(fileWhenCompacted).entries),
        (QStringList {"a = text \"new a\"", "b = text \"old b\"", "c = text \"old c\""}));

    // The failed put of "c" falls back to the old value, in memory now and from the file after
    // reopening, which works only because compaction kept that frame.
    const QStringList expected {"a = text \"new a\"", "b = text \"new b\"", "c = text \"old c\""};
    QCOMPARE(describedEntries(box), expected);
    BoxStore::instance().closeAll();
    box = open();
    QVERIFY(box);
    QCOMPARE(describedEntries(box), expected);
}

void TestBoxStore::failedCompactionLeavesTheDataFile_data()
{
    QTest::addColumn<QString>("sabotage");
    QTest::addColumn<QString>("error");

    QTest::newRow("a frame changed on disk") << "frame"
                                             << "has changed on disk";
    QTest::newRow("the compaction file's name is a symbolic link")
        << "link" << qt_error_string(ELOOP);
}

void TestBoxStore::failedCompactionLeavesTheDataFile()
{
    QFETCH(QString, sabotage);
    QFETCH(QString, error);

    Box *box = open();
    QVERIFY(box);
    QVERIFY(outcome(box->put("a", BoxValue::text("first"))).ok);
    // The loop runs 61 times, and its first put creates the key, so 60 frames are superseded and
    // the next put makes compaction due.
    for (int i = 0; i <= 60; ++i)
        QVERIFY(outcome(box->put("b", BoxValue::integer(i))).ok);
    QCOMPARE(box->supersededCount(), 60);

    const QString victim = home_->filePath("victim");
    if (sabotage == u"frame") {
        QFile file(box->dataFilePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // A frame with the 8 characters of "hotel" and "abc" takes 23 bytes, so "a" with "first",
        // 6 characters, takes 21. Byte 20 is thus the last one of the first frame, part of its
        // checksum, and that frame is live and has to be copied.
        QVERIFY(file.seek(20));
        QVERIFY(file.write("X") == 1);
    } else {
        writeFile(victim, "keep me");
        QVERIFY(QFile::link(victim, box->compactionFilePath()));
    }
    const QByteArray before = fileBytes(box->dataFilePath());

    const BoxResult result = outcome(box->put("b", BoxValue::integer(61)));
    // The result covers the compaction that the put set off, so it reports failure although the
    // value itself was written and, unlike after a failed append, is kept.
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(error), qPrintable(result.error));
    // The put's own frame was appended; the compaction changed nothing.
    QCOMPARE(fileBytes(box->dataFilePath()), before + frameOf("b", BoxValue::integer(61)));
    QCOMPARE(box->get("b"), BoxValue::integer(61));
    QCOMPARE(box->supersededCount(), 61);
    if (sabotage == u"frame")
        QVERIFY(!QFile::exists(box->compactionFilePath()));
    else
        QCOMPARE(fileBytes(victim), QByteArray("keep me"));
}

// A compaction that failed is not tried again at every put (on a folder that refuses the
// compaction file, that was one console line and one failed put after another); the next opening
// tries again.
void TestBoxStore::failedCompactionWaitsForTheNextStart()
{
    Box *box = open();
    QVERIFY(box);
    QVERIFY(outcome(box->put("a", BoxValue::text("first"))).ok);
    for (int i = 0; i <= 60; ++i)
        QVERIFY(outcome(box->put("b", BoxValue::integer(i))).ok);
    const QString victim = home_->filePath("victim");
    writeFile(victim, "keep me");
    QVERIFY(QFile::link(victim, box->compactionFilePath()));
    ConsoleCapture::take();

    QVERIFY(!outcome(box->put("b", BoxValue::integer(61))).ok);
    QCOMPARE(ConsoleCapture::take().size(), 1);
    // These 38 puts are all above the threshold, so each would start a compaction if the failure
    // were not remembered; instead they succeed without a message.
    for (int i = 62; i < 100; ++i) {
        const BoxResult result = outcome(box->put("b", BoxValue::integer(i)));
        QVERIFY2(result.ok, qPrintable(result.error));
    }
    QCOMPARE(ConsoleCapture::take(), QStringList());
    // "b" was put 100 times, for 0 to 99, which supersedes 99 frames; with the single frame of "a"
    // the file holds 101.
    QCOMPARE(box->supersededCount(), 99);
    QCOMPARE(frameCount(fileBytes(box->dataFilePath())), 101);
    QCOMPARE(fileBytes(victim), QByteArray("keep me"));

    BoxStore::instance().closeAll();
    box = open();
    QVERIFY(box);
    // Opening removes the link that stood in the way, and the superseded frames counted from the
    // file are still above the threshold, so the first put compacts.
    QVERIFY(outcome(box->put("b", BoxValue::integer(100))).ok);
    QCOMPARE(box->supersededCount(), 0);
    QCOMPARE(fileBytes(box->dataFilePath()),
        frameOf("a", BoxValue::text("first")) + frameOf("b", BoxValue::integer(100)));
    QCOMPARE(fileBytes(victim), QByteArray("keep me"));
}

void TestBoxStore::removesWhatIsNoFileAtTheCompactionName_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("dataFileExists");

    // Four kinds of obstacle, each with and without a data file, make eight rows. Without a data
    // file a regular compaction file would be taken over, so that half shows that none of these is
    // mistaken for one.
    for (const bool data : {false, true}) {
        const char *suffix = data ? ", beside the data file" : ", no data file";
        for (const char *what : {"link to a box file", "dangling link", "pipe", "empty folder"})
            QTest::addRow("%s%s", what, suffix) << QString::fromLatin1(what) << data;
    }
}

void TestBoxStore::removesWhatIsNoFileAtTheCompactionName()
{
    QFETCH(QString, what);
    QFETCH(bool, dataFileExists);

    QVERIFY(QDir().mkpath(folder_));
    const Entries data = {{"token", BoxValue::text("from data file")}};
    if (dataFileExists)
        writeFile(path("logindata.box"), framesOf(data));
    // What the link points to would open as a box: it must not become the data file.
    const QString victim = home_->filePath("victim.box");
    const QByteArray victimBytes = frameOf("token", BoxValue::text("planted"));
    writeFile(victim, victimBytes);
    const QByteArray compaction = QFile::encodeName(path("logindata.boxc"));
    if (what == u"link to a box file")
        QVERIFY(QFile::link(victim, path("logindata.boxc")));
    else if (what == u"dangling link")
        QVERIFY(QFile::link(home_->filePath("nothing"), path("logindata.boxc")));
    else if (what == u"pipe")
        QVERIFY(::mkfifo(compaction.constData(), 0600) == 0);
    else
        QVERIFY(::mkdir(compaction.constData(), 0700) == 0);

    Box *box = open();
    QVERIFY(box);
    struct stat st;
    // lstat looks at the name itself. A check that follows links would report a dangling link as
    // absent even if it were still there.
    QVERIFY(::lstat(compaction.constData(), &st) != 0);
    QVERIFY(::lstat(QFile::encodeName(box->dataFilePath()).constData(), &st) == 0);
    // The data file must be a regular file: had the link or pipe been renamed into its place, the
    // type would give it away.
    QVERIFY(S_ISREG(st.st_mode));
    QCOMPARE(describedEntries(box), dataFileExists ? describedEntries(data) : QStringList());
    QCOMPARE(ConsoleCapture::take(), QStringList());
    QCOMPARE(fileBytes(victim), victimBytes);

    // The box works as any other: a put reaches its own data file.
    QVERIFY(outcome(box->put("hotel", BoxValue::text("h"))).ok);
    QCOMPARE(fileBytes(box->dataFilePath()),
        (dataFileExists ? framesOf(data) : QByteArray()) + frameOf("hotel", BoxValue::text("h")));
}

void TestBoxStore::clearEmptiesFileThenMemory_data()
{
    QTest::addColumn<Entries>("entries");

    QTest::newRow("empty box") << Entries();
    QTest::newRow("sign-in box") << Entries {
        {"token", BoxValue::text("t")}, {"1", BoxValue::integer(1)}, {"photo", BoxValue::null()}};
}

void TestBoxStore::clearEmptiesFileThenMemory()
{
    QFETCH(Entries, entries);

    Box *box = open();
    QVERIFY(box);
    QVERIFY(outcome(box->putAll(entries)).ok);
    // Putting the same entries a second time supersedes the first frames, so the file holds twice
    // as many frames as there are entries when clear() runs.
    QVERIFY(outcome(box->putAll(entries)).ok);

    QFuture<BoxResult> clearing = box->clear();
    // Until the file is empty, the entries are still there.
    QCOMPARE(describedEntries(box), describedEntries(entries));
    const BoxResult result = outcome(clearing);
    QVERIFY(result.ok);
    // Counts entries and not frames: the sign-in box reports 3 although six frames were written,
    // and the empty box reports 0 and still succeeds.
    QCOMPARE(result.removed, entries.size());
    QCOMPARE(box->count(), 0);
    QCOMPARE(box->supersededCount(), 0);
    QCOMPARE(fileBytes(box->dataFilePath()), QByteArray());

    QVERIFY(outcome(box->put("email", BoxValue::text("x"))).ok);
    QCOMPARE(box->framePosition("email").offset, 0);
    QCOMPARE(fileBytes(box->dataFilePath()), frameOf("email", BoxValue::text("x")));
}

void TestBoxStore::failedAppendRollsBack_data()
{
    QTest::addColumn<Entries>("failing");
    QTest::addColumn<Entries>("queuedAfter");
    QTest::addColumn<QStringList>("expected");

    // Lists and big integers can be held in memory but not written to the file, which gives an
    // append that fails without any trouble on the disk.
    const BoxValue unwritable = BoxValue::list({BoxValue::integer(1)});
    QTest::newRow("existing key returns to its value")
        << Entries {{"token", unwritable}} << Entries()
        << QStringList {"hotel = text \"h\"", "token = text \"t\""};
    QTest::newRow("new key disappears")
        << Entries {{"new", BoxValue::bigInteger("12")}} << Entries()
        << QStringList {"hotel = text \"h\"", "token = text \"t\""};
    QTest::newRow("key outside the format")
        << Entries {{QStringLiteral("\u20ac"), BoxValue::integer(1)}} << Entries()
        << QStringList {"hotel = text \"h\"", "token = text \"t\""};
    // "hotel" and "new" could be written on their own and come before the value that fails, so
    // this row shows that no frame of a failed group stays in the file or in memory.
    QTest::newRow("put several is all or nothing")
        << Entries {{"hotel", BoxValue::text("h2")}, {"new", BoxValue::integer(1)},
               {"token", unwritable}}
        << Entries() << QStringList {"hotel = text \"h\"", "token = text \"t\""};
    // Undoing the group must restore "hotel" but leave "token" alone, because a newer put has
    // since set it to "t2" and the rollback may not overwrite that.
    QTest::newRow("a later queued put keeps its value")
        << Entries {{"token", unwritable}, {"hotel", unwritable}}
        << Entries {{"token", BoxValue::text("t2")}}
        << QStringList {"hotel = text \"h\"", "token = text \"t2\""};
}

void TestBoxStore::failedAppendRollsBack()
{
    QFETCH(Entries, failing);
    QFETCH(Entries, queuedAfter);
    QFETCH(QStringList, expected);

    Box *box = open();
    QVERIFY(box);
    QVERIFY(
        outcome(box->putAll({{"token", BoxValue::text("t")}, {"hotel", BoxValue::text("h")}})).ok);
    const QByteArray before = fileBytes(box->dataFilePath());

    QFuture<BoxResult> failed = box->putAll(failing);
    QCOMPARE(box->get(failing.first().first), failing.first().second); // visible until it fails
    // Queued before the failure takes place, so the rollback runs while this put is still waiting.
    // For the rows with an empty list it does nothing and succeeds.
    QFuture<BoxResult> after = box->putAll(queuedAfter);
    const BoxResult result = outcome(failed);
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QVERIFY(outcome(after).ok);

    QCOMPARE(describedEntries(box), expected);
    // Holds for both kinds of row: an empty list supersedes nothing, and the one later put
    // supersedes the frame of "token" written at the start. The failed group must not count.
    QCOMPARE(box->supersededCount(), queuedAfter.size());
    QCOMPARE(fileBytes(box->dataFilePath()), before + framesOf(queuedAfter));
    QCOMPARE(box->writePosition(), (before + framesOf(queuedAfter)).size());

    BoxStore::instance().closeAll();
    box = open();
    QVERIFY(box);
    QCOMPARE(describedEntries(box), expected);
}

void TestBoxStore::failedWriteRollsBackAndNextAppendTakesItsPlace()
{
    Box *box = open();
    QVERIFY(box);
    QVERIFY(outcome(box->put("token", BoxValue::text("t"))).ok);
    const QByteArray before = fileBytes(box->dataFilePath());

    // A real write failure: a file-size limit lets the write start and stop halfway.
    struct rlimit original;
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &original) == 0);
    // Going over the file-size limit raises SIGXFSZ, which by default ends the process. Ignored,
    // it lets the write fail with EFBIG, which the store can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The limit and the signal setting apply to the whole process, so they must be restored on
    // every way out, or later tests would fail to write as well.
    auto restore = qScopeGuard([&] {
        ::setrlimit(RLIMIT_FSIZE, &original);
        std::signal(SIGXFSZ, oldHandler);
    });
    struct rlimit limited = original;
    // The first frame takes 21 bytes, so the limit is 31. The new frame needs 39, of which only 10
    // fit. Only the soft limit is lowered, since an ordinary process could not raise the hard one
    // again.
    limited.rlim_cur = rlim_t(before.size() + 10);
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &limited) == 0);

    const BoxResult failed = outcome(box->put("token", BoxValue::text("a much longer token")));
    // Restored at once and not at the end of the test, because the puts below have to get past the
    // limit.
    restore.dismiss();
    ::setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!failed.ok);
    QVERIFY2(failed.error.contains(qt_error_string(EFBIG)), qPrintable(failed.error));
    QCOMPARE(box->get("token"), BoxValue::text("t"));
    // The write position stays at the end of the last good frame, so the next frame starts there
    // and not behind the partly written bytes.
    QCOMPARE(box->writePosition(), before.size());
    QCOMPARE(ConsoleCapture::take().size(), 1); // the failure went to the debug console

    QVERIFY(outcome(box->put("hotel", BoxValue::text("abc"))).ok);
    QCOMPARE(box->framePosition("hotel").offset, before.size());
    QCOMPARE(fileBytes(box->dataFilePath()), before + frameOf("hotel", BoxValue::text("abc")));

    BoxStore::instance().closeAll();
    box = open();
    QVERIFY(box);
    QCOMPARE(ConsoleCapture::take(), QStringList());
    QCOMPARE(describedEntries(box), (QStringList {"hotel = text \"abc\"", "token = text \"t\""}));
}

// What the application does as it quits: nothing queued may be left unwritten.
void TestBoxStore::flushWritesWhatIsQueuedWithoutTheEventLoop()
{
    Box *box = open();
    Box *other = open("registationdata");
    QVERIFY(box && other);
    QFuture<BoxResult> put = box->put("token", BoxValue::text("t"));
    QFuture<BoxResult> clear = box->clear();
    QFuture<BoxResult> otherPut = other->put("name", BoxValue::text("n"));
    // Queued behind the clear, so it must survive it although it is already visible in memory when
    // the clear is carried out.
    QFuture<BoxResult> putAfterClear = box->put("hotel", BoxValue::text("h"));

    BoxStore::instance().flushAll();
    // Nothing has run the event loop since the puts, so the futures can only have finished inside
    // flushAll(), and it has to cover all open boxes.
    QVERIFY(put.isFinished() && clear.isFinished() && otherPut.isFinished()
        && putAfterClear.isFinished());
    // Only "token" had been written when the clear ran. A count of 2 would mean that the later put
    // had been swept up with it.
    QCOMPARE(clear.result().removed, 1);
    QCOMPARE(describedEntries(box), QStringList {"hotel = text \"h\""});
    QCOMPARE(fileBytes(box->dataFilePath()), frameOf("hotel", BoxValue::text("h")));

    // Closing writes what is still queued before it lets go of the files.
    other->put("name", BoxValue::text("m"));
    BoxStore::instance().closeAll();
    QCOMPARE(BoxStore::instance().box("registationdata"), nullptr);
    other = open("registationdata");
    QVERIFY(other);
    QCOMPARE(other->get("name"), BoxValue::text("m"));
}

// Damage of any kind at any place: opening never crashes, keeps exactly the sound frames before
// the damage, and leaves a file that opens cleanly next time.
void TestBoxStore::opensWhateverDamageLeftBehind()
{
    // The fixed seed gives the same files in every run, so a failing round can be repeated.
    QRandomGenerator random(0x5EED);
    for (int round = 0; round < 300; ++round) {
        Entries written;
        QList<qint64> ends;
        QByteArray sound;
        // Makes one to nine frames, since the upper bound is excluded. With only five different
        // keys some frames supersede others, so the cut can bring an older value of a key back.
        for (int i = random.bounded(1, 10); i > 0; --i) {
            written.append({key(random.bounded(5)), BoxValue::integer(random.bounded(1000))});
            sound += frameOf(written.last().first, written.last().second);
            ends << sound.size();
        }
        QByteArray file = sound;
        // The + 1 makes the position just past the last byte possible: truncating there changes
        // nothing, and inserting there only adds a tail.
        const qint64 at = random.bounded(qint64(0), qint64(sound.size()) + 1);
        switch (random.bounded(3)) {
        case 0:
            file.truncate(at);
            break;
        case 1:
            if (at < file.size())
                file[at] = char(file[at] ^ random.bounded(1, 256));
            break;
        default:
            file.insert(at, QByteArray(random.bounded(1, 9), char(random.bounded(256))));
            break;
        }
        // The damage starts where the files first differ (inserted bytes may repeat their
        // neighbours); the frames that end before it are kept.
        qint64 differs = 0;
        while (differs < file.size() && differs < sound.size() && file[differs] == sound[differs])
            ++differs;
        qint64 kept = 0;
        // The ends are in rising order, so this leaves the last one not beyond the first
        // difference, or 0 when the first frame is hit. With ends at 20, 40 and 60 and a
        // difference at 45, the first 40 bytes are kept.
        for (qint64 end : ends)
            kept = end <= differs ? end : kept;

        QVERIFY(QDir().mkpath(folder_));
        writeFile(path("logindata.box"), file);
        Box *box = open();
        QVERIFY(box);
        QCOMPARE(fileBytes(box->dataFilePath()), sound.first(kept));
        // A file cut exactly at the end of a frame looks complete, so nothing is reported; any
        // bytes beyond the kept frames bring exactly one message.
        QCOMPARE(ConsoleCapture::take().size(), kept == file.size() ? 0 : 1);
        // The expected entries are read from the kept frames and not taken from the list of puts,
        // because the cut may have removed the latest frame of a key and left an earlier one.
        const QStringList expected = describedEntries(BoxFormat::readContents(sound.first(kept)).entries);
        QCOMPARE(describedEntries(box), expected);

        BoxStore::instance().closeAll();
        box = open();
        QVERIFY(box);
        QCOMPARE(ConsoleCapture::take(), QStringList());
        QCOMPARE(describedEntries(box), expected);
        BoxStore::instance().closeAll();
    }
}

// Provides a main with a QCoreApplication, whose event loop outcome() runs, and needs no display.
QTEST_GUILESS_MAIN(TestBoxStore)
#include "tst_boxstore.moc"
