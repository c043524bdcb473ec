#include "booking/bookinginfoupdateprovider.h"

#include "core/console.h"
#include "ui/notifications.h"
#include "ui/seams.h"

#include <QFileInfo>

using bookingroominfo::BookingInfo;

BookinginfoUpdateProvider::BookinginfoUpdateProvider() = default;

// ---- The booking record ------------------------------------------------------------------------

std::optional<BookingInfo> BookinginfoUpdateProvider::recordFor(qint64 bookingId) const
{
    if (!record_ || record_->booking.id != bookingId)
        return std::nullopt;
    return record_;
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
    recordAsked_ = bookingId;
    crud::Rules rules;
    rules.notifyWhenUnreadable = false;
    crud::send(
        ServiceRequest::get(QStringLiteral("/api/bookings/") + bookingId, HeaderSet::TokenJson),
        this, rules, nullptr,
        crud::decoded(&BookinginfoUpdateProvider::decodeBooking,
            [this, bookingId](Loaded loaded) {
                // A late reply for a booking the user has left would tear down the one now open.
                if (bookingId != recordAsked_)
                    return;
                record_ = std::move(loaded.record);
                payments_ = std::move(loaded.payments);
            }),
        std::move(done));
}

// ---- Due and services --------------------------------------------------------------------------

std::optional<checkoutdue::Checkoutdue> BookinginfoUpdateProvider::dueFor(qint64 bookingId) const
{
    if (dueBooking_ != bookingId)
        return std::nullopt;
    return due_;
}

void BookinginfoUpdateProvider::getcheckoutdue(qint64 bookingId, crud::Completion done)
{
    const quint64 load = ++dueLoad_;
    crud::Rules rules;
    rules.notifyWhenUnreadable = false;
    crud::send(ServiceRequest::get(QStringLiteral("/api/total-due/") + QString::number(bookingId),
                   HeaderSet::TokenJson),
        this, rules, nullptr,
        crud::decoded(&checkoutdue::checkoutdueFromJson,
            [this, load, bookingId](checkoutdue::Checkoutdue due) {
                if (load != dueLoad_)
                    return;
                due_ = std::move(due);
                dueBooking_ = bookingId;
            }),
        std::move(done));
}

QList<bookingroomservice::Bookingroomservice> BookinginfoUpdateProvider::servicesFor(
    const QString &bookingId) const
{
    if (servicesBooking_ != bookingId)
        return {};
    return services_;
}

void BookinginfoUpdateProvider::getbookingroomservice(const QString &bookingId, crud::Completion done)
{
    const quint64 load = ++serviceLoad_;
    ++serviceLoads_;
    crud::Rules rules;
    rules.notify = crud::Notify::Never;
    crud::send(ServiceRequest::get(QStringLiteral("/api/booking-services/") + bookingId,
                   HeaderSet::TokenJson),
        this, rules, nullptr,
        crud::decoded(&bookingroomservice::bookingroomserviceFromJson,
            [this, load, bookingId](QList<bookingroomservice::Bookingroomservice> services) {
                if (load != serviceLoad_)
                    return;
                services_ = std::move(services);
                servicesBooking_ = bookingId;
            }),
        [this, done = std::move(done)](bool ok) {
            // Every ending, no reply included, ends the spinner.
            --serviceLoads_;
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
    FileDialogSeam::pickFor(this, page, FileDialogSeam::Options {},
        [this](const QStringList &paths) {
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

void BookinginfoUpdateProvider::bookinginfoupdate(
    qint64 bookingId, QWidget *page, const HeaderUpdate &v, crud::Completion done)
{
    MultipartBody body;
    body.fields = {{QStringLiteral("check_in"), v.checkIn}, {QStringLiteral("check_out"), v.checkOut},
        {QStringLiteral("name"), v.name}, {QStringLiteral("phone"), v.phone},
        {QStringLiteral("email"), v.email}, {QStringLiteral("address"), v.address},
        {QStringLiteral("adult"), v.adult}, {QStringLiteral("children"), v.children},
        {QStringLiteral("nid_number"), v.nidNumber}, {QStringLiteral("rent"), v.rent},
        {QStringLiteral("vat"), v.vat}, {QStringLiteral("vat_amount"), v.vatAmount},
        {QStringLiteral("subtotal"), v.subtotal}, {QStringLiteral("discount"), v.discount},
        {QStringLiteral("total"), v.total}, crud::putMethod(), {QStringLiteral("room"), v.room}};
    // The photo held when "Update" was pressed; one picked while the request runs is kept.
    std::optional<QString> sentPhoto;
    if (photo_) {
        body.files.append(FilePart {QStringLiteral("nid"), photo_->path});
        sentPhoto = photo_->path;
    }
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    rules.busy = &sending_;
    crud::send(ServiceRequest::post(QStringLiteral("/api/bookings/") + QString::number(bookingId),
                   body, HeaderSet::TokenMultipart),
        this, rules, page, {},
        [this, bookingId, sentPhoto, done = std::move(done)](bool ok) {
            // The photo went with this booking's header: it is not another guest's next time.
            if (ok && photo_ && sentPhoto == photo_->path)
                dropPhoto();
            // The held record is what the next "Update" starts from, so it follows the change
            // even when the user has already switched tab.
            const QString id = QString::number(bookingId);
            if (ok && id == recordAsked_)
                bookinginfoedit(id);
            if (done)
                done(ok);
        });
}

void BookinginfoUpdateProvider::bookingdetailsinfoupdate(
    qint64 bookingId, QWidget *page, const RoomLines &lines, crud::Completion done)
{
    MultipartBody body;
    body.fields.append(crud::putMethod());
    const std::pair<const char *, const QStringList *> lists[] = {{"room_id", &lines.roomIds},
        {"person", &lines.persons}, {"name", &lines.names}, {"check_in", &lines.checkIns},
        {"check_out", &lines.checkOuts}};
    for (const auto &[name, list] : lists) {
        for (int i = 0; i < list->size(); ++i)
            body.fields.append({crud::arrayField(QString::fromLatin1(name), i), list->at(i)});
    }
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    rules.busy = &sending_;
    crud::send(ServiceRequest::post(
                   QStringLiteral("/api/booking-detail/update/") + QString::number(bookingId),
                   body, HeaderSet::TokenMultipart),
        this, rules, page, {}, std::move(done));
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
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    rules.console = crud::Console::Always;
    rules.busy = &sending_;
    crud::send(ServiceRequest::post(QStringLiteral("/api/booking/payment"),
                   paymentBody(bookingId, invoice, payment), HeaderSet::TokenJson),
        this, rules, page, {}, std::move(done));
}

void BookinginfoUpdateProvider::checkout(qint64 bookingId, const std::optional<QString> &invoice,
    const PaymentValues &payment, crud::Completion done)
{
    Json body = paymentBody(bookingId, invoice, payment);
    body["checkout"] = "yes";
    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.busy = &sending_;
    // Without a reply the check-out may well have happened: the shared notice says the outcome
    // is unknown, where its other outcomes are told, and nothing says it failed.
    rules.completeWhenUnsent = false;
    rules.plainNotification = true;
    crud::send(
        ServiceRequest::post(QStringLiteral("/api/booking/payment"), body, HeaderSet::TokenJson),
        this, rules, nullptr, {}, [this, bookingId, done = std::move(done)](bool ok) {
            // A user who left the tab still learns whether the guest is checked out, so that
            // nobody checks out twice.
            if (ok) {
                showPlainNotification(QStringLiteral("CheckOut Success"));
                getcheckoutdue(bookingId);
            } else {
                showPlainNotification(QStringLiteral("Checkout Not Success"));
            }
            if (done)
                done(ok);
        });
}
