#include "shell/drawerpage.h"

#include "core/boxstore.h"
#include "core/console.h"
#include "core/registry.h"
#include "core/textform.h"
#include "shell/formdataprovider.h"
#include "shell/logindata.h"
#include "shell/themeprovider.h"
#include "ui/appwindow.h"
#include "ui/focusring.h"
#include "ui/iconfont.h"
#include "ui/imageloader.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A menu icon showing a theme picture, taken from the holder when the label is first shown.
class ThemePictureLabel : public QLabel {
public:
    ThemePictureLabel(ThemeProvider *theme, int index)
        : theme_(theme)
        , index_(index)
    {
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        if (index_ >= 0) {
            setPixmap(theme_->pixmap(index_));
            index_ = -1;
        }
        QLabel::showEvent(event);
    }

private:
    ThemeProvider *theme_;
    int index_;
};

// The theme's default icon colour: the program's foreground on its dark surfaces.
const QColor defaultIconColor = theme::text;
// The box every icon stands in, so that titles line up whatever the icon.
constexpr int iconBox = 30;
constexpr int glyphSize = 22;
// Rows inside panels stand 35 in, with 5 above and below: their icons line up with those of the
// panels of a nested list (30 in, and 5 inside the header).
const QMargins nestedRowInset(35, 5, 10, 5);
constexpr int editButtonSide = 40;
constexpr int pencilSize = 19;

template<typename Label = QLabel>
Label *whiteLabel(const QString &text, QWidget *parent = nullptr)
{
    auto *label = new Label(text, parent);
    label->setTextFormat(Qt::PlainText);
    // A style sheet rather than a palette: the cards around the label have style sheets of their
    // own, which would otherwise give the label the application's dark text colour back.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(theme::text.name(QColor::HexArgb)));
    // Long titles are cut at the pane's edge rather than widening the menu.
    label->setMinimumWidth(1);
    return label;
}

QString boxText(const char *key)
{
    Box *login = logindata::box();
    if (!login)
        return {};
    const BoxValue value = login->get(QString::fromLatin1(key));
    return value.isText() ? value.toText() : QString();
}

// The logo edit button: a circular card holding a pencil.
class CircleButton : public QAbstractButton {
public:
    explicit CircleButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setFixedSize(editButtonSide, editButtonSide);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_Hover);
        setToolTip(DrawerPage::tr("Change the logo"));
        setAccessibleName(toolTip());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF circle = QRectF(rect()).adjusted(1.5, 1, -1.5, -2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawEllipse(circle.translated(0, 1.5));
        p.setBrush(theme::card);
        p.drawEllipse(circle);
        // The hover's blue stands inside a rim of the card's colour, where the focus ring goes:
        // the ring reads against the card whether or not the pointer is over the button.
        if (underMouse() || isDown()) {
            p.setBrush(CustomExpansionPanelList::hoverColor);
            p.drawEllipse(circle.adjusted(
                focusring::width, focusring::width, -focusring::width, -focusring::width));
        }
        if (hasFocus())
            focusring::paint(&p, circle, circle.width() / 2);
        p.drawPixmap(circle.center() - QPointF(pencilSize / 2.0, pencilSize / 2.0),
            IconFont::pixmap(IconFont::pencil, theme::text, pencilSize, devicePixelRatioF()));
    }
};

} // namespace

// ---- Row -------------------------------------------------------------------------------------

MenuRowButton::MenuRowButton(
    QWidget *icon, const QString &title, const QMargins &inset, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(title);
    setAccessibleName(title);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(inset);
    line->setSpacing(12);
    icon->setParent(this);
    line->addWidget(icon);
    QLabel *label = whiteLabel(title, this);
    line->addWidget(label, 1);
}

QSize MenuRowButton::sizeHint() const
{
    return layout()->sizeHint();
}

QSize MenuRowButton::minimumSizeHint() const
{
    return layout()->minimumSize();
}

void MenuRowButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void MenuRowButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

void MenuRowButton::paintEvent(QPaintEvent *)
{
    // A transparent surface that lights up under the pointer and when pressed; the keyboard
    // focus is the program's ring round the row, over whatever the pointer does (a lighter fill
    // alone read 1.45:1 against the card, and the hover's fill hid it).
    QPainter p(this);
    int alpha = 0;
    if (isDown())
        alpha = 40;
    else if (underMouse())
        alpha = 22;
    if (alpha > 0)
        p.fillRect(rect(), QColor(255, 255, 255, alpha));
    if (hasFocus())
        focusring::paint(&p, rect(), 4);
}

// ---- Logo ------------------------------------------------------------------------------------

LogoCircle::LogoCircle(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(side, side);
    setAccessibleName(tr("Hotel logo"));
}

void LogoCircle::setSource(const QString &address)
{
    if (address == source_)
        return;
    source_ = address;
    image_ = QImage();
    const auto load = loads_.take(QStringLiteral("logo"));
    const QUrl url(address);
    if (address.isEmpty() || !ImageLoader::isAllowed(url)) {
        state_ = State::Error;
        update();
        Q_EMIT stateChanged(state_);
        return;
    }
    state_ = State::Loading;
    update();
    Q_EMIT stateChanged(state_);
    ImageLoader::instance().load(
        url, this, loads_.onlyNewest(load, [this](const QImage &image) { show(image); }));
}

void LogoCircle::show(const QImage &image)
{
    image_ = image;
    state_ = image.isNull() ? State::Error : State::Shown;
    update();
    Q_EMIT stateChanged(state_);
}

void LogoCircle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath clip;
    clip.addEllipse(circle);
    p.fillPath(clip, theme::card);
    if (state_ == State::Shown) {
        p.save();
        p.setClipPath(clip);
        const QPixmap cover
            = fitImage(image_, size() * devicePixelRatioF(), NetworkImage::Fit::Cover);
        p.drawPixmap(rect(), cover);
        p.restore();
    } else if (state_ == State::Error) {
        p.drawPixmap(rect(), errorImage(size()));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(theme::card, 2));
    p.drawEllipse(circle);
}

// ---- Card ------------------------------------------------------------------------------------

MenuCard::MenuCard(QWidget *content, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    // Room for the corners and the shadow, as a card of the toolkit keeps.
    layout->setContentsMargins(4, 4, 4, 5);
    layout->setSpacing(0);
    content->setParent(this);
    layout->addWidget(content);
}

void MenuCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(4, 4, -4, -5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(card.translated(0, 1), 4, 4);
    p.setBrush(theme::card);
    p.drawRoundedRect(card, 4, 4);
}

// ---- The menu --------------------------------------------------------------------------------

DrawerPage::DrawerPage(QWidget *parent)
    : QWidget(parent)
    , form_(Registry::instance().get<FormDataProvider>())
    , theme_(Registry::instance().get<ThemeProvider>())
{
    setObjectName(QStringLiteral("DrawerPage"));
    IconFont::load();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // No Tab stop of its own (it shows no focus): Tab goes to the widgets in it.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setAutoFillBackground(false);
    // A slim scroll bar in the menu's own colours, drawn over the dark pane.
    scroll_->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 6px; margin: 2px 0 2px 0; }"
        "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 64);"
        " border-radius: 3px; min-height: 32px; }"
        "QScrollBar::handle:vertical:hover { background: rgba(255, 255, 255, 110); }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    outer->addWidget(scroll_);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // 1. The header: the logo with its edit button, and the hotel's name.
    header_ = new QWidget(content);
    logoBox_ = new QWidget(header_);
    logo_ = new LogoCircle(logoBox_);
    edit_ = new CircleButton(logoBox_);
    connect(edit_, &QAbstractButton::clicked, this, &DrawerPage::editLogo);
    name_ = whiteLabel<ElidedLabel>(QString(), header_);
    name_->setObjectName(QStringLiteral("hotelName"));
    name_->setFont(IconFont::balsamiq());
    name_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(header_);

    // 2. "DashBoard".
    dashboard_ = singlepage(iconWidget(MenuTree::dashboard().icon), MenuTree::dashboard().title,
        [this] { openRow(MenuTree::dashboard()); });
    column->addWidget(new MenuCard(dashboard_, content));

    // 3. The groups that the permissions allow.
    groups_ = buildList(MenuTree::groups(), 0);
    auto *groupsCard = new MenuCard(groups_, content);
    groupsCard->setObjectName(QStringLiteral("groupsCard"));
    column->addWidget(groupsCard);

    // 4. "Log Out".
    logout_ = singlepage(
        iconWidget(MenuIcon::picture(QStringLiteral("logout1.png"))), QStringLiteral("Log Out"),
        [this] { signOut(); }, QMargins(10, 10, 10, 10));
    column->addWidget(new MenuCard(logout_, content));
    column->addStretch(1);
    scroll_->setWidget(content);
    // The frame's background shows through the menu (the scroll area would paint over it).
    content->setAutoFillBackground(false);

    listen(form_, this, [this] { redraw(); });
    listen(theme_, this, [this] { redraw(); });
    redraw();
    layoutHeader();

    // A fresh logo address for the header; the reply redraws the menu.
    form_->getprofilelogo();
}

DrawerPage::~DrawerPage() = default;

MenuRowButton *DrawerPage::singlepage(
    QWidget *icon, const QString &title, std::function<void()> action, const QMargins &inset)
{
    auto *row = new MenuRowButton(icon, title, inset);
    connect(row, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    return row;
}

CustomExpansionPanelRadio DrawerPage::expansionredio(
    QWidget *body, const MenuIcon &icon, const QString &title, const QString &value)
{
    CustomExpansionPanelRadio panel;
    panel.headerBuilder = [this, icon, title](bool) {
        auto *header = new QWidget;
        header->setAccessibleName(title);
        auto *line = new QHBoxLayout(header);
        line->setContentsMargins(5, 0, 0, 0);
        line->setSpacing(10);
        line->addWidget(iconWidget(icon));
        line->addWidget(whiteLabel(title, header), 1);
        return header;
    };
    panel.body = body;
    panel.isExpanded = false;
    panel.canTapOnHeader = true;
    panel.value = value;
    return panel;
}

CustomExpansionPanelList *DrawerPage::expansionPanellist(QList<CustomExpansionPanelRadio> panels)
{
    return new CustomExpansionPanelList(CustomExpansionPanelList::Options {
        .children = std::move(panels),
        .animationDuration = animationMs,
        .expandedHeaderPadding = QMargins(),
        .elevation = 0,
    });
}

QWidget *DrawerPage::iconWidget(const MenuIcon &icon) const
{
    const int picture
        = icon.kind == MenuIcon::Kind::Picture ? MenuTree::pictureIndex(icon.asset) : -1;
    // A theme picture is taken (and so scaled) when its row is first shown: the rows of closed
    // panels cost nothing until their panel opens.
    auto *label = picture >= 0 ? new ThemePictureLabel(theme_, picture) : new QLabel;
    label->setFixedSize(iconBox, iconBox);
    label->setAlignment(Qt::AlignCenter);
    switch (icon.kind) {
    case MenuIcon::Kind::Picture:
        break;
    case MenuIcon::Kind::ListGlyph:
    case MenuIcon::Kind::BuildingGlyph: {
        const IconFont::Glyph glyph
            = icon.kind == MenuIcon::Kind::ListGlyph ? IconFont::list : IconFont::building;
        label->setPixmap(IconFont::pixmap(glyph, icon.white ? QColor(Qt::white) : defaultIconColor,
            glyphSize, devicePixelRatioF()));
        break;
    }
    }
    return label;
}

QList<const MenuPanel *> DrawerPage::passing(const QList<MenuPanel> &panels)
{
    QList<const MenuPanel *> shown;
    for (const MenuPanel &panel : panels) {
        if (panel.permission == 0 || hasPermission(panel.permission))
            shown.append(&panel);
    }
    return shown;
}

QWidget *DrawerPage::buildBody(const MenuPanel &panel, int depth)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto addRows = [&](const QList<MenuRow> &rows) {
        for (const MenuRow &row : rows) {
            const MenuRow *r = &row; // the tree lives for the whole run
            column->addWidget(singlepage(
                iconWidget(row.icon), row.title, [this, r] { openRow(*r); }, nestedRowInset));
        }
    };
    addRows(panel.leadingRows);
    if (!panel.panels.isEmpty()) {
        // The list of a group stands 5 in from the body's edge, deeper lists 30.
        auto *holder = new QWidget;
        auto *indent = new QVBoxLayout(holder);
        indent->setContentsMargins(depth == 1 ? 5 : 30, 0, 0, 0);
        indent->addWidget(buildList(panel.panels, depth));
        column->addWidget(holder);
    }
    addRows(panel.trailingRows);
    return body;
}

CustomExpansionPanelList *DrawerPage::buildList(const QList<MenuPanel> &panels, int depth)
{
    const QList<const MenuPanel *> shown = passing(panels);
    CustomExpansionPanelList *list = expansionPanellist(panelsFor(shown, depth));
    lists_.append(ListRecord {list, &panels, depth, shown});
    return list;
}

QList<CustomExpansionPanelRadio> DrawerPage::panelsFor(
    const QList<const MenuPanel *> &shown, int depth)
{
    QList<CustomExpansionPanelRadio> panels;
    for (const MenuPanel *panel : shown) {
        QWidget *body = bodies_.value(panel);
        if (!body) {
            body = buildBody(*panel, depth + 1);
            bodies_.insert(panel, body);
        }
        panels.append(expansionredio(body, panel->icon, panel->title, panel->value));
    }
    return panels;
}

void DrawerPage::redraw()
{
    name_->setText(boxText(logindata::hotel));
    logo_->setSource(boxText(logindata::photo));
    layoutHeader();

    // The gates, afresh. A list whose panels change is handed its new panels (it keeps its open
    // panel by value); bodies already built move along with their own open panels.
    for (qsizetype i = 0, n = lists_.size(); i < n; ++i) {
        if (!lists_.at(i).list)
            continue;
        const QList<const MenuPanel *> shown = passing(*lists_.at(i).panels);
        if (shown == lists_.at(i).shown)
            continue;
        lists_[i].shown = shown;
        const QPointer<CustomExpansionPanelList> list = lists_.at(i).list;
        list->setChildren(panelsFor(shown, lists_.at(i).depth));
    }
    lists_.removeIf([](const ListRecord &r) { return r.list.isNull(); });
    if (QWidget *card = groups_->parentWidget())
        card->setVisible(groups_->count() > 0);
}

void DrawerPage::openRow(const MenuRow &row)
{
    if (!PageTable::instance().has(row.page)) {
        console() << "menu: no page" << row.page << "yet; the row" << row.title << "does nothing";
        return;
    }
    redirectpage(PageDescriptor {row.page, row.argument});
}

void DrawerPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}

void DrawerPage::logoutredirectpage(const QString &name)
{
    replaceFrame(name);
}

void DrawerPage::editLogo()
{
    const QPointer<DrawerPage> self(this);
    form_->profilepicupload([self] {
        if (self)
            self->form_->getprofilelogo();
    });
}

void DrawerPage::signOut()
{
    form_->logout(this, [this](bool signedOut) {
        if (!signedOut)
            return;
        logindata::endSignIn();
        // Destroys this menu with its frame: nothing may follow.
        logoutredirectpage(QStringLiteral("HomePage"));
    });
}

// ---- Geometry of the header ------------------------------------------------------------------

void DrawerPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutHeader();
}

void DrawerPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchWindow();
    layoutHeader();
}

void DrawerPage::watchWindow()
{
    QWidget *w = window();
    if (w == watchedWindow_)
        return;
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_ = w;
    if (w && w != this)
        w->installEventFilter(this);
}

bool DrawerPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watchedWindow_ && event->type() == QEvent::Resize)
        layoutHeader();
    return QWidget::eventFilter(watched, event);
}

void DrawerPage::layoutHeader()
{
    // The header's measures follow the window: a quarter of its height, the logo's box 29 % of
    // its width (at most the pane's) and 15 % of its height.
    const QSize windowSize = window() == this ? QSize(1083, 600) : window()->size();
    const int paneWidth = std::max(width(), 1);
    const int boxWidth = std::min(int(std::lround(windowSize.width() * 0.29)), paneWidth);
    const int boxHeight = std::max(int(std::lround(windowSize.height() * 0.15)), LogoCircle::side);
    const int top = 40;
    const int nameHeight = name_->fontMetrics().height() + 4;
    const int headerHeight
        = std::max(int(std::lround(windowSize.height() / 4.0)), top + boxHeight + nameHeight);

    header_->setFixedHeight(headerHeight);
    logoBox_->setGeometry((paneWidth - boxWidth) / 2, top, boxWidth, boxHeight);
    logo_->move((boxWidth - LogoCircle::side) / 2, (boxHeight - LogoCircle::side) / 2);
    const int editRight = int(std::lround(windowSize.width() * 0.088));
    const int editBottom = int(std::lround(windowSize.width() * 0.001));
    edit_->move(boxWidth - editRight - editButtonSide, boxHeight - editBottom - editButtonSide);
    edit_->raise();

    name_->setGeometry(10, top + boxHeight, paneWidth - 20, nameHeight);
}
