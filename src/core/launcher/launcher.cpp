#include "core/launcher/launcher.h"

#include "core/capture/file_search.h"
#include "core/launcher/executed_actions.h"
#include "core/launcher/new_links.h"
#include "core/launcher/run_menu_item.h"
#include "core/model/link_services.h"
#include "core/platform/hot_keys.h"
#include "core/platform/volumes.h"
#include "core/storage/options.h"
#include "core/text/text_case.h"

#include <exception>

namespace varnimo::menu {

namespace opt = store::options;
namespace keys = platform::keys;

Launcher::Launcher(common::Services& services, LauncherView& view)
    : m_services(services), m_view(view), m_iconCache(services.programFolder) {}

Launcher::~Launcher() = default;

bool Launcher::CheckSingleInstance() {
    for (const platform::TopLevelWindow& w : m_services.windows.topLevelWindows()) {
        if (w.owner != 0)
            continue;
        // Titles are read into a 128-byte buffer, so only the first 127 bytes count.
        if (w.title.substr(0, 127) == ApplicationTitle) {
            m_services.dialogs.ShowError("Programm run !");
            return true;
        }
    }
    return false;
}

bool Launcher::FormCreate() {
    if (CheckSingleInstance())
        return false;
    m_view.createApplicationWindow();
    m_cornerCode = 0;

    m_ini = std::make_unique<store::IniFile>(m_services.programFolder / "Setting.ini");

    m_best.SetClock(&m_services.clock);
    m_best.SetFileName(m_services.programFolder / "bestlink.dbl");
    m_best.SetThreshold(static_cast<std::int16_t>(opt::Read(*m_ini, opt::BestLink)));
    if (std::filesystem::exists(m_best.fileName()))
        m_best.LoadEntries();

    m_addExecuted = opt::Read(*m_ini, opt::AddExecuted);
    m_mouseButton = static_cast<std::uint8_t>(opt::Read(*m_ini, opt::MouseButton));

    if (IconCache::Result r = BuildIconCache(m_iconCache, m_ilP, m_services.icons);
        r != IconCache::Result::Ok) {
        m_services.dialogs.ShowError(m_iconCache.failureText(r));
        return false;
    }

    m_services.hotKeys.registerHotKey(HotKeyRecent, keys::ModAlt, keys::VkQ); // failure is silent
    m_lastMenu.clear();
    return true;
}

bool Launcher::FormShow() {
    if (!QuickStartSettings())
        return false;
    LoadExecutedActions(m_pm, *m_ini, opt::Read(*m_ini, opt::LengthExAcItems));
    // Loaded entries show their icons from the first pop-up on, as run ones do.
    IconSources sources = iconSources();
    for (std::size_t i = 0; i < m_pm.executedCount(); ++i)
        if (TMenuItemKem& item = m_pm.items()[i]; item.ImageIndex == -1)
            SetItemIcon(item, item.Str, sources);
    LoadNewLinks(m_pm, *m_ini, newLinksLength());
    return true;
}

int Launcher::newLinksLength() const {
    if (m_settings != nullptr)
        return m_settings->itemCaptionLength();
    return opt::Read(*m_ini, opt::LengthItems.withDefault(100));
}

bool Launcher::QuickStartSettings() {
    try {
        const bool keep = opt::Read(*m_ini, opt::QuickStart);
        if (keep)
            m_view.createSettingsWindow();
        else
            m_view.createStartupSettings();
        m_view.runSettingsShowHandlerHidden();
        if (m_settings != nullptr)
            m_settings->BuildLaunchMenu(m_pm);
        m_view.destroySplashWindow();
        if (!keep)
            m_view.destroySettingsWindow();
        return true;
    } catch (const std::exception&) {
        m_services.dialogs.ShowError("ERROR! The program has detected an  error and  will close!");
        m_view.closeCornerWindow();
        return false;
    }
}

void Launcher::Setting1Click() {
    try {
        if (m_settings != nullptr) {
            m_view.showSettingsWindow(false);
            return;
        }
        m_view.createSettingsWindow();
        m_view.showSettingsWindow(true);
        if (m_settings != nullptr)
            m_settings->BuildLaunchMenu(m_pm);
    } catch (const std::exception&) {
        m_services.dialogs.ShowError("ERROR! Program will close!");
        m_view.closeCornerWindow();
    }
}

void Launcher::Exit1Click() {
    m_view.closeCornerWindow();
}

void Launcher::SaveOnClose() {
    SaveExecutedActions(m_pm, *m_ini);
    m_best.SaveEntries();
}

void Launcher::FormCloseQuery() {
    SaveOnClose();
    if (m_settings != nullptr)
        m_view.destroySettingsWindow(); // its close handler stores placement and section
}

void Launcher::FormDestroy() {
    m_services.hotKeys.unregisterHotKey(HotKeyMenu);
    m_services.hotKeys.unregisterHotKey(HotKeyRecent);
    m_lastMenu.clear();
}

bool Launcher::SetMenuHotKey(bool enabled, int selection) {
    if (!enabled) {
        m_services.hotKeys.unregisterHotKey(HotKeyMenu);
        return true;
    }
    switch (selection) {
    case 1:
        return m_services.hotKeys.registerHotKey(HotKeyMenu, keys::ModShift, keys::VkF9);
    case 2:
        return m_services.hotKeys.registerHotKey(HotKeyMenu, 0, keys::VkF9);
    default:
        return m_services.hotKeys.registerHotKey(HotKeyMenu, keys::ModControl, keys::VkTab);
    }
}

void Launcher::OptionsSaved() {
    m_mouseButton = static_cast<std::uint8_t>(opt::Read(*m_ini, opt::MouseButton));
    HandleDisplayChange();
}

void Launcher::HandleDisplayChange() {
    if (!cornerPicturePath().empty())
        m_cornerCode = 0; // the picture is reloaded in its stored orientation
    m_view.sizePosition();
}

std::string Launcher::cornerPicturePath() {
    if (!m_ini)
        return {};
    const std::string picture = common::Trim(opt::Read(*m_ini, opt::ImagePath));
    std::error_code ec;
    return !picture.empty() && std::filesystem::is_regular_file(picture, ec) ? picture
                                                                             : std::string();
}

IconSources Launcher::iconSources() {
    return IconSources{m_ilP, m_services.icons, platform::MountedVolumes()};
}

TMenuItemKem* Launcher::itemAt(MenuRoot root, const std::vector<std::size_t>& path) {
    std::vector<TMenuItemKem>* level =
        root == MenuRoot::Launch ? &m_pm.items() : &m_lastMenu.items();
    TMenuItemKem* item = nullptr;
    for (std::size_t index : path) {
        if (index >= level->size())
            return nullptr;
        item = &(*level)[index];
        level = &item->Items;
    }
    return item;
}

void Launcher::RunMenuItem(MenuRoot root, const std::vector<std::size_t>& path) {
    TMenuItemKem* item = itemAt(root, path);
    TMenuItemKem* parent =
        path.size() >= 2 ? itemAt(root, std::vector<std::size_t>(path.begin(), path.end() - 1))
                         : nullptr;
    if (item == nullptr || item->Click != ClickKind::RunMenuItem)
        return;
    // The recent sections copy the parent as it is just before the launch menu changes.
    std::optional<TMenuItemKem> parentCopy;
    const std::optional<std::size_t> parentInRecent = root == MenuRoot::Recent && path.size() == 2
                                                          ? std::optional<std::size_t>(path[0])
                                                          : std::nullopt;
    const int executedLength = opt::Read(*m_ini, opt::LengthExAcItems);

    if (ExecuteByKind(m_services, *item)) {
        if (item->ImageIndex == ImageNone) {
            IconSources sources = iconSources();
            SetItemIcon(*item, item->Str, sources);
        }
        if (parent != nullptr)
            parentCopy = *parent;
        m_best.RegisterUse({item->CaptionStr, item->Str});
        if (m_addExecuted)
            AddExecutedAction(m_pm, *item, m_rememberCount, executedLength);
        if (parentCopy)
            m_lastMenu.AddRecentSection(*parentCopy, parentInRecent);
        return;
    }
    if (item->Tag != common::LinkKind::File || std::filesystem::exists(item->Str))
        return;

    const std::string path0 = item->Str;
    if (!m_services.dialogs.AskOkCancel(common::BoxKind::Confirmation,
                                        "File not exists " + path0 + ". Search?"))
        return;
    std::vector<std::string> found = capture::SearchAllDrives(m_services, path0);
    if (found.empty()) {
        m_services.dialogs.ShowError("Not found (" + std::string(common::FileNamePart(path0)) +
                                     ").");
        return;
    }
    common::TComboBoxResult choice;
    choice.Items = found;
    choice.ItemIndex = 0;
    if (!m_services.dialogs.ChooseFromList("Search result",
                                           "Total " + std::to_string(found.size()) + ", select...",
                                           choice, common::ComboStyle::DropDownList) ||
        choice.Text.empty())
        return;
    // The new target lives only in this menu entry; the datafile keeps the old one.
    {
        IconSources sources = iconSources();
        SetItemIcon(*item, choice.Text, sources);
    }
    item->Str = choice.Text;
    item->CaptionStr = choice.Text;
    item->Caption =
        common::ShortenCaption(choice.Text,
                               static_cast<std::uint16_t>(std::max(
                                   0, opt::Read(*m_ini, opt::LengthItems.withDefault(100)))),
                               common::LinkKind::File);
    if (parent != nullptr) // the copy carries the new target
        parentCopy = *parent;
    const TMenuItemKem chosen = *item;
    if (m_addExecuted)
        AddExecutedAction(m_pm, *item, m_rememberCount, executedLength);
    common::RunFile(m_services, chosen.Str, true);
    if (parentCopy)
        m_lastMenu.AddRecentSection(*parentCopy, parentInRecent);
}

void Launcher::HandleHotKey(int id) {
    if (id == HotKeyMenu)
        m_view.popupAtCorner(false);
    else if (id == HotKeyRecent)
        m_view.popupAtCorner(true);
}

} // namespace varnimo::menu
