#pragma once

#include <chrono>
#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

namespace varnimo::platform {

// The two ways browsers keep the pages they showed.
enum class BrowserFamily {
    Chromium, // a profile folder's `History`
    Firefox,  // a profile folder's `places.sqlite`
};

// One page of a browser's history.
struct HistoryVisit {
    std::string url;
    std::string title;
    std::int64_t visitedMicros = 0; // since 1970
    bool operator==(const HistoryVisit&) const = default;
};

struct HistoryQuery {
    BrowserFamily family = BrowserFamily::Chromium;
    std::string className;           // the window's class: which browser's usual folders
    std::uint32_t processId = 0;     // the window's process: its own profile, when it names one
    std::vector<std::string> titles; // a visit titled like any of these
    // Nothing is read after this: a huge or locked-up file costs no more than the wait.
    std::chrono::steady_clock::time_point deadline;
};

// The history of the browser that shows a window, read without disturbing the running browser.
class BrowserHistory {
public:
    virtual ~BrowserHistory() = default;
    // The visits of the query's titles, the newest first; empty when no profile can be read in
    // time. Asked from a job's worker thread.
    virtual std::vector<HistoryVisit> visitsTitled(const HistoryQuery& query,
                                                   std::stop_token stop) = 0;
};

} // namespace varnimo::platform
