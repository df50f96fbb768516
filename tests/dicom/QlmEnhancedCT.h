#pragma once
// The multi-frame CT file of the test series ("stacked": 24 frames from the
// bottom up, 1.5 mm apart, without frame positions) rewritten by dcmodify
// (dcmtk) as an enhanced image: its image plane and rescale in the shared
// functional groups, its Pixel Measures (PS3.3 C.7.6.16.2.1) shared or in
// each frame's group, none of them left at the top level.
#include <string>
#include <vector>

namespace QlmEnhancedCT {

inline constexpr const char* EnhancedCTStorage = "1.2.840.10008.5.1.4.1.1.2.1";
inline constexpr const char* LegacyConvertedEnhancedCTStorage = "1.2.840.10008.5.1.4.1.1.2.2";

// The file `folder`/enhanced.dcm, of SOP Class `sopClass`, its Pixel
// Measures holding the pixel spacing and `measures` ("(0018,0088)=1.5",
// ...), shared or, with `perFrame`, in each frame's functional group.
std::string WithoutPositions(const std::string& folder, const std::string& sopClass, bool perFrame,
                             const std::vector<std::string>& measures);

// The same file without any Plane Position: its Plane Orientation
// (`orientation`, "1\\0\\0\\0\\1\\0") beside its Pixel Measures, which hold
// a Spacing Between Slices of 1.5 mm, shared or, with `perFrame`, in each
// frame's functional group.
std::string WithoutAnyPosition(const std::string& folder, const std::string& sopClass, bool perFrame,
                               const std::string& orientation);

}  // namespace QlmEnhancedCT
