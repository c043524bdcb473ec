#pragma once

#include "ui/formfield.h"
#include "ui/validators.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QLineEdit;
class QRegularExpression;
class QToolButton;
class TextController;

// An input filter: given the text before and after an edit, returns the text to keep.
using InputFormatter = std::function<QString(const QString &oldText, const QString &newText)>;

namespace InputFormatters {
// Drops every character that is not a digit 0-9.
InputFormatter digitsOnly();
// Keeps only the parts of the text that match `pattern`.
InputFormatter allow(const QRegularExpression &pattern);
// Refuses an edit that would make the text longer than `maxLength` characters.
InputFormatter lengthLimit(int maxLength);
} // namespace InputFormatters

// The kind of keyboard a field asks for: a hint to the input method only, never a filter.
enum class KeyboardType { Text, Number, Phone, Email };

// The tappable icon at the right end of a field's box (the password fields' show/hide eye). It
// stays out of the Tab order: Tab goes from the field to the next one.
struct SuffixIcon {
    QIcon icon;
    std::function<void()> onTap;
    QString toolTip; // also its accessible name
};

// The labelled one-line text input of every form: a white bold label above a dark rounded box.
//
//     auto *type = new TextFromPage({.name = "Type", .hinttext = "type",
//                                    .validator = requiredTextValidator,
//                                    .onSaved = [this](const QString &t) { type_ = t; }});
//
// The text lives in the controller when the page passes one, else in the field, starting from
// `initialValue`. Saving a field that was never edited therefore gives the controller's text,
// else the initial value, else the empty text. A text the page gives (`initialValue`, setText,
// its controller's) is shown and sent without direction overrides (ui/textcontroller.h); what
// the user types is kept as typed.
class TextFromPage : public FormField {
    Q_OBJECT
public:
    struct Options {
        QString name = {};
        QString hinttext = {}; // shown while the box is empty; none means the empty hint
        KeyboardType keyboardType = KeyboardType::Text;
        TextValidator validator = {};
        TextController *controller = nullptr; // owned by the page
        std::function<void(const QString &text)> onSaved = {};
        std::function<void(const QString &text)> onChanged = {}; // after every edit by the user
        QList<InputFormatter> inputFormatters = {};
        QString initialValue = {}; // used when the field is created without a controller
        bool enabled = true;
        std::function<void()> onTap = {}; // every tap of an enabled field, before any typing
        // A field filled only by a picker (a date or a time): it takes no typing, pasting or
        // dropping, and `onPick` runs on a click and on Enter or Space while it has the focus
        // (then `onTap` does not). The page writes the picked text into the field, and the text
        // shown is the text saved and sent.
        std::function<void()> onPick = {};
        std::optional<SuffixIcon> suffixIcon = {};
        bool obscureText = false;
    };

    explicit TextFromPage(const Options &options, QWidget *parent = nullptr);
    ~TextFromPage() override;

    // A rebuild of the page: takes the new options and keeps the text (the initial value only
    // applies when the field is created; a different controller brings its own text).
    void setOptions(const Options &options);
    const Options &options() const { return options_; }

    QString text() const;
    // Writes into the controller when there is one.
    void setText(const QString &text);

    void setObscureText(bool obscure);
    void setSuffixIcon(const std::optional<SuffixIcon> &icon);
    // A disabled field shows its text, takes no input and ignores taps (QWidget::setEnabled
    // does the same).
    void setFieldEnabled(bool enabled) { setEnabled(enabled); }

    bool validate() override;
    void save() override;

    // The input itself, for tests and for pages that need focus or selection.
    QLineEdit *lineEdit() const { return edit_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyOptions(const Options &old);
    void bindController(TextController *controller);
    void onEdited(const QString &newText);

    Options options_;
    QLineEdit *edit_ = nullptr;
    QToolButton *suffix_ = nullptr;
    TextController *ownController_ = nullptr; // when the page passes none
    QPointer<TextController> controller_; // the one in use
    QString lastText_; // before the current edit, for the formatters
};

// The options of a text field labelled `label` with its label as hint, starting with `initial`,
// that must not be empty (the validator gives `emptyText` then); saving hands its text to `saved`.
// Also the field of a `FormDialog::addTextRow`, which puts the label beside the box instead.
TextFromPage::Options requiredTextOptions(const QString &label, const QString &emptyText,
    const QString &initial, std::function<void(const QString &text)> saved);

// The field of those options: the required fields of the side businesses' forms and the food item
// form.
TextFromPage *requiredTextField(const QString &label, const QString &emptyText,
    const QString &initial, std::function<void(const QString &text)> saved);
