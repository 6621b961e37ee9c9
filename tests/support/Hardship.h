#pragma once

#include <sys/resource.h>

#include <csignal>

namespace test
{

/** While it lives, no file can grow past the given size: a write stops short and the next fails, as on a full disk. */
class FullDisk
{
public:
    explicit FullDisk (rlim_t bytesPerFile);
    ~FullDisk();

private:
    rlimit previousLimit {};
    sighandler_t previousHandler;
};

/** While it lives, a test run by root has the rights of an ordinary user who owns the test's home folder. */
class OrdinaryUser
{
public:
    OrdinaryUser();
    ~OrdinaryUser();

private:
    bool wasRoot;
};

} // namespace test
