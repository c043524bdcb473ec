#include "ui/tabbarlook.h"

#include "ui/theme.h"

#include <QTabBar>

namespace tabbarlook {

void apply(QTabBar *bar, int vertical, int horizontal)
{
    // Every tab has a border of no colour all round, which the underline and the ring colour in:
    // the ring is the last rule, so it shows over the underline of the chosen tab.
    bar->setStyleSheet(
        QStringLiteral("QTabBar { outline: none; }"
                       "QTabBar::tab { background: transparent; color: rgba(255, 255, 255, 170);"
                       " padding: %1px %2px; border: 2px solid transparent; border-radius: 0;"
                       " outline: none; font-weight: bold; }"
                       "QTabBar::tab:selected { color: white; border-bottom-color: %3; }"
                       "QTabBar::tab:hover { color: white; }"
                       "QTabBar::tab:focus { border-color: %4; border-radius: 4px; }")
            .arg(vertical)
            .arg(horizontal)
            .arg(theme::primary.name(), theme::focus.name()));
    bar->setFocusPolicy(Qt::TabFocus);
}

} // namespace tabbarlook
