/*
 * Runs the six-page hotel sign-up. The form fields fill one set of entries, which starts from the
 * sign-up box and is written back whenever a page passes its check. forward() validates and saves
 * the page on show before moving on; submit() does the same on the last page and then hands the
 * entries to FormDataProvider. That holder keeps the lists, ticked services, logo file and terms
 * consent, and its changes come back through refresh(). The entries must be restored before the
 * pages are built, and the pages built before the holder is listened to.
 */
#include "shell/registationpage.h"

#include "core/boxstore.h"
#include "core/console.h"
#include "core/registry.h"
#include "shell/formdataprovider.h"
#include "shell/passwordeye.h"
#include "ui/buttonlook.h"
#include "ui/dropdowntextfrom.h"
#include "ui/enterkey.h"
#include "ui/focusring.h"
#include "ui/form.h"
#include "ui/icons.h"
#include "ui/imageloader.h"
#include "ui/leftoutline.h"
#include "ui/loadfailure.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagefocus.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"
#include "ui/theme.h"
#include "ui/tickbox.h"
#include "ui/validators.h"

#include "settings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEasingCurve>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr auto boxName = "registationdata";
// One duration in milliseconds for every move, however much of a page is left to cover when a new
// move interrupts an old one.
constexpr int pageChangeMs = 400;
constexpr char32_t arrowLeft = 0xF060;
constexpr char32_t arrowRight = 0xF061;
constexpr char32_t pencil = 0xF303;

// The eight choice groups of the third page, in the order of their box keys.
struct ChoiceGroup {
    // Each group has exactly two options, and the first is the one preset when the wizard opens.
    // The option text is more than a label: it is also the value kept in the entries, stored in
    // the box and sent, so rewording an option changes the data too.
    const char *caption;
    const char *options[2];
    const char *boxKey;
    bool accent; // the chosen button in the accent colour rather than the primary one
};
// The position in this table is the group's identity: entries_.choices uses the same index, and
// sendRegistation() reads indexes 0 to 7 by number. Moving a row means changing that mapping as
// well, or one group's answer goes out as another's.
constexpr ChoiceGroup choiceGroups[8] = {
    {"Minimum stay", {"1 night", "More Then 1 nigth"}, "minimumstayselect", false},
    {"Security", {"None", "On Site"}, "securityselect", true},
    {"On site staff", {"Yes", "No"}, "onsitestaffselect", false},
    {"Housekeeping", {"Included in room rate", "Additional Fee"}, "housekeepingselect", false},
    {"Housekeeping frequency", {"Daily", "Weekly"}, "housekeepingfrequencyselect", false},
    {"Front desk", {"24-hour staffing", "Limited staffing"}, "frontdeskselect", false},
    {"Extra People", {"Extra Charge", "No Charge"}, "extraPeopleselect", true},
    {"Cancellation", {"Strict", "Easy"}, "cancellationselect", false},
};

// Built once, on the first call, and shared afterwards. The first entry is the one the property
// page preselects, so the order decides the default rating.
const QStringList &starRatings()
{
    static const QStringList ratings = {QStringLiteral("5 star"), QStringLiteral("4 star"),
        QStringLiteral("3 star"), QStringLiteral("2 star"), QStringLiteral("1 star")};
    return ratings;
}

// Ease-in: slow at the start, quick at the end (the cubic 0.42, 0, 1, 1).
QEasingCurve easeIn()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The curve starts at (0, 0) by itself; the three points are the two control points and the
    // end. A QEasingCurve spline has to end at (1, 1), or the animation would not arrive at its
    // end value.
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(1.0, 1.0), QPointF(1.0, 1.0));
    return curve;
}

// A pixelSize of 0 leaves the default font size alone. Plain text format is set so that no caption
// is ever taken for markup.
QLabel *whiteLabel(const QString &text, int pixelSize = 0, bool bold = false)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    if (bold)
        font.setWeight(QFont::Bold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

// Cells that share a row share its width equally.
QHBoxLayout *row(std::initializer_list<QWidget *> cells)
{
    // The layout has no parent yet. The caller hands it to a column with addLayout(), which takes
    // it over, and the cells become children of the page that column belongs to.
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget *cell : cells)
        layout->addWidget(cell, 1);
    return layout;
}

// A slim scroll bar that suits the dark pages. (Styled on the bar alone: a style sheet on the
// scroll area would reach the fields inside it.)
void styleScrollBar(QScrollBar *bar)
{
    bar->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }"
        "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 70); border-radius: 4px; "
        "min-height: 24px; }"
        "QScrollBar::handle:vertical:hover { background: rgba(255, 255, 255, 110); }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
}

// A page that scrolls vertically; its content stands on the wizard's background.
QScrollArea *scrollingPage(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the view, so its rows share the width on hand; with the
    // horizontal bar switched off, only the height can scroll.
    scroll->setWidgetResizable(true);
    // No Tab stop of its own (it shows no focus): Tab goes to the widgets in it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    styleScrollBar(scroll->verticalScrollBar());
    scroll->setWidget(content);
    // (setWidget turns the background filling on.)
    content->setAutoFillBackground(false);
    return scroll;
}

// A white arrow on a circular #323645 disc.
QToolButton *arrowButton(char32_t glyph, const QString &name)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setAccessibleName(name);
    button->setFixedSize(40, 40);
    button->setIcon(Icons::icon(glyph, theme::text, 18));
    button->setIconSize(QSize(18, 18));
    // The program's button look: the focus ring shows on the arrow Tab stands on.
    buttonlook::Look look = buttonlook::filled();
    // Half of the 40-pixel side, which turns the square button into a disc.
    look.radius = 20;
    look.padding = QStringLiteral("0");
    buttonlook::apply(button, look);
    return button;
}

// Keeps one name per record, in the order of the records, so a position in the result is also the
// position in the source list.
template <class Record> QStringList itemNames(const QList<Record> &records)
{
    QStringList names;
    names.reserve(records.size());
    for (const Record &r : records)
        names.append(itemNameText(r));
    return names;
}

// The places a drop-down offers: a record without a name is offered, and so picked, as "null";
// a record without an id cannot be asked about, and is not offered.
template <class Record> DropdownEntries placeEntries(const QList<Record> &records)
{
    return dropdownEntries(
        records, [](const Record &r) { return std::optional<QString>(itemNameText(r)); });
}

// A drop-down of the place cascade: a pick asks for the lists below the place picked; on save
// the id of the place it names is stored (an earlier id stays when it names none).
template <class Record>
DropdownTextFrom *placeField(const QString &label, const QString &hint,
    std::function<const QList<Record> &()> list, std::function<void(const QList<qint64> &)> pick,
    std::optional<QString> *target)
{
    DropdownTextFrom::Options options;
    options.name = label;
    options.hinttext = hint;
    // The list is read once here for the first options; later changes of the holder's lists reach
    // the field through setEntries() in refresh().
    const DropdownEntries entries = placeEntries(list());
    options.items = entries.items;
    options.itemIds = entries.ids;
    options.validator = requiredChoiceValidator;
    // The field is made first, without callbacks, because both callbacks capture the field pointer
    // to ask it for its current id. They are then put in with setOptions() below.
    auto *field = new DropdownTextFrom(options);
    // The lowest level of the cascade passes no pick function and so gets no change handler, as
    // there is nothing below it to load.
    if (pick) {
        options.onChanged = [field, pick](const std::optional<QString> &) {
            const std::optional<QString> id = field->currentId();
            // A pick goes out as a list of one id, for example {7}; a choice that names no id goes
            // out as an empty list. The holder is told in both cases, so a change of the upper
            // place is never passed over in silence.
            pick(id ? QList<qint64> {id->toLongLong()} : QList<qint64> {});
        };
    }
    options.onSaved = [field, target](const std::optional<QString> &) {
        // The callback's text is ignored, since two places may share a name; the id of the current
        // choice is what is stored.
        if (const std::optional<QString> id = field->currentId())
            *target = id;
    };
    field->setOptions(options);
    return field;
}

// The wizard's terms: fixed text, shown without loading anything from outside (no pictures,
// no style sheets, no links followed).
QString termsHtml()
{
    // The contact texts go into HTML, so characters such as "<" and "&" must be escaped, or they
    // would be read as markup.
    const QString phone = QString::fromUtf8(settings::supportPhone).toHtmlEscaped();
    const QString email = QString::fromUtf8(settings::supportEmail).toHtmlEscaped();
    // Both placeholders are filled by a single arg(phone, email) call, which does not look for
    // markers inside the inserted texts: a "%2" in the phone text would stay as it is. Any further
    // "%1" or "%2" written into these terms would be replaced as well.
    return QStringLiteral(R"(
<h3>1. Scope of application</h3>
<p>These terms govern every use of the Brinmoor hotel management system by a hotel that signs up
for an account, by the staff the hotel admits to it, and by anyone acting on the hotel's behalf.
Terms of the hotel that differ from these apply only where Brinmoor has agreed to them in
writing.</p>
<h3>2. General use of the hotel management system</h3>
<p><b>Content of hotel descriptions.</b> The hotel alone is responsible for the descriptions,
pictures, house rules and services it publishes through the system. They must be true, complete
and kept up to date, and they must not infringe the rights of others.</p>
<p><b>Prices and taxes.</b> Room rates, charges for services and discounts are set by the hotel.
Unless stated otherwise they include the taxes and fees that apply at the hotel's location. The
hotel keeps its rates in the system in line with the rates it actually charges.</p>
<p><b>Late check-out.</b> A check-out after the time set in the hotel's house rules may be charged
as the hotel's rules provide. The system records such charges as the hotel enters them.</p>
<p><b>Obvious errors.</b> Obvious errors in descriptions, rates or availability, including typing
and calculation mistakes, are not binding on the hotel or on Brinmoor.</p>
<h3>3. Registration</h3>
<p>A hotel signs up by completing the registration form and agreeing to these terms. Every
registration is reviewed before the account is activated; the review usually takes a few hours.
The details given must be correct and complete, and the hotel keeps its access data secret. For
questions about a registration, call %1 or write to %2.</p>
<h3>4. Automatic sign-in</h3>
<p>The system may keep a user signed in on the computer where the user signed in until the user
signs out or the sign-in expires. The hotel makes sure that only its authorised staff can use such
a computer, and signs out on shared computers.</p>
<h3>5. Accommodation contract and payment</h3>
<p>The accommodation contract is made between the hotel and its guest; Brinmoor is not a party to
it. The hotel records bookings, payments and check-outs in the system and remains responsible for
invoicing its guests and for the payments it receives in cash, by bank or by mobile money.</p>
<p><b>Booking.</b> A booking is confirmed when the hotel records it. The hotel informs its guests of
the rate, the services included and the applicable house rules before the booking is
confirmed.</p>
<p><b>Cancellation.</b> Cancellations are handled according to the cancellation policy the hotel
has chosen in its profile. Fees for a late cancellation or a no-show are the hotel's to set within
the law that applies.</p>
<h3>6. Liability</h3>
<p>Brinmoor provides the system with due care but does not guarantee that it is available without
interruption. Brinmoor is liable only for damage caused intentionally or by gross negligence, and
for injury to life, body or health. The hotel is liable for the content it publishes and for the
use of its account.</p>
<h3>7. Intellectual property</h3>
<p>The system, its software, design and texts belong to Brinmoor or its licensors. The hotel
receives a non-transferable right to use the system for running its own hotel for as long as its
account is active. Content the hotel uploads remains the hotel's; the hotel grants Brinmoor the
rights needed to store and show it within the system.</p>
<h3>8. Governing law and place of jurisdiction</h3>
<p>These terms are governed by the law of the country in which Brinmoor has its registered office.
Where the law allows, the courts at that office have jurisdiction over all disputes arising from
the use of the system.</p>
<h3>9. Miscellaneous</h3>
<p>The system is run by the Brinmoor team. These terms are available in English; where a
translation is provided, the English version prevails. Should a provision of these terms be
invalid, the validity of the remaining provisions is not affected.</p>
)")
        .arg(phone, email);
}

} // namespace

// ---- Widgets of the wizard -------------------------------------------------------------------

// The page view: the six pages side by side, one page wide, moved by an animated offset. Only the
// pages that overlap the view are shown, so at rest the form sees the fields of one page only.
class SignupPageView : public QWidget {
public:
    // The page view has two numbers to keep apart: position_ is where the view stands now,
    // possibly between pages, and target_ is the index it is heading for. Both start at 0, so the
    // first page added is on show without any move.
    explicit SignupPageView(QWidget *parent = nullptr)
        : QWidget(parent)
        , animation_(new QVariantAnimation(this))
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        animation_->setDuration(pageChangeMs);
        animation_->setEasingCurve(easeIn());
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            position_ = value.toReal();
            placePages();
        });
        // Snapping to target_ removes any rounding left from the interpolation, so that the
        // neighbours lie a full page away and get hidden.
        connect(animation_, &QVariantAnimation::finished, this, [this] {
            position_ = target_;
            placePages();
        });
    }

    void addPage(QWidget *page)
    {
        // The view becomes the page's parent and places it by hand; no layout is involved. A
        // reparented widget is hidden, and placePages() shows it again if it is the current one.
        page->setParent(this);
        pages_.append(page);
        placePages();
    }

    void animateTo(int index)
    {
        target_ = index;
        // A move still running is dropped where it stands. position_ keeps its last value, so the
        // new move starts from there and the pages do not jump.
        animation_->stop();
        // The page moved to shows from the start of the move.
        placePages();
        // qFuzzyCompare compares relative to the size of its operands and is of no use near zero,
        // so both sides are raised by 1: at rest on page 0 it compares 1.0 with 1.0 and no
        // animation starts.
        if (qFuzzyCompare(position_ + 1.0, qreal(index) + 1.0))
            return;
        animation_->setStartValue(position_);
        // The index is converted to qreal because QVariantAnimation needs start and end values of
        // the same type to interpolate between them.
        animation_->setEndValue(qreal(index));
        animation_->start();
    }

    bool isAnimating() const { return animation_->state() == QAbstractAnimation::Running; }

protected:
    // Offsets are multiples of the width, so every change of size has to place all pages again,
    // also in the middle of a move.
    void resizeEvent(QResizeEvent *) override { placePages(); }

private:
    void placePages()
    {
        const int w = width();
        for (int i = 0; i < pages_.size(); ++i) {
            // Offsets count in page widths from the view. At position 1.25 and a width of 400,
            // page 1 lies at x = -100 and page 2 at x = 300, and both show; page 0 (-1.25) and
            // page 3 (1.75) are hidden. At rest the neighbours are at exactly 1.0 and so hidden as
            // well.
            const qreal offset = i - position_;
            pages_[i]->setGeometry(qRound(offset * w), 0, w, height());
            // The page moved to counts as shown from the start of the move.
            pages_[i]->setVisible(i == target_ || qAbs(offset) < 1.0);
        }
    }

    QVariantAnimation *animation_;
    QList<QWidget *> pages_;
    qreal position_ = 0;
    int target_ = 0;
};

// The logo: a circle of 200 by 200 on #323645, filled by the picked picture (or the default one),
// with the round pencil button over its lower right corner.
class SignupLogoPicture : public QWidget {
public:
    explicit SignupLogoPicture(QWidget *parent = nullptr)
        : QWidget(parent)
        , button_(new QToolButton(this))
    {
        setFixedSize(200, 200);
        button_->setObjectName(QStringLiteral("logoButton"));
        button_->setAccessibleName(QStringLiteral("Choose logo"));
        button_->setToolTip(QStringLiteral("Choose logo"));
        button_->setIcon(Icons::icon(pencil, theme::text, 20));
        button_->setIconSize(QSize(20, 20));
        // The program's button look: the step opens on the pencil, and its ring shows it, so
        // that Return there is seen to open the file chooser.
        buttonlook::Look look = buttonlook::filled();
        look.radius = 25;
        look.padding = QStringLiteral("0");
        buttonlook::apply(button_, look);
        // 10 in from the right and bottom edges of the picture.
        button_->setGeometry(200 - 10 - 50, 200 - 10 - 50, 50, 50);
        // Forced, because path_ is still empty and equals the empty path passed here; without the
        // force the default picture would never be loaded.
        setFile(std::nullopt, true);
    }

    QToolButton *button() const { return button_; }

    // Shows the picture at `path`, or the default picture while none is picked.
    void setFile(const std::optional<QString> &path, bool force = false)
    {
        // refresh() calls this on every change of the holder, whatever changed, so an unchanged
        // path returns before any file is opened and decoded.
        if (!force && path == path_)
            return;
        path_ = path;
        QImageReader reader(path ? *path : QStringLiteral(":/images/profilepic.jpg"));
        // Applies the orientation stored in the picture, so that a photo taken sideways stands
        // upright.
        reader.setAutoTransform(true);
        // Decode no more than the circle needs, however large the file.
        const QSize full = reader.size();
        // A format may not tell its size before decoding; then the picture is read in full and
        // only fitted afterwards. Otherwise it is scaled to cover the circle: 4000 by 2000 is
        // decoded as 400 by 200. The target is square, so the result still covers it if the
        // orientation step then turns it by 90 degrees.
        if (full.isValid())
            reader.setScaledSize(full.scaled(size(), Qt::KeepAspectRatioByExpanding));
        const QImage image = reader.read();
        // A file that cannot be read as a picture shows the error picture instead of leaving the
        // old one in place. A readable one is fitted to the square, in the mode that covers it.
        picture_ = image.isNull() ? errorImage(size())
                                  : fitImage(image, size(), NetworkImage::Fit::Cover);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        // The disc is filled before the picture is drawn, so the card colour shows through
        // wherever the picture is transparent. The clip then cuts the square pixmap to the circle.
        p.fillPath(circle, theme::card);
        p.setClipPath(circle);
        p.drawPixmap(rect(), picture_);
    }

private:
    QToolButton *button_;
    std::optional<QString> path_;
    QPixmap picture_;
};

namespace {

// A check box drawn in the wizard's colours: a white box with a tick in the primary colour when
// ticked, a light outline otherwise; its text white, or half-transparent white while unticked
// when `dimUnticked`; a light halo under the mouse. Its focus is the program's check box ring
// (TickBox).
class WizardTickBox : public TickBox {
public:
    WizardTickBox(const QString &text, bool dimUnticked, QWidget *parent = nullptr)
        : TickBox(text, parent)
        , dimUnticked_(dimUnticked)
    {
    }

    // The width is the box with room for the ring on both sides, the gap, the text on one line and
    // 4 pixels to spare. The height is whichever is larger, the ringed box or the text with 8
    // pixels around it.
    QSize sizeHint() const override
    {
        const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
        return {boxSize + 2 * ringGap + gap + text.width() + 4,
            qMax(boxSize + 2 * ringGap, text.height() + 8)};
    }
    // Only the box itself is claimed as the minimum. A narrow grid cell can therefore squeeze the
    // text, which paintBox() wraps, and a long service name does not force the column wider.
    QSize minimumSizeHint() const override
    {
        return {boxSize + 2 * ringGap, boxSize + 2 * ringGap};
    }

    QRectF boxRect() const override
    {
        // Centred vertically at any height: in a cell 40 high the 18-pixel box starts at 11.
        // paintBox() draws from this same rectangle, so the two cannot disagree.
        return {qreal(ringGap), (height() - boxSize) / 2.0, qreal(boxSize), qreal(boxSize)};
    }

protected:
    void paintBox(QPainter *painter) override
    {
        QPainter &p = *painter;
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = boxRect();
        if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRoundedRect(box, 2, 2);
            QPainterPath tick;
            // Measured from the box's top left corner, the tick runs from (4, 9) down to (7.5,
            // 13.5) and up to (14.5, 4.5), so it stays inside the 18-pixel box even with its
            // 2.5-pixel pen.
            tick.moveTo(box.left() + 4, box.center().y());
            tick.lineTo(box.left() + 7.5, box.bottom() - 4.5);
            tick.lineTo(box.right() - 3.5, box.top() + 4.5);
            p.setPen(QPen(theme::primary, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        } else {
            p.setPen(QPen(QColor(255, 255, 255, 180), 2));
            p.setBrush(Qt::NoBrush);
            // The pen is 2 wide and centred on the line, so moving the line in by 1 on each side
            // keeps the outline within the box.
            p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
        }
        if (underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 30));
            // The radius is 16.2, which makes the halo reach 7.2 pixels beyond the box on each
            // side. It is drawn after the box and nearly transparent, so the tick stays visible.
            p.drawEllipse(box.center(), boxSize * 0.9, boxSize * 0.9);
        }
        QColor color = Qt::white;
        if (dimUnticked_ && !isChecked())
            color.setAlphaF(0.5);
        p.setPen(color);
        // The text takes whatever width is left to the right of the box and the gap, over the full
        // height, and is centred there, so wrapped lines stay level with the box.
        const QRect textRect(int(box.right()) + gap, 0, width() - int(box.right()) - gap, height());
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text());
    }

private:
    static constexpr int boxSize = 18;
    static constexpr int gap = 10;
    bool dimUnticked_;
};

// The services grid: three columns of cells 2.7 times as wide as high.
class ServicesGrid : public QWidget {
public:
    using QWidget::QWidget;
    // Set by buildServicesPage() after the grid exists. Resizes that come before that are ignored
    // by the check in resizeEvent().
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (onResize)
            onResize();
    }
};

// Terms that never reach outside: nothing is loaded for them (pictures, style sheets) and links
// are not followed. While the terms hold the focus (the arrows scroll them) the frame around them
// shows the program's focus ring.
class TermsView : public QTextBrowser {
public:
    explicit TermsView(QWidget *parent = nullptr)
        : QTextBrowser(parent)
    {
        // A click on a link leaves the terms where they are, since with this off the browser does
        // not go to the link's target by itself.
        setOpenLinks(false);
        setOpenExternalLinks(false);
        setSearchPaths({});
    }

    // Every request of the document for a picture or style sheet ends here with an empty answer,
    // whatever its type or address.
    QVariant loadResource(int, const QUrl &) override { return {}; }

protected:
    // The ring is painted by the parent frame, and a frame gets no focus event when its child
    // does. It has to be asked to repaint here and again when the focus leaves, or the ring would
    // appear late or stay behind.
    void focusInEvent(QFocusEvent *event) override
    {
        QTextBrowser::focusInEvent(event);
        if (parentWidget())
            parentWidget()->update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QTextBrowser::focusOutEvent(event);
        if (parentWidget())
            parentWidget()->update();
    }
};

// The frame around the terms: the ring is drawn on it, around the text and its scroll bar, so
// that the text scrolls under no mark. (Drawn on the text's own viewport, the ring would be
// scrolled along with the text.)
class TermsFrame : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The frame's own border comes first, so the ring lies over it.
        QFrame::paintEvent(event);
        const QWidget *focus = QApplication::focusWidget();
        // The ring also shows for a focused widget deeper inside the frame, not just for the text
        // itself; with the focus anywhere else the frame stays plain.
        if (!focus || !isAncestorOf(focus))
            return;
        QPainter p(this);
        focusring::paint(&p, rect(), 5);
    }
};

} // namespace

// ---- The wizard ------------------------------------------------------------------------------

RegistationPage::RegistationPage(QWidget *parent)
    : QWidget(parent)
    , formData_(Registry::instance().get<FormDataProvider>())
{
    setObjectName(QStringLiteral("RegistationPage"));
    // The first options are put in before anything else, so every group has an answer even if its
    // page is never touched. restoreFromBox() does not read the groups, so these defaults stand at
    // every opening.
    for (int g = 0; g < 8; ++g)
        entries_.choices[g] = QString::fromLatin1(choiceGroups[g].options[0]);
    restoreFromBox();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 0, 0, 0);
    outer->setSpacing(0);
    outer->addStretch(1);

    QLabel *heading = whiteLabel(QStringLiteral("Create Free Account."), 35, true);
    heading->setObjectName(QStringLiteral("heading"));
    outer->addWidget(heading, 0, Qt::AlignLeft);

    auto *linkRow = new QHBoxLayout;
    linkRow->setContentsMargins(0, 6, 0, 10);
    linkRow->setSpacing(6);
    auto *member = new QLabel(QStringLiteral("Already A Member?"));
    member->setTextFormat(Qt::PlainText);
    member->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 128);"));
    linkRow->addWidget(member);
    logIn_ = new QPushButton(QStringLiteral("Log In"));
    logIn_->setObjectName(QStringLiteral("logInLink"));
    logIn_->setFlat(true);
    logIn_->setCursor(Qt::PointingHandCursor);
    logIn_->setStyleSheet(QStringLiteral(
        "QPushButton { color: %1; border: none; background: transparent; padding: 0; "
        "text-align: left; }")
                              .arg(theme::primary.name()));
    // Leaves the wizard without checking or saving the page on show; what earlier pages wrote to
    // the box stays there.
    connect(logIn_, &QPushButton::clicked, this, [this] {
        redirectpage(PageDescriptor {QStringLiteral("HotelLoginPage"), {}});
    });
    linkRow->addWidget(logIn_);
    linkRow->addStretch(1);
    outer->addLayout(linkRow);

    // Three panes share this area, one at a time: spinner, load failure and form. refresh()
    // chooses among them, and placeWizardArea() gives the area its size.
    area_ = new QWidget;
    area_->setObjectName(QStringLiteral("wizardArea"));
    areaStack_ = new QStackedLayout(area_);
    areaStack_->setContentsMargins(0, 0, 0, 0);

    spinnerPane_ = new QWidget;
    auto *spinnerLayout = new QVBoxLayout(spinnerPane_);
    Spinner *spinner = Spinner::colourCycling(5);
    spinner->setObjectName(QStringLiteral("wizardSpinner"));
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    areaStack_->addWidget(spinnerPane_);

    failurePane_ = buildLoadFailure();
    areaStack_->addWidget(failurePane_);

    form_ = new Form;
    auto *formLayout = new QVBoxLayout(form_);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);
    // The records and places the wizard's lists left out, told with the pages that offer them.
    leftOut_ = new LeftOutLine;
    formLayout->addWidget(leftOut_);
    view_ = new SignupPageView;
    // The order here is the order of the steps: pageIndex_ indexes this array, and the last entry
    // is the one that offers "Submit".
    pages_ = {buildAccountPage(), buildBusinessPage(), buildPropertyPage(), buildServicesPage(),
        buildLogoPage(), buildTermsPage()};
    for (QWidget *page : pages_)
        view_->addPage(page);
    formLayout->addWidget(view_, 1);
    formLayout->addSpacing(10);
    formLayout->addWidget(buildNavigation());
    areaStack_->addWidget(form_);

    outer->addWidget(area_, 0, Qt::AlignLeft);
    outer->addStretch(1);

    // Comes after all widgets are built, because refresh() touches the drop-downs, services, logo,
    // terms box and navigation. It also comes before the calls below, so changes they announce are
    // not missed.
    listen(formData_, this, [this] { refresh(); });
    // Services ticked in an earlier opening are not carried over unseen.
    formData_->resetselectedservices();
    formData_->hoteltype();
    // Called directly as well, so the area shows the holder's present state even if nothing was
    // announced.
    refresh();
    // The area's size is fixed by hand, so it needs one before the first resize event arrives.
    placeWizardArea();
}

RegistationPage::~RegistationPage() = default;

// Builds the first step. Most of its fields start from the restored entries; the type and role
// choices are only kept when the page is saved, while typed texts are also kept on every change.
QWidget *RegistationPage::buildAccountPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("accountPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    DropdownTextFrom::Options type;
    type.name = QStringLiteral("Hotel type");
    type.hinttext = QStringLiteral("Hotel");
    // May still be empty while the lists load; refresh() fills in the names later.
    type.items = formData_->hotelTypeNames();
    type.onSaved = [this](const std::optional<QString> &choice) { entries_.type = choice; };
    type.selectedItem = entries_.type;
    type.validator = requiredChoiceValidator;
    hotelType_ = new DropdownTextFrom(type);

    TextFromPage::Options username;
    username.name = QStringLiteral("Username");
    username.hinttext = QStringLiteral("Username");
    username.validator = requiredTextValidator;
    username.initialValue = entries_.username.value_or(QString());
    // Saving on each change keeps a half-filled page in entries_ when the user goes back, although
    // the box is written only after a page has passed.
    username.onSaved = username.onChanged = [this](const QString &t) { entries_.username = t; };
    column->addLayout(row({hotelType_, new TextFromPage(username)}));

    TextFromPage::Options email;
    email.name = QStringLiteral("Your Email");
    email.hinttext = QStringLiteral("Email");
    email.keyboardType = KeyboardType::Email;
    email.validator = requiredTextValidator;
    email.initialValue = entries_.email.value_or(QString());
    email.onSaved = email.onChanged = [this](const QString &t) { entries_.email = t; };
    column->addLayout(row({new TextFromPage(email)}));

    // The passwords start empty every time and are kept by the page only.
    TextFromPage::Options password;
    password.name = QStringLiteral("Your Password");
    password.hinttext = QStringLiteral("Password");
    password.validator = requiredTextValidator;
    // The retyped field's check reads entries_.password, and validation runs before anything is
    // saved, so the password must already be kept while it is typed.
    password.onSaved = password.onChanged = [this](const QString &t) { entries_.password = t; };
    password.obscureText = true;
    // The handler reads passwordHidden_ when the eye is tapped rather than when the icon is made,
    // so it always flips the present state.
    password.suffixIcon = passwordEyeIcon(
        true, [this] { setPasswordHidden(password_, &passwordHidden_, !passwordHidden_); });
    password_ = new TextFromPage(password);

    TextFromPage::Options retyped;
    retyped.name = QStringLiteral("Retype Your Password");
    retyped.hinttext = QStringLiteral("Retype Your Password");
    // Only a text equal to the password as typed now passes.
    retyped.validator = [this](const QString &text) -> std::optional<QString> {
        if (text.isEmpty() || !entries_.password || text != *entries_.password)
            return QString(QLatin1String(""));
        return std::nullopt;
    };
    retyped.onSaved = retyped.onChanged = [this](const QString &t) { entries_.retyped = t; };
    retyped.obscureText = true;
    retyped.suffixIcon
        = passwordEyeIcon(true, [this] { setPasswordHidden(retyped_, &retypedHidden_, !retypedHidden_); });
    retyped_ = new TextFromPage(retyped);
    column->addLayout(row({password_, retyped_}));

    DropdownTextFrom::Options role;
    role.name = QStringLiteral("What is your role at this business?");
    role.hinttext = QStringLiteral("dvbskjdb");
    role.onSaved = [this](const std::optional<QString> &choice) { entries_.role = choice; };
    role.selectedItem = entries_.role;
    role.validator = requiredChoiceValidator;
    // Made without items: the roles come from the holder, and refresh() sets them.
    role_ = new DropdownTextFrom(role);
    column->addLayout(row({role_}));
    column->addStretch(1);
    return page;
}

QWidget *RegistationPage::buildBusinessPage()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // `target` points into entries_, a member of the page, so it stays valid for as long as the
    // page can save. Without `required` the field gets no validator, as for fax, website and map.
    // With `onChange` each keystroke is kept, otherwise the text is kept only on save, as for the
    // business name.
    const auto text
        = [](const QString &label, const QString &hint, std::optional<QString> *target,
              bool required, bool onChange, KeyboardType keyboard = KeyboardType::Text) {
              TextFromPage::Options o;
              o.name = label;
              o.hinttext = hint;
              o.keyboardType = keyboard;
              if (required)
                  o.validator = requiredTextValidator;
              o.initialValue = target->value_or(QString());
              o.onSaved = [target](const QString &t) { *target = t; };
              // The same handler serves both events, so a text is stored in the same way whether
              // it comes from typing or from saving.
              if (onChange)
                  o.onChanged = o.onSaved;
              return new TextFromPage(o);
          };
    const QString businessName = QStringLiteral("Official business name");
    const QString website = QStringLiteral("Your Website Address");
    const QString zip = QStringLiteral("Zip Code");
    const QString street = QStringLiteral("Street address");
    const QString map = QStringLiteral("Google Map Location");
    column->addLayout(row({text(businessName, businessName, &entries_.name, true, false),
        text(QStringLiteral("Mobile"), QStringLiteral("Mobile"), &entries_.mobile, true, true,
            KeyboardType::Number)}));
    column->addLayout(
        row({text(QStringLiteral("Fax"), QStringLiteral("Fax"), &entries_.fax, false, true),
            text(website, website, &entries_.website, false, true)}));
    column->addLayout(row({text(zip, zip, &entries_.zipcode, true, true, KeyboardType::Number),
        text(street, street, &entries_.roadhouse, true, true)}));
    column->addLayout(row({text(map, map, &entries_.map, false, true)}));

    FormDataProvider *data = formData_;
    // The record type is spelled out because it cannot be deduced from a lambda. The lambdas name
    // a reference as return type for a reason: a plain one would return a copy, and the reference
    // the field's list function hands on would point to a list already gone.
    division_ = placeField<signup::Division>(
        QStringLiteral("Division"), QStringLiteral("Select Division"),
        [data]() -> const QList<signup::Division> & { return data->divisions(); },
        [data](const QList<qint64> &ids) { data->pickdivision(ids); }, &entries_.divisionid);
    district_ = placeField<signup::Distric>(
        QStringLiteral("District"), QStringLiteral("Select District"),
        [data]() -> const QList<signup::Distric> & { return data->districts(); },
        [data](const QList<qint64> &ids) { data->pickdistrict(ids); }, &entries_.districtid);
    // The empty pick function marks the last level: a choice here loads nothing further and only
    // matters on save.
    upozila_ = placeField<signup::Upozila>(
        QStringLiteral("Upozila"), QStringLiteral("Select Upozila"),
        [data]() -> const QList<signup::Upozila> & { return data->upozilas(); }, {},
        &entries_.upozilaid);
    column->addLayout(row({division_, district_, upozila_}));
    column->addStretch(1);

    QScrollArea *page = scrollingPage(content);
    page->setObjectName(QStringLiteral("businessPage"));
    return page;
}

// Builds the third step: numbers, star rating, description and the eight choice groups. The
// numbers are required and are kept only when the page passes; the description may stay empty.
QWidget *RegistationPage::buildPropertyPage()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const auto number
        = [](const QString &label, const QString &hint, std::optional<QString> *target) {
              TextFromPage::Options o;
              o.name = label;
              o.hinttext = hint;
              o.keyboardType = KeyboardType::Number;
              o.validator = requiredTextValidator;
              o.initialValue = target->value_or(QString());
              o.onSaved = [target](const QString &t) { *target = t; };
              return new TextFromPage(o);
          };
    const QString rooms = QStringLiteral("Total number of rooms & suites ");
    column->addLayout(row({number(rooms, rooms, &entries_.room)}));
    // The two ends of the price range stand side by side. The caption on the first covers both, so
    // the second has an empty one and relies on its hint.
    column->addLayout(row({number(QStringLiteral("Price range (per night)"), QStringLiteral("min"),
                               &entries_.minRate),
        number(QString(), QStringLiteral("Max"), &entries_.maxRate)}));

    DropdownTextFrom::Options star;
    star.name = QStringLiteral("Hotel type");
    star.hinttext = QStringLiteral("Hotel type");
    star.items = starRatings();
    star.onSaved = star.onChanged = [this](const std::optional<QString> &c) { entries_.star = c; };
    // The rating always starts at the first entry, "5 star", so the field is never empty.
    // entries_.star itself gets its value from a pick or from the save when the page passes.
    star.selectedItem = starRatings().first();
    star.validator = requiredChoiceValidator;
    const QString floors = QStringLiteral("Total floor");
    column->addLayout(row({number(floors, floors, &entries_.floor), new DropdownTextFrom(star)}));

    TextFromPage::Options about;
    about.name = QStringLiteral("Description of your accommodation");
    about.hinttext = about.name;
    about.initialValue = entries_.about.value_or(QString());
    about.onSaved = [this](const QString &t) { entries_.about = t; };
    column->addLayout(row({new TextFromPage(about)}));

    // Four rows of two choice groups, in two aligned columns. A pick is kept at once; the groups
    // show what the page holds, which is each group's first option when the wizard opens.
    auto *groups = new QGridLayout;
    groups->setContentsMargins(10, 8, 10, 4);
    groups->setHorizontalSpacing(20);
    groups->setVerticalSpacing(10);
    groups->setColumnStretch(0, 1);
    groups->setColumnStretch(1, 1);
    for (int g = 0; g < 8; ++g) {
        const ChoiceGroup &group = choiceGroups[g];
        auto *cell = new QVBoxLayout;
        cell->setSpacing(6);
        cell->addWidget(whiteLabel(QString::fromLatin1(group.caption), 0, true));
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(6);
        // The group keeps one button checked at a time. It is a child of the page's content and
        // goes with it; the buttons themselves belong to the layout's widget.
        auto *exclusive = new QButtonGroup(content);
        // Two groups, security and extra people, mark the chosen button in the accent colour; the
        // others use the primary one.
        const QColor chosen = group.accent ? theme::spinnerStart : theme::primary;
        for (const char *option : group.options) {
            auto *button = new QPushButton(QString::fromLatin1(option));
            button->setCheckable(true);
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(
                QStringLiteral("QPushButton { color: white; font-size: 12px; background: %1; "
                               "border: none; border-radius: 4px; padding: 6px 10px; }"
                               "QPushButton:checked { background: %2; }")
                    .arg(theme::card.name(), chosen.name()));
            // Compared by text, so the value in entries_.choices has to be one of the two options,
            // or the group would open with neither button checked.
            button->setChecked(button->text() == entries_.choices[g]);
            exclusive->addButton(button);
            // Connected to clicked, which setChecked() does not emit, so setting up the buttons
            // does not write to the entries.
            connect(button, &QPushButton::clicked, this,
                [this, g, button] { entries_.choices[g] = button->text(); });
            buttons->addWidget(button);
            // Appended group by group, which lets choiceValues() report the answers in the order
            // of the table.
            choiceButtons_.append(button);
        }
        buttons->addStretch(1);
        cell->addLayout(buttons);
        // Fills the grid row by row: group 5, "Front desk", lands in row 2, column 1.
        groups->addLayout(cell, g / 2, g % 2);
    }
    column->addLayout(groups);
    column->addStretch(1);

    QScrollArea *page = scrollingPage(content);
    page->setObjectName(QStringLiteral("propertyPage"));
    return page;
}

QWidget *RegistationPage::buildServicesPage()
{
    auto *grid = new ServicesGrid;
    servicesGrid_ = grid;
    servicesLayout_ = new QGridLayout(grid);
    servicesLayout_->setContentsMargins(6, 4, 6, 0);
    servicesLayout_->setSpacing(6);
    // Keeps a short list of services at the top instead of spreading its rows over the whole page.
    servicesLayout_->setAlignment(Qt::AlignTop);
    for (int c = 0; c < 3; ++c)
        servicesLayout_->setColumnStretch(c, 1);
    grid->onResize = [this] {
        // Cells are 2.7 times as wide as they are high.
        const int width = (servicesGrid_->width() - 2 * servicesLayout_->horizontalSpacing()) / 3;
        const int height = qMax(24, qRound(width / 2.7));
        for (QCheckBox *box : std::as_const(serviceBoxes_))
            box->setFixedHeight(height);
    };
    QScrollArea *page = scrollingPage(grid);
    page->setObjectName(QStringLiteral("servicesPage"));
    return page;
}

QWidget *RegistationPage::buildLogoPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("logoPage"));
    auto *column = new QVBoxLayout(page);
    logo_ = new SignupLogoPicture;
    // The click goes straight to the holder. The picked file is not handed back here; it reaches
    // the picture through logoFile() in refresh().
    connect(
        logo_->button(), &QToolButton::clicked, formData_, &FormDataProvider::registationpicupload);
    column->addStretch(1);
    column->addWidget(logo_, 0, Qt::AlignCenter);
    column->addStretch(1);
    return page;
}

QWidget *RegistationPage::buildTermsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("termsPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    termsFrame_ = new TermsFrame;
    termsFrame_->setObjectName(QStringLiteral("termsFrame"));
    // The selector names this one frame, so the border and background do not spread to the text
    // view and scroll bar inside it.
    termsFrame_->setStyleSheet(QStringLiteral("#termsFrame { border: 1px solid transparent; "
                                              "border-radius: 5px; background: transparent; }"));
    auto *inner = new QVBoxLayout(termsFrame_);
    inner->setContentsMargins(10, 10, 10, 10);
    terms_ = new TermsView;
    terms_->setObjectName(QStringLiteral("terms"));
    terms_->setFrameShape(QFrame::NoFrame);
    terms_->setStyleSheet(
        QStringLiteral("QTextBrowser { background: transparent; color: white; }"));
    terms_->viewport()->setAutoFillBackground(false);
    styleScrollBar(terms_->verticalScrollBar());
    terms_->setHtml(termsHtml());
    inner->addWidget(terms_);
    auto *margin = new QVBoxLayout;
    margin->setContentsMargins(10, 10, 10, 10);
    margin->addWidget(termsFrame_);
    column->addLayout(margin);

    termsBox_ = new WizardTickBox(
        QStringLiteral("I agree to the Brinmoor Terms of Service and Privacy Policy"), false);
    termsBox_->setObjectName(QStringLiteral("termsBox"));
    // Set before the signal is connected, so showing the holder's present consent does not report
    // it back as a new tick.
    termsBox_->setChecked(formData_->termsAccepted());
    connect(termsBox_, &QCheckBox::toggled, formData_, &FormDataProvider::checkbox);
    auto *agree = new QHBoxLayout;
    agree->setContentsMargins(6, 0, 0, 0);
    agree->addWidget(termsBox_);
    agree->addStretch(1);
    column->addLayout(agree);
    column->addStretch(1);
    return page;
}

QWidget *RegistationPage::buildNavigation()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("navigation"));
    bar->setFixedHeight(44);
    auto *layout = new QHBoxLayout(bar);
    // In line with the fields' boxes, which stand 10 in from the sides.
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(0);

    // Back stands at the left, and the stretch pushes the rest to the right. Next, the spinner and
    // "Submit" share that right end, and refreshNavigation() shows one of them at a time.
    back_ = arrowButton(arrowLeft, QStringLiteral("Back"));
    connect(back_, &QAbstractButton::clicked, this, &RegistationPage::back);
    layout->addWidget(back_);
    layout->addStretch(1);

    forward_ = arrowButton(arrowRight, QStringLiteral("Next"));
    connect(forward_, &QAbstractButton::clicked, this, &RegistationPage::forward);
    layout->addWidget(forward_);

    submitSpinner_ = Spinner::colourCycling(4);
    submitSpinner_->setObjectName(QStringLiteral("submitSpinner"));
    submitSpinner_->setDiameter(30);
    layout->addWidget(submitSpinner_);

    submit_ = new QPushButton(QStringLiteral("Submit"));
    submit_->setObjectName(QStringLiteral("submit"));
    submit_->setFixedHeight(40);
    buttonlook::Look submitLook = buttonlook::filled();
    // Adds a greyed look for the disabled state, which the button has until the terms are
    // accepted.
    submitLook.rules = QStringLiteral("QPushButton:disabled { color: rgba(255, 255, 255, 97); "
                                      "background: rgba(255, 255, 255, 31); "
                                      "border-color: rgba(255, 255, 255, 31); }");
    buttonlook::apply(submit_, submitLook);
    connect(submit_, &QPushButton::clicked, this, &RegistationPage::submit);
    layout->addWidget(submit_);
    // Enter in a field moves on as the forward arrow does (it validates the page first), and on
    // the last page presses "Submit".
    new EnterKey(this,
        [this]() -> QAbstractButton * { return pageIndex_ == pageCount - 1 ? submit_ : forward_; });
    return bar;
}

QWidget *RegistationPage::buildLoadFailure()
{
    auto *pane = new LoadFailure(QStringLiteral(
        "The sign-up lists could not be loaded. Please check the connection and try again."));
    pane->setObjectName(QStringLiteral("loadFailure"));
    pane->reloadButton()->setObjectName(QStringLiteral("retry"));
    // Starts the loading again and then refreshes, so the pane reflects the holder's new state at
    // once rather than waiting for the next announced change.
    connect(pane, &LoadFailure::reloadClicked, this, [this] {
        formData_->hoteltype();
        refresh();
    });
    return pane;
}

// Changes the flag, the field and the eye together, so they cannot disagree. `hidden` must point
// to a member of the page, since the new icon's handler keeps the pointer and uses it at the next
// tap.
void RegistationPage::setPasswordHidden(TextFromPage *field, bool *hidden, bool value)
{
    *hidden = value;
    field->setObscureText(value);
    // The icon is replaced as a whole because its picture, its tip and its handler all depend on
    // the state. The new handler calls this method again with the opposite of the flag at that
    // time.
    field->setSuffixIcon(
        passwordEyeIcon(value, [this, field, hidden] { setPasswordHidden(field, hidden, !*hidden); }));
}

// ---- Navigation ------------------------------------------------------------------------------

void RegistationPage::forward()
{
    if (pageIndex_ >= pageCount - 1)
        return;
    // Reports through pageValid_ rather than a return value, and saves the entries and writes the
    // box when the page passes. Every step ahead goes through this check, so a page is reached
    // only after those before it have passed.
    validationchack();
    if (!pageValid_)
        return;
    ++pageIndex_;
    // The passed check belonged to the page just left; the new page has not been checked yet.
    pageValid_ = false;
    pageswap();
}

// Goes back without any check, so a faulty page can be left. Returning means going through
// forward() again, which checks each page on the way once more: from page 4 back to page 2, pages
// 2 and 3 are both checked again.
void RegistationPage::back()
{
    if (pageIndex_ <= 0)
        return;
    --pageIndex_;
    pageswap();
}

void RegistationPage::submit()
{
    // Repeats the conditions under which the button is shown and enabled, so the method holds to
    // them however it is called.
    if (pageIndex_ != pageCount - 1 || !formData_->termsAccepted())
        return;
    // The flag tells validationchack() to send once the page has passed. It is cleared straight
    // after the call, so a later step with the forward arrow only checks and saves.
    submitRequested_ = true;
    validationchack();
    submitRequested_ = false;
}

void RegistationPage::pageswap()
{
    // The move must start first: it makes the new page visible, and only then can one of its
    // fields take the focus.
    view_->animateTo(pageIndex_);
    // Each step opens as a page does, on its first field: the keys that moved it on stood on the
    // step before or on an arrow, and what the owner types next belongs to this step.
    pagefocus::placeOnOpen(pages_[pageIndex_]);
    refreshNavigation();
}

void RegistationPage::redirectpage(const PageDescriptor &page)
{
    redirectOuter(page);
}

void RegistationPage::validationchack()
{
    // Only the fields of the page on show take part, in the order they stand.
    QList<FormField *> fields;
    for (FormField *field : form_->fields()) {
        // Looks at any depth, so fields inside a scrolling page are found too. The test goes by
        // the page and not by visibility, because during a slide two pages are visible at once.
        if (pages_[pageIndex_]->isAncestorOf(field))
            fields.append(field);
    }
    // If the check fails, nothing is saved and the box keeps its earlier content; all fields are
    // saved together or not at all.
    if (!Form::validateFields(fields)) {
        pageValid_ = false;
        return;
    }
    for (FormField *field : std::as_const(fields))
        field->save();
    pageValid_ = true;
    // Written after the fields have saved, as it copies entries_. Sending comes last, so the
    // entries are already in the box when the request goes out and are not lost if it fails.
    writeBox();
    if (submitRequested_)
        sendRegistation();
}

void RegistationPage::sendRegistation()
{
    // One request at a time: a second call while the first is under way does nothing.
    if (submitting_)
        return;
    submitting_ = true;
    // Swaps "Submit" for the spinner at once, before the request starts.
    refreshNavigation();

    FormDataProvider::RegistationForm form;
    form.name = entries_.name;
    form.email = entries_.email;
    form.mobile = entries_.mobile;
    form.fax = entries_.fax;
    form.map = entries_.map;
    form.website = entries_.website;
    form.roadhouse = entries_.roadhouse;
    form.zipcode = entries_.zipcode;
    // The places are sent as ids and not as names; the ids were put here by the drop-downs when
    // the business page was saved.
    form.divisionid = entries_.divisionid;
    form.districtid = entries_.districtid;
    form.upozilaid = entries_.upozilaid;
    form.floor = entries_.floor;
    form.star = entries_.star;
    form.about = entries_.about;
    form.username = entries_.username;
    form.password = entries_.password;
    // Both passwords go out as typed. They come from the page's memory, since the box never holds
    // them.
    form.passwordConfirmation = entries_.retyped;
    form.room = entries_.room;
    form.minRate = entries_.minRate;
    form.maxRate = entries_.maxRate;
    form.userRole = entries_.role;
    // The indexes follow the rows of choiceGroups: 0 is the minimum stay, 3 housekeeping, 7 the
    // cancellation.
    form.minimumStay = entries_.choices[0];
    form.security = entries_.choices[1];
    form.onSiteStaff = entries_.choices[2];
    form.houseKeeping = entries_.choices[3];
    form.houseKeepingFrequency = entries_.choices[4];
    form.frontDesk = entries_.choices[5];
    form.extraPeople = entries_.choices[6];
    form.cancellation = entries_.choices[7];
    form.type = entries_.type;

    // The holder shows the outcome; `done` is dropped if this page has gone meanwhile.
    formData_->registation(
        this, form, formData_->selectedServices(), formData_->logoFile(), [this](bool ok) {
            // On success the page gives way to the review notice. On failure it stays on the last
            // step with all entries kept, and "Submit" comes back in place of the spinner, so the
            // user can try again.
            submitting_ = false;
            if (ok)
                redirectpage(PageDescriptor {QStringLiteral("MewssagePage"), {}});
            else
                refreshNavigation();
        });
}

// ---- The sign-up box -------------------------------------------------------------------------

void RegistationPage::restoreFromBox()
{
    // Without an open box the entries simply stay as they are and the wizard starts empty.
    const Box *box = BoxStore::instance().box(QString::fromLatin1(boxName));
    if (!box)
        return;
    // The entries the fields start from. Anything but a text (a file written elsewhere) counts
    // as not entered.
    const QList<QPair<const char *, std::optional<QString> *>> keys = {
        {"name", &entries_.name},
        {"email", &entries_.email},
        {"mobile", &entries_.mobile},
        {"fax", &entries_.fax},
        {"map", &entries_.map},
        {"website", &entries_.website},
        {"roadhouse", &entries_.roadhouse},
        {"zipcode", &entries_.zipcode},
        {"floor", &entries_.floor},
        {"about", &entries_.about},
        {"username", &entries_.username},
        {"room", &entries_.room},
        {"min_rate", &entries_.minRate},
        {"max_rate", &entries_.maxRate},
        {"typevalue", &entries_.type},
        {"userrole", &entries_.role},
    };
    // The place ids, the star rating and the choice groups are not among these keys, so they start
    // afresh at each opening. A key that is missing or holds null leaves its entry empty, which
    // matches what writeBox() stores for an empty entry.
    for (const auto &[key, target] : keys) {
        const BoxValue value = box->get(QString::fromLatin1(key));
        if (value.isText())
            *target = value.toText();
    }
}

void RegistationPage::writeBox()
{
    Box *box = BoxStore::instance().box(QString::fromLatin1(boxName));
    if (!box) {
        // The wizard goes on without the box: the entries live in the page, and sending does not
        // depend on what was stored.
        console() << "The sign-up box is not open; the entries are not kept";
        return;
    }
    // An entry that was never filled in is written as null and not left out, so it replaces a
    // value stored earlier.
    const auto v = [](const std::optional<QString> &text) {
        return text ? BoxValue::text(*text) : BoxValue::null();
    };
    // For keys that the wizard has no field for; they are present in the box but hold null.
    const BoxValue none = BoxValue::null();
    // The passwords are never written.
    QList<QPair<QString, BoxValue>> entries = {
        {QStringLiteral("name"), v(entries_.name)},
        {QStringLiteral("email"), v(entries_.email)},
        {QStringLiteral("phone"), none},
        {QStringLiteral("mobile"), v(entries_.mobile)},
        {QStringLiteral("fax"), v(entries_.fax)},
        {QStringLiteral("map"), v(entries_.map)},
        {QStringLiteral("website"), v(entries_.website)},
        {QStringLiteral("roadhouse"), v(entries_.roadhouse)},
        {QStringLiteral("zipcode"), v(entries_.zipcode)},
        {QStringLiteral("divisionid"), v(entries_.divisionid)},
        {QStringLiteral("districtid"), v(entries_.districtid)},
        {QStringLiteral("upozilaid"), v(entries_.upozilaid)},
        {QStringLiteral("floor"), v(entries_.floor)},
        {QStringLiteral("starvalueselect"), v(entries_.star)},
        {QStringLiteral("tradelicence"), none},
        {QStringLiteral("tinnumber"), none},
        {QStringLiteral("about"), v(entries_.about)},
        {QStringLiteral("username"), v(entries_.username)},
        {QStringLiteral("facebook"), none},
        {QStringLiteral("instagram"), none},
        {QStringLiteral("twitter"), none},
        {QStringLiteral("linkedin"), none},
        {QStringLiteral("room"), v(entries_.room)},
        {QStringLiteral("min_rate"), v(entries_.minRate)},
        {QStringLiteral("max_rate"), v(entries_.maxRate)},
        {QStringLiteral("typevalue"), v(entries_.type)},
        {QStringLiteral("userrole"), v(entries_.role)},
    };
    // The groups are written as text without a null case, since each one has an answer from the
    // start.
    for (int g = 0; g < 8; ++g)
        entries.append(
            {QString::fromLatin1(choiceGroups[g].boxKey), BoxValue::text(entries_.choices[g])});
    // The full set is written each time, not just the page that passed, so the box matches
    // entries_ as a whole after every step.
    box->putAll(entries);
}

// ---- Showing the holder's state --------------------------------------------------------------

void RegistationPage::refresh()
{
    // Loading is tested first, so that a new attempt shows the spinner even though the failure of
    // the last one may still be on record. After that, missing user roles count as a failure just
    // as much as lists that failed.
    if (formData_->signingIn())
        areaStack_->setCurrentWidget(spinnerPane_);
    else if (!formData_->userRoles() || formData_->signupListsFailed())
        areaStack_->setCurrentWidget(failurePane_);
    else
        areaStack_->setCurrentWidget(form_);

    hotelType_->setItems(formData_->hotelTypeNames());
    QStringList roles;
    // While the roles are missing the drop-down is given an empty list, so old names do not
    // linger.
    if (const auto &userRoles = formData_->userRoles())
        roles = itemNames(userRoles->data);
    role_->setItems(roles);
    // A place without an id could not be asked about, so it is not offered: counted with the
    // records that could not be read.
    int leftOut = formData_->signupRecordsLeftOut();
    for (const auto &[field, entries] : {std::pair {division_, placeEntries(formData_->divisions())},
             std::pair {district_, placeEntries(formData_->districts())},
             std::pair {upozila_, placeEntries(formData_->upozilas())}}) {
        field->setEntries(entries);
        // Adds up both kinds of loss: with 2 unreadable records and 1 division without an id, the
        // line tells of 3.
        leftOut += int(entries.leftOut.size());
    }
    leftOut_->setCount(leftOut);

    refreshServices();
    logo_->setFile(formData_->logoFile());
    {
        // Blocked because toggled is wired to the holder: without it, showing the consent would be
        // reported back as if the user had ticked the box.
        const QSignalBlocker blocker(termsBox_);
        termsBox_->setChecked(formData_->termsAccepted());
    }
    refreshNavigation();
}

// Keeps the check boxes in step with the holder's services: box i always stands for service i. The
// boxes are made anew only when the records differ; otherwise just the ticks are brought up to
// date.
void RegistationPage::refreshServices()
{
    const QList<FormDataProvider::ServiceRef> &services = formData_->allServices();
    // Records are compared by address and not by name, so a list loaded again counts as new even
    // if it reads the same, while two services of one name stay distinct.
    QList<const void *> identities;
    for (const FormDataProvider::ServiceRef &s : services)
        identities.append(s.get());
    // Beyond saving work, this keeps the boxes alive when a tick leads back here through the
    // holder: the box whose signal is being handled must not be deleted, and it would lose the
    // focus too.
    if (identities != shownServices_) {
        for (QCheckBox *box : std::as_const(serviceBoxes_))
            delete box;
        serviceBoxes_.clear();
        for (int i = 0; i < services.size(); ++i) {
            const FormDataProvider::ServiceRef service = services.at(i);
            auto *box = new WizardTickBox(itemNameText(service->name), true);
            box->setObjectName(QStringLiteral("service"));
            // The handler holds its own copy of the reference, so it goes on naming the record it
            // was made for, whatever happens to the list.
            connect(box, &QCheckBox::toggled, this, [this, service](bool ticked) {
                if (ticked)
                    formData_->customserviceadd(service);
                else
                    formData_->customserviceremove(service);
            });
            // Three to a row: service 7 goes to row 2, column 1.
            servicesLayout_->addWidget(box, i / 3, i % 3);
            serviceBoxes_.append(box);
        }
        shownServices_ = identities;
        // New boxes have no fixed height yet, and adding them does not have to resize the grid, so
        // the sizing is run by hand. It is set by then, because buildServicesPage() comes before
        // the first refresh.
        static_cast<ServicesGrid *>(servicesGrid_)->onResize();
    }
    // A cell is ticked only when the selection holds that very record.
    for (int i = 0; i < serviceBoxes_.size(); ++i) {
        // Keeps the update from being taken for a tick by the user, which would add or remove the
        // service in the holder.
        const QSignalBlocker blocker(serviceBoxes_[i]);
        serviceBoxes_[i]->setChecked(formData_->isServiceSelected(services.at(i)));
    }
}

void RegistationPage::refreshNavigation()
{
    // Shows what fits the step: no back arrow on the first page, the forward arrow on all but the
    // last, and there either the spinner or "Submit". It only reads state, so it may be called at
    // any time after the bar is built.
    const bool last = pageIndex_ == pageCount - 1;
    back_->setVisible(pageIndex_ > 0);
    forward_->setVisible(!last);
    submitSpinner_->setVisible(last && submitting_);
    submit_->setVisible(last && !submitting_);
    submit_->setEnabled(formData_->termsAccepted());
}

void RegistationPage::placeWizardArea()
{
    // Half the window's width and 0.64 of its height; the terms box four tenths of its height.
    const QWidget *win = window();
    // window() gives the page itself when it has no window around it; then its own size is used.
    // In a window of 1024 by 600 the area becomes 512 by 384 and the terms frame 240 high.
    const QSize size = win && win != this ? win->size() : this->size();
    // The lower bound of 1 keeps the area from vanishing when the size is still tiny or zero.
    area_->setFixedSize(qMax(1, size.width() / 2), qMax(1, qRound(size.height() * 0.64)));
    termsFrame_->setFixedHeight(qMax(1, qRound(size.height() * 0.4)));
}

void RegistationPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The sizes depend on the window, but a resize of the page is the sign that they may have
    // changed.
    placeWizardArea();
}

// ---- For tests -------------------------------------------------------------------------------

QWidget *RegistationPage::wizardPage(int index) const
{
    // An index outside the six pages gives null instead of reading past the array.
    return index >= 0 && index < pageCount ? pages_[index] : nullptr;
}

bool RegistationPage::showsSpinner() const
{
    return areaStack_->currentWidget() == spinnerPane_;
}

bool RegistationPage::showsLoadFailure() const
{
    return areaStack_->currentWidget() == failurePane_;
}

QAbstractButton *RegistationPage::backArrow() const
{
    return back_;
}

QAbstractButton *RegistationPage::forwardArrow() const
{
    return forward_;
}

QPushButton *RegistationPage::submitButton() const
{
    return submit_;
}

Spinner *RegistationPage::submitSpinner() const
{
    return submitSpinner_;
}

QAbstractButton *RegistationPage::logoButton() const
{
    return logo_->button();
}

QList<QCheckBox *> RegistationPage::serviceBoxes() const
{
    return serviceBoxes_;
}

QStringList RegistationPage::choiceValues() const
{
    QStringList values;
    // With one button checked in each group this gives eight texts, in the order of choiceGroups.
    // It reads the buttons and not entries_, so it tells what is on show.
    for (const QPushButton *button : choiceButtons_) {
        if (button->isChecked())
            values.append(button->text());
    }
    return values;
}
