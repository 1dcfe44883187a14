#pragma once

// The shape editor's text box: a monospaced plain text editor with line
// numbers in a margin, its values coloured by their part in the record
// (header, code, operand, comment), and the places of diagnostics
// underlined.

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>

#include <vector>

#include "shape_font/shp/ShpTokens.h"

namespace UfrmMain {

class TRecordHighlighter : public QSyntaxHighlighter {
public:
  explicit TRecordHighlighter(QTextDocument* ADocument) : QSyntaxHighlighter(ADocument) {}
  // The tokens the SHP reader read in the document's text (lines from 1,
  // columns in UTF-8 bytes from 1).
  void SetTokens(ShxFont::TShpTokens ATokens);

protected:
  void highlightBlock(const QString& AText) override;

private:
  ShxFont::TShpTokens FTokens;
};

class TRecordEdit : public QPlainTextEdit {
public:
  explicit TRecordEdit(QWidget* AParent = nullptr);

  int LineNumberAreaWidth() const;
  void PaintLineNumbers(QPaintEvent* AEvent);
  TRecordHighlighter& Highlighter() { return *FHighlighter; }

protected:
  void resizeEvent(QResizeEvent* AEvent) override;

private:
  void UpdateMargin();
  void UpdateLineNumberArea(const QRect& ARect, int ADy);

  QWidget* FLineNumbers;                 // owned by this widget
  TRecordHighlighter* FHighlighter;      // owned by the document
};

// The character position in a line of the byte offset AOffset of its UTF-8 text.
int CharacterOfByte(const QString& ALine, std::size_t AOffset);

}  // namespace UfrmMain
