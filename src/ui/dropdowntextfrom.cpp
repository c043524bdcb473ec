#include "ui/dropdowntextfrom.h"

#include "core/console.h"
#include "core/textform.h"
#include "ui/cutline.h"
#include "ui/formpage.h"
#include "ui/icons.h"
#include "ui/plaintooltip.h"
#include "ui/scrollbars.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QAbstractListModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>

#include <algorithm>
#include <functional>

// The clickable inside of the drop-down's box: the current choice and a caret. Space, Down
// (Alt+Down too), F4, Return and Enter open the list. It tells when it has the keyboard, so that
// its box shows the focus as a picker field's does; the list it opens keeps that mark on it. A
// hover shows the whole of what the box shows cut short, and nothing over a text shown whole.
class DropdownBox : public QAbstractButton {
public:
    std::function<void(bool focused)> focusShown;
    // The whole text the box shows cut short, or nothing when it shows it whole.
    std::function<QString()> cutText;

    explicit DropdownBox(QWidget *parent = nullptr)
        : QAbstractButton(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QAbstractButton::event(event);
        const QString whole = cutText ? cutText() : QString();
        plaintooltip::show(static_cast<QHelpEvent *>(event)->globalPos(), whole);
        event->setAccepted(!whole.isEmpty());
        return true;
    }
    void paintEvent(QPaintEvent *) override { }
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Down:
        case Qt::Key_F4:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            click();
            return;
        default:
            QAbstractButton::keyPressEvent(event);
        }
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QAbstractButton::focusInEvent(event);
        if (focusShown)
            focusShown(true);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QAbstractButton::focusOutEvent(event);
        if (focusShown && event->reason() != Qt::PopupFocusReason)
            focusShown(false);
    }
};

namespace {

QString menuText(const QString &item)
{
    // A menu reads '&' as a shortcut mark and a tab as the start of a shortcut text.
    QString text = item;
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

// The rows' look: 12 above and below the text, 16 beside it, 4 above the first row and below the
// last.
constexpr int rowPaddingX = 16;
constexpr int rowPaddingY = 12;
constexpr int listPaddingY = 4;
const QColor highlight(255, 255, 255, 30);
// The most characters of an item or a choice that are laid out: far more than a field's width
// shows before its ellipsis, so a text of any length costs what a short one does.
constexpr qsizetype dropdownMaxTextLength = 1000;

// The items, read by the list as it paints: nothing is copied per row.
class DropdownItems : public QAbstractListModel {
public:
    DropdownItems(const QStringList &items, QObject *parent)
        : QAbstractListModel(parent)
        , items_(items)
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(items_.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= items_.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return items_.at(index.row());
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

private:
    QStringList items_;
};

// The text in the box: one line that ends in an ellipsis where the box ends. It asks for no
// width of its own, so a long choice cannot widen the field or push the form's other fields.
class DropdownShownText : public QLabel {
public:
    DropdownShownText()
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(0);
    }

    // Shows `whole` (the choice or the hint) as screenText gives it, up to the characters a line
    // lays out.
    void showWhole(const QString &whole)
    {
        whole_ = whole;
        setText(screenText(whole, dropdownMaxTextLength));
    }

    // The whole text where the line shows it cut short, else nothing.
    QString cutText() const
    {
        const bool cut = text() != screenText(whole_)
            || fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()) != text();
        return cut ? whole_ : QString();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        // In the text's own direction: a cut right-to-left choice ends with its mark at its left.
        cutline::draw(&painter, contentsRect(), alignment(), text());
    }

private:
    QString whole_;
};

// One row: white text on the menu's colour, the highlighted row lighter.
class DropdownRowDelegate : public QStyledItemDelegate {
public:
    DropdownRowDelegate(int rowHeight, QObject *parent)
        : QStyledItemDelegate(parent)
        , rowHeight_(rowHeight)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override
    {
        const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
        if (view && view->currentIndex() == index)
            painter->fillRect(option.rect, highlight);
        QString text = screenText(index.data(Qt::DisplayRole).toString(), dropdownMaxTextLength);
        text.replace(QLatin1Char('\t'), QLatin1Char(' '));
        const QRect area = option.rect.adjusted(rowPaddingX, 0, -rowPaddingX, 0);
        painter->setPen(theme::text);
        painter->setFont(option.font);
        cutline::draw(painter, area, Qt::AlignLeft | Qt::AlignVCenter, text);
    }

    // A hover over a row whose text ends in an ellipsis shows its whole text; over a row shown
    // whole, nothing.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
        const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString whole = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
        QString text = screenText(whole, dropdownMaxTextLength);
        text.replace(QLatin1Char('\t'), QLatin1Char(' '));
        const int width = option.rect.width() - 2 * rowPaddingX;
        const bool cut = text != screenText(whole)
            || option.fontMetrics.elidedText(text, Qt::ElideRight, width) != text;
        plaintooltip::show(event->globalPos(), cut ? whole : QString());
        event->setAccepted(cut);
        return cut;
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(0, rowHeight_);
    }

private:
    int rowHeight_;
};

// The list inside the menu, with a menu's keys and mouse. A one-column table without headers:
// its rows all have one fixed height, so laying out a list of any length is one multiplication,
// where a list view would still place every row.
class DropdownList : public QTableView {
public:
    std::function<void(int row)> chosen;

    DropdownList(int rowHeight, QWidget *parent)
        : QTableView(parent)
    {
        setFrameShape(QFrame::NoFrame);
        horizontalHeader()->hide();
        horizontalHeader()->setStretchLastSection(true);
        verticalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setDefaultSectionSize(rowHeight);
        setShowGrid(false);
        setWordWrap(false);
        setCornerButtonEnabled(false);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setTabKeyNavigation(true);
        setMouseTracking(true);
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        styleScrollBars(this);
    }

    void moveHighlight(int step)
    {
        const int rows = model() ? model()->rowCount() : 0;
        if (rows == 0)
            return;
        int row = currentIndex().isValid() ? currentIndex().row() + step
                                           : (step > 0 ? 0 : rows - 1);
        if (row < 0 || row >= rows) {
            if (!style()->styleHint(QStyle::SH_Menu_SelectionWrap, nullptr, this))
                return;
            row = row < 0 ? rows - 1 : 0;
        }
        highlight(row);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Backtab:
            moveHighlight(-1);
            return;
        case Qt::Key_Down:
        case Qt::Key_Tab:
            moveHighlight(event->modifiers() & Qt::ShiftModifier ? -1 : 1);
            return;
        case Qt::Key_Space:
            if (!style()->styleHint(QStyle::SH_Menu_SpaceActivatesItem, nullptr, this))
                return;
            Q_FALLTHROUGH();
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (currentIndex().isValid())
                choose(currentIndex().row());
            else
                moveHighlight(1);
            return;
        case Qt::Key_Home:
        case Qt::Key_End:
            if (const int rows = model()->rowCount())
                highlight(event->key() == Qt::Key_Home ? 0 : rows - 1);
            return;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QTableView::keyPressEvent(event);
            return;
        default:
            // Escape and the rest go to the menu, which closes on Escape as menus do.
            event->ignore();
        }
    }

    void keyboardSearch(const QString &) override
    {
        // A menu does not jump to a row by its first letters.
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && index != currentIndex())
            highlight(index.row());
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid())
            highlight(index.row());
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid())
            choose(index.row());
    }

    void mouseDoubleClickEvent(QMouseEvent *) override { }

    bool viewportEvent(QEvent *event) override
    {
        // As in a menu, the highlight goes when the mouse leaves the rows.
        if (event->type() == QEvent::Leave)
            setCurrentIndex(QModelIndex());
        return QTableView::viewportEvent(event);
    }

private:
    void highlight(int row)
    {
        const QModelIndex index = model()->index(row, 0);
        setCurrentIndex(index);
        scrollTo(index);
    }

    void choose(int row)
    {
        if (chosen)
            chosen(row);
    }
};

// The open menu: a popup holding the list. Its actions, one per item, are made only when asked
// for (see DropdownTextFrom::menu()); they stay out of the menu's own layout.
class DropdownMenu : public QMenu {
public:
    DropdownMenu(
        const QStringList &items, int current, int fieldWidth, const QRect &screen, QWidget *parent)
        : QMenu(parent)
        , items_(items)
    {
        // The menu paints its own background: no platform frame or margins.
        setAttribute(Qt::WA_OpaquePaintEvent);
        const QFontMetrics metrics = fontMetrics();
        const int rowHeight = metrics.height() + 2 * rowPaddingY;
        list_ = new DropdownList(rowHeight, this);
        list_->setModel(new DropdownItems(items, list_));
        list_->setItemDelegate(new DropdownRowDelegate(rowHeight, list_));
        // Opened, the list highlights the current choice's row, where the keys start; without a
        // choice nothing, as a menu (a view would take its first row when it gets the keyboard,
        // unless its current row was set, to none, first).
        list_->setCurrentIndex(current >= 0 && current < items.size()
                ? list_->model()->index(current, 0)
                : QModelIndex());

        // As wide as its field, whatever the items: a longer text ends in an ellipsis, so an
        // entry of any length cannot open the menu across the window, and opening a long list
        // measures nothing.
        const qint64 fullHeight = qint64(items.size()) * rowHeight + 2 * listPaddingY;
        size_ = QSize(std::min(fieldWidth, screen.width()),
            int(std::min<qint64>(fullHeight, screen.height())));
        setFocusProxy(list_);
    }

    QSize sizeHint() const override { return size_; }
    QSize minimumSizeHint() const override { return size_; }

    DropdownList *list() const { return list_; }

    // Runs with the row of an item whose action is triggered.
    std::function<void(int row)> actionTriggered;

    // One action per item, in order (made once).
    void offerActions()
    {
        if (offered_)
            return;
        offered_ = true;
        QList<QAction *> actions;
        actions.reserve(items_.size());
        for (int i = 0; i < items_.size(); ++i) {
            auto *action = new QAction(menuText(items_.at(i)), this);
            // The list shows the rows; the menu must not lay the actions out again.
            action->setVisible(false);
            connect(action, &QAction::triggered, this, [this, i] {
                if (actionTriggered)
                    actionTriggered(i);
            });
            actions.append(action);
        }
        addActions(actions);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.fillRect(event->rect(), theme::card);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QMenu::resizeEvent(event);
        list_->setGeometry(rect().adjusted(0, listPaddingY, 0, -listPaddingY));
    }

    void showEvent(QShowEvent *event) override
    {
        QMenu::showEvent(event);
        list_->setFocus(Qt::PopupFocusReason);
        if (list_->currentIndex().isValid())
            list_->scrollTo(list_->currentIndex(), QAbstractItemView::PositionAtCenter);
    }

private:
    QStringList items_;
    DropdownList *list_ = nullptr;
    QSize size_;
    bool offered_ = false;
};

} // namespace

DropdownTextFrom::DropdownTextFrom(const Options &options, QWidget *parent)
    : FormField(options.name, parent)
    , options_(options)
    , choice_(options.selectedItem)
    , button_(new DropdownBox)
    , shown_(new DropdownShownText)
{
    auto *inner = new QHBoxLayout(button_);
    // Dense padding: 10 left, 5 top, 5 right, 5 bottom, around a line as high as a text
    // field's so both kinds of box line up in a row.
    inner->setContentsMargins(10, 5, 5, 5);
    inner->setSpacing(5);

    shown_->setTextFormat(Qt::PlainText);
    shown_->setAttribute(Qt::WA_TransparentForMouseEvents);
    shown_->setMinimumHeight(38);
    QPalette palette = shown_->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, theme::text);
    shown_->setPalette(palette);
    // Inside the button it would otherwise take the button's text role (black).
    shown_->setForegroundRole(QPalette::WindowText);

    auto *caret = new QLabel;
    caret->setAttribute(Qt::WA_TransparentForMouseEvents);
    caret->setPixmap(Icons::icon(Icons::Glyph::CaretDown, theme::text, 14).pixmap(14, 14));

    inner->addWidget(shown_, 1);
    inner->addWidget(caret);
    box()->layout()->addWidget(button_);
    setFocusProxy(button_);
    button_->focusShown = [box = box()](bool focused) { box->setFocused(focused); };
    button_->cutText = [shown = static_cast<DropdownShownText *>(shown_)] {
        return shown->cutText();
    };

    connect(button_, &QAbstractButton::clicked, this, &DropdownTextFrom::openMenu);
    setOptions(options);
}

DropdownTextFrom::~DropdownTextFrom() = default;

std::optional<QString> idText(const Json &id)
{
    if (id.is_number_integer())
        return QString::number(id.get<qint64>());
    if (id.is_string())
        return QString::fromStdString(id.get<std::string>());
    return std::nullopt;
}

void DropdownTextFrom::setOptions(const Options &options)
{
    const bool sameSelection = options.selectedItem == options_.selectedItem
        && options.selectedId == options_.selectedId;
    options_ = options;
    setName(options_.name);
    button_->setAccessibleName(options_.name);
    if (!sameSelection)
        setChoice(options.selectedItem);
    else
        showChoice();
    tellEntriesLeftOut();
}

void DropdownTextFrom::setItems(const QStringList &items)
{
    options_.items = items;
    options_.itemIds.clear();
    options_.leftOut.clear();
    options_.entriesSource = nullptr;
    tellEntriesLeftOut();
}

void DropdownTextFrom::setEntries(const DropdownEntries &entries)
{
    options_.setEntries(entries);
    tellEntriesLeftOut();
}

void DropdownTextFrom::tellEntriesLeftOut()
{
    ::tellEntriesLeftOut(this, options_.entries());
    tellEmptyLookup();
}

void DropdownTextFrom::tellEmptyLookup()
{
    FormPage *form = FormPage::countingLeftOutOf(this);
    if (!form)
        return;
    // Texts the page gave (no look-up), and entries of which some were left out (counted
    // already), are no empty look-up. The form hides its fields while it loads or says it could
    // not, and a field hidden by another choice is not offered: neither is named.
    const bool empty = options_.entriesSource && options_.items.isEmpty()
        && options_.leftOut.isEmpty() && !loading_ && isVisibleTo(form);
    form->setEmptyLookup(this, options_.entriesSource,
        empty ? emptyLookupText(options_.name, options_.hinttext) : QString());
}

void DropdownTextFrom::showEvent(QShowEvent *event)
{
    FormField::showEvent(event);
    // Entries offered before the field stood in its page are counted now.
    tellEntriesLeftOut();
}

void DropdownTextFrom::hideEvent(QHideEvent *event)
{
    FormField::hideEvent(event);
    tellEmptyLookup();
}

QString emptyLookupText(const QString &label, const QString &hint)
{
    // A hint that asks for a pick names the entries best ("Select Food Type" under "Type").
    const QString asked = hint.simplified();
    const QLatin1String select("Select ");
    QString name = asked.startsWith(select, Qt::CaseInsensitive) ? asked.mid(select.size())
                                                                 : label.simplified();
    if (name.isEmpty())
        name = asked;
    if (name.isEmpty())
        return QStringLiteral("A list to choose from is empty.");
    return QStringLiteral("No %1 to choose from.").arg(name);
}

void tellEntriesLeftOut(QObject *offeredBy, const DropdownEntries &entries)
{
    FormPage *form = FormPage::countingLeftOutOf(offeredBy);
    if (!form)
        return;
    // Where the entries came from names the look-up, never what they hold: two look-ups may
    // hold equal entries, and each counts.
    form->setEntriesLeftOut(offeredBy, entries.source ? entries.source : offeredBy,
        int(entries.leftOut.size()));
}

void DropdownTextFrom::setSelectedItem(
    const std::optional<QString> &selectedItem, const std::optional<QString> &selectedId)
{
    if (selectedItem == options_.selectedItem && selectedId == options_.selectedId)
        return;
    options_.selectedItem = selectedItem;
    options_.selectedId = selectedId;
    setChoice(selectedItem);
}

void DropdownTextFrom::setSelectedId(const std::optional<QString> &id)
{
    if (!id)
        return;
    const qsizetype at = options_.itemIds.indexOf(id);
    setSelectedItem(at < 0 || at >= options_.items.size() ? options_.selectedItem
                                                          : std::optional(options_.items.at(at)),
        id);
}

std::optional<QString> DropdownTextFrom::currentId() const
{
    if (!choice_)
        return std::nullopt;
    if (picked_) {
        // A pick names its record while the list still offers it under the text picked: one
        // loaded again without it (gone, booked since, renamed) names none.
        for (qsizetype i = 0; pickedId_ && i < options_.itemIds.size(); ++i) {
            if (options_.itemIds.at(i) == pickedId_ && options_.items.value(i) == *choice_)
                return pickedId_;
        }
        return std::nullopt;
    }
    // The page's own choice: an empty box names no record, and sends no id it does not show.
    if (choice_->isEmpty())
        return std::nullopt;
    if (options_.selectedId)
        return options_.selectedId;
    // Given without its id: only a text that one listed entry alone carries names a record.
    std::optional<QString> found;
    for (qsizetype i = 0; i < options_.items.size() && i < options_.itemIds.size(); ++i) {
        if (options_.items.at(i) != *choice_ || !options_.itemIds.at(i))
            continue;
        if (found && found != options_.itemIds.at(i))
            return std::nullopt;
        found = options_.itemIds.at(i);
    }
    return found;
}

void DropdownTextFrom::showChoice()
{
    // The box shows the current choice; while there is none, its hint in the hint colour, as
    // an empty text field shows its own.
    const bool hinted = !choice_ && (loading_ || !options_.hinttext.isEmpty());
    const QString hint = loading_ ? loadingText() : options_.hinttext;
    static_cast<DropdownShownText *>(shown_)->showWhole(hinted ? hint : choice_.value_or(QString()));
    QPalette palette = shown_->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, hinted ? theme::hint : theme::text);
    shown_->setPalette(palette);
    button_->setAccessibleDescription(choice_.value_or(QString()));
}

void DropdownTextFrom::setChoice(const std::optional<QString> &choice)
{
    // A mark under the field is about the value it was given for: a new value clears it.
    if (choice != choice_ && isInvalid())
        setErrorText(std::nullopt);
    choice_ = choice;
    picked_ = false;
    pickedId_.reset();
    pickedRow_ = -1;
    showChoice();
}

int DropdownTextFrom::choiceRow() const
{
    if (!choice_)
        return -1;
    const QStringList &items = options_.items;
    const QList<std::optional<QString>> &ids = options_.itemIds;
    // The row picked, while the list still offers it as it was.
    if (picked_ && pickedRow_ >= 0 && pickedRow_ < items.size() && items.at(pickedRow_) == *choice_
        && ids.value(pickedRow_) == pickedId_)
        return pickedRow_;
    // Else the row of the record the choice names, or the first of its text.
    const std::optional<QString> id = currentId();
    int first = -1;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i) != *choice_)
            continue;
        if (!id || ids.value(i) == id)
            return i;
        if (first < 0)
            first = i;
    }
    return first;
}

QString DropdownTextFrom::shownText() const
{
    return shown_->text();
}

bool DropdownTextFrom::validate()
{
    if (!options_.validator) {
        setErrorText(std::nullopt);
        return true;
    }
    const auto validator = options_.validator;
    const std::optional<QString> error = validator(choice_);
    setErrorText(error);
    return !error;
}

void DropdownTextFrom::save()
{
    if (!options_.onSaved)
        return;
    const auto onSaved = options_.onSaved;
    onSaved(choice_);
}

void DropdownTextFrom::setLoading(bool loading)
{
    if (loading == loading_)
        return;
    loading_ = loading;
    if (loading_ && menu_)
        menu_->hide();
    showChoice();
    tellEmptyLookup();
}

QString DropdownTextFrom::loadingText()
{
    return QStringLiteral("Loading\u2026");
}

void noteEntryLeftOut(const std::optional<QString> &text, const std::optional<QString> &id)
{
    if (text)
        console() << QStringLiteral("look-up entry \"%1\" left out: it has no id").arg(*text);
    else if (id)
        console() << QStringLiteral("look-up entry %1 left out: it has no text").arg(*id);
    else
        console() << QStringLiteral("look-up entry left out: it has neither a text nor an id");
}

void noteEntryWithoutText()
{
    console() << QStringLiteral("look-up entry left out: it has no text");
}

void DropdownTextFrom::openMenu()
{
    // With nothing to offer no list opens: an empty one would hold the mouse and take the next
    // click elsewhere only to close itself. The form's line says why there is nothing.
    if (!isEnabled() || loading_ || options_.items.isEmpty())
        return;
    if (menu_) {
        menu_->hide();
        menu_->deleteLater();
    }
    const QScreen *screen
        = button_->screen() ? button_->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    auto *menu = new DropdownMenu(options_.items, choiceRow(), button_->width(), area, this);
    menu_ = menu;
    connect(menu_, &QMenu::aboutToHide, menu_, &QObject::deleteLater);
    menu->list()->chosen = [this, menu](int row) {
        // As a menu does: it closes, then the pick runs.
        menu->hide();
        pick(row);
    };
    menu->actionTriggered = [this](int row) { pick(row); };
    // Anchored below the field; near the screen's edge the menu moves as menus do.
    menu_->popup(button_->mapToGlobal(QPoint(0, button_->height())));
}

QMenu *DropdownTextFrom::menu() const
{
    if (auto *menu = static_cast<DropdownMenu *>(menu_.data()))
        menu->offerActions();
    return menu_;
}

void DropdownTextFrom::pick(int index)
{
    if (index < 0 || index >= options_.items.size())
        return;
    const QString item = options_.items.at(index);
    const bool named = index < options_.itemIds.size();
    // A row of a look-up list names its own record. Among plain texts the menu cannot tell two
    // equal ones apart: picking the text the page gave again keeps the record it named.
    const bool ownAgain = !named && item == options_.selectedItem;
    const std::optional<QString> id = named ? options_.itemIds.at(index) : std::nullopt;
    const std::optional<QString> before = currentId();
    setChoice(item);
    picked_ = !ownAgain;
    pickedId_ = id;
    pickedRow_ = index;
    // Another entry of the same text is a new value too: the mark about the old one goes.
    if (isInvalid() && currentId() != before)
        setErrorText(std::nullopt);
    QPointer<DropdownTextFrom> alive(this);
    if (options_.onChanged) {
        const auto onChanged = options_.onChanged;
        onChanged(choice_);
    }
    if (alive)
        Q_EMIT picked();
}
