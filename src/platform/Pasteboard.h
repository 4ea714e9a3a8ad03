// Named pasteboards holding typed data; the general one is the system clipboard.
#pragma once

#include "platform/Image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Type names of the common kinds of data. Any other string names a private type (the view
// list's drag type, for instance); its bytes are kept as they are.
namespace PasteboardType {
inline constexpr std::string_view String = "text/plain";
inline constexpr std::string_view FileNames = "text/uri-list"; // file:// URIs, one a line
inline constexpr std::string_view PNG = "image/png";
inline constexpr std::string_view TIFF = "image/tiff";
} // namespace PasteboardType

class Pasteboard {
public:
    static constexpr std::string_view kGeneralName = "zw.pasteboard.general";
    static constexpr std::string_view kDragName = "zw.pasteboard.drag";
    static constexpr std::string_view kSelectionName = "zw.pasteboard.selection";

    // The system clipboard (strings as text, file names as URIs, images as image data).
    // In memory like the others when no application is running.
    static std::shared_ptr<Pasteboard> general();
    // The X11 primary selection (what is selected now, pasted with the middle button); in
    // memory like the others where the system has none.
    static std::shared_ptr<Pasteboard> selection();
    // The pasteboard of that name, made on first use and kept until releaseGlobally.
    static std::shared_ptr<Pasteboard> withName(std::string_view name);
    // A new pasteboard under a name no other has.
    static std::shared_ptr<Pasteboard> withUniqueName();

    ~Pasteboard();
    Pasteboard(const Pasteboard&) = delete;
    Pasteboard& operator=(const Pasteboard&) = delete;

    const std::string& name() const { return m_name; }
    // Forgets the name: withName gives a fresh pasteboard from now on (holders of this one
    // keep it). The general pasteboard is never released.
    void releaseGlobally();

    // Empties the pasteboard and takes ownership of it; returns the new change count.
    int64_t clearContents();
    // Counts ownership changes: each clearContents, and each change of the system
    // clipboard by another program (or another client in this one).
    int64_t changeCount() const;

    // Writers add (or replace) one type beside the others; false when it could not be
    // written (an image that cannot be encoded, an empty type name).
    bool setData(std::string_view type, const std::vector<uint8_t>& bytes);
    bool setString(std::string_view type, std::string_view text);
    bool setString(std::string_view text) { return setString(PasteboardType::String, text); }
    // Absolute paths, written as file:// URIs (percent-encoded) under FileNames.
    bool setFileNames(const std::vector<std::string>& paths);
    // PNG bytes under the PNG type (and image data on the system clipboard).
    bool setImage(const Image& image);

    // The types present, in the order written (for the system clipboard, its order).
    std::vector<std::string> types() const;
    bool hasType(std::string_view type) const;
    // The first of `preferred` that is present.
    std::optional<std::string> availableType(const std::vector<std::string>& preferred) const;

    std::optional<std::vector<uint8_t>> data(std::string_view type) const;
    std::optional<std::string> string(std::string_view type = PasteboardType::String) const;
    // The local files named under FileNames (other URIs are left out); empty when none.
    std::vector<std::string> fileNames() const;
    // The image under PNG or TIFF (or, on the system clipboard, any image it holds).
    std::shared_ptr<Image> image() const;

    // Typed data in the order written; writing a type again replaces its bytes in place.
    struct Items {
        std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
        void put(const std::string& type, const std::vector<uint8_t>& bytes);
        const std::vector<uint8_t>* find(const std::string& type) const;
        std::vector<std::string> types() const;
    };

    // Where the data lives: memory, or the system clipboard (platform/qt).
    class Store {
    public:
        virtual ~Store() = default;
        virtual void clear() = 0;
        virtual bool write(const std::string& type, const std::vector<uint8_t>& bytes) = 0;
        virtual std::vector<std::string> types() const = 0;
        virtual std::optional<std::vector<uint8_t>> read(const std::string& type) const = 0;
        // Changes made by others since the store was made.
        virtual int64_t outsideChanges() const { return 0; }
    };
    // The system clipboard's store (or the primary selection's); nullptr when there is no
    // application, or no primary selection on this system (backend).
    static std::unique_ptr<Store> makeSystemStore(bool primarySelection = false);

    // The MIME type other programs see for a pasteboard type (system clipboard, drags
    // leaving the application), and back. A type that is a MIME type already stays as it
    // is; any other (a private type such as a view list's drag type) becomes
    // "application/x-zw-type." followed by its name with every byte outside A-Z a-z 0-9
    // . _ - written as %XX. The way back decodes that form and keeps any other MIME type.
    static std::string mimeTypeForType(std::string_view type);
    static std::string typeForMimeType(std::string_view mimeType);

    // The file:// URI of an absolute path, its bytes percent-encoded as they stand (a name
    // that is not UTF-8 keeps its bytes).
    static std::string fileURIForPath(std::string_view path);
    // File names and their URI list, both ways (exposed for the drag sessions and tests).
    static std::string fileNamesToURIList(const std::vector<std::string>& paths);
    static std::vector<std::string> fileNamesFromURIList(std::string_view list);

private:
    Pasteboard(std::string name, std::unique_ptr<Store> store);
    static std::shared_ptr<Pasteboard> systemPasteboard(std::string_view name, bool primary);

    std::string m_name;
    std::unique_ptr<Store> m_store;
    int64_t m_clears = 0;
};

using PasteboardPtr = std::shared_ptr<Pasteboard>;

} // namespace platform
