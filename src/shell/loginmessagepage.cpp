/*
 * Lays out one column with the waiting text, two support links and the way back, and connects each
 * button to its action. The links are built as URLs from the support settings and handed to
 * LinkOpener, while the way back goes through redirectOuter().
 */
#include "shell/loginmessagepage.h"

#include "ui/buttonlook.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/seams.h"
#include "ui/theme.h"

#include "settings.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The button is made without a parent; adding it to the page's layout gives it one, and with that
// an owner. Its padding replaces the one in the text-only look before the look is applied.
QPushButton *textButton(const QString &text)
{
    auto *button = new QPushButton(text);
    button->setFlat(true);
    QFont font = button->font();
    font.setPixelSize(18);
    button->setFont(font);
    buttonlook::Look look = buttonlook::textOnly(theme::primary);
    look.padding = QStringLiteral("2px 6px");
    buttonlook::apply(button, look);
    return button;
}

// Setting the parts separately keeps a "?" or "#" in `target` inside the path, where parsing a
// joined string would start a query or fragment there. Scheme "tel" with target "123" gives
// "tel:123".
QUrl linkTo(const QString &scheme, const QString &target)
{
    QUrl url;
    url.setScheme(scheme);
    url.setPath(target);
    return url;
}

} // namespace

LoginmessagePage::LoginmessagePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LoginmessagePage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(10);

    auto *wait = new QLabel(QStringLiteral("Please wait...\n or"));
    wait->setObjectName(QStringLiteral("waitText"));
    // Plain text keeps the line break in the string and reads no markup.
    wait->setTextFormat(Qt::PlainText);
    wait->setAlignment(Qt::AlignCenter);
    wait->setWordWrap(true);
    wait->setContentsMargins(10, 10, 10, 10);
    QFont waitFont = wait->font();
    waitFont.setPixelSize(18);
    wait->setFont(waitFont);
    wait->setStyleSheet(QStringLiteral("color: white;"));
    column->addWidget(wait, 0, Qt::AlignHCenter);

    call_ = textButton(QStringLiteral("Call Now: ") + QString::fromUtf8(settings::supportPhone));
    call_->setObjectName(QStringLiteral("callNow"));
    connect(call_, &QPushButton::clicked, this, &LoginmessagePage::_makePhoneCall);
    column->addWidget(call_, 0, Qt::AlignHCenter);

    email_ = textButton(QStringLiteral("Email:  ") + QString::fromUtf8(settings::supportEmail));
    email_->setObjectName(QStringLiteral("email"));
    connect(email_, &QPushButton::clicked, this, &LoginmessagePage::email);
    column->addWidget(email_, 0, Qt::AlignHCenter);

    column->addSpacing(10);

    return_ = new QPushButton(QStringLiteral("Return Login Page"));
    return_->setObjectName(QStringLiteral("returnLoginPage"));
    return_->setFixedHeight(45);
    buttonlook::Look look = buttonlook::filled();
    look.radius = 0;
    look.padding = QStringLiteral("0 20px");
    buttonlook::apply(return_, look);
    // The clicked signal brings no page, so the lambda supplies the descriptor, with an empty
    // argument.
    connect(return_, &QPushButton::clicked, this, [this] {
        redirectpage(PageDescriptor {QStringLiteral("HotelLoginPage"), {}});
    });
    column->addWidget(return_, 0, Qt::AlignHCenter);
    // The stretch takes the height left over, which keeps the column at the top.
    column->addStretch(1);
}

void LoginmessagePage::email()
{
    // A failure to open the link is not reported to the user.
    LinkOpener::open(linkTo(QStringLiteral("mailto"), QString::fromUtf8(settings::supportEmail)));
}

void LoginmessagePage::_makePhoneCall()
{
    LinkOpener::open(linkTo(QStringLiteral("tel"), QString::fromUtf8(settings::supportPhone)));
}

void LoginmessagePage::redirectpage(const PageDescriptor &page)
{
    redirectOuter(page);
}
