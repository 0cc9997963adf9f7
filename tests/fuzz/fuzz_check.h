#pragma once

#include <cstdlib>

namespace varnimo::fuzz {

// A broken promise of the code under test: the fuzzer keeps the input that caused it.
inline void check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace varnimo::fuzz
