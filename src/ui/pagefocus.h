#pragma once

class QDialog;
class QWidget;

// Where the keyboard focus stands when a page opens and when a box over it closes, so that a
// keyboard user starts typing where the work is instead of travelling from the window's first
// widget.
namespace pagefocus {

// The first input of `page` in reading order (the order Tab walks it, tabwalk.h): the first
// widget that takes the focus by Tab, is shown and enabled, and is not a push or tool button that
// acts (a field, a drop-down, a table, a tab bar, a check box). Without one, the "Reload" of a load
// that failed, else the first button that takes the focus; null when nothing in the page does.
QWidget *firstInput(QWidget *page);

// The page was just opened: the focus goes to its first input, now or, on a page that shows its
// inputs only once its loads end, when the first of them shows. It is given once: the user's next
// key or click ends the wait, and nothing the page does afterwards (a reload, a rebuilt table)
// moves the focus. A focus already on an input of the page is left where it is.
void placeOnOpen(QWidget *page);

// The keyboard focus stays on `page`, the page a slot shows, and never falls to an unrelated part
// of the window. Qt hands the focus of a widget that is hidden or disabled on along the window's
// focus chain, where a page's widgets come last: a "Reload" that hides while it loads, a save
// button that turns into a spinner, or the page before this one put the focus on the window's
// first stop, the menu's logo pencil, where a Return opened the file chooser. So:
// - with `takeFocus` (a page opened in a slot, holdWhileReplaced), the page takes the focus now;
//   a page shown with a window that has no focus widget (its frame replaced whole) takes it as it
//   shows. A page with no control of its own holds it itself until placeOnOpen finds it an input;
// - when the widget of the page that has the focus is hidden, disabled or destroyed, the page
//   holds the focus itself; when the last stop of Tab that had it shows again, enabled, the
//   focus goes back to it, and when that stop was destroyed meanwhile (a form built anew after a
//   save), to the stop that stands at its place in reading order once the page shows inputs
//   again, unless the user put the focus on another stop meanwhile;
// - while the page holds the focus itself and no stop of it had the focus before (it opened
//   while its loads ran, and a key ended placeOnOpen's wait), its first input takes it as soon as
//   one shows.
// While the page holds the focus itself it draws the program's focus ring around its area, and it
// is a stop of Tab (tabwalk::setHolder): Tab from it goes on to its first stop or out of it in
// reading order, Shift+Tab back into the menu; a page that shows no stop of its own stays a stop,
// so Shift+Tab from the stop after it comes back to it.
void keepWithin(QWidget *page, bool takeFocus);

// `slot` is about to replace its page: the slot holds the focus until the next page takes it
// (keepWithin with takeFocus). A page opened by a click takes the keys as one opened by keys
// does: a focus on the menu (the row clicked or pressed by Return, "Log Out", the logo's pencil)
// goes to the page, so that a Return never acts outside the page just opened.
void holdWhileReplaced(QWidget *slot);

// `from` holds the focus and is about to show nothing to focus (a table whose last row went): the
// focus goes on to the next stop in reading order, as Tab would take it, when that stop stands in
// the same page; else the page holds it (keepWithin). Outside a page, the next stop of the window.
void passOn(QWidget *from);

// When `dialog` closes, however it closes, the focus goes back to the widget that had it when
// this was called (the button or field that opened the box), if that widget is still there,
// shown and enabled. Call it before the dialog is shown.
void returnOnClose(QDialog *dialog);

} // namespace pagefocus
