#pragma once

// The glyph table: a window of its own beside the main window that shows
// every shape of the loaded font at once (a grid at one scale for the whole
// font), finds shapes by number, character or name, sets a sample text in
// the font at several heights, and exports the chosen shape or the sample
// text as SVG or PNG. It shows the font the main window loaded and follows
// it: ShowFont after each successful load. It keeps its place and size in
// the settings file, in a section of its own.

#include <QPainterPath>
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

namespace ShxFont {
class TShxFont;
}

namespace Platform {
class TPaintBox;
}

namespace UfrmMain {

class TGlyphGrid;

class TfrmGlyphTable : public QWidget {
public:
  // AFont is the font the main window loads into; ASettingsFileName the
  // settings file. The window is a top-level window owned by AParent.
  TfrmGlyphTable(const ShxFont::TShxFont& AFont, std::string ASettingsFileName, QWidget* AParent);
  ~TfrmGlyphTable() override;

  // Shows the font as it is now: its shapes, its name in the caption, the sample set in it.
  void ShowFont();
  // Shows the font's shapes anew after an edit, keeping the place in the grid.
  void ShowChangedShapes();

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
  void pbSamplePaint(QPainter& APainter);

protected:
  void closeEvent(QCloseEvent* AEvent) override;

private:
  void Search(int AFrom);
  void LayOutSample();
  void LoadGeometry();
  void SaveGeometry() const;
  void Export(const ShxFont::TStrokeDrawing& ADrawing, const std::string& AName, const std::string& ATitle,
              double APixelsPerFontHeight);

  const ShxFont::TShxFont& FFont;
  std::string FSettingsFileName;
  std::unique_ptr<ShxFont::TGlyphDrawer> FDrawer;  // of FFont as last shown
  TFontBand FBand;
  ShxFont::TTextDrawing FSample;  // the sample text in the font's units

  // Controls, owned by this window.
  QLineEdit* edSearch;
  QLabel* lblShape;
  TGlyphGrid* grdGlyphs;
  QLineEdit* edSample;
  QPushButton* btnExportShape;
  QPushButton* btnExportText;
  Platform::TPaintBox* pbSample;
  QLabel* lblMissing;
};

}  // namespace UfrmMain
