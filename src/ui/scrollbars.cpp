#include "ui/scrollbars.h"

#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>

void styleScrollBars(QAbstractScrollArea *area)
{
    // A scroll area that holds widgets is no Tab stop of its own (it would hold the focus and
    // show none): Tab goes to the widgets in it, and it scrolls each one into view.
    if (qobject_cast<QScrollArea *>(area))
        area->setFocusPolicy(Qt::NoFocus);
    // Only the bars carry a style sheet: one on an ancestor would restyle the fields inside.
    static const QString vertical = QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }"
        "QScrollBar::handle:vertical { background: rgba(255,255,255,70); border-radius: 3px;"
        " min-height: 30px; }"
        "QScrollBar::handle:vertical:hover { background: rgba(255,255,255,120); }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }");
    static const QString horizontal = QStringLiteral(
        "QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }"
        "QScrollBar::handle:horizontal { background: rgba(255,255,255,70); border-radius: 3px;"
        " min-width: 30px; }"
        "QScrollBar::handle:horizontal:hover { background: rgba(255,255,255,120); }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }");
    area->verticalScrollBar()->setStyleSheet(vertical);
    area->horizontalScrollBar()->setStyleSheet(horizontal);
}
