// File-drop view: the extension and folder checks and the destination's answers.
#include "Component/Standard/ZWRecDragView.h"

#include "platform/DragSession.h"
#include "platform/Pasteboard.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

std::string lowercaseASCII(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The local files a drag carries; empty when it carries no file names.
std::vector<std::string> draggedPaths(platform::DraggingInfo& info) {
    platform::Pasteboard* pasteboard = info.draggingPasteboard();
    if (!pasteboard || !pasteboard->hasType(platform::PasteboardType::FileNames)) return {};
    return pasteboard->fileNames();
}

} // namespace

ZWRecDragView::ZWRecDragView(platform::Rect frame) : ZWImageBgView(frame) {
    registerForDraggedTypes({std::string(platform::PasteboardType::FileNames)});
    platform::DragSession::enableDragsFromOtherApplications();
}

bool ZWRecDragView::checkFileType(const std::string& extension) const {
    const std::string wanted = lowercaseASCII(extension);
    return std::any_of(m_superFileTypes.begin(), m_superFileTypes.end(),
                       [&](const std::string& type) { return lowercaseASCII(type) == wanted; });
}

bool ZWRecDragView::checkDragFile(platform::DraggingInfo& info) const {
    if (m_isAllowAll) return true;
    const std::vector<std::string> paths = draggedPaths(info);
    // Only remote addresses (or none): nothing here could be handed to the delegate.
    if (paths.empty()) return false;
    return std::all_of(paths.begin(), paths.end(), [&](const std::string& path) {
        const std::filesystem::path p(path);
        std::error_code ec; // a missing or unreadable entry is judged by its name
        if (std::filesystem::is_directory(p, ec)) return m_isAllowDir;
        std::string extension = p.extension().string();
        if (!extension.empty()) extension.erase(0, 1); // the dot
        return !extension.empty() && checkFileType(extension);
    });
}

uint64_t ZWRecDragView::answerDrag(platform::DraggingInfo& info) {
    if (!m_isAllowRecDrag || !checkDragFile(info)) {
        m_isDraging = false;
        return platform::kDragOperationNone;
    }
    m_isDraging = true;
    return platform::kDragOperationCopy;
}

uint64_t ZWRecDragView::draggingEntered(platform::DraggingInfo& info) {
    return answerDrag(info);
}

uint64_t ZWRecDragView::draggingUpdated(platform::DraggingInfo& info) {
    return answerDrag(info);
}

void ZWRecDragView::draggingExited(platform::DraggingInfo&) {
    m_isDraging = false;
}

bool ZWRecDragView::performDragOperation(platform::DraggingInfo& info) {
    if (!m_isAllowRecDrag) return false;
    m_isDraging = false;
    const std::vector<std::string> paths = draggedPaths(info);
    if (paths.empty()) return false;     // nothing to hand on: not a successful drop
    auto keep = weak_from_this().lock(); // the delegate may drop the view
    if (auto d = std::dynamic_pointer_cast<ZWRecDragViewDelegate>(imgDelegate()))
        d->OnDragEnd(*this, paths);
    return true;
}
