/*
 * Turns raw change notices about one file and its folder into a single delayed callback. Either
 * kind of notice puts the file back under watch if needed and restarts a timer, and the callback
 * runs once the timer has run out undisturbed. Switching to another path drops the old watches
 * along with any report still pending for them.
 */
#include "gui/corner/datafile_watcher.h"

#include <QFileInfo>

#include <utility>

namespace varnimo::gui {

DatafileWatcher::DatafileWatcher(std::function<void()> changed, QObject* parent)
    : QObject(parent), m_changed(std::move(changed)) {
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMilliseconds);
    connect(&m_quiet, &QTimer::timeout, this, [this] {
        rewatchFile();
        m_changed();
    });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DatafileWatcher::somethingChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &DatafileWatcher::somethingChanged);
}

void DatafileWatcher::watch(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (file == m_file)
        return;
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_quiet.stop();
    m_file = file;
    m_folder.clear();
    if (m_file.isEmpty())
        return;
    // The folder of the file a link points to is where a rename over it happens.
    const QFileInfo info(m_file);
    const QString target = info.isSymLink() ? info.symLinkTarget() : m_file;
    m_folder = QFileInfo(target).absolutePath();
    m_watcher.addPath(m_folder);
    rewatchFile();
}

void DatafileWatcher::somethingChanged() {
    rewatchFile();
    // Starting a running timer begins its wait anew: notices at 0, 100 and 200 ms give one
    // callback at about 450 ms.
    m_quiet.start();
}

void DatafileWatcher::rewatchFile() {
    if (m_file.isEmpty() || m_watcher.files().contains(m_file) || !QFileInfo::exists(m_file))
        return;
    m_watcher.addPath(m_file);
}

} // namespace varnimo::gui
