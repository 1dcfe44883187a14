/*
 * Keeps one font, a drawer and a band derived from it, and a list of listeners told of its
 * changes. An edit changes the shapes, then makes the drawer anew, then goes through Changed,
 * which works out the band from that drawer and tells the listeners; the order matters, since
 * lookups by number and the band both read the drawer. While a record is typed, FTaken holds what
 * stood under its number, so that the number can be given back when the record moves on. Loading
 * and rereading drop that hold and the unsaved mark, while saving clears the mark only for the
 * font's own SHX file.
 */
#include "viewer/FontDocument.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/runtime/Exception.h"
#include "platform/runtime/PathUtils.h"
#include "shape_font/format/FontWriting.h"
#include "shape_font/model/ShapeLookup.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/shp/ShapeRecord.h"
#include "shape_font/shx/ShxFormat.h"
#include "viewer/LoadErrorText.h"

namespace UfrmMain {

namespace {

bool SameBand(const ShxFont::TFontBand& A, const ShxFont::TFontBand& B) {
  return A.Bottom == B.Bottom && A.Top == B.Top && A.AboveLine == B.AboveLine;
}

}  // namespace

// The drawer has to exist before the band is taken, as FontBandOf is given the drawer and not the
// font.
TFontDocument::TFontDocument(ShxFont::TShxFont& AFont) : FFont(AFont) {
  Redraw();
  FBand = ShxFont::FontBandOf(*FDrawer);
}

TFontDocument::~TFontDocument() = default;

// The number stored with the listener is the one returned; the counter then moves on, so an
// unsubscribed number is not given to a later listener.
int TFontDocument::Subscribe(TListener AListener) {
  FListeners.emplace_back(FNextListener, std::move(AListener));
  return FNextListener++;
}

void TFontDocument::Unsubscribe(int AId) {
  std::erase_if(FListeners, [AId](const auto& AEntry) { return AEntry.first == AId; });
}

void TFontDocument::Tell(const TFontChange& AChange) {
  // By index: a listener may subscribe or unsubscribe others while it is told.
  for (std::size_t Index = 0; Index < FListeners.size(); ++Index) {
    // Called through a copy: a listener that subscribes or unsubscribes changes FListeners, which
    // could move or destroy the stored function while it runs.
    const TListener Listener = FListeners[Index].second;
    if (Listener) Listener(AChange);
  }
}

void TFontDocument::Redraw() { FDrawer = std::make_unique<ShxFont::TGlyphDrawer>(FFont); }

void TFontDocument::Changed(TFontChange AChange) {
  // A font whose header gives its height has its band at once; a shape
  // file's comes from its drawings, once here for every view.
  ShxFont::TFontBand Band = ShxFont::FontBandOf(*FDrawer);
  // A load counts as moving the band even when the new font's band has the same values.
  AChange.BandChanged = AChange.Kind == TFontChange::TKind::Loaded || !SameBand(Band, FBand);
  FBand = std::move(Band);
  AChange.Band = FBand;
  Tell(AChange);
}

// No format named stands for SHX. The new drawer is made before Changed, which reads the band from
// it.
void TFontDocument::FontLoaded(const ShxFont::TFontFormat* AReadAs) {
  FReadAs = AReadAs != nullptr ? AReadAs : &ShxFont::ShxFormat;
  FModified = false;
  FTaken.reset();
  Redraw();
  Changed({TFontChange::TKind::Loaded, false, -1, {}, true});
}

// Answers from the drawer's lookup, so after a direct change to FFont it needs a Redraw first.
int TFontDocument::IndexOf(std::uint16_t ANumber) const { return FDrawer->Lookup().FirstIndexOf(ANumber); }

std::optional<std::uint16_t> TFontDocument::NextFreeNumber(std::uint16_t AFrom) const {
  // The counter is an int because a 16-bit one would wrap at 65535 and the loop would not end.
  // With AFrom 65 and the numbers 66 and 67 in use, the result is 68.
  for (int Candidate = AFrom + 1; Candidate <= UINT16_MAX; ++Candidate)
    if (IndexOf(static_cast<std::uint16_t>(Candidate)) < 0) return static_cast<std::uint16_t>(Candidate);
  // Starts over from 1 up to and including AFrom; number 0 is not offered.
  for (int Candidate = 1; Candidate <= AFrom; ++Candidate)
    if (IndexOf(static_cast<std::uint16_t>(Candidate)) < 0) return static_cast<std::uint16_t>(Candidate);
  return std::nullopt;
}

void TFontDocument::TakeRecord(const ShxFont::TShapeRecord& ARecord) {
  bool GaveBack = false;
  // Further typing under the same number skips this block, so the saved original stays the shape
  // from before the record's first change, not a half-typed one. When a record moves from 65 to
  // 66, 65 gets its old shape back first and then the shape at 66 is saved.
  if (!FTaken || FTaken->Number != ARecord.Number) {
    if (FTaken) {
      GiveBack();
      GaveBack = true;
    }
    // Looked up after GiveBack, which may delete a shape and so shift the indexes.
    const int Index = IndexOf(ARecord.Number);
    std::optional<TSavedShape> Original;
    if (Index >= 0) {
      const ShxFont::TShxShape& Shape = FFont[Index];
      // The name and bytes are copied, since PutShape below puts another shape in this one's
      // place.
      Original = TSavedShape{Shape.Name(), {Shape.Glyph().begin(), Shape.Glyph().end()}};
    }
    FTaken = TTaken{ARecord.Number, std::move(Original)};
  }
  const auto [Index, Inserted] = PutShape(ARecord.Number, ARecord.Name, ARecord.Definition);
  FModified = true;
  // The edit is in place only if one existing shape was replaced. Giving a number back touches a
  // second shape, and an insertion moves those after it.
  Changed({TFontChange::TKind::Edited, !GaveBack && !Inserted, Index, {}, false});
}

// Needs FTaken to be set. It tells no listener: TakeRecord follows it with a single change
// covering both shapes. The deletion is skipped when the added shape is no longer in the font.
void TFontDocument::GiveBack() {
  if (FTaken->Original) {
    PutShape(FTaken->Number, FTaken->Original->Name, FTaken->Original->Definition);
  } else if (const int Index = IndexOf(FTaken->Number); Index >= 0) {
    FFont.Delete(Index);
    Redraw();
  }
  FTaken.reset();
}

std::pair<int, bool> TFontDocument::PutShape(std::uint16_t ANumber, const std::string& AName,
                                             const std::vector<std::uint8_t>& ADefinition) {
  // The size is the name, one byte and the definition: 3 + 1 + 10 gives 14. It is capped at 65535
  // because the cast to 16 bits would otherwise wrap a larger sum to a small one.
  auto Shape = FFont.NewShape(ANumber, static_cast<std::uint16_t>(std::min<std::size_t>(
                                           AName.size() + 1 + ADefinition.size(), UINT16_MAX)));
  Shape->SetName(AName);
  Shape->AssignGlyph(ADefinition);
  int Index = IndexOf(ANumber);
  const bool Inserted = Index < 0;
  if (!Inserted) {
    FFont.SetShape(Index, std::move(Shape));
  } else {
    // In number order: before the first shape of a higher number.
    Index = 0;
    while (Index < FFont.Count() && FFont[Index].Number() < ANumber) ++Index;
    FFont.Insert(Index, std::move(Shape));
  }
  // Both callers depend on this: the next IndexOf and the band must see the shape just put in.
  Redraw();
  // The index is the shape's place after the change: 68 added between 65 and 70 gives 1 and true.
  return {Index, Inserted};
}

int TFontDocument::DeleteShape(std::uint16_t ANumber) {
  const int Index = IndexOf(ANumber);
  if (Index < 0) return -1;
  FFont.Delete(Index);
  // The hold goes whichever number it was for, so that a later TakeRecord does not put a shape
  // back on its account.
  FTaken.reset();
  Redraw();
  FModified = true;
  Changed({TFontChange::TKind::Edited, false, Index, {}, false});
  return Index;
}

void TFontDocument::SetModified(bool AModified) {
  // Listeners hear of the mark only when it flips. The change goes straight to Tell with the
  // present band, as the shapes are the same and nothing needs working out again.
  if (FModified == AModified) return;
  FModified = AModified;
  Tell({TFontChange::TKind::Modified, false, -1, FBand, false});
}

namespace {

// Whether two names lead to one file, links followed (a name that does not
// exist yet is compared as it is).
bool SameFile(const std::string& AOne, const std::string& AOther) {
  // With an error code, equivalent returns false for a file that does not exist instead of
  // throwing, and the full names decide.
  std::error_code Error;
  if (std::filesystem::equivalent(AOne, AOther, Error)) return true;
  return Platform::FullPathName(AOne) == Platform::FullPathName(AOther);
}

}  // namespace

void TFontDocument::Load(const std::string& AFileName) {
  // If loading throws, FontLoaded is not reached: the mark, the hold and the drawer stay, and no
  // listener is told.
  const ShxFont::TFontFormat& Format = LoadFontFile(FFont, AFileName);
  FontLoaded(&Format);
}

// Formats are told apart by address, so FReadAs must point to the shared ShxFormat object and not
// to a copy.
bool TFontDocument::HasShxFile() const { return !FFont.FontFileName().empty() && FReadAs == &ShxFont::ShxFormat; }

void TFontDocument::Save() {
  // Checked before HasShxFile, which is false for an empty name too and would lead to the message
  // about another format.
  if (FFont.FontFileName().empty()) throw Platform::Exception("The font has no file to be saved to");
  if (!HasShxFile())
    throw Platform::Exception("Cannot save \"" + Platform::FullPathName(FFont.FontFileName()) + "\" in place: it is " +
                              std::string(FReadAs->Title) + ", not an SHX font; save it as an SHX font instead");
  SaveAs(FFont.FontFileName(), ShxFont::ShxFormat);
}

void TFontDocument::SaveAs(const std::string& AFileName, const ShxFont::TFontFormat& AFormat) {
  // The writers name the file and the reason in their messages.
  if (FFont.Count() == 0)
    throw Platform::Exception("Cannot save \"" + Platform::FullPathName(AFileName) + "\": the font has no shapes");
  const bool AsShx = &AFormat == &ShxFont::ShxFormat;
  // A font written over the file it was made of would lose that file.
  if (!HasShxFile() && SameFile(AFileName, FFont.FontFileName()))
    throw Platform::Exception("Cannot save \"" + Platform::FullPathName(AFileName) + "\": it is the file the font was made of");
  // Written before the mark is cleared: if writing throws, the font still counts as modified.
  ShxFont::WriteFontFile(FFont, AFileName, AFormat);
  // Any other format is a copy of the font; the font's own file is still unsaved.
  if (AsShx && HasShxFile() && Platform::FullPathName(AFileName) == Platform::FullPathName(FFont.FontFileName()))
    SetModified(false);
}

// Only the hold and the mark go; the edited shapes stay in the font.
void TFontDocument::DiscardChanges() {
  FTaken.reset();
  SetModified(false);
}

void TFontDocument::Revert() {
  // Set directly and not by SetModified, so listeners get one Edited change after the reread and
  // no separate one for the mark.
  FModified = false;
  FTaken.reset();
  // Told as an edit of any shape, so views keep their places where they can.
  const auto Follow = [this] {
    Redraw();
    Changed({TFontChange::TKind::Edited, false, -1, {}, false});
  };
  try {
    LoadFontFile(FFont, FFont.FontFileName());
  } catch (...) {
    // The drawer is remade on failure as well, since it must match whatever the loader left in the
    // font; the same exception then goes on to the caller.
    Follow();
    throw;
  }
  Follow();
}

}  // namespace UfrmMain
