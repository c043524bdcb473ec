#pragma once

// Every list page of the menu: its load, a reply of one record, what its wrong shape is and the
// page's other loads. The tests that open every list page share it (failed loads, the keys of the
// delete alert, the edit dialogs); a list page of the menu missing from it fails there.

#include "support/testservice.h"
#include "ui/listpage.h"
#include "ui/pagetable.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace listpages {

// Lasting good answers, one "path|body" per entry, for the loads a row does not fail.
inline void scriptAnswers(TestService &service, const QStringList &answers)
{
    for (const QString &answer : answers) {
        const qsizetype bar = answer.indexOf(QLatin1Char('|'));
        service.reply("GET", answer.left(bar), 200, answer.mid(bar + 1).toUtf8());
    }
}

// The list page `page` is, or the one it holds (the services table under its form); null for none.
inline ListPage *listPageIn(QWidget *page)
{
    if (auto *list = qobject_cast<ListPage *>(page))
        return list;
    return page->findChild<ListPage *>();
}

// Page `name` built from the page table and shown at a size every list fits in.
inline std::unique_ptr<QWidget> shownPage(const QString &name, const QVariant &argument)
{
    std::unique_ptr<QWidget> shown(PageTable::instance().build(PageDescriptor {name, argument}));
    shown->resize(1200, 800);
    shown->show();
    return shown;
}

// List page `name` opened on `argument`, its load `path` answered with `body` and its other loads
// with `answers` (scriptAnswers), as every request it makes: the page as the clerk sees it.
inline std::unique_ptr<QWidget> shownWithReply(TestService &service, const QString &name,
    const QVariant &argument, const QString &path, const QByteArray &body,
    const QStringList &answers)
{
    scriptAnswers(service, answers);
    service.reply("GET", path, 200, body);
    return shownPage(name, argument);
}

struct Row {
    const char *name;
    QVariant argument;
    const char *path;
    QByteArray good = R"([{"id":7,"name":"North"}])";
    QByteArray wrongShape = R"({"data":[{"id":7,"name":"North"}]})";
    QStringList answers = {};
};

// Every list page of the menu: its load, a reply of one record, and what its wrong shape is.
inline const QList<Row> &all()
{
    static const QList<Row> pages {
        {"ALlroomtypepage", {}, "/api/types"},
        {"AllroomPage", {}, "/api/rooms"},
        {"AllroomRentPage", {}, "/api/room-rents"},
        {"Allroomdiscountpage", {}, "/api/room-discounts",
            R"([{"id":7,"start_date":"2024-03-07","end_date":"2024-03-31"}])"},
        {"AllroomFacilityPage", {}, "/api/room-facilities"},
        // The VAT list shows the one record the service keeps: a list is its wrong shape.
        {"Allbookingvatpage", {}, "/api/booking-vats", R"({"id":7,"vat":5})",
            R"([{"id":7,"vat":5}])"},
        {"AllhotelDiscountPAge", {}, "/api/hotel-discounts",
            R"([{"id":7,"start_date":"2024-03-07","end_date":"2024-03-31"}])"},
        {"AlluserPage", {}, "/api/users", R"([{"id":7,"name":"North"}])", R"({"data":[{"id":7}]})",
            {R"(/api/permissions|[{"id":1,"name":"all"}])"}},
        {"AllhotelreviewcategoryPage", {}, "/api/hotel-review-categories"},
        {"AllroomreviewcategoryPage", {}, "/api/room-review-categories"},
        {"HotelreviewShowPage", {}, "/api/reviews"},
        {"RoomreviewShowPage", {}, "/api/room-reviews"},
        // The services table under the services form.
        {"ServicesPage", {}, "/api/services", R"([{"id":7,"service":"Spa"}])", R"({"data":[]})",
            {R"(/api/service|[{"id":1,"name":"Spa"}])"}},
        {"BankPage", {}, "/api/banks"},
        {"MobileBankPage", {}, "/api/mobile-banks"},
        {"AllbankTransitionPage", {}, "/api/bank-transactions",
            R"([{"id":7,"date":"2024-03-07"}])"},
        {"AllmobilebankTransitionPage", {}, "/api/mobile-transactions",
            R"([{"id":7,"date":"2024-03-07"}])"},
        {"AlldailycostPage", QStringLiteral("1"), "/api/costs",
            R"([{"id":7,"date":"2024-03-07"}])"},
        {"Foodtypepage", {}, "/api/food-types"},
        {"FoodCategorypage", {}, "/api/food-categories"},
        {"FoodVatpage", {}, "/api/food-vats"},
        {"TablePage", {}, "/api/tables"},
        {"AllIteamPage", {}, "/api/items"},
        {"AllOrderPage", {}, "/api/orders", R"([{"id":7,"date":"2024-03-07"}])"},
        {"TodayAllmenuPage", {}, "/api/menus"},
        {"Alltablebookingpage", {}, "/api/table-bookings", R"([{"id":7,"date":"2024-03-07"}])"},
        {"Allhallpage", {}, "/api/halls"},
        {"HallCategoryPage", {}, "/api/hall-categories"},
        {"Allhallrentpage", {}, "/api/rents"},
        {"Allhallbookingpage", {}, "/api/hall-bookings",
            R"([{"id":7,"start_date":"2024-03-07","end_date":"2024-03-08"}])"},
        {"Allparkingpage", {}, "/api/parkings"},
        {"AllchargePage", {}, "/api/charges"},
        {"VehicleCategoryPage", {}, "/api/vehicle-categories"},
        {"AllGympage", {}, "/api/gyms"},
        {"AllGymChargepage", {}, "/api/gym-charges"},
        {"AllGymUserpage", {}, "/api/gym-users"},
        {"AllTourpage", {}, "/api/tours"},
        {"AllTourGuidepage", {}, "/api/guides"},
        {"AllTourGuideChargepage", {}, "/api/tour-charges"},
        {"TourPackage", {}, "/api/packages"},
    };
    return pages;
}

} // namespace listpages
