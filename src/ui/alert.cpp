#include "ui/alert.h"

#include "ui/buttonlook.h"
#include "ui/icons.h"
#include "ui/pagefocus.h"
#include "ui/theme.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QQueue>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QColor typeColor(AlertType type)
{
    switch (type) {
    case AlertType::Info:
        return theme::primary;
    case AlertType::Success:
        return theme::editButton;
    case AlertType::Warning:
        return QColor(0xFF, 0x98, 0x00);
    case AlertType::Error:
        break;
    }
    return theme::deleteButton;
}

char32_t typeGlyph(AlertType type)
{
    switch (type) {
    case AlertType::Info:
        return Icons::Glyph::Info;
    case AlertType::Success:
        return Icons::Glyph::Success;
    case AlertType::Warning:
        return Icons::Glyph::Warning;
    case AlertType::Error:
        break;
    }
    return Icons::Glyph::Error;
}

QPushButton *makeButton(const QString &text, const QColor &color)
{
    auto *button = new QPushButton(text);
    button->setMinimumHeight(36);
    buttonlook::Look look = buttonlook::filled(color);
    look.padding = QStringLiteral("6px 24px");
    buttonlook::apply(button, look);
    return button;
}

} // namespace

// The real alert: a window-modal dialog that does not block the caller.
class DialogAlertSeam : public AlertSeam {
public:
    void present(Alert *alert, QWidget *parent) override
    {
        auto *dialog = new QDialog(parent ? parent->window() : nullptr);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setWindowTitle(alert->spec().title);
        dialog->setObjectName(QStringLiteral("alertDialog"));
        dialog->setStyleSheet(QStringLiteral("QDialog#alertDialog { background: #323645; }"
                                             "QLabel { color: white; }"));
        auto *layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(24, 24, 24, 24);
        layout->setSpacing(12);

        auto *icon = new QLabel;
        icon->setPixmap(
            Icons::icon(typeGlyph(alert->spec().type), typeColor(alert->spec().type), 56)
                .pixmap(56, 56));
        icon->setAlignment(Qt::AlignCenter);
        layout->addWidget(icon);

        auto *title = new QLabel(alert->spec().title);
        title->setTextFormat(Qt::PlainText);
        title->setAlignment(Qt::AlignCenter);
        QFont titleFont = title->font();
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
        titleFont.setWeight(QFont::Bold);
        title->setFont(titleFont);
        layout->addWidget(title);

        if (!alert->spec().text.isEmpty()) {
            auto *text = new QLabel(alert->spec().text);
            text->setTextFormat(Qt::PlainText);
            text->setAlignment(Qt::AlignCenter);
            text->setWordWrap(true);
            layout->addWidget(text);
        }

        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(12);
        QPushButton *cancel = nullptr;
        if (!alert->spec().cancelText.isEmpty()) {
            cancel = makeButton(alert->spec().cancelText, theme::deleteButton);
            cancel->setObjectName(QStringLiteral("alertCancel"));
            QObject::connect(cancel, &QPushButton::clicked, alert, &Alert::pressCancel);
            buttons->addWidget(cancel);
        }
        QPushButton *ok = makeButton(alert->spec().okText, theme::editButton);
        ok->setObjectName(QStringLiteral("alertOk"));
        QObject::connect(ok, &QPushButton::clicked, alert, &Alert::pressOk);
        buttons->addWidget(ok);
        layout->addLayout(buttons);
        // Enter answers with the safe choice. An alert that asks ("Are You Sure To Delete.") makes
        // "Cancel" its default, so Enter, typed on from the form or pressed by habit, closes it and
        // sends nothing, as careful desktop programs do for a question whose "yes" cannot be
        // undone; doing nothing would leave the user wondering whether the key was heard. Only a
        // click on "Ok", or Space while "Ok" has the focus, confirms. No button is auto-default
        // (every QPushButton in a QDialog is, unless told otherwise), so a focused "Ok" does not
        // take Enter either: the key goes on to the dialog, which presses its default. A
        // one-button alert only tells something: Enter takes its "Ok".
        for (QPushButton *button : {cancel, ok}) {
            if (button)
                button->setAutoDefault(false);
        }
        (cancel ? cancel : ok)->setDefault(true);

        // Escape or the window's close button count as "Cancel".
        QObject::connect(dialog, &QDialog::rejected, alert, &Alert::pressCancel);
        alert->dialog_ = dialog;
        // However it closes, the focus goes back to what opened it (the list's row, a button).
        pagefocus::returnOnClose(dialog);
        dialog->open();
    }
};

namespace {

struct AlertState {
    AlertSeam *seam = nullptr;
    QQueue<bool> answers;
    QList<AlertSpec> history;
    QList<QPointer<Alert>> open;
};

AlertState &state()
{
    static AlertState s;
    return s;
}

AlertSeam *realSeam()
{
    static DialogAlertSeam seam;
    return &seam;
}

} // namespace

AlertSpec deleteAlertSpec(AlertType type)
{
    return AlertSpec {type, QStringLiteral("ALERT"), QStringLiteral("Are You Sure To Delete."),
        QStringLiteral("Cancel"), QStringLiteral("Ok")};
}

Alert::Alert(const AlertSpec &spec, QObject *parent)
    : QObject(parent)
    , spec_(spec)
{
}

Alert::~Alert()
{
    // Bound to its page: when the page goes, so does the dialog.
    if (dialog_) {
        disconnect(dialog_, nullptr, this, nullptr);
        dialog_->close();
    }
}

void Alert::close()
{
    if (!open_)
        return;
    open_ = false;
    state().open.removeAll(QPointer<Alert>(this));
    if (dialog_) {
        QDialog *dialog = dialog_;
        dialog_ = nullptr;
        disconnect(dialog, nullptr, this, nullptr);
        dialog->close();
    }
    Q_EMIT closed();
    deleteLater();
}

void Alert::pressOk()
{
    if (open_)
        Q_EMIT okPressed();
}

void Alert::pressCancel()
{
    close();
}

Alert *showAlert(QWidget *parent, const AlertSpec &spec, std::function<void(Alert *)> onOk)
{
    AlertState &s = state();
    s.history.append(spec);
    auto *alert = new Alert(spec, parent);
    s.open.append(alert);
    QObject::connect(alert, &QObject::destroyed, [] { state().open.removeAll(QPointer<Alert>()); });
    QObject::connect(alert, &Alert::okPressed, alert, [alert, onOk] {
        if (onOk)
            onOk(alert);
    });
    if (!s.answers.isEmpty()) {
        const bool ok = s.answers.dequeue();
        QTimer::singleShot(0, alert, [alert, ok] {
            if (ok)
                alert->pressOk();
            else
                alert->pressCancel();
        });
    } else {
        AlertSeam::current()->present(alert, parent);
    }
    return alert;
}

AlertSeam *AlertSeam::current()
{
    return state().seam ? state().seam : realSeam();
}

void AlertSeam::set(AlertSeam *seam)
{
    state().seam = seam;
}

void AlertSeam::setNextAnswer(bool ok)
{
    state().answers.enqueue(ok);
}

QList<AlertSpec> AlertSeam::history()
{
    return state().history;
}

void AlertSeam::clearHistory()
{
    state().history.clear();
    state().answers.clear();
}

QList<Alert *> AlertSeam::openAlerts()
{
    QList<Alert *> result;
    for (const QPointer<Alert> &alert : state().open) {
        if (alert && alert->isOpen())
            result.append(alert);
    }
    return result;
}
