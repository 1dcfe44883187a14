#pragma once

// One command of quillmark-shx ("info", "draw", "compile" and so on). Each is
// defined in a file of its own and listed in Main.cpp; the argument layer,
// the help texts and the batch loop are shared.

#include <span>
#include <string_view>

#include "cli/Arguments.h"

namespace QuillmarkShx {

struct TCommand {
  std::string_view Name;
  std::string_view Summary;      // its line in the program's help
  std::string_view Synopsis;     // what follows "quillmark-shx NAME" in its usage line
  std::string_view Description;  // its help, after the usage line
  std::span<const TOptionSpec> Options;
  // Runs the command; returns the exit status.
  int (*Run)(const TArguments& AArguments);
};

extern const TCommand InfoCommand;
extern const TCommand DecompileCommand;
extern const TCommand CompileCommand;
extern const TCommand ConvertCommand;
extern const TCommand FormatsCommand;
extern const TCommand FontsCommand;
extern const TCommand RenderCommand;
extern const TCommand DrawCommand;
extern const TCommand TextCommand;
extern const TCommand ThumbnailCommand;

}  // namespace QuillmarkShx
