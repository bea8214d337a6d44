#pragma once
// Trace events of the touch buttons, so a script can find and tap any button
// without knowing the layout: "button" each time a rectangle is built (pixels,
// origin bottom-left) and "click" on each click.
namespace game {

void traceButton(const char* screen, const char* name, float minX, float minY, float maxX, float maxY);

template <class B>
void traceButton(const char* screen, const char* name, const B& b) {
    traceButton(screen, name, b.minX, b.minY, b.maxX, b.maxY);
}

void traceClick(const char* screen, const char* name);

}  // namespace game
