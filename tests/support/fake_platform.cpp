/*
 * Logs shell requests with one configurable result, keeps hot key bindings in a map and feeds
 * simulated presses to the stored handler, and counts message pumps.
 */
#include "support/fake_platform.h"

namespace varnimo::fakes {

platform::ShellResult RecordingShell::openPath(const std::string& path) {
    calls.push_back({"openPath", path, {}});
    return result;
}

platform::ShellResult RecordingShell::openUrl(const std::string& url) {
    calls.push_back({"openUrl", url, {}});
    return result;
}

platform::ShellResult RecordingShell::startProgram(const std::string& program,
                                                   const std::vector<std::string>& args) {
    calls.push_back({"startProgram", program, args});
    return result;
}

bool FakeHotKeys::registerHotKey(int id, unsigned modifiers, unsigned virtualKey) {
    // The old binding goes first, so a refused new combination leaves the id with no binding.
    registered.erase(id);
    if (refused.count({modifiers, virtualKey}) != 0)
        return false;
    registered[id] = {modifiers, virtualKey};
    return true;
}

bool FakeHotKeys::unregisterHotKey(int id) {
    return registered.erase(id) != 0;
}

void FakeHotKeys::press(unsigned modifiers, unsigned virtualKey) {
    // Bindings may repeat across ids, so one press calls the handler for each match, in ascending
    // id order.
    for (const auto& [id, binding] : registered) {
        if (binding == Binding{modifiers, virtualKey} && m_handler)
            m_handler(id);
    }
}

void ScriptedPump::processEvents() {
    ++count;
    if (hook)
        hook();
}

} // namespace varnimo::fakes
