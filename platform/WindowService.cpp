/*
 * Holds the window service in one static slot; windows() builds the platform's own whenever the
 * slot is empty, on first use or after an empty install.
 */
#include "platform/WindowService.h"

namespace platform {

namespace {
std::shared_ptr<WindowService>& slot() {
    static std::shared_ptr<WindowService> service;
    return service;
}
} // namespace

WindowService& windows() {
    auto& s = slot();
    if (!s)
        s = makeWindowService();
    return *s;
}

void setWindowService(std::shared_ptr<WindowService> service) {
    slot() = std::move(service);
}

} // namespace platform
