/*
 * Makes whole font files in memory. The TrueType and CFF writers have the glyphs built for their
 * kind of curve, turn them into tables and hand these to SfntBytes, which sorts them and sets the
 * checksums. The WOFF2 writer packs the finished TrueType bytes instead of making tables of its
 * own. An empty string carries a failure through each step.
 */
#include "shape_font/opentype/OpenTypeWriter.h"

#include <fcntl.h>
#include <unistd.h>
#include <woff2/encode.h>

#include <cstdio>
#include <mutex>
#include <vector>

#include "shape_font/opentype/CffTable.h"
#include "shape_font/opentype/FontTables.h"
#include "shape_font/opentype/GlyfTable.h"
#include "shape_font/opentype/OpenTypeFont.h"
#include "shape_font/opentype/SfntTables.h"

namespace ShxFont {

namespace {

// The tables of any sfnt font of AFont but its outlines and maxp.
std::vector<TSfntTable> CommonTables(const TOpenTypeFont& AFont, bool ALongLoca) {
  return {
      {"head", HeadTable(AFont, ALongLoca)}, {"hhea", HheaTable(AFont)}, {"hmtx", HmtxTable(AFont)},
      {"OS/2", Os2Table(AFont)},             {"name", NameTable(AFont)}, {"cmap", CmapTable(AFont)},
      {"post", PostTable(AFont)},
  };
}

// Debian's libwoff2enc tells on standard error how far it compressed each
// font ("Compressed 35189 to 13758."), which would be taken for the
// program's own message: while it packs, standard error goes nowhere.
// (Another thread's message in those milliseconds is lost with it.)
class TQuietStandardError {
public:
  // The lock is held as long as the object lives. Without it a second thread could save /dev/null
  // as the original descriptor and, restoring last, leave standard error silent for good.
  TQuietStandardError() : FLock(Mutex()) {
    // Text buffered until now still goes to the real standard error.
    std::fflush(stderr);
    FSaved = ::dup(STDERR_FILENO);
    const int Null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (FSaved >= 0 && Null >= 0) ::dup2(Null, STDERR_FILENO);
    if (Null >= 0) ::close(Null);
  }
  ~TQuietStandardError() {
    // Flushed before the descriptor is put back, so that text left in the buffer goes to /dev/null
    // too. FLock is released only after this body.
    std::fflush(stderr);
    if (FSaved >= 0) {
      ::dup2(FSaved, STDERR_FILENO);
      ::close(FSaved);
    }
  }
  TQuietStandardError(const TQuietStandardError&) = delete;
  TQuietStandardError& operator=(const TQuietStandardError&) = delete;

private:
  static std::mutex& Mutex() {
    static std::mutex Lock;
    return Lock;
  }
  std::lock_guard<std::mutex> FLock;
  int FSaved = -1;
};

}  // namespace

std::string TrueTypeFontBytes(const TFontSource& ASource, const TFontWriteOptions& AOptions, TDiagnostics& ADiagnostics) {
  const std::optional<TOpenTypeFont> Font = BuildOpenTypeFont(ASource, AOptions, TCurveKind::Quadratic, ADiagnostics);
  if (!Font) return {};
  // The glyph tables come first, because head depends on whether loca's offsets are long.
  TGlyfTables Glyf = GlyfTables(*Font);
  std::vector<TSfntTable> Tables = CommonTables(*Font, Glyf.LongOffsets);
  Tables.push_back({"maxp", TrueTypeMaxpTable(*Font, Glyf.MaxPoints, Glyf.MaxContours)});
  Tables.push_back({"glyf", std::move(Glyf.Glyf)});
  Tables.push_back({"loca", std::move(Glyf.Loca)});
  return SfntBytes(TrueTypeSfntVersion, std::move(Tables));
}

std::string CffFontBytes(const TFontSource& ASource, const TFontWriteOptions& AOptions, TDiagnostics& ADiagnostics) {
  const std::optional<TOpenTypeFont> Font = BuildOpenTypeFont(ASource, AOptions, TCurveKind::Cubic, ADiagnostics);
  if (!Font) return {};
  // There is no loca table beside CFF outlines, hence false.
  std::vector<TSfntTable> Tables = CommonTables(*Font, false);
  Tables.push_back({"maxp", CffMaxpTable(*Font)});
  Tables.push_back({"CFF ", CffTable(*Font)});
  return SfntBytes(CffSfntVersion, std::move(Tables));
}

std::string Woff2OfSfnt(const std::string& AFont) {
  const auto* Data = reinterpret_cast<const std::uint8_t*>(AFont.data());
  // Length goes in as the room Packed has and comes back as the bytes used, to which Packed is
  // then cut.
  std::size_t Length = woff2::MaxWOFF2CompressedSize(Data, AFont.size());
  std::string Packed(Length, '\0');
  const TQuietStandardError Quiet;
  if (!woff2::ConvertTTFToWOFF2(Data, AFont.size(), reinterpret_cast<std::uint8_t*>(Packed.data()), &Length))
    return {};
  Packed.resize(Length);
  return Packed;
}

std::string Woff2FontBytes(const TFontSource& ASource, const TFontWriteOptions& AOptions, TDiagnostics& ADiagnostics) {
  const std::string Font = TrueTypeFontBytes(ASource, AOptions, ADiagnostics);
  // The failed build has reported its own error, so no second one is added.
  if (Font.empty()) return {};
  std::string Packed = Woff2OfSfnt(Font);
  if (Packed.empty()) ADiagnostics.Error(0, 0, "the TrueType font could not be packed as WOFF2");
  return Packed;
}

}  // namespace ShxFont
