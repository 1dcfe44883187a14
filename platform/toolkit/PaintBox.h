#pragma once

#include <QWidget>

#include <functional>

class QPainter;

namespace Platform {

// A control that only paints: its owner draws it in OnPaint, which runs
// whenever the control is repainted. It takes no focus.
class TPaintBox : public QWidget {
public:
  explicit TPaintBox(QWidget* AParent = nullptr);

  std::function<void(QPainter&)> OnPaint;

protected:
  void paintEvent(QPaintEvent* AEvent) override;
};

}  // namespace Platform
