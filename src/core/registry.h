#pragma once

#include "core/changenotifier.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

// The registry of state holders. Every holder is created the first time a page looks its class
// up, with no arguments, and the same instance is returned to every later look-up until the
// sign-in ends (startOver) or the registry goes away at the end of the run.
//
// The 51 holders of the program have a fixed order (order()) and are named letter for letter in
// the global namespace; a class of that namespace outside the list cannot be looked up (a
// misspelt holder is caught at its first look-up). A holder class declared in a namespace is not
// one of the program's (tests declare such holders of their own) and is admitted as it is.
class Registry {
public:
    static Registry &instance();

    template <class T> T *get()
    {
        const char *name = T::staticMetaObject.className();
        if (ChangeNotifier *existing = find(name))
            return static_cast<T *>(existing);
        auto *holder = new T();
        adopt(name, holder);
        return holder;
    }

    // Whether the holder named `className` has been created (since the last start-over).
    bool isCreated(const QByteArray &className) const { return holders_.contains(className); }
    // The class names of the created holders, in the order they were created.
    QList<QByteArray> created() const { return creation_; }

    // The class names of the 51 holders, in registry order.
    static const QStringList &order();
    // The holders that keep their state when the sign-in ends: the page slots and the theme.
    static const QStringList &kept();

    // The end of a sign-in (a sign-out the service accepted, or a token the service no longer
    // knows): every holder but the kept ones returns to its first state, without any code of its
    // own. The holders created so far are retired: taken out of the registry at once, so that the
    // next look-up of their class creates a fresh holder in its first state, and destroyed once
    // control is back in the event loop (the holder whose reply ended the sign-in is still running
    // it, and the pages of the frame being replaced may still point at theirs). A retired holder
    // no longer reaches any listener; a reply, a file pick or a timer bound to it is dropped when
    // it is destroyed, and a reply handed over to it (core/handover.h) is dropped at once.
    void startOver();

    // Destroys every holder, in the reverse order of creation. Tests use it between cases.
    void reset();

    ~Registry();

private:
    Registry() = default;
    ChangeNotifier *find(const char *className) const;
    void adopt(const char *className, ChangeNotifier *holder);

    QHash<QByteArray, ChangeNotifier *> holders_;
    QList<QByteArray> creation_;
    // Retired holders waiting for the event loop; destroyed at once by reset() and at exit.
    QList<QPointer<ChangeNotifier>> retired_;
};
