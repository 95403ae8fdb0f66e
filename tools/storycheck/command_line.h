#pragma once
// storycheck's command line:
//   storycheck [--assets DIR] [--scripts DIR] [--lang NAME] [--chapter N] [--graph OUT]
//              [--branches]
// Without folders it checks the game's own data folder (<bin>/../assets, else the source tree's).
#include <ostream>
#include <string>
#include <vector>

namespace storycheck {

// The exit status: 0 without errors, 1 with errors in the scripts, 2 for a bad command line.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace storycheck
