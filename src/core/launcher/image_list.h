#pragma once

#include <cstdint>
#include <vector>

namespace varnimo::launcher {

// Built-in images with a fixed use (the others picture the settings window's commands).
inline constexpr int kImageNone = 0; // undetermined kind, missing target
inline constexpr int kImageFolder = 4;
inline constexpr int kImageWebsite = 5;
inline constexpr int kImageEmail = 6;
inline constexpr int kImageDrive = 48;
inline constexpr int kImageRemovable = 49;
inline constexpr int kImageOptical = 50;
inline constexpr int kImageNetwork = 51;
inline constexpr int kImageRamDisk = 52;

inline constexpr int kBuiltInImages = 57;
inline constexpr int kFirstCachedImage = kBuiltInImages;
// What a rebuild of the launch menu cuts the list back to.
inline constexpr int kKeptImages = 99;

// One picture of an image list: a built-in image, an icon the desktop handed out, or an empty
// slot that keeps the later positions in place.
struct ImageEntry {
    enum class Source : std::uint8_t { Empty, BuiltIn, Desktop };
    Source source = Source::Empty;
    int id = 0; // the built-in index or the desktop's icon id

    static ImageEntry builtIn(int index) { return {Source::BuiltIn, index}; }
    static ImageEntry desktop(int iconId) { return {Source::Desktop, iconId}; }
    static ImageEntry placeholder() { return {}; }
    bool operator==(const ImageEntry&) const = default;
};

// A list of 16 by 16 pictures as data; menu items and list rows hold indexes into it. The
// program-wide list (imageList) starts with the built-in images.
class ImageList {
public:
    ImageList() = default;
    // The built-in images 0 to 56 and nothing else.
    static ImageList withBuiltIns();

    int count() const { return static_cast<int>(m_entries.size()); }
    // The index the entry got.
    int add(ImageEntry entry);
    // Nothing outside 0 to count() - 1.
    const ImageEntry* at(int index) const;
    void deleteLast();
    const std::vector<ImageEntry>& entries() const { return m_entries; }
    bool operator==(const ImageList&) const = default;

private:
    std::vector<ImageEntry> m_entries;
};

} // namespace varnimo::launcher
