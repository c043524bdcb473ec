// Staff users: their records, the list, the new-user form and the edit form, as the service sees
// them on the wire and as the staff see them on screen.

#include "hotelsetuptestkit.h"

#include "hotel/alluser.h"
#include "hotel/alluserpage.h"
#include "hotel/allusersprovider.h"
#include "hotel/newuserpage.h"
#include "hotel/newuserprovider.h"
#include "hotel/updateuserpage.h"
#include "hotel/user.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/loadfailure.h"
#include "ui/multiselectchipfield.h"
#include "ui/pagetitlebar.h"
#include "ui/photoblock.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace hotelsetuptest;

namespace {

// The catalogue: ids 1, 3 and 5, shown as chips in this order.
const QByteArray catalogue = R"([{"id":1,"name":"all","guard_name":"web"},)"
                             R"({"id":3,"name":"restaurant","guard_name":"web"},)"
                             R"({"id":5,"name":"accounts","guard_name":"web"}])";

// The name is built from the id, "p9" for 9, and so differs from every name in the catalogue. That
// lets a test tell a chip named by the user's record from one named by the catalogue.
Json permission(qint64 id, qint64 userId)
{
    return {{"id", id}, {"name", "p" + std::to_string(id)}, {"guard_name", "web"},
        {"pivot", {{"model_id", userId}, {"permission_id", id}, {"model_type", "User"}}}};
}

// GET /api/users/<id>: the user with the permissions `held`, in that order.
Json userReply(qint64 id, const QList<qint64> &held, const char *name = "Amelia Hart")
{
    // Starts as an array so that a user without permissions gets "permissions": []. A default Json
    // would be written as null.
    Json permissions = Json::array();
    for (qint64 p : held)
        permissions.push_back(permission(p, id));
    // Nested braces of key and value pairs become JSON objects. The roles are wrapped in
    // Json::array so that they remain a list even with a single role in it.
    return {{"user",
        {{"id", id}, {"name", name}, {"email", "amelia@hotel.test"}, {"phone", "0171"},
            {"nid", nullptr}, {"address", "12 Harbour Road"}, {"photo", nullptr},
            {"email_verified_at", nullptr}, {"hotel_id", 1}, {"status", 1},
            {"roles",
                Json::array({{{"id", 2}, {"name", "staff"}, {"guard_name", "web"},
                    {"pivot", {{"model_id", id}, {"role_id", 2}, {"model_type", "User"}}}}})},
            {"permissions", permissions}}}};
}

// The fetch (GET), the update (POST) and the delete (DELETE) of a user share this path; the tests
// tell them apart by the method.
QString userPath(qint64 id)
{
    return QStringLiteral("/api/users/%1").arg(id);
}

// Data columns hold ids as a QVariantList, while chips and requests give QList<qint64>; this
// brings both to one type for comparing.
QList<qint64> ids(const QVariantList &list)
{
    QList<qint64> out;
    for (const QVariant &v : list)
        out.append(v.toLongLong());
    return out;
}

// Taps the chip of `value`.
void tapChip(MultiSelectChipField *chips, qint64 value)
{
    // chips() and chipButtons() run in parallel, so the index found in one is used in the other.
    // Value and index differ: in the catalogue, value 5 stands at index 2.
    for (int i = 0; i < chips->chips().size(); ++i) {
        if (chips->chips().at(i).value == value) {
            QTest::mouseClick(chips->chipButtons().at(i), Qt::LeftButton);
            return;
        }
    }
    // QFAIL returns from this helper only. The test is marked as failed, yet the calling function
    // carries on with its next line.
    QFAIL("no chip of that value");
}

// The "permission_id[k]" values of a request, in order.
QList<qint64> sentPermissions(const RecordedRequest &r)
{
    // Takes the values in the order in which the parts stand in the form and does not look at the
    // number in the brackets. The numbering is checked apart from this, through partLayout.
    QList<qint64> out;
    for (const auto &[name, value] : r.formFields()) {
        if (name.startsWith(QStringLiteral("permission_id[")))
            out.append(value.toLongLong());
    }
    return out;
}

} // namespace

class TestStaffUsers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpProgram(); }
    // A new kit for each data row. Tests such as emptyArraysGiveEmptyLists count on a holder that
    // no earlier test has filled.
    void init() { kit_ = std::make_unique<Kit>(); }
    void cleanup() { kit_.reset(); }

    void decodeUser_data();
    void decodeUser();
    void emptyArraysGiveEmptyLists();

    void listShowsUsers();
    void deleteReportsRefusalAndReloads_data();
    void deleteReportsRefusalAndReloads();

    void createOnTheWire_data();
    void createOnTheWire();
    void createReportsOutcome_data();
    void createReportsOutcome();
    void createWithoutCatalogue_data();
    void createWithoutCatalogue();
    void emptyFieldsStopTheCreate();

    void chipOrderIsSent_data();
    void chipOrderIsSent();
    void updateShowsOnlyItsOwnUser_data();
    void updateShowsOnlyItsOwnUser();
    void updateWithoutCatalogueKeepsOwnPermissions();
    void pickedPhotoStaysWithItsPage();
    void updateOutcome_data();
    void updateOutcome();

private:
    // Loads the catalogue into the users holder (the list page does so before an edit).
    void loadUsersCatalogue();
    // Opens the edit page of `id` and waits until its form stands.
    std::unique_ptr<UpdateUserpage> openEdit(qint64 id);

    std::unique_ptr<Kit> kit_;
};

// ---- Records --------------------------------------------------------------------------------

void TestStaffUsers::decodeUser_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");
    // The rows that must not decode put an empty list here; decodeUser returns before it looks at
    // it.
    QTest::addColumn<QVariantList>("permissions"); // the held ids, in order

    const auto text = [](const Json &j) { return QByteArray::fromStdString(j.dump()); };
    // Held as 3, 1 and not in rising order, so a decoder that sorted the permissions would be
    // caught. Each row below changes one thing in a copy of this user.
    const Json full = userReply(7, {3, 1});
    QTest::newRow("full user") << text(full) << true << QVariantList {3, 1};
    Json noRoles = full;
    // A missing "roles" or "permissions" key fails the whole decode, in contrast to the empty
    // arrays further down, which are accepted.
    noRoles["user"].erase("roles");
    QTest::newRow("no roles") << text(noRoles) << false << QVariantList {};
    Json noPermissions = full;
    noPermissions["user"].erase("permissions");
    QTest::newRow("no permissions") << text(noPermissions) << false << QVariantList {};
    Json rolePivot = full;
    rolePivot["user"]["roles"][0].erase("pivot");
    QTest::newRow("role without pivot") << text(rolePivot) << false << QVariantList {};
    Json permissionPivot = full;
    // Takes the pivot from the second permission, so the check must reach beyond the first
    // element.
    permissionPivot["user"]["permissions"][1].erase("pivot");
    QTest::newRow("permission without pivot") << text(permissionPivot) << false << QVariantList {};
    Json emptyLists = full;
    emptyLists["user"]["roles"] = Json::array();
    emptyLists["user"]["permissions"] = Json::array();
    QTest::newRow("no roles or permissions held") << text(emptyLists) << true << QVariantList {};
    Json idAsText = full;
    idAsText["user"]["id"] = "7";
    QTest::newRow("id as text") << text(idAsText) << false << QVariantList {};
    // The fields must sit inside a "user" object; an id at the top level does not make a user.
    QTest::newRow("no user object") << QByteArray(R"({"id":7})") << false << QVariantList {};
}

void TestStaffUsers::decodeUser()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);
    QFETCH(QVariantList, permissions);

    QString error;
    const std::optional<user::User> decoded = user::userFromJson(body, &error);
    QCOMPARE(decoded.has_value(), decodes);
    if (!decodes) {
        // A refused body must also give a reason through the second argument.
        QVERIFY(!error.isEmpty());
        return;
    }
    QList<qint64> held;
    // The id is optional in the record; it can be dereferenced here because each permission made
    // by permission() has one.
    for (const user::Permission &p : decoded->user.permissions)
        held.append(*p.id);
    QCOMPARE(held, ids(permissions));
    // Written back with the same keys, in the same order.
    QCOMPARE(jsonText(decoded->toJson()), jsonText(Json::parse(body.toStdString())));
}

void TestStaffUsers::emptyArraysGiveEmptyLists()
{
    auto *users = Registry::instance().get<AllusersProvider>();
    // The holder tells "never loaded" from "loaded and empty": the first is an empty optional, the
    // second an optional with an empty list.
    QVERIFY(!users->users() && !users->permissions()); // never loaded: absent
    kit_->service->reply("GET", "/api/users", 200, "[]");
    kit_->service->reply("GET", "/api/permissions", 200, "[]");
    QSignalSpy done(users, &ChangeNotifier::changed);
    users->getalluser();
    users->getallparmission();
    // One notification for each of the two loads. The spy was set up before the calls, so neither
    // can be missed.
    QTRY_COMPARE(done.size(), 2);
    QVERIFY(users->users().has_value() && users->users()->isEmpty());
    QVERIFY(users->permissions().has_value() && users->permissions()->isEmpty());

    // A later refusal keeps what was loaded.
    kit_->service->reply("GET", "/api/users", 500, R"({"message":"Server Error"})");
    users->getalluser();
    // A refused load notifies too, which is what makes its end visible here; the list from the
    // earlier load must still be there afterwards.
    QTRY_COMPARE(done.size(), 3);
    QVERIFY(users->users().has_value());
}

// ---- List -----------------------------------------------------------------------------------

void TestStaffUsers::listShowsUsers()
{
    // The first user has every column filled. The second has nulls, and it lacks keys such as
    // "nid" and "status" altogether, so the list must accept both.
    kit_->service->reply("GET", "/api/users", 200,
        R"([{"id":1,"name":"Amelia","email":"a@hotel.test","phone":"0171","nid":12,)"
        R"("address":"Road 1","photo":"https://127.0.0.1:9/a.png","email_verified_at":null,)"
        R"("hotel_id":1,"status":1},)"
        R"({"id":2,"name":null,"email":null,"phone":null,"address":null,"photo":null}])");
    kit_->service->reply("GET", "/api/permissions", 200, catalogue);
    AlluserPage page;
    QVERIFY(page.isBusy());
    QTRY_VERIFY(!page.isBusy());

    // The list first, then the catalogue; both with the JSON content type.
    const QList<RecordedRequest> requests = kit_->service->requests();
    // Exactly two requests, in order of arrival: the page itself loads the catalogue as well as
    // the list.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).path, "/api/users");
    QCOMPARE(requests.at(1).path, "/api/permissions");
    for (const RecordedRequest &r : requests) {
        QCOMPARE(r.header("content-type"), "application/json");
        QCOMPARE(r.header("accept"), "application/json");
        QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    }
    // The catalogue now lies in the shared holder, where the edit page looks for it.
    QVERIFY(Registry::instance().get<AllusersProvider>()->permissions());

    QCOMPARE(page.titleBar()->titleLabel()->text(), "All User");
    DataTable *table = page.table();
    QStringList headers;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        headers << table->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList {"Name", "Email", "phone", "Photo", "Address", "Action"}));
    QCOMPARE(columnTexts(table, 0), (QStringList {"Amelia", "null"}));
    QCOMPARE(columnTexts(table, 1), (QStringList {"a@hotel.test", "null"}));
    QCOMPARE(columnTexts(table, 2), (QStringList {"0171", "null"}));
    // A missing photo gives an empty text, while the text columns around it show the word "null".
    QCOMPARE(columnTexts(table, 3), (QStringList {"https://127.0.0.1:9/a.png", ""}));
    QCOMPARE(columnTexts(table, 4), (QStringList {"Road 1", "null"}));
    QVERIFY(table->tableModel()->isStriped());
    QVERIFY(table->dragScrolling());
    QVERIFY(table->rowHeight(0) >= 50); // the 50 x 50 photo fits

    // Row 1 holds the user with id 2. As the two numbers differ, a page opened with the row in
    // place of the id would be caught.
    Q_EMIT table->editClicked(1);
    const PageDescriptor shown = Registry::instance().get<PagecontrollerProvider>()->innerCurrent();
    QCOMPARE(shown.name, "UpdateUserpage");
    QCOMPARE(shown.id(), std::optional<qint64>(2));
}

void TestStaffUsers::deleteReportsRefusalAndReloads_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("console");

    // A successful delete brings no notice on screen, just a console line, which is matched letter
    // for letter.
    QTest::newRow("deleted") << 200 << QByteArray(R"({"message":"User Deleted"})") << QStringList {}
                             << "user deletect successfull";
    // The body has both "message" and "errors"; the notice shows "errors".
    QTest::newRow("refused") << 403 << QByteArray(R"({"message":"Forbidden","errors":"Not yours"})")
                             << QStringList {"floating: Not yours"} << "user not delete";
    // Without JSON there are no words of the service to show, so the shared text for the status
    // code takes their place.
    QTest::newRow("refused, not JSON")
        << 502 << QByteArray("Bad Gateway") << QStringList {"floating: " + crud::refusedText(502)}
        << "user not delete";
}

void TestStaffUsers::deleteReportsRefusalAndReloads()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    QFETCH(QString, console);

    kit_->service->reply("GET", "/api/users", 200, R"([{"id":4,"name":"Tomas"}])");
    kit_->service->reply("GET", "/api/permissions", 200, catalogue);
    kit_->service->reply("DELETE", userPath(4), status, body);
    AlluserPage page;
    QTRY_VERIFY(!page.isBusy());
    auto *users = Registry::instance().get<AllusersProvider>();
    // Set up after the first load, so that it counts just what follows the delete.
    QSignalSpy notified(users, &ChangeNotifier::changed);

    Q_EMIT page.table()->deleteClicked(0);
    // Unlike the reviews, a user is not deleted at once: the click opens an alert, and the request
    // waits for "Ok".
    QCOMPARE(AlertSeam::openAlerts().size(), 1);
    Alert *alert = AlertSeam::openAlerts().first();
    // Both presses come before the event loop runs again, as with a quick double click.
    alert->pressOk();
    alert->pressOk(); // one request however often "Ok" is pressed
    QTRY_VERIFY(AlertSeam::openAlerts().isEmpty());
    // The list and then the catalogue are loaded again, whatever the outcome.
    QTRY_COMPARE(kit_->service->requests("GET", "/api/permissions").size(), 2);
    // One request from opening the page and one from the reload. The list is asked for before the
    // catalogue, so once the second catalogue request is there this count needs no wait.
    QCOMPARE(kit_->service->requests("GET", "/api/users").size(), 2);
    const QList<RecordedRequest> deletes = kit_->service->requests("DELETE", userPath(4));
    QCOMPARE(deletes.size(), 1);
    QCOMPARE(deletes.first().header("content-type"), "application/json");
    QCOMPARE(notificationTexts(), shown);
    QTRY_VERIFY(consoleHas(console));
    // The delete itself does not notify: only the two reloads do.
    QTRY_COMPARE(notified.size(), 2);
}

// ---- New user -------------------------------------------------------------------------------

void TestStaffUsers::createOnTheWire_data()
{
    QTest::addColumn<QVariantList>("taps");
    QTest::addColumn<bool>("photo");
    QTest::addColumn<QStringList>("layout");

    // The text parts come first and in this order, whatever else is sent. It is not the order in
    // which the test fills the fields.
    const QStringList texts {
        "name", "email", "phone", "address", "password", "password_confirmation"};
    // With nothing chosen and no file picked, the permission and photo parts are left out, not
    // sent empty.
    QTest::newRow("nothing chosen, no photo") << QVariantList {} << false << texts;
    // Tapped 5, 1, 3 while the chips stand as 1, 3, 5. Part permission_id[0] must carry 5, [1]
    // must carry 1 and [2] must carry 3. The photo comes last.
    QTest::newRow("three chosen in tap order, with photo") << QVariantList {5, 1, 3} << true
                                                           << texts
            + QStringList {
                "permission_id[0]", "permission_id[1]", "permission_id[2]", "photo=face.png"};
}

void TestStaffUsers::createOnTheWire()
{
    QFETCH(QVariantList, taps);
    QFETCH(bool, photo);
    QFETCH(QStringList, layout);

    // Declared before the page and so destroyed after it: the picked file is still on disk when
    // the second "Save" sends it again.
    QTemporaryDir dir;
    const QString face = writeFile(dir, "face.png", "PNG bytes");
    kit_->service->reply("GET", "/api/permissions", 200, catalogue);
    kit_->service->reply("POST", "/api/users", 200, R"({"message":"User Created"})");
    NewUserPage page;
    QCOMPARE(page.titleBar()->titleLabel()->text(), "New Users");
    QVERIFY(page.isLoading());
    QTRY_VERIFY(!page.isLoading());
    // At this point the last request is the one for the catalogue, made while the form was
    // opening.
    QCOMPARE(kit_->service->lastRequest().header("content-type"), "application/json");
    MultiSelectChipField *chips = page.permissionField();
    QCOMPARE(chips->titleLabel()->text(), "Permission");
    QCOMPARE(chips->chips().size(), 3);
    QVERIFY(chips->selection().isEmpty());

    type(field<TextFromPage>(&page, "Name"), "Ola");
    type(field<TextFromPage>(&page, "Email Address"), "ola@hotel.test");
    type(field<TextFromPage>(&page, "Phone"), "0199");
    // The two passwords differ on purpose. The form sends both as typed and leaves the comparison
    // to the service.
    type(field<TextFromPage>(&page, "Password"), "s3cret-one");
    type(field<TextFromPage>(&page, "Confirm Password"), "s3cret-two");
    type(field<TextFromPage>(&page, "Address"), "Quay 2");
    QVERIFY(field<TextFromPage>(&page, "Password")->options().obscureText);
    QVERIFY(field<TextFromPage>(&page, "Confirm Password")->options().obscureText);
    for (const QVariant &tap : taps)
        tapChip(chips, tap.toLongLong());
    if (photo) {
        // The answer of the file dialog has to be laid ready before the click that opens it.
        FileDialogSeam::setNextFiles({face});
        QTest::mouseClick(page.photoBlock()->chooseButton(), Qt::LeftButton);
        QTRY_COMPARE(page.photoBlock()->text(), "face.png");
    }

    QTest::mouseClick(page.saveButton()->button(), Qt::LeftButton);
    // The saving state begins within the click itself, before any reply can have come in.
    QVERIFY(page.isSaving());
    QTRY_VERIFY(!page.isSaving());
    const RecordedRequest r = kit_->service->lastRequest("POST", "/api/users");
    QCOMPARE(r.path, "/api/users");
    QCOMPARE(partLayout(r), layout);
    QCOMPARE(sentPermissions(r), ids(taps));
    QCOMPARE(r.field("password"), std::optional<QString>("s3cret-one")); // as typed, not compared
    QCOMPARE(r.field("password_confirmation"), std::optional<QString>("s3cret-two"));
    // The boundary after the "=" changes with each request, so only the start is compared.
    QVERIFY(r.header("content-type").startsWith("multipart/form-data; boundary="));
    QCOMPARE(r.header("authorization"), "Bearer " + token.toUtf8());
    QCOMPARE(notificationTexts(), QStringList {"plain: Successfull"});

    // The form keeps everything: a second "Save" sends the same user again, photo included.
    QTest::mouseClick(page.saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", "/api/users").size(), 2);
    QCOMPARE(partLayout(kit_->service->lastRequest("POST", "/api/users")), layout);
    // Both passwords contain "s3cret", so one search finds either of them in the console.
    for (const QString &line : consoleLines())
        QVERIFY2(!line.contains("s3cret"), qPrintable(line));
}

void TestStaffUsers::createReportsOutcome_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("notifies");

    // The notice has its own fixed wording; the service's "User Created" is not shown.
    QTest::newRow("created") << 200 << QByteArray(R"({"message":"User Created"})")
                             << QStringList {"plain: Successfull"} << true;
    QTest::newRow("errors as text")
        << 422 << QByteArray(R"({"errors":"taken"})") << QStringList {"plain: taken"} << true;
    // An object under "errors" is written out without quotation marks, and "message" is passed
    // over: {"email":["taken"]} becomes {email: [taken]}.
    QTest::newRow("errors as object")
        << 422 << QByteArray(R"({"message":"invalid","errors":{"email":["taken"]}})")
        << QStringList {"plain: {email: [taken]}"} << true;
    // Nulls, alone or inside a list, appear as the word null and do not break the notice.
    QTest::newRow("null inside") << 422 << QByteArray(R"({"errors":{"email":[null],"phone":null}})")
                                 << QStringList {"plain: {email: [null], phone: null}"} << true;
    // The one outcome here without a notification from the holder: the body cannot be read as
    // JSON.
    QTest::newRow("refused, not JSON")
        << 500 << QByteArray("<html>") << QStringList {"plain: " + crud::refusedText(500)} << false;
    // The service echoes the password: the console shows it masked.
    QTest::newRow("refusal echoing the password")
        << 422 << QByteArray(R"({"errors":"mismatch","password":"s3cret-one"})")
        << QStringList {"plain: mismatch"} << true;
}

void TestStaffUsers::createReportsOutcome()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, shown);
    QFETCH(bool, notifies);

    kit_->service->reply("GET", "/api/permissions", 200, catalogue);
    kit_->service->reply("POST", "/api/users", status, body);
    NewUserPage page;
    QTRY_VERIFY(!page.isLoading());
    // Every field is filled so that the form's own checks let the request go out; the values do
    // not matter to the outcomes.
    for (const char *name : {"Name", "Email Address", "Phone", "Address"})
        type(field<TextFromPage>(&page, name), "x");
    type(field<TextFromPage>(&page, "Password"), "s3cret-one");
    type(field<TextFromPage>(&page, "Confirm Password"), "s3cret-one");
    // Created after the form has loaded, so a notification during that load does not enter the
    // count.
    QSignalSpy notified(Registry::instance().get<NewuserProvider>(), &ChangeNotifier::changed);

    QTest::mouseClick(page.saveButton()->button(), Qt::LeftButton);
    QTRY_VERIFY(!page.isSaving());
    QTRY_COMPARE(notificationTexts(), shown);
    QCOMPARE(notified.size(), notifies ? 1 : 0);
    QCOMPARE(field<TextFromPage>(&page, "Name")->text(), "x"); // the form stays as it was
    for (const QString &line : consoleLines())
        QVERIFY2(!line.contains("s3cret"), qPrintable(line));
}

void TestStaffUsers::createWithoutCatalogue_data()
{
    QTest::addColumn<bool>("earlier"); // an earlier form loaded the catalogue
    QTest::newRow("never loaded") << false;
    QTest::newRow("loaded by an earlier form") << true;
}

// A catalogue this form's own load did not bring is not offered, also when an earlier form
// loaded one: a permission deleted since would be sent.
void TestStaffUsers::createWithoutCatalogue()
{
    QFETCH(bool, earlier);
    if (earlier) {
        kit_->service->reply("GET", "/api/permissions", 200, catalogue);
        // The earlier form lives only inside this block and is gone before the next one opens;
        // what it loaded can reach the second form through the shared holder alone.
        NewUserPage first;
        // Waits for chips, not just for the end of loading, so the row really starts from a
        // catalogue that arrived.
        QTRY_VERIFY(!first.permissionField()->chips().isEmpty());
    }
    // Takes the place of the good reply above, so the second form's own load fails in both rows.
    kit_->service->reply("GET", "/api/permissions", 500, R"({"message":"Server Error"})");
    kit_->service->reply("POST", "/api/users", 200, R"({"message":"User Created"})");
    NewUserPage page;
    QTRY_VERIFY(!page.isLoading());
    MultiSelectChipField *chips = page.permissionField();
    QVERIFY(chips->isUnavailable());
    QCOMPARE(chips->unavailableLabel()->text(), "Permissions could not be loaded");
    QVERIFY(chips->unavailableLabel()->isVisibleTo(&page));

    // The missing catalogue must not block the form: with its fields filled it can still be saved.
    for (const char *name :
        {"Name", "Email Address", "Phone", "Password", "Confirm Password", "Address"})
        type(field<TextFromPage>(&page, name), "x");
    QTest::mouseClick(page.saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", "/api/users").size(), 1);
    // The user is created without permissions, also in the row where the holder had a catalogue
    // from before.
    QVERIFY(sentPermissions(kit_->service->lastRequest("POST", "/api/users")).isEmpty());

    // "Reload" under the line asks for the catalogue again; the chips then stand in its place.
    kit_->service->reply("GET", "/api/permissions", 200, catalogue);
    QTest::mouseClick(chips->loadFailure()->reloadButton(), Qt::LeftButton);
    QTRY_VERIFY(!chips->isUnavailable());
    QVERIFY(!chips->chips().isEmpty());
    // Without an earlier form there are two requests, the failed load and the reload. The earlier
    // form's own load makes it three.
    QCOMPARE(kit_->service->requests("GET", "/api/permissions").size(), earlier ? 3 : 2);
}

void TestStaffUsers::emptyFieldsStopTheCreate()
{
    kit_->service->reply("GET", "/api/permissions", 200, catalogue);
    NewUserPage page;
    QTRY_VERIFY(!page.isLoading());
    // "Phone" alone is filled, so all five other fields must complain.
    type(field<TextFromPage>(&page, "Phone"), "0199");
    QTest::mouseClick(page.saveButton()->button(), Qt::LeftButton);

    const QList<QPair<QString, QString>> messages {{"Name", "Enter your name"},
        {"Email Address", "Enter your email address"}, {"Password", "Enter your password"},
        {"Confirm Password", "Enter your Password"}, {"Address", "Enter your Address"}};
    // Every empty field shows its message after a single press, not just the first one found.
    for (const auto &[name, message] : messages) {
        TextFromPage *f = field<TextFromPage>(&page, name);
        QCOMPARE(f->errorText(), std::optional<QString>(message));
        // The line may not exist at all, so the pointer is tested before it is used.
        QVERIFY(f->errorLine() && f->errorLine()->isVisibleTo(&page));
        QCOMPARE(f->options().hinttext, name);
    }
    QVERIFY(!field<TextFromPage>(&page, "Phone")->isInvalid());
    QVERIFY(!page.isSaving());
    // No request is expected, so there is nothing to wait for. Pending events are run once, so
    // that a create still waiting there could show itself before the count.
    QTest::qWait(0);
    QCOMPARE(kit_->service->requests("POST", "/api/users").size(), 0);
}

// ---- Edit -----------------------------------------------------------------------------------

void TestStaffUsers::loadUsersCatalogue()
{
    kit_->service->reply("GET", "/api/permissions", 200, catalogue);
    // This is the holder the list page fills. Tests that skip this step stand for an edit page
    // opened without the list before it.
    auto *users = Registry::instance().get<AllusersProvider>();
    users->getallparmission();
    QTRY_VERIFY(users->permissions().has_value());
}

std::unique_ptr<UpdateUserpage> TestStaffUsers::openEdit(qint64 id)
{
    auto page = std::make_unique<UpdateUserpage>(id);
    // The wait sits in a lambda because QTRY_VERIFY returns without a value on failure. Loading
    // also ends when the fetch fails, so a returned page need not have a user.
    [&] { QTRY_VERIFY(!page->isLoading()); }();
    return page;
}

void TestStaffUsers::chipOrderIsSent_data()
{
    QTest::addColumn<QVariantList>("held"); // the user's permissions, in the user's order
    QTest::addColumn<QStringList>("taps"); // "+5" taps chip 5 on, "-1" taps chip 1 off
    QTest::addColumn<QVariantList>("sent");

    QTest::newRow("[3, 1], none") << QVariantList {3, 1} << QStringList {} << QVariantList {3, 1};
    // A newly chosen permission goes to the end, after those the user already holds.
    QTest::newRow("[3, 1], +5") << QVariantList {3, 1} << QStringList {"+5"}
                                << QVariantList {3, 1, 5};
    QTest::newRow("[3, 1], -1") << QVariantList {3, 1} << QStringList {"-1"} << QVariantList {3};
    // Turning a chip off forgets its place: [3, 1] becomes [1] and then [1, 3], so the result
    // differs from an untouched form.
    QTest::newRow("[3, 1], -3, +3")
        << QVariantList {3, 1} << QStringList {"-3", "+3"} << QVariantList {1, 3};
    QTest::newRow("[], none") << QVariantList {} << QStringList {} << QVariantList {};
    // A held permission the catalogue does not offer shows as a chip of its own: an untouched
    // update keeps it, in the user's order, and a tap removes it.
    QTest::newRow("[9, 3], none") << QVariantList {9, 3} << QStringList {} << QVariantList {9, 3};
    QTest::newRow("[3, 9, 5], none")
        << QVariantList {3, 9, 5} << QStringList {} << QVariantList {3, 9, 5};
    QTest::newRow("[9, 3], -9") << QVariantList {9, 3} << QStringList {"-9"} << QVariantList {3};
    // The chip of 9 must remain after it is turned off, although the catalogue does not list it;
    // otherwise the second tap would find nothing. [9, 3] becomes [3] and then [3, 9].
    QTest::newRow("[9, 3], -9, +9")
        << QVariantList {9, 3} << QStringList {"-9", "+9"} << QVariantList {3, 9};
}

void TestStaffUsers::chipOrderIsSent()
{
    QFETCH(QVariantList, held);
    QFETCH(QStringList, taps);
    QFETCH(QVariantList, sent);

    // The catalogue has to be in the holder before the page opens, otherwise the chips would be
    // unavailable.
    loadUsersCatalogue();
    kit_->service->reply("GET", userPath(7), 200, userReply(7, ids(held)));
    kit_->service->reply("POST", userPath(7), 200, R"({"message":"User Updated"})");
    auto page = openEdit(7);
    QCOMPARE(page->titleBar()->titleLabel()->text(), "User Update");
    QVERIFY(page->hasUser());
    QCOMPARE(field<TextFromPage>(page.get(), "Name")->text(), "Amelia Hart");
    QCOMPARE(field<TextFromPage>(page.get(), "Address")->text(), "12 Harbour Road");
    // field() gives null when the form has no field of that name.
    QVERIFY(!field<TextFromPage>(page.get(), "Password")); // no password fields here

    MultiSelectChipField *chips = page->permissionField();
    // The catalogue's chips in its order, then one per held permission it does not list, named
    // as the user's record names it.
    QList<MultiSelectChipField::Chip> shown {{"all", 1}, {"restaurant", 3}, {"accounts", 5}};
    // For [3, 9, 5] only 9 is missing from the catalogue, so the chips are 1, 3, 5 and then 9
    // under the name "p9".
    for (const QVariant &id : held) {
        if (!QList<qint64> {1, 3, 5}.contains(id.toLongLong()))
            shown.append({"p" + id.toString(), id.toLongLong()});
    }
    QCOMPARE(chips->chips(), shown);
    for (const QString &tap : taps) {
        const qint64 value = tap.mid(1).toLongLong();
        // A tap toggles. "-1" therefore needs chip 1 chosen beforehand and "+5" needs chip 5 not
        // chosen; the check after the tap is the reverse. This guards the rows themselves against
        // a wrong sign.
        QCOMPARE(chips->isChosen(value), tap.startsWith('-'));
        tapChip(chips, value);
        QCOMPARE(chips->isChosen(value), tap.startsWith('+'));
    }
    for (int i = 0; i < chips->chips().size(); ++i) // what is chosen shows its check mark
        QCOMPARE(!chips->chipButtons().at(i)->icon().isNull(),
            chips->isChosen(chips->chips().at(i).value));
    // The order is already settled in the page before anything is sent; the request must then
    // repeat it.
    QCOMPARE(page->chosenIds(), ids(sent));

    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", userPath(7)).size(), 1);
    const RecordedRequest r = kit_->service->requests("POST", userPath(7)).first();
    // The update travels as a POST form whose "_method" part says "put". That part stands between
    // the text fields and the permissions.
    QStringList layout {"name", "email", "phone", "address", "_method"};
    // The numbers in the brackets run from 0 without gaps, also when a permission was turned off
    // in between.
    for (int k = 0; k < sent.size(); ++k)
        layout << QStringLiteral("permission_id[%1]").arg(k);
    QCOMPARE(partLayout(r), layout);
    QCOMPARE(r.field("_method"), std::optional<QString>("put"));
    QCOMPARE(sentPermissions(r), ids(sent));
}

void TestStaffUsers::updateShowsOnlyItsOwnUser_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<int>("earlier"); // the user an earlier visit fetched into the holder

    // The last column is the user left in the holder: 7 is somebody other than user 8, whose page
    // opens, while 8 is the very same user.
    QTest::newRow("500") << 500 << QByteArray(R"({"message":"Server Error"})") << false << 7;
    QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false << 7;
    // With `drop` set, the status and the body are not used.
    QTest::newRow("no reply") << 0 << QByteArray() << true << 7;
    // A complete, well-formed reply, but for user 9 where 8 was asked for. It must count as a
    // failed load, or one user's data would be saved over another's.
    QTest::newRow("another user's id")
        << 200 << QByteArray::fromStdString(userReply(9, {1}, "Somebody Else").dump()) << false
        << 7;
    // The copy held from before may be out of date: this visit's own load decides.
    QTest::newRow("500, the same user fetched before")
        << 500 << QByteArray(R"({"message":"Server Error"})") << false << 8;
    QTest::newRow("not JSON, the same user fetched before")
        << 200 << QByteArray("<html>") << false << 8;
    QTest::newRow("no reply, the same user fetched before") << 0 << QByteArray() << true << 8;
}

void TestStaffUsers::updateShowsOnlyItsOwnUser()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, drop);
    QFETCH(int, earlier);

    // An earlier visit fetched a user into the holder.
    loadUsersCatalogue();
    kit_->service->reply("GET", userPath(earlier), 200, userReply(earlier, {3, 1}));
    // The page is closed again at once; what matters is the user it leaves behind in the holder.
    openEdit(earlier).reset();

    // Where the earlier visit was to user 8 as well, this replaces the good reply that visit used.
    if (drop)
        kit_->service->drop("GET", userPath(8));
    else
        kit_->service->reply("GET", userPath(8), status, body);
    kit_->service->reply("POST", userPath(8), 200, R"({"message":"User Updated"})");
    auto page = openEdit(8); // the spinner ends whatever the outcome
    QVERIFY(!page->hasUser());

    // In place of the form a line says why; there is nothing to fill in or press.
    QVERIFY(page->isUnavailable());
    QVERIFY(page->unavailableLabel()->isVisibleTo(page.get()));
    QCOMPARE(page->unavailableLabel()->text(), UpdateUserpage::unavailableText);
    QVERIFY(formFieldNames(page->form()).isEmpty());
    QVERIFY(!page->saveButton()->isVisibleTo(page.get()));
    // With no user there is no permission field at all. That is a different state from a form
    // whose catalogue is missing, where the field exists but is unavailable.
    QVERIFY(!page->permissionField());

    // Called directly because the hidden button cannot be pressed; the method must itself refuse
    // to send when there is no user.
    page->validationchack();
    pagekit::settle(*kit_->service);
    // Neither the user asked for nor the one held from before may be written to.
    QCOMPARE(kit_->service->requests("POST", userPath(8)).size(), 0);
    QCOMPARE(kit_->service->requests("POST", userPath(7)).size(), 0);
}

void TestStaffUsers::updateWithoutCatalogueKeepsOwnPermissions()
{
    // The catalogue never loaded (the edit page opened without the list page before it).
    kit_->service->reply("GET", userPath(7), 200, userReply(7, {3, 1}));
    kit_->service->reply("POST", userPath(7), 200, R"({"message":"User Updated"})");
    // A successful update loads the list and then the catalogue again, so these two replies serve
    // the reload after the first "Save".
    kit_->service->reply("GET", "/api/users", 200, "[]");
    kit_->service->reply("GET", "/api/permissions", 500, R"({"message":"Server Error"})");
    auto page = openEdit(7);
    QVERIFY(page->permissionField()->isUnavailable());
    QCOMPARE(
        page->permissionField()->unavailableLabel()->text(), "Permissions could not be loaded");

    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", userPath(7)).size(), 1);
    // Nobody could see or touch the chips, yet the user's own permissions must go along in their
    // order; an empty list would not match what the user holds.
    QCOMPARE(sentPermissions(kit_->service->requests("POST", userPath(7)).first()),
        (QList<qint64> {3, 1}));

    // Once the catalogue arrives ("Reload" under the line) the chips show what is chosen, and
    // that is sent.
    QTRY_COMPARE(kit_->service->requests("GET", "/api/permissions").size(), 1);
    kit_->service->reply("GET", "/api/permissions", 200, catalogue);
    QTest::mouseClick(page->permissionField()->loadFailure()->reloadButton(), Qt::LeftButton);
    QTRY_VERIFY(!page->permissionField()->isUnavailable());
    // Still in the user's order, 3 before 1, although the catalogue lists 1 first.
    QCOMPARE(page->permissionField()->selection(), (QList<qint64> {3, 1}));
    tapChip(page->permissionField(), 5);
    // The first save must be over before "Save" is pressed again.
    QTRY_VERIFY(!page->isSaving());
    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", userPath(7)).size(), 2);
    QCOMPARE(sentPermissions(kit_->service->requests("POST", userPath(7)).last()),
        (QList<qint64> {3, 1, 5}));
}

void TestStaffUsers::pickedPhotoStaysWithItsPage()
{
    QTemporaryDir dir;
    const QString face = writeFile(dir, "face.png", "PNG bytes");
    loadUsersCatalogue();
    kit_->service->reply("GET", userPath(7), 200, userReply(7, {1}));
    kit_->service->reply("GET", userPath(8), 200, userReply(8, {1}));
    kit_->service->reply("POST", userPath(7), 200, R"({"message":"ok"})");
    kit_->service->reply("POST", userPath(8), 200, R"({"message":"ok"})");
    // Each successful update loads the list again, so that request needs a reply as well.
    kit_->service->reply("GET", "/api/users", 200, "[]");

    auto first = openEdit(7);
    FileDialogSeam::setNextFiles({face});
    QTest::mouseClick(first->photoBlock()->chooseButton(), Qt::LeftButton);
    QTRY_COMPARE(first->photoBlock()->text(), "face.png");
    // Sent with each update of this page.
    for (int n = 1; n <= 2; ++n) {
        // On the second round this waits until the first update has finished.
        QTRY_VERIFY(!first->isSaving());
        QTest::mouseClick(first->saveButton()->button(), Qt::LeftButton);
        QTRY_COMPARE(kit_->service->requests("POST", userPath(7)).size(), n);
        // The photo is the last part of the form. It must be there on the second update too, as
        // sending it does not use it up.
        QCOMPARE(partLayout(kit_->service->requests("POST", userPath(7)).last()).last(),
            "photo=face.png");
    }
    // Closed before the next page opens, as when the staff move from one user to another; a file
    // kept in a shared holder would survive this and show up below.
    first.reset();

    // The next user's page opens without it, and sends none.
    auto second = openEdit(8);
    QCOMPARE(second->photoBlock()->text(), "");
    QTest::mouseClick(second->saveButton()->button(), Qt::LeftButton);
    QTRY_COMPARE(kit_->service->requests("POST", userPath(8)).size(), 1);
    const RecordedRequest r = kit_->service->requests("POST", userPath(8)).first();
    // The absence of the part matters, not just an empty label: a photo part here would give user
    // 8 the picture picked for user 7.
    QVERIFY(!r.part("photo"));
}

void TestStaffUsers::updateOutcome_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("reloads");

    QTest::newRow("updated") << 200 << false << "plain: User update Successfull" << true;
    // The body of the refusal has "errors", but this form shows its own fixed text, unlike the
    // new-user form.
    QTest::newRow("refused") << 422 << false << "plain: User Update Unsuccessfull" << false;
    // Whether the user changed is not known: only the shared notice says so.
    QTest::newRow("no reply") << 0 << true << "floating: " + crud::noReplyText() << false;
}

void TestStaffUsers::updateOutcome()
{
    QFETCH(int, status);
    QFETCH(bool, drop);
    QFETCH(QString, shown);
    QFETCH(bool, reloads);

    loadUsersCatalogue();
    kit_->service->reply("GET", userPath(7), 200, userReply(7, {3}));
    kit_->service->reply("GET", "/api/users", 200, R"([{"id":7,"name":"Amelia"}])");
    // The same body goes with the 200 and the 422, so the status alone decides whether the update
    // counts as done.
    if (drop)
        kit_->service->drop("POST", userPath(7));
    else
        kit_->service->reply("POST", userPath(7), status, R"({"errors":{"email":["taken"]}})");
    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
    const PageDescriptor list {"AlluserPage", {}};
    // The list is shown first and the edit page after it, so that the back arrow has a page to
    // return to.
    pageSlots->secoundscreenchange(list);
    pageSlots->secoundscreenchange({"UpdateUserpage", QVariant(qint64(7))});
    auto page = openEdit(7);

    QTest::mouseClick(page->saveButton()->button(), Qt::LeftButton);
    QVERIFY(page->isSaving());
    QTRY_VERIFY(!page->isSaving());
    QTRY_COMPARE(notificationTexts(), QStringList {shown});
    // The console line appears for a refusal and for a missing reply alike, and not after a
    // success.
    QCOMPARE(consoleHas("user update unsuccessfull"), !reloads);
    if (reloads) {
        // The list, then the catalogue.
        QTRY_COMPARE(kit_->service->requests("GET", "/api/permissions").size(), 2);
        // loadUsersCatalogue accounts for the first of the two catalogue requests, but it never
        // asks for the list, so the list count is 1.
        QCOMPARE(kit_->service->requests("GET", "/api/users").size(), 1);
    }
    QTest::qWait(0);
    // After a refusal or a lost reply the list must not be fetched at all; after a success it must
    // not be fetched a second time.
    QCOMPARE(kit_->service->requests("GET", "/api/users").size(), reloads ? 1 : 0);
    // The page stays; its back arrow shows the list again.
    QCOMPARE(field<TextFromPage>(page.get(), "Name")->text(), "Amelia Hart");
    QTest::mouseClick(page->titleBar()->backButton(), Qt::LeftButton);
    // The whole descriptor is compared: the inner slot must hold the list page again, without the
    // user's id.
    QCOMPARE(pageSlots->innerCurrent(), list);
}

QTEST_MAIN(TestStaffUsers)
#include "tst_staffusers.moc"
