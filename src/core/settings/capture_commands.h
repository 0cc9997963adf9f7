#pragma once

#include "core/capture/window_capture.h"
#include "core/platform/jobs.h"
#include "core/platform/key_chord.h"

namespace varnimo::model {
struct Section;
}

namespace varnimo::settings {

// Which entries of the "Add link... " menu the current section's type offers.
struct AddLinkEntries {
    bool linkTextFile = false;
    bool explorers = false;
    bool searchAndAdd = false;
};
AddLinkEntries addLinkEntries(const model::Section* current);

class CommandTable;
class SettingsDocument;
struct SettingsContext;

// "Explorers...": the link of the front-most browser, file manager or document window behind
// the settings window, or with Shift held the link on the clipboard, becomes a link of the
// current section.
class CaptureCommands {
public:
    CaptureCommands(SettingsContext& context, SettingsDocument& document)
        : m_context(context), m_document(document) {}
    void registerCommands(CommandTable& commands);

    // With Shift held the path or address on the clipboard is the link.
    void captureToSection(platform::Modifiers held);

private:
    // The captured link joins the current section, asked about first as the options say.
    void addCaptured(capture::CapturedLink link);

    SettingsContext& m_context;
    SettingsDocument& m_document;
    platform::JobOwner m_jobs;
};

} // namespace varnimo::settings
