/*
 * Loads and saves the hotel's single bank record through crud::send. A load decodes the reply and
 * puts the record in bankinfo_, where the page looks for it when its completion runs. A save only
 * posts the four texts and leaves bankinfo_ alone.
 */
#include "accounts/hotelbankprovider.h"

void HotelbankProvider::getbankinfo(crud::Completion done)
{
    ServiceRequest request = ServiceRequest::get(QStringLiteral("/api/bank-info"), HeaderSet::Token);
    request.body = MultipartBody {};
    // Taken before the request goes out and captured with it, so the record is handed to bankinfo_
    // together with the load it belongs to.
    const auto ticket = bankinfo_.ask();
    crud::Rules rules;
    rules.console = crud::Console::OnFailure;
    crud::send(
        request, this, rules, nullptr,
        [this, ticket](const QByteArray &body, QString *error) {
            std::optional<hotel_bank_info::HotelBAnkinfo> info
                = hotel_bank_info::hotelBAnkinfoFromJson(body, error);
            // A body that does not decode keeps nothing and reports false; the decoder has been
            // given `error` for the reason.
            if (!info)
                return false;
            bankinfo_.keep(ticket, std::move(*info));
            return true;
        },
        std::move(done));
}

void HotelbankProvider::updatehotelbankinfo(const QString &bank, const QString &accountNumber,
    const QString &contactPerson, const QString &contactNumber, QWidget *page,
    crud::Completion done)
{
    const MultipartBody form {{
                                  {QStringLiteral("bank"), bank},
                                  {QStringLiteral("account_number"), accountNumber},
                                  {QStringLiteral("contact_person"), contactPerson},
                                  {QStringLiteral("contact_number"), contactNumber},
                              },
        {}};
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    rules.console = crud::Console::Never;
    crud::send(ServiceRequest::post(QStringLiteral("/api/bank-info-store"), form, HeaderSet::Token),
        this, rules, page, {}, std::move(done));
}
