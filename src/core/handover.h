#pragma once

#include "core/press.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// Work off the UI thread, handed over to a holder on it.
//
//     handover::run(holder, [body] { return decode(body); },          // on a worker thread
//                   [holder](Decoded d) { holder->take(std::move(d)); });   // on the UI thread
//
// `work` runs on one of the decoding threads; it must touch nothing but what it captured (a reply
// body, a copy of a list). What it writes with consoleLine() (core/console.h) is written on the UI
// thread when it reports back, and the records its decoding left out are counted: `take` runs
// under a LeftOutCounter that starts from that count (recordsLeftOut(), core/json.h). `take` then
// runs on the UI thread with its result, unless `context` has been destroyed by then: a holder or a
// page that is gone drops the result. For one context the takes run in the order the runs were
// started, whichever work ends first, so a holder sees its replies in the order they arrived. run()
// without work puts `take` in the same line: it runs at once when nothing of the context is
// waiting, else after what is. drop() ends a context's line before the context goes.
//
// A take runs with the press that was current when its run() was called (core/press.h): a reply
// decoded here before its holder acts stays tied to the press that sent its request, and what
// the take sends belongs to that press too. A job dropped with its context releases the press.
//
// Call both on the UI thread. The threads are waited for when the application object goes.
namespace handover {

namespace detail {

struct Job {
    std::function<void()> work; // empty: nothing to do off the UI thread
    std::function<void()> take;
    bool ready = false;
    int leftOut = 0; // the records the work's decoding left out (core/json.h, LeftOutCounter)
    std::shared_ptr<Press> press; // current when the job was queued; current again for its take
};

void enqueue(QObject *context, std::shared_ptr<Job> job);

} // namespace detail

template <class Work, class Take> void run(QObject *context, Work work, Take take)
{
    using Result = std::invoke_result_t<Work &>;
    auto result = std::make_shared<std::optional<Result>>();
    auto job = std::make_shared<detail::Job>();
    job->work = [result, work = std::move(work)]() mutable { result->emplace(work()); };
    job->take = [result, take = std::move(take)]() mutable { take(std::move(**result)); };
    detail::enqueue(context, std::move(job));
}

template <class Take> void run(QObject *context, Take take)
{
    auto job = std::make_shared<detail::Job>();
    job->take = std::move(take);
    detail::enqueue(context, std::move(job));
}

// `decoder` (std::optional<V> (const QByteArray &, QString *error), a model file's decoder) over
// `body` on a worker, then `take(std::optional<V> value, const QString &error)` on the UI thread,
// as run() does.
template <class Decoder, class Take>
void decode(QObject *context, const QByteArray &body, Decoder decoder, Take take)
{
    using Value = std::invoke_result_t<Decoder &, const QByteArray &, QString *>;
    using Result = std::pair<Value, QString>;
    run(
        context,
        [body, decoder]() mutable {
            Result result;
            result.first = decoder(body, &result.second);
            return result;
        },
        [take = std::move(take)](
            Result result) mutable { take(std::move(result.first), result.second); });
}

// Ends the line of `context` for good while it still exists: what it has waiting is dropped and
// what is run for it later never runs. For a holder retired at the end of a sign-in, which lives
// on until the event loop destroys it: a reply started before must change nothing afterwards.
void drop(QObject *context);

// How many works have started and not yet reported back to the UI thread (for tests and
// benchmarks).
int pending();

// Blocks until every work started so far has ended and posted its report to the UI thread (for
// tests that need a finished work whose take has not run yet).
void waitForWorks();

} // namespace handover
