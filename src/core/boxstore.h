#pragma once

#include "core/boxvalue.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QStringList>

#include <deque>
#include <map>
#include <memory>
#include <optional>

// The outcome of a put, put several or clear. `removed` is the number of entries a clear removed.
struct BoxResult {
    bool ok = true;
    QString error;
    int removed = 0;
};

class BoxStore;

// One open box: its entries in memory, its data file on disk, and the lock that keeps a second
// running copy of the program away from it.
//
// Reads are answered from memory and never wait. A put changes memory at once and queues the
// append of its frames; clears queue behind them. The queue runs on the event loop of the thread
// that opened the box (the UI thread), one file operation per turn, and the futures finish on that
// thread. File operations are short (one write of a few frames; a compaction copies a small file)
// and the files live on the local disk, so a worker thread would add locking around every entry
// for no gain. A compaction runs inside the append that made it due, so it naturally waits for the
// earlier operations and holds off the later ones.
//
// The data file is a log of frames (see BoxFormat). When too many of its frames are superseded
// by later ones, it is rewritten with one frame per live entry into "<name>.boxc", flushed to disk
// and renamed over the data file.
class Box : public QObject {
    Q_OBJECT

public:
    ~Box() override;

    QString name() const { return name_; }

    // The value of a key; a null value when the key is absent or holds null.
    BoxValue get(const QString &key) const;
    BoxValue get(const BoxKey &key) const;
    // Whether the key is present, also when its value is null.
    bool contains(const QString &key) const;
    bool contains(const BoxKey &key) const;
    // The text keys, sorted. Integer keys, which only a file written elsewhere can hold, are kept
    // and reachable through get(BoxKey) but not listed.
    QStringList keys() const;
    // The number of live entries, integer keys included.
    int count() const { return int(entries_.size()); }

    // The value is visible to get at once; the future finishes when the frame is in the data file
    // (and any compaction it made due has run). A failed append puts the touched keys back to
    // what the data file holds, unless a later put, still queued, has changed them since.
    QFuture<BoxResult> put(const QString &key, const BoxValue &value);
    // As put, for several entries in order, written with one write.
    QFuture<BoxResult> putAll(const QList<QPair<QString, BoxValue>> &entries);
    // Empties the data file, then the entries; get answers the old entries until then.
    QFuture<BoxResult> clear();

    // Inspection, for tests, the benchmark and support.
    struct FramePosition {
        qint64 offset = -1; // -1: the data file holds no frame for the key
        qint64 length = 0;
    };
    // Where the key's latest frame in the data file lies.
    FramePosition framePosition(const QString &key) const;
    // Whether a frame for the key is still queued.
    bool isPending(const QString &key) const;
    // How many frames, read at opening or appended since, replaced an existing entry.
    int supersededCount() const { return superseded_; }
    // Where the next append will be written: the end of the last complete frame.
    qint64 writePosition() const { return writePosition_; }
    QString dataFilePath() const;
    QString compactionFilePath() const;
    QString lockFilePath() const;
    // No file operation is queued.
    bool isIdle() const { return queue_.empty(); }
    // Runs every queued file operation now, without waiting for the event loop.
    void flush();

private:
    friend class BoxStore;

    // Kept small: a box read from a file of 100,000 frames holds 100,000 of them.
    struct Entry {
        BoxValue value; // what get answers
        qint64 offset = -1; // where the key's latest frame in the data file lies; -1: no frame
        quint32 length = 0;
        int pending = 0; // frames for this key still queued
    };

    struct Operation {
        enum class Type { Append, Clear };
        Type type = Type::Append;
        QList<QPair<BoxKey, BoxValue>> frames;
        int superseding = 0; // what this append added to the superseded count
        QPromise<BoxResult> promise;
    };

    Box(const QString &name, const QString &folder);
    QString openFiles();
    void closeFiles();

    QFuture<BoxResult> enqueue(std::unique_ptr<Operation> operation);
    void schedule();
    void runScheduled();
    void runOne();
    BoxResult runAppend(Operation &operation);
    BoxResult runClear();
    void rollBack(const Operation &operation);
    std::optional<BoxValue> writtenValue(const Entry &entry) const;
    bool compactionDue() const;
    bool compact(QString *error);
    int recountQueued();

    QString name_;
    QString folder_;
    QHash<BoxKey, Entry> entries_;
    int superseded_ = 0;
    int dataFd_ = -1;
    int lockFd_ = -1;
    qint64 writePosition_ = 0;
    std::deque<std::unique_ptr<Operation>> queue_;
    bool scheduled_ = false;
    bool compactionFailed_ = false; // no further attempt until the box is opened again
};

// The process-wide store of open boxes, reached by name. Like the boxes, it is used from the UI
// thread only.
class BoxStore {
public:
    static BoxStore &instance();
    ~BoxStore();

    // The folder in which boxes are opened; created with its parents at the first opening.
    void init(const QString &folder);
    QString folder() const { return folder_; }

    // Opens (or returns the already open) box; on failure box is nullptr and error says why. The
    // data file is read whole, here and now. The name is turned to lower case.
    struct Opened {
        Box *box = nullptr;
        QString error;
    };
    Opened open(const QString &name);
    // An open box by name (lower-cased), or nullptr.
    Box *box(const QString &name) const;
    // Runs every box's queued file operations now. Done when the application is about to quit,
    // so that a put or clear made just before can never be lost.
    void flushAll();
    // For tests: writes what is queued, closes every box and releases the locks.
    void closeAll();

    static QString dataFileName(const QString &name) { return name + QStringLiteral(".box"); }
    static QString compactionFileName(const QString &name) { return dataFileName(name) + u'c'; }
    static QString lockFileName(const QString &name) { return name + QStringLiteral(".lock"); }

private:
    BoxStore();
    BoxStore(const BoxStore &) = delete;
    BoxStore &operator=(const BoxStore &) = delete;

    QString folder_;
    std::map<QString, std::unique_ptr<Box>> boxes_;
    bool flushOnQuit_ = false;
};
