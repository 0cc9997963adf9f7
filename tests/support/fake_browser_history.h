#pragma once

#include "core/platform/accessibility.h"
#include "core/platform/browser_history.h"

#include <algorithm>
#include <vector>

namespace varnimo::fakes {

// A browser history held in memory: answers the visits of the asked titles, as a database
// query would, in no particular order; records every query.
class FakeBrowserHistory : public platform::BrowserHistory {
public:
    std::vector<platform::HistoryVisit> visitsTitled(const platform::HistoryQuery& query,
                                                     std::stop_token) override {
        queries.push_back(query);
        std::vector<platform::HistoryVisit> out;
        for (const platform::HistoryVisit& visit : visits)
            if (std::find(query.titles.begin(), query.titles.end(), visit.title) !=
                query.titles.end())
                out.push_back(visit);
        return out;
    }

    std::vector<platform::HistoryVisit> visits;
    std::vector<platform::HistoryQuery> queries;
};

// Records what the program wanted of the desktop's accessibility switch.
class RecordingAccessibility : public platform::Accessibility {
public:
    void setWanted(bool on) override { wanted.push_back(on); }
    bool isOn() const override { return on; }
    std::vector<bool> wanted;
    bool on = true;
};

} // namespace varnimo::fakes
