/*
 * Works out the user's folder for the program's state and makes it on disk. stateFolder() only
 * computes a path, empty when no absolute base is found; createStateFolder() makes the missing
 * levels and returns the failure as text, empty on success.
 */
#include "files/state_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace quorvane {
namespace {

// A relative value counts as unset, so the result does not depend on the current folder.
std::filesystem::path absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path homeFolder() {
    std::filesystem::path home = absoluteVariable("HOME");
    if (!home.empty()) return home;
    // A service started without HOME still has a home in the password database.
    std::vector<char> buffer(16 * 1024);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with found null, so both are checked.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        std::filesystem::path fromDatabase(found->pw_dir);
        if (fromDatabase.is_absolute()) return fromDatabase;
    }
    return {};
}

}  // namespace

std::filesystem::path stateFolder() {
    std::filesystem::path base = absoluteVariable("XDG_STATE_HOME");
    if (base.empty()) {
        const std::filesystem::path home = homeFolder();
        if (home.empty()) return {};
        base = home / ".local" / "state";
    }
    return base / "quorvane";
}

std::string createStateFolder(const std::filesystem::path& folder) {
    std::filesystem::path path;
    // For /home/a this tries /, /home, then /home/a; levels already there give EEXIST.
    for (const std::filesystem::path& part : folder) {
        path /= part;
        if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) continue;
        return path.string() + ": " + std::strerror(errno);
    }
    // EEXIST also comes for a plain file, hence this check; an empty path fails here too.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return folder.string() + ": " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return folder.string() + ": " + std::strerror(ENOTDIR);
    return {};
}

}  // namespace quorvane
