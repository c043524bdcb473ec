/*
 * Loads and changes the car park's records and tells listeners when they change. The look-ups run
 * as a chain through step(), which stores a reply, starts the next request and keeps busy_ true
 * until the chain ends. The completion given at the start is handed from step to step and runs at
 * the end. List loading and the changes go straight to crud::send or the shared change rule and do
 * not touch busy_.
 */
#include "parking/parkingprovider.h"

#include "parking/parkingrequests.h"

namespace {

const QString parkingsPath = QStringLiteral("/api/parkings");

// Path of one parking: id "7" gives "/api/parkings/7".
QString entry(const QString &id)
{
    return parkingsPath + QLatin1Char('/') + id;
}

} // namespace

// Sends one request of a chain. The caller must have set busy_ before the first step, because this
// method only clears it.
void ParkingProvider::step(const QString &path, const QString &query, crud::Console console,
    crud::Apply apply, std::function<void(crud::OutcomeCompletion)> next,
    crud::OutcomeCompletion done)
{
    ServiceRequest request = ServiceRequest::get(path, HeaderSet::Token);
    request.query = query;
    crud::Rules rules;
    rules.console = console;
    // Notified below, once the busy flag says whether the chain goes on.
    rules.notify = crud::Notify::Never;
    crud::send(request, this, rules, nullptr, std::move(apply),
        crud::OutcomeCompletion(
            [this, next = std::move(next), done = std::move(done)](crud::Outcome outcome) {
                // An empty `next` marks the last step, so the chain ends here either on its
                // success or on a failure at any step.
                const bool goesOn = outcome == crud::Outcome::Success && next;
                if (goesOn)
                    next(done); // its request is under way before anyone is told
                else
                    busy_ = false;
                // Listeners are told before `done` runs, so a page's completion finds busy_
                // already cleared and the holder's listeners already notified.
                notifyListeners();
                // When the chain goes on, `done` was passed to the next step; calling it here as
                // well would report the end more than once.
                if (!goesOn && done)
                    done(outcome);
            }));
}

void ParkingProvider::getparkinginfo(crud::OutcomeCompletion done)
{
    // Already true when geteditparking led here; setting it again is harmless and lets this method
    // start a chain itself.
    busy_ = true;
    // The ticket is taken before sending. If two forms start a load one after the other, a late
    // reply to the first does not replace the record of the second.
    const NewestLoad::Ticket ticket = infoLoad_.sent();
    step(
        QStringLiteral("/api/parking-info"), QString(), crud::Console::Never,
        crud::decoded(&parkinginfo::parkinginfoFromJson,
            infoLoad_.onlyNewest(
                ticket, [this](parkinginfo::Parkinginfo info) { info_ = std::move(info); })),
        [this](crud::OutcomeCompletion d) { getparkingchargetype(std::move(d)); }, std::move(done));
}

// Expects busy_ to be set by the step that started the chain; it does not set it itself.
void ParkingProvider::getparkingchargetype(crud::OutcomeCompletion done)
{
    // The charge types of category 3, whatever the form's category.
    const NewestLoad::Ticket ticket = chargeTypesLoad_.sent();
    step(
        QStringLiteral("/api/parking-charge-type"), QStringLiteral("category=3"),
        crud::Console::OnFailure,
        crud::decoded(&allparkingchargetype::parkingallchargetypeFromJson,
            chargeTypesLoad_.onlyNewest(ticket,
                [this](QList<allparkingchargetype::Parkingallchargetype> types) {
                    chargeTypes_ = std::move(types);
                })),
        [this](crud::OutcomeCompletion d) { getallbanktype(std::move(d)); }, std::move(done));
}

void ParkingProvider::getallbanktype(crud::OutcomeCompletion done)
{
    // paymentLists_ decides which lists are requested and in what order, and hands each request to
    // this function, which sends it as a further step of the chain. `done` is copied into each
    // step, as the function may be called more than once.
    paymentLists_.getallbanktype([this, done](const QString &path, crud::Apply apply,
                           PaymentLists::Then then) {
        std::function<void(crud::OutcomeCompletion)> next;
        // An empty `then` leaves `next` empty too, which tells step() that this is the last
        // request. Otherwise the completion passed to `next` is ignored, since `done` is captured
        // here already.
        if (then)
            next = [then](crud::OutcomeCompletion) { then(); };
        step(path, QString(), crud::Console::OnFailure, std::move(apply), std::move(next), done);
    });
}

void ParkingProvider::geteditparking(const QString &id, crud::OutcomeCompletion done)
{
    busy_ = true;
    // Only the answer to the parking asked last is held, and no copy of an earlier visit stands
    // for it meanwhile.
    const auto ticket = editParking_.ask(id);
    // If the parking itself cannot be loaded, the look-ups are not requested and `done` gets that
    // outcome.
    step(entry(id), QString(), crud::Console::Never,
        crud::decoded(&editparking::editParkingFromJson, editParking_.keeper(ticket)),
        [this](crud::OutcomeCompletion d) { getparkinginfo(std::move(d)); }, std::move(done));
}

void ParkingProvider::getallparking(crud::OutcomeCompletion done)
{
    crud::Rules rules;
    rules.console = crud::Console::OnFailure;
    rules.notify = crud::Notify::Always;
    crud::send(ServiceRequest::get(parkingsPath, HeaderSet::Token), this, rules, nullptr,
        crud::assignList(parkings_, &allparking::allparkingFromJson), std::move(done));
}

// Create, update and delete all end here. The held parkings_ are not altered, so a page that wants
// the new state must call getallparking.
void ParkingProvider::change(
    QWidget *page, const ServiceRequest &request, crud::OutcomeCompletion done)
{
    parkingrequests::change(
        this, request, crud::Console::OnFailure, crud::Notify::Always, page, std::move(done));
}

void ParkingProvider::newparking(
    QWidget *page, const NewParkingTexts &texts, crud::OutcomeCompletion done)
{
    const MultipartBody body {{{QStringLiteral("category_id"), texts.categoryId},
                                  {QStringLiteral("charge_id"), texts.chargeId},
                                  {QStringLiteral("vehicle"), texts.vehicle},
                                  {QStringLiteral("registration_number"), texts.registrationNumber},
                                  {QStringLiteral("room_id"), texts.roomId},
                                  {QStringLiteral("remark"), texts.remark}},
        {}};
    change(page, ServiceRequest::post(parkingsPath, body, HeaderSet::Token), std::move(done));
}

void ParkingProvider::updateparking(
    QWidget *page, const QString &id, const ParkingUpdateTexts &texts, crud::OutcomeCompletion done)
{
    // All parts are sent in every update: a value that is not set, such as the bank, becomes ""
    // and its part is not left out.
    const MultipartBody body {
        {{QStringLiteral("category_id"), texts.categoryId},
            {QStringLiteral("charge_id"), texts.chargeId},
            {QStringLiteral("vehicle"), texts.vehicle},
            {QStringLiteral("registration_number"), texts.registrationNumber},
            {QStringLiteral("room_id"), texts.roomId}, {QStringLiteral("remark"), texts.remark},
            {QStringLiteral("out_time"), texts.outTime}, {QStringLiteral("charge"), texts.charge},
            {QStringLiteral("payment_method"), texts.paymentMethod},
            {QStringLiteral("bank"), texts.bank.value_or(QString())},
            {QStringLiteral("MFS"), QString()},
            {QStringLiteral("mfs_payment_type"), texts.mfsPaymentType.value_or(QString())},
            {QStringLiteral("paid"), texts.paid.value_or(QString())},
            {QStringLiteral("status"), texts.status.value_or(QString())}, crud::putMethod()},
        {}};
    // Goes out as a POST; the "_method" part added by crud::putMethod() marks it as an update.
    change(page, ServiceRequest::post(entry(id), body, HeaderSet::Token), std::move(done));
}

void ParkingProvider::deleteparking(const QString &id, QWidget *page, crud::OutcomeCompletion done)
{
    change(page, ServiceRequest::del(entry(id), HeaderSet::Token), std::move(done));
}
