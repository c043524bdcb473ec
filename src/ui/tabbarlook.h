#pragma once

class QTabBar;

// The look of the program's tab bars (the room board's "All", "Available", "Booked", a booking's
// tab set): bold labels, dimmed until chosen or under the mouse, the chosen tab underlined in the
// primary colour. The bar is one stop of Tab (the arrows move between its tabs); while it holds
// the focus its current tab shows the program's focus ring, the same 2-pixel line in theme::focus
// that buttonlook draws around a button, in place of a border of no colour, so that nothing moves
// when the focus comes. No platform focus frame is drawn inside the tab.
//
//     tabbarlook::apply(tabBar, 10, 24);
namespace tabbarlook {

// Gives `bar` the look, its tabs padded by `vertical` and `horizontal` pixels, and focus from Tab
// only (a click on a tab leaves no ring behind).
void apply(QTabBar *bar, int vertical, int horizontal);

} // namespace tabbarlook
