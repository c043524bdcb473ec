#pragma once

#include "core/changenotifier.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>

// The registry of state holders. Every holder is created the first time a page looks its class
// up, with no arguments, and the same instance is returned to every later look-up; all live until
// the registry goes away at the end of the run (or until a test resets it).
//
// The 51 holders have a fixed order (order()); a holder class not in that list cannot be looked up.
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

    // Whether the holder named `className` has been created.
    bool isCreated(const QByteArray &className) const { return holders_.contains(className); }
    // The class names of the created holders, in the order they were created.
    QList<QByteArray> created() const { return creation_; }

    // The class names of the 51 holders, in registry order.
    static const QStringList &order();

    // Destroys every holder, in the reverse order of creation. Tests use it between cases.
    void reset();

    ~Registry();

private:
    Registry() = default;
    ChangeNotifier *find(const char *className) const;
    void adopt(const char *className, ChangeNotifier *holder);

    QHash<QByteArray, ChangeNotifier *> holders_;
    QList<QByteArray> creation_;
};
