#pragma once

#include "core/boxvalue.h"

#include <QtGlobal>

// How QCOMPARE prints a box value that differs.
inline char *toString(const BoxValue &value)
{
    return qstrdup(value.describe().toUtf8().constData());
}
