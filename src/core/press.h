#pragma once

// A press of a button that sends, followed through the request layer.
//
// The page that makes a press (EnterKey, ui/enterkey.h, as a main button goes down) makes it the
// current press while the click's handlers run. Every request sent while a press is current
// carries it (ServiceClient, its redirects included), and so does everything that follows from
// the request: its reply's callback runs with that press current, and so does a hand-over take
// queued meanwhile (core/handover.h). A look-up whose answer sends the change, a change whose
// success sends the next one, a holder that decodes its reply off the UI thread before it acts:
// all stay tied to the press that started them, without any save path saying so.
//
//     auto press = Press::make();
//     auto tally = press->tally();                 // the owner keeps this
//     { Press::Scope sending(press); holder->save(values); }
//     ...
//     tally->standing()                            // Waiting, then Succeeded or Refused
//
// A request other than a GET (or one whose purpose is a change, ServiceRequest::purpose) is one
// of the press's changes. Its outcome is recorded on the press as its reply arrives, before its
// callback runs and whether or not the callback's context still exists: status 200 without a
// network error succeeded; anything else, no reply, a request that could not be sent or one
// dropped unanswered, did not.
//
// The press itself lives as long as anything tied to it waits (a request, its queued callback, a
// hand-over job); when the last of them goes, however it goes (run, or dropped with a context
// that is gone), the press ends. The owner reads the outcome from the tally, which outlives it:
// it needs no end to know that every change sent so far succeeded, so a reload that follows a
// save does not leave Enter free to send the save again while it loads.
//
// Whoever shows something about a tally (the held-back Enter's notice, a button that shows it
// waits) hears of each outcome recorded, on any press, through outcomeRecorded(), and reads the
// tallies it holds again.
//
// Everything runs on the UI thread.

#include <memory>

class ChangeNotifier;

class Press {
public:
    // Where the changes sent under a press stand.
    enum class Standing {
        NothingSent, // no change sent (yet): nothing, or only look-ups
        Waiting, // a change is on its way, none has failed
        Succeeded, // every change sent was answered with status 200
        Refused, // a change was refused, got no reply, or could not be sent
    };

    // What the owner of a press reads, during the press and after it has ended.
    class Tally {
    public:
        Standing standing() const;
        // Whether nothing tied to the press waits any more: no change can be added.
        bool ended() const { return ended_; }
        // How many changes were sent under the press.
        int changes() const { return changes_; }

    private:
        friend class Press;
        friend class PressTie;
        int changes_ = 0;
        int answered_ = 0;
        int failed_ = 0;
        bool ended_ = false;
    };

    static std::shared_ptr<Press> make();
    ~Press();
    Press(const Press &) = delete;
    Press &operator=(const Press &) = delete;

    std::shared_ptr<const Tally> tally() const { return tally_; }

    // The press current on the UI thread, or null.
    static std::shared_ptr<Press> current();

    // Makes `press` (null: none) the current press for as long as it stands, then restores the
    // one before. A callback of a request tied to no press runs under an empty scope, so that it
    // is never taken for part of a press that happens to be current.
    class Scope {
    public:
        explicit Scope(std::shared_ptr<Press> press);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        std::shared_ptr<Press> previous_;
    };

    // Makes `press` the current press until the event loop's next turn (or until a scope around
    // this call ends): a click's handlers, which run after the button's release, send under it.
    static void makeCurrentForThisTurn(std::shared_ptr<Press> press);

    // Notifies each time a change's outcome is recorded, on any press (a reply, a request that
    // could not be sent, one dropped unanswered): a tally's standing may have changed. It lives
    // for the whole run; its listeners are told at once, in the middle of the request layer's
    // work, so they read the tallies on the next turn of the event loop (a queued connection).
    static ChangeNotifier *outcomeRecorded();

private:
    friend class PressTie;
    Press();

    std::shared_ptr<Tally> tally_;
};

// What a request carries of the press it was sent under (ServiceClient): the press, and for a
// change its place among the press's changes until its answer is recorded. A change dropped
// unanswered (its reply never came, the call went) counts as one that did not succeed.
class PressTie {
public:
    // Ties a request sent now to the current press; null when no press is current.
    static std::shared_ptr<PressTie> toCurrent(bool change);

    PressTie(std::shared_ptr<Press> press, bool change);
    ~PressTie();
    PressTie(const PressTie &) = delete;
    PressTie &operator=(const PressTie &) = delete;

    const std::shared_ptr<Press> &press() const { return press_; }
    // Records how the change ended (nothing for a look-up; once only).
    void answered(bool succeeded);

private:
    std::shared_ptr<Press> press_;
    std::shared_ptr<Press::Tally> tally_;
    bool waiting_ = false;
};
