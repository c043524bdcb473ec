// Enter never confirms a delete. On every page that asks "Are You Sure To Delete." (each list
// page of the menu, the room's photos and videos, the hotel's photos), the real alert is driven
// with real keys: Enter, keypad Enter and Enter on a focused "Ok" send nothing; Space on the
// focused "Ok" and a click on it send the DELETE; Escape sends nothing.

#include "listpagestestkit.h"

#include "app/areas.h"
#include "hotel/hotelprofilepage.h"
#include "rooms/updateroompage.h"
#include "support/pagekit.h"
#include "ui/alert.h"
#include "ui/datatable.h"
#include "ui/listpage.h"
#include "ui/mediastrip.h"
#include "ui/pagetable.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace deletekeys {

const QString token = QStringLiteral("tok-delete-keys");

// What the user does in the open alert.
enum class Key { Enter, KeypadEnter, EnterOnOk, SpaceOnOk, ClickOk, Escape };

struct KeyRow {
    Key key;
    const char *name;
    bool confirms;
};

const QList<KeyRow> keys {
    {Key::Enter, "Enter", false},
    {Key::KeypadEnter, "keypad Enter", false},
    {Key::EnterOnOk, "Enter on the focused Ok", false},
    {Key::SpaceOnOk, "Space on the focused Ok", true},
    {Key::ClickOk, "a click on Ok", true},
    {Key::Escape, "Escape", false},
};

// Where the page asks: a row's delete button, or the close button of a strip's first picture.
enum class Asker { Row, PhotoStrip, VideoStrip };

struct Deleter {
    QString name; // the row's name
    QString page;
    QVariant argument;
    QStringList answers; // "path|body"
    Asker asker;
    bool sends; // whether a confirmation sends a DELETE
};

// The list pages whose delete does not ask: the reviews delete at once (their own rule), and the
// daily costs offer no buttons.
const QStringList notAsking {"HotelreviewShowPage", "RoomreviewShowPage", "AlldailycostPage"};

const QByteArray room5 = R"({"room":{"id":5,"hotel_id":1,"number":"305","type":"Suite"},)"
                         R"("roomVideos":[{"id":11,"hotel_id":1,"room_id":5,"video":"abc123"}],)"
                         R"("roomPhotos":[{"id":21,"hotel_id":1,"room_id":5,)"
                         R"("photo":"http://127.0.0.1:9/p.jpg"}]})";
const QByteArray hotelInfo
    = R"({"hotel":{"id":1,"name":"Lake View","division_id":"7","district_id":"1",)"
      R"("upozila_id":"2"},"divisions":[{"id":7,"name":"Dhaka"}],)"
      R"("districts":[{"id":1,"name":"Gazipur"}],"upozilas":[{"id":2,"name":"Kaliganj"}],)"
      R"("hotelPhotos":[{"id":1,"photo":"https://127.0.0.1:9/p1.png"}],)"
      R"("hotelVideos":[{"id":4,"video":"abc123"}]})";

QList<Deleter> deleters()
{
    QList<Deleter> all;
    for (const listpages::Row &row : listpages::all()) {
        if (notAsking.contains(QString::fromLatin1(row.name)))
            continue;
        QStringList answers = row.answers;
        answers.append(
            QString::fromLatin1(row.path) + QLatin1Char('|') + QString::fromUtf8(row.good));
        all.append({QString::fromLatin1(row.name), QString::fromLatin1(row.name), row.argument,
            answers, Asker::Row, true});
    }
    const QStringList room {QStringLiteral("/api/room-types|[{\"type\":\"Suite\"}]"),
        QStringLiteral("/api/rooms/5|") + QString::fromUtf8(room5)};
    all.append(
        {"Update Room, a photo", "UpdateroomPage", qint64(5), room, Asker::PhotoStrip, true});
    all.append(
        {"Update Room, a video", "UpdateroomPage", qint64(5), room, Asker::VideoStrip, true});
    // The service has no request that removes a hotel photo or video: nothing is sent whatever
    // the key, and the question is still never answered by Enter.
    const QStringList hotel {QStringLiteral("/api/hotel-info|") + QString::fromUtf8(hotelInfo)};
    all.append({"Hotel Profile, a photo", "HotelProfilePage", {}, hotel, Asker::PhotoStrip, false});
    all.append({"Hotel Profile, a video", "HotelProfilePage", {}, hotel, Asker::VideoStrip, false});
    return all;
}

MediaStrip *strip(QWidget *page, Asker asker)
{
    const bool photos = asker == Asker::PhotoStrip;
    if (auto *room = qobject_cast<UpdateroomPage *>(page))
        return photos ? room->photoStrip() : room->videoStrip();
    if (auto *hotel = qobject_cast<HotelProfilePage *>(page))
        return photos ? hotel->photoStrip() : hotel->videoStrip();
    return nullptr;
}

ListPage *listIn(QWidget *page)
{
    if (auto *list = qobject_cast<ListPage *>(page))
        return list;
    return page->findChild<ListPage *>();
}

// Asks, as the user does: a click on the row's delete button or the picture's close button.
bool ask(QWidget *page, Asker asker)
{
    if (asker != Asker::Row) {
        // (The room's page builds its strips once the room has come.)
        const auto close = [page, asker] {
            MediaStrip *media = strip(page, asker);
            return media ? media->closeButton(0) : nullptr;
        };
        if (!QTest::qWaitFor([&close] { return close() != nullptr; }))
            return false;
        QTest::mouseClick(close(), Qt::LeftButton);
        return true;
    }
    ListPage *list = listIn(page);
    if (!list || !QTest::qWaitFor([list] { return list->table()->model()->rowCount() == 1; }))
        return false;
    DataTable *table = list->table();
    table->scrollTo(table->model()->index(0, table->tableModel()->actionColumn()));
    const QRect button = table->actionButtonRect(0, TableAction::Delete);
    if (button.isEmpty())
        return false;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, button.center());
    return true;
}

// Where a key typed now goes: the focused widget of the alert, or the alert itself.
QWidget *keyTarget(QDialog *dialog)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && dialog->isAncestorOf(focus) ? focus : dialog;
}

// Moves the focus to "Ok" as the user does, with Tab.
bool tabTo(QDialog *dialog, QPushButton *ok)
{
    for (int i = 0; i < 4 && QApplication::focusWidget() != ok; ++i)
        QTest::keyClick(keyTarget(dialog), Qt::Key_Tab);
    return QApplication::focusWidget() == ok;
}

} // namespace deletekeys

Q_DECLARE_METATYPE(deletekeys::Key)
Q_DECLARE_METATYPE(deletekeys::Asker)

class TestDeleteKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initAreas();
    }

    void enterNeverConfirmsADelete_data();
    void enterNeverConfirmsADelete();
};

void TestDeleteKeys::enterNeverConfirmsADelete_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<deletekeys::Asker>("asker");
    QTest::addColumn<deletekeys::Key>("key");
    QTest::addColumn<bool>("sends"); // a DELETE

    for (const deletekeys::Deleter &d : deletekeys::deleters()) {
        for (const deletekeys::KeyRow &k : deletekeys::keys) {
            QTest::addRow("%s, %s", qPrintable(d.name), k.name)
                << d.page << d.argument << d.answers << d.asker << k.key << (k.confirms && d.sends);
        }
    }
}

void TestDeleteKeys::enterNeverConfirmsADelete()
{
    QFETCH(QString, page);
    QFETCH(QVariant, argument);
    QFETCH(QStringList, answers);
    QFETCH(deletekeys::Asker, asker);
    QFETCH(deletekeys::Key, key);
    QFETCH(bool, sends);
    using deletekeys::Key;

    pagekit::Kit kit(deletekeys::token);
    listpages::scriptAnswers(*kit.service, answers);
    std::unique_ptr<QWidget> shown(PageTable::instance().build(PageDescriptor {page, argument}));
    shown->resize(1200, 800);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QVERIFY2(deletekeys::ask(shown.get(), asker), "the page offers nothing to delete");

    // The real alert, not a scripted answer.
    QTRY_COMPARE(AlertSeam::openAlerts().size(), 1);
    QCOMPARE(AlertSeam::history().value(0), deleteAlertSpec());
    const QPointer<Alert> alert = AlertSeam::openAlerts().constFirst();
    QDialog *dialog = alert->dialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isActiveWindow());
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("alertOk"));
    QVERIFY(ok);

    switch (key) {
    case Key::Enter:
        QTest::keyClick(deletekeys::keyTarget(dialog), Qt::Key_Return);
        break;
    case Key::KeypadEnter:
        QTest::keyClick(deletekeys::keyTarget(dialog), Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case Key::EnterOnOk:
        QVERIFY(deletekeys::tabTo(dialog, ok));
        QTest::keyClick(ok, Qt::Key_Return);
        break;
    case Key::SpaceOnOk:
        QVERIFY(deletekeys::tabTo(dialog, ok));
        QTest::keyClick(ok, Qt::Key_Space);
        break;
    case Key::ClickOk:
        QTest::mouseClick(ok, Qt::LeftButton);
        break;
    case Key::Escape:
        QTest::keyClick(deletekeys::keyTarget(dialog), Qt::Key_Escape);
        break;
    }

    pagekit::settle(*kit.service);
    QStringList changes;
    for (const RecordedRequest &r : kit.service->requests()) {
        if (r.method != "GET")
            changes.append(QString::fromLatin1(r.method));
    }
    QCOMPARE(changes, sends ? QStringList {QStringLiteral("DELETE")} : QStringList());
    // A key that does not confirm answers "Cancel": the question is gone.
    if (key != Key::SpaceOnOk && key != Key::ClickOk)
        QTRY_VERIFY(!alert);
}

QTEST_MAIN(TestDeleteKeys)
#include "tst_deletekeys.moc"
