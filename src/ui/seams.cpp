/*
 * Routes file picking, link opening, the current time and the documents path through replaceable
 * sources, so that callers of the static functions need not know which one answers. What is
 * installed lives in function-local statics, shared by the whole program and looked up again at
 * each call; a null pointer, an invalid time or an empty path means the real source. A file
 * request is recorded, handed to the current seam, and its answer comes back through a wrapper
 * that checks that the asker still exists.
 */
#include "ui/seams.h"

#include "core/console.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QPointer>
#include <QQueue>
#include <QStandardPaths>
#include <QTimer>

// ---- The open-file dialog -------------------------------------------------------------------

namespace {

class RealFileDialog : public FileDialogSeam {
public:
    void open(QWidget *parent, const Options &options, Done done) override
    {
        // The parent is the asker's window, not the asker itself, so the dialog can outlive the
        // page; pick() guards the answer for that reason.
        auto *dialog = new QFileDialog(parent ? parent->window() : nullptr, options.caption);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(
            options.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        if (!options.filter.isEmpty())
            dialog->setNameFilter(options.filter);
        dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done](int result) {
            done(result == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
        });
        dialog->open();
    }
};

// The test double: answers each dialog with the next scripted list of paths.
class ScriptedFileDialog : public FileDialogSeam {
public:
    void open(QWidget *, const Options &, Done done) override
    {
        // With no scripted answer left, the dialog counts as cancelled.
        const QStringList paths = answers.isEmpty() ? QStringList() : answers.dequeue();
        // Answers from the event loop, after open() has returned, as the real non-blocking dialog
        // does.
        QTimer::singleShot(0, [done, paths] { done(paths); });
    }
    QQueue<QStringList> answers;
};

struct FileDialogState {
    FileDialogSeam *seam = nullptr;
    QList<FileDialogSeam::Options> requests;
};

FileDialogState &fileDialogState()
{
    static FileDialogState s;
    return s;
}

RealFileDialog &realFileDialog()
{
    static RealFileDialog seam;
    return seam;
}

ScriptedFileDialog &scriptedFileDialog()
{
    static ScriptedFileDialog seam;
    return seam;
}

} // namespace

void FileDialogSeam::pick(QWidget *parent, const Options &options, Done done)
{
    fileDialogState().requests.append(options);
    // A null guard alone cannot tell a request made without a parent, which is still answered,
    // from one whose parent was destroyed.
    const bool hasParent = parent != nullptr;
    QPointer<QWidget> guard(parent);
    current()->open(parent, options, [guard, hasParent, done](const QStringList &paths) {
        if (hasParent && !guard)
            return; // the page that asked is gone
        if (done)
            done(paths);
    });
}

void FileDialogSeam::pickFor(QObject *holder, QWidget *parent, const Options &options, Done chosen)
{
    pick(parent, options, [holder = QPointer<QObject>(holder), chosen](const QStringList &paths) {
        if (!holder)
            return;
        // A cancel arrives as an empty list, so `chosen` never sees one.
        if (paths.isEmpty()) {
            console() << "image not select";
            return;
        }
        chosen(paths);
    });
}

FileDialogSeam *FileDialogSeam::current()
{
    FileDialogSeam *seam = fileDialogState().seam;
    return seam ? seam : &realFileDialog();
}

void FileDialogSeam::set(FileDialogSeam *seam)
{
    fileDialogState().seam = seam;
}

void FileDialogSeam::setNextFiles(const QStringList &paths)
{
    // Answers queue up: two calls before any dialog opens serve the first and the second dialog in
    // that order.
    scriptedFileDialog().answers.enqueue(paths);
    set(&scriptedFileDialog());
}

QList<FileDialogSeam::Options> FileDialogSeam::requests()
{
    return fileDialogState().requests;
}

void FileDialogSeam::reset()
{
    // Scripted answers left over would otherwise reach the next test's dialogs.
    scriptedFileDialog().answers.clear();
    fileDialogState().requests.clear();
    set(nullptr);
}

// ---- Links ----------------------------------------------------------------------------------

namespace {

class RealLinkOpener : public LinkOpener {
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

class RecordingLinkOpener : public LinkOpener {
public:
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

LinkOpener *&installedOpener()
{
    static LinkOpener *opener = nullptr;
    return opener;
}

RecordingLinkOpener &recorder()
{
    static RecordingLinkOpener opener;
    return opener;
}

} // namespace

bool LinkOpener::open(const QUrl &url)
{
    // Only the support contacts' kinds of link leave the program.
    const QString scheme = url.scheme().toLower();
    // A refused link, such as an https one, returns before current() is asked, so a recording
    // holds only links that passed.
    if (!url.isValid() || (scheme != QLatin1String("tel") && scheme != QLatin1String("mailto")))
        return false;
    return current()->openUrl(url);
}

LinkOpener *LinkOpener::current()
{
    static RealLinkOpener real;
    LinkOpener *opener = installedOpener();
    return opener ? opener : &real;
}

void LinkOpener::set(LinkOpener *opener)
{
    installedOpener() = opener;
}

void LinkOpener::setRecording(bool on)
{
    // Switching off clears the list as well, so opened() has to be read before
    // setRecording(false).
    recorder().opened.clear();
    set(on ? &recorder() : nullptr);
}

QList<QUrl> LinkOpener::opened()
{
    return recorder().opened;
}

// ---- The clock ------------------------------------------------------------------------------

namespace {

QDateTime &fixedNow()
{
    static QDateTime now;
    return now;
}

} // namespace

QDateTime Clock::now()
{
    // A fixed time stands still until setNow() is called again; the default-constructed value is
    // invalid and so selects the system clock.
    return fixedNow().isValid() ? fixedNow() : QDateTime::currentDateTime();
}

QDate Clock::today()
{
    return now().date();
}

void Clock::setNow(const QDateTime &now)
{
    fixedNow() = now;
}

// ---- The documents folder -------------------------------------------------------------------

namespace {

QString &documentsOverride()
{
    static QString path;
    return path;
}

} // namespace

QString DocumentsFolder::path()
{
    if (!documentsOverride().isEmpty())
        return documentsOverride();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void DocumentsFolder::setPath(const QString &path)
{
    documentsOverride() = path;
}
