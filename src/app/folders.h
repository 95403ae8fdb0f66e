#pragma once
// Where the game's folders are when the command line does not say.
#include <filesystem>
#include <optional>
#include <string>

namespace lovelines::app {

// The folder of the running binary (from /proc/self/exe).
std::filesystem::path binaryFolder();

// The game's data folder beside the binary: <bin>/../assets in a build tree, else the installed
// <bin>/../share/lovelines. Nothing when neither exists; `looked` says where it looked.
std::optional<std::filesystem::path> findDataFolder(std::string& looked);

// $XDG_DATA_HOME/lovelines, else ~/.local/share/lovelines (made when missing by the caller).
std::filesystem::path defaultSaveFolder();

}  // namespace lovelines::app
