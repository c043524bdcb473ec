/*
 * Builds the notice as one column of heading, wrapped message and button inside the frame's
 * content layout, then sizes the window for it. The only way on from here is the button, whose
 * click goes through redirectpage() to the outer slot.
 */
#include "shell/mewssagepage.h"

#include "ui/appwindow.h"
#include "ui/buttonlook.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Used twice, for the frame's own size and for the window set-up, so the two cannot drift apart.
constexpr QSize messageWindowSize(1024, 600);
}

MewssagePage::MewssagePage(QWidget *parent)
    : FrameBase(Options {.size = messageWindowSize}, parent)
    , return_(new QPushButton(QStringLiteral("Return Login Page")))
{
    setObjectName(QStringLiteral("MewssagePage"));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(40, 0, 40, 0);
    column->setSpacing(16);
    column->addSpacing(20);

    auto *title = new QLabel(QStringLiteral("Congratulations!!"));
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = title->font();
    titleFont.setPixelSize(25);
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: white;"));
    column->addWidget(title, 0, Qt::AlignHCenter);

    auto *text = new QLabel(QStringLiteral(
        "A review was requested for account confirmation. You'll be notified when the review is "
        "complete,usually it take 2-3 hours to complete"));
    text->setObjectName(QStringLiteral("message"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    QFont textFont = text->font();
    textFont.setPixelSize(18);
    text->setFont(textFont);
    text->setStyleSheet(QStringLiteral("color: white;"));
    column->addWidget(text);

    return_->setObjectName(QStringLiteral("returnLoginPage"));
    return_->setFixedHeight(45);
    buttonlook::apply(return_, buttonlook::filled(theme::primary));
    // The lambda has `this` as its context object, so the connection ends with the page.
    connect(return_, &QPushButton::clicked, this, [this] {
        redirectpage(PageDescriptor {QStringLiteral("HotelLoginPage"), {}});
    });
    column->addWidget(return_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    contentLayout()->addLayout(column, 1);

    // Runs last, when the column is complete, so the window is set up around finished content.
    AppWindow::instance()->setUpWindow(messageWindowSize);
}

void MewssagePage::redirectpage(const PageDescriptor &page)
{
    redirectOuter(page);
}
