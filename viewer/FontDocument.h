#pragma once

// The loaded font as a document that the shape editor changes and the main
// window, the glyph table and the editor follow: shapes taken by a record's
// number and given back, added in number order, deleted; the next free
// number; whether the font has changes not yet saved; saving and reading it
// again. It keeps the one drawer and the one band of the font as it is now,
// worked out once for each change and carried in the change notification
// to every view that follows it. It knows no window.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shape_font/draw/FontBand.h"
#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/format/FontFormat.h"

namespace ShxFont {
class TShxFont;
struct TShapeRecord;
}  // namespace ShxFont

namespace UfrmMain {

// What a change did to the font.
struct TFontChange {
  enum class TKind : std::uint8_t {
    Loaded,    // another font was loaded: every view starts anew
    Edited,    // the font's shapes changed
    Modified,  // only the mark of changes not saved changed
  };
  TKind Kind = TKind::Edited;
  // Of an edit: only the shape at Index changed (its number stayed), the
  // others kept their places. Index is the shape changed, added or
  // deleted; -1 when any may have changed.
  bool InPlace = false;
  int Index = -1;
  // The font's band as it is now, and whether this change moved it.
  ShxFont::TFontBand Band;
  bool BandChanged = false;
};

class TFontDocument {
public:
  using TListener = std::function<void(const TFontChange&)>;

  // AFont is the font every load goes into; it outlives the document.
  explicit TFontDocument(ShxFont::TShxFont& AFont);
  ~TFontDocument();
  TFontDocument(const TFontDocument&) = delete;
  TFontDocument& operator=(const TFontDocument&) = delete;

  ShxFont::TShxFont& Font() { return FFont; }
  const ShxFont::TShxFont& Font() const { return FFont; }
  // The drawer and the band of the font as it is now; the drawer is made
  // anew at each change (a reference to it holds until the next one).
  const ShxFont::TGlyphDrawer& Drawer() const { return *FDrawer; }
  const ShxFont::TFontBand& Band() const { return FBand; }

  // Listeners are told of every change, in the order they subscribed; the
  // number returned unsubscribes.
  int Subscribe(TListener AListener);
  void Unsubscribe(int AId);

  // The font was loaded anew into Font(), from a file of AReadAs (SHX
  // when none is named): no changes, no number held.
  void FontLoaded(const ShxFont::TFontFormat* AReadAs = nullptr);
  // Loads the font file AFileName of any format the list of formats reads
  // (LoadFontFile), then FontLoaded. A failure leaves the font as it was
  // and raises the error to show.
  void Load(const std::string& AFileName);
  // The format the font was read as: SHX, or the format of a font made
  // into SHX when it was opened (a TrueType, LFF, JHF or SVG font), which
  // has no SHX file of its own to be saved to.
  const ShxFont::TFontFormat& ReadAs() const { return *FReadAs; }
  bool HasShxFile() const;

  // The index of the first shape of that number, or -1.
  int IndexOf(std::uint16_t ANumber) const;
  // The next number the font lacks after AFrom, else the first it lacks
  // from 1 on; none for a font of every number.
  std::optional<std::uint16_t> NextFreeNumber(std::uint16_t AFrom) const;

  // A record is opened afresh: the number the last one held stays as it is.
  void ReleaseNumber() { FTaken.reset(); }
  // The font takes the shape ARecord defines under its number. While one
  // record is typed, a number it moves away from gets its old shape back
  // (or loses the shape the record added).
  void TakeRecord(const ShxFont::TShapeRecord& ARecord);
  // Deletes the shape of that number; its index, or -1 for none.
  int DeleteShape(std::uint16_t ANumber);

  bool IsModified() const { return FModified; }
  // Writes the font in place as the SHX file it was, in its own kind and
  // signature; Platform::Exception, naming the file, when it cannot (or
  // when the font was made of another format's file, which is never
  // written over: it is saved as a file the user names).
  void Save();
  // Writes the font as AFileName in AFormat, one the list of formats
  // writes: an SHX font in its own kind and signature, an SHP source, or a
  // single-line font drawn from its shapes. Only an SHX font written over
  // its own file clears the mark.
  void SaveAs(const std::string& AFileName, const ShxFont::TFontFormat& AFormat);
  // The changes are let go as they are, unmarked, for a font about to be
  // left (the next load replaces it).
  void DiscardChanges();
  // Reads the font again from its file, its changes lost. An error is
  // passed on, the listeners told of the font as the loader left it.
  void Revert();

private:
  // A shape as the font had it before a record took its number.
  struct TSavedShape {
    std::string Name;
    std::vector<std::uint8_t> Definition;
  };
  // The number a record holds in the font, and what stood there before.
  struct TTaken {
    std::uint16_t Number = 0;
    std::optional<TSavedShape> Original;  // none: the record added the shape
  };

  // Gives back the number the record held: the original shape, or none.
  void GiveBack();
  // Makes the font's shape of that number this one: its index, and whether it was added.
  std::pair<int, bool> PutShape(std::uint16_t ANumber, const std::string& AName,
                                const std::vector<std::uint8_t>& ADefinition);
  void SetModified(bool AModified);
  // The drawer of the font as it is now.
  void Redraw();
  // The band anew, where the shapes give it, and the listeners told.
  void Changed(TFontChange AChange);
  void Tell(const TFontChange& AChange);

  ShxFont::TShxFont& FFont;
  std::unique_ptr<ShxFont::TGlyphDrawer> FDrawer;
  ShxFont::TFontBand FBand;
  bool FModified = false;
  const ShxFont::TFontFormat* FReadAs;
  std::optional<TTaken> FTaken;
  std::vector<std::pair<int, TListener>> FListeners;
  int FNextListener = 0;
};

}  // namespace UfrmMain
