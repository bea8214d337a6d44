#pragma once
// ball-tool command registry. A command file defines a function and registers it:
//   static balltool::Register reg("catalogue", "FILE  print the level catalogue as JSON", run);
#include <string>
#include <vector>

namespace balltool {

using CommandFn = int (*)(const std::vector<std::string>& args);

struct Register {
    Register(const char* name, const char* usage, CommandFn fn);
};

}  // namespace balltool
