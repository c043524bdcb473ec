#pragma once

// Read before every test file: each is compiled as a unity file that names this header first
// (tests/CMakeLists.txt). The test files of one area are linked into one program,
// tests/<area>/tst_<name>.cpp becoming the entry <name>: the program runs the entry named by its
// first argument, in a process of its own as before, and passes the other arguments to QTest
// (`tst_booking bookingtabs checkOutOutcomes`). So `QTEST_MAIN` and its kin register the test
// object's entry here instead of defining the process's `main`; everything else they do (the
// application object, initMain, the source path) is Qt's own.

#include <QtTest/qtest.h>

namespace testentry {

using Main = int (*)(int argc, char *argv[]);

// Registers `main` under the stem of `file` (tst_<name>.cpp -> <name>) while the program starts.
struct Entry {
    Entry(const char *file, Main main);
};

} // namespace testentry

// Names numbered by __COUNTER__: the test files of an area can be compiled together, in one
// translation unit, and each file's entry must keep a name of its own there.
#define BRINMOOR_TEST_ENTRY_NUMBERED(n, TestObject, ...) \
    namespace { \
    int brinmoorTestMain##n(int argc, char *argv[]) \
    { \
        TESTLIB_SELFCOVERAGE_START(#TestObject) \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); \
        __VA_ARGS__ \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    } \
    const testentry::Entry brinmoorTestEntry##n(__FILE__, &brinmoorTestMain##n); \
    }
#define BRINMOOR_TEST_ENTRY(n, TestObject, ...) BRINMOOR_TEST_ENTRY_NUMBERED(n, TestObject, __VA_ARGS__)

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...) BRINMOOR_TEST_ENTRY(__COUNTER__, TestObject, __VA_ARGS__)
