// quillmark-shx: the shape font library on the command line, for scripts and
// batch work. "quillmark-shx COMMAND [OPTION]... FILE..." runs one command
// on every file given; see Help() for the commands.

#include <algorithm>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "cli/Console.h"
#include "cli/Version.h"
#include "platform/runtime/Exception.h"
#include "shape_font/truetype/TrueTypeFormat.h"

namespace QuillmarkShx {

namespace {

// The width every line of the help keeps within.
constexpr std::size_t HelpWidth = 80;

// In the order the help lists them.
constexpr const TCommand* Commands[] = {&InfoCommand,    &DecompileCommand, &CompileCommand,
                                        &ConvertCommand, &FormatsCommand,   &DrawCommand,
                                        &TextCommand,    &ThumbnailCommand, &FontsCommand,
                                        &RenderCommand};

std::string Help() {
  std::string Text = "Usage: " + std::string(ProgramName) + " COMMAND [OPTION]... FILE...\n\nCommands:\n";
  for (const TCommand* Command : Commands) {
    std::string Name(Command->Name);
    // At least two spaces follow a name, and names of up to ten characters share one column:
    // "draw" is padded to 12, while a name of 11 would take 13.
    Name.resize(std::max<std::size_t>(Name.size() + 2, 12), ' ');
    Text += "  " + Name + std::string(Command->Summary) + "\n";
  }
  Text +=
      "\nOptions:\n"
      "  --help      show this help\n"
      "  --version   show the version\n"
      "\nA FILE \"-\" is standard input. A file beside an input is never replaced\n"
      "without --force, except the .shx that compile makes of its source.\n"
      "\nRun '" + std::string(ProgramName) + " COMMAND --help' for a command's options.\n"
      "Exit status: 0 on success, 1 when a file could not be read, compiled,\n"
      "drawn or written, 2 when the command line is wrong.\n";
  return Text;
}

// The usage line, broken before an option in brackets where it would pass
// HelpWidth columns, the next lines lined up under the first word after
// the command's name.
std::string UsageLines(const TCommand& ACommand) {
  const std::string Start = "Usage: " + std::string(ProgramName) + " " + std::string(ACommand.Name) + " ";
  std::string Text = Start;
  std::size_t Column = Start.size();
  std::string_view Rest = ACommand.Synopsis;
  for (bool First = true; !Rest.empty(); First = false) {
    // From the second round on, Rest starts with the space of " [", so the search begins at 1;
    // from 0 it would find that same place, cut an empty piece and never end.
    std::size_t End = Rest.find(" [", 1);
    if (End == std::string_view::npos) End = Rest.size();
    const std::string_view Word = Rest.substr(0, End);
    if (!First && Column + Word.size() > HelpWidth) {
      // One space less than Start, because the piece keeps its own leading space: with a Start of
      // 28 characters, 27 spaces and that one put the bracket in column 28, counted from 0, right
      // where the first piece began.
      Text += "\n" + std::string(Start.size() - 1, ' ');
      Column = Start.size() - 1;
    }
    Text += Word;
    Column += Word.size();
    Rest.remove_prefix(End);
  }
  return Text + "\n";
}

std::string CommandHelp(const TCommand& ACommand) {
  std::string Text = UsageLines(ACommand) + "\n" + std::string(ACommand.Description) + "\nOptions:\n";
  const auto OptionLine = [&](std::string Names, std::string_view AHelp) {
    Names.resize(std::max<std::size_t>(Names.size() + 2, 30), ' ');
    std::string_view Rest = AHelp;
    // The test of First gives an option with an empty help text its line all the same. Later
    // rounds put blanks as wide as the padded names in front, so the lines of one help text stand
    // under each other.
    for (bool First = true; !Rest.empty() || First; First = false) {
      const std::size_t Break = Rest.find('\n');
      Text += "  " + (First ? Names : std::string(Names.size(), ' ')) + std::string(Rest.substr(0, Break)) + "\n";
      Rest = Break == std::string_view::npos ? std::string_view() : Rest.substr(Break + 1);
    }
  };
  for (const TOptionSpec& Option : ACommand.Options) {
    // The four blanks are as wide as "-o, ", which keeps the long names in one column.
    std::string Names = Option.Short != 0 ? std::string("-") + Option.Short + ", " : std::string("    ");
    Names += "--" + std::string(Option.Long) + " " + std::string(Option.ValueName);
    OptionLine(Names, Option.Help);
  }
  OptionLine("    --help", "show this help");
  return Text;
}

[[nodiscard]] int UsageError(std::string_view AMessage, std::string_view ACommand) {
  PrintError(AMessage);
  const std::string HelpCall = std::string(ProgramName) + (ACommand.empty() ? "" : " " + std::string(ACommand)) + " --help";
  WriteStandardError("Try '" + HelpCall + "'.\n");
  return ExitUsage;
}

// Only the first word is compared with --help and --version, and whatever follows them is ignored.
// Any other first word has to be a command's exact name.
int Run(const std::vector<std::string_view>& AArgs) {
  if (AArgs.empty()) return UsageError("no command given", "");
  const std::string_view First = AArgs.front();
  if (First == "--help") {
    WriteStandardOutput(Help());
    return ExitSuccess;
  }
  if (First == "--version") {
    WriteStandardOutput(std::string(ProgramName) + " " + std::string(ProgramVersion) + "\n");
    return ExitSuccess;
  }
  const auto Found = std::ranges::find(Commands, First, &TCommand::Name);
  if (Found == std::end(Commands)) return UsageError("unknown command '" + std::string(First) + "'", "");
  const TCommand& Command = **Found;
  // The try block covers both the parsing and the command's own run, so a command can turn down a
  // value or a number of inputs by throwing TUsageError, and the hint then names that command's
  // help.
  try {
    const TArguments Arguments(std::span<const std::string_view>(AArgs).subspan(1), Command.Options);
    if (Arguments.Help()) {
      WriteStandardOutput(CommandHelp(Command));
      return ExitSuccess;
    }
    return Command.Run(Arguments);
  } catch (const TUsageError& Error) {
    return UsageError(Error.what(), Command.Name);
  }
}

}  // namespace

}  // namespace QuillmarkShx

int main(int argc, char** argv) {
  // Done before Run, so that the format is registered whichever command is chosen.
  ShxFont::RegisterTrueTypeFormat();
  try {
    return QuillmarkShx::Run(std::vector<std::string_view>(argv + 1, argv + argc));
  } catch (const Platform::Exception& Error) {
    QuillmarkShx::PrintError(Error.what());  // a help text that could not be written
  } catch (const std::exception& Error) {
    QuillmarkShx::PrintError(Error.what());
  }
  // Reached only after a handler above has printed its message; a wrong command line has already
  // come back from Run as ExitUsage.
  return QuillmarkShx::ExitFailure;
}
