#pragma once

#include "core/changenotifier.h"

#include <QList>
#include <QPixmap>
#include <QString>

// The pictures of the navigation menu and the dashboard tiles, fixed for the whole run (so the
// holder never notifies). The menu and the dashboard read them by position; each is scaled to its
// fixed height, its width following the aspect ratio, the first time it is asked for, and kept:
// a frame pays only for the pictures it shows.
class ThemeProvider : public ChangeNotifier {
    Q_OBJECT
public:
    struct Picture {
        QString asset; // resource path, e.g. ":/images/icon2/Dashbord1.png"
        int height;    // logical pixels
        QPixmap pixmap;
    };

    ThemeProvider();

    // Position counted from 0, in the holder's field order (51 pictures).
    const Picture &picture(int index) const;
    const QPixmap &pixmap(int index) const { return picture(index).pixmap; }
    int count() const { return int(pictures_.size()); }

    // The assets and heights in field order, without loading anything.
    static const QList<QPair<QString, int>> &table();

private:
    mutable QList<Picture> pictures_;
    mutable QList<bool> loaded_;
};
