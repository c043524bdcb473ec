/*
 * Builds two rows of text fields for each room line of a booking and, in update mode, sends the
 * edited lines as parallel lists. Each field is paired with a function that reads its value from a
 * record, used for the initial text and registered with fields_ for later reloads. On save, the
 * fields are validated, the lists cleared, and each field appends its text to its own list before
 * the holder gets them all. The holder's busy state drives the button's spinner.
 */
#include "booking/bookingdetailsform.h"

#include "booking/bookingtabset.h"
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
    // The save callback keeps a bare pointer to the target list, so that list must outlive the
    // field and stay at the same address.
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

// The text of one value of room line `index`; nothing when the record has no such line.
template <class F> BookingRecordFields::Text lineText(qsizetype index, F text)
{
    // Captures the index rather than the line, so the same function can read whichever record it
    // is given. With one line in the record, index 1 yields nothing instead of reaching past the
    // end.
    return [index, text](const bookingroominfo::BookingInfo &r) -> std::optional<QString> {
        if (index >= r.bookingDetails.size())
            return std::nullopt;
        return text(r.bookingDetails.at(index));
    };
}

} // namespace

BookingDetailsForm::BookingDetailsForm(
    const bookingroominfo::BookingInfo &record, bool updates, QWidget *parent)
    : FormPage({.buttonText = updates ? QStringLiteral("Update") : QString()}, parent)
    , fields_(record)
    , updates_(updates)
    , holder_(Registry::instance().get<BookinginfoUpdateProvider>())
{
    titleBar()->hide();
    using Line = bookingroominfo::BookingDetail;
    // The fields receive pointers into this member, not into a local copy; validationchaeck()
    // reads the same lists after saving.
    BookinginfoUpdateProvider::RoomLines &l = lines_;
    const auto add = [this](const QString &label, const BookingRecordFields::Text &text,
                         const QString &emptyMessage, QStringList *savedInto) {
        // One function serves both the first text and the registration, which keeps a field tied
        // to the value it shows.
        TextFromPage *made = lineField(label, fields_.initial(text), emptyMessage, savedInto);
        fields_.add(made, text);
        return made;
    };
    // The number of blocks is fixed here by the record passed in; refresh() adds and removes no
    // rows.
    for (qsizetype i = 0; i < record.bookingDetails.size(); ++i) {
        addRow({add(QStringLiteral("Room"),
                    lineText(i, [](const Line &line) { return textOrEmpty(line.roomId); }),
                    QStringLiteral("Enter Your room"), &l.roomIds),
            add(QStringLiteral("Person"),
                lineText(i, [](const Line &line) { return textOrEmpty(line.person); }),
                QStringLiteral("Enter Your person"), &l.persons),
            add(QStringLiteral("Names"),
                lineText(i, [](const Line &line) { return line.name.value_or(QString()); }),
                QStringLiteral("Enter Your names"), &l.names)});
        QWidget *dates = addRow({add(QStringLiteral("Check in"),
                                     lineText(i,
                                         [](const Line &line) {
                                             return isodate::unpadded(line.checkIn);
                                         }),
                                     QStringLiteral("Enter Your Check in"), &l.checkIns),
            add(QStringLiteral("Check Out"),
                lineText(i, [](const Line &line) { return isodate::unpadded(line.checkOut); }),
                QStringLiteral("Enter Your Check out"), &l.checkOuts)});
        // A gap between one room's block and the next.
        dates->setContentsMargins(0, 0, 0, 16);
    }
    if (updates) {
        addSaveButton();
        connect(this, &FormPage::saveClicked, this, &BookingDetailsForm::validationchaeck);
    }
    listen(holder_, this, [this] { refresh(); });
    // Sets the button at once, in case a save of this booking is already under way when the form
    // is built.
    refresh();
}

void BookingDetailsForm::refresh()
{
    // A reload of this booking (after its lines were stored) shows in the fields left untouched.
    fields_.followHeld(*holder_);
    const std::optional<qint64> id = fields_.record().booking.id;
    // Without update mode there is no save button to switch.
    if (updates_)
        setSaving(id && holder_->busyFor(*id));
}

void BookingDetailsForm::validationchaeck()
{
    const std::optional<qint64> id = fields_.record().booking.id;
    // The order matters: the id is tested before it is dereferenced, and validation comes last, so
    // a press that cannot send anything does not run it.
    if (!updates_ || isSaving() || !id || holder_->busyFor(*id) || !form()->validate())
        return;
    // The save callbacks append, so without this a second press with two rooms would send four
    // entries per list. Assigning to the member empties the lists in place and leaves the fields'
    // pointers valid.
    lines_ = {};
    form()->save();
    console() << "check-out dates" << lines_.checkOuts.join(QStringLiteral(", "));
    // The outcome shows on the tab set and the reload after a success is the holder's: both
    // happen also after a switch of tab.
    holder_->bookingdetailsinfoupdate(
        *id, BookingTabSet::outcomeOwner(this), lines_, fields_.sent(this));
    // Asks the holder instead of assuming a running request, so the spinner does not stay on if
    // the call has already ended.
    setSaving(holder_->busyFor(*id));
}
