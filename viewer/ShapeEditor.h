#pragma once

// The shape editor: a window of its own beside the main window in which one
// shape's SHP record is edited as text while its drawing is redrawn at each
// change. Every change is read as a record of the loaded font; while it
// reads, the font takes the shape it defines at once (the main window and
// the glyph table follow through OnShapesChanged), and while it does not,
// the last good drawing stays, greyed, beside the errors. The font is saved
// in place in its own kind, or under another name as SHX or SHP; leaving a
// changed font asks first.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shape_font/draw/FontBand.h"
#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/shp/ShapeRecord.h"
#include "viewer/ShapeEditorView.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSlider;

namespace ShxFont {
class TShxFont;
}

namespace Platform {
class TPaintBox;
}

namespace UfrmMain {

class TRecordEdit;

// What an edit did to the font's list of shapes.
struct TShapesChange {
  // Only the shape at Index changed (its number stayed): the other shapes
  // kept their places.
  bool InPlace = false;
  int Index = -1;
};

class TfrmShapeEditor : public QWidget {
public:
  // AFont is the font the main window loads into; the window is a top-level
  // window owned by AParent.
  TfrmShapeEditor(ShxFont::TShxFont& AFont, QWidget* AParent);
  ~TfrmShapeEditor() override;

  // Opens the record of the shape at AIndex of the font (its first shape
  // for an index outside it, an empty text for a font without shapes).
  void EditShape(int AIndex);
  // The font was replaced (after MayLeaveFont): opens its first shape.
  void ShowFont();
  // The font has changes not yet saved.
  bool IsModified() const { return FModified; }
  // Asks "Save changes to FILE?" when the font has changes: true when it may
  // be left (saved, or discarded), false for Cancel or a save that failed.
  // With ARevert a discarded font is read again from its file.
  bool MayLeaveFont(bool ARevert);

  // The shapes of the font changed.
  std::function<void(const TShapesChange&)> OnShapesChanged;

  // Event handlers of the controls.
  void memRecordChange();
  void memRecordCursorChange();
  void lstDiagnosticsClick(QListWidgetItem* AItem);
  void sldStepChange();
  void btnNewShapeClick();
  void btnDeleteShapeClick();
  bool btnSaveClick();
  void btnSaveAsClick();
  void pbDrawingPaint(QPainter& APainter);

  // The number of the shape the record defines now, if it read.
  std::optional<std::uint16_t> ShapeNumber() const;
  // The drawing is of text that no longer reads.
  bool IsStale() const { return FPicture.Stale; }

protected:
  void closeEvent(QCloseEvent* AEvent) override;

private:
  // A shape as the font had it before this record took its number.
  struct TSavedShape {
    std::string Name;
    std::vector<std::uint8_t> Definition;
  };
  // The number this record holds in the font, and what stood there before.
  struct TTaken {
    std::uint16_t Number = 0;
    std::optional<TSavedShape> Original;  // none: the record added the shape
  };

  void OpenText(const QString& AText);
  // Reads the text; with AApply the font takes the shape it defines.
  void ReadRecord(bool AApply);
  void Apply(const ShxFont::TShapeRecord& ARecord);
  // Gives back the number this record held: the original shape, or none.
  void GiveBack();
  // Makes the font's shape of that number this one: its index, and whether it was added.
  std::pair<int, bool> PutShape(std::uint16_t ANumber, const std::string& AName,
                                const std::vector<std::uint8_t>& ADefinition);
  void ShapesChanged(const TShapesChange& AChange);
  void ShowDiagnostics(const ShxFont::TShpDiagnostics& ADiagnostics);
  void UpdateSteps();
  void UpdatePicture();
  // The drawing of the record's first ACount items.
  ShxFont::TGlyphDrawing DrawItems(std::size_t ACount) const;
  void SetModified(bool AModified);
  void UpdateTitle();
  bool SaveTo(const std::string& AFileName, bool AsShp);
  int IndexOf(std::uint16_t ANumber) const;

  ShxFont::TShxFont& FFont;
  std::unique_ptr<ShxFont::TGlyphDrawer> FDrawer;  // of FFont as it is now
  ShxFont::TFontBand FBand;
  bool FModified = false;
  bool FOpening = false;  // the text is being set, not typed
  std::optional<TTaken> FTaken;
  std::optional<ShxFont::TShapeRecord> FGood;  // the last record that read
  std::vector<std::size_t> FItemEnds;          // where each item of FGood ends
  ShxFont::TShpTokens FTokens;                  // of the text as the reader read it
  TEditorPicture FPicture;

  TRecordEdit* memRecord;
  Platform::TPaintBox* pbDrawing;
  QLabel* lblBytes;
  QListWidget* lstDiagnostics;
  QSlider* sldStep;
  QLabel* lblStep;
  QPushButton* btnNewShape;
  QPushButton* btnDeleteShape;
  QPushButton* btnSave;
  QPushButton* btnSaveAs;
};

// "1,234 / 2,000 bytes".
QString RecordBytesText(std::size_t ABytes);

}  // namespace UfrmMain
