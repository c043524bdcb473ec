#pragma once

#include "ui/formfield.h"
#include "ui/validators.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class DropdownBox;

// The labelled single-choice drop-down of texts: the label and box of TextFromPage; a tap on the
// box opens a menu below it listing `items` in order (white rows on #323645). Picking an item
// makes it the current choice, shows it and runs onChanged. While there is no choice the box
// shows the hint in the hint colour. A new choice clears the error mark the last validation left.
//
// The menu shows its items through a list view over a model of the items: opening it and
// scrolling cost the rows in view, however long the list (a hotel's rooms run into thousands).
// It handles keys and the mouse as a menu does: Up and Down (and Tab, Backtab) move the
// highlight, wrapping round; Return, Enter and Space pick the highlighted row (with none, Return
// highlights the first); the mouse highlights the row under it and picks on release; Escape or a
// click elsewhere closes it. The menu is as wide as the box under which it opens; an item that
// does not fit ends in an ellipsis, as does a choice too long for the box. Items and the choice
// are shown as screenText gives them (no direction overrides); picking and saving use the texts
// as they are.
//
// The current choice starts at `selectedItem`, which is shown and saved even when it is not
// among the items. Two equal items are listed twice and both give the same text.
class DropdownTextFrom : public FormField {
    Q_OBJECT
public:
    using Callback = std::function<void(const std::optional<QString> &choice)>;

    struct Options {
        QString name;
        QString hinttext;
        QStringList items;
        Callback onChanged; // with the picked text, each time the user picks one
        Callback onSaved; // with the current choice (nothing when none)
        std::optional<QString> selectedItem;
        ChoiceValidator validator;
    };

    explicit DropdownTextFrom(const Options &options, QWidget *parent = nullptr);
    ~DropdownTextFrom() override;

    // A rebuild of the page: new items and callbacks. A different `selectedItem` replaces the
    // current choice; the same one keeps whatever the user picked.
    void setOptions(const Options &options);
    const Options &options() const { return options_; }

    void setItems(const QStringList &items);
    void setSelectedItem(const std::optional<QString> &selectedItem);

    std::optional<QString> currentChoice() const { return choice_; }
    // What the box shows: the choice, or the hint while there is none (as screenText gives it,
    // before the ellipsis where the box ends).
    QString shownText() const;

    bool validate() override;
    void save() override;

    // Opens the menu below the box (what a tap does). The menu is closed by a pick or by a tap
    // elsewhere; dismissing it changes nothing.
    void openMenu();
    // The open menu, or null. Asking for it gives the menu one action per item, in order, each
    // picking its item when triggered, so that scripts and tests can pick from it as from any
    // menu; a user's opening never builds them.
    QMenu *menu() const;

private:
    void pick(int index);
    void setChoice(const std::optional<QString> &choice);
    void showChoice();

    Options options_;
    std::optional<QString> choice_;
    DropdownBox *button_ = nullptr;
    QLabel *shown_ = nullptr;
    QPointer<QMenu> menu_;
};

// The texts a drop-down offers for `entries` (`text(entry)`, an optional text): each entry's text
// in list order; an entry without one cannot be named and is left out.
template <class Entry, class Text> QStringList choicesOf(const QList<Entry> &entries, Text text)
{
    QStringList items;
    for (const Entry &entry : entries) {
        if (const std::optional<QString> &t = text(entry))
            items.append(*t);
    }
    return items;
}

// How a page finds the record behind a drop-down's choice: the id, as decimal text, of the last
// of `entries` whose text (`text(entry)`, an optional text) equals `choice`. Every entry is looked
// at, so of several equal texts the last wins; an entry without a text or an id matches nothing.
template <class Entry, class Text>
std::optional<QString> idOfChoice(
    const QList<Entry> &entries, Text text, const std::optional<QString> &choice)
{
    std::optional<QString> id;
    if (!choice)
        return id;
    for (const Entry &entry : entries) {
        const std::optional<QString> &entryText = text(entry);
        if (entry.id && entryText && *entryText == *choice)
            id = QString::number(*entry.id);
    }
    return id;
}
