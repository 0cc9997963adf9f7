#pragma once

#include <QHash>
#include <QImage>
#include <QMimeDatabase>
#include <QString>
#include <QStringList>
#include <mutex>
#include <vector>

namespace varnimo::qtdesktop {

// What a file's picture depends on besides the file itself.
struct IconTheme {
    QString name;
    QStringList searchPaths;
    bool operator==(const IconTheme&) const = default;
};

// The theme the application uses now; read it on the GUI thread.
IconTheme currentIconTheme();

// The icon files of a theme and of the themes it inherits, found by name as the icon theme
// rules say. Any thread may use it: QIcon's own theme loader is GUI-thread only, and walking a
// theme's folders is file system work the menu must not wait for.
class IconThemeFiles {
public:
    // Reads nothing yet: the theme's index is read by the first find().
    explicit IconThemeFiles(IconTheme theme);
    const IconTheme& theme() const { return m_theme; }
    // The file that pictures `name` nearest to `size` pixels; empty when no theme has one.
    QString find(const QString& name, int size) const;
    // The picture of an icon file at size by size pixels, kept for the next file of its type;
    // a null image when it cannot be read.
    QImage image(const QString& file, int size) const;

private:
    struct Folder {
        QString path;
        int size = 0;
        int minSize = 0;
        int maxSize = 0;
        int threshold = 2;
        enum class Kind { Fixed, Scalable, Threshold } kind = Kind::Threshold;
        int distance(int wanted) const;
    };
    struct Theme {
        std::vector<Folder> folders;
    };
    void load(const QString& name, int depth) const;
    QString search(const QString& name, int size) const;

    IconTheme m_theme;
    mutable std::once_flag m_loadOnce;
    // The theme first, then what it inherits, hicolor last; filled once, read-only after.
    mutable std::vector<Theme> m_themes;
    mutable QStringList m_loaded;
    mutable std::mutex m_mutex;
    mutable QHash<QString, QString> m_found;
    mutable QHash<QString, QImage> m_images;
};

// The picture of one existing file.
struct FileIcon {
    QImage small;   // 16 by 16
    QImage large;   // 32 by 32, for screens that scale
    QString source; // the picture's file; files of one type share it
    bool folder = false;
    bool found() const { return !small.isNull(); }
};

// The picture the desktop shows for the file: a desktop entry's own Icon, else its type's
// icon from the theme. Any thread may call it; nothing found gives null images.
FileIcon lookUpFileIcon(const QString& file, const IconThemeFiles& theme,
                        const QMimeDatabase& types);

} // namespace varnimo::qtdesktop
