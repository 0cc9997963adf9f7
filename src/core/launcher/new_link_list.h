#pragma once

#include "core/model/link_kind.h"

#include <cstddef>
#include <string>
#include <vector>

namespace varnimo::launcher {

// A link captured from another window or dropped on the corner window, waiting to be put into
// a section.
struct NewLink {
    std::string name;
    std::string target;
    model::LinkKind kind = model::LinkKind::Undetermined;
    std::string caption; // the name as shortened when the link came
    bool checked = false;
    bool operator==(const NewLink&) const = default;
};

// The new links in the order they came; the "New links" submenu is built from them.
class NewLinkList {
public:
    const std::vector<NewLink>& links() const { return m_links; }
    std::vector<NewLink>& links() { return m_links; }
    std::size_t size() const { return m_links.size(); }
    bool empty() const { return m_links.empty(); }

private:
    std::vector<NewLink> m_links;
};

} // namespace varnimo::launcher
