/*
 * Stores pictures by position; entries are added and removed only at the end, so the indexes of
 * the remaining ones stay valid.
 */
#include "core/launcher/image_list.h"

namespace varnimo::launcher {

ImageList ImageList::withBuiltIns() {
    ImageList list;
    // Leaves room for 42 more entries after the 57 built-ins before the vector must reallocate.
    list.m_entries.reserve(kKeptImages);
    for (int i = 0; i < kBuiltInImages; ++i)
        list.m_entries.push_back(ImageEntry::builtIn(i));
    return list;
}

int ImageList::add(ImageEntry entry) {
    m_entries.push_back(entry);
    return count() - 1;
}

const ImageEntry* ImageList::at(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    return &m_entries[static_cast<std::size_t>(index)];
}

void ImageList::deleteLast() {
    if (!m_entries.empty())
        m_entries.pop_back();
}

} // namespace varnimo::launcher
