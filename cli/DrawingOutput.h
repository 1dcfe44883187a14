#pragma once

// What the drawing commands ("draw" and "text") share: their options for
// the output, which goes to standard output unless -o names a file, as SVG
// or, with --json, as JSON; and the notes on standard error about what the
// output does not hold.

#include <string>
#include <string_view>

#include "cli/Arguments.h"
#include "cli/Batch.h"
#include "cli/Files.h"

namespace QuillmarkShx {

inline constexpr TOptionSpec DrawingOutputSpec = {OutputOption, 'o', "OUT",
                                                  "the file to write, replaced if it exists\n"
                                                  "(default: standard output)"};
inline constexpr TOptionSpec JsonSpec = {JsonOption, 0, "", "JSON for scripts instead of SVG"};

// Writes AContents to the output option's file, or to standard output.
void WriteDrawingOutput(const TArguments& AArguments, std::string_view AContents, const TInputFile& AInput);
// The same for contents made while they are written, piece by piece (see WriteOutput).
void WriteDrawingOutput(const TArguments& AArguments, const Platform::TContentWriter& AWriteContents,
                        const TInputFile& AInput);

// "quillmark-shx: FONT: NOTE" on standard error, for a fault of a drawing
// or a character the font lacks; the command still succeeds.
void PrintNote(const TInputFile& AInput, std::string_view ANote);

}  // namespace QuillmarkShx
