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

    addRow();
    listen(holder_, this, [this] { refresh(); });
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

    const int index = int(rows_.size());
    DropdownTextFrom::Options room;
    room.name = QStringLiteral("Room");
    room.hinttext = QStringLiteral("Select Room");
    room.items = roomNumbers();
    room.validator = [this, index](const std::optional<QString> &choice) -> std::optional<QString> {
        // Only a row that says something about a participant needs its room.
        if (index < rows_.size() && !isEmpty(rows_.at(index)) && !roomIdOf(choice))
            return QStringLiteral("Select Room");
        return std::nullopt;
    };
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
    const QStringList numbers = roomNumbers();
    for (const Row &row : std::as_const(rows_))
        row.room->setItems(numbers);
}

bool UserlistPage::isEmpty(const Row &row) const
{
    return !row.room->currentChoice() && row.person->text().isEmpty()
        && row.name->text().isEmpty() && row.charge->text().isEmpty();
}

std::optional<QString> UserlistPage::roomIdOf(const std::optional<QString> &choice) const
{
    return idOfChoice(
        holder_->bookedRooms(),
        [](const allbookroom::Allbookroom &r) -> const std::optional<QString> & {
            return r.number;
        },
        choice);
}

QStringList UserlistPage::roomNumbers() const
{
    QStringList numbers;
    for (const allbookroom::Allbookroom &room : holder_->bookedRooms()) {
        // A room without a number cannot be told apart from another: it is not offered.
        if (room.number)
            numbers.append(*room.number);
    }
    return numbers;
}

void UserlistPage::saveRows()
{
    for (const Row &row : std::as_const(rows_)) {
        if (isEmpty(row))
            continue;
        const std::optional<QString> roomId = roomIdOf(row.room->currentChoice());
        if (!roomId)
            continue; // the form's check stops such a save first
        holder_->roomlistadd(*roomId);
        holder_->personlistadd(row.person->text());
        holder_->namelistadd(row.name->text());
        holder_->chargelistadd(row.charge->text());
    }
}
