#pragma once

#include "core/json.h"
#include "ui/formfield.h"
#include "ui/validators.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class DropdownBox;

// A record's id as the decimal text the forms send: an integer id, an id the service gives as a
// number or as text (a null or any other value: none).
inline std::optional<QString> idText(const std::optional<qint64> &id)
{
    return id ? std::optional<QString>(QString::number(*id)) : std::nullopt;
}
inline std::optional<QString> idText(const std::optional<QString> &id)
{
    return id;
}
std::optional<QString> idText(const Json &id);

// The entries of a look-up list as a drop-down lists them: each entry's text and the id of the
// record it names, the texts of the entries left out (an entry without an id names no record; one
// without a text could not be told apart), and which look-up they came from. The form page counts
// the entries left out among the records it could not show (FormPage::setEntriesLeftOut).
struct DropdownEntries {
    QStringList items;
    QList<std::optional<QString>> ids;
    QStringList leftOut {};
    // The look-up: the list of records the entries were made from, where its holder keeps it
    // (dropdownEntries takes its address). Pick lists that offer one look-up (the room of each
    // row of Multiple Room Booking) count what it leaves out once; two look-ups with equal
    // entries (the banks and the mobile banks) are two. Null: the pick list's own.
    const void *source = nullptr;
    bool operator==(const DropdownEntries &other) const = default;
};

// Tells the form page that counts for `offeredBy` (FormPage::countingLeftOutOf), a pick list of
// it, how many entries of the look-up it offers (`entries`) it leaves out.
void tellEntriesLeftOut(QObject *offeredBy, const DropdownEntries &entries);

// The labelled single-choice drop-down of texts: the label and box of TextFromPage; a tap on the
// box opens a menu below it listing `items` in order (white rows on #323645). Picking an item
// makes it the current choice, shows it and runs onChanged. While there is no choice the box
// shows the hint in the hint colour. A new choice clears the error mark the last validation left.
//
// The menu shows its items through a list view over a model of the items: opening it and
// scrolling cost the rows in view, however long the list (a hotel's rooms run into thousands).
// It opens with the row of the current choice highlighted (nothing without a choice): the
// keyboard's row, which the keys then move; there is no other mark of the choice. It handles keys
// and the mouse as a menu does: Up and Down (and Tab, Backtab) move the highlight, wrapping
// round; Return, Enter and Space pick the highlighted row (with none, Return highlights the
// first), through the same path as a click; the mouse highlights the row under it and picks on
// release; Escape or a click elsewhere closes it and changes nothing. While open it is the
// application's active popup (QApplication::activePopupWidget()), which has the keys. The focused
// box shows the focus ring of a picker field (kept while its list is open); Space, Down,
// Alt+Down, F4, Return and Enter open the list from it; with no items nothing opens (an empty list
// held the mouse and took the next click), and the box shows its hint. The menu is as wide as the
// box under which it opens; an item that does not fit ends in an ellipsis, as does a choice too
// long for the box, and a hover over either shows its whole text in the plain tooltip
// (plaintooltip::show); over a text shown whole, nothing (the hint is no tooltip). Items and the
// choice are shown as screenText gives them (no direction overrides); picking and saving use the
// texts as they are.
//
// The current choice starts at `selectedItem`, which is shown and saved even when it is not
// among the items. Two equal items are listed twice and both give the same text.
//
// A drop-down that names records (a look-up list's entries) also knows which record its choice
// names, and gives its id (currentId): forms never look an id up by the text. While the box
// still shows the choice the page gave it (`selectedItem`, an update form's own record), the id
// is the one given beside it (`selectedId`): a same-named other entry never takes its place, and
// a record whose entry is no longer listed, or listed under a new name, keeps it. A pick gives
// the id of the row picked (`itemIds`, beside the items), so the second of two equal texts gives
// the second entry, for as long as the entries list it. A choice the page gave without an id (a
// record that names its entry by text alone) names the one listed entry of that text, and
// nothing when several have it: the form then asks for a pick.
class DropdownTextFrom : public FormField {
    Q_OBJECT
public:
    using Callback = std::function<void(const std::optional<QString> &choice)>;

    // Every member starts empty, so a form names only the options it sets.
    struct Options {
        QString name {};
        QString hinttext {};
        QStringList items {};
        Callback onChanged {}; // with the picked text, each time the user picks one
        Callback onSaved {}; // with the current choice (nothing when none)
        std::optional<QString> selectedItem {};
        ChoiceValidator validator {};
        // The id (decimal text) of the record `selectedItem` names: the edited record's own.
        std::optional<QString> selectedId {};
        // The id of the record each of `items` names, in the same order, where the items are the
        // entries of a look-up list (none for an entry that names no record); empty for texts.
        QList<std::optional<QString>> itemIds {};
        // The texts of the look-up's entries left out (dropdownEntries), and the look-up they
        // came from (DropdownEntries::source): the form page counts them on its line.
        QStringList leftOut {};
        const void *entriesSource = nullptr;

        // The items, ids and entries left out of a look-up list.
        void setEntries(const DropdownEntries &entries)
        {
            items = entries.items;
            itemIds = entries.ids;
            leftOut = entries.leftOut;
            entriesSource = entries.source;
        }
        DropdownEntries entries() const { return {items, itemIds, leftOut, entriesSource}; }
    };

    explicit DropdownTextFrom(const Options &options, QWidget *parent = nullptr);
    ~DropdownTextFrom() override;

    // A rebuild of the page: new items and callbacks. A different `selectedItem` replaces the
    // current choice; the same one keeps whatever the user picked.
    void setOptions(const Options &options);
    const Options &options() const { return options_; }

    // New items (texts that name no record); the choice stays.
    void setItems(const QStringList &items);
    // New entries of a look-up list, each text with the id of its record; the choice stays, and
    // so does the record a pick named, as long as the entries list it. The entries left out are
    // counted on the line of the form page (tellEntriesLeftOut). Entries without ids
    // (`entries.ids` empty) are texts, as setItems gives: a look-up whose entries are named by
    // their text alone (the rent's rate types).
    void setEntries(const DropdownEntries &entries);
    // Tells the form page again how many entries its look-up left out (setEntries tells it):
    // once the field stands in the page.
    void tellEntriesLeftOut();
    // A choice set by the page, with the id of the record it names when the page knows it. The
    // same text and id again keep whatever the user picked.
    void setSelectedItem(const std::optional<QString> &selectedItem,
        const std::optional<QString> &selectedId = std::nullopt);

    // The page's choice becomes the record `id` (nothing: no change), shown by the text of its
    // listed entry, or by the text given before while it is not listed: an update form whose own
    // record names its entry by id once its own load has come. A change takes back a pick, as
    // setSelectedItem does; the same record and text again change nothing.
    void setSelectedId(const std::optional<QString> &id);

    std::optional<QString> currentChoice() const { return choice_; }
    // The id of the record the current choice names, as decimal text: the page's own id while its
    // choice stands (listed or not), the picked row's id after a pick (while the entries still
    // list it under that text), else the one listed entry of the choice's text. Nothing without a
    // choice, for an empty choice the page gave, or for a text that no entry or several have.
    std::optional<QString> currentId() const;
    // What the box shows: the choice, or the hint while there is none (as screenText gives it,
    // before the ellipsis where the box ends).
    QString shownText() const;

    bool validate() override;
    void save() override;

    // While the form's own load of the entries is on its way the box says so: without a choice it
    // shows loadingText() in place of its hint, and it offers no list (neither an empty one nor
    // the entries of an earlier visit) until the load ends.
    void setLoading(bool loading);
    bool isLoading() const { return loading_; }
    static QString loadingText();
    // `done` (a callable), the completion of the form's own load of the entries (whatever it is
    // called with), made to end the box's loading first: the box says it is loading from now until
    // the load completes. (What the load left out, its form page says: crud::guarded.)
    template <class Done> auto loadingUntil(Done done)
    {
        setLoading(true);
        return [box = QPointer<DropdownTextFrom>(this), done = std::move(done)](auto &&...args) {
            if (box)
                box->setLoading(false);
            done(std::forward<decltype(args)>(args)...);
        };
    }

    // Opens the menu below the box (what a tap does). The menu is closed by a pick or by a tap
    // elsewhere; dismissing it changes nothing.
    void openMenu();
    // The open menu, or null. Asking for it gives the menu one action per item, in order, each
    // picking its item when triggered, so that scripts and tests can pick from it as from any
    // menu; a user's opening never builds them.
    QMenu *menu() const;

Q_SIGNALS:
    // The user picked an entry (after onChanged).
    void picked();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void pick(int index);
    // Tells the form page whether the look-up offered answered with no entries at all
    // (FormPage::setEmptyLookup): only while the box stands in the form as shown and its entries
    // do not still load, so that a look-up still on its way, or the entries of a field hidden
    // by another choice, are named by nothing.
    void tellEmptyLookup();
    void setChoice(const std::optional<QString> &choice);
    // The row of the current choice in the list (-1: none), where the open list starts.
    int choiceRow() const;
    void showChoice();

    Options options_;
    std::optional<QString> choice_;
    // Whether the choice is the user's pick (else the page's), and the id of the row picked.
    bool picked_ = false;
    std::optional<QString> pickedId_;
    int pickedRow_ = -1;
    DropdownBox *button_ = nullptr;
    QLabel *shown_ = nullptr;
    bool loading_ = false;
    QPointer<QMenu> menu_;
};

// What the form's line says of a drop-down whose look-up answered with no entries at all (a new
// hotel with no food types yet): "No Food Type to choose from.", named by what its hint asks
// for ("Select Food Type"), else by its label, so that a drop-down that opens nothing says why.
QString emptyLookupText(const QString &label, const QString &hint);

// Writes to the debug console why a look-up entry is not offered: it has no id (`text` its
// text), no text (`id` its id), or neither.
void noteEntryLeftOut(const std::optional<QString> &text, const std::optional<QString> &id);
// Writes to the debug console that an entry of a look-up named by text alone is not offered: it
// has no text.
void noteEntryWithoutText();

// The drop-down entries of `entries`, in list order: `text(entry)` (an optional text) and
// `id(entry)`, or the entry's `id` member. An entry without a text is listed as `unnamed` when the
// form shows it so ("null"); listed, it keeps its id, so that of two unnamed entries a pick names
// the one picked. Every entry the drop-down does not list is left out: one without an id names no
// record a form could send, one without a text (and no `unnamed`) could not be told apart. The
// debug console says which and why (noteEntryLeftOut), and its text (or none) goes into
// `leftOut`, which the form page counts once the drop-down offers the entries. `entries` is the
// look-up (DropdownEntries::source): the list as its holder keeps it, never a temporary copy.
template <class Entry, class Text, class Id>
DropdownEntries dropdownEntries(
    const QList<Entry> &entries, Text text, Id id, const std::optional<QString> &unnamed)
{
    DropdownEntries out;
    out.source = &entries;
    out.items.reserve(entries.size());
    out.ids.reserve(entries.size());
    for (const Entry &entry : entries) {
        const std::optional<QString> entryText = std::invoke(text, entry);
        std::optional<QString> entryId = idText(std::invoke(id, entry));
        if (!entryId || (!entryText && !unnamed)) {
            noteEntryLeftOut(entryText, entryId);
            out.leftOut.append(entryText.value_or(QString()));
            continue;
        }
        out.items.append(entryText.value_or(unnamed.value_or(QString())));
        out.ids.append(std::move(entryId));
    }
    return out;
}
// A list that is gone once the entries are made names no look-up.
template <class Entry, class Text, class Id>
DropdownEntries dropdownEntries(QList<Entry> &&, Text, Id, const std::optional<QString> &) = delete;

// The entries of a pick list that is not a drop-down (the facility lines, the permission chips)
// that it offers: those with an id (the entry's `id` member), in list order. One without an id
// names no record a form could send, so it is left out, as dropdownEntries does (`text(entry)`,
// an optional text, names it on the debug console), and counted on the line of the form page
// that counts for `offeredBy`, the widget that offers them (tellEntriesLeftOut). `entries` is
// the look-up, as for dropdownEntries.
template <class Entry, class Text>
QList<Entry> offeredEntries(const QList<Entry> &entries, Text text, QObject *offeredBy)
{
    QList<Entry> out;
    out.reserve(entries.size());
    DropdownEntries told;
    told.source = &entries;
    for (const Entry &entry : entries) {
        const std::optional<QString> entryText = std::invoke(text, entry);
        if (std::optional<QString> entryId = idText(entry.id)) {
            out.append(entry);
            told.items.append(entryText.value_or(QString()));
            told.ids.append(std::move(entryId));
        } else {
            noteEntryLeftOut(entryText, std::nullopt);
            told.leftOut.append(entryText.value_or(QString()));
        }
    }
    tellEntriesLeftOut(offeredBy, told);
    return out;
}
template <class Entry, class Text>
QList<Entry> offeredEntries(QList<Entry> &&, Text, QObject *) = delete;

// The entries of a look-up whose entries are named by their text alone (the rent's rate types):
// their texts, in list order, as texts that name no record (DropdownEntries::ids empty). An entry
// without a text could only be sent as a made-up text, so it is left out as one without an id is
// (counted, and said on the debug console).
template <class Entry, class Text>
DropdownEntries textEntries(const QList<Entry> &entries, Text text)
{
    DropdownEntries out;
    out.source = &entries;
    out.items.reserve(entries.size());
    for (const Entry &entry : entries) {
        if (const std::optional<QString> entryText = std::invoke(text, entry)) {
            out.items.append(*entryText);
        } else {
            noteEntryWithoutText();
            out.leftOut.append(QString());
        }
    }
    return out;
}
template <class Entry, class Text> DropdownEntries textEntries(QList<Entry> &&, Text) = delete;

template <class Entry, class Text>
DropdownEntries dropdownEntries(
    const QList<Entry> &entries, Text text, const std::optional<QString> &unnamed = std::nullopt)
{
    return dropdownEntries(entries, text, &Entry::id, unnamed);
}
template <class Entry, class Text>
DropdownEntries dropdownEntries(
    QList<Entry> &&, Text, const std::optional<QString> & = std::nullopt) = delete;
