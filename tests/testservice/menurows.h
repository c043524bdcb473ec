#pragma once

// The menu's rows as the clerk reaches them, for the tests that drive the menu of the real window.

#include "shell/drawerpage.h"
#include "shell/menutree.h"
#include "ui/customexpansionpanellist.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QStringList>
#include <QTest>

namespace menurows {

// The menu's row at the end of `path` (the titles of the panels that lead to it, then its own:
// "Hotel Management", "Hotel Info", "Hotel Profile"; a panel's own header row when the path ends
// at a panel; "DashBoard"), the panels before it opened by the mouse as the clerk opens them, once
// all of it is in view; null when the menu does not show it.
inline QAbstractButton *shownRow(DrawerPage *menu, const QStringList &path)
{
    QAbstractButton *row = nullptr;
    if (path == QStringList {MenuTree::dashboard().title}) {
        row = menu->dashboardRow();
    } else {
        CustomExpansionPanelList *list = menu->groupList();
        QWidget *body = nullptr;
        for (qsizetype i = 0; i < path.size() && !row; ++i) {
            const bool last = i + 1 == path.size();
            if (last && body) {
                for (MenuRowButton *r :
                    body->findChildren<MenuRowButton *>(Qt::FindDirectChildrenOnly)) {
                    if (r->text() == path.at(i))
                        row = r;
                }
                if (row)
                    break;
            }
            int at = -1;
            for (int k = 0; list && k < list->count() && at < 0; ++k) {
                if (list->header(k)->accessibleName() == path.at(i))
                    at = k;
            }
            if (at < 0)
                return nullptr;
            QAbstractButton *header = list->tapTarget(at);
            if (!QTest::qWaitFor([header] { return header->isVisible(); }))
                return nullptr;
            if (last) {
                row = header; // the panel's own row
                break;
            }
            if (!list->isChildExpanded(at)) {
                menu->scrollArea()->ensureWidgetVisible(header);
                QTest::mouseClick(header, Qt::LeftButton);
            }
            body = list->body(at);
            list = body->findChild<CustomExpansionPanelList *>();
        }
    }
    // (Its panel opens in a short animation.)
    if (!row || !QTest::qWaitFor([menu, row] {
            menu->scrollArea()->ensureWidgetVisible(row);
            return row->isVisible() && row->visibleRegion().boundingRect() == row->rect();
        }))
        return nullptr;
    return row;
}

} // namespace menurows
