#include "platform/qt/ImmediateExit.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void ImmediateExit::exit(int code) {
    std::fflush(nullptr);
    // At once: no handler, no destructor and no further event runs.
    std::_Exit(code);
}

} // namespace platform
