#include "rooms/newroomfacilitypage.h"

#include "core/console.h"
#include "core/registry.h"
#include "rooms/roomfacilityprovider.h"
#include "ui/dropdowntextfrom.h"
#include "ui/elidedlabel.h"
#include "ui/form.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/tickbox.h"

#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

using customroomfacility::Customroomfacility;
using gelroomandfacility::Facility;

namespace {

QLabel *whiteLabel(QLabel *label)
{
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, theme::text);
    label->setPalette(palette);
    return label;
}

QRadioButton *greenRadio(const QString &text)
{
    auto *radio = new QRadioButton(text);
    // The line's state decides which one is selected, so the buttons do not exclude each other
    // by themselves.
    radio->setAutoExclusive(false);
    radio->setCursor(Qt::PointingHandCursor);
    // Its focus is the indicator's edge in the focus colour alone: no platform frame round the
    // text besides it.
    radio->setStyleSheet(QStringLiteral(
        "QRadioButton { color: white; spacing: 6px; outline: none; }"
        "QRadioButton::indicator { width: 12px; height: 12px; border-radius: 8px;"
        " border: 2px solid #4CAF50; background: transparent; }"
        "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5,"
        " radius:0.5, fx:0.5, fy:0.5, stop:0 #4CAF50, stop:0.5 #4CAF50, stop:0.6 transparent); }"
        "QRadioButton::indicator:focus { border-color: %1; }")
                             .arg(theme::focus.name()));
    return radio;
}

} // namespace

NewRoomFacilityPage::NewRoomFacilityPage(QWidget *parent)
    : FormPage({.title = QStringLiteral("New Room Facility"), .buttonText = QStringLiteral("Save")},
        parent)
    , holder_(Registry::instance().get<RoomFacilityprovider>())
{
    loadingSpinner()->setDiameter(24);

    DropdownTextFrom::Options room;
    room.name = QStringLiteral("Room");
    room.hinttext = QStringLiteral("Room");
    // The save keeps the id of the room picked; a choice that names none keeps the earlier id.
    room.onSaved = [this](const std::optional<QString> &) {
        if (auto id = roomField_->currentId())
            roomId_ = std::move(id);
    };
    roomField_ = new DropdownTextFrom(room);
    addHalfWidthRow(roomField_);

    linesBox_ = new QWidget;
    linesLayout_ = new QVBoxLayout(linesBox_);
    linesLayout_->setContentsMargins(5, 0, 0, 0);
    linesLayout_->setSpacing(4);
    addWidget(linesBox_);

    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &NewRoomFacilityPage::validationchack);

    listen(holder_, this, [this] { refresh(); });
    holder_->roomandfacility(crud::guarded(this, [this](bool) {
        loaded_ = true;
        refresh();
    }));
    refresh();
}

QCheckBox *NewRoomFacilityPage::checkBox(int line) const
{
    return line >= 0 && line < lines_.size() ? lines_.at(line).check : nullptr;
}

QLabel *NewRoomFacilityPage::facilityName(int line) const
{
    return line >= 0 && line < lines_.size() ? lines_.at(line).name : nullptr;
}

QRadioButton *NewRoomFacilityPage::yesButton(int line) const
{
    return line >= 0 && line < lines_.size() ? lines_.at(line).yes : nullptr;
}

QRadioButton *NewRoomFacilityPage::noButton(int line) const
{
    return line >= 0 && line < lines_.size() ? lines_.at(line).no : nullptr;
}

QLabel *NewRoomFacilityPage::failureMessage() const
{
    return isUnavailable() ? unavailableLabel() : nullptr;
}

void NewRoomFacilityPage::refresh()
{
    // Until this page's own load has ended the spinner stays, even when another page's load
    // cleared the holder's flag in the meantime.
    setLoading(holder_->busy() || !loaded_);
    setSaving(holder_->saveBusy());

    // Only what this visit's load brought: an earlier visit's look-up may be out of date.
    const auto &lookup = holder_->lookup();
    setUnavailable(holder_->lookupLoaded()
            ? QString()
            : QStringLiteral("The rooms and facilities could not be loaded."));

    roomField_->setEntries(lookup
            ? dropdownEntries(lookup->rooms, &lookupentry::numberOf, QString())
            : DropdownEntries());

    // A facility without an id cannot be recorded: it is not offered.
    const QList<Facility> facilities = lookup
        ? offeredEntries(lookup->facility, &lookupentry::nameOf, this)
        : QList<Facility> {};
    if (facilities != shownFacilities_ || lines_.size() != facilities.size())
        listfacility(facilities);
    showLineStates();
}

void NewRoomFacilityPage::listfacility(const QList<Facility> &facilities)
{
    for (const Line &line : std::as_const(lines_))
        delete line.check->parentWidget();
    lines_.clear();

    shownFacilities_ = facilities;
    for (int i = 0; i < shownFacilities_.size(); ++i) {
        Line line;
        line.facility = shownFacilities_.at(i);
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        // The tick box keeps its focus ring's room round its box itself: the line stays as tall.
        layout->setContentsMargins(0, 1, 0, 1);
        layout->setSpacing(6);
        line.check = new TickBox;
        // A light box on the dark page, its tick white.
        QPalette checkPalette = line.check->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            checkPalette.setColor(group, QPalette::Base, theme::card);
            checkPalette.setColor(group, QPalette::Window, theme::text);
            checkPalette.setColor(group, QPalette::Text, theme::text);
        }
        line.check->setPalette(checkPalette);
        // The name keeps to what the line leaves it, so a long one never pushes the charge off.
        line.name = whiteLabel(new ElidedLabel(line.facility.name.value_or(QString())));
        line.check->setAccessibleName(line.name->text());
        line.yes = greenRadio(QStringLiteral("Yes"));
        line.no = greenRadio(QStringLiteral("No"));
        layout->addWidget(line.check);
        layout->addWidget(line.name);
        layout->addSpacing(20);
        layout->addWidget(whiteLabel(new QLabel(QStringLiteral("Charge Applicable"))));
        layout->addWidget(line.yes);
        layout->addWidget(line.no);
        layout->addStretch(1);
        linesLayout_->addWidget(row);

        const Facility facility = line.facility;
        connect(line.check, &QCheckBox::clicked, this, [this, facility](bool checked) {
            if (checked)
                checkboxdataadd(facility);
            else
                checkboxdataremove(facility);
        });
        connect(line.yes, &QRadioButton::clicked, this,
            [this, i] { choosecharge(i, QStringLiteral("Yes")); });
        connect(line.no, &QRadioButton::clicked, this,
            [this, i] { choosecharge(i, QStringLiteral("No")); });
        lines_.append(line);
    }
}

void NewRoomFacilityPage::showLineStates()
{
    // The ticks and charges are looked up by id, once per line: a click costs one pass over the
    // lines, however many facilities are ticked or charged.
    QSet<qint64> tickedIds;
    bool tickedWithoutId = false; // a facility without an id stands for every line without one
    for (const Facility &f : std::as_const(ticked_)) {
        if (f.id)
            tickedIds.insert(*f.id);
        else
            tickedWithoutId = true;
    }
    QHash<qint64, QString> charges;
    for (const Customroomfacility &c : std::as_const(choices_)) {
        if (!charges.contains(c.id)) // the first choice of an id is the one shown
            charges.insert(c.id, c.charge);
    }

    for (const Line &line : std::as_const(lines_)) {
        const std::optional<qint64> id = line.facility.id;
        line.check->setChecked(id ? tickedIds.contains(*id) : tickedWithoutId);
        const auto charge = id ? charges.constFind(*id) : charges.cend();
        line.yes->setChecked(charge != charges.cend() && *charge == QStringLiteral("Yes"));
        line.no->setChecked(charge != charges.cend() && *charge == QStringLiteral("No"));
    }
}

void NewRoomFacilityPage::checkboxdataadd(const Facility &facility)
{
    ticked_.append(facility);
    showLineStates();
}

void NewRoomFacilityPage::checkboxdataremove(const Facility &facility)
{
    ticked_.removeIf([&facility](const Facility &f) { return f.id == facility.id; });
    showLineStates();
}

void NewRoomFacilityPage::choosecharge(int line, const QString &charge)
{
    if (line < 0 || line >= lines_.size() || !lines_.at(line).facility.id)
        return;
    const qint64 id = *lines_.at(line).facility.id;
    choices_.removeIf([id](const Customroomfacility &c) { return c.id == id; });
    const Customroomfacility choice(id, charge);
    if (line <= choices_.size())
        choices_.insert(line, choice);
    else
        choices_.append(choice);
    console() << choices_.first().charge;
    showLineStates();
}

void NewRoomFacilityPage::validationchack()
{
    if (holder_->saveBusy() || !showsForm() || !form()->validate())
        return;
    form()->save();
    // The request goes even when no room matched: its "room_id" is then the empty text.
    holder_->newroomfacility(this, choices_, roomId_.value_or(QString()));
    setSaving(holder_->saveBusy());
}

void NewRoomFacilityPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
