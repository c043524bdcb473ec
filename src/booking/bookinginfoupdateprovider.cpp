#include "booking/bookinginfoupdateprovider.h"

#include "core/console.h"
#include "core/handover.h"
#include "core/textform.h"
#include "ui/notifications.h"
#include "ui/seams.h"

#include <QFileInfo>

using bookingroominfo::BookingInfo;

BookinginfoUpdateProvider::BookinginfoUpdateProvider() = default;

// ---- The booking record ------------------------------------------------------------------------

std::optional<BookingInfo> BookinginfoUpdateProvider::recordFor(qint64 bookingId) const
{
    const Loaded *held = record_.recordFor(QString::number(bookingId));
    if (!held || held->record.booking.id != bookingId)
        return std::nullopt;
    return held->record;
}

QList<BookinginfoUpdateProvider::RawPayment> BookinginfoUpdateProvider::payments() const
{
    const Loaded *held = record_.held();
    return held ? held->payments : QList<RawPayment>();
}

QList<BookinginfoUpdateProvider::RawPayment> BookinginfoUpdateProvider::paymentsFor(
    qint64 bookingId) const
{
    return recordFor(bookingId) ? payments() : QList<RawPayment>();
}

std::optional<BookinginfoUpdateProvider::Loaded> BookinginfoUpdateProvider::decodeBooking(
    const QByteArray &body, QString *error)
{
    // The record first: a reply it refuses touches neither the record nor the payments.
    std::optional<BookingInfo> record = bookingroominfo::bookingInfoFromJson(body, error);
    if (!record)
        return std::nullopt;
    const std::optional<Json> json = parseJson(body);
    if (!json)
        return std::nullopt;
    Loaded loaded {std::move(*record), {}};
    const std::pair<const char *, PaymentGroup> groups[] = {{"bankPayments", PaymentGroup::Bank},
        {"cashPayments", PaymentGroup::Cash}, {"mobilePayments", PaymentGroup::Mobile}};
    for (const auto &[key, group] : groups) {
        for (const Json &payment : json->at(key))
            loaded.payments.append(RawPayment {group, payment});
    }
    return loaded;
}

void BookinginfoUpdateProvider::bookinginfoedit(const QString &bookingId, crud::Completion done)
{
    // A tab set opens: a copy an earlier visit loaded is not this visit's record, and a late reply
    // for a booking the user has left would tear down the one now open.
    loadRecord(record_.ask(bookingId), std::move(done));
}

void BookinginfoUpdateProvider::loadRecord(
    HeldRecord<Loaded, QString>::Ticket ticket, crud::Completion done)
{
    crud::Rules rules;
    rules.notifyWhenUnreadable = false;
    crud::send(ServiceRequest::get(
                   QStringLiteral("/api/bookings/") + ticket.asked(), HeaderSet::TokenJson),
        this, rules, nullptr,
        crud::decoded(&BookinginfoUpdateProvider::decodeBooking, record_.keeper(ticket)),
        std::move(done));
}

bool BookinginfoUpdateProvider::isOpenedLast(qint64 bookingId) const
{
    return record_.newestAsked() == QString::number(bookingId);
}

bool BookinginfoUpdateProvider::reloadingFor(qint64 bookingId) const
{
    return record_.reloads(QString::number(bookingId));
}

// ---- Due and services --------------------------------------------------------------------------

std::optional<checkoutdue::Checkoutdue> BookinginfoUpdateProvider::dueFor(qint64 bookingId) const
{
    const checkoutdue::Checkoutdue *due = due_.recordFor(bookingId);
    return due ? std::optional<checkoutdue::Checkoutdue>(*due) : std::nullopt;
}

void BookinginfoUpdateProvider::getcheckoutdue(qint64 bookingId, crud::Completion done)
{
    loadDue(due_.ask(bookingId), std::move(done));
}

void BookinginfoUpdateProvider::loadDue(
    HeldRecord<checkoutdue::Checkoutdue>::Ticket ticket, crud::Completion done)
{
    crud::Rules rules;
    rules.notifyWhenUnreadable = false;
    crud::send(
        ServiceRequest::get(QStringLiteral("/api/total-due/") + QString::number(ticket.asked()),
            HeaderSet::TokenJson),
        this, rules, nullptr, crud::decoded(&checkoutdue::checkoutdueFromJson, due_.keeper(ticket)),
        std::move(done));
}

std::optional<QList<bookingroomservice::Bookingroomservice>> BookinginfoUpdateProvider::servicesFor(
    const QString &bookingId) const
{
    const QList<bookingroomservice::Bookingroomservice> *services = services_.recordFor(bookingId);
    return services ? std::optional(*services) : std::nullopt;
}

void BookinginfoUpdateProvider::getbookingroomservice(
    const QString &bookingId, crud::Completion done)
{
    const auto ticket = services_.ask(bookingId);
    servicesLoading_ = true;
    crud::Rules rules;
    rules.notify = crud::Notify::Never;
    crud::send(ServiceRequest::get(
                   QStringLiteral("/api/booking-services/") + bookingId, HeaderSet::TokenJson),
        this, rules, nullptr,
        crud::decoded(&bookingroomservice::bookingroomserviceFromJson, services_.keeper(ticket)),
        [this, ticket, done = std::move(done)](bool ok) {
            // Every ending, no reply included, ends the spinner; a load asked for before (a
            // booking the user has left) neither holds it up nor ends it.
            if (services_.isNewest(ticket))
                servicesLoading_ = false;
            notifyListeners();
            if (done)
                done(ok);
        });
}

// ---- Bank lists --------------------------------------------------------------------------------

void BookinginfoUpdateProvider::getallbanktype()
{
    ++bankChains_;
    paymentLists_.getallbanktype(this, crud::Rules {}, [this](crud::Outcome) {
        --bankChains_;
        notifyListeners();
    });
}

// ---- The identity photo ------------------------------------------------------------------------

void BookinginfoUpdateProvider::photosuploadgallay(QWidget *page)
{
    FileDialogSeam::pickFor(
        this, page, FileDialogSeam::Options {}, [this](const QStringList &paths) {
            photo_ = NidPhoto {paths.first(), QFileInfo(paths.first()).fileName()};
            console() << "picked" << photo_->name;
            notifyListeners();
        });
}

void BookinginfoUpdateProvider::dropPhoto()
{
    if (!photo_)
        return;
    photo_.reset();
    notifyListeners();
}

// ---- Sending -----------------------------------------------------------------------------------

BookinginfoUpdateProvider::Sender BookinginfoUpdateProvider::senderOf(
    qint64 bookingId, const std::optional<QString> &invoice, QWidget *page) const
{
    Sender sender;
    sender.bookingId = bookingId;
    // Staff know a booking by its invoice; a booking without one by its number.
    const QString known = invoice ? crud::recordText(*invoice) : QString();
    sender.name
        = QStringLiteral("Booking %1").arg(known.isEmpty() ? QString::number(bookingId) : known);
    sender.page = page;
    sender.namedPage = page != nullptr;
    return sender;
}

void BookinginfoUpdateProvider::sendFor(const ServiceRequest &request, const Sender &sender,
    Told told, crud::Console consoleRule, SendThen then)
{
    ++sending_[sender.bookingId];
    const QString what = QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path;
    ServiceClient::instance().send(request, this,
        [this, what, sender, told, consoleRule, then = std::move(then)](const ServiceReply &reply) {
            // In line with the holder's other replies (core/handover.h).
            handover::run(this, [this, reply, what, sender, told, consoleRule, then] {
                sendReplied(reply, what, sender, told, consoleRule, then);
            });
        });
}

void BookinginfoUpdateProvider::sendReplied(const ServiceReply &reply, const QString &what,
    const Sender &sender, Told told, crud::Console consoleRule, const SendThen &then)
{
    crud::Outcome outcome = crud::Outcome::Success;
    QString text;
    if (reply.networkError) {
        console() << what << "failed:" << reply.errorString;
        // Sent and lost, the change may have been stored; of which nothing left, surely not.
        outcome = crud::lostChangeOutcome(reply);
        text = crud::wordlessOutcomeText(reply);
    } else {
        if (consoleRule == crud::Console::Always
            || (consoleRule == crud::Console::OnFailure && !reply.ok()))
            console() << consoleBody(reply.body);
        if (told == Told::CheckOutTexts) {
            outcome = reply.ok() ? crud::Outcome::Success : crud::Outcome::Refused;
            text = reply.ok() ? QStringLiteral("CheckOut Success")
                              : QStringLiteral("Checkout Not Success");
        } else if (const std::optional<Json> doc = reply.json(); doc && doc->is_object()) {
            outcome = reply.ok() ? crud::Outcome::Success : crud::Outcome::Refused;
            text = reply.ok() ? crud::successText(*doc) : crud::refusalText(reply, *doc, "errors");
        } else {
            console() << what << "failed: the reply is not a JSON object";
            // A refusal is told by its status; a 2xx reply, that whether it was saved is not known.
            outcome = reply.successStatus() ? crud::Outcome::Unknown : crud::Outcome::Unreadable;
            text = crud::wordlessOutcomeText(reply);
        }
    }

    if (!text.isEmpty()) {
        const bool plain = told == Told::CheckOutTexts;
        if (sender.namedPage && !sender.page)
            showPlainNotification(crud::namedText(sender.name, text)); // its tab set is gone
        else if (plain)
            showPlainNotification(text);
        else
            showFloatingNotification(text);
    }
    const auto running = sending_.find(sender.bookingId);
    if (running != sending_.end() && --*running <= 0)
        sending_.erase(running);
    notifyListeners();
    if (then)
        then(outcome);
}

void BookinginfoUpdateProvider::reloadAfterSend(qint64 bookingId, crud::Outcome outcome)
{
    // The held record is what the tabs start from, so it follows the change even when the user
    // has already switched tab; a user who has moved to another booking sees it afresh on opening
    // it again. The record from before the change goes at once: a tab built from it, or a field
    // still showing it, would send it back and undo the change, and under the success notice it
    // would look as if the change had failed. So the tab set shows the booking as loading until
    // the answer, and when the reload fails it says the booking could not be loaded rather than
    // list payments without the one just taken.
    //
    // After a send whose outcome is not known the same holds, more so: the change may be stored,
    // so the record is checked (HeldRecord::check), and the tab set says so until the answer.
    if (!isOpenedLast(bookingId) || !crud::mayBeStored(outcome))
        return;
    const QString id = QString::number(bookingId);
    const auto ticket = outcome == crud::Outcome::Unknown ? record_.check(id) : record_.reload(id);
    notifyListeners();
    loadRecord(ticket, [this, ticket](bool ok) {
        // Every ending ends the reload, so the tab set's spinner never stays.
        if (!ok) {
            record_.drop(ticket);
            notifyListeners();
        }
    });
}

void BookinginfoUpdateProvider::reloadDueAfterCheckout(qint64 bookingId, crud::Outcome outcome)
{
    // The figures stay while the due is loaded again, and go when that fails: they no longer say
    // what is due. After a check-out whose outcome is not known they do not stay: the payment may
    // be stored, so they are checked (dueCheckingFor) and Submit waits for the answer.
    if (!isOpenedLast(bookingId) || !crud::mayBeStored(outcome))
        return;
    const auto ticket
        = outcome == crud::Outcome::Unknown ? due_.check(bookingId) : due_.askAgain(bookingId);
    if (outcome == crud::Outcome::Unknown)
        notifyListeners();
    loadDue(ticket, [this, ticket](bool ok) {
        if (!ok) {
            due_.drop(ticket);
            notifyListeners();
        }
    });
}

void BookinginfoUpdateProvider::bookinginfoupdate(
    qint64 bookingId, QWidget *page, const HeaderUpdate &v, crud::Completion done)
{
    MultipartBody body;
    body.fields = {{QStringLiteral("check_in"), v.checkIn},
        {QStringLiteral("check_out"), v.checkOut}, {QStringLiteral("name"), v.name},
        {QStringLiteral("phone"), v.phone}, {QStringLiteral("email"), v.email},
        {QStringLiteral("address"), v.address}, {QStringLiteral("adult"), v.adult},
        {QStringLiteral("children"), v.children}, {QStringLiteral("nid_number"), v.nidNumber},
        {QStringLiteral("rent"), v.rent}, {QStringLiteral("vat"), v.vat},
        {QStringLiteral("vat_amount"), v.vatAmount}, {QStringLiteral("subtotal"), v.subtotal},
        {QStringLiteral("discount"), v.discount}, {QStringLiteral("total"), v.total},
        crud::putMethod(), {QStringLiteral("room"), v.room}};
    // The photo held when "Update" was pressed; one picked while the request runs is kept.
    std::optional<QString> sentPhoto;
    if (photo_) {
        body.files.append(FilePart {QStringLiteral("nid"), photo_->path});
        sentPhoto = photo_->path;
    }
    const std::optional<BookingInfo> held = recordFor(bookingId);
    sendFor(ServiceRequest::post(QStringLiteral("/api/bookings/") + QString::number(bookingId),
                body, HeaderSet::TokenMultipart),
        senderOf(bookingId, held ? held->booking.invoice : std::nullopt, page),
        Told::MessageOrErrors, crud::Console::OnFailure,
        [this, bookingId, sentPhoto, done = crud::okOnSuccess(std::move(done))](
            crud::Outcome outcome) {
            const bool ok = outcome == crud::Outcome::Success;
            // The photo went with this booking's header: it is not another guest's next time.
            if (ok && photo_ && sentPhoto == photo_->path)
                dropPhoto();
            reloadAfterSend(bookingId, outcome);
            if (done)
                done(outcome);
        });
}

void BookinginfoUpdateProvider::bookingdetailsinfoupdate(
    qint64 bookingId, QWidget *page, const RoomLines &lines, crud::Completion done)
{
    MultipartBody body;
    body.fields.append(crud::putMethod());
    const std::pair<const char *, const QStringList *> lists[]
        = {{"room_id", &lines.roomIds}, {"person", &lines.persons}, {"name", &lines.names},
            {"check_in", &lines.checkIns}, {"check_out", &lines.checkOuts}};
    for (const auto &[name, list] : lists) {
        for (int i = 0; i < list->size(); ++i)
            body.fields.append({crud::arrayField(QString::fromLatin1(name), i), list->at(i)});
    }
    const std::optional<BookingInfo> held = recordFor(bookingId);
    sendFor(ServiceRequest::post(
                QStringLiteral("/api/booking-detail/update/") + QString::number(bookingId), body,
                HeaderSet::TokenMultipart),
        senderOf(bookingId, held ? held->booking.invoice : std::nullopt, page),
        Told::MessageOrErrors, crud::Console::OnFailure,
        [this, bookingId, done = crud::okOnSuccess(std::move(done))](crud::Outcome outcome) {
            // The next "Update" starts from the lines just stored, not from those before them.
            reloadAfterSend(bookingId, outcome);
            if (done)
                done(outcome);
        });
}

Json BookinginfoUpdateProvider::paymentBody(
    qint64 bookingId, const std::optional<QString> &invoice, const PaymentValues &p)
{
    Json body = Json::object();
    body["booking_id"] = bookingId;
    body["invoice"] = jsonOf(invoice);
    body["paid"] = jsonOf(p.paid);
    body["payment_method"] = jsonOf(p.paymentMethod);
    body["bank_payment_type"] = jsonOf(p.bankPaymentType);
    body["bank"] = jsonOf(p.bank);
    body["card_number"] = jsonOf(p.cardNumber);
    body["cheque_number"] = jsonOf(p.chequeNumber);
    body["cheque_date"] = jsonOf(p.chequeDate);
    body["acc_number"] = nullptr;
    body["deposited_acc"] = nullptr;
    body["mobile_number"] = jsonOf(p.mobileNumber);
    body["mfs_payment_type"] = jsonOf(p.mfsPaymentType);
    body["transaction_id"] = jsonOf(p.transactionId);
    return body;
}

void BookinginfoUpdateProvider::newpayment(qint64 bookingId, const std::optional<QString> &invoice,
    QWidget *page, const PaymentValues &payment, crud::Completion done)
{
    sendFor(ServiceRequest::post(QStringLiteral("/api/booking/payment"),
                paymentBody(bookingId, invoice, payment), HeaderSet::TokenJson),
        senderOf(bookingId, invoice, page), Told::MessageOrErrors, crud::Console::Always,
        [this, bookingId, done = crud::okOnSuccess(std::move(done))](crud::Outcome outcome) {
            // The "Payments" tab lists the payment just taken (or, when whether it was taken is
            // not known, the payments as the service holds them).
            reloadAfterSend(bookingId, outcome);
            if (done)
                done(outcome);
        });
}

void BookinginfoUpdateProvider::checkout(qint64 bookingId, const std::optional<QString> &invoice,
    QWidget *page, const PaymentValues &payment, crud::Completion done)
{
    Json body = paymentBody(bookingId, invoice, payment);
    body["checkout"] = "yes";
    // A user who left the tab still learns whether the guest is checked out, so that nobody
    // checks out twice. Without a reply the check-out may well have happened: the shared notice
    // says the outcome is unknown, and nothing says it failed; the due and the payments are then
    // checked, so that the tab shows what the service holds before anyone pays again.
    sendFor(
        ServiceRequest::post(QStringLiteral("/api/booking/payment"), body, HeaderSet::TokenJson),
        senderOf(bookingId, invoice, page), Told::CheckOutTexts, crud::Console::Always,
        [this, bookingId, done = std::move(done)](crud::Outcome outcome) {
            // The figures of another booking's tab set are not this booking's to repaint.
            reloadDueAfterCheckout(bookingId, outcome);
            if (outcome == crud::Outcome::Unknown)
                reloadAfterSend(bookingId, outcome);
            if (outcome == crud::Outcome::NoReply)
                return;
            if (done)
                done(crud::Ended(outcome));
        });
}
