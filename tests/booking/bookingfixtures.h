#pragma once

// What the front desk's tests add to the shared page kit: the booking figures box emptied per
// case, a fixed today, and small builders of the board's rooms.

#include "booking/booking.h"
#include "booking/roomtilestab.h"
#include "booking/singleroombooking.h"
#include "core/boxstore.h"
#include "core/json.h"
#include "core/registry.h"
#include "support/pagekit.h"
#include "support/testenv.h"
#include "ui/dropdowntextfrom.h"
#include "ui/textfrompage.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/seams.h"
#include "ui/tileview.h"

#include <QTest>

namespace bookingtest {

using namespace pagekit;

inline const QString token = QStringLiteral("tok-desk-51c0e2");

inline const QString vatPath = QStringLiteral("/api/booking-vats");
inline const QString banksPath = QStringLiteral("/api/banks");
inline const QString mobileBanksPath = QStringLiteral("/api/mobile-banks");
inline const QString paymentPath = QStringLiteral("/api/booking/payment");

// The body of the last POST to `path`, parsed (null when there was none).
inline Json sentJson(TestService &service, const QString &path)
{
    const QList<RecordedRequest> posts = service.requests("POST", path);
    return posts.isEmpty() ? Json() : parseJson(posts.last().body).value_or(Json());
}

// The keys of a JSON object, in its order.
inline QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

inline Box *figuresBox()
{
    return BoxStore::instance().box(QStringLiteral("singleroombooking"));
}

// Once per test program: the shared set-up, the figures box open, the pages registered.
inline void setUpDesk()
{
    setUpProgram();
    BoxStore::instance().init(testenv::documentsPath());
    BoxStore::instance().open(QStringLiteral("singleroombooking"));
    initBooking();
}

// Per test case: the shared kit, an empty figures box, today 5 March 2024.
class DeskKit : public Kit {
public:
    DeskKit()
        : Kit(token)
    {
        if (Box *box = figuresBox()) {
            box->clear();
            box->flush();
        }
        Clock::setToday(QDate(2024, 3, 5));
    }
    ~DeskKit() { Clock::setNow({}); }
};

// The form fields of a booking page, by their labels.
inline TextFromPage *text(QWidget *page, const QString &name)
{
    return field<TextFromPage>(page, name);
}

inline DropdownTextFrom *choice(QWidget *page, const QString &name)
{
    return field<DropdownTextFrom>(page, name);
}

inline PageDescriptor innerPage()
{
    return Registry::instance().get<PagecontrollerProvider>()->innerCurrent();
}

// A room of the board's list: free when `bookingIds` is empty.
inline QByteArray room(qint64 id, const QString &number, QList<qint64> bookingIds = {},
    qint64 status = 1)
{
    QByteArray bookings = "[";
    for (int i = 0; i < bookingIds.size(); ++i) {
        if (i)
            bookings += ',';
        bookings += QStringLiteral(R"({"id":%1,"room_id":%2,"status":%3,"booking_id":%4})")
                        .arg(100 + i)
                        .arg(id)
                        .arg(status)
                        .arg(bookingIds.at(i))
                        .toUtf8();
    }
    bookings += ']';
    return QStringLiteral(R"({"id":%1,"number":"%2","rate":3000,"type":"Deluxe","situate":"North wing","facing":"Lake","beds":"2","bookings":%3})")
        .arg(id)
        .arg(number, QString::fromUtf8(bookings))
        .toUtf8();
}

// The row of the tile of room `number` on the board's tab on show, read only while the user sees it: once the
// rooms' reply shows (never the rooms kept behind the spinner); -1 before, or when it has none.
inline int boardRow(SingleRoomBooking *board, const QString &number)
{
    RoomTilesTab *tab = board ? board->currentTab() : nullptr;
    if (!tab || board->roomsState() != SingleRoomBooking::Rooms::Shown || !tab || !tab->isVisible()
        || tab->showsEmptyText())
        return -1;
    // By what the tile says.
    const QString caption = QStringLiteral("ROOM NO: ") + number;
    for (int row = 0; row < tab->model()->rowCount(); ++row) {
        if (tab->model()->index(row).data().toString() == caption)
            return row;
    }
    return -1;
}

// Room `number` as the board shows it now, if it does (boardRow).
inline std::optional<allsingleroombooking::Allsingleroombooking> boardRoom(
    SingleRoomBooking *board, const QString &number)
{
    const int row = boardRow(board, number);
    if (row < 0)
        return std::nullopt;
    return board->currentTab()->model()->room(row);
}

// Clicks button `button` (0 the upper one) of room `number`'s tile where it is painted, scrolled
// into view first as a user would; false when the board shows no such button.
inline bool clickTileButton(SingleRoomBooking *board, const QString &number, int button)
{
    const int row = boardRow(board, number);
    if (row < 0)
        return false;
    TileView *view = board->currentTab()->view();
    view->scrollTo(view->model()->index(row, 0));
    const QRect rect = view->buttonRect(row, button);
    if (rect.isEmpty() || !view->viewport()->rect().contains(rect))
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    return true;
}

inline QByteArray list(const QList<QByteArray> &elements)
{
    QByteArray out = "[";
    for (int i = 0; i < elements.size(); ++i) {
        if (i)
            out += ',';
        out += elements.at(i);
    }
    return out + ']';
}

} // namespace bookingtest
