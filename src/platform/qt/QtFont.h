// Conversion of platform fonts to Qt fonts, one point drawn as one device-independent pixel.
#pragma once

#include "platform/Font.h"

#include <QFont>
#include <QPaintDevice>

namespace platform::qt {

// The QFont for font on device (whose logical dpi may be anything); nullptr measures at
// 72 dpi, where one point is one pixel.
QFont toQFont(const Font& font, const QPaintDevice* device = nullptr);
// A 72 dpi device to measure text on.
const QPaintDevice* measuringDevice();

} // namespace platform::qt
