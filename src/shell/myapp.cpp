/*
 * Sets the program-wide look and picks the frame that opens first. applyTheme() works on the
 * QApplication alone, while show() needs the window: it titles it, makes it the host of
 * notifications and then puts in the frame that firstFrame() chose from the sign-in box.
 */
#include "shell/myapp.h"

#include "core/boxstore.h"
#include "ui/appwindow.h"
#include "ui/notifications.h"
#include "ui/theme.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>

void MyApp::applyTheme(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Brinmoor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Brinmoor"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    QPalette palette = app.palette();
    palette.setColor(QPalette::Highlight, QColor(0x21, 0x96, 0xF3));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x21, 0x96, 0xF3));
    palette.setColor(QPalette::Base, QColor(0x32, 0x36, 0x45));
    palette.setColor(QPalette::AlternateBase, QColor(0x32, 0x36, 0x45));
    app.setPalette(palette);
}

QString MyApp::firstFrame()
{
    Box *login = BoxStore::instance().box(QStringLiteral("logindata"));
    // A sign-in box that is not open (null) counts as signed out, and so does a token stored as
    // null.
    const bool signedIn = login && login->contains(QStringLiteral("token"))
                          && !login->get(QStringLiteral("token")).isNull();
    return signedIn ? QStringLiteral("DashbordPage") : QStringLiteral("HomePage");
}

void MyApp::show()
{
    AppWindow::instance()->setWindowTitle(QStringLiteral("Brinmoor"));
    // Notifications live at window level, so they outlive a frame change.
    Notifications::setHost(AppWindow::instance());
    replaceFrame(firstFrame());
}
