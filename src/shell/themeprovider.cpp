/*
 * Keeps a fixed list of icon files with their heights and loads each picture on its first request.
 * The constructor copies the table into pictures_ with null pixmaps and sets up loaded_ with one
 * flag per picture; picture() then fills single entries in place. The two lists share their
 * positions, so they must keep the same length and order.
 */
#include "shell/themeprovider.h"

#include <QGuiApplication>

// A row's position is the index given to picture(), so a row inserted in the middle shifts all the
// pictures after it. Two files appear twice because a pixmap is kept per row, not per file:
// hotel-booking1.png is 30 high at index 10 and 70 high at index 11.
const QList<QPair<QString, int>> &ThemeProvider::table()
{
    static const QList<QPair<QString, int>> rows = {
        {QStringLiteral("images/icon2/combaine-booking.png"), 70},
        {QStringLiteral("images/icon2/Daily-cost1.png"), 25},
        {QStringLiteral("images/icon2/Dashbord1.png"), 30},
        {QStringLiteral("images/icon2/all-types-2.png"), 30},
        {QStringLiteral("images/icon2/Discount-02.png"), 30},
        {QStringLiteral("images/icon2/Facilities-2.png"), 30},
        {QStringLiteral("images/icon2/Food-type-2.png"), 30},
        {QStringLiteral("images/icon2/food-vat.png"), 30},
        {QStringLiteral("images/icon2/Gym1.png"), 30},
        {QStringLiteral("images/icon2/hotel-bank1.png"), 30},
        {QStringLiteral("images/icon2/hotel-booking1.png"), 30},
        {QStringLiteral("images/icon2/hotel-booking1.png"), 70},
        {QStringLiteral("images/icon2/Hotel-Review-02.png"), 30},
        {QStringLiteral("images/icon2/House-Rules-2.png"), 30},
        {QStringLiteral("images/icon2/logo.png"), 70},
        {QStringLiteral("images/icon2/logout1.png"), 30},
        {QStringLiteral("images/icon2/New-2.png"), 30},
        {QStringLiteral("images/icon2/parking-management1.png"), 30},
        {QStringLiteral("images/icon2/restaurant1.png"), 30},
        {QStringLiteral("images/icon2/restaurant1.png"), 70},
        {QStringLiteral("images/icon2/room-info1.png"), 30},
        {QStringLiteral("images/icon2/Rooms-2.png"), 30},
        {QStringLiteral("images/icon2/service1.png"), 30},
        {QStringLiteral("images/icon2/table-booking.png"), 30},
        {QStringLiteral("images/icon2/table1.png"), 30},
        {QStringLiteral("images/icon2/Vat-2.png"), 30},
        {QStringLiteral("images/icon2/Hotel-info-2.png"), 30},
        {QStringLiteral("images/icon2/Hotel-Profile-2.png"), 30},
        {QStringLiteral("images/icon2/User-2.png"), 30},
        {QStringLiteral("images/icon2/Room-rent-2.png"), 30},
        {QStringLiteral("images/icon2/room-review-2.png"), 30},
        {QStringLiteral("images/icon2/Bank-transection-2.png"), 30},
        {QStringLiteral("images/icon2/Mobile-banking-2.png"), 30},
        {QStringLiteral("images/icon2/Charge-2.png"), 30},
        {QStringLiteral("images/icon2/Food-Catagory-2.png"), 30},
        {QStringLiteral("images/icon2/Guide-charge-2.png"), 30},
        {QStringLiteral("images/icon2/Gym-Charge-2.png"), 30},
        {QStringLiteral("images/icon2/Gym-User-2.png"), 30},
        {QStringLiteral("images/icon2/Hall-booking-2.png"), 30},
        {QStringLiteral("images/icon2/Hall-rent-2.png"), 30},
        {QStringLiteral("images/icon2/Hall-2.png"), 30},
        {QStringLiteral("images/icon2/hotel-management-2.png"), 30},
        {QStringLiteral("images/icon2/Items-2.png"), 30},
        {QStringLiteral("images/icon2/Menu-2.png"), 30},
        {QStringLiteral("images/icon2/Mobile-transsection-2.png"), 30},
        {QStringLiteral("images/icon2/orders-2.png"), 30},
        {QStringLiteral("images/icon2/Parking-2.png"), 30},
        {QStringLiteral("images/icon2/Tour-2.png"), 30},
        {QStringLiteral("images/icon2/tour-guide-2.png"), 30},
        {QStringLiteral("images/icon2/tour-package-2.png"), 30},
        {QStringLiteral("images/icon2/Vahicle-2.png"), 30},
    };
    return rows;
}

ThemeProvider::ThemeProvider()
{
    pictures_.reserve(table().size());
    // The prefix turns "images/icon2/logo.png" into the Qt resource path
    // ":/images/icon2/logo.png".
    for (const auto &[asset, height] : table())
        pictures_.append(Picture {QStringLiteral(":/") + asset, height, QPixmap()});
    // fill() also resizes the list, so this has to follow the loop that gives pictures_ its final
    // size.
    loaded_.fill(false, pictures_.size());
}

// The index must lie from 0 to count() - 1. The returned reference stays valid as long as the
// holder lives, since pictures_ does not grow after the constructor. The first request for a
// picture changes both mutable lists, and QPixmap belongs to the GUI thread, so call this from
// there.
const ThemeProvider::Picture &ThemeProvider::picture(int index) const
{
    Picture &picture = pictures_[index];
    if (!loaded_.at(index)) {
        // Set before the load, so a file that cannot be read is tried once and its pixmap then
        // stays null.
        loaded_[index] = true;
        // Scaled for the screen's pixel ratio, so icons stay sharp on high-density screens.
        const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
        const QPixmap source(picture.asset);
        if (!source.isNull()) {
            // With height 30 and ratio 2, a 100 x 50 source is scaled to 120 x 60 pixels; setting
            // the ratio afterwards makes it draw as 60 x 30 logical pixels. Without that last step
            // it would appear twice as large.
            picture.pixmap
                = source.scaledToHeight(qRound(picture.height * ratio), Qt::SmoothTransformation);
            picture.pixmap.setDevicePixelRatio(ratio);
        }
    }
    return picture;
}
