#include "platform/ShrunkImage.h"

#include "platform/Graphics.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <unordered_map>

namespace platform {

namespace {

// Copies made recently, shared by every view that draws the same image at the same pixel
// size: a view made anew (a rebuilt grid, a reopened page) finds the copy its predecessor
// made. Least recently used copies go first once they hold more than kBudget bytes; a copy
// whose image is gone or has new pixels is never handed out, and goes when met or in turn.
class RecentCopies {
public:
    static RecentCopies& shared() {
        static RecentCopies* copies = new RecentCopies; // outlives every static view
        return *copies;
    }

    ImagePtr find(const ImagePtr& image, int w, int h) {
        std::lock_guard lock(m_mutex);
        const auto found = m_index.find(Key{image.get(), w, h});
        if (found == m_index.end()) return nullptr;
        const auto entry = found->second;
        // Another image may have taken a freed one's address.
        if (entry->source.lock() != image || entry->generation != image->pixelGeneration()) {
            erase(entry);
            return nullptr;
        }
        m_entries.splice(m_entries.begin(), m_entries, entry);
        return entry->copy;
    }

    void add(const ImagePtr& image, const ImagePtr& copy) {
        const size_t bytes = size_t(copy->pixelWidth()) * size_t(copy->pixelHeight()) * 4;
        if (bytes > kBudget) return;
        std::lock_guard lock(m_mutex);
        const Key key{image.get(), copy->pixelWidth(), copy->pixelHeight()};
        if (const auto old = m_index.find(key); old != m_index.end()) erase(old->second);
        m_entries.push_front({key, image, image->pixelGeneration(), copy, bytes});
        m_index.emplace(key, m_entries.begin());
        m_bytes += bytes;
        while (m_bytes > kBudget)
            erase(std::prev(m_entries.end()));
    }

private:
    static constexpr size_t kBudget = size_t(32) << 20;

    struct Key {
        const Image* image;
        int width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            const size_t h = std::hash<const Image*>{}(k.image);
            return h ^ (std::hash<int64_t>{}((int64_t(k.width) << 32) ^ uint32_t(k.height)) +
                        0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
        }
    };
    struct Entry {
        Key key;
        std::weak_ptr<const Image> source;
        uint64_t generation;
        ImagePtr copy;
        size_t bytes;
    };

    void erase(std::list<Entry>::iterator it) {
        m_bytes -= it->bytes;
        m_index.erase(it->key);
        m_entries.erase(it);
    }

    std::mutex m_mutex;
    std::list<Entry> m_entries; // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> m_index;
    size_t m_bytes = 0;
};

} // namespace

const Image* ShrunkImageCache::get(const ImagePtr& image, Size points, double backingScale) {
    if (!image || !image->isValid()) return nullptr;
    double scale = std::isfinite(backingScale) && backingScale > 0 ? backingScale : 1;
    if (Graphics* g = Graphics::current()) {
        const AffineTransform t = g->transform();
        scale *= std::sqrt(std::abs(t.a * t.d - t.b * t.c));
    }
    const double w = std::round(points.width * scale), h = std::round(points.height * scale);
    // Only a shrink is worth keeping; the bounds check also keeps the casts defined.
    if (!(w >= 1 && h >= 1) || w >= image->pixelWidth() || h >= image->pixelHeight())
        return nullptr;
    const int iw = static_cast<int>(w), ih = static_cast<int>(h);
    if (!m_copy || m_source.lock() != image || m_generation != image->pixelGeneration() ||
        m_width != iw || m_height != ih) {
        RecentCopies& recent = RecentCopies::shared();
        m_copy = recent.find(image, iw, ih);
        if (!m_copy) {
            m_copy = image->scaledCopy(iw, ih);
            if (!m_copy) return nullptr;
            recent.add(image, m_copy);
        }
        m_source = image;
        m_generation = image->pixelGeneration();
        m_width = iw;
        m_height = ih;
    }
    return m_copy.get();
}

} // namespace platform
