// Where a recording may go, looked at before the game starts: never in place of one of the
// game's own files, never into a pipe or a device, and over a file already there only when the
// player asks for it.
#pragma once
#include <string>
#include <vector>

#include "console/Catalogue.h"

namespace record {

// Why path cannot take a recording, "" when it can. ownFiles: the game's own files, compared
// with path as files (the same one under another name or through a link is refused too);
// overwrite: a plain file already there may be written over. Said in that language (what the
// system says as it says it).
std::string RecordingRefusal(const std::string& path, bool overwrite,
                             const std::vector<std::string>& ownFiles,
                             catalogue::Language language);

}  // namespace record
