#include "ui/dropdowntextfrom.h"

#include "ui/icons.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

// The clickable inside of the drop-down's box: the current choice and a caret.
class DropdownBox : public QAbstractButton {
public:
    explicit DropdownBox(QWidget *parent = nullptr)
        : QAbstractButton(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override { }
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            click();
            return;
        default:
            QAbstractButton::keyPressEvent(event);
        }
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

} // namespace

DropdownTextFrom::DropdownTextFrom(const Options &options, QWidget *parent)
    : FormField(options.name, parent)
    , options_(options)
    , choice_(options.selectedItem)
    , button_(new DropdownBox)
    , shown_(new QLabel)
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

    connect(button_, &QAbstractButton::clicked, this, &DropdownTextFrom::openMenu);
    setOptions(options);
}

DropdownTextFrom::~DropdownTextFrom() = default;

void DropdownTextFrom::setOptions(const Options &options)
{
    const std::optional<QString> previousSelected = options_.selectedItem;
    options_ = options;
    if (options.selectedItem != previousSelected)
        choice_ = options.selectedItem;
    setName(options_.name);
    button_->setToolTip(options_.hinttext);
    button_->setAccessibleName(options_.name);
    showChoice();
}

void DropdownTextFrom::setItems(const QStringList &items)
{
    options_.items = items;
}

void DropdownTextFrom::setSelectedItem(const std::optional<QString> &selectedItem)
{
    if (selectedItem == options_.selectedItem)
        return;
    options_.selectedItem = selectedItem;
    choice_ = selectedItem;
    showChoice();
}

void DropdownTextFrom::showChoice()
{
    // The box always shows the current choice, the empty text while there is none.
    shown_->setText(choice_.value_or(QString()));
    button_->setAccessibleDescription(choice_.value_or(QString()));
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

void DropdownTextFrom::openMenu()
{
    if (!isEnabled())
        return;
    if (menu_) {
        menu_->hide();
        menu_->deleteLater();
    }
    menu_ = new QMenu(this);
    connect(menu_, &QMenu::aboutToHide, menu_, &QObject::deleteLater);
    menu_->setStyleSheet(
        QStringLiteral("QMenu { background: #323645; color: white; border: none; padding: 4px 0; }"
                       "QMenu::item { background: transparent; color: white; padding: 12px 16px; }"
                       "QMenu::item:selected { background: rgba(255, 255, 255, 30); }"));
    menu_->setMinimumWidth(button_->width());
    for (int i = 0; i < options_.items.size(); ++i) {
        QAction *action = menu_->addAction(menuText(options_.items.at(i)));
        connect(action, &QAction::triggered, this, [this, i] { pick(i); });
    }
    // Anchored below the field; near the screen's edge the menu moves as menus do.
    menu_->popup(button_->mapToGlobal(QPoint(0, button_->height())));
}

QMenu *DropdownTextFrom::menu() const
{
    return menu_;
}

void DropdownTextFrom::pick(int index)
{
    if (index < 0 || index >= options_.items.size())
        return;
    choice_ = options_.items.at(index);
    showChoice();
    if (options_.onChanged) {
        const auto onChanged = options_.onChanged;
        onChanged(choice_);
    }
}
