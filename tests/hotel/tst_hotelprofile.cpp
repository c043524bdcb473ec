// The hotel profile: the records, the holder (load, location names, picks, the update on the
// wire) and the page, against the test service.

#include "hotelsetuptestkit.h"

#include "hotel/hotelprofilepage.h"
#include "hotel/hotelprofileprovider.h"
#include "ui/photoblock.h"
#include "ui/leftoutline.h"
#include "ui/mediastrip.h"
#include "ui/pagetitlebar.h"
#include "ui/videolinks.h"

#include <QGridLayout>
#include <QTemporaryDir>
#include <QToolButton>

using namespace hotelsetuptest;
using hotel_profile::HotelProfiledata;

// Lets the test tables below hold Json columns, which QTest stores as QVariant values. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(Json)

namespace {

// Both the first load and every reload read this path, so the tests count its GET requests to tell
// whether the profile was loaded again.
const QString infoPath = QStringLiteral("/api/hotel-info");
const QString updatePath = QStringLiteral("/api/hotel-info/1");

// Mixes the kinds of value the record has to cope with: numbers kept as text, a trade_license that
// is a real number, an object under "map", and nulls. decode() compares the bytes written back, so
// the order of the keys matters here.
Json sampleHotel()
{
    return {{"id", 1}, {"type", "Hotel"}, {"name", "Lake View"}, {"email", "desk@lake.test"},
        {"phone", "029881234"}, {"mobile", "01711000000"}, {"fax", nullptr},
        {"map", {{"lat", 23.8}}}, {"website", "https://lake.test"}, {"road_house", "Road 11"},
        {"zip_code", "1212"}, {"division_id", "7"}, {"district_id", "12"}, {"upozila_id", "112"},
        {"logo", "https://lake.test/logo.png"}, {"floor", "5"}, {"star", "4"},
        {"trade_license", 12345}, {"tin_number", nullptr}, {"about", "By the lake"},
        {"facebook", "lakeview"}, {"instagram", nullptr}, {"twitter", nullptr},
        {"linkedin", nullptr}, {"room", "40"}, {"min_rate", "100"}, {"max_rate", "900"},
        {"bank", "City"}, {"account_number", "11"}, {"contact_person", "R"},
        {"contact_number", "017"}};
}

// Starts from an array, so that no rows at all still gives an empty list and not a null.
Json places(std::initializer_list<std::pair<int, const char *>> rows)
{
    Json out = Json::array();
    for (const auto &[id, name] : rows)
        out.push_back({{"id", id}, {"name", name}});
    return out;
}

// Two districts named "Dhaka" (13 and 14).
Json sampleReply()
{
    // The hotel's ids "7", "12" and "112" match the first entry of each look-up list, which gives
    // Sylhet, Gazipur and Gulshan. One of the two photos has no address, so the strip is tried
    // with and without one.
    return {{"hotel", sampleHotel()}, {"divisions", places({{7, "Sylhet"}, {8, "Dhaka"}})},
        {"districts", places({{12, "Gazipur"}, {13, "Dhaka"}, {14, "Dhaka"}})},
        {"upozilas", places({{112, "Gulshan"}, {113, "Mirpur"}})},
        {"hotelPhotos",
            Json::array({{{"id", 1}, {"photo", "https://127.0.0.1:9/p1.png"}},
                {{"id", 2}, {"photo", nullptr}}})},
        {"hotelVideos", Json::array({{{"id", 4}, {"video", "abc123"}}})}};
}

// The 25 text fields an update of the untouched sample sends, in order.
const QStringList untouchedFields = {"name=Lake View", "email=desk@lake.test", "phone=029881234",
    "mobile=01711000000", "fax=", "map=", "website=https://lake.test", "road_house=Road 11",
    "zip_code=1212", "division_id=7", "district_id=12", "upozila_id=112", "floor=5", "star=4",
    "trade_license=12345", "tin_number=", "about=By the lake", "facebook=lakeview",
    "instagram=", "twitter=", "linkedin=", "room=40", "min_rate=100", "max_rate=900",
    "_method=put"};

} // namespace

// Each test gets its own kit and its own directory for files to upload. The holder comes from the
// registry and can outlive a page, so several tests look at the picks in the holder as well as in
// the page.
class TestHotelProfile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpProgram(); }
    void init()
    {
        kit_ = std::make_unique<Kit>();
        files_ = std::make_unique<QTemporaryDir>();
        kit_->service->reply("GET", infoPath, 200, sampleReply());
        kit_->service->reply("POST", updatePath, 200, R"({"message":"Hotel Info Updated"})");
    }
    void cleanup()
    {
        kit_.reset();
        files_.reset();
    }

    void decode_data();
    void decode();
    void locationNames_data();
    void locationNames();
    void locationNamesAreWorkedOutAfresh();

    void pageShowsTheProfile();
    void cellRatio_data();
    void cellRatio();
    void updateOnTheWire();
    void secondUpdateSendsNothingTwice();
    void anyOkDropsThePicks_data();
    void anyOkDropsThePicks();
    void picksAreDroppedWhenThePageOpens();
    void refusedUpdateLosesNothing();
    void choosingLocations();
    void missingValuesSendNothing_data();
    void missingValuesSendNothing();
    void neverLoadedIsSaidSo_data();
    void neverLoadedIsSaidSo();
    void stripsOfPhotosAndVideos();
    void aPictureWithoutItsIdIsLeftOutAndCounted_data();
    void aPictureWithoutItsIdIsLeftOutAndCounted();
    void stripCloseSaysWhatCannotBeDone_data();
    void stripCloseSaysWhatCannotBeDone();

private:
    std::unique_ptr<HotelProfilePage> openPage();
    QString file(const QString &name);
    std::unique_ptr<Kit> kit_;
    std::unique_ptr<QTemporaryDir> files_;
};

void TestHotelProfile::decode_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    // Copies the accepted reply and applies a single change, so that a row which fails can only
    // fail because of that change.
    const auto with = [](const std::function<void(Json &)> &change) {
        Json reply = sampleReply();
        change(reply);
        return jsonBytes(reply);
    };
    QTest::newRow("whole reply") << jsonBytes(sampleReply()) << true;
    // An empty hotel object is accepted, since its keys may all be absent; the hotel itself may
    // not be, as the "hotel null" row shows.
    QTest::newRow("a hotel of nulls") << with([](Json &r) { r["hotel"] = Json::object(); }) << true;
    QTest::newRow("name as a number") << with([](Json &r) { r["hotel"]["name"] = 5; }) << false;
    QTest::newRow("division id as a number")
        << with([](Json &r) { r["hotel"]["division_id"] = 7; }) << false;
    // A place that cannot be read is left out of its look-up list, as from a list reply; a list
    // with none left, or a photo of the hotel's own, still fails the reply.
    QTest::newRow("a division's id as text is left out")
        << with([](Json &r) { r["divisions"][0]["id"] = "7"; }) << true;
    QTest::newRow("no division can be read")
        << with([](Json &r) { r["divisions"] = *parseJson(QByteArray(R"([{"id":"7"}])")); })
        << false;
    QTest::newRow("a photo's id as text")
        << with([](Json &r) { r["hotelPhotos"][0]["id"] = "1"; }) << false;
    QTest::newRow("videos missing") << with([](Json &r) { r.erase("hotelVideos"); }) << false;
    QTest::newRow("hotel null") << with([](Json &r) { r["hotel"] = nullptr; }) << false;
    QTest::newRow("a list") << QByteArray("[]") << false;
}

void TestHotelProfile::decode()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    const std::optional<HotelProfiledata> profile = hotel_profile::hotelProfiledataFromJson(body);
    QCOMPARE(profile.has_value(), ok);
    // Only the unchanged reply is compared byte for byte. The rows accepted with a change do not
    // come back as they were sent: the division that was left out, for instance, is missing from
    // what is written.
    if (ok && body == jsonBytes(sampleReply())) {
        // Written back with the same keys in the same order: the 31 keys of the hotel included.
        QCOMPARE(jsonBytes(profile->toJson()), body);
        QCOMPARE(profile->toJson().at("hotel").size(), 31u);
    }
}

void TestHotelProfile::locationNames_data()
{
    QTest::addColumn<Json>("divisionId");
    QTest::addColumn<Json>("divisions");
    QTest::addColumn<QString>("name"); // "<none>" : no name
    // The hotel stores its division as text and the list has numbers, so the number's text form is
    // what counts: 7 gives "7", which equals "7" but not "07" in the next row.
    QTest::newRow("\"7\" matches id 7")
        << Json("7") << places({{6, "Rangpur"}, {7, "Sylhet"}}) << "Sylhet";
    QTest::newRow("\"07\" matches nothing") << Json("07") << places({{7, "Sylhet"}}) << "<none>";
    QTest::newRow("two with the id: the later")
        << Json("7") << places({{7, "Sylhet"}, {7, "Srimangal"}}) << "Srimangal";
    QTest::newRow("no id") << Json() << places({{7, "Sylhet"}}) << "<none>";
}

void TestHotelProfile::locationNames()
{
    QFETCH(Json, divisionId);
    QFETCH(Json, divisions);
    QFETCH(QString, name);
    Json reply = sampleReply();
    reply["hotel"]["division_id"] = divisionId;
    reply["divisions"] = divisions;
    kit_->service->reply("GET", infoPath, 200, reply);
    auto *holder = Registry::instance().get<HotelProfileprovider>();
    // Connected before the load starts, so that the one signal the test waits for cannot be
    // missed.
    QSignalSpy changed(holder, &ChangeNotifier::changed);
    holder->gethotelprofiledata();
    // The flag is set within the call, before any answer, and must be cleared again by the time
    // the change is announced.
    QVERIFY(holder->loading());
    QVERIFY(changed.wait());
    QVERIFY(!holder->loading());
    QCOMPARE(holder->divisionName().value_or("<none>"), name);
    // The three names are looked up independently: a division without a match leaves the district
    // and the upazila as they are.
    QCOMPARE(holder->districtName(), "Gazipur");
    QCOMPARE(holder->upazilaName(), "Gulshan");
}

void TestHotelProfile::locationNamesAreWorkedOutAfresh()
{
    auto *holder = Registry::instance().get<HotelProfileprovider>();
    QSignalSpy changed(holder, &ChangeNotifier::changed);
    holder->gethotelprofiledata();
    QVERIFY(changed.wait());
    QCOMPARE(holder->divisionName(), "Sylhet");

    // A later profile whose ids match nothing has no names: none is carried over.
    Json reply = sampleReply();
    // The list knows divisions 7 and 8, so "70" finds nothing; the district is null and has
    // nothing to look up. These are two different ways to end without a name.
    reply["hotel"]["division_id"] = "70";
    reply["hotel"]["district_id"] = nullptr;
    kit_->service->reply("GET", infoPath, 200, reply);
    holder->gethotelprofiledata();
    QVERIFY(changed.wait());
    QCOMPARE(holder->divisionName(), std::nullopt);
    QCOMPARE(holder->districtName(), std::nullopt);

    // A failed load leaves neither the profile nor the names: what an earlier load brought is not
    // what the service holds now, and no page fills itself from it.
    kit_->service->reply("GET", infoPath, 500, R"({"message":"down"})");
    holder->gethotelprofiledata();
    // Checked before the answer is waited for: starting a load already drops the old profile, and
    // the failure that follows must not bring it back.
    QVERIFY(!holder->profile());
    QVERIFY(changed.wait());
    QVERIFY(!holder->profile());
    QCOMPARE(holder->upazilaName(), std::nullopt);
}

std::unique_ptr<HotelProfilePage> TestHotelProfile::openPage()
{
    auto page = std::make_unique<HotelProfilePage>();
    // The lambda takes the plain return that QTRY_VERIFY makes on failure, which this function
    // cannot contain as it returns a value. The page is handed back even when its form never
    // appeared.
    [&] { QTRY_VERIFY(page->showsForm()); }();
    return page;
}

QString TestHotelProfile::file(const QString &name)
{
    // The content is made from the name, so an uploaded part can be traced to its file: "logo.png"
    // holds "picture logo.png".
    return writeFile(*files_, name, "picture " + name.toUtf8());
}

void TestHotelProfile::pageShowsTheProfile()
{
    // Built directly, not through openPage(), since that returns only after the loading state
    // checked first here has passed.
    HotelProfilePage page;
    // The colour-cycling spinner stands in for the form while the profile loads.
    QVERIFY(page.isLoading());
    QVERIFY(page.loadingSpinner()->isColourCycling());
    QCOMPARE(page.loadingSpinner()->strokeWidth(), 5.0);
    QTRY_VERIFY(page.showsForm());
    QCOMPARE(page.titleBar()->titleLabel()->text(), "Hotel Profile");
    QVERIFY(!page.titleBar()->backButton());

    QCOMPARE(formFieldNames(page.form()),
        (QStringList {"Name", "Email Address", "Phone", "Mobile", "Fax", "Website", "Floor", "Star",
            "Trade license", "Tin Number", "Road house", "Zip Code", "Division", "District",
            "Upozila", "Facebook", "Instagram", "Twitter", "Linkedin", "Total Room", "Min Rate",
            "Max Rate", "About"}));
    // Three columns: "Floor" begins the third row.
    QCOMPARE(page.grid()->itemAtPosition(2, 0)->widget(), field<TextFromPage>(&page, "Floor"));
    QCOMPARE(field<TextFromPage>(&page, "Name")->text(), "Lake View");
    // A null is shown as an empty text with the placeholder behind it, never as the word "null".
    QCOMPARE(field<TextFromPage>(&page, "Fax")->text(), "");
    QCOMPARE(field<TextFromPage>(&page, "Fax")->lineEdit()->placeholderText(), "fax");
    // A trade license that is not a text is shown (and sent back) in its text form.
    QCOMPARE(field<TextFromPage>(&page, "Trade license")->text(), "12345");
    QCOMPARE(page.divisionField()->options().items, (QStringList {"Sylhet", "Dhaka"}));
    QCOMPARE(page.divisionField()->currentChoice(), "Sylhet");
    QCOMPARE(page.districtField()->currentChoice(), "Gazipur");
    QCOMPARE(page.upozilaField()->currentChoice(), "Gulshan");

    // The link fields are for videos to be added. They start empty, although the sample hotel has
    // a video already; that one is shown in the strip instead.
    QCOMPARE(page.videoLinks()->linkCount(), 1);
    QCOMPARE(page.videoLinks()->linkFields().at(0)->placeholderText(), "video");
    QCOMPARE(page.logoBlock()->text(), "");
    QCOMPARE(page.photosBlock()->text(), "");
    QCOMPARE(page.saveButton()->button()->text(), "Update");
    QVERIFY(page.saveButton()->spinner()->isColourCycling());
    QCOMPARE(kit_->service->requests("GET", infoPath).size(), 1);
    const RecordedRequest r = kit_->service->requests("GET", infoPath).first();
    // This GET names a JSON content type, whereas the holder of the discount periods sends its
    // reads without one.
    QCOMPARE(r.header("content-type"), "application/json");
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
}

// The widths sit on both sides of each step: 1478 gives 5.5, 1333 to 1477 give 3.5, and 1332 gives
// 2.5. Moving a limit by a single pixel makes a row fail.
void TestHotelProfile::cellRatio_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("ratio");
    QTest::newRow("1478") << 1478 << 5.5;
    QTest::newRow("1477") << 1477 << 3.5;
    QTest::newRow("1333") << 1333 << 3.5;
    QTest::newRow("1332") << 1332 << 2.5;
    QTest::newRow("1083") << 1083 << 2.5;
}

void TestHotelProfile::cellRatio()
{
    QFETCH(int, width);
    QFETCH(double, ratio);
    QCOMPARE(HotelProfilePage::cellRatio(width), ratio);
}

void TestHotelProfile::updateOnTheWire()
{
    auto page = openPage();
    FileDialogSeam::setNextFiles({file("logo.png")});
    QTest::mouseClick(page->logoBlock()->chooseButton(), Qt::LeftButton);
    // The logo's block shows its choice as a tooltip with the file's name, while the photos' block
    // shows how many files were picked.
    QTRY_COMPARE(page->logoBlock()->textLabel()->toolTip(), "logo.png");
    FileDialogSeam::setNextFiles({file("a.jpg"), file("b.jpg")});
    QTest::mouseClick(page->photosBlock()->chooseButton(), Qt::LeftButton);
    QTRY_COMPARE(page->photosBlock()->text(), "2");
    const QList<FileDialogSeam::Options> asked = FileDialogSeam::requests();
    QCOMPARE(asked.size(), 2);
    // The logo's dialog allows a single file and the photos' dialog several; neither restricts the
    // type of file.
    QVERIFY(!asked.at(0).multiple && asked.at(0).filter.isEmpty());
    QVERIFY(asked.at(1).multiple && asked.at(1).filter.isEmpty());

    // The second link field is left empty on purpose. It is sent as "video[1]=" all the same, so
    // the number of video parts equals the number of fields shown.
    page->videoLinks()->addLink();
    QTest::keyClicks(page->videoLinks()->linkFields().at(0), "https://youtube.com/watch?v=abc");
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QVERIFY(page->isSaving());
    QTRY_COMPARE(kit_->service->requests("POST", updatePath).size(), 1);

    const RecordedRequest r = kit_->service->requests("POST", updatePath).first();
    // The 25 text fields come first and the two video fields after them, which makes 27; the file
    // parts therefore begin at index 27 in the check below.
    QCOMPARE(sentFields(r), untouchedFields + (QStringList {"video[0]=abc", "video[1]="}));
    QCOMPARE(
        partLayout(r).mid(27), (QStringList {"logo=logo.png", "photo[0]=a.jpg", "photo[1]=b.jpg"}));
    QCOMPARE(r.part("logo")->data, "picture logo.png");
    QVERIFY(r.header("content-type").startsWith("multipart/form-data"));
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());

    // The profile is loaded again and the form filled afresh: empty video fields, as many.
    QTRY_COMPARE(kit_->service->requests("GET", infoPath).size(), 2);
    QTRY_VERIFY(page->showsForm());
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Hotel Info Updated"});
    QCOMPARE(page->videoLinks()->linkCount(), 2);
    QCOMPARE(page->videoLinks()->videoIds(), (QStringList {"", ""}));
    // The uploaded files are no longer picked.
    QCOMPARE(page->logoBlock()->textLabel()->toolTip(), "");
    QCOMPARE(page->photosBlock()->text(), "");
}

void TestHotelProfile::secondUpdateSendsNothingTwice()
{
    auto page = openPage();
    FileDialogSeam::setNextFiles({file("logo.png")});
    QTest::mouseClick(page->logoBlock()->chooseButton(), Qt::LeftButton);
    QTRY_COMPARE(page->logoBlock()->textLabel()->toolTip(), "logo.png");
    QTest::keyClicks(page->videoLinks()->linkFields().at(0), "v=first");
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    // Waits for the reload and not just for the POST, because the form is filled afresh from the
    // reload's answer; typing earlier could be overwritten.
    QTRY_COMPARE(kit_->service->requests("GET", infoPath).size(), 2);
    QTRY_VERIFY(page->showsForm());

    page->videoLinks()->addLink();
    // A text without "v=" is sent as it stands. The first field was emptied after the first
    // update, so "first" must not appear again.
    QTest::keyClicks(page->videoLinks()->linkFields().at(1), "second");
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", updatePath).size(), 2);
    const RecordedRequest second = kit_->service->requests("POST", updatePath).last();
    // Only the video fields shown now, and no file part: nothing is uploaded twice.
    QCOMPARE(partLayout(second).mid(25), (QStringList {"video[0]", "video[1]"}));
    QCOMPARE(sentFields(second).mid(25), (QStringList {"video[0]=", "video[1]=second"}));
    QCOMPARE(page->videoIds(), (QStringList {"", "second"}));
}

void TestHotelProfile::anyOkDropsThePicks_data()
{
    QTest::addColumn<QByteArray>("body"); // of the status 200 reply
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("message") << QByteArray(R"({"message":"Hotel Info Updated"})")
                             << QStringList {"floating: Hotel Info Updated"};
    // The service took the files, but names no outcome: whether the profile was stored is not
    // known.
    const QStringList unknown {"floating: " + crud::unreadableReplyText()};
    QTest::newRow("not JSON") << QByteArray("<html>") << unknown;
    QTest::newRow("not an object") << QByteArray("[]") << unknown;
    QTest::newRow("no message") << QByteArray("{}") << unknown;
}

void TestHotelProfile::anyOkDropsThePicks()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);

    kit_->service->reply("POST", updatePath, 200, body);
    auto *holder = Registry::instance().get<HotelProfileprovider>();
    auto page = openPage();
    FileDialogSeam::setNextFiles({file("logo.png")});
    QTest::mouseClick(page->logoBlock()->chooseButton(), Qt::LeftButton);
    QTRY_COMPARE(page->logoBlock()->textLabel()->toolTip(), "logo.png");
    FileDialogSeam::setNextFiles({file("a.jpg")});
    QTest::mouseClick(page->photosBlock()->chooseButton(), Qt::LeftButton);
    QTRY_COMPARE(page->photosBlock()->text(), "1");

    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", updatePath).size(), 1);
    // One link field is shown, so there are 25 text fields and one video part, and the files start
    // at index 26.
    QCOMPARE(partLayout(kit_->service->requests("POST", updatePath).first()).mid(26),
        (QStringList {"logo=logo.png", "photo[0]=a.jpg"}));
    QTRY_VERIFY(!page->isSaving());
    QTRY_VERIFY(page->showsForm());
    QCOMPARE(notificationTexts(), shown);
    // The picks are kept in the holder, which also decides what is uploaded; emptying just the two
    // blocks on the page would leave the files to be sent again.
    QCOMPARE(holder->pickedLogo(), std::nullopt);
    QCOMPARE(holder->pickedPhotos(), std::nullopt);
    QCOMPARE(page->logoBlock()->textLabel()->toolTip(), "");
    QCOMPARE(page->photosBlock()->text(), "");

    // The next update uploads nothing again.
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", updatePath).size(), 2);
    // 25 text fields and one video field make 26 parts, which leaves no room for a file.
    QCOMPARE(partLayout(kit_->service->requests("POST", updatePath).last()).size(), 26);
}

void TestHotelProfile::picksAreDroppedWhenThePageOpens()
{
    auto *holder = Registry::instance().get<HotelProfileprovider>();
    {
        // The first page lives only inside this block. When it goes, the holder still has the
        // logo, and it is the opening of the next page that has to drop it.
        auto page = openPage();
        FileDialogSeam::setNextFiles({file("logo.png")});
        QTest::mouseClick(page->logoBlock()->chooseButton(), Qt::LeftButton);
        QTRY_COMPARE(holder->pickedLogoName(), "logo.png");
        // A cancelled pick keeps the choice.
        FileDialogSeam::setNextFiles({});
        QTest::mouseClick(page->logoBlock()->chooseButton(), Qt::LeftButton);
        // An empty list of files stands for a dialog that was cancelled. Nothing on the page
        // changes then, so the line in the console is the sign that the answer has been handled
        // and the name may be checked.
        QTRY_VERIFY(consoleHas("image not select"));
        QCOMPARE(holder->pickedLogoName(), "logo.png");
    }
    auto page = openPage();
    // No update was made in between, so the pick can only have been dropped by opening the second
    // page.
    QCOMPARE(holder->pickedLogo(), std::nullopt);
    QCOMPARE(page->logoBlock()->textLabel()->toolTip(), "");
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", updatePath).size(), 1);
    QCOMPARE(partLayout(kit_->service->requests("POST", updatePath).first()).size(), 26);
}

void TestHotelProfile::refusedUpdateLosesNothing()
{
    kit_->service->reply("POST", updatePath, 422,
        R"({"message":"The given data was invalid.","errors":{"email":["taken"]}})");
    auto page = openPage();
    FileDialogSeam::setNextFiles({file("a.jpg")});
    QTest::mouseClick(page->photosBlock()->chooseButton(), Qt::LeftButton);
    QTRY_COMPARE(page->photosBlock()->text(), "1");
    type(field<TextFromPage>(page.get(), "Email Address"), "taken@lake.test");
    QTest::keyClicks(page->videoLinks()->linkFields().at(0), "v=kept");
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    // A refused update loads the profile again as well. That reload is what could overwrite the
    // typed texts, so the checks below wait until it is through.
    QTRY_COMPARE(kit_->service->requests("GET", infoPath).size(), 2);
    QTRY_VERIFY(page->showsForm());
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: {email: [taken]}"});
    QTRY_VERIFY(!page->isSaving());
    // Nothing the user gave is lost: the picked photo, the typed texts and links stay for the
    // next try, which sends them again.
    QCOMPARE(page->photosBlock()->text(), "1");
    QCOMPARE(field<TextFromPage>(page.get(), "Email Address")->text(), "taken@lake.test");
    QCOMPARE(page->videoLinks()->videoIds(), QStringList {"kept"});
    kit_->service->reply("POST", updatePath, 200, R"({"message":"Hotel Info Updated"})");
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    // Opening the page, the refused update and the accepted one each load the profile once, which
    // makes three.
    QTRY_COMPARE(kit_->service->requests("GET", infoPath).size(), 3);
    const RecordedRequest again = kit_->service->requests("POST", updatePath).last();
    // Index 1 is the email, the second of the 25 text fields. The parts after those fields are the
    // one video and the photo; no logo was picked, so none is sent.
    QCOMPARE(sentFields(again).at(1), "email=taken@lake.test");
    QCOMPARE(partLayout(again).mid(25), (QStringList {"video[0]", "photo[0]=a.jpg"}));
    // Accepted: the fields show the profile as the service has it.
    QTRY_VERIFY(page->showsForm());
    // The test service answers every GET with the same sample, so the typed address gives way to
    // the sample's once the update is accepted.
    QCOMPARE(field<TextFromPage>(page.get(), "Email Address")->text(), "desk@lake.test");
    QCOMPARE(page->videoLinks()->videoIds(), QStringList {""});
}

void TestHotelProfile::choosingLocations()
{
    auto page = openPage();
    QVERIFY(pick(page->divisionField(), "Dhaka"));
    // The second of the two districts named "Dhaka": its id goes, not the first's.
    QVERIFY(pick(page->districtField(), "Dhaka", 1));
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", updatePath).size(), 1);
    const QStringList sent = sentFields(kit_->service->requests("POST", updatePath).first());
    // Indexes 9 to 11 are the three location ids. The new division 8 leaves the upazila at 112:
    // choosing one location does not clear the others.
    QCOMPARE(sent.mid(9, 3), (QStringList {"division_id=8", "district_id=14", "upozila_id=112"}));
}

void TestHotelProfile::missingValuesSendNothing_data()
{
    QTest::addColumn<QString>("key"); // the hotel's key that is changed
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("error");
    // In each row one key of the loaded hotel gets a value the form must refuse, so the page opens
    // with the gap already there and nothing has to be typed or cleared.
    QTest::newRow("division matching nothing") << "division_id"
                                               << "99"
                                               << "Division"
                                               << "Select Division";
    QTest::newRow("district matching nothing") << "district_id"
                                               << "07"
                                               << "District"
                                               << "Select District";
    QTest::newRow("upazila matching nothing") << "upozila_id"
                                              << ""
                                              << "Upozila"
                                              << "Select Upozila";
    QTest::newRow("empty name") << "name"
                                << ""
                                << "Name"
                                << "Enter your hotel name";
    QTest::newRow("empty max rate") << "max_rate"
                                    << ""
                                    << "Max Rate"
                                    << "Enter Max Rate";
}

void TestHotelProfile::missingValuesSendNothing()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    // Within this function the local text hides the helper field<...>() used by the other tests,
    // which is why the loop below looks the form's field up by its name.
    QFETCH(QString, field);
    QFETCH(QString, error);
    Json reply = sampleReply();
    reply["hotel"][key.toStdString()] = value.toStdString();
    kit_->service->reply("GET", infoPath, 200, reply);
    auto page = openPage();
    FormField *marked = nullptr;
    for (FormField *f : page->form()->fields()) {
        if (f->name() == field)
            marked = f;
    }
    // Stops the test when the name in the table fits no field, before the pointer is used.
    QVERIFY(marked);
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    // Validation runs within the click, so the error can be read without waiting.
    QCOMPARE(marked->errorText(), error);
    // Said in words under the field, not only outlined.
    QCOMPARE(errorLine(page.get(), marked), error);
    QVERIFY(!page->isSaving());
    QTest::qWait(0);
    QCOMPARE(kit_->service->requests("POST", updatePath).size(), 0);
    // Every other field passes.
    int invalid = 0;
    for (FormField *f : page->form()->fields())
        invalid += f->isInvalid() ? 1 : 0;
    // Counts over the whole form: exactly the field named in the row is marked, so a gap in one
    // value does not spread to the others.
    QCOMPARE(invalid, 1);
}

void TestHotelProfile::neverLoadedIsSaidSo_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("refused") << 500 << QByteArray(R"({"message":"Server Error"})");
    QTest::newRow("not JSON") << 200 << QByteArray("<html>");
    QTest::newRow("a key missing") << 200 << QByteArray(R"({"hotel":{"id":1}})");
    // This reply does decode, as the "hotel of nulls" row of decode_data() shows, but a hotel
    // without an id must still count as not loaded.
    Json noId = sampleReply();
    noId["hotel"].erase("id");
    QTest::newRow("a hotel without id") << 200 << jsonBytes(noId);
    // The status 0 is this table's mark for a connection that is dropped without an answer.
    QTest::newRow("no reply") << 0 << QByteArray();
}

void TestHotelProfile::neverLoadedIsSaidSo()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    if (status == 0)
        kit_->service->drop("GET", infoPath);
    else
        kit_->service->reply("GET", infoPath, status, body);
    // Not opened through openPage(), which would wait in vain for the form.
    HotelProfilePage page;
    QTRY_VERIFY(!page.isLoading());
    QVERIFY(!page.showsForm());
    QVERIFY(page.unavailableLabel()->isVisibleTo(&page));
    QCOMPARE(page.unavailableLabel()->text(), "Hotel profile could not be loaded");
    // Called directly because there is no form to save from. Even so it must not send an update
    // made of empty values.
    page.validationchack();
    QTest::qWait(0);
    QCOMPARE(kit_->service->requests("POST", updatePath).size(), 0);
}

void TestHotelProfile::stripsOfPhotosAndVideos()
{
    auto page = openPage();
    QVERIFY(page->photoSection()->isVisibleTo(page.get()));
    // The heading is the first label found inside the section.
    QCOMPARE(page->photoSection()->findChild<QLabel *>()->text(), "Room Photo");
    QCOMPARE(page->photoStrip()->count(), 2);
    QCOMPARE(page->photoStrip()->items().at(0).image, QUrl("https://127.0.0.1:9/p1.png"));
    // A photo without an address shows the placeholder.
    QCOMPARE(page->photoStrip()->items().at(1).image, QUrl());
    QVERIFY(page->videoSection()->isVisibleTo(page.get()));
    QCOMPARE(page->videoSection()->findChild<QLabel *>()->text(), "Room Video");
    // Thumbnails come over https whatever the setting says.
    QCOMPARE(page->videoStrip()->items().at(0).image, videoThumbnailUrl("abc123"));
    QCOMPARE(page->videoStrip()->items().at(0).image.scheme(), "https");

    // A hotel without photos or videos shows neither heading.
    Json reply = sampleReply();
    reply["hotelPhotos"] = Json::array();
    reply["hotelVideos"] = Json::array();
    kit_->service->reply("GET", infoPath, 200, reply);
    page->refreshdata();
    QTRY_COMPARE(kit_->service->requests("GET", infoPath).size(), 2);
    QTRY_VERIFY(page->showsForm());
    // Tried repeatedly, because a second GET on record does not mean that its answer has reached
    // the page yet, and until then the old photos may still be shown.
    QTRY_VERIFY(!page->photoSection()->isVisibleTo(page.get()));
    QVERIFY(!page->videoSection()->isVisibleTo(page.get()));
}

void TestHotelProfile::aPictureWithoutItsIdIsLeftOutAndCounted_data()
{
    QTest::addColumn<Json>("photos");
    QTest::addColumn<Json>("videos");
    QTest::addColumn<QList<qint64>>("photoIds"); // the photos shown
    QTest::addColumn<int>("leftOut"); // counted on the page's line
    const Json video = Json::array({{{"id", 4}, {"video", "abc123"}}});
    QTest::newRow("every picture with its id")
        << sampleReply()["hotelPhotos"] << video << QList<qint64> {1, 2} << 0;
    QTest::newRow("a photo whose id is null")
        << Json::array({{{"id", 1}, {"photo", "https://127.0.0.1:9/p1.png"}},
               {{"id", nullptr}, {"photo", "https://127.0.0.1:9/p2.png"}}})
        << video << QList<qint64> {1} << 1;
    // An absent id counts like a null one. The photo and the video left out are added up to 2 on
    // the single line for the whole profile.
    QTest::newRow("a photo and a video without an id")
        << Json::array({{{"photo", "https://127.0.0.1:9/p2.png"}},
               {{"id", 3}, {"photo", "https://127.0.0.1:9/p3.png"}}})
        << Json::array({{{"id", 4}, {"video", "abc123"}}, {{"video", "def456"}}})
        << QList<qint64> {3} << 2;
    // With its only photo left out, the strip is empty and its heading hidden, so the line's count
    // of 1 is all that tells of the photo.
    QTest::newRow("no photo with its id")
        << Json::array({{{"id", nullptr}, {"photo", "https://127.0.0.1:9/p2.png"}}}) << video
        << QList<qint64> {} << 1;
}

// A picture without its id names nothing its close button could remove: like a list's row
// without its id, it is not shown, and the profile's line counts it (a heading over no picture
// does not show). The line follows the profile loaded last.
void TestHotelProfile::aPictureWithoutItsIdIsLeftOutAndCounted()
{
    QFETCH(Json, photos);
    QFETCH(Json, videos);
    QFETCH(QList<qint64>, photoIds);
    QFETCH(int, leftOut);
    Json reply = sampleReply();
    reply["hotelPhotos"] = photos;
    reply["hotelVideos"] = videos;
    kit_->service->reply("GET", infoPath, 200, reply);
    auto page = openPage();
    // A hidden line reads as an empty text, so one comparison covers both whether the line shows
    // and what it says.
    const auto lineText = [&page] {
        return page->leftOutLine()->isVisibleTo(page.get()) ? page->leftOutLine()->text()
                                                             : QString();
    };
    QTRY_COMPARE(lineText(), leftOut > 0 ? leftOutText(leftOut) : QString());
    QList<qint64> shown;
    for (int i = 0; i < page->photoStrip()->count(); ++i) {
        // Should a picture without an id be shown after all, it appears as -1 in the list and
        // fails the comparison below.
        shown.append(page->photoStrip()->items().at(i).id.value_or(-1));
        QVERIFY(page->photoStrip()->closeButton(i));
    }
    QCOMPARE(shown, photoIds);
    QCOMPARE(page->photoSection()->isVisibleTo(page.get()), !photoIds.isEmpty());
    for (int i = 0; i < page->videoStrip()->count(); ++i)
        QVERIFY(page->videoStrip()->closeButton(i));

    // The profile loaded next, every picture with its id, leaves nothing to count.
    kit_->service->reply("GET", infoPath, 200, sampleReply());
    page->refreshdata();
    QTRY_COMPARE(kit_->service->requests("GET", infoPath).size(), 2);
    QTRY_COMPARE(page->photoStrip()->count(), 2);
    // Compared with an empty text, so the line has to disappear again and not stay with the
    // earlier count.
    QTRY_COMPARE(lineText(), QString());
}

void TestHotelProfile::stripCloseSaysWhatCannotBeDone_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("a photo, Ok") << false << true
                                 << QStringList {
                                        "floating: Photos cannot be removed from this page."};
    QTest::newRow("a video, Ok") << true << true
                                 << QStringList {
                                        "floating: Videos cannot be removed from this page."};
    QTest::newRow("a photo, Cancel") << false << false << QStringList();
    QTest::newRow("a video, Cancel") << true << false << QStringList();
}

// A strip's close icon asks as every delete does. No request removes a hotel photo or video, so
// nothing is sent either way; after "Ok" a notice says so, and nobody waits for a removal.
void TestHotelProfile::stripCloseSaysWhatCannotBeDone()
{
    QFETCH(bool, video);
    QFETCH(bool, ok);
    QFETCH(QStringList, shown);
    auto page = openPage();
    // The page's own loads are already among the requests, so the count is taken before the click
    // and only what comes after it matters.
    const int sent = kit_->service->requestCount();
    MediaStrip *strip = video ? page->videoStrip() : page->photoStrip();
    // The answer is set before the click, since the alert takes it when it opens.
    AlertSeam::setNextAnswer(ok);
    strip->closeButton(0)->click();
    // Exactly one alert was opened, and it equals the shared specification of a delete, so the
    // question asked here cannot drift from that of the other pages.
    QTRY_COMPARE(AlertSeam::history(), QList<AlertSpec> {deleteAlertSpec()});
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    QTRY_COMPARE(notificationTexts(), shown);
    pagekit::settle(*kit_->service);
    QCOMPARE(kit_->service->requestCount(), sent + 1); // settle's own request only
    // Compared a second time after settling, so that a notice arriving late, or one shown after
    // Cancel, is caught too.
    QCOMPARE(notificationTexts(), shown);
}

QTEST_MAIN(TestHotelProfile)
#include "tst_hotelprofile.moc"
