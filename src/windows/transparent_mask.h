#pragma once
#include <QBitmap>
#include <QImage>

class QWidget;

namespace torvenik {

// The shape of a colour-keyed window whose key is black: set bits (color1) where the
// image is not pure black, clear bits where it is. Alpha is ignored. Used as a widget
// mask it makes black see-through and lets clicks there pass to the windows below; it
// needs no compositor (X Shape).
QBitmap MaskFromNonBlack(const QImage& image);

// Transparent colour on: renders the window (children included, ignoring any mask it
// has now) and masks away its black pixels. A fully black window becomes fully
// see-through (an empty mask would otherwise mean "no mask" to Qt).
void ApplyBlackTransparency(QWidget* window);

// Transparent colour off: the whole window rectangle is opaque again.
void ClearBlackTransparency(QWidget* window);

}  // namespace torvenik
