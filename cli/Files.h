#pragma once

// The files a command reads and writes. An input is a regular file, opened
// without waiting and mapped whole, or standard input ("-") read whole,
// each within the size a shape font or a shape source can have; it is known
// by its device and inode. An output is written whole: a file through
// Platform::SaveToFile, a pipe or device directly, or standard output
// ("-"); never over the input it was made from, and over an existing file
// only where the user asked for it.

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/FileBytes.h"
#include "platform/runtime/TextFileWriter.h"

namespace QuillmarkShx {

// The name standing for standard input, as an input, and for standard
// output, as an output.
inline constexpr std::string_view StandardStreamName = "-";
inline constexpr std::string_view StandardOutputName = StandardStreamName;

// What an input holds, which bounds its size.
enum class TInputKind {
  ShapeFont,    // a compiled SHX file: at most ShxLayout::MaxFileSize bytes
  ShapeSource,  // SHP source text: at most ShpLayout::MaxFileSize bytes
  Drawing,      // a DXF drawing: at most Drawing::MaxDxfFileSize bytes
};

class TInputFile {
public:
  // Opens AName without blocking and maps it whole, or reads it whole where
  // it cannot be mapped; "-" reads standard input whole. Raises
  // Platform::Exception:
  //   Cannot open file "<full path>". <system reason>
  //   NAME: not a regular file                 (a folder, a pipe, a device)
  //   NAME: too large for a shape font (N bytes, at most M)
  //   -: too large for a shape source (more than M bytes)   (a pipe)
  //   -: cannot read standard input (<system reason>)
  // NAME as PrintableText gives it.
  TInputFile(std::string AName, TInputKind AKind);

  const std::string& Name() const { return FName; }
  bool IsStandardInput() const { return FName == StandardStreamName; }
  std::span<const std::uint8_t> Bytes() const { return FBytes->Bytes(); }
  // The bytes for a reader that shares them (a font's shapes keep them).
  const std::shared_ptr<const Platform::TFileBytes>& Store() const { return FBytes; }
  std::string_view Text() const;

  // Whether APath names this very file, under this name or any other.
  bool IsSameFile(const std::string& APath) const;

private:
  std::string FName;
  std::shared_ptr<const Platform::TFileBytes> FBytes;
  bool FIdentified = false;
  dev_t FDevice = 0;
  ino_t FInode = 0;
};

// Where an output goes, and whether an existing file there may be replaced.
struct TOutputFile {
  std::string Name;         // "-" for standard output
  bool MayReplace = false;  // false: an existing file is refused and stays
};

// Writes AContents as AOutput. An output that is AInput itself is refused,
// and so is an existing one that may not be replaced:
//   NAME exists; not replaced (use --force to replace it)
// A regular file (or a new one) is written by Platform::SaveToFile, with
// its rules and messages. Anything else that exists (a device such as
// /dev/null, a named pipe, the file standard output is) is opened without
// creating or truncating anything and written directly; a named pipe that
// no program reads from is refused at once ("NAME: no program reads from
// the pipe") rather than waited on. Failures raise Platform::Exception; a
// write that fails names the output and the cause, as Platform::WriteError
// words them:
//   Cannot write file "<full path>". Not enough space[; the output is incomplete]
//   Cannot write standard output. Not enough space
void WriteOutput(const TOutputFile& AOutput, std::string_view AContents, const TInputFile& AInput);
// The same for contents made while they are written, piece by piece, so
// that a large output need not be held in memory whole. AWriteContents may
// be called a second time (a file written in place) and must then give the
// same bytes again.
void WriteOutput(const TOutputFile& AOutput, const Platform::TContentWriter& AWriteContents, const TInputFile& AInput);

}  // namespace QuillmarkShx
