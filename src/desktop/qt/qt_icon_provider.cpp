/*
 * Supplies menu icons from two sources. Built-in images have a fixed index: resolve() takes the
 * first theme icon that exists for it, else paints a picture, and keeps the result until the theme
 * name changes. Files get an id from associatedIcon(); iconIfReady() answers from the cache or
 * starts a job that ends with iconsArrived(), while icon() does the look-up at once and waits.
 * Both call themeFiles() first, which drops the file caches of an older theme. Pixmaps are made
 * here, so apart from the job's own work this code belongs on the GUI thread.
 */
#include "desktop/qt/qt_icon_provider.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <array>
#include <cmath>
#include <optional>

namespace varnimo::qtdesktop {

namespace {

// How a built-in image is drawn when the theme has none of its names.
enum class Shape { Page, NewPage, Exit, Gear, Folder, Globe, Envelope, Star, Heart, Arrow, Drive };

// Unused name slots hold nullptr and must come last, because resolve() stops at the first one.
struct BuiltIn {
    std::array<const char*, 3> names; // freedesktop names, first that resolves wins
    Shape shape;
    QRgb colour; // of the drawn picture's main part
};

// The leading ff is the alpha value and makes these colours opaque; draw() derives darker outlines
// and lighter areas from them.
constexpr QRgb kGrey = 0xff8a8a8a;
constexpr QRgb kBlue = 0xff3a7bd5;
constexpr QRgb kGreen = 0xff4e9a06;
constexpr QRgb kRed = 0xffcc3333;
constexpr QRgb kYellow = 0xffe5a50a;
constexpr QRgb kOrange = 0xffe66100;

// Indexes 7 to 10 are dimmed copies of 3 to 6 and have no entry of their own.
const std::array<BuiltIn, launcher::kBuiltInImages>& builtIns() {
    // The row number is the image index, so a row must not be moved or inserted in the middle. An
    // index without a row would be zero-filled: no names, Shape::Page and the fully transparent
    // colour 0.
    static const std::array<BuiltIn, launcher::kBuiltInImages> kTable = {{
        {{"application-x-generic", "text-x-generic", nullptr}, Shape::Page, kGrey}, // 0 none
        {{"application-exit", "system-log-out", nullptr}, Shape::Exit, kRed},       // 1 Exit
        {{"preferences-system", "preferences-other", nullptr}, Shape::Gear, kGrey}, // 2 Setting
        {{"text-x-generic", "x-office-document", nullptr}, Shape::Page, kGrey},     // 3 Files
        {{"folder", "inode-directory", nullptr}, Shape::Folder, kYellow},           // 4 Folder
        {{"web-browser", "applications-internet", nullptr}, Shape::Globe, kBlue},   // 5 Websites
        {{"mail-unread", "mail-message-new", "mail-send"}, Shape::Envelope, kGrey}, // 6 E-Mail
        {{nullptr, nullptr, nullptr}, Shape::Page, kGrey},                          // 7
        {{nullptr, nullptr, nullptr}, Shape::Folder, kYellow},                      // 8
        {{nullptr, nullptr, nullptr}, Shape::Globe, kBlue},                         // 9
        {{nullptr, nullptr, nullptr}, Shape::Envelope, kGrey},                      // 10
        {{"document-open", nullptr, nullptr}, Shape::Folder, kYellow},              // 11
        {{"document-save", nullptr, nullptr}, Shape::Page, kBlue},                  // 12
        {{"document-save-as", nullptr, nullptr}, Shape::Page, kBlue},               // 13
        {{"edit-copy", nullptr, nullptr}, Shape::Page, kGrey},                      // 14
        {{"edit-cut", nullptr, nullptr}, Shape::Page, kGrey},                       // 15
        {{"edit-paste", nullptr, nullptr}, Shape::Page, kGrey},                     // 16
        {{"edit-delete", nullptr, nullptr}, Shape::Exit, kRed},                     // 17
        {{"emblem-important", "starred", nullptr}, Shape::Star, kRed},              // 18 Mark
        {{"edit-find", "system-search", nullptr}, Shape::Globe, kGrey},             // 19
        {{"edit-find-replace", "edit-find", nullptr}, Shape::Globe, kGrey},         // 20
        {{"text-html", "text-x-generic", nullptr}, Shape::Page, kBlue},             // 21 datafile
        {{"list-add", nullptr, nullptr}, Shape::NewPage, kGreen},                   // 22
        {{"list-remove", nullptr, nullptr}, Shape::Exit, kRed},                     // 23
        {{"go-up", nullptr, nullptr}, Shape::Arrow, kGreen},                        // 24
        {{"go-down", nullptr, nullptr}, Shape::Arrow, kGreen},                      // 25
        {{"system-run", "media-playback-start", nullptr}, Shape::Arrow, kGreen},    // 26
        {{"view-refresh", nullptr, nullptr}, Shape::Arrow, kBlue},                  // 27
        {{"help-browser", "help-contents", nullptr}, Shape::Page, kBlue},           // 28
        {{"help-about", "dialog-information", nullptr}, Shape::Page, kBlue},        // 29
        {{"document-print", nullptr, nullptr}, Shape::Page, kGrey},                 // 30
        {{"edit-undo", nullptr, nullptr}, Shape::Arrow, kGrey},                     // 31
        {{"edit-redo", nullptr, nullptr}, Shape::Arrow, kGrey},                     // 32
        {{"edit-select-all", nullptr, nullptr}, Shape::Page, kGrey},                // 33
        {{"edit-clear", nullptr, nullptr}, Shape::Exit, kGrey},                     // 34
        {{"document-properties", nullptr, nullptr}, Shape::Gear, kGrey},            // 35
        {{"view-sort-ascending", nullptr, nullptr}, Shape::Arrow, kGrey},           // 36
        {{"view-sort-descending", nullptr, nullptr}, Shape::Arrow, kGrey},          // 37
        {{"go-next", "go-jump", nullptr}, Shape::Arrow, kGreen},                    // 38 GO...
        {{"go-previous", nullptr, nullptr}, Shape::Arrow, kGreen},                  // 39
        {{"go-home", "user-home", nullptr}, Shape::Folder, kYellow},                // 40
        {{"bookmark-new", "user-bookmarks", nullptr}, Shape::Star, kYellow},        // 41
        {{"folder-new", "folder", nullptr}, Shape::Folder, kYellow},                // 42
        {{"insert-link", nullptr, nullptr}, Shape::Globe, kBlue},                   // 43
        {{"system-search", "edit-find", nullptr}, Shape::Globe, kGrey},             // 44
        {{"media-playback-start", nullptr, nullptr}, Shape::Arrow, kGreen},         // 45
        {{"process-stop", nullptr, nullptr}, Shape::Exit, kRed},                    // 46
        {{"accessories-text-editor", "text-editor", nullptr}, Shape::Page, kGrey},  // 47 editor
        {{"drive-harddisk", nullptr, nullptr}, Shape::Drive, kGrey},                // 48 drive
        {{"drive-removable-media", "media-removable", nullptr}, Shape::Drive, kOrange}, // 49
        {{"drive-optical", "media-optical", nullptr}, Shape::Drive, kYellow},           // 50 CD-ROM
        {{"network-server", "folder-remote", nullptr}, Shape::Drive, kBlue}, // 51 network
        {{"media-flash", "drive-harddisk", nullptr}, Shape::Drive, kGreen},  // 52 RAM disk
        {{"document-new", nullptr, nullptr}, Shape::NewPage, kGreen},        // 53 New links
        {{"document-open-recent", nullptr, nullptr}, Shape::Page, kGrey},    // 54
        {{"emblem-favorite", "starred", nullptr}, Shape::Heart, kRed},       // 55 Best links
        {{"dialog-information", nullptr, nullptr}, Shape::Page, kBlue},      // 56
    }};
    return kTable;
}

bool isDimmed(int index) {
    return index >= 7 && index <= 10;
}

// The shapes are laid out on a grid of 16 by 16 units, whatever the real pixmap size; drawn() sets
// the scale. Many coordinates end in .5 so that a line one unit wide covers whole pixels at size
// 16 and is not smeared over two by antialiasing.
void draw(QPainter& p, Shape shape, QColor colour) {
    p.setRenderHint(QPainter::Antialiasing);
    const QColor outline = colour.darker(160);
    p.setPen(QPen(outline, 1));
    switch (shape) {
    case Shape::Page:
    case Shape::NewPage: {
        QPolygonF page({{3.5, 1.5}, {9.5, 1.5}, {12.5, 4.5}, {12.5, 14.5}, {3.5, 14.5}});
        p.setBrush(Qt::white);
        p.drawPolygon(page);
        // These two lines draw the folded corner, where the polygon cuts from (9.5, 1.5) to (12.5,
        // 4.5).
        p.drawLine(QPointF(9.5, 1.5), QPointF(9.5, 4.5));
        p.drawLine(QPointF(9.5, 4.5), QPointF(12.5, 4.5));
        p.setPen(QPen(colour, 1));
        for (double y : {7.5, 9.5, 11.5})
            p.drawLine(QPointF(5, y), QPointF(11, y));
        if (shape == Shape::NewPage) {
            // The plus sign crosses at (12, 12) over the page's lower right corner. The default
            // square cap adds half the pen width at each end, so an arm from 9 to 15 covers 8 to
            // 16, right up to the edge of the grid.
            p.setPen(QPen(colour, 2));
            p.drawLine(QPointF(12, 9), QPointF(12, 15));
            p.drawLine(QPointF(9, 12), QPointF(15, 12));
        }
        break;
    }
    case Shape::Exit:
        p.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case Shape::Gear:
        p.setBrush(colour);
        // Four bars through the centre, turned by 0, 45, 90 and 135 degrees, stick out at both
        // ends and make eight teeth. Saving and restoring the painter keeps each turn from adding
        // to the last.
        for (int i = 0; i < 4; ++i) {
            p.save();
            p.translate(8, 8);
            p.rotate(45.0 * i);
            p.drawRect(QRectF(-1.5, -7, 3, 14));
            p.restore();
        }
        // The disc has to come after the bars to cover their crossing, and the white hole after
        // the disc.
        p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 1.8, 1.8);
        break;
    case Shape::Folder: {
        QPainterPath path;
        path.moveTo(1.5, 3.5);
        path.lineTo(6, 3.5);
        path.lineTo(7.5, 5);
        path.lineTo(14.5, 5);
        path.lineTo(14.5, 13.5);
        path.lineTo(1.5, 13.5);
        path.closeSubpath();
        p.setBrush(colour);
        p.drawPath(path);
        p.setBrush(colour.lighter(130));
        // The lighter front is painted over the lower part of the outline, leaving the tab and a
        // strip of the back visible above it.
        p.drawRect(QRectF(1.5, 7, 13, 6.5));
        break;
    }
    case Shape::Globe:
        p.setBrush(colour.lighter(140));
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8, 8), 3, 6.5);
        p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
        break;
    case Shape::Envelope:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        p.drawLine(QPointF(1.5, 3.5), QPointF(8, 9));
        p.drawLine(QPointF(14.5, 3.5), QPointF(8, 9));
        break;
    case Shape::Star: {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            // Ten points, 36 degrees apart, alternate between radius 7 for the tips and 3 for the
            // notches. The y axis points down, so -90 degrees is the top: point 0 lies at (8,
            // 1.5), and point 5, a notch, at (8, 11.5).
            const double r = i % 2 == 0 ? 7.0 : 3.0;
            const double a = (-90.0 + 36.0 * i) * 3.14159265358979 / 180.0;
            star << QPointF(8 + r * std::cos(a), 8.5 + r * std::sin(a));
        }
        p.setBrush(colour);
        p.drawPolygon(star);
        break;
    }
    case Shape::Heart: {
        QPainterPath heart;
        // The path starts at the bottom tip, climbs the left lobe to the notch at (8, 4.5) and
        // comes back down the right lobe, whose control points mirror the left ones at x = 8.
        heart.moveTo(8, 14);
        heart.cubicTo(1, 9, 1, 2.5, 5, 2.5);
        heart.cubicTo(7, 2.5, 8, 4.5, 8, 4.5);
        heart.cubicTo(8, 4.5, 9, 2.5, 11, 2.5);
        heart.cubicTo(15, 2.5, 15, 9, 8, 14);
        p.setBrush(colour);
        p.drawPath(heart);
        break;
    }
    case Shape::Arrow:
        p.setBrush(colour);
        p.drawPolygon(QPolygonF({{2, 6}, {8, 6}, {8, 2.5}, {14, 8}, {8, 13.5}, {8, 10}, {2, 10}}));
        break;
    case Shape::Drive:
        // The body has the same light grey for each drive; only the small lamp below takes the
        // entry's colour and tells the kinds apart.
        p.setBrush(QColor(0xdd, 0xdd, 0xdd));
        p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRect(QRectF(10.5, 8, 2.5, 1.5));
        break;
    }
}

QIcon drawn(const BuiltIn& look) {
    QIcon icon;
    for (int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        // At 32 pixels the factor is 2, so draw() fills the larger pixmap with the same
        // coordinates, and its lines are painted sharp, not enlarged from the small picture.
        p.scale(size / 16.0, size / 16.0);
        draw(p, look.shape, QColor::fromRgba(look.colour));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Grey and half transparent, whatever the style does for disabled icons.
QIcon dimmed(const QIcon& icon) {
    QIcon dimmed;
    for (int size : {16, 32}) {
        // A device pixel ratio of 1.0 asks for real pixels, so a high-density screen does not
        // double the size.
        QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        if (image.isNull())
            continue;
        // The loop needs 32-bit pixels whose colours are not premultiplied: only then can the
        // alpha be halved without touching the grey value. Opaque blue 0xff3a7bd5 has qGray 114
        // and alpha 255 / 2 = 127, so it becomes 0x7f727272.
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGray(line[x]);
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
            }
        }
        dimmed.addPixmap(QPixmap::fromImage(image));
    }
    return dimmed;
}

// An empty themeName means that the icon was drawn here and not taken from the theme.
struct Resolved {
    QIcon icon;
    QString themeName;
};

// Filled lazily and again after the theme changed.
struct BuiltInCache {
    QString theme;
    std::array<std::optional<Resolved>, launcher::kBuiltInImages> images;
};

// A changed theme name empties the whole cache, so a reference from resolve() is good only until
// the next call after such a change. The public functions return copies for that reason.
BuiltInCache& cache() {
    static BuiltInCache cache;
    if (cache.theme != QIcon::themeName()) {
        cache.theme = QIcon::themeName();
        cache.images = {};
    }
    return cache;
}

// The index must already be in range; builtInIcon() and builtInIconThemeName() check it.
const Resolved& resolve(int index) {
    BuiltInCache& cached = cache();
    auto& slot = cached.images[static_cast<std::size_t>(index)];
    if (slot)
        return *slot;
    if (isDimmed(index)) {
        // Index 9 is made from 5, and 7 to 10 map to 3 to 6, none of which is dimmed, so the
        // recursion goes one level deep. It fills another slot of a fixed array, and the reference
        // to this slot stays valid.
        const Resolved& source = resolve(index - 4);
        slot = Resolved{dimmed(source.icon), source.themeName};
        return *slot;
    }
    const BuiltIn& look = builtIns()[static_cast<std::size_t>(index)];
    for (const char* name : look.names) {
        if (!name)
            break;
        const QString themeName = QString::fromLatin1(name);
        // The check comes first because fromTheme() gives a null icon for an unknown name, which
        // would be cached in place of the next name or the drawn picture.
        if (QIcon::hasThemeIcon(themeName)) {
            slot = Resolved{QIcon::fromTheme(themeName), themeName};
            return *slot;
        }
    }
    slot = Resolved{drawn(look), QString()};
    return *slot;
}

} // namespace

// Acts only when no theme is set or just hicolor, the common fallback that themes build on.
// Whether the theme named here is installed is not checked; where its names do not resolve,
// resolve() paints the pictures.
void ensureIconTheme() {
    const QString theme = QIcon::themeName();
    if (!theme.isEmpty() && theme != QLatin1String("hicolor"))
        return;
    const QString shared = QStringLiteral("/usr/share/icons");
    QStringList paths = QIcon::themeSearchPaths();
    if (!paths.contains(shared)) {
        paths << shared;
        QIcon::setThemeSearchPaths(paths);
    }
    QIcon::setThemeName(QStringLiteral("Adwaita"));
}

QIcon builtInIcon(int index) {
    if (index < 0 || index >= launcher::kBuiltInImages)
        return {};
    return resolve(index).icon;
}

QString builtInIconThemeName(int index) {
    if (index < 0 || index >= launcher::kBuiltInImages)
        return {};
    return resolve(index).themeName;
}

// Without jobs, iconIfReady() does its look-ups at once through icon(), and warmUp() does nothing.
QtIconProvider::QtIconProvider(platform::Jobs* jobs) : m_jobs(jobs) {}

QtIconProvider::~QtIconProvider() = default;

std::optional<int> QtIconProvider::associatedIcon(const std::string& existingFilePath) {
    // Every type has at least the built-in fallback, so every existing file gets an icon.
    const int id = static_cast<int>(m_files.size());
    // The id is the position the file is about to take, so the size is read before the push: the
    // first file gets 0, the second 1. A path added twice gets two ids but shares one cached icon,
    // since the caches go by path.
    m_files.push_back(QString::fromLocal8Bit(existingFilePath.data(),
                                             static_cast<qsizetype>(existingFilePath.size())));
    return id;
}

// Returns a reference to the member, which the next theme change replaces; code that runs later
// must hold its own copy of the pointer, as request() does.
const std::shared_ptr<const IconThemeFiles>& QtIconProvider::themeFiles() const {
    IconTheme now = currentIconTheme();
    if (!m_theme || m_theme->theme() != now) {
        m_theme = std::make_shared<const IconThemeFiles>(std::move(now));
        m_byFile.clear();
        m_byPicture.clear();
        // Jobs still running for the old theme keep it alive through their own pointer. Forgetting
        // them here lets the same files be requested again for the new theme.
        m_pending.clear();
    }
    return m_theme;
}

QIcon QtIconProvider::made(const FileIcon& found) const {
    // This fallback depends only on whether the file is a folder, and resolve() already keeps it,
    // so it needs no place in m_byPicture.
    if (!found.found())
        return builtInIcon(found.folder ? launcher::kImageFolder : launcher::kImageNone);
    // Files of one type have the same source, so a hundred text files share one QIcon and its
    // pixmaps.
    if (const auto known = m_byPicture.constFind(found.source); known != m_byPicture.constEnd())
        return *known;
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(found.small));
    if (!found.large.isNull())
        icon.addPixmap(QPixmap::fromImage(found.large));
    m_byPicture.insert(found.source, icon);
    return icon;
}

// Needs a non-null m_jobs and a call to themeFiles() just before. If the theme change were noticed
// only in here, m_pending would be emptied after the file was added, and finished would then drop
// the result.
void QtIconProvider::request(const QString& file) const {
    if (m_pending.contains(file))
        return;
    m_pending.insert(file);
    std::shared_ptr<const IconThemeFiles> theme = themeFiles();
    const std::weak_ptr<const bool> life = m_owner.life();
    // The work captures no this, only the path and pointers of its own, so it does not touch the
    // provider from another thread.
    auto work = [file, theme, types = m_mimeTypes](platform::JobContext&) {
        return lookUpFileIcon(file, *theme, *types);
    };
    auto finished = [this, life, file, theme](const FileIcon& found) {
        // A theme changed meanwhile asks again with the new one.
        if (life.expired() || theme != themeFiles() || !m_pending.remove(file))
            return;
        // Stored before the signal, so a slot that calls iconIfReady() again finds the icon.
        m_byFile.insert(file, made(found));
        emit iconsArrived();
    };
    m_owner.adopt(m_jobs->run<FileIcon>(std::move(work), std::move(finished)));
}

std::optional<QIcon> QtIconProvider::iconIfReady(int id) const {
    // An unknown id gets a null icon, which is a final answer; nullopt would have the caller wait
    // for a signal that does not come.
    if (id < 0 || id >= static_cast<int>(m_files.size()))
        return QIcon();
    const QString& file = m_files[static_cast<std::size_t>(id)];
    // Called for its effect: icons of an older theme must be gone before the cache is read, and
    // request() depends on it too.
    themeFiles();
    if (const auto known = m_byFile.constFind(file); known != m_byFile.constEnd())
        return *known;
    if (m_jobs == nullptr)
        return icon(id);
    request(file);
    return std::nullopt;
}

// Queues the files that have no icon yet; request() skips those already under way, so repeated
// calls add no jobs. iconsArrived() comes once per finished file, not once for the whole batch.
void QtIconProvider::warmUp() const {
    if (m_jobs == nullptr)
        return;
    themeFiles();
    for (const QString& file : m_files)
        if (!m_byFile.contains(file))
            request(file);
}

QIcon QtIconProvider::icon(int id) const {
    if (id < 0 || id >= static_cast<int>(m_files.size()))
        return {};
    const QString& file = m_files[static_cast<std::size_t>(id)];
    const std::shared_ptr<const IconThemeFiles>& theme = themeFiles();
    if (const auto known = m_byFile.constFind(file); known != m_byFile.constEnd())
        return *known;
    // Reads the disk on the calling thread. The theme reference is still good here, because made()
    // does not call themeFiles().
    QIcon icon = made(lookUpFileIcon(file, *theme, *m_mimeTypes));
    m_byFile.insert(file, icon);
    // A look-up of the same file still running has nothing left to add.
    m_pending.remove(file);
    return icon;
}

namespace {

// Folds a null entry and an Empty one into nullptr, which leaves the caller a single case to test.
const launcher::ImageEntry* entryOf(const launcher::ImageList& list, int index) {
    const launcher::ImageEntry* entry = list.at(index);
    return entry != nullptr && entry->source != launcher::ImageEntry::Source::Empty ? entry
                                                                                    : nullptr;
}

} // namespace

QIcon iconForIndex(const launcher::ImageList& list, int index, const QtIconProvider& provider) {
    const launcher::ImageEntry* entry = entryOf(list, index);
    if (!entry)
        return {};
    // The meaning of id depends on the source: for BuiltIn it is a row of the built-in table,
    // otherwise a number given out by associatedIcon(). Such a number is a position in one
    // provider's own list, so the provider passed in must be the one that issued it.
    if (entry->source == launcher::ImageEntry::Source::BuiltIn)
        return builtInIcon(entry->id);
    return provider.icon(entry->id);
}

} // namespace varnimo::qtdesktop
