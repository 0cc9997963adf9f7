#pragma once

#include "core/launcher/image_list.h"
#include "core/platform/icon_provider.h"
#include "core/platform/jobs.h"
#include "desktop/qt/icon_lookup.h"

#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QObject>
#include <QSet>
#include <QString>
#include <cstddef>
#include <memory>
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

// File-type icons from the shared MIME database and the icon theme, one per file handed out.
// Handing out an icon only notes the file: the start asks for 41 sample files, and loading the
// type database and the icon theme then would delay every start. With jobs the look-up (the
// file's type, the theme's files, the picture read and scaled) runs off the GUI thread, which
// only turns the finished picture into an icon; without, it runs where it is asked for.
// Pictures are kept by file and theme, so a file asked for again costs nothing.
class QtIconProvider : public QObject, public platform::IconProvider {
    Q_OBJECT

public:
    explicit QtIconProvider(platform::Jobs* jobs = nullptr);
    ~QtIconProvider() override;
    QtIconProvider(const QtIconProvider&) = delete;
    QtIconProvider& operator=(const QtIconProvider&) = delete;

    std::optional<int> associatedIcon(const std::string& existingFilePath) override;
    // The icon, looked up here and now when it is not there yet; an empty icon for an id this
    // provider did not hand out.
    QIcon icon(int id) const;
    // The icon when it is there; else starts its look-up (iconsArrived() follows) and gives
    // nothing. An empty icon for an id this provider did not hand out.
    std::optional<QIcon> iconIfReady(int id) const;
    // Starts the look-ups of every icon handed out so far, so the first menu opens without
    // waiting for one.
    void warmUp() const;
    // Look-ups not finished yet.
    std::size_t pending() const { return m_pending.size(); }

signals:
    // Icons that iconIfReady() had to start are there now.
    void iconsArrived() const;

private:
    struct Theme;
    // The theme's files for the theme the application uses now; a new theme drops every kept
    // picture.
    const std::shared_ptr<const IconThemeFiles>& themeFiles() const;
    void request(const QString& file) const;
    QIcon made(const FileIcon& found) const;

    platform::Jobs* m_jobs;
    mutable platform::JobOwner m_owner;
    // Shared with the jobs; the database is safe on any thread.
    std::shared_ptr<const QMimeDatabase> m_mimeTypes = std::make_shared<QMimeDatabase>();
    mutable std::shared_ptr<const IconThemeFiles> m_theme;
    std::vector<QString> m_files; // by id
    mutable QHash<QString, QIcon> m_byFile;
    // By the picture's file: one icon for all files of a type.
    mutable QHash<QString, QIcon> m_byPicture;
    mutable QSet<QString> m_pending;
};

// The picture of an image list entry; an empty icon for -1 (not chosen yet), -2 (no icon), an
// index beyond the list and an empty slot.
QIcon iconForIndex(const launcher::ImageList& list, int index, const QtIconProvider& provider);

} // namespace varnimo::qtdesktop
