#pragma once

#include <QString>

class QApplication;

// The root view: the program's title, colours and locale, and the first frame.
class MyApp {
public:
    // Title "Brinmoor", the card colour #323645 on the blue scheme (#2196F3), English (United
    // States) as the one locale.
    static void applyTheme(QApplication &app);

    // "HomePage" when the sign-in box holds no token, otherwise "DashbordPage": any stored value
    // counts, the empty text too.
    static QString firstFrame();

    // Shows the first frame in the window; the frame sizes, centres and shows the window.
    static void show();
};
