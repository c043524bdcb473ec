#include "core/handover.h"

#include "core/console.h"
#include "core/json.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <deque>

namespace handover::detail {

namespace {

// The jobs of one context in the order they were started. A child of the context, so it goes
// (and with it whatever was still to be taken) when the context goes.
class Line final : public QObject {
public:
    explicit Line(QObject *context);
    ~Line() override;

    void add(std::shared_ptr<Job> job) { jobs_.push_back(std::move(job)); }
    bool idle() const { return jobs_.empty() && !taking_; }
    // Drops what is waiting; nothing is taken from now on.
    void close()
    {
        closed_ = true;
        jobs_.clear();
    }
    bool closed() const { return closed_; }
    // Runs the takes at the front whose work is done.
    void drain();

private:
    QObject *context_;
    std::deque<std::shared_ptr<Job>> jobs_;
    bool taking_ = false;
    bool closed_ = false;
};

struct State {
    QHash<QObject *, Line *> lines;
    QThreadPool *pool = nullptr;
    QObject *home = nullptr; // where finished work reports, on the UI thread; lines of no context
    int pending = 0;
};

// Never destroyed: holders that outlive main() (the registry's) still leave their lines.
State &state()
{
    static State *s = new State;
    return *s;
}

void shutDown()
{
    State &s = state();
    if (s.pool) {
        s.pool->clear();
        s.pool->waitForDone();
        delete s.pool;
        s.pool = nullptr;
    }
    delete s.home; // reports still queued for it go with it
    s.home = nullptr;
    s.pending = 0;
}

QObject *home()
{
    State &s = state();
    if (!s.home) {
        s.home = new QObject;
        s.home->setObjectName(QStringLiteral("handover"));
        qAddPostRoutine(shutDown);
    }
    return s.home;
}

QThreadPool &pool()
{
    State &s = state();
    if (!s.pool) {
        s.pool = new QThreadPool;
        s.pool->setObjectName(QStringLiteral("decoding"));
        // Decoding is short and seldom runs side by side; two threads keep one slow list from
        // holding up the rest without taking every core.
        s.pool->setMaxThreadCount(2);
    }
    return *s.pool;
}

Line::Line(QObject *context)
    : QObject(context)
    , context_(context)
{
    state().lines.insert(context, this);
}

Line::~Line()
{
    state().lines.remove(context_);
}

// Runs the take of `job` on the UI thread, where a load's completion reads how many records its
// reply left out.
void takeOf(Job &job)
{
    LeftOutCounter leftOut(job.leftOut);
    const Press::Scope scope(job.press);
    job.take();
}

void Line::drain()
{
    if (taking_) // a take that spun an event loop: the rest follows when it returns
        return;
    QPointer<Line> self(this);
    while (!jobs_.empty() && jobs_.front()->ready) {
        std::shared_ptr<Job> job = std::move(jobs_.front());
        jobs_.pop_front();
        taking_ = true;
        takeOf(*job);
        if (!self || closed_) // the take destroyed the context or ended its line
            return;
        taking_ = false;
    }
}

Line *lineOf(QObject *context)
{
    if (!context)
        context = home();
    if (Line *line = state().lines.value(context))
        return line;
    return new Line(context);
}

} // namespace

void enqueue(QObject *context, std::shared_ptr<Job> job)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    Line *line = lineOf(context);
    if (line->closed())
        return;
    job->press = Press::current();
    if (!job->work) {
        job->ready = true;
        if (line->idle()) {
            takeOf(*job);
            return;
        }
        line->add(std::move(job));
        line->drain();
        return;
    }
    line->add(job);
    ++state().pending;
    QPointer<Line> target(line);
    QObject *reportTo = home();
    pool().start([job = std::move(job), target, reportTo]() mutable {
        // What the work has to say on the debug console is written on the UI thread.
        ConsoleCollector collector;
        LeftOutCounter leftOut;
        job->work();
        job->leftOut = leftOut.count();
        QStringList lines = collector.take();
        // Back on the UI thread, with the job and `target` (read only there): nothing of the job,
        // the take's captures included, is released on this thread.
        QMetaObject::invokeMethod(
            reportTo,
            [job = std::move(job), target = std::move(target), lines = std::move(lines)] {
                for (const QString &line : lines)
                    console() << line;
                job->ready = true;
                --state().pending;
                if (target)
                    target->drain();
            },
            Qt::QueuedConnection);
    });
}

} // namespace handover::detail

void handover::drop(QObject *context)
{
    Q_ASSERT(context);
    detail::lineOf(context)->close();
}

void handover::waitForWorks()
{
    if (detail::state().pool)
        detail::state().pool->waitForDone();
}

int handover::pending()
{
    return detail::state().pending;
}
