/*
 * Turns button rectangles and clicks into trace events, testing first whether tracing is on so
 * that no event data is built when it is off.
 */
#include "screens/buttonTrace.hpp"

#include "platform/Trace.hpp"

namespace game {

void traceButton(const char* screen, const char* name, float minX, float minY, float maxX, float maxY) {
    if (!platform::Trace::enabled()) return;
    platform::Trace::event("button", {{"screen", screen}, {"name", name}, {"rect", {minX, minY, maxX, maxY}}});
}

void traceClick(const char* screen, const char* name) {
    if (!platform::Trace::enabled()) return;
    platform::Trace::event("click", {{"screen", screen}, {"name", name}});
}

}  // namespace game
