#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <functional>
#include <string>

namespace varnimo::gui {

// Watches a file and its folder, so that a program that writes a new file and renames it over
// the old one is seen as well as one that writes in place. A burst of changes is reported once,
// when it has been quiet for a moment.
class DatafileWatcher : public QObject {
    Q_OBJECT
public:
    explicit DatafileWatcher(std::function<void()> changed, QObject* parent = nullptr);

    // Watches `path` from now on; empty stops watching.
    void watch(const std::string& path);

    static constexpr int kQuietMilliseconds = 250;

private:
    void somethingChanged();
    // A file renamed over or deleted drops out of the watch: it is added again when it is back.
    void rewatchFile();

    QFileSystemWatcher m_watcher;
    QTimer m_quiet;
    QString m_file;
    QString m_folder;
    std::function<void()> m_changed;
};

} // namespace varnimo::gui
