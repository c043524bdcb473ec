// The main function of an area's test program: runs the test entry its first argument names.
#include "support/entry/testentry.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

std::map<std::string, testentry::Main> &entries()
{
    static std::map<std::string, testentry::Main> all;
    return all;
}

} // namespace

testentry::Entry::Entry(const char *file, Main main)
{
    std::string stem = file;
    if (const auto slash = stem.find_last_of('/'); slash != std::string::npos)
        stem.erase(0, slash + 1);
    if (stem.starts_with("tst_"))
        stem.erase(0, 4);
    if (const auto dot = stem.find('.'); dot != std::string::npos)
        stem.erase(dot);
    entries().emplace(stem, main);
}

int main(int argc, char *argv[])
{
    const auto found = argc > 1 ? entries().find(argv[1]) : entries().end();
    if (found == entries().end()) {
        std::fprintf(stderr, "usage: %s <test> [QTest arguments]\n%s:", argv[0],
                     argc > 1 ? "no such test; the tests are" : "the tests are");
        for (const auto &[name, main] : entries())
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    // QTest reads the arguments after the program's name: the entry's name is not one of them.
    argv[1] = argv[0];
    return found->second(argc - 1, argv + 1);
}
