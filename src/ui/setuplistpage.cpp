/*
 * Shapes a list page around a "New ..." button and runs the add and edit dialogs that feed it. The
 * options are completed before the base page is built; afterwards a click asks the subclass for
 * its dialog. In buildDialog() a save passes through validation, the fields' handlers and a shared
 * list of texts to `send`, whose completion then decides between closing the dialog, reloading,
 * rechecking or letting the user try again.
 */
#include "ui/setuplistpage.h"

#include "ui/buttonlook.h"
#include "ui/form.h"
#include "ui/formdialog.h"
#include "ui/notifications.h"
#include "ui/textfrompage.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

#include <memory>

// The button is made first because both the base class's options and newButton_ need the same one.
SetupListPage::SetupListPage(ListPage::Options list, const Setup &setup, QWidget *parent)
    : SetupListPage(std::move(list), setup, new QPushButton(setup.newButtonText), parent)
{
}

SetupListPage::SetupListPage(
    ListPage::Options list, const Setup &setup, QPushButton *newButton, QWidget *parent)
    : ListPage(withShape(std::move(list), setup, newButton), parent)
    , reloadsAfterSave_(setup.reloadsAfterSave)
    , newButton_(newButton)
{
    // buildNewDialog() is pure virtual here, so it is called at the click and not during
    // construction.
    connect(newButton_, &QPushButton::clicked, this, [this] { buildNewDialog()->open(); });
}

ListPage::Options SetupListPage::withShape(
    ListPage::Options list, const Setup &setup, QWidget *newButton)
{
    newButton->setMinimumHeight(36);
    // The cast holds because the private constructor, the only caller, passes a QPushButton.
    buttonlook::apply(static_cast<QPushButton *>(newButton), buttonlook::filled());
    auto *top = new QWidget;
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 6, 0, 6);
    row->addStretch(1);
    row->addWidget(newButton);

    list.top = top;
    list.scrolling = Qt::Vertical;
    list.striped = false;
    list.editsInPlace = true;
    list.pageScrolls = true;
    list.reloadAfterDelete = false;
    // "Ok" closes the alert at once; the delete's reply changes nothing on the page.
    list.remove = [remove = setup.remove](qint64 id, QWidget *, crud::Completion done) {
        if (remove)
            remove(id);
        done(true);
    };
    return list;
}

FormDialog *SetupListPage::buildDialog(const SetupDialog &spec, Send send)
{
    auto *dialog = new FormDialog(this, {.title = spec.title});
    // The dialog's own values, filled each time its form saves, in field order.
    auto values = std::make_shared<QStringList>();
    for (int i = 0; i < spec.fields.size(); ++i) {
        const SetupField &f = spec.fields.at(i);
        // One slot per field keeps index i valid in onSaved: with two fields, the second writes
        // values[1] whatever the first does.
        values->append(QString());
        TextFromPage::Options field;
        field.name = f.label;
        field.hinttext = f.hint;
        field.initialValue = f.initialValue;
        field.validator = [emptyText = f.emptyText](const QString &text) -> std::optional<QString> {
            if (text.isEmpty())
                return emptyText;
            return std::nullopt;
        };
        field.onSaved = [values, i](const QString &text) { (*values)[i] = text; };
        auto *input = new TextFromPage(field);
        input->setShowsErrorText(true);
        dialog->addWidget(input);
    }

    // The dialog may be closed and deleted before the reply comes, so the completion must check
    // this each time.
    QPointer<FormDialog> dialogGuard(dialog);
    dialog->addButton(QStringLiteral("Save"), [this, dialogGuard, values, spec, send] {
        if (!dialogGuard || !dialogGuard->form()->validate())
            return;
        // Runs the onSaved handlers, so it must come before *values is read for sending.
        dialogGuard->form()->save();
        QPointer<QPushButton> save = dialogGuard->button(QStringLiteral("Save"));
        // Blocks a second press while the request runs; only the outcomes that reach the end of
        // the completion enable it again.
        save->setEnabled(false);
        send(*values, crud::guarded(this, [this, dialogGuard, save, spec](crud::Outcome outcome) {
            if (outcome == crud::Outcome::Success) {
                if (dialogGuard && dialogGuard->isOpen())
                    dialogGuard->accept();
                if (reloadsAfterSave_)
                    reload();
                showPlainNotification(spec.succeeded);
                return;
            }
            if (outcome == crud::Outcome::Refused)
                showPlainNotification(spec.failed);
            if (outcome == crud::Outcome::Unknown && reloadsAfterSave_) {
                // The entry may be stored: the dialog goes as after a success, and the list is
                // checked in sight (the box over the page shows a picture of it taken when it
                // opened), "New ..." waiting until it shows whether the entry is there.
                if (dialogGuard && dialogGuard->isOpen())
                    dialogGuard->reject();
                newButton_->setEnabled(false);
                // The button comes back however the check ended; the guard covers a page destroyed
                // meanwhile.
                recheck([button = QPointer<QPushButton>(newButton_)](crud::Ended) {
                    if (button)
                        button->setEnabled(true);
                });
                return;
            }
            if (save)
                save->setEnabled(true);
        }));
    });
    dialog->addCloseButton(QStringLiteral("Cancel"));
    return dialog;
}
