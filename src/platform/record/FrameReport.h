// A frame that differs, as a check reports it: the recorded and the replayed screen as text side
// by side, the rows that differ marked, and the first cell that differs described.
#pragma once
#include <string>

#include "console/Catalogue.h"
#include "platform/record/Frame.h"

namespace record {

std::string SideBySide(const Frame& recorded, const Frame& replayed,
                       catalogue::Language language = nullptr);

}  // namespace record
