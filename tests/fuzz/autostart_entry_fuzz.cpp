#include "core/storage/xdg_system_options.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using varnimo::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Any entry text gives a program or nothing; any Exec value reads as well.
    varnimo::storage::autostartProgram(bytes);
    varnimo::storage::desktopExecProgram(bytes);
    // Whatever path is stored, its own Exec value names exactly that path again, also inside
    // a whole entry.
    if (bytes.find_first_of("\n\r") == std::string::npos && !bytes.empty()) {
        const std::string exec = varnimo::storage::desktopExecValue(bytes);
        const auto back = varnimo::storage::desktopExecProgram(exec);
        check(back && *back == bytes);
        const auto entry =
            varnimo::storage::autostartProgram("[Desktop Entry]\nExec=" + exec + "\n");
        check(entry && *entry == bytes);
    }
    return 0;
}
