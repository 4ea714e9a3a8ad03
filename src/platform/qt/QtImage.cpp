// platform::Image over QImage: decoding through Qt's readers, encoding through its writers
// (GIF through giflib), pixel access and lockFocus.
#include "platform/DebugLog.h"
#include "platform/FileIO.h"
#include "platform/qt/QtGifWriter.h"
#include "platform/qt/QtGraphics.h"
#include "platform/qt/QtImageImpl.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>

#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

constexpr double kMetersPerInch = 0.0254;
constexpr std::size_t kMaxFileBytes = std::size_t(1) << 30;

bool sizeAllowed(int64_t w, int64_t h) {
    return w > 0 && h > 0 && w * h <= qt::kMaxImagePixels;
}

// Qt gives every image a default resolution when the file has none; these find out whether
// the file itself carried one (a PNG pHYs chunk, JFIF density in dots per inch or cm).
bool pngHasResolution(const QByteArray& d) {
    if (d.size() < 8 || std::memcmp(d.constData(), "\x89PNG\r\n\x1a\n", 8) != 0) return false;
    qsizetype i = 8;
    while (i + 8 <= d.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(d.constData() + i);
        uint32_t len =
            (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
        if (std::memcmp(p + 4, "pHYs", 4) == 0) // x, y, then the unit: 1 = metre
            return len >= 9 && i + 17 <= d.size() && p[16] == 1;
        if (std::memcmp(p + 4, "IDAT", 4) == 0) return false;
        if (len > uint32_t(d.size())) return false;
        i += 12 + qsizetype(len);
    }
    return false;
}

bool jpegHasResolution(const QByteArray& d) {
    // FF D8, then APP0 "JFIF\0" version(2) units(1): 1 = dots per inch, 2 = per cm.
    if (d.size() < 20) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData());
    if (p[0] != 0xFF || p[1] != 0xD8 || p[2] != 0xFF || p[3] != 0xE0) return false;
    if (std::memcmp(p + 6, "JFIF\0", 5) != 0) return false;
    return p[13] == 1 || p[13] == 2;
}

bool hasResolution(const QByteArray& data, const QByteArray& format, const QImage& image) {
    if (format == "png") return pngHasResolution(data);
    if (format == "jpeg" || format == "jpg") return jpegHasResolution(data);
    static const int defaultDpm = QImage(1, 1, QImage::Format_ARGB32).dotsPerMeterX();
    return image.dotsPerMeterX() != defaultDpm || image.dotsPerMeterY() != defaultDpm;
}

// Dots per meter as dots per inch, snapped to a whole number when it is one in all but the
// rounding that metres per inch forces on the file.
double dpiFromDpm(int dpm) {
    double dpi = dpm * kMetersPerInch;
    double whole = std::round(dpi);
    return std::abs(dpi - whole) < 0.05 ? whole : dpi;
}

constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

void clampToAlpha(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            const int a = qAlpha(p);
            if (qRed(p) > a || qGreen(p) > a || qBlue(p) > a)
                row[x] =
                    qRgba(std::min(qRed(p), a), std::min(qGreen(p), a), std::min(qBlue(p), a), a);
        }
    }
}

std::shared_ptr<Image> decode(const QByteArray& bytes) {
    if (bytes.isEmpty()) return nullptr;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return nullptr;
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    QSize declared = reader.size();
    if (declared.isValid() && !sizeAllowed(declared.width(), declared.height())) return nullptr;
    QImage image;
    if (!reader.read(&image) || image.isNull()) return nullptr;
    if (!sizeAllowed(image.width(), image.height())) return nullptr;
    Size points{double(image.width()), double(image.height())};
    if (hasResolution(bytes, reader.format(), image)) {
        double dpiX = dpiFromDpm(image.dotsPerMeterX()), dpiY = dpiFromDpm(image.dotsPerMeterY());
        if (dpiX > 0 && dpiY > 0 && std::isfinite(dpiX) && std::isfinite(dpiY))
            points = {image.width() * 72.0 / dpiX, image.height() * 72.0 / dpiY};
    }
    const bool premultiplied = image.pixelFormat().premultiplied() == QPixelFormat::Premultiplied;
    auto result = qt::imageFromQImage(std::move(image), points);
    // A file may store premultiplied pixels whose colour exceeds their alpha (a TIFF with
    // associated alpha can): no such pixel exists, and compositing one overflows. Each
    // channel is clamped to the alpha.
    if (result && premultiplied) clampToAlpha(result->impl().image);
    return result;
}

} // namespace

namespace qt {

std::shared_ptr<Image> imageFromQImage(QImage image, Size pointSize) {
    if (image.isNull() || !sizeAllowed(image.width(), image.height())) return nullptr;
    auto impl = std::make_unique<Image::Impl>();
    // Never shared with another QImage: a painter writes into the pixels in place.
    if (image.format() != kFormat)
        impl->image = image.convertToFormat(kFormat);
    else
        impl->image = image.isDetached() ? std::move(image) : image.copy();
    if (impl->image.isNull()) return nullptr;
    // One point per pixel unless the image says otherwise (kept in sync in encode()).
    impl->image.setDotsPerMeterX(2835);
    impl->image.setDotsPerMeterY(2835);
    bool usable = pointSize.width > 0 && pointSize.height > 0 && std::isfinite(pointSize.width) &&
                  std::isfinite(pointSize.height);
    impl->pointSize = usable ? pointSize : Size(impl->image.width(), impl->image.height());
    return std::make_shared<Image>(std::move(impl));
}

} // namespace qt

Image::Image(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

Image::~Image() {
    // A focus left locked: drop its contexts innermost first so the painter ends cleanly.
    while (!m_impl->focusStack.empty())
        unlockFocus();
}

std::shared_ptr<Image> Image::create(int pixelWidth, int pixelHeight) {
    if (!sizeAllowed(pixelWidth, pixelHeight)) return nullptr;
    QImage image(pixelWidth, pixelHeight, kFormat);
    if (image.isNull()) return nullptr;
    image.fill(Qt::transparent);
    return qt::imageFromQImage(std::move(image));
}

std::shared_ptr<Image> Image::createWithSize(Size pointSize) {
    if (!(pointSize.width > 0) || !(pointSize.height > 0)) return nullptr;
    if (pointSize.width > double(qt::kMaxImagePixels) ||
        pointSize.height > double(qt::kMaxImagePixels))
        return nullptr;
    int w = saturatingToInt(std::ceil(pointSize.width)),
        h = saturatingToInt(std::ceil(pointSize.height));
    auto image = create(w, h);
    if (image) image->m_impl->pointSize = pointSize;
    return image;
}

namespace {
const char* whyNotRead(FileReadError error) {
    switch (error) {
    case FileReadError::NotFound:
        return "no such file";
    case FileReadError::NotRegularFile:
        return "not a regular file";
    case FileReadError::TooLarge:
        return "larger than the 1 GiB an image file may have";
    default:
        return "unreadable";
    }
}
} // namespace

std::shared_ptr<Image> Image::fromFile(const std::string& path) {
    // Readers know their format by content; reading the whole file lets the resolution
    // check look at the same bytes. The readers decode at most 256 MB of pixels; no file of
    // an image they accept is bigger than the limit.
    FileReadError error = FileReadError::None;
    auto bytes = readRegularFile(path, size_t(kMaxFileBytes), &error);
    if (!bytes) {
        ZW_PLATFORM_DEBUG("image not loaded: " + path + ": " + whyNotRead(error));
        return nullptr;
    }
    auto image = decode(QByteArray::fromRawData(bytes->data(), qsizetype(bytes->size())));
    if (!image)
        ZW_PLATFORM_DEBUG("image not loaded: " + path +
                          ": not an image the readers decode (PNG, JPEG, BMP, TIFF, GIF) "
                          "within the size limit");
    return image;
}

std::shared_ptr<Image> Image::fromData(const std::vector<uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > size_t(std::numeric_limits<qsizetype>::max()))
        return nullptr;
    // Read in place: the bytes outlive the decoding.
    return decode(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                          qsizetype(bytes.size())));
}

std::shared_ptr<Image> Image::copy() const {
    auto result = qt::imageFromQImage(m_impl->image, m_impl->pointSize);
    if (result) result->m_flipped = m_flipped;
    return result;
}

std::shared_ptr<Image> Image::scaledCopy(int pixelWidth, int pixelHeight) const {
    if (!isValid() || pixelWidth <= 0 || pixelHeight <= 0 ||
        int64_t(pixelWidth) * pixelHeight > qt::kMaxImagePixels)
        return nullptr;
    QImage scaled = m_impl->image.scaled(pixelWidth, pixelHeight, Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation);
    auto result = qt::imageFromQImage(std::move(scaled));
    if (result) result->m_flipped = m_flipped;
    return result;
}

uint64_t Image::pixelGeneration() const {
    return m_impl->generation;
}

Size Image::size() const {
    return m_impl->pointSize;
}

void Image::setSize(Size pointSize) {
    if (!(pointSize.width >= 0) || !(pointSize.height >= 0) || !std::isfinite(pointSize.width) ||
        !std::isfinite(pointSize.height))
        return;
    m_impl->pointSize = pointSize;
}

int Image::pixelWidth() const {
    return m_impl->image.width();
}
int Image::pixelHeight() const {
    return m_impl->image.height();
}

std::optional<Color> Image::pixelAt(int x, int y) const {
    const QImage& img = m_impl->image;
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return std::nullopt;
    QRgb p = reinterpret_cast<const QRgb*>(img.constScanLine(y))[x];
    return Color::fromARGB32(qUnpremultiply(p));
}

void Image::setPixel(int x, int y, Color c) {
    QImage& img = m_impl->image;
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
    ++m_impl->generation;
    reinterpret_cast<QRgb*>(img.scanLine(y))[x] = qPremultiply(c.toARGB32());
}

uint32_t* Image::scanLine(int y) {
    QImage& img = m_impl->image;
    if (y < 0 || y >= img.height()) return nullptr;
    ++m_impl->generation; // the caller may write through it
    return reinterpret_cast<uint32_t*>(img.scanLine(y));
}

const uint32_t* Image::scanLine(int y) const {
    const QImage& img = m_impl->image;
    if (y < 0 || y >= img.height()) return nullptr;
    return reinterpret_cast<const uint32_t*>(img.constScanLine(y));
}

int64_t Image::bytesPerLine() const {
    return m_impl->image.bytesPerLine();
}

std::vector<uint8_t> Image::encode(ImageFormat format, int quality) const {
    if (!isValid()) return {};
    if (format == ImageFormat::GIF) return qt::encodeGif(m_impl->image);

    QImage out = m_impl->image;
    // Resolution metadata that gives the point size back when the file is read again.
    Size pts = m_impl->pointSize;
    auto dpm = [](int pixels, double points) {
        if (!(points > 0)) return 2835;
        double d = pixels / points * 72.0 / kMetersPerInch;
        return std::clamp(roundToInt(d), 1, 1000000);
    };
    out.setDotsPerMeterX(dpm(out.width(), pts.width));
    out.setDotsPerMeterY(dpm(out.height(), pts.height));

    const char* name = "png";
    switch (format) {
    case ImageFormat::PNG:
        name = "png";
        break;
    case ImageFormat::JPEG:
        name = "jpeg";
        out = out.convertToFormat(QImage::Format_RGB32);
        break;
    case ImageFormat::BMP:
        name = "bmp";
        break;
    case ImageFormat::TIFF:
        name = "tiff";
        break;
    case ImageFormat::GIF:
        break;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    QImageWriter writer(&buffer, name);
    if (quality >= 0) writer.setQuality(std::min(quality, 100));
    if (!writer.write(out)) return {};
    buffer.close();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool Image::save(const std::string& path, ImageFormat format, int quality) const {
    std::vector<uint8_t> bytes = encode(format, quality);
    if (bytes.empty()) return false;
    return writeFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void Image::lockFocus() {
    if (!isValid()) return;
    Impl::Focus focus;
    focus.context = qt::makeImageContext(*this, false);
    focus.guard = std::make_unique<Graphics::CurrentGuard>(focus.context.get());
    m_impl->focusStack.push_back(std::move(focus));
}

void Image::unlockFocus() {
    auto& stack = m_impl->focusStack;
    if (stack.empty()) return;
    // The guard first: it puts back the context that was current before lockFocus.
    stack.back().guard.reset();
    stack.back().context.reset();
    stack.pop_back();
}

} // namespace platform
