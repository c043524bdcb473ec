#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/json.h"

#include <optional>

class Form;
class FormDataProvider;
class LoadingScreenData;
class QPushButton;
class QStackedLayout;
class TextFromPage;
struct PageDescriptor;

// The sign-in page of the outer slot: "Hotel Login", the " Registation" link to the sign-up
// wizard, the "Username" and "Password" fields (the password hidden until its eye is pressed) and
// the "login" button, which Enter in either field presses. While a sign-in runs it shows the
// loading screen in place of itself.
class HotelLoginPage : public QWidget {
    Q_OBJECT
public:
    explicit HotelLoginPage(QWidget *parent = nullptr);

    // Validates and saves both fields, then signs in with them; nothing is sent while a field is
    // empty. What comes back decides the rest: status 1 ends in the work frame (the holder's
    // permission step), status 0 opens the account-pending page, anything else is shown as text.
    void validationchack();
    // Shows `page` in the outer slot.
    void redirectpage(const PageDescriptor &page);

    // For tests and assistive technology.
    TextFromPage *usernameField() const { return username_; }
    TextFromPage *passwordField() const { return password_; }
    QPushButton *loginButton() const { return login_; }
    QPushButton *registationLink() const { return registation_; }
    LoadingScreenData *loadingScreen() const; // while a sign-in runs, else null
    bool obscure() const { return obscure_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void setObscure(bool obscure);
    void onSignInReply(const std::optional<Json> &reply);
    void placeFormBox();

    FormDataProvider *formData_;
    QString usernameText_; // as last saved from "Username"
    QString passwordText_; // as last saved from "Password"; in memory only, for the page's life
    bool obscure_ = true;

    QStackedLayout *stack_ = nullptr;
    QWidget *content_ = nullptr;
    QWidget *formBox_ = nullptr;
    Form *form_ = nullptr;
    TextFromPage *username_ = nullptr;
    TextFromPage *password_ = nullptr;
    QPushButton *login_ = nullptr;
    QPushButton *registation_ = nullptr;
    QPointer<LoadingScreenData> loading_;
};
