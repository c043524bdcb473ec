/*
 * Keeps one instance of each state holder, keyed by class name. The header's get() asks find()
 * first and, on a miss, constructs the holder and passes it to adopt(), which records it in both
 * the hash and the creation list. startOver() moves all but the kept holders to a retired list for
 * deferred deletion, while reset() deletes retired and live holders on the spot. Both walk the
 * creation list backwards, so the two containers must always hold the same names.
 */
#include "core/registry.h"

#include "core/handover.h"

#include <utility>

Registry &Registry::instance()
{
    static Registry registry;
    return registry;
}

const QStringList &Registry::order()
{
    static const QStringList names = {
        QStringLiteral("PagecontrollerProvider"), QStringLiteral("FormDataProvider"),
        QStringLiteral("ThemeProvider"), QStringLiteral("HotelProfileprovider"),
        QStringLiteral("HomeSearchProvider"), QStringLiteral("HotelbankProvider"),
        QStringLiteral("Servicesprovider"), QStringLiteral("HotelRulesProvider"),
        QStringLiteral("ReviewCategoryProvider"), QStringLiteral("DailyCostProvider"),
        QStringLiteral("AllusersProvider"), QStringLiteral("NewuserProvider"),
        QStringLiteral("Discountprovider"), QStringLiteral("HoteltypeProvider"),
        QStringLiteral("Allrommsprovider"), QStringLiteral("NewRoomProvider"),
        QStringLiteral("Allroomrent"), QStringLiteral("NewRoomrentProvider"),
        QStringLiteral("RoomdiscountProvider"), QStringLiteral("RoomFacilityprovider"),
        QStringLiteral("BookinginfoUpdateProvider"), QStringLiteral("Multipleroombookingprovider"),
        QStringLiteral("SingleroomBookProvider"), QStringLiteral("BookingvatProvider"),
        QStringLiteral("ServiceChargeProvider"), QStringLiteral("BankProvider"),
        QStringLiteral("BanktransitionProvider"), QStringLiteral("OrdersProvider"),
        QStringLiteral("Iteamprovider"), QStringLiteral("TodayMenuProvider"),
        QStringLiteral("Tablebookingprovider"), QStringLiteral("FoodtypesProvider"),
        QStringLiteral("FoodCategoryprovider"), QStringLiteral("Foodvatprovider"),
        QStringLiteral("TableProvider"), QStringLiteral("DepartmentsProvider"),
        QStringLiteral("EmployesProvider"), QStringLiteral("ChargeProvider"),
        QStringLiteral("ParkingProvider"), QStringLiteral("VehicleCategoryProvider"),
        QStringLiteral("HAllProvider"), QStringLiteral("HAllcategoryProvider"),
        QStringLiteral("HallbookingProvider"), QStringLiteral("HallrentProvider"),
        QStringLiteral("GymProvider"), QStringLiteral("GymChargeProvider"),
        QStringLiteral("GymUserProvider"), QStringLiteral("GuideChargeProvider"),
        QStringLiteral("PackageProvider"), QStringLiteral("ToureProvider"),
        QStringLiteral("TourGuideprovider"),
    };
    return names;
}

const QStringList &Registry::kept()
{
    static const QStringList names
        = {QStringLiteral("PagecontrollerProvider"), QStringLiteral("ThemeProvider")};
    return names;
}

// Null means not created yet, which is get()'s cue to construct one. Keys compare by content, not
// by pointer.
ChangeNotifier *Registry::find(const char *className) const
{
    return holders_.value(QByteArray(className), nullptr);
}

// Runs after the holder's constructor has returned, so a holder looked up inside that constructor
// is recorded first and, in the reverse walk, goes last.
void Registry::adopt(const char *className, ChangeNotifier *holder)
{
    const QByteArray name(className);
    // Checked only where Qt asserts are compiled in. The comparison is case-sensitive.
    Q_ASSERT_X(name.contains("::") || order().contains(QString::fromLatin1(name)), "Registry",
        "a state holder of the program must be one of the registry's 51 entries");
    holders_.insert(name, holder);
    creation_.append(name);
}

void Registry::startOver()
{
    QList<QByteArray> keep;
    // Latest first, as at the end of the run: a holder may lean on one created before it.
    for (auto it = creation_.crbegin(); it != creation_.crend(); ++it) {
        const QByteArray &name = *it;
        if (kept().contains(QString::fromLatin1(name))) {
            // Prepending undoes the backward walk: from A, ThemeProvider, B,
            // PagecontrollerProvider the list left is ThemeProvider, PagecontrollerProvider.
            keep.prepend(name);
            continue;
        }
        ChangeNotifier *holder = holders_.take(name);
        // Whatever it still says goes nowhere: its pages leave with their frame.
        QObject::disconnect(holder, &ChangeNotifier::changed, nullptr, nullptr);
        // A reply being decoded for it, or arriving before it goes, is taken by nobody.
        handover::drop(holder);
        holder->deleteLater();
        retired_.append(holder);
    }
    creation_ = keep;
    // Clears entries whose holders the event loop has since destroyed; those retired just above
    // are still alive and stay.
    retired_.removeIf([](const QPointer<ChangeNotifier> &h) { return h.isNull(); });
}

void Registry::reset()
{
    // The list is emptied before the first delete. Holders already destroyed read as null, and
    // deleting null does nothing.
    for (const QPointer<ChangeNotifier> &holder : std::exchange(retired_, {}))
        delete holder.data();
    while (!creation_.isEmpty()) {
        const QByteArray name = creation_.takeLast();
        // Taken out before the delete runs, so find() cannot return a holder that is being
        // destroyed.
        delete holders_.take(name);
    }
}

Registry::~Registry()
{
    reset();
}
