#include "scene/FrameProfile.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "scene/SceneSystem.h"

namespace {
std::string Demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}
}  // namespace

void FrameProfile::Add(const std::string& part, Clock::time_point since) {
    const double s = std::chrono::duration<double>(Clock::now() - since).count();
    for (auto& [name, total] : seconds)
        if (name == part) {
            total += s;
            return;
        }
    seconds.emplace_back(part, s);
}

void FrameProfile::Add(const char* seam, const SceneSystem& system, Clock::time_point since) {
    Add(std::string(seam) + ": " + Demangled(typeid(system)), since);
}
