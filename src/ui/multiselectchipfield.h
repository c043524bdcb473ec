#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QAbstractButton;
class LoadFailure;
class QHBoxLayout;
class QLabel;
class QScrollArea;

// A multi-select chip field: a white heading over one row of chips that scrolls sideways. A tap
// toggles a chip; a chosen chip shows a check mark. Each chip carries a value (a record's id);
// chips of equal value are chosen together.
//
// The selection keeps an order: the values chosen when the field was built (setSelection) first,
// in the order given, then each value in the order it was tapped on. A value tapped off leaves the
// selection; tapped on again it goes last. Only values that have a chip can be chosen, so the
// selection is always what the chips show.
//
//     auto *field = new MultiSelectChipField("Permission");
//     field->setChips({{"hotel management", 2}, {"restaurant", 3}});
//     field->setSelection(user.permissionIds);
//     connect(field, &MultiSelectChipField::tapped, this, [this](const QList<qint64> &ids) {...});
class MultiSelectChipField : public QWidget {
    Q_OBJECT
public:
    struct Chip {
        QString label;
        qint64 value = 0;
        bool operator==(const Chip &other) const = default;
    };

    explicit MultiSelectChipField(const QString &title, QWidget *parent = nullptr);

    // Replaces the chips; chosen values that still have a chip stay chosen, in their order.
    void setChips(const QList<Chip> &chips);
    QList<Chip> chips() const { return chips_; }
    // The selection at build: the values of `values` that have a chip, in that order, each once.
    void setSelection(const QList<qint64> &values);
    QList<qint64> selection() const { return selection_; }
    bool isChosen(qint64 value) const { return selection_.contains(value); }

    // A tap on chip `index` (what a click on it does).
    void tap(int index);

    // Instead of the chips, a line saying why there is nothing to choose from (a list that never
    // loaded) and "Reload" under it (LoadFailure, ui/loadfailure.h: reloadClicked); the empty
    // text shows the chips again.
    void setUnavailable(const QString &message);
    bool isUnavailable() const;
    QLabel *unavailableLabel() const;
    LoadFailure *loadFailure() const { return failure_; }

    QLabel *titleLabel() const { return title_; }
    // The chip buttons, in chip order.
    QList<QAbstractButton *> chipButtons() const { return buttons_; }

Q_SIGNALS:
    // After every tap, with the whole selection.
    void tapped(const QList<qint64> &selection);
    // "Reload" under the line of setUnavailable: the page loads the chips' list again.
    void reloadClicked();

private:
    void showSelection();

    QLabel *title_;
    QScrollArea *scroll_;
    QWidget *row_;
    QHBoxLayout *rowLayout_;
    LoadFailure *failure_;
    QList<Chip> chips_;
    QList<QAbstractButton *> buttons_;
    QList<qint64> selection_;
};
