#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/ReplayFile.h"

// Any text gives events and one problem per bad line, never a crash; every event read writes a
// line that reads back as the same event.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const std::vector<ReplayEvent> events = ReplayFile::Parse(text, problems);
    for (const ReplayEvent& e : events) {
        if (!ReplayFile::Writable(e)) std::abort();
        std::vector<std::string> again;
        const auto back = ReplayFile::Parse(ReplayFile::Line(e), again);
        if (!again.empty() || back.size() != 1) std::abort();
        const ReplayEvent& b = back[0];
        if (b.t != e.t || b.type != e.type || b.id != e.id || !(b.position == e.position) || b.key != e.key ||
            b.down != e.down)
            std::abort();
    }
    return 0;
}
