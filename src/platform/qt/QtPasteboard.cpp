// The general pasteboard's store: the system clipboard through QClipboard. Strings go as
// text, file names as URIs, images as image data (so other programs get any image format).
#include "platform/Pasteboard.h"
#include "platform/qt/QtMimeData.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <algorithm>

namespace platform {

namespace {

const QString kText = QStringLiteral("text/plain");
const QString kPNG = QStringLiteral("image/png");
const QString kTIFF = QStringLiteral("image/tiff");

// Looked up anew on each use, since the clipboard exists only while a QGuiApplication does.
// Callers must handle null.
QClipboard* systemClipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

QByteArray toQByteArray(const std::vector<uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

std::vector<uint8_t> fromQByteArray(const QByteArray& bytes) {
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Keeps a copy of what was written here, because Qt replaces the clipboard's data as a whole:
// adding one type means publishing the full set again. Reading goes to the clipboard itself, not
// to that copy, so it also sees what other programs put there.
class SystemStore final : public Pasteboard::Store {
public:
    SystemStore(QClipboard* clipboard, QClipboard::Mode mode) : m_mode(mode) {
        // Our own writes are counted by clearContents; the others are changes from outside.
        auto changed = [this] {
            // Qt sends the same signal for our own changes, so those made during publish are left
            // out by the flag.
            if (!m_publishing) ++m_outside;
        };
        if (mode == QClipboard::Selection)
            m_connection = QObject::connect(clipboard, &QClipboard::selectionChanged, changed);
        else
            m_connection = QObject::connect(clipboard, &QClipboard::dataChanged, changed);
    }
    // The connection has no receiver object to end it, and its lambda holds this, so it must be
    // cut before the store goes.
    ~SystemStore() override { QObject::disconnect(m_connection); }

    void clear() override {
        m_items.entries.clear();
        publish();
    }

    bool write(const std::string& type, const std::vector<uint8_t>& bytes) override {
        if (!systemClipboard()) return false;
        // Someone else took the clipboard since we last wrote: what we wrote is gone.
        if (m_outside != m_outsideAtPublish) m_items.entries.clear();
        // Text followed by PNG publishes both. If another program copies in between, m_outside
        // goes from 0 to 1 while m_outsideAtPublish stays 0, the text is dropped and only the PNG
        // is published.
        m_items.put(type, bytes);
        publish();
        return true;
    }

    std::vector<std::string> types() const override {
        std::vector<std::string> result;
        const QMimeData* mime = currentMimeData();
        if (!mime) return result;
        // Several formats can map to one type, so duplicates are dropped and the order of first
        // appearance is kept.
        auto add = [&](std::string type) {
            if (std::find(result.begin(), result.end(), type) == result.end())
                result.push_back(std::move(type));
        };
        for (const QString& format : mime->formats()) {
            // Qt's own name for decoded image data. It is listed as PNG because read can encode it
            // on request.
            if (format == QLatin1String("application/x-qt-image"))
                add(std::string(PasteboardType::PNG));
            else if (format.startsWith(kText))
                add(std::string(PasteboardType::String));
            else
                add(Pasteboard::typeForMimeType(format.toStdString()));
        }
        // Qt can offer text, URLs or an image converted from formats with other names, so these
        // are asked for separately.
        if (mime->hasText()) add(std::string(PasteboardType::String));
        if (mime->hasUrls()) add(std::string(PasteboardType::FileNames));
        if (mime->hasImage()) add(std::string(PasteboardType::PNG));
        return result;
    }

    std::optional<std::vector<uint8_t>> read(const std::string& type) const override {
        const QMimeData* mime = currentMimeData();
        if (!mime) return std::nullopt;
        const QString format = QString::fromStdString(Pasteboard::mimeTypeForType(type));
        if (format == kText) {
            if (!mime->hasText()) return std::nullopt;
            // Qt has already decoded the text, so callers get UTF-8 whatever encoding was offered.
            return fromQByteArray(mime->text().toUtf8());
        }
        // A URI list comes as the other program wrote it; Pasteboard::fileNames reads it.
        if (mime->hasFormat(format)) return fromQByteArray(mime->data(format));
        // Reached only when no PNG bytes are offered as such: the decoded image is encoded here.
        // Other image types get no such conversion and give nullopt.
        if (format == kPNG && mime->hasImage()) {
            QImage image = qvariant_cast<QImage>(mime->imageData());
            QByteArray bytes;
            QBuffer buffer(&bytes);
            if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
                return std::nullopt;
            return fromQByteArray(bytes);
        }
        return std::nullopt;
    }

    int64_t outsideChanges() const override { return m_outside; }

private:
    // The result belongs to the clipboard and can be replaced at the next change, so it is fetched
    // for each call and never stored.
    const QMimeData* currentMimeData() const {
        QClipboard* clipboard = systemClipboard();
        return clipboard ? clipboard->mimeData(m_mode) : nullptr;
    }

    void publish() {
        QClipboard* clipboard = systemClipboard();
        if (!clipboard) return;
        auto* mime = new QMimeData; // the clipboard takes it
        qt::addToMimeData(*mime, m_items);
        // The flag must be up around the clipboard call, whose change signal would otherwise be
        // counted as coming from outside.
        m_publishing = true;
        if (m_items.entries.empty()) {
            clipboard->clear(m_mode);
            // clear does not take the object, so it is still ours to delete.
            delete mime;
        } else {
            clipboard->setMimeData(mime, m_mode);
        }
        m_publishing = false;
        // From here on, a differing m_outside tells write that m_items is no longer what the
        // clipboard holds.
        m_outsideAtPublish = m_outside;
    }

    QClipboard::Mode m_mode;
    Pasteboard::Items m_items;
    QMetaObject::Connection m_connection;
    bool m_publishing = false;
    int64_t m_outside = 0;
    int64_t m_outsideAtPublish = 0;
};

} // namespace

void qt::addToMimeData(QMimeData& mime, const Pasteboard::Items& items) {
    for (const auto& [type, bytes] : items.entries) {
        const QString format = QString::fromStdString(Pasteboard::mimeTypeForType(type));
        const QByteArray data = toQByteArray(bytes);
        if (format == kText) {
            mime.setText(QString::fromUtf8(data));
            continue;
        }
        if (format == kPNG || format == kTIFF) {
            QImage image = QImage::fromData(data);
            // Bytes that Qt cannot decode add no image data, but they are still published
            // unchanged under their own format below.
            if (!image.isNull()) mime.setImageData(image);
        }
        mime.setData(format, data);
    }
}

std::unique_ptr<QMimeData> qt::mimeDataFromPasteboard(const Pasteboard& pasteboard) {
    Pasteboard::Items items;
    // A type whose data cannot be had is left out rather than added empty.
    for (const std::string& type : pasteboard.types())
        if (auto bytes = pasteboard.data(type)) items.put(type, *bytes);
    auto mime = std::make_unique<QMimeData>();
    addToMimeData(*mime, items);
    return mime;
}

std::unique_ptr<Pasteboard::Store> Pasteboard::makeSystemStore(bool primarySelection) {
    QClipboard* clipboard = systemClipboard();
    if (!clipboard) return nullptr;
    // Not every platform has a primary selection. Null tells the caller that there is no system
    // store for it.
    if (primarySelection && !clipboard->supportsSelection()) return nullptr;
    return std::make_unique<SystemStore>(clipboard, primarySelection ? QClipboard::Selection
                                                                     : QClipboard::Clipboard);
}

} // namespace platform
