#pragma once

// The shape editor: a window of its own beside the main window in which one
// shape's SHP record is edited as text while its drawing is redrawn at each
// change. Every change is read as a record of the loaded font; while it
// reads, the font takes the shape it defines at once (the main window and
// the glyph table follow through OnShapesChanged), and while it does not,
// the last good drawing stays, greyed, beside the errors. The font is saved
// in place in its own kind, or under another name as SHX or SHP; leaving a
// changed font asks first. What a record does to the font is the font
// document's (FontDocument.h); the editor is its view of one record.

#include <QWidget>

#include <cstdint>
#include <optional>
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

namespace Platform {
class TPaintBox;
}

namespace UfrmMain {

class TFontDocument;
class TRecordEdit;
struct TFontChange;

class TfrmShapeEditor : public QWidget {
public:
  // ADocument is the font the main window loads into, which the editor
  // follows while it lives; the window is a top-level window owned by
  // AParent.
  TfrmShapeEditor(TFontDocument& ADocument, QWidget* AParent);
  ~TfrmShapeEditor() override;

  // Opens the record of the shape at AIndex of the font (its first shape
  // for an index outside it, an empty text for a font without shapes).
  void EditShape(int AIndex);
  // The font was replaced (after MayLeaveFont): opens its first shape.
  void ShowFont();
  // The font has changes not yet saved.
  bool IsModified() const;
  // Asks "Save changes to FILE?" when the font has changes: true when it may
  // be left (saved, or discarded), false for Cancel or a save that failed.
  // With ARevert a discarded font is read again from its file.
  bool MayLeaveFont(bool ARevert);

  // Event handlers of the controls.
  void memRecordChange();
  void memRecordCursorChange();
  void lstDiagnosticsClick(QListWidgetItem* AItem);
  void sldStepChange();
  void btnNewShapeClick();
  void btnDeleteShapeClick();
  bool btnSaveClick();
  bool btnSaveAsClick();  // true when the font was saved
  void pbDrawingPaint(QPainter& APainter);

  // The number of the shape the record defines now, if it read.
  std::optional<std::uint16_t> ShapeNumber() const;
  // The drawing is of text that no longer reads.
  bool IsStale() const { return FPicture.Stale; }

protected:
  void closeEvent(QCloseEvent* AEvent) override;

private:
  void OpenText(const QString& AText);
  // Reads the text; with AApply the font takes the shape it defines.
  void ReadRecord(bool AApply);
  // The document changed the font.
  void FontChanged(const TFontChange& AChange);
  void ShowDiagnostics(const ShxFont::TDiagnostics& ADiagnostics);
  void UpdateSteps();
  // Draws the record whole and as far as the step slider goes, then the item marks.
  void UpdatePicture();
  // Marks the item under the text cursor; with AForce also when it is the one marked.
  void UpdateItemMarks(bool AForce);
  // The drawing of the record's first ACount items.
  ShxFont::TGlyphDrawing DrawItems(std::size_t ACount) const;
  void UpdateTitle();
  // Runs a save of the document; false, its error shown, when it fails.
  template <typename TSave>
  bool Saved(TSave ASave);

  TFontDocument& FDocument;
  int FSubscription;
  ShxFont::TFontBand FBand;  // of the font as last told
  bool FOpening = false;  // the text is being set, not typed
  std::optional<ShxFont::TShapeRecord> FGood;  // the last record that read
  int FMarkedItem = -1;                        // the item the marks show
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
