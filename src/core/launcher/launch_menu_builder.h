#pragma once

#include "core/launcher/best_links_table.h"
#include "core/launcher/icon_rules.h"
#include "core/launcher/launch_menu.h"
#include "core/model/sections.h"

#include <memory>
#include <string>
#include <vector>

namespace varnimo::launcher {

inline constexpr int kImageMarkLinks = 18;
inline constexpr int kImageNewLinks = 53;
inline constexpr int kImageBestLinks = 55;
inline constexpr std::size_t kMaxMarkLinks = 50;
inline constexpr std::size_t kMaxBestLinksIndex = 50;

// What the build reads from the settings window.
struct LaunchMenuSettings {
    int itemLength = 50;     // captions of section items, "Mark links", "New links", "Best links"
    int executedLength = 30; // captions of the executed actions
    bool notSorted = false;  // sections in page order instead of type groups
    std::string mark;        // the mark text; empty: marks are not looked at
    int markInsert = 0;
    int bestThreshold = 50;
    bool settingsOnScreen = false;
};

// The sections' submenus as a build made them, for the next build to take again those of
// the sections that did not change (the same links, caption length and mark) instead of
// making them anew. A link's kind is looked at on disk when its section's submenu is made.
struct SectionMenus {
    struct Made {
        model::Section section;
        LaunchMenuItem submenu;
    };
    // Shared, so a build takes an unchanged section's over without copying it.
    std::vector<std::shared_ptr<const Made>> made;
    int itemLength = 0;
    std::string mark;
    int markInsert = 0;
    // Copies made ahead by prepareSectionMenus, which the next build moves into place; each
    // with the entry of `made` it is a copy of.
    std::vector<LaunchMenuItem> ready;
    std::vector<const Made*> readyFrom;
    // What the last build took down from "GO...", for the caller to free where that costs the
    // window nothing.
    std::vector<LaunchMenuItem> retired;
};

// Makes the sections' submenus ahead of a build, while the window waits for something else
// (the datafile being written), so that the build only moves them into place.
void prepareSectionMenus(SectionMenus& sectionMenus, const model::SectionList& sections,
                         const LaunchMenuSettings& settings);

// Rebuilds everything under "GO..." from the sections and the new links, fills
// "Best links" and "Mark links", and re-shortens the executed actions.
// With icon sources and a clock, the image list is cut back to its cached images first.
// With `sectionMenus`, unchanged sections keep their submenus (and their ids) from the last
// build that was given them, which it then holds this build's.
void buildLaunchMenu(LaunchMenu& launchMenu, const model::SectionList& sections,
                     const LaunchMenuSettings& settings, BestLinksTable& best,
                     IconSources* icons = nullptr, const platform::Clock* clock = nullptr,
                     SectionMenus* sectionMenus = nullptr);

// Appends the type groups "Files", "Folder", "Websites", "E-Mail" that are present.
void addTypeGroups(LaunchMenuItem& go, const model::SectionTypeCaptions& types);
model::SectionTypeCaptions collectSectionTypes(const model::SectionList& sections);
// A special submenu of "GO..." ("New links", "Best links"); its icons are chosen when it opens.
LaunchMenuItem namedSubmenu(const char* name, MenuRole role, int image);
// The special submenus of "GO...", found by their role: a section may carry the same caption.
LaunchMenuItem* findNewLinksMenu(LaunchMenu& launchMenu);
LaunchMenuItem* findBestLinksMenu(LaunchMenu& launchMenu);
// Fills "Best links" with the entries at or above the threshold (at most 51).
void buildBestLinksMenu(LaunchMenu& launchMenu, const BestLinksTable& best, int captionLength);

} // namespace varnimo::launcher
