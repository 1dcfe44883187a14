#include "platform/toolkit/ComboBox.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "platform/toolkit/VisibleText.h"

namespace Platform {

namespace {

// Shows the rows of the open list as the closed list shows its row (and
// measures them so, a line feed making no row taller).
class TVisibleTextDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // From the row's own text: the base class would already have turned a
  // line feed into a line separator, which breaks the row all the same.
  QString displayText(const QVariant& AValue, const QLocale& ALocale) const override {
    if (AValue.typeId() == QMetaType::QString) return VisibleText(AValue.toString());
    return QStyledItemDelegate::displayText(AValue, ALocale);
  }
};

}  // namespace

TComboBox::TComboBox(QWidget* AParent) : QComboBox(AParent) {
  setEditable(false);
  setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  setItemDelegate(new TVisibleTextDelegate(this));
}

void TComboBox::showPopup() {
  // The list's frame was made for the style's own popup, which scrolls
  // without a bar; this one has a bar.
  view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QComboBox::showPopup();
}

// As QComboBox paints itself, with the row's text made visible.
void TComboBox::paintEvent(QPaintEvent*) {
  QStylePainter Painter(this);
  Painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox Option;
  initStyleOption(&Option);
  Painter.drawComplexControl(QStyle::CC_ComboBox, Option);
  Option.currentText = VisibleText(Option.currentText);
  Painter.drawControl(QStyle::CE_ComboBoxLabel, Option);
}

}  // namespace Platform
