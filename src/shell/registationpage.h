#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class DropdownTextFrom;
class Form;
class FormDataProvider;
class LeftOutLine;
class QAbstractButton;
class QCheckBox;
class QGridLayout;
class QPushButton;
class QStackedLayout;
class QTextBrowser;
class Spinner;
class TextFromPage;
class SignupPageView;
class SignupLogoPicture;
struct PageDescriptor;

// The sign-up wizard of a hotel without an account: six pages of one form (the account, the
// business and its address, the property and its house policies, the services, the logo, the
// terms), a back and a forward arrow, and "Submit" on the last page. A page moves forward only
// when its fields are valid; each validated step is written to the sign-up box
// "registationdata", from which the fields take their start values the next time (the
// passwords are never written there). While the look-up lists load, the wizard area shows only a
// spinner. A sign-up that the service accepts gives way to the review-requested page.
class RegistationPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int pageCount = 6;

    explicit RegistationPage(QWidget *parent = nullptr);
    ~RegistationPage() override;

    // Validates and saves the shown page, writes the sign-up box and, when "Submit" started it,
    // sends the sign-up.
    void validationchack();
    // Moves the page view to `pageIndex` (400 ms, easing in).
    void pageswap();
    // Shows `page` in the outer slot.
    void redirectpage(const PageDescriptor &page);

    // The navigation row: the forward arrow validates first; the back arrow does not. Enter in a
    // field presses the forward arrow, or "Submit" on the last page.
    void forward();
    void back();
    void submit();

    int pageIndex() const { return pageIndex_; }
    bool pageValid() const { return pageValid_; }
    bool submitting() const { return submitting_; }

    // For tests and assistive technology.
    QWidget *wizardPage(int index) const;
    bool showsSpinner() const; // the wizard area shows only its spinner
    bool showsLoadFailure() const; // the lists could not be loaded
    QAbstractButton *backArrow() const;
    QAbstractButton *forwardArrow() const;
    QPushButton *submitButton() const;
    Spinner *submitSpinner() const;
    QPushButton *logInLink() const { return logIn_; }
    QAbstractButton *logoButton() const;
    QCheckBox *termsBox() const { return termsBox_; }
    QTextBrowser *termsView() const { return terms_; }
    QList<QCheckBox *> serviceBoxes() const;
    // The shown choice of each of the eight choice groups of the third page.
    QStringList choiceValues() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // What the page holds of the user's entries (ids as decimal text); absent until entered.
    struct Entries {
        std::optional<QString> type, username, email, password, retyped, role;
        std::optional<QString> name, mobile, fax, website, zipcode, roadhouse, map;
        std::optional<QString> divisionid, districtid, upozilaid;
        std::optional<QString> room, minRate, maxRate, floor, star, about;
        std::array<QString, 8> choices; // the eight choice groups, first option at start
    };

    QWidget *buildAccountPage();
    QWidget *buildBusinessPage();
    QWidget *buildPropertyPage();
    QWidget *buildServicesPage();
    QWidget *buildLogoPage();
    QWidget *buildTermsPage();
    QWidget *buildNavigation();
    QWidget *buildLoadFailure();

    void restoreFromBox();
    void writeBox();
    void sendRegistation();
    void refresh();
    void refreshNavigation();
    void refreshServices();
    void placeWizardArea();
    void setPasswordHidden(TextFromPage *field, bool *hidden, bool value);

    FormDataProvider *formData_;
    Entries entries_;
    int pageIndex_ = 0;
    bool pageValid_ = false;
    bool submitRequested_ = false;
    bool submitting_ = false;
    bool passwordHidden_ = true;
    bool retypedHidden_ = true;

    QPushButton *logIn_ = nullptr;
    QWidget *area_ = nullptr;
    QStackedLayout *areaStack_ = nullptr;
    QWidget *spinnerPane_ = nullptr;
    QWidget *failurePane_ = nullptr;
    Form *form_ = nullptr;
    LeftOutLine *leftOut_ = nullptr; // over the wizard's pages
    SignupPageView *view_ = nullptr;
    std::array<QWidget *, pageCount> pages_ {};

    DropdownTextFrom *hotelType_ = nullptr;
    DropdownTextFrom *role_ = nullptr;
    TextFromPage *password_ = nullptr;
    TextFromPage *retyped_ = nullptr;
    DropdownTextFrom *division_ = nullptr;
    DropdownTextFrom *district_ = nullptr;
    DropdownTextFrom *upozila_ = nullptr;
    QList<QPushButton *> choiceButtons_; // two per group, in group order

    QWidget *servicesGrid_ = nullptr;
    QGridLayout *servicesLayout_ = nullptr;
    QList<const void *> shownServices_; // the records the grid was built from, by identity
    QList<QCheckBox *> serviceBoxes_;

    SignupLogoPicture *logo_ = nullptr;
    QTextBrowser *terms_ = nullptr;
    QWidget *termsFrame_ = nullptr;
    QCheckBox *termsBox_ = nullptr;

    QAbstractButton *back_ = nullptr;
    QAbstractButton *forward_ = nullptr;
    QPushButton *submit_ = nullptr;
    Spinner *submitSpinner_ = nullptr;
};
