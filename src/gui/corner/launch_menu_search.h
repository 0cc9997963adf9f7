#pragma once

#include "core/launcher/launcher.h"
#include "core/launcher/menu_search.h"
#include "core/platform/jobs.h"
#include "desktop/qt/qt_icon_provider.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;
class QListWidget;
class QMenu;
class QWidgetAction;

namespace varnimo::gui {

// Type to search in the launch menu: a printable key pressed while its top level is open brings a
// search field to its top, with the matching links below it in place of the other entries. Up and
// Down choose, Enter runs the link as choosing it in the menu does, Esc clears the field and then
// closes the menu, Backspace on an empty field brings the plain menu back. Past the best 50 a
// last row offers every other match; a query that matches nothing says so.
class LaunchMenuSearch : public QObject {
    Q_OBJECT

public:
    LaunchMenuSearch(QMenu& menu, launcher::Launcher& launcher,
                     const qtdesktop::QtIconProvider* icons);
    ~LaunchMenuSearch() override;

    bool active() const { return m_active; }
    // The links of this opening are indexed: made as a job a little after the menu's first
    // paint, so that the first key finds them ready (for tests).
    bool indexReady() const { return m_index.has_value(); }
    // The shown results, best first (for tests).
    const std::vector<launcher::MenuSearchHit>& hits() const { return m_hits; }
    QLineEdit* field() const { return m_field; }
    QListWidget* results() const { return m_results; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start(const QString& text);
    // The menu's links as they are now.
    std::vector<launcher::MenuSearchEntry> menuEntries() const;
    // Collects the menu's links and has them indexed off the window's thread.
    void prepareIndex(std::uint64_t opening);
    void stop();
    void showResults(const QString& query);
    void runChosen();
    bool fieldKey(int key);
    // The row's picture; a file's own icon still being looked up shows as the page until
    // iconsArrived() sets it.
    QIcon pictureOf(int image, int row);
    void iconsArrived();

    QMenu& m_menu;
    launcher::Launcher& m_launcher;
    const qtdesktop::QtIconProvider* m_icons;
    QPointer<QWidgetAction> m_action;
    QLineEdit* m_field = nullptr;
    QListWidget* m_results = nullptr;
    // Made again at each opening, since the menu may have changed since the last one: as a
    // job a little after its first paint, or at the first key if that comes first.
    std::optional<launcher::MenuSearchIndex> m_index;
    std::uint64_t m_opening = 0;
    bool m_indexWanted = false; // until this opening's first paint
    platform::JobOwner m_jobs;
    std::vector<launcher::MenuSearchHit> m_hits;
    // How many results are shown: the best ones, until the row offering the rest is chosen.
    std::size_t m_limit = launcher::kMaxSearchResults;
    // Rows waiting for the provider, with its icon id.
    std::vector<std::pair<int, int>> m_waiting;
    bool m_active = false;
};

} // namespace varnimo::gui
