#pragma once

#include <QList>
#include <QString>

class QWidget;

// Window-level notifications: they stand over the main window, outlive a change of frame or
// page, and stack when several are up. Texts are plain text, never rich text, shown as
// screenText gives them: no direction overrides, and cut after maxLength characters (the cut ends
// in an ellipsis). Both kinds stay four seconds. They stand over the page on show (the frame's
// slot of pages, below the window's title bar: never over the title bar's buttons or the menu),
// at its bottom, a floating one as wide as its text on one line (up to 560 pixels, where it
// wraps) and centred, a plain one the page's whole width; never over a widget kept clear
// (keepClear), the field being typed in (the labelled field that holds the focus), any input of
// a form on show (its fields, buttons and tables) or a control of the page (a button, the back
// arrow, a tab bar). Where the bottom is not clear they stand beside, below or above the main
// button (a floating one moved sideways within the page), else just below a control, else at
// the top of the page, over its title; a plain one that finds no clear band as wide as the page
// stands as wide as its text. A field scrolled nearly out of view (its middle not shown) blocks no
// place. Where nothing is clear, they stand over a field's label or a gap between fields rather
// than over an input's box; then over a box's edge, never over the line of text in it. A notice
// of several lines that finds no such place shows the lines that fit there, as few as one, the
// last ending in "…", and its whole text in the program's plain tooltip on a hover (it then
// takes the pointer, and stays while the pointer rests on it); only where not even one line
// fits does it stand over the page above its main button. Their look is their own: a
// light box with an outline, unlike every input (dark boxes without one), so a notice standing in
// a form never reads as a field's value.
//
// A notification that belongs to a page is the caller's business: drop it when the page is
// gone (hold the page in a QPointer).
void showFloatingNotification(const QString &text);
void showPlainNotification(const QString &text);

// Gives `box` (by its object name, which it must have) the look every notice of the program
// takes: a light fill, an outline of its own and dark text, with corners of `radius`. A notice
// shown elsewhere than in the stack (the held-back Enter's) looks like the others.
void applyNoticeLook(QWidget *box, int radius);

class Notifications {
public:
    enum class Kind { Floating, Plain };
    struct Entry {
        Kind kind;
        QString text;
        bool operator==(const Entry &other) const = default;
    };

    static constexpr int durationMs = 4000;
    // The most characters a notification shows: a few lines' worth. A reply's message of any
    // length (a whole error page, a list of every refused field) then stands in a box of a few
    // lines over the bottom of the page, never over all of it; the debug console keeps the reply
    // whole.
    static constexpr qsizetype maxLength = 300;

    // The window the notifications stand over. Without one they go over the active window, or
    // the first visible top-level window, or into a small window of their own.
    static void setHost(QWidget *window);

    // A widget no notification may cover while it shows: a page's main button (every BusyButton:
    // a form page's Save, the bank pages' Submit). Where notifications at the bottom of the window
    // would stand over it, they stand beside, below or above it, and follow it while it moves (a
    // long form scrolled to its end has its Save at the bottom too). Kept for as long as the
    // widget lives. The field that has the focus and the inputs of the forms on show are kept
    // clear as well, without asking.
    static void keepClear(QWidget *widget);

    // A box that covers its owner's whole window (a barrier dialog) opens or closes. While one is
    // open over the window the notifications stand over, they stand in the topmost such box, so
    // its outcome is never hidden under it; when it closes they go back (a notification outlives
    // the box it was shown over). In the box they keep to the page under it, clear of the box's
    // inputs and of the page's alike, so they never stand over the menu and keep their place when
    // the box closes.
    static void coverOpened(QWidget *cover);
    static void coverClosed(QWidget *cover);

    // Every notification shown since the last clearHistory(), oldest first, with its whole text
    // as screenText gave it (tests read it), also where the notice showed fewer lines of it.
    static QList<Entry> history();
    static QStringList texts();
    static void clearHistory();

    // How many are on screen now.
    static int visibleCount();
};
