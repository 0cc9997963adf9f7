#pragma once

#include "core/launcher/image_list.h"
#include "core/platform/icon_provider.h"

#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace varnimo::qtdesktop {

// Where the desktop names no icon theme (bare X, offscreen), looks in /usr/share/icons and uses
// Adwaita. Call after the application object exists and before the first icon is asked for.
void ensureIconTheme();

// Built-in image 0 to 56 from the icon theme, or drawn here when the theme lacks it; 7 to 10 are
// 3 to 6 dimmed (excluded sections). An empty icon outside 0 to 56.
QIcon builtInIcon(int index);
// The theme name built-in image index was taken from; empty when it was drawn here.
QString builtInIconThemeName(int index);

// File-type icons from the shared MIME database and the icon theme. One icon per MIME type, so
// asking again for a type hands back the same id.
// The file type and its theme icon are looked up when the icon is first drawn: the start
// asks for 41 sample files, and loading the type database and the icon theme then would delay
// every start.
class QtIconProvider : public platform::IconProvider {
public:
    std::optional<int> associatedIcon(const std::string& existingFilePath) override;
    // An empty icon for an id this provider did not hand out.
    QIcon icon(int id) const;
    // Looks up every icon handed out so far, so the first menu opens without the wait.
    void warmUp() const;

private:
    struct Entry {
        QString file;
        mutable std::optional<QIcon> icon;
    };
    QIcon lookUp(const QString& file) const;

    mutable QMimeDatabase m_mimeTypes;
    std::vector<Entry> m_icons;
    mutable QHash<QString, QIcon> m_byType;
};

// The picture of an image list entry; an empty icon for -1 (not chosen yet), -2 (no icon), an
// index beyond the list and an empty slot.
QIcon iconForIndex(const launcher::ImageList& list, int index, const QtIconProvider& provider);

} // namespace varnimo::qtdesktop
