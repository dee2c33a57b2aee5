#include "tools/RenderedChecks.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace quorvel::tools {

namespace {

constexpr auto kModuleName = "quorvel-checks.so";

// Beside the program (the build tree, a user's install), else in the library folder of an
// install below a prefix.
std::vector<std::filesystem::path> ModulePlaces() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::path(".") : program.parent_path();
    return {folder / kModuleName, folder / QUORVEL_CHECKS_FROM_PROGRAM / kModuleName};
}

Outcome<const RenderedChecks*> Load() {
    std::string why;
    for (const std::filesystem::path& place : ModulePlaces()) {
        if (!std::filesystem::exists(place)) {
            continue;
        }
        // Kept for the rest of the run: the checks' libraries stay loaded until it ends.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            why = dlerror();
            continue;
        }
        using Entry = const RenderedChecks* (*)();
        if (auto entry = reinterpret_cast<Entry>(dlsym(module, "QuorvelRenderedChecks"))) {
            return entry();
        }
        why = place.string() + " has no checks";
    }
    return Failure("the checks that render written files could not be loaded: " +
                   (why.empty() ? std::string(kModuleName) + " is not installed" : why));
}

}  // namespace

Outcome<const RenderedChecks*> LoadRenderedChecks() {
    static const Outcome<const RenderedChecks*> loaded = Load();
    return loaded;
}

}  // namespace quorvel::tools
