#pragma once

#include <QList>

class QWidget;

// Tab walks a window as a reader reads it: each part of the window as a whole (the title bar, the
// menu, the page; on the page its rows, in each row its fields from left to right), and inside a
// part its widgets in the same order, from the first field of a page to its main button and on out
// of it. The order is worked out from where the widgets stand each time Tab is pressed, so fields
// a page shows later, rows it builds once its loads end, and fields another choice hides and shows
// again all take their place, and no part of the window can keep the focus going round inside it.
//
// One rule for the whole program (installed with the application): Qt moves the focus on Tab and
// Shift+Tab as it does (a widget that walks its own parts with Tab, the room board's tile buttons,
// a drop-down's open list, keeps doing so), and when the focus leaves the widget that had it, it
// lands on the next stop in reading order instead of wherever the window's focus chain pointed.
// A stop is a shown, enabled widget that takes the focus by Tab and shows it (not a scroll area
// around widgets, not a widget that hands its focus to another). A stop inside a scroll area is
// scrolled into view as the focus reaches it. A page that holds the focus for its parts
// (setHolder) is a stop of its own while it has the focus itself or nothing in it is one: Tab
// leaves it, and Shift+Tab from the stop after it comes back to it.
namespace tabwalk {

// The Tab stops under `root` (itself included), in reading order.
QList<QWidget *> stops(QWidget *root);

// The stop after (or before) `from` in its window's reading order, going round at the ends; null
// when the window has none besides it.
QWidget *next(QWidget *from, bool forward);

// `page` holds the focus for its parts (pagefocus::keepWithin): it takes no Tab by its focus
// policy, yet it is a stop while it has the focus itself or shows no other stop.
void setHolder(QWidget *page);

// Scrolls every scroll area that holds `widget` so that it stands in view.
void bringIntoView(QWidget *widget);

// Puts the rule in place (done once as the application starts).
void install();

} // namespace tabwalk
