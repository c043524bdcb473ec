#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QObject;
class QWidget;

// Seams for what tests cannot click or control: each is an interface with the real
// implementation installed by default and a test double that a test installs with one call.
// The modal alerts' seam is in alert.h.

// ---- The open-file dialog -------------------------------------------------------------------
class FileDialogSeam {
public:
    struct Options {
        QString caption;
        bool multiple = false; // several files, else one
        QString filter; // e.g. "Images (*.png *.jpg)"; empty: any file
        bool operator==(const Options &other) const = default;
    };
    // The chosen paths in the order the dialog gives them; empty when the user cancels.
    using Done = std::function<void(const QStringList &paths)>;

    virtual ~FileDialogSeam() = default;
    virtual void open(QWidget *parent, const Options &options, Done done) = 0;

    // Opens the dialog through the installed seam without blocking; `done` runs unless
    // `parent` has gone by then.
    static void pick(QWidget *parent, const Options &options, Done done);
    // A state holder's picture choice: `chosen` runs with the paths while `holder` exists; a
    // cancel keeps the former choice and writes "image not select" to the debug console.
    static void pickFor(QObject *holder, QWidget *parent, const Options &options, Done chosen);

    static FileDialogSeam *current();
    static void set(FileDialogSeam *seam); // not owned; null restores the real dialog

    // Tests: installs the double; the next dialog answers `paths` (empty: cancelled).
    static void setNextFiles(const QStringList &paths);
    // Tests: what the dialogs were asked, oldest first.
    static QList<Options> requests();
    static void reset();
};

// ---- Opening tel: and mailto: links ---------------------------------------------------------
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual bool openUrl(const QUrl &url) = 0;

    // Hands a tel: or mailto: link to the system's handler; any other scheme is refused.
    static bool open(const QUrl &url);

    static LinkOpener *current();
    static void set(LinkOpener *opener); // not owned; null restores the real one

    // Tests: links are recorded instead of opened.
    static void setRecording(bool on);
    static QList<QUrl> opened();
};

// ---- The clock ------------------------------------------------------------------------------
class Clock {
public:
    static QDate today();
    static QDateTime now();

    // Tests: fixes "now" (and so "today"); an invalid value restores the real clock.
    static void setNow(const QDateTime &now);
    static void setToday(const QDate &today) { setNow(today.startOfDay()); }
};

// ---- The documents folder -------------------------------------------------------------------
class DocumentsFolder {
public:
    // The user's documents folder (QStandardPaths::DocumentsLocation) unless set.
    static QString path();
    // Tests point it at a temporary folder; the empty text restores the real one.
    static void setPath(const QString &path);
};
