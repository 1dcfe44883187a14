/*
 * Colours the record's text from tokens handed in from outside and draws line numbers in a strip
 * beside it. SetTokens stores the tokens and highlights the whole document again, and
 * highlightBlock then picks out those of one line. The strip is a child widget that paints nothing
 * itself: TRecordEdit reserves room for it with a viewport margin, moves it along with scrolling
 * and resizing, and paints its numbers.
 */
#include "viewer/RecordEdit.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTextBlock>

#include <algorithm>
#include <utility>

namespace UfrmMain {

namespace {

const QColor HeaderColour(20, 60, 160);
const QColor CodeColour(150, 30, 120);
const QColor OperandColour(20, 110, 40);
const QColor CommentColour(120, 120, 120);
const QColor MarginColour(240, 240, 240);
const QColor LineNumberColour(130, 130, 130);
constexpr int MarginPadding = 6;

// Painting is handed back to the editor because the block geometry it needs is protected in
// QPlainTextEdit.
class TLineNumberArea : public QWidget {
public:
  explicit TLineNumberArea(TRecordEdit* AEdit) : QWidget(AEdit), FEdit(AEdit) {}
  QSize sizeHint() const override { return {FEdit->LineNumberAreaWidth(), 0}; }

protected:
  void paintEvent(QPaintEvent* AEvent) override { FEdit->PaintLineNumbers(AEvent); }

private:
  TRecordEdit* FEdit;
};

QTextCharFormat Format(const QColor& AColour, bool ABold = false) {
  QTextCharFormat Result;
  Result.setForeground(AColour);
  if (ABold) Result.setFontWeight(QFont::Bold);
  return Result;
}

}  // namespace

// Cuts the UTF-8 form at the offset and counts what decodes from the front part, in QString's
// UTF-16 units. In "é1" the byte offset 2 gives position 1, as é takes two bytes. An offset beyond
// the end gives the line's length.
int CharacterOfByte(const QString& ALine, std::size_t AOffset) {
  const QByteArray Bytes = ALine.toUtf8();
  const auto Cut = std::min<std::size_t>(AOffset, static_cast<std::size_t>(Bytes.size()));
  return static_cast<int>(QString::fromUtf8(Bytes.constData(), static_cast<qsizetype>(Cut)).size());
}

void TRecordHighlighter::SetTokens(ShxFont::TShpTokens ATokens) {
  FTokens = std::move(ATokens);
  rehighlight();
}

// Qt also calls this for blocks the user has just edited, when FTokens may still describe the
// earlier text; CharacterOfByte's limit keeps the ranges inside the line.
void TRecordHighlighter::highlightBlock(const QString& AText) {
  using ShxFont::TShpTokenKind;
  // The tokens are in line order: those of this line follow one another.
  const int Line = currentBlock().blockNumber() + 1;
  // The binary search relies on FTokens being sorted by Line. Block numbers count from 0 and token
  // lines from 1, hence the added 1 above.
  const auto First = std::lower_bound(FTokens.cbegin(), FTokens.cend(), Line,
                                      [](const ShxFont::TShpToken& AToken, int ALine) { return AToken.Line < ALine; });
  for (auto Found = First; Found != FTokens.cend() && Found->Line == Line; ++Found) {
    const ShxFont::TShpToken& Token = *Found;
    const auto Start = static_cast<std::size_t>(Token.Column - 1);
    const int From = CharacterOfByte(AText, Start);
    const int To = CharacterOfByte(AText, Start + Token.Length);
    switch (Token.Kind) {
      case TShpTokenKind::Header: setFormat(From, To - From, Format(HeaderColour, true)); break;
      case TShpTokenKind::Comment: setFormat(From, To - From, Format(CommentColour)); break;
      case TShpTokenKind::Code: setFormat(From, To - From, Format(CodeColour, true)); break;
      case TShpTokenKind::Operand:
      case TShpTokenKind::Value: setFormat(From, To - From, Format(OperandColour)); break;
    }
  }
}

TRecordEdit::TRecordEdit(QWidget* AParent)
    : QPlainTextEdit(AParent), FLineNumbers(new TLineNumberArea(this)), FHighlighter(new TRecordHighlighter(document())) {
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setLineWrapMode(QPlainTextEdit::NoWrap);
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateMargin(); });
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& ARect, int ADy) { UpdateLineNumberArea(ARect, ADy); });
  // A new document already has one block, so the margin is set here without waiting for the count
  // to change.
  UpdateMargin();
}

// Gives the padding plus one digit's width for each digit of the block count: 120 blocks go 120,
// 12, 1 and so make three digits. The margin and the strip both take their width from here, so
// they agree.
int TRecordEdit::LineNumberAreaWidth() const {
  int Digits = 1;
  for (int Count = std::max(1, blockCount()); Count >= 10; Count /= 10) ++Digits;
  return MarginPadding + fontMetrics().horizontalAdvance(QLatin1Char('9')) * Digits;
}

void TRecordEdit::UpdateMargin() { setViewportMargins(LineNumberAreaWidth(), 0, 0, 0); }

void TRecordEdit::UpdateLineNumberArea(const QRect& ARect, int ADy) {
  // A scroll shifts the pixels already drawn and repaints just the uncovered part; otherwise the
  // strip redraws the same rows as the text.
  if (ADy != 0)
    FLineNumbers->scroll(0, ADy);
  else
    FLineNumbers->update(0, ARect.y(), FLineNumbers->width(), ARect.height());
  if (ARect.contains(viewport()->rect())) UpdateMargin();
}

void TRecordEdit::resizeEvent(QResizeEvent* AEvent) {
  // The base class lays out the viewport first; the strip then fills the left edge that the margin
  // keeps free.
  QPlainTextEdit::resizeEvent(AEvent);
  const QRect Contents = contentsRect();
  FLineNumbers->setGeometry(QRect(Contents.left(), Contents.top(), LineNumberAreaWidth(), Contents.height()));
}

void TRecordEdit::PaintLineNumbers(QPaintEvent* AEvent) {
  QPainter Painter(FLineNumbers);
  Painter.fillRect(AEvent->rect(), MarginColour);
  Painter.setPen(LineNumberColour);
  QTextBlock Block = firstVisibleBlock();
  // The block's top in viewport coordinates also serves for the strip, as the viewport has no top
  // margin and both start at the same height.
  auto Top = static_cast<int>(blockBoundingGeometry(Block).translated(contentOffset()).top());
  // Bounded by the visible blocks: painting stops below the area.
  while (Block.isValid() && Top <= AEvent->rect().bottom()) {
    const auto Height = static_cast<int>(blockBoundingRect(Block).height());
    // Blocks above the damaged rectangle are not drawn, but their heights are still added to Top
    // so that later numbers stay level with their lines.
    if (Block.isVisible() && Top + Height >= AEvent->rect().top())
      Painter.drawText(0, Top, FLineNumbers->width() - MarginPadding / 2, fontMetrics().height(), Qt::AlignRight,
                       QString::number(Block.blockNumber() + 1));
    Block = Block.next();
    Top += Height;
  }
}

}  // namespace UfrmMain
