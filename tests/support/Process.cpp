/*
 * Starts a program with posix_spawn, waits for its end and gathers its exit status and outputs.
 * The standard streams are set up as file actions, which the child carries out before the program
 * begins, and the outputs are read back only after the wait. The temporary folder that holds them
 * lives until RunProcess returns or throws.
 */
#include "tests/support/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <stdexcept>

#include "tests/support/TempDir.h"

extern char** environ;

namespace TestSupport {

namespace {

// posix_spawn's file actions, released on every way out.
class TFileActions {
public:
  TFileActions() { posix_spawn_file_actions_init(&FActions); }
  ~TFileActions() { posix_spawn_file_actions_destroy(&FActions); }
  // A copy would destroy the same file actions twice.
  TFileActions(const TFileActions&) = delete;
  TFileActions& operator=(const TFileActions&) = delete;
  posix_spawn_file_actions_t* Get() { return &FActions; }

private:
  posix_spawn_file_actions_t FActions;
};

}  // namespace

TProcessResult RunProcess(const std::string& AProgram, const std::vector<std::string>& AArguments,
                          const std::string& AFolder, bool ACapture, const std::string& AInput) {
  // The outputs go to files, so that neither can fill a pipe and stall the program.
  std::optional<TTempDir> Dir;
  if (ACapture) Dir.emplace();
  const std::string OutputFile = ACapture ? Dir->File("stdout") : "/dev/null";
  const std::string ErrorFile = ACapture ? Dir->File("stderr") : "/dev/null";
  TFileActions Actions;
  const std::string InputFile = AInput.empty() ? "/dev/null" : AInput;
  posix_spawn_file_actions_addopen(Actions.Get(), STDIN_FILENO, InputFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(Actions.Get(), STDOUT_FILENO, OutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(Actions.Get(), STDERR_FILENO, ErrorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // File actions run in the order they were added, so a relative AInput is opened from the
  // caller's folder, before the change to AFolder.
  if (!AFolder.empty() && posix_spawn_file_actions_addchdir_np(Actions.Get(), AFolder.c_str()) != 0)
    throw std::runtime_error("cannot run in " + AFolder);

  std::vector<std::string> Words = {AProgram};
  Words.insert(Words.end(), AArguments.begin(), AArguments.end());
  // Argv points into the strings of Words, so Words must not change between here and the spawn.
  std::vector<char*> Argv;
  for (std::string& Word : Words) Argv.push_back(Word.data());
  Argv.push_back(nullptr);

  pid_t Child = 0;
  if (posix_spawn(&Child, AProgram.c_str(), Actions.Get(), nullptr, Argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + AProgram);
  int Status = 0;
  // A signal can interrupt the wait while the child still runs; EINTR therefore means wait again.
  while (waitpid(Child, &Status, 0) < 0)
    if (errno != EINTR) throw std::runtime_error("cannot wait for " + AProgram);

  TProcessResult Result;
  // A program ended by a signal has no exit code to report.
  Result.ExitStatus = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  if (ACapture) {
    Result.Output = ReadText(OutputFile);
    Result.Errors = ReadText(ErrorFile);
  }
  return Result;
}

}  // namespace TestSupport
