// ZWAction's archiving helpers over ZWKeyedArchive.
#include "ZWAction.h"

// Thin wrappers that save, load and copy objects through ZWKeyedArchive.
bool ZWAction::SaveObject(const ZWArchiving& object, const std::string& path) {
    return ZWKeyedArchive::archiveRootObject(object, path);
}

std::shared_ptr<ZWArchiving> ZWAction::unarchiveFile(const std::string& path) {
    if (path.empty()) return nullptr;
    return ZWKeyedArchive::unarchiveObjectWithFile(path);
}

// Archives to memory and reads that back, so the copy holds only what the archive carries.
std::shared_ptr<ZWArchiving> ZWAction::deepCopy(const ZWArchiving& object) {
    return ZWKeyedArchive::unarchiveObject(ZWKeyedArchive::archivedData(object));
}
