/*
 * Runs work in a forked child that has given up root's rights and brings back its text or its exit
 * status. RunInChild sends the text through a pipe, which the parent reads to the end before it
 * waits for the child. RunTestsInChild replaces the child with a new run of the same program and
 * returns only the status. Both change the user in the child alone, so the parent keeps its
 * rights.
 */
#include "tests/support/ChildProcess.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

namespace TestSupport {

namespace {

constexpr uid_t NobodyId = 65534;

void WriteAll(int AHandle, const std::string& AText) {
  std::string_view Rest = AText;
  while (!Rest.empty()) {
    const ssize_t Written = ::write(AHandle, Rest.data(), Rest.size());
    if (Written < 0 && errno == EINTR) continue;
    if (Written <= 0) return;
    Rest.remove_prefix(static_cast<std::size_t>(Written));
  }
}

// The groups change before the user: after setuid the process no longer has the right to change
// them.
bool BecomeChildUser() {
  return ::geteuid() != 0 || (::setgroups(0, nullptr) == 0 && ::setgid(NobodyId) == 0 && ::setuid(NobodyId) == 0);
}

int WaitFor(pid_t AChild) {
  int Status = 0;
  while (::waitpid(AChild, &Status, 0) < 0)
    if (errno != EINTR) return -1;
  // A child ended by a signal has no exit status and counts as -1.
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

[[noreturn]] void RunChild(int AHandle, const std::function<std::string()>& AAction) {
  std::string Result;
  if (!BecomeChildUser()) {
    Result = "error: cannot become the unprivileged user";
  } else {
    try {
      Result = AAction();
    } catch (const std::exception& Error) {
      Result = std::string("error: ") + Error.what();
    } catch (...) {
      Result = "error: unknown";
    }
  }
  WriteAll(AHandle, Result);
  ::close(AHandle);
  ::_exit(0);
}

}  // namespace

uid_t ChildUid() { return ::geteuid() == 0 ? NobodyId : ::geteuid(); }
gid_t ChildGid() { return ::geteuid() == 0 ? NobodyId : ::getegid(); }

void GiveToChild(const std::filesystem::path& APath) {
  if (::geteuid() == 0 && ::lchown(APath.c_str(), ChildUid(), ChildGid()) != 0)
    throw std::filesystem::filesystem_error("lchown", APath, std::error_code(errno, std::generic_category()));
}

std::string RunInChild(const std::function<std::string()>& AAction) {
  int Pipe[2];
  if (::pipe(Pipe) != 0) return "error: no pipe";
  const pid_t Child = ::fork();
  if (Child < 0) {
    ::close(Pipe[0]);
    ::close(Pipe[1]);
    return "error: no child process";
  }
  if (Child == 0) {
    ::close(Pipe[0]);
    RunChild(Pipe[1], AAction);
  }
  ::close(Pipe[1]);
  // Read before waiting: a child with more text than the pipe holds blocks until someone reads,
  // and waiting first would hang both.
  std::string Result;
  char Buffer[512];
  for (;;) {
    const ssize_t Got = ::read(Pipe[0], Buffer, sizeof Buffer);
    if (Got < 0 && errno == EINTR) continue;
    if (Got <= 0) break;
    Result.append(Buffer, static_cast<std::size_t>(Got));
  }
  ::close(Pipe[0]);
  if (WaitFor(Child) != 0) return "child ended abnormally";
  return Result;
}

int RunTestsInChild(const std::string& AFilter) {
  const std::string Filter = "--gtest_filter=" + AFilter;
  const pid_t Child = ::fork();
  if (Child < 0) return -1;
  if (Child == 0) {
    // execl returns only on failure, so 127 means the user change or the start failed.
    if (BecomeChildUser()) ::execl("/proc/self/exe", "/proc/self/exe", Filter.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return WaitFor(Child);
}

}  // namespace TestSupport
