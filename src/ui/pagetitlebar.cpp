/*
 * Lays out a page's title between two side boxes of equal width, the leading one holding the
 * optional back arrow. A click on the arrow first tells the page through backClicked, then asks
 * the page controller to go back unless that was turned off.
 */
#include "ui/pagetitlebar.h"

#include "ui/buttonlook.h"
#include "core/registry.h"
#include "ui/icons.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {
constexpr char32_t arrowLeftGlyph = 0xF060;
constexpr int arrowSize = 40;
} // namespace

PageTitleBar::PageTitleBar(const QString &title, bool backArrow, QWidget *parent)
    : QWidget(parent)
    , title_(new QLabel(title))
{
    setObjectName(QStringLiteral("PageTitleBar"));
    setFixedHeight(height);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);

    // The title stays centred over the whole bar: a spacer of the arrow's width balances it.
    auto *leading = new QWidget;
    // The width is fixed even when no arrow goes in, so titles line up between bars with and
    // without one.
    leading->setFixedWidth(arrowSize);
    auto *leadingLayout = new QHBoxLayout(leading);
    leadingLayout->setContentsMargins(0, 0, 0, 0);
    if (backArrow) {
        back_ = new QToolButton;
        back_->setObjectName(QStringLiteral("BackArrow"));
        back_->setIcon(Icons::icon(arrowLeftGlyph, theme::text, 20));
        back_->setIconSize(QSize(20, 20));
        back_->setAutoRaise(true);
        buttonlook::Look look = buttonlook::textOnly();
        look.padding = QStringLiteral("0");
        // Half the button's side, 40 / 2 = 20, rounds its square into a circle.
        look.radius = arrowSize / 2;
        buttonlook::apply(back_, look);
        back_->setToolTip(tr("Back"));
        back_->setAccessibleName(tr("Back"));
        back_->setFixedSize(arrowSize, arrowSize);
        leadingLayout->addWidget(back_);
        connect(back_, &QToolButton::clicked, this, [this] {
            // Emitted before goesBack_ is read: a directly connected slot runs first and can still
            // turn going back off for this click.
            Q_EMIT backClicked();
            if (goesBack_)
                Registry::instance().get<PagecontrollerProvider>()->back();
        });
    }
    auto *trailing = new QWidget;
    trailing->setFixedWidth(arrowSize);

    // A title containing characters such as "<b>" shows them as written instead of being read as
    // rich text.
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignCenter);
    QFont font = title_->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    title_->setFont(font);
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, theme::text);
    title_->setPalette(palette);

    layout->addWidget(leading);
    layout->addWidget(title_, 1);
    layout->addWidget(trailing);
}
