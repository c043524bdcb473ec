#pragma once

#include "core/press.h"
#include "ui/barrierdialog.h"
#include "ui/textfrompage.h"

#include <QList>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class EnterKey;
class Form;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The plain dialog with a form: a title, the form's fields one under the other, and a row of
// buttons under them, on a panel over the page's dimmed window. The add and edit dialogs of the
// setup lists are made of it:
//
//     auto *dialog = new FormDialog(this, {.title = "New Bank Type",
//                                          .windowFraction = {0.5, 0.3},
//                                          .buttons = FormDialog::ButtonRow::Centred});
//     auto *name = new TextFromPage({.name = "Bank Name", ...});
//     dialog->addWidget(name);
//     dialog->addButton("Save", [dialog] { if (dialog->form()->validate()) ... });
//     dialog->addCloseButton("Cancel");
//     connect(dialog, &FormDialog::closed, this, [this] { ... });
//     dialog->open();
//
// It is window-modal and does not block: the page goes on and the buttons call back. It is bound
// to its page: it closes when the page goes (without emitting closed()), and a page's
// continuation that closes it must be guarded like any other (crud::guarded). It deletes itself
// once closed.
//
// Tests drive it offscreen like any widget: FormDialog::openDialogs() finds the open ones, their
// fields are found by name (findChildren) and their buttons by text (button()).
class FormDialog : public BarrierDialog {
    Q_OBJECT
public:
    enum class ButtonRow { Centred, AtEnd };

    struct Options {
        QString title {};
        // The panel's width and height as fractions of the window's (never smaller than its
        // content); empty: the panel fits its content.
        QSizeF windowFraction {};
        ButtonRow buttons = ButtonRow::AtEnd;
        bool closesOnClickOutside = true;
        bool closesOnEscape = true;
    };

    FormDialog(QWidget *page, const Options &options);
    ~FormDialog() override;

    const Options &options() const { return options_; }
    QLabel *titleLabel() const { return title_; }
    // The form around the dialog's fields: it validates and saves the fields shown in it.
    Form *form() const { return form_; }

    // Appends a widget to the form, under those added before (a labelled field, or a row of a
    // label and a field).
    void addWidget(QWidget *widget);
    // Appends a row of the small add and edit dialogs (categories, packages): the white label
    // `label`, then a text field made from `field` (its own label left empty) whose validator's
    // text stands under its box ("Enter Name"). The boxes of several such rows line up. Returns
    // the field.
    TextFromPage *addTextRow(const QString &label, TextFromPage::Options field);
    // Appends a button to the button row; a press runs `onPress`, but not a second press within
    // half a second of the one before (PressGate). The first button added so is the dialog's
    // main button: Enter in a single-line field presses it as a click does (EnterKey,
    // ui/enterkey.h). While a change `onPress` sent waits for its answer, the button shows it
    // waiting: it is disabled (dimmed) until the answer comes, however the page follows the send
    // (a page that disables it itself keeps doing so).
    QPushButton *addButton(const QString &text, std::function<void()> onPress);
    // Appends a button that closes the dialog ("Cancel"); never the main button.
    QPushButton *addCloseButton(const QString &text);
    // The button reading `text`, or null.
    QPushButton *button(const QString &text) const;

    // Whether it is open: from its creation until it closes, shown or not yet.
    bool isOpen() const { return !closed_; }

    // The dialogs open now, oldest first.
    static QList<FormDialog *> openDialogs();

Q_SIGNALS:
    // Emitted once, however the dialog closes: a button, a click outside, Escape, close(),
    // accept() or reject() by the page. Not when it closes because its page goes: the page is
    // half taken apart by then.
    void closed();

protected:
    QRect placePanel(const QSize &window) override;

private:
    QPushButton *appendButton(const QString &text, std::function<void()> onPress);
    // Disables `button` until no change of the press `tally` tells of waits any more.
    static void waitsFor(QPushButton *button, std::shared_ptr<const Press::Tally> tally);
    void markClosed();

    Options options_;
    bool closed_ = false;
    bool pageGone_ = false;
    QLabel *title_;
    Form *form_;
    QVBoxLayout *fields_;
    QHBoxLayout *buttonRow_;
    QList<QPushButton *> buttons_;
    EnterKey *enterKey_;
    QList<QLabel *> rowLabels_; // the labels of addTextRow's rows
};
