// The tour guides against the test service: the guide record, what each operation sends and
// shows, the guide list with its photos, the new and update forms with their photo box.
#include "core/registry.h"
#include "support/consolecapture.h"
#include "support/pagekit.h"
#include "tour/alltoureguide.h"
#include "tour/alltourguidepage.h"
#include "tour/tourguideformpage.h"
#include "tour/tourguideprovider.h"
#include "tour/tourmanagement.h"
#include "ui/alert.h"
#include "ui/datatable.h"
#include "ui/leftoutline.h"
#include "ui/dropdowntextfrom.h"
#include "ui/imageloader.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetable.h"
#include "ui/pagetitlebar.h"
#include "ui/photoblock.h"
#include "ui/seams.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"
#include "ui/theme.h"

#include <QBuffer>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace pagekit;
using alltoureguide::AlltourGuide;

namespace {

// Used for the Kit in init() and again in operations(), where the authorization header must be
// "Bearer " and this text.
const QString guidesToken = QStringLiteral("tok-guides-8e21");

// A guide with everything; one without age, gender or photo whose e-mail is a number; one with
// nothing but an id and an e-mail object; one without an id.
const QByteArray guides
    = R"([{"id":1,"hotel_id":1,"name":"Rahim","gender":"Male","age":34,"phone":"0171",)"
      R"("email":"rahim@guides.test","address":"Kuakata","photo":null},)"
      R"({"id":2,"name":"Nasrin","gender":null,"phone":"0172","email":5,"address":"Sylhet"},)"
      R"({"id":3,"email":{"work":"k@guides.test"}},)"
      R"({"name":"Nobody","gender":"Female","age":20}])";

// The first guide's values in the order they are sent. Comparisons go by position, and
// newGuideForm() overwrites index 1 to change the gender, so a reordering here has to be followed
// there.
const QStringList guideFields {"name=Rahim", "gender=Male", "age=34", "phone=0171",
    "email=rahim@guides.test", "address=Kuakata"};

// The index counts from 0 while the ids start at 1: guideAt(0) is the guide with id 1, and
// guideAt(1) is Nasrin with id 2.
AlltourGuide guideAt(int index)
{
    return alltoureguide::alltourGuideFromJson(guides)->at(index);
}

// Picks `path` in the form's photo box as a user would; an empty path cancels the dialog.
void choosePhoto(TourGuideFormPage *page, const QString &path)
{
    // The answer has to be set before the click, because the click is what opens the dialog. The
    // box shows the pick a little later, so callers wait for its text with QTRY_COMPARE.
    FileDialogSeam::setNextFiles(path.isEmpty() ? QStringList {} : QStringList {path});
    QTest::mouseClick(page->photoBox()->chooseButton(), Qt::LeftButton);
}

// Fills the new-guide form with the first guide's texts and `gender` (empty: none picked).
void fillNewForm(TourGuideFormPage *page, const QString &gender = QStringLiteral("Male"))
{
    type(page->nameField(), "Rahim");
    // A failed QVERIFY in a helper returns from the helper only. The fields below would then stay
    // empty and the test would go on, with the failure already recorded.
    if (!gender.isEmpty())
        QVERIFY(pick(page->genderField(), gender));
    type(page->ageField(), "34");
    type(page->emailField(), "rahim@guides.test");
    type(page->phoneField(), "0171");
    type(page->addressField(), "Kuakata");
}

// Used for the picked file and again for the bytes expected in the upload, so equal colours have
// to give equal bytes. The plain colour also lets photoCells() recognise the picture by a single
// pixel.
QByteArray pngOf(const QColor &color)
{
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The tests drive the holder directly, the list page or the two forms, and compare what the
// service recorded with what the page shows. A Kit and a photo folder are made for every test and
// every data row. The holder keeps the loaded list and the picked photo beyond the life of a page,
// so several tests open a second page on purpose to see what it takes over.
class TestTourGuides : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpProgram();
        initTour();
    }
    // The guide list is a default reply that tests override for the same path. The POST and DELETE
    // replies are left to the tests that need them.
    void init()
    {
        kit_ = std::make_unique<Kit>(guidesToken);
        service()->reply("GET", "/api/guides", 200, guides);
        // A new folder for every run, because newGuideForm() deletes the picture in one row and
        // adds a folder in another.
        photos_ = std::make_unique<QTemporaryDir>();
        // The name has a space in it, and the tests expect it back unbroken in the photo box and
        // in the upload.
        face_ = writeFile(*photos_, "face shot.png", pngOf(Qt::red));
    }
    void cleanup()
    {
        // The Kit goes before the folder, so the picture is still there while the program's side
        // is being taken down.
        kit_.reset();
        photos_.reset();
    }

    void decodesGuides_data();
    void decodesGuides();

    void operations_data();
    void operations();

    void listShowsGuides();
    void listKeepsRowsWhenLoadFails_data();
    void listKeepsRowsWhenLoadFails();
    void deleteClosesAtOnceAndNothingReloads();
    void photoCells_data();
    void photoCells();

    void newGuideForm_data();
    void newGuideForm();
    void updateFormStartsFromItsRow_data();
    void updateFormStartsFromItsRow();
    void photoGoesOnlyWithItsForm();
    void pressWhileSendingSendsNothing_data();
    void pressWhileSendingSendsNothing();

    void menuNamesOpenPages_data();
    void menuNamesOpenPages();

private:
    std::unique_ptr<TestService> &service() { return kit_->service; }

    std::unique_ptr<Kit> kit_;
    std::unique_ptr<QTemporaryDir> photos_;
    // A path inside photos_, so it is good only as long as that folder exists.
    QString face_;
};

// ---- The record -----------------------------------------------------------------------------

void TestTourGuides::decodesGuides_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QString>("email"); // the text the pages show

    QTest::newRow("email text") << QByteArray(R"([{"id":1,"email":"a@b.test"}])") << true
                                << "a@b.test";
    QTest::newRow("email number") << QByteArray(R"([{"id":1,"email":12}])") << true << "12";
    // The e-mail may be any kind of JSON value. Objects and arrays are written out without quotes,
    // nested ones included: {"a":[1,"x"]} becomes {a: [1, x]}.
    QTest::newRow("email object") << QByteArray(R"([{"id":1,"email":{"a":[1,"x"]}}])") << true
                                  << "{a: [1, x]}";
    QTest::newRow("email null") << QByteArray(R"([{"id":1,"email":null}])") << true << "";
    QTest::newRow("email absent") << QByteArray(R"([{"id":1}])") << true << "";
    // For a guide one value of the wrong type fails the whole reply, and decodesGuides() then
    // expects no list at all. This goes for age, name and photo alike; the e-mail is the
    // exception.
    QTest::newRow("age as text") << QByteArray(R"([{"id":1,"age":"34"}])") << false << "";
    // 34.0 is a whole number in value, but it is written with a fraction, and that is enough to be
    // refused.
    QTest::newRow("age with a fraction") << QByteArray(R"([{"id":1,"age":34.0}])") << false << "";
    QTest::newRow("name as number") << QByteArray(R"([{"id":1,"name":7}])") << false << "";
    QTest::newRow("photo as number") << QByteArray(R"([{"id":1,"photo":7}])") << false << "";
    QTest::newRow("an object, not an array") << QByteArray(R"({"id":1})") << false << "";
    QTest::newRow("not JSON") << QByteArray("<html>") << false << "";
}

void TestTourGuides::decodesGuides()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);
    QFETCH(QString, email);

    const auto list = alltoureguide::alltourGuideFromJson(body);
    QCOMPARE(list.has_value(), decodes);
    // The rows that fail have no list, so the checks below would dereference an empty optional.
    if (!decodes)
        return;
    QCOMPARE(alltoureguide::emailText(list->first()), email);
    // Written back with every key, in the service's order.
    const Json written = record::toJson(list->first());
    // The keys must come out in the order they were written; sorted ones would start with
    // "address". The decoded guides have at most an id and an e-mail, so this also shows that
    // unset values keep their keys.
    QStringList keys;
    for (const auto &item : written.items())
        keys << QString::fromStdString(item.key());
    QCOMPARE(keys,
        (QStringList {
            "id", "hotel_id", "name", "gender", "age", "phone", "email", "address", "photo"}));
}

// ---- What each operation sends and shows ---------------------------------------------------

void TestTourGuides::operations_data()
{
    // The helper supplies the reply rows for each operation. operations() compares these names as
    // text and treats any other name as a delete, so a new operation needs its own branches there.
    addMessageOrErrorReplyRows({"newtourguide", "updatetoureguide", "deletetoureguide"});
}

void TestTourGuides::operations()
{
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    QFETCH(bool, readable);
    // A reply that cannot be read changes nothing and notifies nobody (its status is still shown).
    const bool unreadable = !readable;

    const QByteArray method = operation == "deletetoureguide" ? "DELETE" : "POST";
    // Guide 4 is not in `guides`, and no list has been loaded here. The holder works from the id
    // it is given and does not look the guide up.
    const QString path = operation == "newtourguide" ? "/api/guides" : "/api/guides/4";
    // The names of the text parts in sending order. An update puts _method after them, and the
    // photo is the last part in both cases.
    const QStringList textParts {"name", "gender", "age", "phone", "email", "address"};
    QStringList parts; // empty: no body
    if (operation == "newtourguide")
        parts = textParts + QStringList {"photo=face shot.png"};
    else if (operation == "updatetoureguide")
        parts = textParts + QStringList {"_method", "photo=face shot.png"};

    if (body.startsWith('<'))
        service()->replyNotJson(method, path, status);
    else
        service()->reply(method, path, status, body);
    QWidget page;
    auto *holder = Registry::instance().get<TourGuideprovider>();
    // Counts the holder's change signals, which must be connected before the operation starts.
    int notified = 0;
    connect(holder, &ChangeNotifier::changed, this, [&notified] { ++notified; });

    // Set by the callback for success, refusal and unreadable reply alike, so the wait below ends
    // in every row.
    bool done = false;
    const auto finished = [&done](crud::Outcome) { done = true; };
    // All six members are filled from texts, so a wrong order would still compile. It is name,
    // gender, age, phone, e-mail, address, with the phone before the e-mail, unlike the order in
    // which the forms' texts are listed further down.
    const TourGuideTexts texts {"Rahim", "Male", "34", "0171", "rahim@guides.test", "Kuakata"};
    if (operation == "newtourguide")
        holder->newtourguide(texts, face_, &page, finished);
    else if (operation == "updatetoureguide")
        holder->updatetoureguide(4, texts, face_, &page, finished);
    else
        holder->deletetoureguide(4, &page, finished);
    QTRY_VERIFY(done);

    const QList<RecordedRequest> sent = service()->requests(method, path);
    QCOMPARE(sent.size(), 1);
    const RecordedRequest &r = sent.first();
    // Only the delete has no parts. It goes out without a body, and so without a content-type
    // header.
    if (parts.isEmpty()) {
        QCOMPARE(ownHeaders(r), (QStringList {"accept", "authorization"}));
        QVERIFY(r.body.isEmpty());
    } else {
        QCOMPARE(ownHeaders(r), (QStringList {"content-type", "accept", "authorization"}));
        QCOMPARE(partLayout(r), parts);
        // sentFields() gives the text parts, so the photo is missing from this list and its bytes
        // are compared on their own below.
        QStringList expected = guideFields;
        if (operation == "updatetoureguide")
            expected << "_method=put";
        QCOMPARE(sentFields(r), expected);
        // The upload must be the file's content byte for byte, not a picture encoded again. The
        // part is known to exist, since partLayout() has just listed it.
        QCOMPARE(r.part("photo")->data, pngOf(Qt::red));
    }
    QCOMPARE(r.header("accept"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + guidesToken.toUtf8());
    QCOMPARE(notificationTexts(), shown);
    // A refusal that could be read must also leave its body on the console. The other rows are not
    // checked for this.
    if (status != 200 && !unreadable)
        QTRY_VERIFY(consoleHas(QString::fromUtf8(body)));
    // A readable reply notifies once; one that cannot be read notifies nobody; nothing reloads.
    QCOMPARE(notified, unreadable ? 0 : 1);
    // The total over all methods and paths, so a reload of the list would make it 2.
    QCOMPARE(service()->requestCount(), 1);
}

// ---- The list -------------------------------------------------------------------------------

void TestTourGuides::listShowsGuides()
{
    // Opening the page starts the load. The first check runs before the event loop has had a turn,
    // so the reply cannot have been handled yet.
    AllTourGuidepage page;
    // Loading until the list arrives: never only the header row as if there were none.
    QVERIFY(page.isBusy());
    DataTable *table = page.table();
    // Four guides come in and three rows appear, because the one without an id is left out.
    QTRY_COMPARE(table->model()->rowCount(), 3);
    QTRY_VERIFY(!page.isBusy());

    const RecordedRequest r = service()->requests("GET", "/api/guides").first();
    QCOMPARE(ownHeaders(r), (QStringList {"accept", "authorization"}));
    QCOMPARE(page.titleBar()->titleLabel()->text(), "Guide");
    QCOMPARE(headerTexts(table),
        (QStringList {"Name", "Email", "Phone", "Gender", "photo", "Address", "Action"}));
    // The third guide has only an id and an e-mail, so its other texts are empty cells. The row
    // itself stays, because the id is what counts.
    QCOMPARE(columnTexts(table, AllTourGuidepage::Name),
        (QStringList {"Rahim", "Nasrin", ""}));
    QCOMPARE(columnTexts(table, AllTourGuidepage::Email),
        (QStringList {"rahim@guides.test", "5", "{work: k@guides.test}"}));
    QCOMPARE(columnTexts(table, AllTourGuidepage::Phone), (QStringList {"0171", "0172", ""}));
    QCOMPARE(columnTexts(table, AllTourGuidepage::Gender), (QStringList {"Male", "", ""}));
    QCOMPARE(columnTexts(table, AllTourGuidepage::Address), (QStringList {"Kuakata", "Sylhet", ""}));
    QCOMPARE(table->headerColor(), theme::defaultText);
    QCOMPARE(table->horizontalHeader()->height(), 30);
    QVERIFY(!table->tableModel()->isStriped());
    QCOMPARE(table->scrolling(), Qt::Horizontal);
    QCOMPARE(table->tableModel()->actions(),
        (QList<TableAction> {TableAction::Edit, TableAction::Delete}));
    // Edit above delete, and the 80 x 80 photos fit in the rows.
    QCOMPARE(table->tableDelegate()->actionOrientation(), Qt::Vertical);
    QVERIFY(table->rowHeight(0) >= 80);
    // The guide without an id ("Nobody") is no row: the line over the table counts it.
    QVERIFY(page.leftOutLine()->isVisibleTo(&page));
    QCOMPARE(page.leftOutLine()->text(), leftOutText(1));

    // Edit shows the row's guide in the inner slot.
    Q_EMIT table->editClicked(1);
    const PageDescriptor shown = Registry::instance().get<PagecontrollerProvider>()->innerCurrent();
    QCOMPARE(shown.name, "UpdateTourGuidePage");
    // Row 1 and guideAt(1) are the same guide only because the one without an id is last in
    // `guides`. Placed earlier, it would shift the rows against the decoded list.
    QCOMPARE(shown.record<AlltourGuide>(), std::optional<AlltourGuide>(guideAt(1)));
}

void TestTourGuides::listKeepsRowsWhenLoadFails_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("refused") << 500 << QByteArray(R"({"message":"Server Error"})");
    QTest::newRow("age as text") << 200 << QByteArray(R"([{"id":9,"age":"40"}])");
    QTest::newRow("not an array") << 200 << QByteArray(R"({"id":9})");
    QTest::newRow("not JSON") << 200 << QByteArray("<html>");
    // 0 is not an HTTP status. The test takes it as the sign to drop the connection instead of
    // answering.
    QTest::newRow("no reply") << 0 << QByteArray();
}

void TestTourGuides::listKeepsRowsWhenLoadFails()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    // The first visit is there to fill the holder. Its page is destroyed before the second opens,
    // so the rows seen then cannot come from it.
    std::unique_ptr<AllTourGuidepage> first(new AllTourGuidepage);
    QTRY_COMPARE(first->table()->model()->rowCount(), 3);
    first.reset();

    if (status == 0)
        service()->drop("GET", "/api/guides");
    else
        service()->reply("GET", "/api/guides", status, body);
    AllTourGuidepage second;
    // The rows of the earlier visit stand at once and stay.
    QCOMPARE(columnTexts(second.table(), 0), (QStringList {"Rahim", "Nasrin", ""}));
    // The second request in all, after the one of the first visit. Once it has arrived, settle()
    // gives the failure time to take effect before the rows are compared again.
    QVERIFY(service()->waitForRequests("GET", "/api/guides", 2));
    settle(*service());
    QCOMPARE(columnTexts(second.table(), 0), (QStringList {"Rahim", "Nasrin", ""}));
    // A failed load is silent on the page, unlike a refused save or delete. Only the console gets
    // the body, and only the row with an error status is checked for that.
    QVERIFY(Notifications::history().isEmpty());
    if (status != 200 && status != 0)
        QTRY_VERIFY(consoleHas(QString::fromUtf8(body)));
}

void TestTourGuides::deleteClosesAtOnceAndNothingReloads()
{
    AllTourGuidepage page;
    QTRY_COMPARE(page.table()->model()->rowCount(), 3);
    // The delay leaves time to see the alert closed and no notification shown while the answer is
    // still on its way.
    service()->reply(
        "DELETE", "/api/guides/1", 200, R"({"message":"Guide Deleted"})", delayed(300));

    // "Cancel" sends nothing.
    AlertSeam::setNextAnswer(false);
    Q_EMIT page.table()->deleteClicked(0);
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());

    AlertSeam::setNextAnswer(true);
    Q_EMIT page.table()->deleteClicked(0);
    // Two alerts so far: the cancelled one and this one. Exactly one DELETE is expected further
    // down, so the first must have sent nothing.
    QCOMPARE(AlertSeam::history().size(), 2);
    QCOMPARE(AlertSeam::history().last().title, "ALERT");
    // The alert closes before the reply arrives.
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    // This holds only while the delayed reply is still out, so it has to stand before the wait for
    // "Guide Deleted".
    QVERIFY(Notifications::history().isEmpty());
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Guide Deleted"});
    settle(*service());
    // The page was opened once and a delete loads nothing, so one DELETE and one GET are all there
    // may be.
    QCOMPARE(service()->requests("DELETE", "/api/guides/1").size(), 1);
    QVERIFY(service()->requests("DELETE", "/api/guides/1").first().body.isEmpty());
    QCOMPARE(service()->requests("GET", "/api/guides").size(), 1);
    // The deleted guide stays listed until the page is opened again.
    QCOMPARE(page.table()->model()->rowCount(), 3);
}

void TestTourGuides::photoCells_data()
{
    QTest::addColumn<QString>("photo"); // "<service>" stands for the test service's address
    QTest::addColumn<QString>("shows"); // "picture" or "placeholder"
    QTest::addColumn<bool>("fetched");

    QTest::newRow("http photo") << "<service>/photos/rahim.png"
                                << "picture" << true;
    QTest::newRow("absent") << ""
                            << "placeholder" << false;
    // `fetched` and `shows` are separate because a request can be made and still bring no picture:
    // here the service answers 404 and the cell falls back to the placeholder.
    QTest::newRow("not found") << "<service>/photos/gone.png"
                               << "placeholder" << true;
    // The reply claims to be image/png but its body is plain text. The placeholder shows that the
    // content decides and not the header.
    QTest::newRow("not a picture") << "<service>/photos/broken.png"
                                   << "placeholder" << true;
    // Other schemes than http must not be followed. The local file gets the placeholder without a
    // request to the service.
    QTest::newRow("a local file") << "file:///etc/hostname"
                                  << "placeholder" << false;
    // The path is the same as that of the good picture, so a page that ignored the scheme and
    // asked the service would be noticed by the request.
    QTest::newRow("ftp") << "ftp://127.0.0.1/photos/rahim.png"
                         << "placeholder" << false;
}

void TestTourGuides::photoCells()
{
    QFETCH(QString, photo);
    QFETCH(QString, shows);
    QFETCH(bool, fetched);

    ReplyOptions png;
    png.contentType = "image/png";
    service()->reply("GET", "/photos/rahim.png", 200, pngOf(Qt::red), png);
    service()->reply("GET", "/photos/gone.png", 404, R"({"message":"Not Found"})");
    service()->reply("GET", "/photos/broken.png", 200, "not a picture", png);
    // The service's address is known only at run time, so the data rows carry a mark that is
    // replaced here.
    photo.replace("<service>", service()->url().toString());
    // An empty text becomes a JSON null, so the "absent" row sends the key photo without a value.
    Json list = Json::array({{{"id", 1}, {"name", "Rahim"},
        {"photo", photo.isEmpty() ? Json() : Json(photo.toStdString())}}});
    service()->reply("GET", "/api/guides", 200, QByteArray::fromStdString(list.dump()));

    AllTourGuidepage page;
    page.resize(1200, 700);
    page.show();
    DataTable *table = page.table();
    QTRY_COMPARE(table->model()->rowCount(), 1);
    const QModelIndex cell = table->model()->index(0, AllTourGuidepage::Photo);
    const QSize size(80, 80);
    const QImage placeholder = placeholderImage(size).toImage();
    QTRY_VERIFY(!table->tableDelegate()->cellPicture(cell).isNull());
    const QImage shown = table->tableDelegate()->cellPicture(cell).toImage();
    QCOMPARE(shown.size(), size);
    // (40, 40) is the middle of the 80 x 80 picture, and one pixel is enough for a plain colour.
    // The placeholder is compared as a whole image.
    if (shows == "picture")
        QCOMPARE(shown.pixelColor(40, 40), QColor(Qt::red));
    else
        QCOMPARE(shown, placeholder);

    // The service records paths, so the address is cut down to, for example, "/photos/gone.png".
    // An empty photo gives an empty path, for which nothing was asked.
    const QString path = QUrl(photo).path();
    // Needed for the rows that expect no request, since a late one would otherwise be missed.
    settle(*service());
    const QList<RecordedRequest> asked = service()->requests("GET", path);
    QCOMPARE(!asked.isEmpty(), fetched);
    // A photo never carries the bearer token.
    for (const RecordedRequest &r : asked)
        QVERIFY(r.header("authorization").isEmpty());
}

// ---- The forms ------------------------------------------------------------------------------

void TestTourGuides::newGuideForm_data()
{
    QTest::addColumn<QString>("gender"); // empty: no pick
    QTest::addColumn<QString>("clear"); // the field left empty, if any
    QTest::addColumn<QString>("photo"); // "chosen", "none", "removed", "folder"
    QTest::addColumn<QString>("photoMessage"); // what the box says; empty: the file's name
    QTest::addColumn<bool>("sends");

    QTest::newRow("everything") << "Male"
                                << ""
                                << "chosen"
                                << "" << true;
    QTest::newRow("Female") << "Female"
                            << ""
                            << "chosen"
                            << "" << true;
    // The new form insists on a gender. The update form does not, see "without age and gender, the
    // age typed".
    QTest::newRow("no gender") << ""
                               << ""
                               << "chosen"
                               << "" << false;
    QTest::newRow("no photo") << "Male"
                              << ""
                              << "none"
                              << "No photo chosen" << false;
    // The pick succeeds and the box shows the name; the complaint comes with the press. A readable
    // file at picking time is therefore not enough, it has to be readable when the form is sent.
    QTest::newRow("photo removed since the pick") << "Male"
                                                  << ""
                                                  << "removed"
                                                  << "face shot.png cannot be read" << false;
    // A folder can be picked and its name is shown, but it has no content to send, so it ends like
    // the removed file.
    QTest::newRow("a folder picked") << "Male"
                                     << ""
                                     << "folder"
                                     << "album cannot be read" << false;
    // One row for each of the five text fields, with everything else filled, so the empty field
    // alone must stop the form.
    for (const char *field : {"Name", "Age", "Email", "Phone", "Address"})
        QTest::addRow("%s empty", field) << "Male" << field << "chosen"
                                         << "" << false;
    // Three things are missing at once. The test finds both the gender's and the photo's complaint
    // after a single press, so checking must not stop at the first fault.
    QTest::newRow("no gender, no photo, no name") << ""
                                                  << "Name"
                                                  << "none"
                                                  << "No photo chosen" << false;
}

void TestTourGuides::newGuideForm()
{
    QFETCH(QString, gender);
    QFETCH(QString, clear);
    QFETCH(QString, photo);
    QFETCH(QString, photoMessage);
    QFETCH(bool, sends);

    NewTourGuidePage page;
    // True right after construction: this form has no look-up to wait for, unlike the guide charge
    // forms.
    QVERIFY(!page.isLoading());
    QCOMPARE(page.titleBar()->titleLabel()->text(), "New Toure Guide");
    QCOMPARE(page.saveButton()->button()->text(), "Save");
    QCOMPARE(page.genderField()->options().hinttext, "Selete Gender");
    QCOMPARE(menuItems(page.genderField()), (QStringList {"Male", "Female"}));
    QCOMPARE(page.genderField()->currentChoice(), std::nullopt);
    for (TextFromPage *field : {page.nameField(), page.ageField(), page.emailField(),
             page.phoneField(), page.addressField()})
        QCOMPARE(field->options().hinttext, field->name());
    QCOMPARE(page.photoBox()->text(), "");

    fillNewForm(&page, gender);
    // Emptied after the form was filled, so that just this one field is missing.
    if (!clear.isEmpty())
        type(field<TextFromPage>(&page, clear), "");
    // Both cases begin with the same good pick. For "removed" the file is deleted only after the
    // box has shown its name, which makes sure that the pick itself went through.
    if (photo == "chosen" || photo == "removed") {
        choosePhoto(&page, face_);
        QTRY_COMPARE(page.photoBox()->text(), "face shot.png");
        QTRY_VERIFY(consoleHas("face shot.png"));
        if (photo == "removed")
            QVERIFY(QFile::remove(face_));
    } else if (photo == "folder") {
        QVERIFY(QDir(photos_->path()).mkdir("album"));
        choosePhoto(&page, photos_->filePath("album"));
        QTRY_COMPARE(page.photoBox()->text(), "album");
    }

    service()->reply("POST", "/api/guides", 200, R"({"message":"Guide Created"})");
    press(&page);
    settle(*service());
    const QList<RecordedRequest> posts = service()->requests("POST", "/api/guides");
    // Compared before the split on `sends`, so the rows that do send also prove that neither the
    // gender nor the photo box is left with a complaint.
    QCOMPARE(errorLine(&page, page.genderField()), gender.isEmpty() ? "Select Gender" : "");
    QCOMPARE(page.photoBox()->message(), photoMessage);
    if (!sends) {
        QVERIFY(posts.isEmpty());
        return;
    }
    QCOMPARE(posts.size(), 1);
    QStringList expected = guideFields;
    // Index 1 is the gender in guideFields; the other five values are what fillNewForm() typed.
    expected[1] = "gender=" + gender;
    QCOMPARE(sentFields(posts.first()), expected);
    QCOMPARE(partLayout(posts.first()).last(), "photo=face shot.png");
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Guide Created"});
    // The form keeps its entries and its photo; another press creates another guide.
    QCOMPARE(page.nameField()->text(), "Rahim");
    QCOMPARE(page.photoBox()->text(), "face shot.png");
    // Nothing is picked or typed between the two presses. The second upload must again have the
    // full picture, so the pick has to survive a successful send.
    press(&page);
    QVERIFY(service()->waitForRequests("POST", "/api/guides", 2));
    QCOMPARE(service()->requests("POST", "/api/guides").last().part("photo")->data, pngOf(Qt::red));
    settle(*service());
    // Saving a guide does not load the list, and neither does opening the form.
    QCOMPARE(service()->requests("GET", "/api/guides").size(), 0);
}

void TestTourGuides::updateFormStartsFromItsRow_data()
{
    QTest::addColumn<int>("guide");
    QTest::addColumn<QStringList>("shown"); // name, gender, age, email, phone, address
    QTest::addColumn<QString>("typedAge"); // empty: Age left as it starts
    QTest::addColumn<QStringList>("sent"); // empty: nothing sent

    // `shown` has the e-mail before the phone, as the test reads the fields, while `sent` has the
    // phone first, as in the request. The two lists cannot be copied from each other.
    QTest::newRow("everything") << 0
                                << QStringList {"Rahim", "Male", "34", "rahim@guides.test", "0171",
                                       "Kuakata"}
                                << "" << guideFields + QStringList {"_method=put"};
    // The guide has no gender either, but the test expects the Age field to be marked. Filling in
    // the age alone is enough to send, as the next row shows.
    QTest::newRow("without age: must be filled")
        << 1 << QStringList {"Nasrin", "", "", "5", "0172", "Sylhet"} << "" << QStringList {};
    // The missing gender goes out as an empty field. The e-mail is the number 5 in the record and
    // is sent as the text "5".
    QTest::newRow("without age and gender, the age typed")
        << 1 << QStringList {"Nasrin", "", "", "5", "0172", "Sylhet"} << "29"
        << QStringList {"name=Nasrin", "gender=", "age=29", "phone=0172", "email=5",
               "address=Sylhet", "_method=put"};
}

void TestTourGuides::updateFormStartsFromItsRow()
{
    QFETCH(int, guide);
    QFETCH(QStringList, shown);
    QFETCH(QString, typedAge);
    QFETCH(QStringList, sent);

    // Built by name with the record as argument, the way a page is opened elsewhere in the
    // program. build() can also return a QLabel; the cast below then gives null and QVERIFY stops
    // the test. `widget` owns the page, `page` only points to it.
    std::unique_ptr<QWidget> widget(
        PageTable::instance().build({"UpdateTourGuidePage", QVariant::fromValue(guideAt(guide))}));
    auto *page = qobject_cast<UpdateTourGuidePage *>(widget.get());
    QVERIFY(page);
    QCOMPARE(page->titleBar()->titleLabel()->text(), "New Toure Guide");
    QCOMPARE(page->saveButton()->button()->text(), "Update");
    QVERIFY(!page->titleBar()->backButton());
    QCOMPARE(
        (QStringList {page->nameField()->text(),
            page->genderField()->currentChoice().value_or("<none>"), page->ageField()->text(),
            page->emailField()->text(), page->phoneField()->text(), page->addressField()->text()}),
        shown);
    if (!typedAge.isEmpty())
        type(page->ageField(), typedAge);
    // Every row picks a photo, because the update form does not send without one of its own.
    choosePhoto(page, face_);
    QTRY_COMPARE(page->photoBox()->text(), "face shot.png");

    // `guide` is an index and the path needs an id: index 0 is guide 1, so its update goes to
    // /api/guides/1.
    const QString path = "/api/guides/" + QString::number(guide + 1);
    service()->reply("POST", path, 200, R"({"message":"Guide Updated"})");
    press(page);
    settle(*service());
    const QList<RecordedRequest> posts = service()->requests("POST", path);
    // An empty `sent` means the form was refused. The photo was picked and the age is missing, so
    // the age must be the field that is marked.
    if (sent.isEmpty()) {
        QVERIFY(posts.isEmpty());
        QVERIFY(page->ageField()->isInvalid());
        return;
    }
    QCOMPARE(posts.size(), 1);
    QCOMPARE(sentFields(posts.first()), sent);
    QCOMPARE(partLayout(posts.first()).last(), "photo=face shot.png");
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Guide Updated"});
    settle(*service());
    QCOMPARE(service()->requests("GET", "/api/guides").size(), 0);
}

void TestTourGuides::photoGoesOnlyWithItsForm()
{
    service()->reply("POST", "/api/guides", 200, R"({"message":"Guide Created"})");
    service()->reply("POST", "/api/guides/1", 200, R"({"message":"Guide Updated"})");
    // The holder keeps the pick for the forms, one at a time. Opening another form clears it, and
    // the box of the form that made the pick follows.
    auto *holder = Registry::instance().get<TourGuideprovider>();

    auto newForm = std::make_unique<NewTourGuidePage>();
    fillNewForm(newForm.get());
    choosePhoto(newForm.get(), face_);
    QTRY_COMPARE(newForm->photoBox()->text(), "face shot.png");
    // A cancel keeps the form's pick.
    testenv::consoleLines().clear();
    // An empty path makes the dialog return no file. The console was cleared just before, so the
    // message found next belongs to this cancel.
    choosePhoto(newForm.get(), QString());
    QTRY_VERIFY(consoleHas("image not select"));
    QCOMPARE(newForm->photoBox()->text(), "face shot.png");
    // Sends with the photo chosen before the cancel, which proves that the pick itself was kept
    // and not just its name in the box.
    press(newForm.get());
    QVERIFY(service()->waitForRequests("POST", "/api/guides", 1));
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Guide Created"});

    // The update form opened next starts with an empty box and sends nothing without its own
    // pick, also while the new form is still open.
    UpdateTourGuidePage update(guideAt(0));
    QCOMPARE(update.photoBox()->text(), "");
    QVERIFY(!holder->pickedPhoto());
    // Waited for, as the older form may empty its box only after the holder has reported the
    // change.
    QTRY_COMPARE(newForm->photoBox()->text(), "");
    press(&update);
    settle(*service());
    QVERIFY(service()->requests("POST", "/api/guides/1").isEmpty());
    QCOMPARE(update.photoBox()->message(), "No photo chosen");
    // The new form has all its texts but has lost its photo to the newer form, so the press sends
    // nothing and the count stays at the 1 from before.
    press(newForm.get());
    settle(*service());
    QCOMPARE(service()->requests("POST", "/api/guides").size(), 1);
    newForm.reset();

    // Its own pick goes with it, and the box's complaint gives way to the name.
    choosePhoto(&update, face_);
    QTRY_COMPARE(update.photoBox()->text(), "face shot.png");
    // "No photo chosen" from the refused press has to go as soon as a pick is made, without
    // another press.
    QCOMPARE(update.photoBox()->message(), "");
    press(&update);
    QVERIFY(service()->waitForRequests("POST", "/api/guides/1", 1));

    // A sign-out forgets it.
    Registry::instance().startOver();
    // The holder is looked up again, because the pointer from before startOver() need not be the
    // object the registry gives now.
    QVERIFY(!Registry::instance().get<TourGuideprovider>()->pickedPhoto());
}

void TestTourGuides::pressWhileSendingSendsNothing_data()
{
    QTest::addColumn<bool>("update");
    QTest::newRow("new guide") << false;
    QTest::newRow("update") << true;
}

void TestTourGuides::pressWhileSendingSendsNothing()
{
    QFETCH(bool, update);

    std::unique_ptr<TourGuideFormPage> page;
    if (update)
        page.reset(new UpdateTourGuidePage(guideAt(0)));
    else
        page.reset(new NewTourGuidePage);
    // The update form starts with the texts of its row, so only the new form has to be filled.
    // Both need a photo.
    if (!update)
        fillNewForm(page.get());
    choosePhoto(page.get(), face_);
    QTRY_COMPARE(page->photoBox()->text(), "face shot.png");
    const QString path = update ? QStringLiteral("/api/guides/1") : QStringLiteral("/api/guides");
    // Refused, so that the form stays as it is.
    service()->reply("POST", path, 422, R"({"error":"Taken"})", delayed(300));
    // The two presses follow each other directly, with no wait for the first request. The form
    // must refuse the second from the moment of the first press, not only once the service has
    // been reached.
    press(page.get());
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", path, 1));
    QTRY_VERIFY(notificationTexts().contains("floating: Taken"));
    settle(*service());
    // Checked after the refusal has been shown and things have settled, so a second request that
    // was merely late would be counted too.
    QCOMPARE(service()->requests("POST", path).size(), 1);
    // After the reply a press sends again.
    press(page.get());
    QVERIFY(service()->waitForRequests("POST", path, 2));
}

// ---- The menu's names -----------------------------------------------------------------------

void TestTourGuides::menuNamesOpenPages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("className");
    // For these two pages the menu's name is also the class name, so one text serves as row name,
    // input and expected result.
    for (const char *page : {"NewTourGuidePage", "AllTourGuidepage"})
        QTest::newRow(page) << page << QVariant() << page;
    QTest::newRow("UpdateTourGuidePage")
        << "UpdateTourGuidePage" << QVariant::fromValue(guideAt(0)) << "UpdateTourGuidePage";
    // As with guide charges, an id is not enough: without the guide's record build() gives a
    // QLabel instead of the form.
    QTest::newRow("UpdateTourGuidePage with an id only")
        << "UpdateTourGuidePage" << QVariant(1) << "QLabel";
}

void TestTourGuides::menuNamesOpenPages()
{
    QFETCH(QString, name);
    QFETCH(QVariant, argument);
    QFETCH(QString, className);
    std::unique_ptr<QWidget> page(PageTable::instance().build({name, argument}));
    // The meta-object belongs to the object itself, so this gives the real class although the
    // pointer is a plain QWidget.
    QCOMPARE(QString::fromLatin1(page->metaObject()->className()), className);
}

QTEST_MAIN(TestTourGuides)
#include "tst_tourguides.moc"
