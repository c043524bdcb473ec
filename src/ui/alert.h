#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;
#include <QDialog>

// The kind of an alert: chooses the icon at its top.
enum class AlertType { Info, Success, Warning, Error };

// What an alert shows. An empty cancel text gives an alert with the one button "Ok".
struct AlertSpec {
    AlertType type = AlertType::Error;
    QString title;
    QString text;
    QString cancelText;
    QString okText = QStringLiteral("Ok");
    bool operator==(const AlertSpec &other) const = default;
};

// The delete confirmation of every list page: "ALERT", "Are You Sure To Delete.", "Cancel", "Ok".
AlertSpec deleteAlertSpec(AlertType type = AlertType::Error);

// An open alert. "Cancel" closes it. "Ok" runs the page's callback and leaves the alert open:
// the page closes it, at once or when the request it started has completed (each further "Ok"
// runs the callback again). It deletes itself once closed, and closes with the page.
class Alert : public QObject {
    Q_OBJECT
public:
    ~Alert() override;

    const AlertSpec &spec() const { return spec_; }
    bool isOpen() const { return open_; }

    // Closes the alert (does nothing when it is closed already).
    void close();

    // What the user does; the seam calls these.
    void pressOk();
    void pressCancel();

    // The dialog on screen, or null under the test double.
    QDialog *dialog() const { return dialog_; }

Q_SIGNALS:
    void okPressed();
    void closed();

private:
    friend class AlertSeam;
    friend class DialogAlertSeam;
    friend Alert *showAlert(QWidget *, const AlertSpec &, std::function<void(Alert *)>);
    Alert(const AlertSpec &spec, QObject *parent);

    AlertSpec spec_;
    bool open_ = true;
    QPointer<QDialog> dialog_;
};

// Shows an alert over `parent`'s window, without blocking; `onOk` runs with the open alert on
// each "Ok". The alert is bound to `parent`: it closes when `parent` goes.
Alert *showAlert(QWidget *parent, const AlertSpec &spec, std::function<void(Alert *alert)> onOk);
inline Alert *showDeleteAlert(QWidget *parent, std::function<void(Alert *alert)> onOk)
{
    return showAlert(parent, deleteAlertSpec(), std::move(onOk));
}

// How alerts reach the user: a real window-modal dialog, or, in tests, scripted answers
// (KeePassXC's MessageBox::setNextAnswer). An answer is given on the next turn of the event
// loop, as a user's click would be.
class AlertSeam {
public:
    virtual ~AlertSeam() = default;
    virtual void present(Alert *alert, QWidget *parent) = 0;

    static AlertSeam *current();
    // Installs `seam` (not owned); null restores the real dialogs.
    static void set(AlertSeam *seam);

    // Tests: the next alert is not shown but answered with Ok (true) or Cancel (false). Answers
    // queue up; an alert that finds none is shown as usual (a test may then press its buttons
    // through openAlerts()).
    static void setNextAnswer(bool ok);
    // Every alert asked for since the last clearHistory(), oldest first.
    static QList<AlertSpec> history();
    static void clearHistory();
    // The alerts open now, oldest first.
    static QList<Alert *> openAlerts();
};
