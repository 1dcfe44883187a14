#pragma once

// Runs part of a test in a child process, as a user without special rights,
// so that tests of file permissions mean the same when the tests run as root.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace TestSupport {

// The user the child runs as: "nobody" (65534) when the tests run as root,
// otherwise the test's own user.
uid_t ChildUid();
gid_t ChildGid();

// Makes ChildUid() the owner of APath (nothing to do when not root).
void GiveToChild(const std::filesystem::path& APath);

// Runs AAction in a forked child process as ChildUid() and returns its text.
// An error the action raises comes back as "error: <message>"; a child that
// does not end normally as "child ended abnormally". The child ends with
// _exit, so nothing of the parent (its temporary folders) is destroyed twice.
// Not for a process with threads (a Qt application has some): a lock one of
// them holds stays locked in the child.
std::string RunInChild(const std::function<std::string()>& AAction);

// Runs the tests that AFilter names (a GoogleTest filter) in a new run of
// this test program as ChildUid(), and returns its exit status: 0 when they
// pass, -1 when it did not end normally. For tests of a process with threads.
int RunTestsInChild(const std::string& AFilter);

}  // namespace TestSupport
