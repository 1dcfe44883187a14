#pragma once

// The "Drawing Fonts - FILE" window of a DXF drawing: a row a text style
// with the font it names, marked found, stand-in or missing, and below it
// the drawing as `quillmark-shx render` draws it. The drawing is read, its
// fonts found and its lines drawn on a worker thread, so the window shows
// at once and stays free while a large drawing loads. A double click on a
// row whose font is drawn loads that font in the main window.

#include <QWidget>

#include <functional>
#include <string>

#include "viewer/DrawingFontsReport.h"
#include "viewer/DrawingView.h"

class QLabel;
class QTableWidget;

namespace UfrmMain {

class TfrmDrawingFonts : public QWidget {
public:
  // A window of its own for the drawing AFileName; it deletes itself when
  // closed. Loading starts when it is made.
  explicit TfrmDrawingFonts(std::string AFileName, QWidget* AParent = nullptr);

  // Called with the path of the font of a row double-clicked.
  std::function<void(const std::string&)> OnLoadFont;

  const std::string& FileName() const { return FFileName; }
  // Whether the drawing has been read (or found unreadable).
  bool Loaded() const { return FLoaded; }
  // Shows a report and its drawing: what the worker gives when it is done
  // (the report's lines made into the picture, off the window's thread).
  void ShowReport(TDrawingFontsReport AReport, TDrawingPicture APicture);

  QTableWidget* Table() const { return FTable; }
  TDrawingView* View() const { return FView; }
  QLabel* MessageLabel() const { return FMessages; }
  const TDrawingFontsReport& Report() const { return FReport; }

private:
  void StartLoading();
  void RowDoubleClicked(int ARow);

  std::string FFileName;
  TDrawingFontsReport FReport;
  bool FLoaded = false;
  QTableWidget* FTable = nullptr;
  TDrawingView* FView = nullptr;
  QLabel* FMessages = nullptr;
};

}  // namespace UfrmMain
