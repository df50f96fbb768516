#pragma once
// Project files of every 8000xx generation, written field by field in the
// order of each generation's layout with the byte builder of the report
// fixtures (ReportFixtures::Record), not with the project's record classes:
// the readers are checked against an independent writer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "project/CQlmProjectData.h"

namespace GenerationFixtures {

using Bytes = std::vector<uint8_t>;

// The generations, newest first.
inline constexpr int32_t Codes[] = {800901, 800900, 800701, 800700, 800501, 800500, 800001, 800000};

// The file of `formatCode` holding what its generation holds of `model`
// (whose GeometryBlock holds its meshes). When `boundaries` is given it gets
// the offset after every field, in order (the last is the file's size).
Bytes File(const CQlmProjectData& model, int32_t formatCode, std::vector<size_t>* boundaries = nullptr);

// `model` as a project read from a `formatCode` file keeps it: what the
// generation does not store set to a new project's values.
void DropWhatItLacks(CQlmProjectData& model, int32_t formatCode);

// True for the codes whose files hold volumes and imported geometries only.
bool IsShort(int32_t formatCode);

}  // namespace GenerationFixtures
