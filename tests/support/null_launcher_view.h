#pragma once

#include "core/launcher/launcher.h"

namespace varnimo::fakes {

// A corner window with no widgets: the launcher's logic runs, nothing is shown.
class NullLauncherView : public launcher::LauncherView {
public:
    void createApplicationWindow() override {}
    void createSettingsWindow() override {}
    void runSettingsShowHandlerHidden() override {}
    void showSettingsWindow(bool) override {}
    void destroySettingsWindow() override {}
    void destroySplashWindow() override {}
    void popupAtCorner(bool) override {}
    void placeInCorner() override { ++placed; }
    void closeCornerWindow() override {}
    void showConfirmationMark() override { ++confirmations; }
    int placed = 0;
    int confirmations = 0;
};

} // namespace varnimo::fakes
