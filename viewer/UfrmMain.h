#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shape_font/draw/GlyphDrawing.h"
#include "viewer/FontDocument.h"
#include "viewer/GlyphScale.h"

class QPainter;
class QStringListModel;

namespace ShxFont {
class TShxFont;
}

namespace Ui {
class frmMain;
}

namespace UfrmMain {

class TfrmDrawingFonts;
class TfrmGlyphTable;
class TfrmShapeEditor;

// The four values the window keeps between runs.
struct TSettings {
  std::string FontsDirPath;
  std::string FontFileName;
  std::int32_t ShapeIndex = 0;
  std::int32_t MaxStrLen = 0;
};

// The program's window: the fonts folder and its SHX files, the loaded
// font's information and shapes, the chosen shape's SHP text, and export.
class TfrmMain : public QWidget {
public:
  // AFont is the font every load goes into (the program's one font), which
  // the window's document edits; ASettingsFileName the INI file read at
  // creation and written at destruction.
  TfrmMain(ShxFont::TShxFont& AFont, std::string ASettingsFileName, QWidget* AParent = nullptr);
  ~TfrmMain() override;

  // Window events, run by the program's main block through the error display.
  void FormCreate();
  void FormDestroy();

  // A font file or fonts folder to open at creation instead of the saved
  // one (from the command line); an absolute path.
  void SetStartPath(std::string APath) { FStartPath = std::move(APath); }
  // Opens a font file (its folder becomes the fonts folder and the font is
  // loaded and chosen as a pick would) or a fonts folder (with the font its
  // list chooses); errors are raised as a pick raises them.
  void OpenPath(const std::string& APath);
  // Opens the "Drawing Fonts" window of a DXF drawing (as OpenPath does for
  // a path ending in ".dxf").
  TfrmDrawingFonts* OpenDrawing(const std::string& APath);

  // Event handlers of the controls.
  void cbFontNamesChange();
  void cbShapeNumChange();
  void btnExportShpClick();
  void btnSelFontsDirPathClick();
  void pbGlyphPaint(QPainter& APainter);
  // Enter in the limit box applies the limit and shows the chosen shape's text anew.
  void edMaxStrLenReturnPressed();
  // The button and Ctrl+T open the glyph table of the loaded font.
  void btnGlyphTableClick();
  // The button and Ctrl+E open the shape editor on the chosen shape (the first when none is).
  void btnEditShapeClick();
  // Opens the shape editor on the shape at that index of the loaded font.
  void EditShape(int AIndex);

protected:
  // The window is centred on its screen when it is first shown.
  void showEvent(QShowEvent* AEvent) override;
  // Closing the window closes the glyph table with it.
  void closeEvent(QCloseEvent* AEvent) override;
  // A font file or a folder dropped onto the window opens as OpenPath does.
  void dragEnterEvent(QDragEnterEvent* AEvent) override;
  void dropEvent(QDropEvent* AEvent) override;

private:
  TSettings LoadSettings(const TSettings& ADefaults) const;
  void SaveSettings(const TSettings& AValues) const;
  // Points FFontsDirPath (and for a file FFontFileName) at APath; true for a folder.
  bool TakePath(const std::string& APath);
  // The bytes of the name the font list has chosen, or empty.
  std::string SelectedFontFileName() const;
  void RefreshFontList();
  void ShowCurrentFont();
  // Fills the shape list with the loaded font's shapes, no row chosen.
  void FillShapeRows();
  // The widths of a row's index and number, for the font as it is now.
  std::pair<int, int> RowWidths() const;
  // The chosen shape's text and preview; none when no row is chosen.
  void ShowShape();
  void ShowInfo(const std::vector<std::string>& ALines);
  // The document changed the font: a load, or the shape editor's edit.
  void FontChanged(const TFontChange& AChange);
  // The shape editor changed the font's shapes: the list, the preview and the info follow.
  void ShapesEdited(const TFontChange& AChange);
  void ApplyMaxStrLen();
  // Selects the row of the shape at AIndex and shows it as a pick in the list does.
  void ChooseShape(int AIndex);

  TFontDocument FDocument;
  int FSubscription = -1;
  std::unique_ptr<Ui::frmMain> ui;
  QStringListModel* FShapeRows;  // owned by cbShapeNum
  std::string FSettingsFileName;
  std::string FFontsDirPath;
  std::string FFontFileName;
  std::string FStartPath;
  std::int32_t FShapeIndex = 0;
  bool FShownBefore = false;
  // The drawing of the chosen shape, if any.
  std::optional<ShxFont::TGlyphDrawing> FGlyphDrawing;
  // The heights the preview shows for every shape of the loaded font, as the document last told.
  TFontBand FFontBand;
  // Made when first opened; a child window of this one, which owns it.
  QPointer<TfrmGlyphTable> FGlyphTable;
  // Made when first opened, owned like the glyph table.
  QPointer<TfrmShapeEditor> FShapeEditor;
};

// The number of decimal digits of a 16-bit value (1 to 5).
int DigitCount(std::uint16_t Value);

// Moves a top-level window to the centre of its screen's free area.
void CenterOnScreen(QWidget& AWindow);

}  // namespace UfrmMain
