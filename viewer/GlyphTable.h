#pragma once

// The glyph table: a window of its own beside the main window that shows
// every shape of the loaded font at once (a grid at one scale for the whole
// font), finds shapes by number, character or name, sets a sample text in
// the font at several heights, and exports the chosen shape or the sample
// text as SVG or PNG. It shows the font the main window loaded and follows
// the font's document: each load, and each edit, which drops only the
// drawings it changed and sets the sample anew once the edits of one turn
// of events are done. It keeps its place and size in the settings file, in
// a section of its own.

#include <QPainterPath>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "shape_font/draw/TextLayout.h"
#include "viewer/GlyphScale.h"

class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;

namespace Platform {
class TPaintBox;
}

namespace UfrmMain {

class TFontDocument;
class TGlyphGrid;
struct TFontChange;

class TfrmGlyphTable : public QWidget {
public:
  // ADocument is the font the main window loads into, which the table
  // follows while it lives; ASettingsFileName the settings file. The window
  // is a top-level window owned by AParent.
  TfrmGlyphTable(TFontDocument& ADocument, std::string ASettingsFileName, QWidget* AParent);
  ~TfrmGlyphTable() override;

  // Shows the font as it is now: its shapes, its name in the caption, the sample set in it.
  void ShowFont();

  // Enter or a double click in the grid: the shape at that index of the font was chosen.
  std::function<void(int)> OnChooseShape;
  // Ctrl+E or the grid's context menu: the shape at that index (the first when none is chosen) is to be edited.
  std::function<void(int)> OnEditShape;
  void EditCurrentShape();

  // Event handlers of the controls.
  void edSearchChange();
  void edSearchReturnPressed();
  void edSampleChange();
  void grdGlyphsCurrentChange();
  void grdGlyphsChoose();
  void btnExportShapeClick();
  void btnExportTextClick();
  void btnExportFontClick();
  void pbSamplePaint(QPainter& APainter);

protected:
  void closeEvent(QCloseEvent* AEvent) override;

private:
  // The document changed the font.
  void FontChanged(const TFontChange& AChange);
  // After the edits of a turn of events: the sample set anew, the chosen shape named.
  void Refill();
  void Search(int AFrom);
  void LayOutSample();
  void LoadGeometry();
  void SaveGeometry() const;
  void Export(const ShxFont::TStrokeDrawing& ADrawing, const std::string& AName, const std::string& ATitle,
              double APixelsPerFontHeight);

  TFontDocument& FDocument;
  int FSubscription;
  std::string FSettingsFileName;
  TFontBand FBand;  // of the font as last told
  QTimer FRefill;
  ShxFont::TTextDrawing FSample;  // the sample text in the font's units

  // Controls, owned by this window.
  QLineEdit* edSearch;
  QLabel* lblShape;
  TGlyphGrid* grdGlyphs;
  QLineEdit* edSample;
  QPushButton* btnExportShape;
  QPushButton* btnExportText;
  QPushButton* btnExportFont;
  Platform::TPaintBox* pbSample;
  QLabel* lblMissing;
};

}  // namespace UfrmMain
