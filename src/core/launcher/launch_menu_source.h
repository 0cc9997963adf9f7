#pragma once

#include "core/launcher/launch_menu.h"

namespace varnimo::launcher {

// The settings window's logic, as the launcher sees it while one exists: the sections the
// launch menu is built from, the caption length the user chose, and the datafile they came from.
class LaunchMenuSource {
public:
    virtual ~LaunchMenuSource() = default;
    // Builds everything under "GO..." from the current sections.
    virtual void buildLaunchMenu(LaunchMenu& launchMenu) = 0;
    // The caption length of the launch menu's items, from the options view.
    virtual int itemCaptionLength() const = 0;
    // The datafile changed on disk: read it again unless the user holds unsaved changes.
    virtual void datafileChangedOnDisk() = 0;
    // The program ends: unsaved edits are kept in a copy, without a question.
    virtual void keepUnsavedChanges() = 0;
};

} // namespace varnimo::launcher
