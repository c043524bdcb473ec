/*
 * Draws a card with the details of one room in three columns. The general lines are set once from
 * the room passed in, while the facilities come through the shared holder: loadFacilities() starts
 * a request, and refresh() rebuilds the list from what the holder has for this room. refresh()
 * also runs at the holder's notifications, so it leaves the labels alone when their texts are
 * unchanged. Escape is only reported through a signal; the card does not close itself.
 */
#include "booking/detailsbuttonsheet.h"

#include "booking/singleroombookprovider.h"
#include "core/registry.h"
#include "core/textform.h"
#include "ui/crud.h"
#include "ui/elidedlabel.h"
#include "ui/leftoutline.h"
#include "ui/loadfailure.h"
#include "ui/scrollbars.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <tuple>

using allsingleroombooking::Allsingleroombooking;

namespace {

QLabel *whiteLabel(QLabel *label, qreal scale = 1.0, bool bold = false)
{
    // Plain text keeps markup in a text from the service from being interpreted. The label is
    // returned so that calls can be nested.
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme::text);
    label->setPalette(palette);
    if (scale != 1.0 || bold) {
        QFont font = label->font();
        // The scale applies to the label's current size: 1.6 turns 10 points into 16.
        font.setPointSizeF(font.pointSizeF() * scale);
        font.setBold(bold);
        label->setFont(font);
    }
    return label;
}

QLabel *whiteLabel(const QString &text, qreal scale = 1.0, bool bold = false)
{
    return whiteLabel(new QLabel(text), scale, bold);
}

// A line of the room's texts from the service: its caption, then the text, kept to the section
// (a name ends in an ellipsis there, a figure wraps).
QLabel *serviceLine(const QString &caption, const QString &text,
    ElidedLabel::Kind kind = ElidedLabel::Kind::Name)
{
    auto *label = new ElidedLabel(caption, text);
    label->setKind(kind);
    return whiteLabel(label);
}

// A section: its caption, a divider, then `content`.
QWidget *section(const QString &caption, QWidget *content)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(whiteLabel(caption, 1.15, true));
    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 90);"));
    layout->addWidget(divider);
    // The stretch gives the content all the height left under the caption and the divider.
    layout->addWidget(content, 1);
    return box;
}

} // namespace

Detailsbuttonsheet::Detailsbuttonsheet(const Allsingleroombooking &room, QWidget *parent)
    : QWidget(parent)
    , room_(room)
    , holder_(Registry::instance().get<SingleroomBookProvider>())
{
    setObjectName(QStringLiteral("Detailsbuttonsheet"));
    // No stop of Tab: it shows no focus, and the board keeps the focus where it was.
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(whiteLabel(QStringLiteral("Room Details"), 1.6, true));

    auto *sections = new QHBoxLayout;
    sections->setSpacing(32);
    layout->addLayout(sections, 1);

    auto *general = new QWidget;
    auto *generalLayout = new QVBoxLayout(general);
    generalLayout->setContentsMargins(0, 0, 0, 0);
    // The number, the rent and the beds are figures, never cut; the rest are names.
    using Kind = ElidedLabel::Kind;
    // The order here is the order on screen and also that of generalLines().
    const std::tuple<QString, QString, Kind> fields[] = {
        {QStringLiteral("Room Number: "), textOrNull(room_.number), Kind::Figure},
        {QStringLiteral("Type: "), textOrNull(room_.type), Kind::Name},
        {QStringLiteral("Rent: "), textOrNull(room_.rate), Kind::Figure},
        {QStringLiteral("Bed: "), textOrNull(room_.beds), Kind::Figure},
        {QStringLiteral("Situate: "), textOrNull(room_.situate), Kind::Name},
        {QStringLiteral("Facing: "), textOrNull(room_.facing), Kind::Name},
    };
    for (const auto &[caption, text, kind] : fields) {
        QLabel *label = serviceLine(caption, text, kind);
        general_.append(label);
        generalLayout->addWidget(label);
    }
    generalLayout->addStretch(1);
    sections->addWidget(section(QStringLiteral("General Info"), general), 1);

    // A long list scrolls inside its section.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    styleScrollBars(scroll);
    auto *list = new QWidget;
    facilities_ = new QVBoxLayout(list);
    facilities_->setContentsMargins(0, 0, 0, 0);
    // The stretch stays the last item and keeps a short list at the top; refresh() inserts the
    // labels before it.
    facilities_->addStretch(1);
    scroll->setWidget(list);
    // QScrollArea::setWidget() switches the widget's background filling on, so it can be switched
    // off only afterwards. With both off, the card's own colour shows through.
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    auto *listPage = new QWidget;
    auto *listPageLayout = new QVBoxLayout(listPage);
    listPageLayout->setContentsMargins(0, 0, 0, 0);
    leftOut_ = new LeftOutLine;
    listPageLayout->addWidget(leftOut_);
    listPageLayout->addWidget(scroll, 1);
    facilityStack_ = new QStackedWidget;
    // The list page has to be index 0, since refresh() fetches it by that number.
    facilityStack_->addWidget(listPage);
    failure_ = new LoadFailure(QStringLiteral("The facilities could not be loaded."));
    facilityStack_->addWidget(failure_);
    connect(failure_, &LoadFailure::reloadClicked, this, &Detailsbuttonsheet::loadFacilities);
    sections->addWidget(section(QStringLiteral("Facilities"), facilityStack_), 1);

    QLabel *noData = whiteLabel(QStringLiteral("No data"));
    noData->setAlignment(Qt::AlignCenter);
    sections->addWidget(section(QStringLiteral("Availablity"), noData), 1);

    listen(holder_, this, [this] { refresh(); });
    loadFacilities();
    // For a room without an id loadFacilities() returns before its own refresh, so this call sets
    // the first state in that case.
    refresh();
}

void Detailsbuttonsheet::loadFacilities()
{
    // Without an id there is nothing to ask for: the facilities stay empty and no failure is
    // shown.
    if (!room_.id)
        return;
    // Each load takes a ticket, and a reply counts only if its ticket is still the newest. If load
    // 1 fails after load 2 was started, its reply is dropped and cannot put the failure line over
    // the result of load 2.
    const auto load = loads_.take(QStringLiteral("facilities"));
    // Cleared before the request, so the closing refresh() swaps the failure line for the list at
    // once.
    failed_ = false;
    leftOut_->setCount(0); // the list goes until the reply comes, and its count with it
    holder_->singleroomfacility(*room_.id, crud::guarded(this, [this, load](bool ok) {
        if (!loads_.isNewest(load))
            return;
        failed_ = !ok;
        leftOut_->countReply(ok);
        refresh();
    }));
    refresh();
}

QStringList Detailsbuttonsheet::generalLines() const
{
    QStringList lines;
    for (const QLabel *label : general_)
        lines.append(label->text());
    return lines;
}

// The texts as the labels now hold them; refresh() compares against these to see whether anything
// changed.
QStringList Detailsbuttonsheet::facilityLines() const
{
    QStringList lines;
    for (const QLabel *label : facilityLabels_)
        lines.append(label->text());
    return lines;
}

void Detailsbuttonsheet::refresh()
{
    facilityStack_->setCurrentWidget(
        failed_ ? static_cast<QWidget *>(failure_) : facilityStack_->widget(0));
    QList<std::pair<QString, QString>> fields;
    QStringList lines;
    if (room_.id) {
        const QList<roomficility::SingleRoomficility> list = holder_->facilitiesFor(*room_.id);
        for (int i = 0; i < list.size(); ++i) {
            // The caption numbers the entries from 1, so the first facility is shown behind "1: ".
            fields.append({QString::number(i + 1) + QStringLiteral(": "), textOrNull(list.at(i).name)});
            // Must match what the label's text() returns, caption included. Otherwise the
            // comparison below would never find the lists equal, and every notification would
            // rebuild the labels.
            lines.append(fields.back().first + screenText(fields.back().second));
        }
    }
    if (lines == facilityLines())
        return;
    // A deleted label leaves its layout by itself, but the list would keep dangling pointers, so
    // it is cleared before the new labels are added.
    qDeleteAll(facilityLabels_);
    facilityLabels_.clear();
    for (const auto &[caption, text] : std::as_const(fields)) {
        QLabel *label = serviceLine(caption, text);
        facilityLabels_.append(label);
        // The position is just before the closing stretch: with the stretch alone the count is 1
        // and the first label goes to 0, then the count is 2 and the next goes to 1.
        facilities_->insertWidget(facilities_->count() - 1, label);
    }
}

void Detailsbuttonsheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Whoever shows the card has to act on the signal. Other keys take the default route,
        // which can pass them on to the parent.
        Q_EMIT dismissed();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Detailsbuttonsheet::paintEvent(QPaintEvent *)
{
    // A card raised over the board: rounded at the top, a shade darker than the fields.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme::card.darker(115));
    const QRectF r = rect();
    // The shape reaches 16 pixels below the widget, as much as the corner radius, so the lower
    // corners are clipped and the bottom edge looks straight. At a height of 300 it is drawn 316
    // high, and its lower curves fall between 300 and 316.
    painter.drawRoundedRect(r.adjusted(0, 0, 0, 16), 16, 16);
}
