#include "booking/bookingdetailsform.h"

#include "core/console.h"
#include "core/isodate.h"
#include "core/registry.h"
#include "core/textform.h"
#include "ui/form.h"
#include "ui/pagetitlebar.h"
#include "ui/textfrompage.h"

namespace {

TextFromPage *lineField(const QString &label, const QString &initial, const QString &emptyMessage,
    QStringList *savedInto)
{
    TextFromPage::Options o;
    o.name = label;
    o.initialValue = initial;
    o.validator = [emptyMessage](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return emptyMessage;
        return std::nullopt;
    };
    o.onSaved = [savedInto](const QString &text) { savedInto->append(text); };
    return new TextFromPage(o);
}


} // namespace

BookingDetailsForm::BookingDetailsForm(
    const bookingroominfo::BookingInfo &record, bool updates, QWidget *parent)
    : FormPage({.buttonText = updates ? QStringLiteral("Update") : QString()}, parent)
    , record_(record)
    , updates_(updates)
    , holder_(Registry::instance().get<BookinginfoUpdateProvider>())
{
    titleBar()->hide();
    BookinginfoUpdateProvider::RoomLines &l = lines_;
    for (const bookingroominfo::BookingDetail &line : record.bookingDetails) {
        addRow({lineField(QStringLiteral("Room"), textOrEmpty(line.roomId),
                    QStringLiteral("Enter Your room"), &l.roomIds),
            lineField(QStringLiteral("Person"), textOrEmpty(line.person),
                QStringLiteral("Enter Your person"), &l.persons),
            lineField(QStringLiteral("Names"), line.name.value_or(QString()),
                QStringLiteral("Enter Your names"), &l.names)});
        QWidget *dates = addRow({lineField(QStringLiteral("Check in"),
                                     isodate::unpadded(line.checkIn),
                                     QStringLiteral("Enter Your Check in"), &l.checkIns),
            lineField(QStringLiteral("Check Out"), isodate::unpadded(line.checkOut),
                QStringLiteral("Enter Your Check out"), &l.checkOuts)});
        // A gap between one room's block and the next.
        dates->setContentsMargins(0, 0, 0, 16);
    }
    if (updates) {
        addSaveButton();
        connect(this, &FormPage::saveClicked, this, &BookingDetailsForm::validationchaeck);
        listen(holder_, this, [this] { refresh(); });
        refresh();
    }
}

void BookingDetailsForm::refresh()
{
    setSaving(holder_->sending());
}

void BookingDetailsForm::validationchaeck()
{
    if (!updates_ || isSaving() || holder_->sending() || !form()->validate() || !record_.booking.id)
        return;
    lines_ = {};
    form()->save();
    console() << "check-out dates" << lines_.checkOuts.join(QStringLiteral(", "));
    holder_->bookingdetailsinfoupdate(*record_.booking.id, this, lines_);
    setSaving(holder_->sending());
}
