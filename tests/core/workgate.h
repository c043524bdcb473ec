#pragma once

// A gate that holds hand-over works back on their decoding thread until the test opens it (at
// the latest when the gate goes, so that no thread waits for ever).

#include <QSemaphore>

class WorkGate {
public:
    ~WorkGate() { open(); }
    void wait() { semaphore_.acquire(); }
    void open() { semaphore_.release(100); }

    // A work that waits for the gate and then gives `value`.
    auto work(int value)
    {
        return [this, value] {
            wait();
            return value;
        };
    }

private:
    QSemaphore semaphore_;
};
