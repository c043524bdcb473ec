#pragma once

class QAbstractScrollArea;

// Gives `area` the pages' slim light scroll bars (a thin translucent handle, no arrows) instead of
// the platform's wide white ones, which stand out on the dark pages.
void styleScrollBars(QAbstractScrollArea *area);
