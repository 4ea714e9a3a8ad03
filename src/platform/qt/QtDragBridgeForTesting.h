// Drags from other applications as Qt delivers them to the application's windows, for
// tests of the translation into drag sessions. Backend only; no Qt types here.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <utility>

#include <string>
#include <vector>

namespace platform {
class Pasteboard;
}

namespace platform::qt {

enum class SystemDragPhase { Enter, Move, Leave, Drop };

// Runs the bridge as for a Qt drag event carrying these local files (as file:// URLs) at a
// screen point, allowing copy. Answers whether Qt would be told the event was accepted.
bool deliverSystemDragForTesting(SystemDragPhase phase, Point screenPoint,
                                 const std::vector<std::string>& paths);

// Runs the bridge as for a Qt drag event whose data holds exactly these MIME formats and
// bytes (as another program offers them), at a screen point, allowing copy.
bool deliverSystemDragDataForTesting(
    SystemDragPhase phase, Point screenPoint,
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& formats);

// The file names the bridge takes from a text/uri-list another program offers.
std::vector<std::string> fileNamesOfUriListForTesting(const std::string& uriList);

// The MIME formats (and their bytes) another program is offered for a drag of this
// pasteboard leaving the application, in Qt's order.
std::vector<std::pair<std::string, std::vector<uint8_t>>>
systemDragFormatsForTesting(const Pasteboard& pasteboard);

} // namespace platform::qt
