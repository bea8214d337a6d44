// ball-tool: command-line utilities on the game's own code.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Commands.hpp"
#include "platform/Resources.hpp"

namespace balltool {
namespace {
struct Entry {
    const char* usage;
    CommandFn fn;
};
// The map is a static inside the function, so it exists as soon as the first Register constructor
// asks for it. Those constructors run before main, in no fixed order between source files.
std::map<std::string, Entry>& registry() {
    static std::map<std::string, Entry> r;
    return r;
}
}  // namespace

// Registering a name a second time replaces the earlier entry.
Register::Register(const char* name, const char* usage, CommandFn fn) { registry()[name] = {usage, fn}; }

}  // namespace balltool

int main(int argc, char** argv) {
    auto& reg = balltool::registry();
    if (argc < 2 || reg.find(argv[1]) == reg.end()) {
        std::fprintf(stderr, "usage: ball-tool COMMAND ...\ncommands:\n");
        for (auto& [name, e] : reg) std::fprintf(stderr, "  %s %s\n", name.c_str(), e.usage);
        return 2;
    }
    // Comes before the command runs, since commands look up files through Resources.
    platform::Resources::locateAssetDir(argv[0]);
    std::vector<std::string> args(argv + 2, argv + argc);
    return reg[argv[1]].fn(args);
}
