#include "booking/bookingvatprovider.h"

namespace {

const QString vatsPath = QStringLiteral("/api/booking-vats");

QString vatPath(qint64 id)
{
    return vatsPath + QLatin1Char('/') + QString::number(id);
}

// What the user sees of a create, update or delete: the service's words either way, a refusal's
// "errors" in its text form.
crud::Rules reported()
{
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    // The pages' titles spell it "Booking vat".
    rules.name = QStringLiteral("Booking Vat");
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
    crud::Rules rules = reported();
    rules.busy = &busy_;
    const MultipartBody body {{{QStringLiteral("vat"), vat}}, {}};
    crud::send(ServiceRequest::post(vatsPath, body, HeaderSet::Token), this, rules, page, {},
        std::move(done));
}

void BookingvatProvider::updatebookingvat(
    const QString &vat, QWidget *page, qint64 id, crud::Completion done)
{
    crud::Rules rules = reported();
    rules.busy = &busy_;
    const MultipartBody body {{{QStringLiteral("vat"), vat}, crud::putMethod()}, {}};
    crud::send(ServiceRequest::post(vatPath(id), body, HeaderSet::Token), this, rules, page, {},
        std::move(done));
}

void BookingvatProvider::bookingvatdelete(qint64 id, QWidget *page, crud::Completion done)
{
    crud::send(ServiceRequest::del(vatPath(id), HeaderSet::Token), this, reported(), page, {},
        std::move(done));
}
