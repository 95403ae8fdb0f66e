/*
 * Works out the default folders from the running binary and the environment, creating nothing on
 * disk.
 */
#include "app/folders.h"

#include <cstdlib>
#include <system_error>

namespace lovelines::app {
namespace fs = std::filesystem;

fs::path binaryFolder() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the current folder stands in for the binary's.
    return ec ? fs::current_path(ec) : self.parent_path();
}

std::optional<fs::path> findDataFolder(std::string& looked) {
    fs::path bin = binaryFolder();
    looked.clear();
    for (const fs::path& candidate : {bin / ".." / "assets", bin / ".." / "share" / "lovelines"}) {
        // Resolves `..` in the text alone, so /opt/game/bin/../assets is tested and reported as
        // /opt/game/assets.
        fs::path folder = candidate.lexically_normal();
        looked += (looked.empty() ? "" : ", ") + folder.string();
        std::error_code ec;
        if (fs::is_directory(folder, ec)) return folder;
    }
    return std::nullopt;
}

fs::path defaultSaveFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over like an empty one, as the XDG convention asks.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "lovelines";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "lovelines";
}

}  // namespace lovelines::app
