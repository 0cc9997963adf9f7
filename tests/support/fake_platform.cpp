#include "support/fake_platform.h"

#include <algorithm>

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

platform::GrabResult FakeHotKeys::registerShortcut(const std::string& name,
                                                   const platform::KeyChord& chord) {
    registered.erase(name);
    if (std::find(refused.begin(), refused.end(), chord) != refused.end())
        return {false, "another program holds " + platform::toText(chord)};
    registered[name] = chord;
    return {true, {}};
}

bool FakeHotKeys::unregisterShortcut(const std::string& name) {
    return registered.erase(name) != 0;
}

void FakeHotKeys::press(const platform::KeyChord& chord) {
    for (const auto& [name, bound] : registered) {
        if (bound == chord && m_handler)
            m_handler(name);
    }
}

std::shared_ptr<platform::Job> InlineJobs::start(std::function<void(platform::JobContext&)> work,
                                                 std::function<void()> finished) {
    ++count;
    if (elsewhere != nullptr)
        return elsewhere->start(std::move(work), std::move(finished));
    Held held{std::make_shared<platform::Job>(), std::move(work), std::move(finished)};
    std::shared_ptr<platform::Job> job = held.job;
    if (hold)
        m_held.push_back(std::move(held));
    else
        runOne(held);
    return job;
}

void InlineJobs::runHeld() {
    while (!m_held.empty()) {
        Held held = std::move(m_held.front());
        m_held.erase(m_held.begin());
        runOne(held);
    }
}

void InlineJobs::runOne(Held& held) {
    platform::JobContext context{held.job, [](const std::function<void()>& step) { step(); }};
    held.work(context);
    if (hook)
        hook();
    held.job->markFinished();
    held.finished();
}

} // namespace varnimo::fakes
