#include "core/boxstore.h"

#include "core/boxformat.h"
#include "core/console.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QtEndian>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The files hold the bearer token: owner-only, and never reached through a symbolic link.
constexpr mode_t ownerOnly = 0600;
constexpr int openFlags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
// Compaction copies through buffers of this size.
constexpr qint64 copyBufferSize = 64000;
// The program's boxes hold a few dozen entries; a data file this large was not written by it and
// is refused rather than read into memory.
constexpr qint64 maximumFileSize = qint64(1) << 30;
// Opening reads the data file through a buffer of this size.
constexpr qint64 readBufferSize = 256 * 1024;

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

QString systemError(const QString &what, const QString &path, int error)
{
    return QStringLiteral("%1 %2: %3")
        .arg(what, QDir::toNativeSeparators(path), qt_error_string(error));
}

int openOwnerOnly(const QString &path, int extraFlags = 0)
{
    int fd;
    do {
        fd = ::open(nativePath(path).constData(), openFlags | extraFlags, ownerOnly);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
        // A file left by something else keeps its mode when it is opened; tighten it.
        struct stat st;
        if (::fstat(fd, &st) == 0 && (st.st_mode & 07777) != ownerOnly)
            ::fchmod(fd, ownerOnly);
    }
    return fd;
}

bool exists(const QString &path)
{
    struct stat st;
    return ::lstat(nativePath(path).constData(), &st) == 0;
}

bool isRegularFile(const QString &path)
{
    struct stat st;
    return ::lstat(nativePath(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Removes whatever stands at the path without following it: a symbolic link goes, not what it
// points to; an empty folder goes too. A folder with something in it is left alone.
void removeEntry(const QString &path)
{
    const QByteArray native = nativePath(path);
    if (::unlink(native.constData()) != 0 && (errno == EISDIR || errno == EPERM))
        ::rmdir(native.constData());
}

// Like mkdir -p, but keeps the error of the step that failed.
bool makePath(const QString &folder, QString *error)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    QString path;
    const QStringList parts = clean.split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        path += (i == 0 ? QString() : QStringLiteral("/")) + parts[i];
        if (path.isEmpty())
            continue;
        struct stat st;
        if (::stat(nativePath(path).constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode))
                continue;
            *error = systemError(QStringLiteral("Cannot create the folder"), path, ENOTDIR);
            return false;
        }
        if (::mkdir(nativePath(path).constData(), 0777) != 0 && errno != EEXIST) {
            *error = systemError(QStringLiteral("Cannot create the folder"), path, errno);
            return false;
        }
    }
    return true;
}

bool writeAt(int fd, const QByteArray &bytes, qint64 offset, int *error)
{
    const char *p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::pwrite(fd, p, size_t(left), off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        p += n;
        left -= n;
        offset += n;
    }
    return true;
}

// Reads up to `size` bytes at `offset`; fewer only at the end of the file. -1 on error.
qint64 readAt(int fd, char *into, qint64 size, qint64 offset)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, into + done, size_t(size - done), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool validName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/')
        && !name.contains(QChar(0));
}

} // namespace

// ---- Box -------------------------------------------------------------------------------------

Box::Box(const QString &name, const QString &folder)
    : name_(name)
    , folder_(folder)
{
}

Box::~Box()
{
    flush();
    closeFiles();
}

QString Box::dataFilePath() const
{
    return QDir(folder_).filePath(BoxStore::dataFileName(name_));
}

QString Box::compactionFilePath() const
{
    return QDir(folder_).filePath(BoxStore::compactionFileName(name_));
}

QString Box::lockFilePath() const
{
    return QDir(folder_).filePath(BoxStore::lockFileName(name_));
}

QString Box::openFiles()
{
    QString error;
    if (!makePath(folder_, &error))
        return error;

    // The lock is taken before anything else is touched, so that a second running copy cannot
    // delete or rename the files of a compaction that the first copy is running.
    const QString lockPath = lockFilePath();
    lockFd_ = openOwnerOnly(lockPath);
    if (lockFd_ < 0)
        return systemError(QStringLiteral("Cannot open the lock file"), lockPath, errno);
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        closeFd(lockFd_);
        const QString reason = systemError(QStringLiteral("cannot lock"), lockPath, why);
        if (why == EWOULDBLOCK) {
            return QStringLiteral(
                "The box \"%1\" is in use by another running copy of the program (%2).")
                .arg(name_, reason);
        }
        return QStringLiteral("The box \"%1\" cannot be opened: %2.").arg(name_, reason);
    }
    if (::ftruncate(lockFd_, 0) != 0)
        return systemError(QStringLiteral("Cannot empty the lock file"), lockPath, errno);

    // Settle what an unfinished compaction left behind. While the data file exists the
    // compaction file was never complete; without a data file it is the whole box.
    const QString dataPath = dataFilePath();
    const QString compactionPath = compactionFilePath();
    // Only a regular file can be a compaction this program wrote; anything else at that name (a
    // symbolic link, a pipe, a folder) is removed, never renamed over the data file.
    if (exists(dataPath) || (exists(compactionPath) && !isRegularFile(compactionPath))) {
        removeEntry(compactionPath);
    } else if (exists(compactionPath)) {
        console() << "Restoring compacted file.";
        if (::rename(nativePath(compactionPath).constData(), nativePath(dataPath).constData()) != 0)
            return systemError(
                QStringLiteral("Cannot restore the box file"), compactionPath, errno);
    }

    dataFd_ = openOwnerOnly(dataPath);
    if (dataFd_ < 0)
        return systemError(QStringLiteral("Cannot open the box file"), dataPath, errno);
    struct stat st;
    if (::fstat(dataFd_, &st) != 0)
        return systemError(QStringLiteral("Cannot read the box file"), dataPath, errno);
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("The box file %1 is not a regular file.")
            .arg(QDir::toNativeSeparators(dataPath));
    if (st.st_size > maximumFileSize) {
        return QStringLiteral("The box file %1 is too large to be a box (%2 bytes).")
            .arg(QDir::toNativeSeparators(dataPath))
            .arg(qint64(st.st_size));
    }

    // Read in pieces through one buffer (a frame longer than it widens it), so that a large box
    // costs no more memory to read than a small one; room for the entries is made at once, by
    // the file's size.
    entries_.reserve(qsizetype(std::min<qint64>(st.st_size / 40, 1 << 20)));
    const auto onFrame = [this](BoxFormat::Frame &&frame) {
        if (frame.deletion) {
            if (entries_.remove(frame.key))
                ++superseded_;
            return;
        }
        // One look-up: a later frame of a key replaces the entry an earlier one made.
        const qsizetype before = entries_.size();
        entries_.emplace(std::move(frame.key),
            Entry {std::move(frame.value), frame.offset, quint32(frame.length), 0});
        if (entries_.size() == before)
            ++superseded_;
    };
    const qint64 fileSize = st.st_size; // what is read: appends by others meanwhile are not
    QByteArray buffer(qsizetype(std::min(fileSize, readBufferSize)), Qt::Uninitialized);
    qint64 base = 0; // the file offset of the buffer's first byte
    qint64 filled = 0;
    BoxFormat::ReadResult result;
    for (;;) {
        bool atEnd = false;
        while (!atEnd && filled < buffer.size()) {
            const qint64 want = std::min<qint64>(buffer.size() - filled, fileSize - base - filled);
            const qint64 got
                = want > 0 ? readAt(dataFd_, buffer.data() + filled, want, base + filled) : 0;
            if (got < 0)
                return systemError(QStringLiteral("Cannot read the box file"), dataPath, errno);
            filled += got;
            atEnd = got == 0 || base + filled >= fileSize;
        }
        atEnd = atEnd || base + filled >= fileSize;
        result = BoxFormat::readFrames(QByteArrayView(buffer.constData(), filled), onFrame, base);
        const bool cut = result.end == BoxFormat::ReadEnd::DamagedEnd && result.endsInsideFrame;
        if (atEnd || !(result.end == BoxFormat::ReadEnd::Complete || cut))
            break;
        // Keep the start of the frame the buffer cut and read on behind it; a frame longer than
        // the buffer widens it (never beyond what is left of the file).
        const qint64 used = result.validLength - base;
        const qint64 kept = filled - used;
        std::memmove(buffer.data(), buffer.constData() + used, size_t(kept));
        base += used;
        filled = kept;
        if (kept == buffer.size()) {
            const qint64 length = kept >= 4 ? qFromLittleEndian<quint32>(buffer.constData()) : 0;
            buffer.resize(qsizetype(
                std::min(fileSize - base, std::max<qint64>(2 * buffer.size(), length))));
        }
    }

    if (result.end == BoxFormat::ReadEnd::Unreadable) {
        // Not written by this program: leave the file exactly as it is for someone to look at.
        return QStringLiteral("The box file %1 cannot be read: %2.")
            .arg(QDir::toNativeSeparators(dataPath), result.error);
    }
    writePosition_ = result.validLength;
    if (result.end == BoxFormat::ReadEnd::DamagedEnd) {
        // An interrupted write or a damaged disk block: keep the good frames before it and
        // continue right there.
        console() << "Recovering corrupted box.";
        if (::ftruncate(dataFd_, off_t(result.validLength)) != 0)
            return systemError(
                QStringLiteral("Cannot cut the damaged end of the box file"), dataPath, errno);
    }
    return QString();
}

void Box::closeFiles()
{
    closeFd(dataFd_);
    closeFd(lockFd_); // releases the lock
}

BoxValue Box::get(const QString &key) const
{
    return get(BoxKey::text(key));
}

BoxValue Box::get(const BoxKey &key) const
{
    const auto it = entries_.constFind(key);
    return it == entries_.cend() ? BoxValue() : it->value;
}

bool Box::contains(const QString &key) const
{
    return contains(BoxKey::text(key));
}

bool Box::contains(const BoxKey &key) const
{
    return entries_.contains(key);
}

QStringList Box::keys() const
{
    QStringList out;
    out.reserve(entries_.size());
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) {
        if (it.key().isText())
            out.append(it.key().toText());
    }
    out.sort();
    return out;
}

Box::FramePosition Box::framePosition(const QString &key) const
{
    const auto it = entries_.constFind(BoxKey::text(key));
    if (it == entries_.cend() || it->offset < 0)
        return FramePosition();
    return FramePosition {it->offset, it->length};
}

bool Box::isPending(const QString &key) const
{
    const auto it = entries_.constFind(BoxKey::text(key));
    return it != entries_.cend() && it->pending > 0;
}

QFuture<BoxResult> Box::put(const QString &key, const BoxValue &value)
{
    return putAll({{key, value}});
}

QFuture<BoxResult> Box::putAll(const QList<QPair<QString, BoxValue>> &entries)
{
    if (entries.isEmpty())
        return QtFuture::makeReadyFuture(BoxResult());
    auto operation = std::make_unique<Operation>();
    operation->type = Operation::Type::Append;
    operation->frames.reserve(entries.size());
    for (const auto &[text, value] : entries) {
        const BoxKey key = BoxKey::text(text);
        operation->frames.append({key, value});
        auto it = entries_.find(key);
        if (it == entries_.end()) {
            it = entries_.insert(key, Entry());
        } else {
            ++superseded_;
            ++operation->superseding;
        }
        it->value = value;
        ++it->pending;
    }
    return enqueue(std::move(operation));
}

QFuture<BoxResult> Box::clear()
{
    auto operation = std::make_unique<Operation>();
    operation->type = Operation::Type::Clear;
    return enqueue(std::move(operation));
}

QFuture<BoxResult> Box::enqueue(std::unique_ptr<Operation> operation)
{
    operation->promise.start();
    QFuture<BoxResult> future = operation->promise.future();
    queue_.push_back(std::move(operation));
    schedule();
    return future;
}

void Box::schedule()
{
    if (scheduled_)
        return;
    scheduled_ = true;
    QMetaObject::invokeMethod(this, &Box::runScheduled, Qt::QueuedConnection);
}

void Box::runScheduled()
{
    scheduled_ = false;
    if (!queue_.empty())
        runOne();
    if (!queue_.empty())
        schedule();
}

void Box::flush()
{
    while (!queue_.empty())
        runOne();
}

void Box::runOne()
{
    std::unique_ptr<Operation> operation = std::move(queue_.front());
    queue_.pop_front();
    const BoxResult result
        = operation->type == Operation::Type::Append ? runAppend(*operation) : runClear();
    if (!result.ok)
        console() << "Box" << name_ << "could not be written:" << result.error;
    // Last: whoever waits on the future may put again right away.
    operation->promise.addResult(result);
    operation->promise.finish();
}

BoxResult Box::runAppend(Operation &operation)
{
    for (const auto &frame : operation.frames) {
        auto it = entries_.find(frame.first);
        Q_ASSERT(it != entries_.end() && it->pending > 0);
        if (it != entries_.end())
            --it->pending;
    }

    // All frames of one put go to the disk in one write.
    QByteArray buffer;
    QList<qsizetype> starts;
    starts.reserve(operation.frames.size() + 1);
    QString error;
    bool ok = true;
    for (const auto &[key, value] : operation.frames) {
        starts.append(buffer.size());
        if (!BoxFormat::appendFrame(buffer, key, value, &error)) {
            ok = false;
            break;
        }
    }
    if (ok) {
        int why = 0;
        if (!writeAt(dataFd_, buffer, writePosition_, &why)) {
            ok = false;
            error
                = systemError(QStringLiteral("Cannot write to the box file"), dataFilePath(), why);
            // Whatever part of the frames reached the disk is garbage; drop it now (the next
            // append overwrites it anyway, and the next opening would cut it off).
            (void)::ftruncate(dataFd_, off_t(writePosition_));
        }
    }
    if (!ok) {
        rollBack(operation);
        return BoxResult {false, error, 0};
    }

    starts.append(buffer.size());
    for (qsizetype i = 0; i < operation.frames.size(); ++i) {
        const auto &[key, value] = operation.frames.at(i);
        auto it = entries_.find(key);
        if (it == entries_.end())
            continue;
        it->offset = writePosition_ + starts.at(i);
        it->length = quint32(starts.at(i + 1) - starts.at(i));
    }
    writePosition_ += buffer.size();

    if (compactionDue() && !compact(&error)) {
        // Tried again at the next start, not at every put: a folder that refuses the compaction
        // file now will refuse it for the rest of the run.
        compactionFailed_ = true;
        return BoxResult {false, error, 0};
    }
    return BoxResult();
}

void Box::rollBack(const Operation &operation)
{
    for (const auto &frame : operation.frames) {
        auto it = entries_.find(frame.first);
        if (it == entries_.end() || it->pending > 0)
            continue; // a later put, still queued, owns the key now
        if (it->offset < 0) {
            entries_.erase(it);
        } else if (std::optional<BoxValue> written = writtenValue(*it)) {
            it->value = std::move(*written);
        } else {
            console() << "Box" << name_ << "could not read back the entry"
                      << frame.first.describe();
        }
    }
    superseded_ = std::max(0, superseded_ - operation.superseding);
}

// The value of the key's latest frame in the data file, read back from the file: what the file
// says is kept there only, not a second time in memory.
std::optional<BoxValue> Box::writtenValue(const Entry &entry) const
{
    QByteArray frame(qsizetype(entry.length), Qt::Uninitialized);
    if (readAt(dataFd_, frame.data(), frame.size(), entry.offset) != frame.size())
        return std::nullopt;
    std::optional<BoxValue> value;
    const BoxFormat::ReadResult read = BoxFormat::readFrames(frame, [&value](BoxFormat::Frame &&f) {
        if (!f.deletion)
            value = std::move(f.value);
    });
    if (read.end != BoxFormat::ReadEnd::Complete)
        return std::nullopt;
    return value;
}

BoxResult Box::runClear()
{
    if (::ftruncate(dataFd_, 0) != 0) {
        const int why = errno;
        return BoxResult {false,
            systemError(QStringLiteral("Cannot empty the box file"), dataFilePath(), why), 0};
    }
    writePosition_ = 0;
    int removed = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->pending > 0) {
            // Put after the clear was asked for: its frame still comes, into the empty file.
            it->offset = -1;
            it->length = 0;
            ++it;
        } else {
            it = entries_.erase(it);
            ++removed;
        }
    }
    superseded_ = recountQueued();
    return BoxResult {true, QString(), removed};
}

bool Box::compactionDue() const
{
    if (compactionFailed_ || superseded_ <= 60)
        return false;
    return entries_.isEmpty() || double(superseded_) / double(entries_.size()) > 0.15;
}

// The superseded frames among the queued appends, counted against what the data file now holds.
int Box::recountQueued()
{
    int count = 0;
    QSet<BoxKey> seen;
    for (const auto &operation : queue_) {
        if (operation->type == Operation::Type::Clear)
            break; // that clear counts afresh
        operation->superseding = 0;
        for (const auto &frame : operation->frames) {
            const auto it = entries_.constFind(frame.first);
            const bool inFile = it != entries_.cend() && it->offset >= 0;
            if (inFile || seen.contains(frame.first))
                ++operation->superseding;
            else
                seen.insert(frame.first);
        }
        count += operation->superseding;
    }
    return count;
}

// Rewrites the data file with the latest written frame of each live entry, copied byte for byte
// in the order the frames stood. An entry whose newest value is still queued keeps its last
// written frame too: the queued frame supersedes it once appended, and until then the file still
// says what it said before, so a crash or a failed append in between loses nothing.
bool Box::compact(QString *error)
{
    QList<Entry *> frames;
    frames.reserve(entries_.size());
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->offset >= 0)
            frames.append(&*it);
    }
    std::sort(frames.begin(), frames.end(),
        [](const Entry *a, const Entry *b) { return a->offset < b->offset; });

    const QString compactionPath = compactionFilePath();
    int out = openOwnerOnly(compactionPath, O_TRUNC);
    if (out < 0) {
        const int why = errno;
        *error
            = systemError(QStringLiteral("Cannot create the compaction file"), compactionPath, why);
        return false;
    }
    auto abandon = [&](const QString &message) {
        *error = message;
        ::close(out);
        ::unlink(nativePath(compactionPath).constData());
        return false;
    };

    QByteArray readBuffer(copyBufferSize, Qt::Uninitialized);
    qint64 bufferStart = 0, bufferLength = 0;
    QByteArray outBuffer;
    outBuffer.reserve(2 * copyBufferSize);
    qint64 flushed = 0;
    QList<qint64> newOffsets;
    newOffsets.reserve(frames.size());
    int why = 0;
    for (const Entry *entry : frames) {
        const qsizetype frameStart = outBuffer.size();
        qint64 pos = entry->offset;
        const qint64 end = entry->offset + entry->length;
        while (pos < end) {
            if (pos < bufferStart || pos >= bufferStart + bufferLength) {
                bufferStart = pos;
                bufferLength = readAt(dataFd_, readBuffer.data(), copyBufferSize, pos);
                if (bufferLength < 0) {
                    const int why = errno;
                    return abandon(systemError(
                        QStringLiteral("Cannot read the box file"), dataFilePath(), why));
                }
                if (bufferLength == 0)
                    return abandon(QStringLiteral(
                        "The box file %1 ends before the end of its frame at offset %2.")
                                       .arg(dataFilePath())
                                       .arg(entry->offset));
            }
            const qint64 n = std::min(end, bufferStart + bufferLength) - pos;
            outBuffer.append(readBuffer.constData() + (pos - bufferStart), qsizetype(n));
            pos += n;
        }
        // The copy is not decoded, but it must still be the frame that was written there.
        const QByteArrayView copied = QByteArrayView(outBuffer).sliced(frameStart, entry->length);
        if (qFromLittleEndian<quint32>(copied.data()) != quint32(entry->length)
            || BoxFormat::checksum(copied.first(entry->length - 4))
                != qFromLittleEndian<quint32>(copied.data() + entry->length - 4)) {
            return abandon(
                QStringLiteral("The frame at offset %1 of the box file %2 has changed on disk.")
                    .arg(entry->offset)
                    .arg(dataFilePath()));
        }
        newOffsets.append(flushed + frameStart);
        if (outBuffer.size() >= copyBufferSize) {
            if (!writeAt(out, outBuffer, flushed, &why))
                return abandon(systemError(
                    QStringLiteral("Cannot write the compaction file"), compactionPath, why));
            flushed += outBuffer.size();
            outBuffer.clear();
        }
    }
    if (!outBuffer.isEmpty()) {
        if (!writeAt(out, outBuffer, flushed, &why))
            return abandon(systemError(
                QStringLiteral("Cannot write the compaction file"), compactionPath, why));
        flushed += outBuffer.size();
    }
    // On the disk before it replaces the data file, so that a power cut cannot leave a data file
    // whose blocks were never written.
    if (::fsync(out) != 0) {
        const int why = errno;
        return abandon(
            systemError(QStringLiteral("Cannot flush the compaction file"), compactionPath, why));
    }
    const QString dataPath = dataFilePath();
    if (::rename(nativePath(compactionPath).constData(), nativePath(dataPath).constData()) != 0) {
        const int why = errno;
        return abandon(systemError(QStringLiteral("Cannot replace the box file"), dataPath, why));
    }
    // Make the rename itself durable; the data is safe either way, so a failure is not an error.
    const int folderFd
        = ::open(nativePath(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        (void)::fsync(folderFd);
        ::close(folderFd);
    }

    // The compaction file's handle is the new data file's.
    closeFd(dataFd_);
    dataFd_ = out;
    writePosition_ = flushed;
    for (qsizetype i = 0; i < frames.size(); ++i)
        frames[i]->offset = newOffsets.at(i);
    superseded_ = recountQueued();
    return true;
}

// ---- BoxStore --------------------------------------------------------------------------------

BoxStore &BoxStore::instance()
{
    static BoxStore store;
    return store;
}

BoxStore::BoxStore()
{
    // The store writes what it could not save to the console up to its own destruction at exit;
    // the category must be created first so that it is destroyed after the store.
    (void)lcConsole();
}

BoxStore::~BoxStore()
{
    closeAll();
}

void BoxStore::init(const QString &folder)
{
    folder_ = folder;
    if (!flushOnQuit_ && QCoreApplication::instance()) {
        flushOnQuit_ = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
            QCoreApplication::instance(), [this] { flushAll(); });
    }
}

BoxStore::Opened BoxStore::open(const QString &name)
{
    const QString lower = name.toLower();
    if (auto it = boxes_.find(lower); it != boxes_.end())
        return Opened {it->second.get(), QString()};
    if (!validName(lower))
        return Opened {nullptr, QStringLiteral("\"%1\" is not a valid box name.").arg(name)};
    if (folder_.isEmpty())
        return Opened {
            nullptr, QStringLiteral("The box store has no folder to open \"%1\" in.").arg(lower)};

    std::unique_ptr<Box> box(new Box(lower, folder_));
    const QString error = box->openFiles();
    if (!error.isEmpty())
        return Opened {nullptr, error}; // the box's destructor closes what it opened
    Box *opened = box.get();
    boxes_.emplace(lower, std::move(box));
    return Opened {opened, QString()};
}

Box *BoxStore::box(const QString &name) const
{
    const auto it = boxes_.find(name.toLower());
    return it == boxes_.end() ? nullptr : it->second.get();
}

void BoxStore::flushAll()
{
    // A completion may put into another box; go round until every queue is empty.
    bool busy = true;
    while (busy) {
        busy = false;
        for (auto &[name, box] : boxes_) {
            if (!box->isIdle()) {
                box->flush();
                busy = true;
            }
        }
    }
}

void BoxStore::closeAll()
{
    flushAll();
    boxes_.clear();
}
