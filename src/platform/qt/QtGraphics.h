// Painter contexts for the backend: a platform::Graphics over any QPainter.
#pragma once

#include "platform/Graphics.h"

#include <QPainter>
#include <QTransform>

#include <memory>

namespace platform::qt {

// A context drawing through painter, which must stay active for the context's lifetime.
// baseToDevice maps the context's base space (its transform() at identity; y up) onto the
// painter's device pixels: for a device h pixels high at scale s it is
// QTransform(s, 0, 0, -s, 0, h). The painter's state is saved on creation and restored
// when the context goes.
std::unique_ptr<Graphics> makePainterGraphics(QPainter& painter, const QTransform& baseToDevice);

} // namespace platform::qt

namespace platform {
class Image;
namespace qt {
// A context over image (its point size the coordinate space, origin bottom-left, y up).
// retainImage keeps a shared_ptr to the image while the context lives (when it has one);
// lockFocus passes false since the image itself holds its focus contexts.
std::unique_ptr<Graphics> makeImageContext(Image& image, bool retainImage);
} // namespace qt
} // namespace platform
