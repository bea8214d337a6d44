#pragma once
// URL escaping and opening a URL through the system. Window builds install an
// opener (the SDL one); headless runs and tests only record the URL.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Url {
public:
    /// Percent-escapes UTF-8 text: A-Z a-z 0-9 - _ . ~ stay, every other byte
    /// becomes %XX (upper-case hex), so a space is %20 and a line break %0A.
    static std::string escape(std::string_view text);

    /// Records the URL and hands it to the installed opener, if any.
    static void open(std::string_view url);
    using Opener = bool (*)(const char* url);
    static void setOpener(Opener opener);
    /// Every URL opened so far, oldest first.
    static const std::vector<std::string>& opened();
    static void clearOpened();
};

}  // namespace platform
