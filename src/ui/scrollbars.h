#pragma once

class QAbstractScrollArea;

// Gives `area` the pages' slim light scroll bars (a thin translucent handle, no arrows) instead of
// the platform's wide white ones, which stand out on the dark pages. A QScrollArea (widgets in a
// scrolling pane, not a list or a table) also stops taking the focus: Tab goes to its widgets.
void styleScrollBars(QAbstractScrollArea *area);
