#include "booking/bookingvatprovider.h"

namespace {

const QString vatsPath = QStringLiteral("/api/booking-vats");

QString vatPath(qint64 id)
{
    return vatsPath + QLatin1Char('/') + QString::number(id);
}

// What the user sees of a create, update or delete: the service's words either way, a refusal's
// "errors" in its text form. Told once its page is gone, the notice names the VAT by its value
// (`Booking Vat "15"`), so that of two saves on their way each says which it was.
crud::Rules reported(const QString &vat)
{
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    // The pages' titles spell it "Booking vat".
    rules.name = QStringLiteral("Booking Vat");
    rules.record = crud::recordByName(vat);
    return rules;
}

} // namespace

void BookingvatProvider::getallbookingvat(crud::Completion done)
{
    crud::send(ServiceRequest::get(vatsPath, HeaderSet::Token), this, crud::Rules {}, nullptr,
        [this](const QByteArray &body, QString *error) {
            std::optional<allbookingvat::Allbookingvat> record
                = allbookingvat::allbookingvatFromJson(body, error);
            if (!record)
                return false;
            bookingvat_ = std::move(*record);
            return true;
        },
        std::move(done));
}

void BookingvatProvider::newbookingvat(const QString &vat, QWidget *page, crud::Completion done)
{
    crud::Rules rules = reported(vat);
    rules.busy = &busy_;
    const MultipartBody body {{{QStringLiteral("vat"), vat}}, {}};
    crud::send(ServiceRequest::post(vatsPath, body, HeaderSet::Token), this, rules, page, {},
        std::move(done));
}

void BookingvatProvider::updatebookingvat(
    const QString &vat, QWidget *page, qint64 id, crud::Completion done)
{
    crud::Rules rules = reported(vat);
    rules.busy = &busy_;
    const MultipartBody body {{{QStringLiteral("vat"), vat}, crud::putMethod()}, {}};
    crud::send(ServiceRequest::post(vatPath(id), body, HeaderSet::Token), this, rules, page, {},
        std::move(done));
}

void BookingvatProvider::bookingvatdelete(qint64 id, QWidget *page, crud::Completion done)
{
    // The VAT as the list shows it, when the record held is the one deleted.
    const bool held = bookingvat_ && bookingvat_->id == id && bookingvat_->vat;
    crud::send(ServiceRequest::del(vatPath(id), HeaderSet::Token), this,
        reported(held ? QString::number(*bookingvat_->vat) : QString()), page, {}, std::move(done));
}
