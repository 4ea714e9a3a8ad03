// Pasteboard data as Qt's MIME data, shared by the system clipboard and drags that leave
// the application. Backend only.
#pragma once

#include "platform/Pasteboard.h"

#include <QMimeData>

#include <memory>

namespace platform::qt {

// Adds typed entries to mime: text as text, images (PNG, TIFF) also as image data (so
// other programs can ask for any image format Qt writes), any other type as its bytes
// under Pasteboard::mimeTypeForType.
void addToMimeData(QMimeData& mime, const Pasteboard::Items& items);
// Every type on the pasteboard, the same way.
std::unique_ptr<QMimeData> mimeDataFromPasteboard(const Pasteboard& pasteboard);

} // namespace platform::qt
