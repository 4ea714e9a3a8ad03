// platform::Font and text measuring on Qt's font engine, at one pixel per point.
#include "platform/qt/QtFont.h"
#include "platform/qt/QtApplication.h"

#include "platform/FileIO.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

const char* const kSystemFamily = "DejaVu Sans";

// Qt's font database needs the GUI application; without one every font measures as empty.
bool haveGuiApp() {
    return qt::haveGuiApp("measuring text");
}

double usableSize(double pointSize) {
    if (!(pointSize > 0) || !std::isfinite(pointSize)) return 1;
    return std::clamp(pointSize, 0.1, 10000.0);
}

// Metrics of the fonts measured lately, most recent first. Each holds its font engine, so
// measuring the same font again neither resolves the font nor builds an engine; the cache
// empties when the application goes (the engines go with it).
const QFontMetricsF& metrics(const Font& f) {
    struct Entry {
        Font font;
        QFontMetricsF metrics;
    };
    static std::vector<Entry>* cache = nullptr;
    if (!cache) {
        cache = new std::vector<Entry>();
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
            delete cache;
            cache = nullptr;
        });
    }
    auto hit =
        std::find_if(cache->begin(), cache->end(), [&](const Entry& e) { return e.font == f; });
    if (hit == cache->end()) {
        constexpr size_t kCapacity = 32;
        if (cache->size() >= kCapacity) cache->pop_back();
        cache->insert(cache->begin(),
                      Entry{f, QFontMetricsF(qt::toQFont(f), qt::measuringDevice())});
    } else if (hit != cache->begin()) {
        std::rotate(cache->begin(), hit, hit + 1);
    }
    return cache->front().metrics;
}

} // namespace

namespace qt {

const QPaintDevice* measuringDevice() {
    // 2835 dots per metre reads back as 72 dpi (Qt rounds the logical dpi to an integer).
    static QImage* device = [] {
        auto* image = new QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        image->setDotsPerMeterX(2835);
        image->setDotsPerMeterY(2835);
        return image;
    }();
    return device;
}

QFont toQFont(const Font& font, const QPaintDevice* device) {
    QFont q(QString::fromStdString(font.family().empty() ? kSystemFamily : font.family()));
    q.setBold(font.bold());
    q.setItalic(font.italic());
    int dpi = device ? device->logicalDpiY() : 72;
    if (dpi <= 0) dpi = 72;
    q.setPointSizeF(usableSize(font.pointSize()) * 72.0 / dpi);
    // Unhinted outlines: the same advances on every device and at every scale.
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

} // namespace qt

Font Font::systemFont(double pointSize) {
    return Font(kSystemFamily, pointSize, false, false);
}
Font Font::boldSystemFont(double pointSize) {
    return Font(kSystemFamily, pointSize, true, false);
}

std::optional<Font> Font::named(const std::string& family, double pointSize) {
    if (family.empty() || !haveGuiApp()) return std::nullopt;
    QString wanted = QString::fromStdString(family);
    for (const QString& f : QFontDatabase::families())
        if (f.compare(wanted, Qt::CaseInsensitive) == 0)
            return Font(f.toStdString(), pointSize, false, false);
    return std::nullopt;
}

std::vector<std::string> Font::registerFontFile(const std::string& path) {
    if (!haveGuiApp()) return {};
    // Read here rather than by Qt: only a regular file, of bounded size, and the name stays
    // bytes (Qt would take it as UTF-8 and name another file when it is not).
    const auto bytes = readRegularFile(path, kMaxFontFileBytes);
    if (!bytes || bytes->empty()) return {};
    int id = QFontDatabase::addApplicationFontFromData(
        QByteArray(bytes->data(), qsizetype(bytes->size())));
    if (id < 0) return {};
    std::vector<std::string> families;
    for (const QString& f : QFontDatabase::applicationFontFamilies(id))
        families.push_back(f.toStdString());
    return families;
}

std::vector<std::string> Font::availableFamilies() {
    std::vector<std::string> out;
    if (!haveGuiApp()) return out;
    for (const QString& f : QFontDatabase::families())
        out.push_back(f.toStdString());
    return out;
}

double Font::ascender() const {
    return haveGuiApp() ? metrics(*this).ascent() : 0;
}
double Font::descender() const {
    return haveGuiApp() ? -metrics(*this).descent() : 0;
}
double Font::lineHeight() const {
    return haveGuiApp() ? metrics(*this).lineSpacing() : 0;
}

Size sizeWithAttributes(const std::string& text, const TextAttributes& attributes) {
    if (!haveGuiApp()) return {};
    const QFontMetricsF& fm = metrics(attributes.font);
    const QStringList lines = QString::fromStdString(text).split(QLatin1Char('\n'));
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    return {width, fm.lineSpacing() * double(lines.size())};
}

Size sizeWithAttributes(const std::string& text, const TextAttributes& attributes,
                        double wrapWidth) {
    if (!(wrapWidth > 0) || !std::isfinite(wrapWidth)) return sizeWithAttributes(text, attributes);
    if (!haveGuiApp() || text.empty()) return {};
    const QFontMetricsF& fm = metrics(attributes.font);
    // The flags drawTextInRect draws with, so that a label sized by this shows every line.
    QRectF box = fm.boundingRect(QRectF(0, 0, wrapWidth, 1e9), Qt::AlignLeft | Qt::TextWordWrap,
                                 QString::fromStdString(text));
    return {box.width(), box.height()};
}

std::string truncatedText(const std::string& text, double width, LineBreakMode mode,
                          const TextAttributes& attributes) {
    Qt::TextElideMode elide;
    switch (mode) {
    case LineBreakMode::TruncatingHead:
        elide = Qt::ElideLeft;
        break;
    case LineBreakMode::TruncatingMiddle:
        elide = Qt::ElideMiddle;
        break;
    case LineBreakMode::TruncatingTail:
        elide = Qt::ElideRight;
        break;
    default:
        return text;
    }
    if (!haveGuiApp() || text.empty() || std::isnan(width)) return text;
    const QFontMetricsF& fm = metrics(attributes.font);
    const QString whole = QString::fromStdString(text);
    if (fm.horizontalAdvance(whole) <= width) return text;
    QString shown = fm.elidedText(whole, elide, std::max(0.0, width));
    // Qt gives nothing at all when even the ellipsis does not fit; a label still shows that
    // something was cut.
    if (shown.isEmpty()) shown = QString(QChar(0x2026));
    return shown.toStdString();
}

} // namespace platform
