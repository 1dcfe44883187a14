#include "viewer/UfrmMain.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListView>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QStringListModel>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "platform/runtime/AsciiText.h"
#include "drawing/DxfReader.h"
#include "platform/runtime/DirectorySearch.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/IntegerParsing.h"
#include "platform/runtime/PathUtils.h"
#include "platform/runtime/UserPaths.h"
#include "platform/runtime/Utf8Text.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/FolderPicker.h"
#include "platform/toolkit/SaveDialog.h"
#include "shape_font/ShxFont.h"
#include "viewer/DrawingFontsWindow.h"
#include "viewer/FontInfoText.h"
#include "viewer/GlyphPreview.h"
#include "viewer/GlyphTable.h"
#include "viewer/FontFormatFilter.h"
#include "viewer/LoadErrorText.h"
#include "viewer/ShapeEditor.h"
#include "viewer/StartFolder.h"
#include "viewer/WindowShortcut.h"
#include "viewer/SettingsText.h"
#include "viewer/QtUtf8.h"
#include "ui_UfrmMain.h"

namespace UfrmMain {

namespace {

// Localisable texts of the window.
std::string StartFontsDirPath() { return StartFontsFolder(InstalledFontsDir()); }
const std::string StartFontFileName;
constexpr const char* FontFilesMask = "*.shx";
constexpr const char* ExportFilter = "Файлы описания форм AutoCAD (*.shp)|*.shp";
constexpr const char* SelectFolderPrompt = "Выберите папку:";

constexpr const char* SettingsSection = "Main";
constexpr int UiFontPixelSize = 11;

// Text for the screen. Names are bytes as the system gave them: where they
// are not UTF-8, the screen shows the replacement character.

// Whether two file names are the same without letter case: the letters of
// any script where both names are UTF-8, else ASCII letters only.
bool SameFileName(const std::string& A, const std::string& B) {
  if (Platform::IsValidUtf8(A) && Platform::IsValidUtf8(B)) return ToQString(A).compare(ToQString(B), Qt::CaseInsensitive) == 0;
  return Platform::SameTextAscii(A, B);
}

// The definition text as the lines a text box shows: CR LF separates lines,
// and a final CR LF ends the last line without starting another.
QString DefinitionLines(const std::string& AText) {
  QString Lines = ToQString(AText);
  if (Lines.endsWith(QStringLiteral("\r\n"))) Lines.chop(2);
  Lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return Lines;
}

void AppendRightAligned(QString& ARow, unsigned AValue, int AWidth) {
  const QString Digits = QString::number(AValue);
  for (qsizetype Pad = Digits.size(); Pad < AWidth; ++Pad) ARow += u' ';
  ARow += Digits;
}

// One row of the shape list, "%*d %s[%*d 0x%.4x] %s": the row index, the
// character whose UTF-16 code is the shape number, the number in decimal and
// in hex, and the name.
QString ShapeRow(int AIndex, int AIndexWidth, const ShxFont::TShxShape& AShape, int ANumberWidth) {
  static constexpr char16_t HexDigits[] = u"0123456789ABCDEF";
  const std::uint16_t Number = AShape.Number();
  QString Row;
  Row.reserve(AIndexWidth + ANumberWidth + 12 + static_cast<qsizetype>(AShape.Name().size()));
  AppendRightAligned(Row, static_cast<unsigned>(AIndex), AIndexWidth);
  Row += u' ';
  Row += QChar(static_cast<char16_t>(Number));
  Row += u'[';
  AppendRightAligned(Row, Number, ANumberWidth);
  Row += QStringLiteral(" 0x");
  for (int Shift = 12; Shift >= 0; Shift -= 4) Row += QChar(HexDigits[(Number >> Shift) & 0xF]);
  Row += QStringLiteral("] ");
  Row += ToQString(AShape.Name());
  return Row;
}

// Where the window's fonts are missing (Linux has no Tahoma or Courier New),
// their metric look-alikes from fonts-liberation stand in before any other.
void AddFontSubstitutes() {
  QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(QStringLiteral("Courier New"),
                             {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
}

QFont PixelFont(const QString& AFamily) {
  QFont Font(AFamily);
  Font.setPixelSize(UiFontPixelSize);
  return Font;
}

}  // namespace

int DigitCount(std::uint16_t Value) {
  if (Value < 10) return 1;
  if (Value < 100) return 2;
  if (Value < 1000) return 3;
  if (Value < 10000) return 4;
  return 5;
}

void CenterOnScreen(QWidget& AWindow) {
  const QScreen* Screen = AWindow.screen();
  if (Screen == nullptr) return;
  QRect Frame = AWindow.frameGeometry();
  Frame.moveCenter(Screen->availableGeometry().center());
  AWindow.move(Frame.topLeft());
}

TfrmMain::TfrmMain(ShxFont::TShxFont& AFont, std::string ASettingsFileName, QWidget* AParent)
    : QWidget(AParent),
      FDocument(AFont),
      ui(std::make_unique<Ui::frmMain>()),
      FSettingsFileName(std::move(ASettingsFileName)) {
  AddFontSubstitutes();
  ui->setupUi(this);
  setAcceptDrops(true);
  setFont(PixelFont(QStringLiteral("Tahoma")));
  ui->memGlyphDef->setFont(PixelFont(QStringLiteral("Courier New")));
  ui->cbShapeNum->setFont(PixelFont(QStringLiteral("Courier New")));

  // The shape list is one model filled in one step; its rows all have one height.
  FShapeRows = new QStringListModel(ui->cbShapeNum);
  ui->cbShapeNum->setModel(FShapeRows);
  if (auto* View = qobject_cast<QListView*>(ui->cbShapeNum->view())) View->setUniformItemSizes(true);

  // Lists report only the user's choices (also of the row already chosen).
  Platform::ConnectHandler(ui->cbFontNames, &QComboBox::activated, this, &TfrmMain::cbFontNamesChange);
  Platform::ConnectHandler(ui->cbShapeNum, &QComboBox::activated, this, &TfrmMain::cbShapeNumChange);
  Platform::ConnectHandler(ui->btnExportShp, &QPushButton::clicked, this, &TfrmMain::btnExportShpClick);
  Platform::ConnectHandler(ui->btnSelFontsDirPath, &QPushButton::clicked, this, &TfrmMain::btnSelFontsDirPathClick);
  ui->pbGlyph->OnPaint = [this](QPainter& APainter) { pbGlyphPaint(APainter); };
  Platform::ConnectHandler(ui->edMaxStrLen, &QLineEdit::returnPressed, this, &TfrmMain::edMaxStrLenReturnPressed);
  Platform::ConnectHandler(ui->btnGlyphTable, &QPushButton::clicked, this, &TfrmMain::btnGlyphTableClick);
  Platform::ConnectHandler(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this), &QShortcut::activated, this,
                           &TfrmMain::btnGlyphTableClick);
  Platform::ConnectHandler(ui->btnEditShape, &QPushButton::clicked, this, &TfrmMain::btnEditShapeClick);
  // Ctrl+E from anywhere in the window, its text boxes too.
  QShortcut* EditShortcut = WindowShortcut(*this, QKeySequence(Qt::CTRL | Qt::Key_E));
  Platform::ConnectHandler(EditShortcut, &QShortcut::activated, this, &TfrmMain::btnEditShapeClick);
  FSubscription = FDocument.Subscribe([this](const TFontChange& AChange) { FontChanged(AChange); });
}

TfrmMain::~TfrmMain() {
  // The windows that follow the document go before it.
  delete FShapeEditor;
  delete FGlyphTable;
  FDocument.Unsubscribe(FSubscription);
}

void TfrmMain::showEvent(QShowEvent* AEvent) {
  if (!std::exchange(FShownBefore, true)) CenterOnScreen(*this);
  QWidget::showEvent(AEvent);
}

void TfrmMain::FormCreate() {
  setWindowTitle(Platform::Application().Title());
  FFontsDirPath = StartFontsDirPath();
  FFontFileName = StartFontFileName;
  const TSettings Settings = LoadSettings({FFontsDirPath, FFontFileName, 0, FDocument.Font().MaxStrLen()});
  // A folder written without its trailing separator (by hand) names the same
  // folder; an empty one stays empty.
  FFontsDirPath = Settings.FontsDirPath.empty() ? std::string() : Platform::IncludeTrailingPathDelimiter(Settings.FontsDirPath);
  FFontFileName = Settings.FontFileName;
  FShapeIndex = Settings.ShapeIndex;
  ui->edMaxStrLen->setText(QString::number(Settings.MaxStrLen));
  // A path from the command line replaces the saved font, and the saved
  // shape row, which belongs to that font, is not chosen.
  // A drawing from the command line opens in a window of its own beside
  // the saved font.
  const bool StartDrawing = !FStartPath.empty() && Drawing::IsDxfFileName(FStartPath);
  const bool StartFolder = !FStartPath.empty() && !StartDrawing && TakePath(FStartPath);
  ui->edFontsDirPath->setText(ToQString(FFontsDirPath));
  RefreshFontList();
  if (StartFolder) FFontFileName = SelectedFontFileName();
  ShowCurrentFont();
  if ((FStartPath.empty() || StartDrawing) && FShapeIndex >= 0 && FShapeIndex <= ui->cbShapeNum->count() - 1)
    ui->cbShapeNum->setCurrentIndex(FShapeIndex);
  if (StartDrawing) OpenDrawing(FStartPath);
}

bool TfrmMain::TakePath(const std::string& APath) {
  std::error_code Error;
  if (std::filesystem::is_directory(APath, Error)) {
    FFontsDirPath = Platform::IncludeTrailingPathDelimiter(APath);
    return true;
  }
  FFontsDirPath = Platform::ExtractFilePath(APath);
  FFontFileName = Platform::ExtractFileName(APath);
  return false;
}

void TfrmMain::OpenPath(const std::string& APath) {
  if (Drawing::IsDxfFileName(APath) && !std::filesystem::is_directory(APath)) {
    OpenDrawing(APath);
    return;
  }
  const bool IsFolder = TakePath(APath);
  ui->edFontsDirPath->setText(ToQString(FFontsDirPath));
  RefreshFontList();
  // A folder opened from outside shows the font its list shows: the current
  // one when the folder has it, else its first.
  if (IsFolder) FFontFileName = SelectedFontFileName();
  ShowCurrentFont();
}

TfrmDrawingFonts* TfrmMain::OpenDrawing(const std::string& APath) {
  // A window of its own, which goes with the main window; a double click
  // on one of its fonts loads it here.
  auto* Window = new TfrmDrawingFonts(APath, this);
  Window->OnLoadFont = [this](const std::string& AFontPath) { OpenPath(AFontPath); };
  Window->show();
  return Window;
}

std::string TfrmMain::SelectedFontFileName() const {
  const int Row = ui->cbFontNames->currentIndex();
  return Row >= 0 ? ui->cbFontNames->itemData(Row).toByteArray().toStdString() : std::string();
}

namespace {

// The one local file or folder that a drag carries and the window takes (a
// folder, a file named like the fonts it lists, or a font of another format
// the library reads, shown as the SHX font made of it), as the bytes of its
// path.
std::optional<std::string> DroppedPath(const QMimeData* AData) {
  if (AData == nullptr || !AData->hasUrls() || AData->urls().size() != 1) return std::nullopt;
  const QUrl Url = AData->urls().constFirst();
  if (!Url.isLocalFile()) return std::nullopt;
  // The URL's own percent-encoded bytes: names that are not UTF-8 stay as they are.
  const QByteArray Bytes = QByteArray::fromPercentEncoding(Url.path(QUrl::FullyEncoded).toLatin1());
  std::string Path(Bytes.constData(), static_cast<std::size_t>(Bytes.size()));
  std::error_code Error;
  if (std::filesystem::is_directory(Path, Error)) return Path;
  if (Platform::MatchesMask(Platform::ExtractFileName(Path), FontFilesMask)) return Path;
  // A drawing opens in a window of its fonts.
  if (Drawing::IsDxfFileName(Path)) return Path;
  // SHP text is a source to compile, not a font to show.
  const ShxFont::TFontFormat* Format = FontFormatOfFile(Path, false);
  if (Format == nullptr || Format->IsFallback) return std::nullopt;
  return Path;
}

}  // namespace

void TfrmMain::dragEnterEvent(QDragEnterEvent* AEvent) {
  if (DroppedPath(AEvent->mimeData())) AEvent->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* AEvent) {
  const auto Path = DroppedPath(AEvent->mimeData());
  if (!Path) return;
  AEvent->acceptProposedAction();
  OpenPath(*Path);
}

void TfrmMain::FormDestroy() {
  ApplyMaxStrLen();
  SaveSettings({FFontsDirPath, FFontFileName, ui->cbShapeNum->currentIndex(), FDocument.Font().MaxStrLen()});
}

TSettings TfrmMain::LoadSettings(const TSettings& ADefaults) const {
  const Platform::TIniFile Ini(FSettingsFileName);
  TSettings Result;
  // The two paths are bytes, stored as text (see SettingsText.h).
  const auto ReadPath = [&](const char* AKey, const std::string& ADefault) {
    return DecodeSettingsText(Ini.ReadString(SettingsSection, AKey, EncodeSettingsText(ADefault)));
  };
  Result.FontsDirPath = ReadPath("FontsDirPath", ADefaults.FontsDirPath);
  Result.FontFileName = ReadPath("FontFileName", ADefaults.FontFileName);
  Result.ShapeIndex = Ini.ReadInteger(SettingsSection, "ShapeIndex", ADefaults.ShapeIndex);
  Result.MaxStrLen = Ini.ReadInteger(SettingsSection, "MaxStrLen", ADefaults.MaxStrLen);
  return Result;
}

void TfrmMain::SaveSettings(const TSettings& AValues) const {
  // The settings folder is made on first save (a configuration folder may not exist yet).
  std::error_code Ignored;
  std::filesystem::create_directories(std::filesystem::path(FSettingsFileName).parent_path(), Ignored);
  Platform::TIniFile Ini(FSettingsFileName);
  Ini.WriteString(SettingsSection, "FontsDirPath", EncodeSettingsText(AValues.FontsDirPath));
  Ini.WriteString(SettingsSection, "FontFileName", EncodeSettingsText(AValues.FontFileName));
  Ini.WriteInteger(SettingsSection, "ShapeIndex", AValues.ShapeIndex);
  Ini.WriteInteger(SettingsSection, "MaxStrLen", AValues.MaxStrLen);
}

void TfrmMain::RefreshFontList() {
  // Each row shows its name and carries its bytes, which are what is loaded.
  const std::vector<std::string> Names = Platform::FindFiles(FFontsDirPath + FontFilesMask);
  ui->cbFontNames->setUpdatesEnabled(false);
  ui->cbFontNames->clear();
  for (const std::string& Name : Names) ui->cbFontNames->addItem(ToQString(Name), QByteArray::fromStdString(Name));
  ui->cbFontNames->setUpdatesEnabled(true);
  if (Names.empty()) return;
  const auto Found = std::find_if(Names.cbegin(), Names.cend(), [&](const std::string& AName) { return SameFileName(AName, FFontFileName); });
  ui->cbFontNames->setCurrentIndex(Found == Names.cend() ? 0 : static_cast<int>(Found - Names.cbegin()));
}

void TfrmMain::ShowCurrentFont() {
  if (!FFontFileName.empty()) {
    ShxFont::TShxFont& Font = FDocument.Font();
    const std::string Path = FFontsDirPath + FFontFileName;
    // A font with changes not yet saved is left only once the editor has asked.
    if (FShapeEditor && !FShapeEditor->MayLeaveFont(false)) {
      FFontsDirPath = Platform::ExtractFilePath(Font.FontFileName());
      FFontFileName = Platform::ExtractFileName(Font.FontFileName());
      ui->edFontsDirPath->setText(ToQString(FFontsDirPath));
      RefreshFontList();
      return;
    }
    // The list, the preview and the text, the glyph table and the editor follow.
    FDocument.Load(Path);
    QString Title = Platform::Application().Title() + QStringLiteral(" - ") + ToQString(Font.FontFileName());
    // A font of another format is shown as the SHX font made of it.
    if (!FDocument.HasShxFile())
      Title += QStringLiteral(" (converted from %1)").arg(ToQString(FDocument.ReadAs().Title));
    setWindowTitle(Title);
  } else {
    ShowInfo(NoFontInfoLines(FDocument.Font()));
  }
}

void TfrmMain::ShowInfo(const std::vector<std::string>& ALines) {
  QStringList Lines;
  for (const std::string& Line : ALines) Lines << ToQString(Line);
  ui->memFontInfo->setPlainText(Lines.join(u'\n'));
}

void TfrmMain::FontChanged(const TFontChange& AChange) {
  FFontBand = AChange.Band;
  switch (AChange.Kind) {
    case TFontChange::TKind::Loaded:
      // No shape is chosen in a font just loaded: the preview and the text show none.
      FillShapeRows();
      ShowShape();
      ShowInfo(FontInfoLines(FDocument.Font()));
      break;
    case TFontChange::TKind::Edited: ShapesEdited(AChange); break;
    case TFontChange::TKind::Modified: break;
  }
}

std::pair<int, int> TfrmMain::RowWidths() const {
  const ShxFont::TShxFont& Font = FDocument.Font();
  if (Font.Count() == 0) return {1, 1};
  return {DigitCount(static_cast<std::uint16_t>(Font.Count() - 1)), DigitCount(Font[Font.Count() - 1].Number())};
}

void TfrmMain::FillShapeRows() {
  const ShxFont::TShxFont& Font = FDocument.Font();
  QStringList Rows;
  if (Font.Count() > 0) {
    Rows.reserve(Font.Count());
    const auto [IndexWidth, NumberWidth] = RowWidths();
    for (int Index = 0; Index < Font.Count(); ++Index) Rows << ShapeRow(Index, IndexWidth, Font[Index], NumberWidth);
  }
  ui->cbShapeNum->setUpdatesEnabled(false);
  FShapeRows->setStringList(Rows);
  ui->cbShapeNum->setCurrentIndex(-1);
  ui->cbShapeNum->setUpdatesEnabled(true);
}

void TfrmMain::ShapesEdited(const TFontChange& AChange) {
  const ShxFont::TShxFont& Font = FDocument.Font();
  const int Row = ui->cbShapeNum->currentIndex();
  if (AChange.InPlace && AChange.Index >= 0 && AChange.Index < FShapeRows->rowCount() && AChange.Index < Font.Count()) {
    // Only that row changed: its number and the widths stayed.
    const auto [IndexWidth, NumberWidth] = RowWidths();
    FShapeRows->setData(FShapeRows->index(AChange.Index), ShapeRow(AChange.Index, IndexWidth, Font[AChange.Index], NumberWidth));
  } else {
    FillShapeRows();
    if (Row >= 0 && Font.Count() > 0) ui->cbShapeNum->setCurrentIndex(std::min(Row, Font.Count() - 1));
  }
  ShowShape();
  ShowInfo(FontInfoLines(Font));
}

void TfrmMain::cbFontNamesChange() {
  FFontFileName = SelectedFontFileName();
  ShowCurrentFont();
}

void TfrmMain::cbShapeNumChange() { ShowShape(); }

void TfrmMain::ShowShape() {
  const int Row = ui->cbShapeNum->currentIndex();
  if (Row < 0) {
    FGlyphDrawing.reset();
    ui->memGlyphDef->clear();
    ui->pbGlyph->update();
    return;
  }
  ApplyMaxStrLen();
  ShxFont::TShxShape& Shape = FDocument.Font()[Row];
  ui->memGlyphDef->setPlainText(DefinitionLines(ShxFont::GetGlyphDefinition(Shape, FDocument.Font().MaxStrLen())));
  FGlyphDrawing = FDocument.Drawer().Draw(Row);
  ui->pbGlyph->update();
}

void TfrmMain::pbGlyphPaint(QPainter& APainter) {
  // A preview never raises an error box: whatever goes wrong leaves it blank.
  try {
    PaintGlyphPreview(APainter, ui->pbGlyph->rect(), FGlyphDrawing ? &*FGlyphDrawing : nullptr, FFontBand);
  } catch (...) {
  }
}

void TfrmMain::edMaxStrLenReturnPressed() {
  if (ui->cbShapeNum->currentIndex() >= 0)
    cbShapeNumChange();
  else
    ApplyMaxStrLen();
}

void TfrmMain::btnGlyphTableClick() {
  if (!FGlyphTable) {
    FGlyphTable = new TfrmGlyphTable(FDocument, FSettingsFileName, this);
    FGlyphTable->OnChooseShape = [this](int AIndex) { Platform::Application().HandleEvent([&] { ChooseShape(AIndex); }); };
    FGlyphTable->OnEditShape = [this](int AIndex) { Platform::Application().HandleEvent([&] { EditShape(AIndex); }); };
  }
  FGlyphTable->show();
  FGlyphTable->raise();
  FGlyphTable->activateWindow();
}

void TfrmMain::btnEditShapeClick() { EditShape(std::max(0, ui->cbShapeNum->currentIndex())); }

void TfrmMain::EditShape(int AIndex) {
  if (FDocument.Font().FontFileName().empty()) return;
  if (!FShapeEditor) FShapeEditor = new TfrmShapeEditor(FDocument, this);
  FShapeEditor->EditShape(AIndex);
  FShapeEditor->show();
  FShapeEditor->raise();
  FShapeEditor->activateWindow();
}

void TfrmMain::ChooseShape(int AIndex) {
  ui->cbShapeNum->setCurrentIndex(AIndex);
  cbShapeNumChange();
}

void TfrmMain::closeEvent(QCloseEvent* AEvent) {
  // Nothing is lost without the question: Cancel keeps the window open.
  if (FShapeEditor && !FShapeEditor->MayLeaveFont(false)) {
    AEvent->ignore();
    return;
  }
  if (FShapeEditor) FShapeEditor->close();
  if (FGlyphTable) FGlyphTable->close();
  QWidget::closeEvent(AEvent);
}

void TfrmMain::ApplyMaxStrLen() {
  const std::int32_t Value =
      Platform::StrToIntDef(ui->edMaxStrLen->text().toStdString(), FDocument.Font().MaxStrLen());
  FDocument.Font().SetMaxStrLen(static_cast<std::uint8_t>(std::clamp<std::int32_t>(Value, ShxFont::MinMaxStrLen, ShxFont::MaxMaxStrLen)));
  ui->edMaxStrLen->setText(QString::number(FDocument.Font().MaxStrLen()));
}

void TfrmMain::btnExportShpClick() {
  const std::string& Loaded = FDocument.Font().FontFileName();
  if (Loaded.empty()) return;
  Platform::TSaveDialog Dialog;
  Dialog.Filter = ExportFilter;
  Dialog.DefaultExt = "shp";
  Dialog.FileName = Platform::ChangeFileExt(Platform::ExtractFileName(Loaded), ".shp");
  Dialog.InitialDir = Platform::ExtractFilePath(Loaded);
  Dialog.Options = Platform::TSaveDialog::ofOverwritePrompt | Platform::TSaveDialog::ofHideReadOnly |
                   Platform::TSaveDialog::ofPathMustExist | Platform::TSaveDialog::ofNoReadOnlyReturn |
                   Platform::TSaveDialog::ofEnableSizing;
  if (!Dialog.Execute(this)) return;
  ApplyMaxStrLen();
  ShxFont::ExportToShpFile(FDocument.Font(), Dialog.FileName);
}

void TfrmMain::btnSelFontsDirPathClick() {
  std::string Directory = FFontsDirPath;
  if (!Platform::SelectDirectory(SelectFolderPrompt, Directory, this)) return;
  FFontsDirPath = Platform::IncludeTrailingPathDelimiter(Directory);
  ui->edFontsDirPath->setText(ToQString(FFontsDirPath));
  RefreshFontList();
  ShowCurrentFont();
}

}  // namespace UfrmMain
