// quillmark-shx thumbnail [-s SIZE] FONT OUT.png: the font's thumbnail as a
// PNG picture, for file managers (see packaging/quillmark.thumbnailer).

#include "cli/Batch.h"
#include "cli/Command.h"
#include "cli/PngImage.h"
#include "cli/Thumbnail.h"
#include "platform/runtime/Exception.h"

namespace QuillmarkShx {

namespace {

// RunThumbnail reads the value back under this same key, so the table and the lookup must go on
// sharing it.
constexpr std::string_view SizeOption = "size";
// The help texts below spell out the default and both limits in words, so a change to these
// numbers needs one there too.
constexpr int DefaultSize = 128;
constexpr int MinSize = 8;
constexpr int MaxSize = 1024;

constexpr TOptionSpec ThumbnailOptions[] = {
    {SizeOption, 's', "SIZE", "the longer side at most, in pixels, 8 to 1024\n"
                              "(default 128)"},
};

int RunThumbnail(const TArguments& AArguments) {
  const int Size = IntegerValue(AArguments, SizeOption, MinSize, MaxSize, DefaultSize);
  const auto Inputs = ExactInputs(AArguments, {"input file", "output file"});
  const TInputFile Input(Inputs[0], TInputKind::ShapeFont);
  ShxFont::TShxFont Font;
  LoadShxFont(Font, Input);
  const TThumbnail Thumbnail = FontThumbnail(ShxFont::TGlyphDrawer(Font), Size);
  // Only a missing image is an error. A picture that the work budget cut short still has one and
  // is written with what was reached.
  if (!Thumbnail.Image)
    throw Platform::Exception(Input.Name() + ": no shape of the font draws anything; no thumbnail is written");
  // OUT.png is named by the user, so a file there is replaced.
  WriteOutput({Inputs[1], true}, InkPng(*Thumbnail.Image), Input);
  return ExitSuccess;
}

}  // namespace

// The usage line and the long help repeat what ThumbnailOptions declares, so an option added there
// has to be described here as well.
const TCommand ThumbnailCommand = {
    "thumbnail",
    "write a font's thumbnail as a PNG picture",
    "[-s SIZE] FONT OUT.png",
    "Writes a picture of the font, at most SIZE pixels on its longer side:\n"
    "\"Aa\" where the font has both shapes, else its first few shapes, black\n"
    "strokes on a transparent ground. A font that does not load, or of which\n"
    "nothing draws, gives an error and no file. OUT.png is replaced if it\n"
    "exists; FONT \"-\" reads the font from standard input, OUT.png \"-\" writes\n"
    "to standard output. File managers run it through the thumbnailer entry\n"
    "the package installs.\n",
    ThumbnailOptions,
    RunThumbnail,
};

}  // namespace QuillmarkShx
