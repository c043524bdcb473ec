#pragma once

class QDialog;
class QWidget;

// Where the keyboard focus stands when a page opens and when a box over it closes, so that a
// keyboard user starts typing where the work is instead of travelling from the window's first
// widget.
namespace pagefocus {

// The first input of `page` in reading order (the order Tab walks it, tabwalk.h): the first
// widget that takes the focus by Tab, is shown and enabled, and is not a push or tool button that
// acts (a field, a drop-down, a table, a tab bar, a check box). Without one, the first button that
// takes the focus; null when nothing in the page does.
QWidget *firstInput(QWidget *page);

// The page was just opened: the focus goes to its first input, now or, on a page that shows its
// inputs only once its loads end, when the first of them shows. It is given once: the user's next
// key or click ends the wait, and nothing the page does afterwards (a reload, a rebuilt table)
// moves the focus. A focus already on an input of the page is left where it is.
void placeOnOpen(QWidget *page);

// When `dialog` closes, however it closes, the focus goes back to the widget that had it when
// this was called (the button or field that opened the box), if that widget is still there,
// shown and enabled. Call it before the dialog is shown.
void returnOnClose(QDialog *dialog);

} // namespace pagefocus
