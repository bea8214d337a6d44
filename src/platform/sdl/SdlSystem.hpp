#pragma once
// System services through SDL for window builds: opening a URL (never through
// a shell) and the per-user preference folder.
namespace platform::sdl {

/// Installs the URL opener and the preference-folder provider.
void installSystemServices();

}  // namespace platform::sdl
