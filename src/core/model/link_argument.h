#pragma once

#include "core/model/link_kind.h"

#include <string>

namespace varnimo::model {

// What a link becomes when it is handed to another program (a browser, xdg-open, a mail
// client): a qualified address (http://..., mailto:..., file://...) or an absolute path, never
// text that another program could take for one of its options.
struct LinkArgument {
    std::string argument; // what the other program gets; empty when refused
    std::string refusal;  // why the link is not run, naming it; empty when it may run

    bool refused() const { return !refusal.empty(); }
};

// The one place that turns a link of the given kind into an argument. Websites get "http://"
// before them when they have no scheme; e-mail addresses get "mailto:" unless they carry it;
// files and folders become absolute paths. A website or e-mail link that starts with "-", holds
// a line break or another control character, or (for an address with "//") names no host is
// refused.
LinkArgument linkArgument(LinkKind kind, const std::string& link);

// "mailto:", "https:" and the like at the start of a text; "localhost:8080" and "www.x.org:81"
// are hosts with ports.
bool hasScheme(std::string_view address);

} // namespace varnimo::model
