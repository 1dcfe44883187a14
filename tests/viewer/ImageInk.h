#pragma once

// Where a picture holds ink: the pixels much darker than paper.

#include <QImage>
#include <QRect>

namespace TestSupport {

// The smallest rectangle around the dark pixels (grey level below 100); empty when there are none.
inline QRect InkBox(const QImage& AImage) {
  QRect Box;
  for (int Y = 0; Y < AImage.height(); ++Y)
    for (int X = 0; X < AImage.width(); ++X)
      if (qGray(AImage.pixel(X, Y)) < 100) Box |= QRect(X, Y, 1, 1);
  return Box;
}

}  // namespace TestSupport
