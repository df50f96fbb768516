#pragma once
// Test files' encapsulated frames written again by pydicom as PS3.5 A.4
// allows them: each frame over one or more fragments, behind a Basic Offset
// Table, an empty one, or an empty one and an Extended Offset Table (PS3.3
// C.7.6.3); or one frame cut short, its fragments' lengths their own.
#include <string>
#include <utility>
#include <vector>

namespace QlmEncapsulated {

enum class Table { Basic, Empty, Extended };

// Writes each target of `files` (source, target): the frames of its source,
// `fragments` fragments each, behind `table`; frame `cut` (from 0, in the
// file's order) cut to half its codestream, when not -1.
void Write(const std::vector<std::pair<std::string, std::string>>& files, int fragments, Table table, int cut = -1);

}  // namespace QlmEncapsulated
