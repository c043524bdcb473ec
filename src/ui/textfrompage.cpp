/*
 * Keeps a line edit and a text controller in step, and runs the page's callbacks around them.
 * Typing passes through the formatters, then into the controller, then to onChanged; text set by
 * the page goes the other way, from the controller into the edit, without formatters or onChanged.
 * A controller is bound at all times after construction, the page's or the field's own. With
 * onPick set the edit is read-only, and the event filter turns clicks and keys into picks.
 */
#include "ui/textfrompage.h"

#include "core/textform.h"
#include "ui/buttonlook.h"
#include "ui/textcontroller.h"
#include "ui/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QToolButton>

namespace InputFormatters {

// Only ASCII digits pass, so "12a-3" becomes "123" and digits of other scripts are dropped.
InputFormatter digitsOnly()
{
    return [](const QString &, const QString &newText) {
        QString digits;
        digits.reserve(newText.size());
        for (const QChar c : newText) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digits.append(c);
        }
        return digits;
    };
}

// Joins all matches and drops what lies between: [0-9.] turns "1a.5" into "1.5". A pattern
// anchored at both ends keeps all or nothing, so ^[0-9]+$ turns "12a" into an empty text.
InputFormatter allow(const QRegularExpression &pattern)
{
    return [pattern](const QString &, const QString &newText) {
        QString kept;
        auto it = pattern.globalMatch(newText);
        while (it.hasNext())
            kept += it.next().captured(0);
        return kept;
    };
}

InputFormatter lengthLimit(int maxLength)
{
    return [maxLength](const QString &oldText, const QString &newText) {
        if (newText.size() <= maxLength)
            return newText;
        // A paste that is too long keeps what fits; an edit of a full field is refused.
        return oldText.size() < maxLength ? newText.left(maxLength) : oldText;
    };
}

} // namespace InputFormatters

namespace {

// Hints only suggest a keyboard to the input method; what may be typed is up to the formatters.
Qt::InputMethodHints hintsFor(KeyboardType type)
{
    switch (type) {
    case KeyboardType::Number:
        return Qt::ImhFormattedNumbersOnly;
    case KeyboardType::Phone:
        return Qt::ImhDialableCharactersOnly;
    case KeyboardType::Email:
        return Qt::ImhEmailCharactersOnly;
    case KeyboardType::Text:
        break;
    }
    return Qt::ImhNone;
}

} // namespace

TextFromPage::TextFromPage(const Options &options, QWidget *parent)
    : FormField(options.name, parent)
    , options_(options)
    , edit_(new QLineEdit)
{
    edit_->setFrame(false);
    // 10 left and right, 15 above and below: the dense padding of the box.
    edit_->setTextMargins(10, 15, 10, 15);
    QPalette palette = edit_->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::transparent);
        palette.setColor(group, QPalette::Window, Qt::transparent);
        palette.setColor(group, QPalette::Text, theme::text);
        palette.setColor(group, QPalette::PlaceholderText, theme::hint);
    }
    edit_->setPalette(palette);
    edit_->setAutoFillBackground(false);
    edit_->installEventFilter(this);
    box()->layout()->addWidget(edit_);
    setFocusProxy(edit_);

    // textEdited comes from the user's edits alone, not from setText, so text written by the code
    // does not run through onEdited again.
    connect(edit_, &QLineEdit::textEdited, this, &TextFromPage::onEdited);
    // A mark under the field is about the text it was given for: any new text (typed, or written
    // by a picker or the page) clears it until the next validation.
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        if (isInvalid())
            setErrorText(std::nullopt);
    });

    if (options_.controller) {
        bindController(options_.controller);
    } else {
        ownController_ = new TextController(options_.initialValue, this);
        bindController(ownController_);
    }
    applyOptions(Options {});
}

TextFromPage::~TextFromPage()
{
    // Our own controller goes with our children, after the input: let nobody react to that.
    if (controller_)
        disconnect(controller_, nullptr, this, nullptr);
}

// Makes `controller` the source of the text: its text replaces what the edit shows. The former
// controller is cut off first, so its later changes no longer reach this field.
void TextFromPage::bindController(TextController *controller)
{
    if (controller_)
        disconnect(controller_, nullptr, this, nullptr);
    controller_ = controller;
    lastText_ = controller->text();
    if (edit_->text() != lastText_)
        edit_->setText(lastText_);
    connect(controller, &TextController::textChanged, this, [this](const QString &text) {
        lastText_ = text;
        // While the user types, the edit already holds this text. Setting it again would throw the
        // cursor to the end.
        if (edit_->text() != text)
            edit_->setText(text);
    });
    // A controller that its page releases before the field: the field goes on with its own,
    // keeping the text.
    connect(controller, &QObject::destroyed, this, [this] {
        if (!ownController_)
            ownController_ = new TextController(this);
        // setTyped, not setText: the user's text moves over exactly as typed, direction controls
        // included.
        ownController_->setTyped(edit_->text());
        bindController(ownController_);
    });
}

// A new controller brings its own text; taking the controller away keeps the text shown.
// initialValue is not read here, as it only fills a field constructed without a controller.
void TextFromPage::setOptions(const Options &options)
{
    const Options old = options_;
    options_ = options;
    if (options_.controller != old.controller) {
        if (options_.controller) {
            bindController(options_.controller);
        } else {
            if (!ownController_)
                ownController_ = new TextController(this);
            ownController_->setTyped(edit_->text());
            bindController(ownController_);
        }
    }
    applyOptions(old);
}

void TextFromPage::applyOptions(const Options &old)
{
    setName(options_.name);
    edit_->setPlaceholderText(options_.hinttext);
    edit_->setInputMethodHints(hintsFor(options_.keyboardType));
    edit_->setEchoMode(options_.obscureText ? QLineEdit::Password : QLineEdit::Normal);
    setEnabled(options_.enabled);
    const bool picker = bool(options_.onPick);
    edit_->setReadOnly(picker);
    edit_->setCursor(picker ? Qt::PointingHandCursor : Qt::IBeamCursor);
    // The event filter marks the box only for pickers, so a field that stops being one while
    // focused would keep the mark.
    if (!picker)
        box()->setFocused(false);
    Q_UNUSED(old);
    setSuffixIcon(options_.suffixIcon);
}

QString TextFromPage::text() const
{
    return edit_->text();
}

void TextFromPage::setText(const QString &text)
{
    if (controller_)
        controller_->setText(text);
    else
        edit_->setText(withoutDirectionControls(text));
}

// Lasts until the next setOptions, which brings its own value.
void TextFromPage::setObscureText(bool obscure)
{
    options_.obscureText = obscure;
    edit_->setEchoMode(obscure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextFromPage::setSuffixIcon(const std::optional<SuffixIcon> &icon)
{
    options_.suffixIcon = icon;
    if (!icon) {
        if (suffix_)
            suffix_->hide();
        return;
    }
    // The button is made for the first icon and then reused, hidden when there is none. Its click
    // handler looks up onTap at the time of the click, so a new icon needs no new connection.
    if (!suffix_) {
        suffix_ = new QToolButton;
        suffix_->setAutoRaise(true);
        suffix_->setIconSize(QSize(20, 20));
        buttonlook::Look look = buttonlook::textOnly();
        look.padding = QStringLiteral("2px 8px");
        look.radius = 8;
        buttonlook::apply(suffix_, look);
        // Pressed with the mouse, like a picker's arrows: Tab goes from the field to the next
        // field (the password's eye would stand between the password and "login").
        suffix_->setFocusPolicy(Qt::NoFocus);
        box()->layout()->addWidget(suffix_);
        connect(suffix_, &QToolButton::clicked, this, [this] {
            if (!options_.suffixIcon || !options_.suffixIcon->onTap)
                return;
            // The callback may rebuild this field with a new icon: call a copy.
            const auto onTap = options_.suffixIcon->onTap;
            onTap();
        });
    }
    suffix_->setIcon(icon->icon);
    suffix_->setToolTip(icon->toolTip);
    suffix_->setAccessibleName(icon->toolTip);
    suffix_->show();
}

bool TextFromPage::validate()
{
    if (!options_.validator) {
        setErrorText(std::nullopt);
        return true;
    }
    // A copy, since the validator may replace the options that hold it while it runs.
    const auto validator = options_.validator;
    const std::optional<QString> error = validator(text());
    setErrorText(error);
    return !error;
}

void TextFromPage::save()
{
    if (!options_.onSaved)
        return;
    const auto onSaved = options_.onSaved;
    onSaved(text());
}

void TextFromPage::onEdited(const QString &newText)
{
    // Every formatter gets the same text from before the edit, and the result of the formatter
    // ahead of it, so their order matters.
    const QString before = lastText_;
    QString kept = newText;
    for (const InputFormatter &format : options_.inputFormatters) {
        if (format)
            kept = format(before, kept);
    }
    if (kept != newText) {
        // Moves the cursor back by the number of characters dropped: "a" typed inside "12" gives
        // "1a2" with the cursor at 2, and digitsOnly brings back "12" with the cursor at 1. It is
        // read before setText, which moves it to the end.
        const int cursor = edit_->cursorPosition() - int(newText.size() - kept.size());
        edit_->setText(kept);
        edit_->setCursorPosition(qBound(0, cursor, int(kept.size())));
    }
    lastText_ = kept;
    if (controller_)
        controller_->setTyped(kept);
    // Comes last, when edit and controller agree on the new text. An edit the formatters undid is
    // not reported.
    if (kept != before && options_.onChanged) {
        const auto onChanged = options_.onChanged;
        onChanged(kept);
    }
}

bool TextFromPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != edit_ || !isEnabled())
        return FormField::eventFilter(watched, event);
    // Callbacks may rebuild this field: call copies.
    if (options_.onPick) {
        const auto onPick = options_.onPick;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The press is not swallowed here: it still goes on to the base filter below.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                onPick();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                onPick();
                // Swallowed, so that the key that opened the picker does nothing further in the
                // edit or its parents. Other keys, Tab among them, pass on.
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // A field that takes no typing shows no text cursor: its box shows the focus.
            box()->setFocused(event->type() == QEvent::FocusIn);
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::MouseButtonPress && options_.onTap) {
        // Reached only without onPick: a picker's onTap is not called.
        const auto onTap = options_.onTap;
        onTap();
    }
    return FormField::eventFilter(watched, event);
}

TextFromPage::Options requiredTextOptions(const QString &label, const QString &emptyText,
    const QString &initial, std::function<void(const QString &text)> saved)
{
    TextFromPage::Options o;
    o.name = label;
    o.hinttext = label;
    o.initialValue = initial;
    o.validator = [emptyText](const QString &text) -> std::optional<QString> {
        // Nothing is trimmed, so a single space counts as filled in.
        if (text.isEmpty())
            return emptyText;
        return std::nullopt;
    };
    o.onSaved = std::move(saved);
    return o;
}

// The field comes without a parent: the caller places it in a layout or owns it.
TextFromPage *requiredTextField(const QString &label, const QString &emptyText,
    const QString &initial, std::function<void(const QString &text)> saved)
{
    return new TextFromPage(requiredTextOptions(label, emptyText, initial, std::move(saved)));
}
