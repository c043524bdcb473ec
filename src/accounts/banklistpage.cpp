#include "accounts/banklistpage.h"

#include "core/console.h"
#include "core/registry.h"
#include "ui/enterkey.h"
#include "ui/form.h"
#include "ui/formdialog.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

BankProvider *holder()
{
    return Registry::instance().get<BankProvider>();
}

} // namespace

BankListPage::BankListPage(const BankListKind &kind, QWidget *parent)
    : BankListPage(kind, new Form, parent)
{
}

BankListPage::BankListPage(const BankListKind &kind, Form *addForm, QWidget *parent)
    : ListPage(listOptions(kind, addForm), parent)
    , kind_(kind)
    , addForm_(addForm)
{
    TextFromPage::Options field;
    field.name = kind.fieldLabel;
    field.hinttext = kind.fieldHint;
    field.validator = requiredTextValidator;
    field.onSaved = [this](const QString &text) { typedName_ = text; };
    nameField_ = new TextFromPage(field);
    submit_ = new BusyButton(QStringLiteral("Submit"));
    submit_->setMinimumWidth(160);
    connect(submit_, &BusyButton::clicked, this, &BankListPage::submit);

    auto *layout = new QVBoxLayout(addForm_);
    layout->setContentsMargins(0, 10, 0, 10);
    layout->setSpacing(12);
    layout->addWidget(nameField_);
    layout->addWidget(submit_, 0, Qt::AlignHCenter);
    new EnterKey(addForm_, submit_->button());
}

ListPage::Options BankListPage::listOptions(const BankListKind &kind, Form *addForm)
{
    BankProvider *bankHolder = holder();
    Options o;
    o.title = kind.title;
    o.headers = {QStringLiteral("Name")};
    o.scrolling = Qt::Vertical; // no sideways scrolling of its own
    o.striped = kind.striped;
    o.holder = bankHolder;
    o.rows = [bankHolder, rows = kind.rows] { return rows(bankHolder); };
    // The spinner of the first load ends however the load ends, a reply or none.
    o.load = [bankHolder, fetch = kind.fetch](crud::Completion done) {
        (bankHolder->*fetch)(crud::okOnSuccess(std::move(done)));
    };
    // The alert waits for a usable reply; without one it stays open until "Cancel", unless the
    // delete may have been carried out: the list is then checked.
    o.remove = [bankHolder, remove = kind.remove](qint64 id, QWidget *page, crud::Completion done) {
        (bankHolder->*remove)(id, page, [done](crud::Outcome outcome) {
            if (crud::isUsable(outcome) || outcome == crud::Outcome::Unknown)
                done(crud::Ended(outcome));
        });
    };
    o.editsInPlace = true;
    o.top = addForm;
    o.pageScrolls = true;
    return o;
}

void BankListPage::submit()
{
    if (!addForm_->validate())
        return;
    addForm_->save();
    // Each press sends its own request; the field keeps its text.
    (holder()->*kind_.add)(
        typedName_.value_or(QString()), this, crud::guarded(this, [this](crud::Outcome outcome) {
            if (outcome == crud::Outcome::Unknown) {
                // The name may be stored: the list says so before "Submit" sends it again.
                submit_->setBusy(true);
                recheck([submit = QPointer<BusyButton>(submit_)](crud::Ended) {
                    if (submit)
                        submit->setBusy(false);
                });
            } else if (crud::isUsable(outcome)) {
                reloadList();
            }
        }));
}

void BankListPage::reloadList(crud::OutcomeCompletion done)
{
    (holder()->*kind_.fetch)(crud::guarded(this, [done](crud::Outcome outcome) {
        if (done)
            done(outcome);
    }));
}

void BankListPage::openEditor(int row)
{
    const std::optional<qint64> id = currentRows().id(row);
    if (!id)
        return;
    buildEditDialog(currentRows().cell(row, 0), *id)->open();
}

FormDialog *BankListPage::buildEditDialog(const QString &name, qint64 id)
{
    auto *dialog = new FormDialog(this,
        {.title = kind_.dialogTitle,
            .windowFraction = QSizeF(0.5, 0.3),
            .buttons = FormDialog::ButtonRow::Centred});
    // The dialog keeps its own typed name, absent until its form saves.
    auto typed = std::make_shared<std::optional<QString>>();
    TextFromPage::Options field;
    field.name = kind_.dialogLabel;
    field.hinttext = kind_.dialogHint;
    field.initialValue = name;
    field.validator = requiredTextValidator;
    field.onSaved = [typed](const QString &text) { *typed = text; };
    dialog->addWidget(new TextFromPage(field));

    QPointer<FormDialog> dialogGuard(dialog);
    dialog->addButton(QStringLiteral("Save"), [this, dialogGuard, typed, id] {
        if (!dialogGuard || !dialogGuard->form()->validate())
            return;
        dialogGuard->form()->save();
        // One press, one request: "Save" waits for the reply. Without a usable reply the dialog
        // stays open and "Save" can be pressed again.
        QPointer<QPushButton> save = dialogGuard->button(QStringLiteral("Save"));
        save->setEnabled(false);
        const auto saveAgain = [save] {
            if (save)
                save->setEnabled(true);
        };
        const auto close = [dialogGuard] {
            if (dialogGuard && dialogGuard->isOpen())
                dialogGuard->accept();
        };
        (holder()->*kind_.update)(typed->value_or(QString()), this, id,
            crud::guarded(this, [this, saveAgain, close](crud::Outcome outcome) {
                if (outcome == crud::Outcome::Unknown) {
                    // The new name may be stored: the dialog goes as after a success, and the
                    // list is checked in sight (the box shows a picture of the page taken when it
                    // opened).
                    recheck();
                    close();
                } else if (!crud::isUsable(outcome)) {
                    saveAgain();
                } else if (kind_.closeAfterReload) {
                    reloadList([saveAgain, close](crud::Outcome reload) {
                        if (crud::isUsable(reload))
                            close();
                        else
                            saveAgain();
                    });
                } else {
                    reloadList();
                    close();
                }
            }));
    });
    dialog->addCloseButton(QStringLiteral("Cancel"));
    if (kind_.reloadWhenDialogCloses)
        connect(dialog, &FormDialog::closed, this, [this] { reloadList(); });
    return dialog;
}
