#pragma once
// The `ball` command line: parses arguments into AppOptions. Kept apart from
// main() so the rules can be tested.
#include <string>
#include <vector>

#include "platform/App.hpp"

namespace platform {

struct CommandLineResult {
    enum class Action { Run, Help, Error };
    Action action = Action::Run;
    std::string error;  ///< one line naming the option and what is wrong (Error)
};

/// Parses the arguments after the program name. Options take their value as
/// the next argument or after '=' (--frames=120).
CommandLineResult parseCommandLine(const std::vector<std::string>& args, AppOptions& options);

/// The --help text.
std::string commandLineUsage();

/// Sets up the engine from parsed options: logs, flags, seed, clock, asset
/// folder, preference file, trace file and scripted input (installed as the
/// app's input hook). Returns 0, or the exit code after writing one error line
/// to `error` (2: an option's value cannot be used, such as an unreadable input
/// script or a malformed line in it).
int applyOptions(App& app, std::string& error);

}  // namespace platform
