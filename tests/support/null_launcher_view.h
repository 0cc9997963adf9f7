#pragma once

#include "core/launcher/launcher.h"

#include <optional>
#include <vector>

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
    // The add-link dialog: recorded, then closed, or answered with the link as offered or as
    // `editedTo` says.
    std::optional<capture::CapturedLink>
    editCapturedLink(model::LinkKind kind, const capture::CapturedLink& link) override {
        edits.push_back({kind, link});
        if (!editAccepts)
            return std::nullopt;
        return editedTo.value_or(link);
    }
    struct Edit {
        model::LinkKind kind;
        capture::CapturedLink offered;
    };
    int placed = 0;
    int confirmations = 0;
    std::vector<Edit> edits;
    bool editAccepts = true;
    std::optional<capture::CapturedLink> editedTo;
};

} // namespace varnimo::fakes
