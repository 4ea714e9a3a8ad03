// A small tmpfs mounted on a fresh folder for one test, to make a disk that fills up or
// turns read-only. Mounting needs root (CAP_SYS_ADMIN); tests skip when it is refused.
// The mount is undone and the folder removed when the object goes.
#pragma once

#include "TempDir.h"

#include <string>

#include <sys/mount.h>

namespace zwtest {

class TmpfsMount {
public:
    // sizeBytes: how much the file system holds (rounded up to whole pages by the kernel).
    explicit TmpfsMount(std::size_t sizeBytes) {
        if (m_dir.path().empty()) return;
        const std::string options = "size=" + std::to_string(sizeBytes) + ",mode=0755";
        m_mounted = ::mount("tmpfs", m_dir.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                            options.c_str()) == 0;
    }
    ~TmpfsMount() {
        if (m_mounted) ::umount2(m_dir.path().c_str(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return m_mounted; }
    std::string operator/(const std::string& name) const { return m_dir / name; }
    const std::filesystem::path& path() const { return m_dir.path(); }

    // Makes the file system read-only (files stay as they are); false when refused.
    bool makeReadOnly() {
        return m_mounted && ::mount(nullptr, m_dir.path().c_str(), nullptr,
                                    MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

private:
    TempDir m_dir;
    bool m_mounted = false;
};

} // namespace zwtest

#define ZW_REQUIRE_MOUNT(m)                                                                        \
    if (!(m).mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)"
