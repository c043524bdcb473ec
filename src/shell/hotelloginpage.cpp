/*
 * Shows the sign-in form and swaps it for a loading screen while a sign-in runs. A click on the
 * login button validates the form, saves the fields into the two text members and passes them to
 * the shared form data holder. That holder's signingIn() decides which of the two widgets the
 * stack shows: refresh() reads it after each notification and right after a sign-in starts. The
 * reply callback handles only what the user is told or where a refusal leads; a successful sign-in
 * is completed elsewhere.
 */
#include "shell/hotelloginpage.h"

#include "ui/buttonlook.h"
#include "core/registry.h"
#include "core/textform.h"
#include "shell/formdataprovider.h"
#include "shell/loadingscreendata.h"
#include "shell/passwordeye.h"
#include "ui/enterkey.h"
#include "ui/form.h"
#include "ui/icons.h"
#include "ui/notifications.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pressgate.h"
#include "ui/textfrompage.h"
#include "ui/theme.h"
#include "ui/validators.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

HotelLoginPage::HotelLoginPage(QWidget *parent)
    : QWidget(parent)
    , formData_(Registry::instance().get<FormDataProvider>())
{
    setObjectName(QStringLiteral("HotelLoginPage"));
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);

    content_ = new QWidget;
    auto *outer = new QVBoxLayout(content_);
    outer->setContentsMargins(20, 0, 0, 0);
    outer->setSpacing(0);
    outer->addStretch(1);

    auto *heading = new QLabel(QStringLiteral("Hotel Login"));
    heading->setObjectName(QStringLiteral("heading"));
    QFont headingFont = heading->font();
    headingFont.setPixelSize(35);
    headingFont.setWeight(QFont::Bold);
    heading->setFont(headingFont);
    heading->setStyleSheet(QStringLiteral("color: white;"));
    heading->setContentsMargins(10, 0, 0, 0);
    outer->addWidget(heading, 0, Qt::AlignLeft);

    auto *linkRow = new QHBoxLayout;
    linkRow->setContentsMargins(10, 10, 0, 20);
    linkRow->setSpacing(0);
    auto *question = new QLabel(QStringLiteral("Don't have an account?"));
    question->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 128);"));
    linkRow->addWidget(question);
    registation_ = new QPushButton(QStringLiteral(" Registation"));
    registation_->setObjectName(QStringLiteral("registationLink"));
    registation_->setFlat(true);
    buttonlook::Look linkLook = buttonlook::textOnly(theme::primary);
    linkLook.padding = QStringLiteral("0");
    linkLook.declarations = QStringLiteral("text-align: left;");
    buttonlook::apply(registation_, linkLook);
    connect(registation_, &QPushButton::clicked, this, [this] {
        redirectpage(PageDescriptor {QStringLiteral("RegistationPage"), {}});
    });
    linkRow->addWidget(registation_);
    linkRow->addStretch(1);
    outer->addLayout(linkRow);

    formBox_ = new QWidget;
    formBox_->setObjectName(QStringLiteral("formBox"));
    auto *boxLayout = new QVBoxLayout(formBox_);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addStretch(1);
    form_ = new Form;
    auto *formLayout = new QVBoxLayout(form_);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);

    TextFromPage::Options user;
    user.name = QStringLiteral("Username");
    user.hinttext = QStringLiteral("Username");
    user.validator = requiredTextValidator;
    // Runs when the form is saved, not while typing, so usernameText_ holds the text of the last
    // saved attempt.
    user.onSaved = [this](const QString &text) { usernameText_ = text; };
    username_ = new TextFromPage(user);
    formLayout->addWidget(username_);

    TextFromPage::Options pass;
    pass.name = QStringLiteral("Password");
    pass.hinttext = QStringLiteral("Password");
    pass.validator = requiredTextValidator;
    pass.onSaved = [this](const QString &text) { passwordText_ = text; };
    pass.suffixIcon = passwordEyeIcon(obscure_, [this] { setObscure(!obscure_); });
    pass.obscureText = obscure_;
    password_ = new TextFromPage(pass);
    formLayout->addWidget(password_);
    formLayout->addSpacing(10);

    login_ = new QPushButton(QStringLiteral("login"));
    login_->setObjectName(QStringLiteral("loginButton"));
    login_->setFixedHeight(45);
    buttonlook::Look loginLook = buttonlook::filled();
    loginLook.radius = 0;
    buttonlook::apply(login_, loginLook);
    // A refusal can come back before the second click of a double-click: that click is dropped.
    connect(login_, &QPushButton::clicked, this, [this, presses = PressGate()]() mutable {
        if (presses.take())
            validationchack();
    });
    formLayout->addWidget(login_);
    // Typing the e-mail, Tab, the password and Enter signs in.
    new EnterKey(this, login_);

    boxLayout->addWidget(form_);
    boxLayout->addStretch(1);
    outer->addWidget(formBox_, 0, Qt::AlignLeft);
    outer->addStretch(1);

    stack_->addWidget(content_);
    placeFormBox();

    // The holder is shared, so a sign-in may already be running when the page is built; the direct
    // call to refresh() covers that case, and the listener covers later changes.
    listen(formData_, this, [this] { refresh(); });
    refresh();
}

LoadingScreenData *HotelLoginPage::loadingScreen() const
{
    return loading_;
}

// The icon is built anew on each change because it is made for one state. Its click handler reads
// obscure_ at the time of the click, so it always asks for the opposite of the current state.
void HotelLoginPage::setObscure(bool obscure)
{
    obscure_ = obscure;
    password_->setObscureText(obscure_);
    password_->setSuffixIcon(passwordEyeIcon(obscure_, [this] { setObscure(!obscure_); }));
}

void HotelLoginPage::redirectpage(const PageDescriptor &page)
{
    redirectOuter(page);
}

// The order matters: validate() stops an empty field before anything is sent, and save() must run
// before hotel_login() because it fills usernameText_ and passwordText_ through the onSaved
// handlers.
void HotelLoginPage::validationchack()
{
    if (formData_->signingIn())
        return; // one sign-in at a time: the loading screen is already up
    if (!form_->validate())
        return;
    form_->save();
    formData_->hotel_login(this, usernameText_, passwordText_,
        [this](const std::optional<Json> &reply) { onSignInReply(reply); });
    refresh(); // `signingIn` is set now: the loading screen takes the page's place
}

// Status 1 needs nothing here, status 0 leads to the message page, and a reply with another status
// or none is shown to the user as text.
void HotelLoginPage::onSignInReply(const std::optional<Json> &reply)
{
    // No reply, or one that is not JSON: the holder has written the cause to the debug console.
    if (!reply)
        return;
    if (FormDataProvider::replyStatusIs(*reply, 1))
        return; // the permission step finishes the sign-in
    if (FormDataProvider::replyStatusIs(*reply, 0)) {
        redirectpage(PageDescriptor {QStringLiteral("LoginmessagePage"), {}});
        return;
    }
    // The whole reply as text; a token in it is not for the screen.
    showPlainNotification(textForm(maskSecrets(*reply)));
}

// Can be called any number of times: a loading screen is made only when there is none and removed
// only when there is one. Both tests rely on loading_ reading as null once the screen is deleted.
void HotelLoginPage::refresh()
{
    if (formData_->signingIn() && !loading_) {
        loading_ = new LoadingScreenData;
        stack_->addWidget(loading_);
        stack_->setCurrentWidget(loading_);
    } else if (!formData_->signingIn() && loading_) {
        // The loading screen closes (its animation with it); the form comes back as it was.
        stack_->setCurrentWidget(content_);
        delete loading_.data();
    }
}

// The sizes use whole-number division: a window of 1024 by 600 gives a box 409 wide and at least
// 240 high. The width is fixed, so this has to run again whenever the page is resized.
void HotelLoginPage::placeFormBox()
{
    // 40 % of the window's width, and at least 40 % of its height, the fields centred in it.
    const QWidget *win = window();
    // A page that has not been placed in a window is its own window(), so its own size is used
    // then.
    const QSize size = win && win != this ? win->size() : this->size();
    // The lower bound of 1 keeps the box from getting a zero width when the size is still empty.
    formBox_->setFixedWidth(qMax(1, size.width() * 2 / 5));
    formBox_->setMinimumHeight(size.height() * 2 / 5);
}

void HotelLoginPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFormBox();
}
