// GIF encoding: palette building (exact colours or a median cut) and giflib output.
#include "platform/qt/QtGifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <unordered_map>

namespace platform::qt {

namespace {

struct Rgb {
    uint8_t r, g, b;
};

// giflib's output callback: UserData is the vector given to EGifOpen, and returning the full
// length reports that every byte was taken.
int writeToVector(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    if (length < 0) return 0;
    out->insert(out->end(), data, data + length);
    return length;
}

// Less than half opaque counts as transparent: GIF has one transparent index and no alpha.
bool isTransparent(QRgb unpremultiplied) {
    return qAlpha(unpremultiplied) < 128;
}

// Keeps the top five bits of each channel, red highest, and ignores alpha. For example (255, 128,
// 8) gives 31, 16 and 1, so bin 31 * 1024 + 16 * 32 + 1 = 32257.
int bin15(QRgb c) {
    return ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3);
}

// A median cut over 15-bit colour bins; fills binToIndex for every bin in use.
std::vector<Rgb> medianCut(const std::vector<uint32_t>& counts,
                           const std::vector<std::array<uint64_t, 3>>& sums, int capacity,
                           std::vector<uint8_t>& binToIndex) {
    // Starts with one box of all used bins and keeps splitting until there are capacity boxes or
    // none can be split. Each box then becomes one palette entry.
    std::vector<std::vector<uint16_t>> boxes(1);
    for (int b = 0; b < 32768; ++b)
        if (counts[b]) boxes[0].push_back(uint16_t(b));
    auto component = [](uint16_t bin, int axis) { return (bin >> (10 - 5 * axis)) & 31; };
    auto range = [&](const std::vector<uint16_t>& box, int& axis) {
        int best = -1;
        for (int a = 0; a < 3; ++a) {
            int lo = 31, hi = 0;
            for (uint16_t bin : box) {
                lo = std::min(lo, component(bin, a));
                hi = std::max(hi, component(bin, a));
            }
            // Starting from -1 means an axis is set even when the box has no spread; on a tie the
            // earlier channel wins, red before green before blue.
            if (hi - lo > best) {
                best = hi - lo;
                axis = a;
            }
        }
        return best;
    };
    while (int(boxes.size()) < capacity) {
        int pick = -1, pickAxis = 0, pickRange = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            // A single bin cannot be split. Two different bins differ in at least one channel, so
            // any larger box has a range above zero.
            if (boxes[i].size() < 2) continue;
            int axis = 0, r = range(boxes[i], axis);
            if (r > pickRange) {
                pick = i;
                pickAxis = axis;
                pickRange = r;
            }
        }
        if (pick < 0) break;
        auto& box = boxes[size_t(pick)];
        std::sort(box.begin(), box.end(), [&](uint16_t x, uint16_t y) {
            return component(x, pickAxis) < component(y, pickAxis);
        });
        // Splits at the median pixel, not the median bin. Counts 5, 1, 2 total 8, and the first
        // bin already reaches half, so split is 1. Counts 1, 1, 6 never reach half before the loop
        // ends, so split is 2; stopping one short keeps the upper box from being empty.
        uint64_t total = 0, acc = 0;
        for (uint16_t bin : box)
            total += counts[bin];
        size_t split = 1;
        for (size_t i = 0; i + 1 < box.size(); ++i) {
            acc += counts[box[i]];
            split = i + 1;
            if (acc * 2 >= total) break;
        }
        // The upper half is copied and box shortened before push_back, which may reallocate boxes
        // and leave the reference dangling.
        std::vector<uint16_t> upper(box.begin() + std::ptrdiff_t(split), box.end());
        box.resize(split);
        boxes.push_back(std::move(upper));
    }
    std::vector<Rgb> palette;
    for (const auto& box : boxes) {
        uint64_t n = 0, r = 0, g = 0, b = 0;
        for (uint16_t bin : box) {
            n += counts[bin];
            r += sums[bin][0];
            g += sums[bin][1];
            b += sums[bin][2];
            binToIndex[bin] = uint8_t(palette.size());
        }
        // Guards the division when no bin was in use and the only box is empty.
        n = std::max<uint64_t>(n, 1);
        palette.push_back({uint8_t(r / n), uint8_t(g / n), uint8_t(b / n)});
    }
    return palette;
}

} // namespace

std::vector<uint8_t> encodeGif(const QImage& source) {
    // GIF stores width and height in 16 bits.
    if (source.isNull() || source.width() > 65535 || source.height() > 65535) return {};
    // Unpremultiplied 32-bit pixels let the rows be read as QRgb with true channel values.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();

    // One pass gathers both the exact colours and the bin histogram, since only its end tells
    // which palette will be used.
    bool anyTransparent = false;
    std::unordered_map<QRgb, uint8_t> exact;
    bool fitsExactly = true;
    std::vector<uint32_t> counts(32768, 0);
    std::vector<std::array<uint64_t, 3>> sums(32768, {0, 0, 0});
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            QRgb c = row[x];
            if (isTransparent(c)) {
                anyTransparent = true;
                continue;
            }
            // Alpha is dropped, so pixels differing only in alpha share one entry.
            QRgb rgb = c | 0xFF000000u;
            if (fitsExactly && !exact.count(rgb)) {
                if (exact.size() >= 256)
                    fitsExactly = false;
                else
                    exact.emplace(rgb, uint8_t(exact.size()));
            }
            int b = bin15(rgb);
            ++counts[size_t(b)];
            sums[size_t(b)][0] += qRed(rgb);
            sums[size_t(b)][1] += qGreen(rgb);
            sums[size_t(b)][2] += qBlue(rgb);
        }
    }
    const int capacity = anyTransparent ? 255 : 256;
    // Transparency may turn up after the 256th colour is stored, so the limit is checked again:
    // 256 colours plus transparency go to the median cut.
    if (exact.size() > size_t(capacity)) fitsExactly = false;

    std::vector<Rgb> palette;
    std::vector<uint8_t> binToIndex;
    if (fitsExactly) {
        palette.resize(exact.size());
        for (auto [rgb, index] : exact)
            palette[index] = {uint8_t(qRed(rgb)), uint8_t(qGreen(rgb)), uint8_t(qBlue(rgb))};
    } else {
        binToIndex.assign(32768, 0);
        palette = medianCut(counts, sums, capacity, binToIndex);
    }
    int transparentIndex = -1;
    if (anyTransparent) {
        // The transparent entry follows the colours; capacity left room for it, so the index is at
        // most 255.
        transparentIndex = int(palette.size());
        palette.push_back({0, 0, 0});
    }
    // A GIF colour table has a power-of-two size, at least 2: 5 entries give 8, the unused ones
    // black.
    int mapSize = 2;
    while (mapSize < int(palette.size()))
        mapSize *= 2;
    std::vector<GifColorType> colors(size_t(mapSize), GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.size(); ++i)
        colors[i] = {palette[i].r, palette[i].g, palette[i].b};

    std::vector<uint8_t> out;
    int error = 0;
    // out receives bytes through the callback until the file is closed, so it must outlive gif.
    GifFileType* gif = EGifOpen(&out, writeToVector, &error);
    if (!gif) return {};
    // Selects GIF89a, which the transparency extension needs, before the header is written.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(mapSize, colors.data());
    bool ok = map && EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK;
    // The graphics control block applies to the image after it, so it goes out before the image
    // descriptor.
    if (ok && transparentIndex >= 0) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.UserInputFlag = false;
        gcb.DelayTime = 0;
        gcb.TransparentColor = transparentIndex;
        GifByteType extension[4];
        size_t length = EGifGCBToExtension(&gcb, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<size_t>(w));
    for (int y = 0; ok && y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // The lookup must mirror the first pass, with the same transparency test and forced
            // alpha, or exact.at would throw for a missing key.
            QRgb c = row[x];
            if (isTransparent(c))
                line[size_t(x)] = GifPixelType(transparentIndex);
            else if (fitsExactly)
                line[size_t(x)] = exact.at(c | 0xFF000000u);
            else
                line[size_t(x)] = binToIndex[size_t(bin15(c))];
        }
        ok = EGifPutLine(gif, line.data(), w) == GIF_OK;
    }
    // Closing also releases gif, so it runs after a failed step too, and its own failure discards
    // the output.
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    // giflib keeps its own copy of the colour map, so this one is still ours to free.
    if (map) GifFreeMapObject(map);
    if (!ok) return {};
    return out;
}

} // namespace platform::qt
