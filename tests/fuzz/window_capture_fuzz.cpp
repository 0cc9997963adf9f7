#include "core/capture/accessible_tree.h"
#include "core/capture/window_capture.h"
#include "core/model/names.h"
#include "core/text/web_text.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace varnimo;
using varnimo::fuzz::check;

// Titles and addresses of other programs' windows, and their recently-used lists, are outside
// input: whatever they hold, reading them keeps its promises.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // The title only ever loses an end.
    for (const capture::KnownWindowClass& known : capture::knownWindowClasses()) {
        const std::string title = capture::titleWithoutProgram(bytes, known.programNames);
        check(bytes.starts_with(title));
    }
    platform::TopLevelWindow window;
    window.className = bytes;
    window.title = bytes;
    if (const capture::KnownWindowClass* kind = capture::knownKindOf(window))
        check(!kind->className.empty());

    // A path from a file URL is never longer than the URL; anything else comes back unchanged.
    const std::string path = text::fileUrlToPath(bytes);
    check(path.size() <= bytes.size());
    if (!bytes.starts_with("file:///"))
        check(path == bytes);

    // Only a listed file of that name is ever given.
    const std::string found = capture::newestRecentFile(bytes, "a.txt");
    check(found.empty() || model::fileNamePart(found) == "a.txt");

    // The file names a document's title holds are pieces of it, and no path.
    for (const std::string& name : capture::fileNamesInTitle(bytes))
        check(!name.empty() && name.find('/') == std::string::npos &&
              bytes.find(name) != std::string::npos);
    return 0;
}
