#pragma once

#include <QComboBox>

namespace Platform {

// A drop-down list for choosing only (no typing). It opens as a plain list
// of its visible-row count with a scroll bar where the rows do not all fit
// (the style's own popup would cover the screen with a long list and has no
// scroll bar). Rows, open and closed, are shown through VisibleText: the
// rows' texts stay as they are; only what is painted changes.
class TComboBox : public QComboBox {
public:
  explicit TComboBox(QWidget* AParent = nullptr);

  void showPopup() override;

protected:
  void paintEvent(QPaintEvent* AEvent) override;
};

}  // namespace Platform
