#pragma once

// Every page of the program opened as a user meets it, in the real window, against the
// standalone test service's sample data (its routes served in the process): the sign-in frame,
// every page of the table of pages as a menu row opens it, the pages the room board's tiles open,
// the details behind the lists' eye buttons, and each list's first update page through its edit
// button. The every-page test (tst_everypage) and the page gallery (brinmoor-gallery,
// scripts/gallery.sh) walk the same stops with it.

#include "ui/pagetable.h"

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;
class StandaloneService;
class StandaloneWindow;

namespace pagewalk {

// How a stop is reached.
enum class Way {
    Frame, // the window's frame itself (the sign-in, the work frame)
    Open, // the page's descriptor into the work area's slot, as a menu row does (the sign-up:
          // into the sign-in frame's, as the sign-in's link does)
    RowEdit, // the list, then the first row's edit button
    RowView, // the list, then the first row's eye button
    FreeRoomTile, // the room board, then a button of the first free room's tile
    BookedRoomTile, // the room board, then a button of the first booked room's tile
};

struct Stop {
    QString name; // how the test and the gallery name it
    PageDescriptor page; // the frame, the page, or the list or board it is reached from
    Way way = Way::Open;
    int button = 0; // the tile's button (0 the upper one)
};

// Every stop, in the order the walk takes them (the sign-in first). The table of pages must be
// filled (initAreas) before.
QList<Stop> stops();

enum class Reached {
    Shown, // the stop shows, with everything it loaded
    NotOffered, // the sample data offer no way there (a list without rows or without the button)
    Failed, // it could not be reached, or its loads never ended
};

// One signed-out start of the program against a fresh standalone service: fresh home and local
// boxes, the window shown with its sign-in frame. Stops are opened one after another in it; it
// signs in through the sign-in page when a stop needs it.
class Walk {
public:
    Walk();
    ~Walk();
    Walk(const Walk &) = delete;
    Walk &operator=(const Walk &) = delete;

    // Why the program could not start (empty when it did).
    const QString &failure() const { return failure_; }

    // Opens `stop` as a user would and waits until everything it asked the service for has
    // come and been shown; `why` says what went wrong when it is not Shown.
    Reached open(const Stop &stop, QString *why);

    // The service the program talks to: a test may change how it answers between stops.
    StandaloneService *service() const;

    // What the user sees now: the window, or the dialog over it.
    QWidget *shown() const;
    // The part of it the stop opened: the dialog over the window, else the page the frame's slot
    // shows (the work area's page; the sign-in page).
    QWidget *scope() const;
    QImage picture() const;

private:
    bool signIn(QString *why);
    bool showFrame(const QString &name, QString *why);
    bool showPage(const PageDescriptor &page, QString *why);
    bool showInSignInFrame(const PageDescriptor &page, QString *why);
    Reached pressRowButton(const Stop &stop, QString *why);
    Reached pressTile(const Stop &stop, QString *why);

    std::unique_ptr<StandaloneWindow> program_;
    QString failure_;
};

// Waits until the program has no request to the service (but those `service` holds), no reply
// being decoded and no picture still on its way, over a few turns of the event loop in a row;
// false after 20 seconds.
bool settle(const StandaloneService *service = nullptr);

// The labels under `widget` that show an ellipsis, shown and visible (each as "Class: text").
QStringList cutLabels(QWidget *widget);

} // namespace pagewalk

Q_DECLARE_METATYPE(pagewalk::Stop)
