#include "accounts/accounts.h"
#include "booking/booking.h"
#include "gym/gymmanagement.h"
#include "hall/hallmanagement.h"
#include "parking/parkingmanagement.h"
#include "hotel/hotel.h"
#include "restaurant/restaurant.h"
#include "rooms/rooms.h"
#include "shell/myapp.h"
#include "shell/shell.h"
#include "shell/startup.h"
#include "tour/tourmanagement.h"
#include "ui/seams.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char **argv)
{
    // 1. The toolkit, so that platform services can be used before the first page.
    QApplication app(argc, argv);
    MyApp::applyTheme(app);

    // 2-5. The documents folder, the local store and its four boxes.
    const QString failure = openLocalStore(DocumentsFolder::path());
    if (!failure.isEmpty()) {
        const QString text = QStringLiteral("Brinmoor cannot start: %1.").arg(failure);
        std::fprintf(stderr, "%s\n", qPrintable(text));
        QMessageBox::critical(nullptr, QStringLiteral("Brinmoor"), text);
        return 1;
    }
    connectServiceClient();

    // 6. The registry creates each state holder when a page first looks it up; the areas
    // register their pages.
    initShell();
    initRooms();
    initBooking();
    initHotel();
    initAccounts();
    initRestaurant();
    initHall();
    initParking();
    initGym();
    initTour();

    // 7. The root view.
    MyApp::show();
    return app.exec();
}
