#include "ui/formdialog.h"

#include "core/changenotifier.h"
#include "core/press.h"
#include "ui/buttonlook.h"
#include "ui/enterkey.h"
#include "ui/form.h"
#include "ui/pressgate.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

QList<QPointer<FormDialog>> &openList()
{
    static QList<QPointer<FormDialog>> dialogs;
    return dialogs;
}

} // namespace

FormDialog::FormDialog(QWidget *page, const Options &options)
    : BarrierDialog(page ? page->window() : nullptr)
    , options_(options)
    , title_(new QLabel(options.title))
    , form_(new Form)
    , fields_(new QVBoxLayout)
    , buttonRow_(new QHBoxLayout)
    , enterKey_(new EnterKey(this, EnterKey::MainButton()))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(options.title);
    setClosesOnClickOutside(options.closesOnClickOutside);
    setClosesOnEscape(options.closesOnEscape);
    openList().append(this);

    // A shade darker than the fields' boxes (#323645), so that they stand out on it.
    setPanelColors(theme::gradient, QColor(255, 255, 255, 30));
    auto *layout = new QVBoxLayout(panel());
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(16);

    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    QFont titleFont = title_->font();
    titleFont.setPixelSize(18);
    titleFont.setWeight(QFont::Bold);
    title_->setFont(titleFont);
    title_->setStyleSheet(QStringLiteral("color: white;"));
    layout->addWidget(title_);

    auto *formLayout = new QVBoxLayout(form_);
    formLayout->setContentsMargins(0, 0, 0, 0);
    fields_->setSpacing(10);
    formLayout->addLayout(fields_);
    form_->setAutoFillBackground(false);
    layout->addWidget(form_);
    layout->addStretch(1);

    // The buttons stand 10 apart; stretches place them in the middle or at the end.
    buttonRow_->setSpacing(10);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addLayout(buttonRow_);
    if (options.buttons == ButtonRow::Centred)
        row->addStretch(1);
    layout->addLayout(row);

    // Every way of closing ends in done(), which emits finished().
    connect(this, &QDialog::finished, this, &FormDialog::markClosed);
    // Bound to the page: it goes with it. The page is being taken apart by then, so nothing of
    // it may hear the close.
    if (page)
        connect(page, &QObject::destroyed, this, [this] {
            pageGone_ = true;
            reject();
        });
}

FormDialog::~FormDialog()
{
    openList().removeAll(QPointer<FormDialog>(this));
    openList().removeAll(QPointer<FormDialog>());
}

void FormDialog::addWidget(QWidget *widget)
{
    fields_->addWidget(widget);
}

TextFromPage *FormDialog::addTextRow(const QString &label, TextFromPage::Options field)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    field.name.clear();
    auto *input = new TextFromPage(field);
    input->setShowsErrorText(true);
    // The label stands beside the box, so the field's own (empty) label above it takes no room.
    for (QLabel *own : input->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (own != input->errorLine() && own->text().isEmpty())
            own->hide();
    }
    auto *text = new QLabel(label);
    text->setTextFormat(Qt::PlainText);
    text->setStyleSheet(QStringLiteral("color: white;"));
    // Level with the box, not with the line of its error text under it.
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text->setFixedHeight(input->sizeHint().height());
    layout->addWidget(text, 0, Qt::AlignTop);
    layout->addWidget(input, 1);
    fields_->addWidget(row);
    // The boxes of several rows start in one column: every label as wide as the widest.
    rowLabels_.append(text);
    int widest = 0;
    for (QLabel *other : std::as_const(rowLabels_))
        widest = qMax(widest, other->sizeHint().width());
    for (QLabel *other : std::as_const(rowLabels_))
        other->setMinimumWidth(widest);
    return input;
}

QPushButton *FormDialog::addButton(const QString &text, std::function<void()> onPress)
{
    QPushButton *button = appendButton(text, std::move(onPress));
    if (!enterKey_->mainButton())
        enterKey_->setMainButton(button);
    return button;
}

QPushButton *FormDialog::addCloseButton(const QString &text)
{
    return appendButton(text, [this] { reject(); });
}

QPushButton *FormDialog::appendButton(const QString &text, std::function<void()> onPress)
{
    auto *button = new QPushButton(text);
    buttonlook::apply(button, buttonlook::filled(theme::editButton));
    button->setMinimumHeight(36);
    // No button is the dialog's default: Enter in a field presses the main button (EnterKey),
    // and Enter on a focused button presses that button ("Cancel" closes).
    button->setAutoDefault(false);
    // A double-click sends once, however fast the reply to the first press ends its wait.
    connect(button, &QPushButton::clicked, this,
        [button, onPress = std::move(onPress), presses = PressGate()]() mutable {
            if (!presses.take() || !onPress)
                return;
            // What the press sends is followed through the request layer: the main button's
            // press is current (EnterKey's), another button's is made here.
            std::shared_ptr<Press> press = Press::current();
            std::optional<Press::Scope> own;
            if (!press) {
                press = Press::make();
                own.emplace(press);
            }
            const QPointer<QPushButton> pressed(button);
            onPress();
            if (pressed)
                waitsFor(pressed, press->tally());
        });
    buttonRow_->addWidget(button);
    buttons_.append(button);
    return button;
}

void FormDialog::waitsFor(QPushButton *button, std::shared_ptr<const Press::Tally> tally)
{
    // A page that shows the wait itself has disabled the button already; a press that sent no
    // change (its checks refused it) or whose answer is in has nothing to wait for.
    if (tally->standing() != Press::Standing::Waiting || !button->isEnabled())
        return;
    button->setEnabled(false);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(
        Press::outcomeRecorded(), &ChangeNotifier::changed, button,
        [button, tally, connection] {
            if (tally->standing() == Press::Standing::Waiting)
                return;
            QObject::disconnect(*connection);
            button->setEnabled(true);
        },
        Qt::QueuedConnection);
}

QPushButton *FormDialog::button(const QString &text) const
{
    for (QPushButton *b : buttons_) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

QList<FormDialog *> FormDialog::openDialogs()
{
    QList<FormDialog *> dialogs;
    for (const QPointer<FormDialog> &dialog : std::as_const(openList())) {
        if (dialog && dialog->isOpen())
            dialogs.append(dialog);
    }
    return dialogs;
}

QRect FormDialog::placePanel(const QSize &window)
{
    QSize size = panel()->sizeHint().expandedTo(panel()->minimumSizeHint());
    if (!options_.windowFraction.isEmpty()) {
        size = size.expandedTo(QSize(qRound(window.width() * options_.windowFraction.width()),
            qRound(window.height() * options_.windowFraction.height())));
    } else {
        // Fitted: as wide as its content asks, but a dialog narrower than a third of the window
        // looks like a tooltip.
        size.setWidth(qMax(size.width(), window.width() / 3));
    }
    size = size.boundedTo(window);
    return QRect(QPoint((window.width() - size.width()) / 2, (window.height() - size.height()) / 2),
        size);
}

void FormDialog::markClosed()
{
    if (closed_)
        return;
    closed_ = true;
    openList().removeAll(QPointer<FormDialog>(this));
    if (!pageGone_)
        Q_EMIT closed();
}
