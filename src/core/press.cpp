/*
 * Keeps one current press in a function-local static, which scopes swap and put back, and counts
 * the outcomes of changes in a tally shared with the owner. A tie adds its change when built and
 * settles it once, through answered() or its destructor. The tally outlives the press.
 */
#include "core/press.h"

#include "core/changenotifier.h"

#include <QTimer>

#include <utility>

namespace {

std::shared_ptr<Press> &currentPress()
{
    static std::shared_ptr<Press> press;
    return press;
}

} // namespace

Press::Standing Press::Tally::standing() const
{
    if (changes_ == 0)
        return Standing::NothingSent;
    // Tested before the waiting case: with three changes sent, one failed and two unanswered, the
    // standing is already Refused.
    if (failed_ > 0)
        return Standing::Refused;
    if (answered_ < changes_)
        return Standing::Waiting;
    return Standing::Succeeded;
}

Press::Press()
    : tally_(std::make_shared<Tally>())
{
}

std::shared_ptr<Press> Press::make()
{
    return std::shared_ptr<Press>(new Press());
}

Press::~Press()
{
    tally_->ended_ = true;
}

std::shared_ptr<Press> Press::current()
{
    return currentPress();
}

Press::Scope::Scope(std::shared_ptr<Press> press)
    : previous_(std::exchange(currentPress(), std::move(press)))
{
}

Press::Scope::~Scope()
{
    currentPress() = std::move(previous_);
}

void Press::makeCurrentForThisTurn(std::shared_ptr<Press> press)
{
    // Weak, so the queued timer does not prolong the press.
    const std::weak_ptr<Press> made = press;
    currentPress() = std::move(press);
    QTimer::singleShot(0, [made] {
        const std::shared_ptr<Press> still = made.lock();
        // A press made current since then is left in place.
        if (still && currentPress() == still)
            currentPress().reset();
    });
}

ChangeNotifier *Press::outcomeRecorded()
{
    // Never destroyed: a request may be dropped unanswered as the program ends.
    static ChangeNotifier *const notifier = new ChangeNotifier;
    return notifier;
}

std::shared_ptr<PressTie> PressTie::toCurrent(bool change)
{
    std::shared_ptr<Press> press = Press::current();
    if (!press)
        return nullptr;
    return std::make_shared<PressTie>(std::move(press), change);
}

// The tally is read through press_, declared first, because the parameter has been moved from by
// then.
PressTie::PressTie(std::shared_ptr<Press> press, bool change)
    : press_(std::move(press))
    , tally_(press_->tally_)
    , waiting_(change)
{
    if (change)
        ++tally_->changes_;
}

PressTie::~PressTie()
{
    // Dropped before its answer: it may or may not have been carried out, and it did not succeed.
    answered(false);
}

void PressTie::answered(bool succeeded)
{
    // Stops look-ups and second calls, so the destructor adds nothing after a recorded answer.
    if (!waiting_)
        return;
    waiting_ = false;
    ++tally_->answered_;
    if (!succeeded)
        ++tally_->failed_;
    Press::outcomeRecorded()->notifyListeners();
}
