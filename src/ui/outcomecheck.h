#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class ElidedLabel;
class QLabel;
class QPushButton;
class QVBoxLayout;

// What a form that stays as it is after its save (New Order, Service Charge, the check-in) shows
// once a save's outcome was not known: the save may have been stored, so the page asks the
// service for what that save would have added to and says here what it holds, so that nobody
// sends it again for want of knowing. It stands over the form's main button (FormPage), which
// waits while the check runs (FormPage::outcomeCheck).
//
// - checking(again): "Checking what the service holds now…" (crud::checkingLineText());
//   `again` is the check itself, which "Reload" runs again after a failure.
// - held(heading, lines): what the service holds, a heading of the page's words and a line per
//   record ("INV-7: total 402.5, 2024-3-5 12:30 PM"); each line is service text kept to its place
//   (FigureLabel: it wraps, never cut).
// - failed(text): why it is not known ("The orders could not be loaded, so it is not known whether
//   this order was saved."), with "Reload", which runs the check again.
// - clear(): nothing (hidden), as before any save, or once the page sends again.
class OutcomeCheck : public QWidget {
    Q_OBJECT
public:
    enum class State { None, Checking, Held, Failed };

    explicit OutcomeCheck(QWidget *parent = nullptr);

    void checking(std::function<void()> again);
    void held(const QString &heading, const QStringList &lines);
    void failed(const QString &text);
    void clear();

    State state() const { return state_; }
    bool isChecking() const { return state_ == State::Checking; }
    // The heading line (the checking line, the heading of what is held, or the failure's text).
    ElidedLabel *heading() const { return heading_; }
    // The lines of what is held, top to bottom.
    QStringList lineTexts() const;
    QPushButton *reloadButton() const { return reload_; }

Q_SIGNALS:
    // The state changed (the form's button follows it).
    void stateChanged();

private:
    void fill(const QString &heading, const QStringList &lines, bool waiting);
    void setState(State state);

    State state_ = State::None;
    ElidedLabel *heading_;
    QVBoxLayout *lines_;
    QList<ElidedLabel *> lineLabels_;
    QPushButton *reload_;
    std::function<void()> again_; // the check running, which "Reload" runs again
};
