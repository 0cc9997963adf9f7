#include "support/scripted_dialogs.h"

#include <algorithm>

namespace varnimo::fakes {

namespace {
class FakeWaitWindow : public platform::WaitWindow {
public:
    // The counter belongs to ScriptedDialogs, so it is back at its earlier value once the window
    // is destroyed.
    explicit FakeWaitWindow(int& open) : m_open(open) { ++m_open; }
    ~FakeWaitWindow() override { --m_open; }

private:
    int& m_open;
};
class FakeSearchProgress : public platform::SearchProgress {
public:
    explicit FakeSearchProgress(ScriptedDialogs& owner) : m_owner(owner) {}
    void setCaption(const std::string& caption) override {
        m_owner.progressCaptions.push_back(caption);
    }
    void setFolder(const std::string& folder) override {
        m_owner.progressFolders.push_back(folder);
    }
    bool stopRequested() override {
        // Zero means never stop. With 3, this turns true when the third folder is reported;
        // nothing here clears the list, so folders from an earlier search count too.
        return m_owner.stopAfterFolders != 0 &&
               m_owner.progressFolders.size() >= m_owner.stopAfterFolders;
    }

private:
    ScriptedDialogs& m_owner;
};

} // namespace

ScriptedDialogs::Answer ScriptedDialogs::next() {
    if (answers.empty()) {
        Answer cancelled;
        cancelled.confirmed = false;
        return cancelled;
    }
    Answer a = answers.front();
    answers.pop_front();
    return a;
}

void ScriptedDialogs::showError(const std::string& text) {
    shown.push_back({"ShowError", "", text});
}

void ScriptedDialogs::showErrorAt(const std::string& text, platform::Point) {
    shown.push_back({"ShowErrorAt", "", text});
}

void ScriptedDialogs::showNotice(const std::string& text) {
    shown.push_back({"ShowNotice", "", text});
}

std::optional<platform::TwoValues>
ScriptedDialogs::inputTwoValues(const platform::TwoValuesRequest& request) {
    Shown entry{"InputTwoValues", request.caption, request.firstLabel};
    entry.offered = request.secondValue;
    shown.push_back(entry);
    Answer a = next();
    if (!a.confirmed)
        return std::nullopt;
    if (a.asOffered)
        return platform::TwoValues{request.firstValue, request.secondValue};
    return platform::TwoValues{a.value1.substr(0, 500), a.value2.substr(0, 500)};
}

std::optional<std::uint16_t> ScriptedDialogs::inputNumber(const platform::NumberRequest& request) {
    shown.push_back({"InputNumber", request.caption, request.label});
    Answer a = next();
    if (!a.confirmed)
        return std::nullopt;
    return static_cast<std::uint16_t>(std::clamp(a.number, request.minimum, request.maximum));
}

std::optional<platform::ListAnswer>
ScriptedDialogs::chooseFromList(const platform::ListRequest& request) {
    Shown entry{"ChooseFromList", request.caption, request.label};
    entry.items = request.items;
    entry.selected = request.selected;
    shown.push_back(entry);
    Answer a = next();
    if (!a.confirmed)
        return std::nullopt;
    platform::ListAnswer answer;
    if (a.itemIndex >= 0)
        answer.index = static_cast<std::size_t>(a.itemIndex);
    if (a.itemIndex >= 0 && a.itemIndex < static_cast<int>(request.items.size()))
        answer.text = request.items[static_cast<std::size_t>(a.itemIndex)];
    else
        answer.text = a.value1;
    return answer;
}

std::unique_ptr<platform::WaitWindow> ScriptedDialogs::showWaitWindow(int,
                                                                      const std::string& text) {
    shown.push_back({"ShowWaitWindow", "", text});
    return std::make_unique<FakeWaitWindow>(openWaitWindows);
}

int ScriptedDialogs::askWithButtons(const platform::ButtonQuestion& question) {
    shown.push_back({"AskWithButtons", question.caption, question.text, question.buttons,
                     question.picture, question.pictureSize.width, question.pictureSize.height});
    Answer a = next();
    return a.confirmed ? a.button : platform::answers::kCancel;
}

std::optional<std::string> ScriptedDialogs::inputBox(const platform::TextRequest& request) {
    shown.push_back({"InputBox", request.caption, request.label});
    Answer a = next();
    if (!a.confirmed)
        return std::nullopt;
    return a.value1;
}

bool ScriptedDialogs::askOkCancel(platform::BoxKind kind, const std::string& text) {
    shown.push_back({kind == platform::BoxKind::Warning ? "Warning" : "Confirmation", "", text});
    return next().confirmed;
}

std::unique_ptr<platform::SearchProgress>
ScriptedDialogs::showSearchProgress(const std::string& caption) {
    shown.push_back({"SearchProgress", caption, ""});
    return std::make_unique<FakeSearchProgress>(*this);
}

std::vector<std::string> ScriptedDialogs::texts(std::string_view kind) const {
    std::vector<std::string> out;
    for (const auto& s : shown)
        if (s.kind == kind)
            out.push_back(s.text);
    return out;
}

// Texts from showErrorAt are logged under another kind and are not included.
std::vector<std::string> ScriptedDialogs::errors() const {
    return texts("ShowError");
}

} // namespace varnimo::fakes
