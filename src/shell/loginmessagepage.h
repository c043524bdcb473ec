#pragma once

#include <QWidget>

class QPushButton;
struct PageDescriptor;

// The account-pending page: an account that exists but is not active yet. It offers the support
// telephone and e-mail (opened in the system's handlers) and the way back to the sign-in page.
class LoginmessagePage : public QWidget {
    Q_OBJECT
public:
    explicit LoginmessagePage(QWidget *parent = nullptr);

    // Opens "mailto:" and the support e-mail address.
    void email();
    // Opens "tel:" and the support telephone number.
    void _makePhoneCall();
    // Shows `page` in the outer slot.
    void redirectpage(const PageDescriptor &page);

    QPushButton *callButton() const { return call_; }
    QPushButton *emailButton() const { return email_; }
    QPushButton *returnButton() const { return return_; }

private:
    QPushButton *call_;
    QPushButton *email_;
    QPushButton *return_;
};
