/*
 * Finds the icon file for a document or folder and decodes it at 16 and 32 pixels.
 * lookUpFileIcon() gathers candidate names, from a desktop entry and from the MIME type, and takes
 * the first for which IconThemeFiles has a readable picture. IconThemeFiles reads the theme
 * indexes once, at the first find(), into an ordered list that search() walks; paths and decoded
 * images are kept under a mutex, misses included. The theme list itself is read without the lock,
 * which works because it does not change after std::call_once.
 */
#include "desktop/qt/icon_lookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMimeType>
#include <array>
#include <cstdlib>
#include <limits>
#include <utility>

namespace varnimo::qtdesktop {

namespace {

// A theme that inherits itself, or a long chain, must not loop.
constexpr int kMaxInheritDepth = 8;
// A desktop entry names its icon near the top; a huge file is not read further.
constexpr qint64 kMaxEntryBytes = 64 * 1024;
// A picture a desktop entry names by its path; anything larger is no icon.
constexpr qint64 kMaxPictureBytes = 8 * 1024 * 1024;

// This is the order of preference within one folder: a .png hides an .svg of the same name.
constexpr std::array<const char*, 3> kExtensions = {".png", ".svg", ".xpm"};

// The groups of an index.theme file, each a list of key and value.
QHash<QString, QHash<QString, QString>> readIndex(const QString& file) {
    QHash<QString, QHash<QString, QString>> groups;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return groups;
    QString group;
    while (!in.atEnd()) {
        const QString line = QString::fromUtf8(in.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line without "=" or with nothing before it is dropped; a repeated key keeps its last
        // value.
        if (equals > 0)
            groups[group].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return groups;
}

QStringList listOf(const QString& value) {
    QStringList items = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& item : items)
        item = item.trimmed();
    return items;
}

int number(const QHash<QString, QString>& group, const char* key, int fallback) {
    bool ok = false;
    // A missing key reads as empty text, which toInt() rejects, so it takes the fallback just as a
    // malformed number does.
    const int value = group.value(QString::fromLatin1(key)).toInt(&ok);
    return ok ? value : fallback;
}

// The Icon key of a desktop entry's own group; empty when it has none.
QString desktopEntryIcon(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = in.read(kMaxEntryBytes);
    bool inEntry = false;
    for (const QByteArray& raw : head.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (inEntry && line.startsWith("Icon")) {
            // Looking at what follows "Icon" accepts "Icon = name" with blanks but passes over a
            // translated key such as "Icon[de]=name".
            const QByteArray rest = line.mid(4).trimmed();
            if (rest.startsWith('='))
                return QString::fromUtf8(rest.mid(1).trimmed());
        }
    }
    return {};
}

QImage readImage(const QString& file, int size) {
    QImageReader reader(file);
    // Vector pictures are drawn at the size wanted, not drawn large and scaled down.
    if (reader.format() == "svg" || reader.format() == "svgz")
        reader.setScaledSize(QSize(size, size));
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // Keeping the aspect ratio can leave one side shorter: a picture of 64 by 32 asked for at 16
    // becomes 16 by 8.
    if (image.width() != size || image.height() != size)
        image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

IconTheme currentIconTheme() {
    return {QIcon::themeName(), QIcon::themeSearchPaths()};
}

// Tells how many pixels the wanted size lies outside the range the folder serves; 0 is a full
// match. A Threshold folder of size 22 with threshold 2 serves 20 to 24, so 16 is 4 away. A
// Scalable folder from 16 to 48 is 16 away from 64.
int IconThemeFiles::Folder::distance(int wanted) const {
    switch (kind) {
    case Kind::Fixed:
        return std::abs(size - wanted);
    case Kind::Scalable:
        if (wanted < minSize)
            return minSize - wanted;
        return wanted > maxSize ? wanted - maxSize : 0;
    case Kind::Threshold:
        if (wanted < size - threshold)
            return size - threshold - wanted;
        return wanted > size + threshold ? wanted - size - threshold : 0;
    }
    return std::numeric_limits<int>::max();
}

IconThemeFiles::IconThemeFiles(IconTheme theme) : m_theme(std::move(theme)) {}

// Works depth first: when theme A inherits B and C, and B inherits D, the order in m_themes is A,
// B, D, C. search() relies on that order.
void IconThemeFiles::load(const QString& name, int depth) const {
    if (name.isEmpty() || m_loaded.contains(name) || depth > kMaxInheritDepth)
        return;
    // Noted before the parents are loaded, so a theme reached again through its own parents
    // returns at once.
    m_loaded << name;
    // A theme may be spread over several search paths; its index is the first one found.
    QStringList roots;
    for (const QString& path : m_theme.searchPaths)
        if (QFileInfo(path + QLatin1Char('/') + name).isDir())
            roots << path + QLatin1Char('/') + name;
    QHash<QString, QHash<QString, QString>> index;
    for (const QString& root : roots) {
        index = readIndex(root + QStringLiteral("/index.theme"));
        if (!index.isEmpty())
            break;
    }
    const QHash<QString, QString> head = index.value(QStringLiteral("Icon Theme"));
    Theme theme;
    for (const QString& folder : listOf(head.value(QStringLiteral("Directories")))) {
        const QHash<QString, QString> group = index.value(folder);
        // Pictures for doubled pixels are not what a 16-pixel menu entry shows.
        if (number(group, "Scale", 1) != 1)
            continue;
        Folder f;
        f.size = number(group, "Size", 0);
        f.minSize = number(group, "MinSize", f.size);
        f.maxSize = number(group, "MaxSize", f.size);
        f.threshold = number(group, "Threshold", 2);
        const QString kind = group.value(QStringLiteral("Type"));
        f.kind = kind == QLatin1String("Fixed")      ? Folder::Kind::Fixed
                 : kind == QLatin1String("Scalable") ? Folder::Kind::Scalable
                                                     : Folder::Kind::Threshold;
        // The index comes from one root, but its folders are listed under each root. Those that do
        // not exist there only cost failed exists() checks in search().
        for (const QString& root : roots) {
            f.path = root + QLatin1Char('/') + folder;
            theme.folders.push_back(f);
        }
    }
    // A theme without usable folders is left out, yet its parents are still loaded below.
    if (!theme.folders.empty())
        m_themes.push_back(std::move(theme));
    for (const QString& parent : listOf(head.value(QStringLiteral("Inherits"))))
        load(parent, depth + 1);
}

QString IconThemeFiles::search(const QString& name, int size) const {
    for (const Theme& theme : m_themes) {
        QString best;
        int bestDistance = std::numeric_limits<int>::max();
        for (const Folder& folder : theme.folders) {
            const int distance = folder.distance(size);
            // Only a strictly nearer folder replaces the best one, so of two equally near folders
            // the one listed first wins. For 16 pixels, Fixed folders of 22 and 32 are 6 and 16
            // away, and 22 is taken.
            if (distance >= bestDistance)
                continue;
            for (const char* extension : kExtensions) {
                const QString file =
                    folder.path + QLatin1Char('/') + name + QLatin1String(extension);
                if (QFileInfo::exists(file)) {
                    best = file;
                    bestDistance = distance;
                    break;
                }
            }
            if (bestDistance == 0)
                return best;
        }
        // A match in an earlier theme ends the search, even if an inherited theme has the icon at
        // a nearer size.
        if (!best.isEmpty())
            return best;
    }
    for (const char* extension : kExtensions) {
        QString file = QStringLiteral("/usr/share/pixmaps/") + name + QLatin1String(extension);
        if (QFileInfo::exists(file))
            return file;
    }
    return {};
}

QString IconThemeFiles::find(const QString& name, int size) const {
    // Names are joined to folder paths in search(); one with a slash could point outside the
    // theme's folders.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    const QString key = name + QLatin1Char('@') + QString::number(size);
    {
        const std::lock_guard lock(m_mutex);
        if (const auto known = m_found.constFind(key); known != m_found.constEnd())
            return *known;
    }
    std::call_once(m_loadOnce, [this] {
        load(m_theme.name, 0);
        // Does nothing when the theme has already inherited hicolor, because load() skips names it
        // has seen.
        load(QStringLiteral("hicolor"), 0);
    });
    // The search runs without the lock, so slow disk access does not hold up threads that only
    // need a known answer. Two threads may search for the same name at once; the later insert
    // replaces the earlier one. An empty result is stored too and spares the next search.
    QString file = search(name, size);
    const std::lock_guard lock(m_mutex);
    m_found.insert(key, file);
    return file;
}

QImage IconThemeFiles::image(const QString& file, int size) const {
    const QString key = file + QLatin1Char('@') + QString::number(size);
    {
        const std::lock_guard lock(m_mutex);
        if (const auto known = m_images.constFind(key); known != m_images.constEnd())
            return *known;
    }
    QImage image = readImage(file, size);
    const std::lock_guard lock(m_mutex);
    m_images.insert(key, image);
    return image;
}

FileIcon lookUpFileIcon(const QString& file, const IconThemeFiles& theme,
                        const QMimeDatabase& types) {
    FileIcon icon;
    const QMimeType type = types.mimeTypeForFile(file);
    icon.folder = type.inherits(QStringLiteral("inode/directory"));
    QStringList names;
    if (type.inherits(QStringLiteral("application/x-desktop"))) {
        const QString own = desktopEntryIcon(file);
        // An absolute path is the picture itself; it is not kept, another entry may change it.
        // Only a plain file of a picture's size: a pipe would never answer.
        if (QDir::isAbsolutePath(own)) {
            if (const QFileInfo picture(own);
                picture.isFile() && picture.size() <= kMaxPictureBytes) {
                icon.small = readImage(own, 16);
                icon.large = readImage(own, 32);
                icon.source = own;
                if (icon.found())
                    return icon;
            }
        } else {
            names << own;
        }
    }
    // The names go from special to general: the entry's own, the type's, then the generic one. For
    // an empty name find() returns an empty path and the loop moves on.
    names << type.iconName() << type.genericIconName();
    for (const QString& name : names) {
        const QString small = theme.find(name, 16);
        if (small.isEmpty())
            continue;
        icon.small = theme.image(small, 16);
        // Only the small picture decides whether a name is usable; a missing large one leaves a
        // null image, and found() still holds.
        if (icon.small.isNull())
            continue;
        icon.source = small;
        const QString large = theme.find(name, 32);
        icon.large = large.isEmpty() ? QImage() : theme.image(large, 32);
        return icon;
    }
    return icon;
}

} // namespace varnimo::qtdesktop
