/*
 * Builds the participant rows and copies them into the holder's four parallel lists on save. The
 * booked rooms in ToureProvider drive the page: they limit how many rows can be added and fill the
 * room choices, and a holder notification refreshes both. Validation and saving share isEmpty(),
 * so a row that the form lets pass as blank is also the one that saveRows() skips.
 */
#include "tour/userlistpage.h"

#include "core/console.h"
#include "core/registry.h"
#include "tour/toureprovider.h"
#include "ui/buttonlook.h"
#include "ui/dropdowntextfrom.h"
#include "ui/textfrompage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

UserlistPage::UserlistPage(QWidget *parent)
    : QWidget(parent)
    , holder_(Registry::instance().get<ToureProvider>())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    add_ = new QPushButton(QStringLiteral("Add"));
    add_->setFixedHeight(36);
    buttonlook::apply(add_, buttonlook::filled(theme::primary));
    auto *addRowLayout = new QHBoxLayout;
    addRowLayout->setContentsMargins(0, 0, 0, 0);
    addRowLayout->addWidget(add_);
    addRowLayout->addStretch(1);
    layout->addLayout(addRowLayout);
    connect(add_, &QPushButton::clicked, this, [this] {
        // With two booked rooms, the first press adds the second row and the next press stops
        // here.
        if (rows_.size() >= holder_->bookedRooms().size()) {
            console() << "book room empty";
            return;
        }
        addRow();
    });

    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(8);
    layout->addLayout(rowsLayout_);

    // Needs rowsLayout_ to be set already. This call bypasses the limit above, so one row exists
    // even when no room is booked.
    addRow();
    listen(holder_, this, [this] { refresh(); });
    // Sets the button's state now instead of waiting for the holder's first notification.
    refresh();
}

void UserlistPage::addRow()
{
    const auto textField = [](const QString &name) {
        TextFromPage::Options o;
        o.name = name;
        o.hinttext = name;
        return new TextFromPage(o);
    };
    auto *line = new QWidget;
    auto *lineLayout = new QHBoxLayout(line);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    lineLayout->setSpacing(16);

    // The position this row will take once appended. The validator keeps it for good, which holds
    // only because rows are never removed or reordered.
    const int index = int(rows_.size());
    DropdownTextFrom::Options room;
    room.name = QStringLiteral("Room");
    room.hinttext = QStringLiteral("Select Room");
    room.setEntries(roomEntries());
    // Looks the row up at validation time, since the Row does not exist yet when this is set. The
    // bounds check covers a call made before the append below.
    room.validator = [this, index](const std::optional<QString> &) -> std::optional<QString> {
        // Only a row that says something about a participant needs its room.
        if (index < rows_.size() && !isEmpty(rows_.at(index)) && !rows_.at(index).room->currentId())
            return QStringLiteral("Select Room");
        return std::nullopt;
    };
    // The initialisers follow the order of Row's members; person, name and charge share one type,
    // so a mix-up would compile.
    Row row {new DropdownTextFrom(room), textField(QStringLiteral("Person")),
        textField(QStringLiteral("Name")), textField(QStringLiteral("Charge"))};
    row.room->setShowsErrorText(true);
    for (QWidget *field : {static_cast<QWidget *>(row.room), static_cast<QWidget *>(row.person),
             static_cast<QWidget *>(row.name), static_cast<QWidget *>(row.charge)})
        lineLayout->addWidget(field, 1, Qt::AlignTop);
    rows_.append(row);

    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 0.4);"));
    rowsLayout_->addWidget(line);
    rowsLayout_->addWidget(divider);
}

void UserlistPage::refresh()
{
    add_->setEnabled(!holder_->bookedRooms().isEmpty());
    const DropdownEntries rooms = roomEntries();
    for (const Row &row : std::as_const(rows_))
        row.room->setEntries(rooms);
}

bool UserlistPage::isEmpty(const Row &row) const
{
    // Uses the current choice, not its id, so a choice without an id still counts as content and
    // the validator can reject it. A row with only a charge of "50" is likewise not empty and
    // needs a room.
    return !row.room->currentChoice() && row.person->text().isEmpty()
        && row.name->text().isEmpty() && row.charge->text().isEmpty();
}

DropdownEntries UserlistPage::roomEntries() const
{
    // A room without a number cannot be told apart from another: it is not offered.
    return dropdownEntries(holder_->bookedRooms(), &allbookroom::Allbookroom::number);
}

// Adds one entry to each list per filled row, so equal positions describe the same participant.
// With rows 0 and 2 filled and row 1 blank, the lists gain two entries each, and row 2 supplies
// the second. Nothing is cleared first, so a second call appends the same rows again.
void UserlistPage::saveRows()
{
    for (const Row &row : std::as_const(rows_)) {
        if (isEmpty(row))
            continue;
        const std::optional<QString> roomId = row.room->currentId();
        if (!roomId)
            continue; // the form's check stops such a save first
        holder_->roomlistadd(*roomId);
        // Blank texts are passed on too; skipping one would shift that list against the others.
        holder_->personlistadd(row.person->text());
        holder_->namelistadd(row.name->text());
        holder_->chargelistadd(row.charge->text());
    }
}
