// Where the files installed with the game (the help text) are looked for, so that an install
// under any prefix finds them and a build that was never installed finds the source tree's.
#pragma once
#include <string>
#include <vector>

struct DataPlaces {
  std::string program;      // the running program's real path; empty when unknown
  std::string fromProgram;  // the data folder relative to the program's folder
  std::string installed;    // the folder the build was configured to install into
  std::string buildTree;    // the build tree; empty in a build for packaging
  std::string sourceData;   // the source tree's data folder, for a program in buildTree
};

// The folders to look in, best first, each once: beside the program, the configured install
// folder, and the source tree only for a program that runs from its build tree, so an installed
// game never reads a source tree that happens to be left on the machine.
std::vector<std::string> DataFolders(const DataPlaces& places);
// The running program's real path (every symbolic link on the way resolved); empty when unknown.
std::string ProgramPath();
// The same for this program, as built and as it runs now.
std::vector<std::string> DataFolders();
