/*
 * Passes repaints to OnPaint with a painter open on the widget; unset, it draws nothing.
 */
#include "platform/toolkit/PaintBox.h"

#include <QPainter>

namespace Platform {

TPaintBox::TPaintBox(QWidget* AParent) : QWidget(AParent) { setFocusPolicy(Qt::NoFocus); }

void TPaintBox::paintEvent(QPaintEvent*) {
  if (!OnPaint) return;
  QPainter Painter(this);
  OnPaint(Painter);
}

}  // namespace Platform
