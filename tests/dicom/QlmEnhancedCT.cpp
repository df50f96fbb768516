/*
 * Builds enhanced CT files from the stacked test file with one dcmodify command. Enhanced copies
 * the file, sets its SOP Class, erases the top-level plane and rescale elements, and inserts
 * shared items under (5200,9229)[0] and per-frame items under each (5200,9230)[f].
 * WithoutPositions and WithoutAnyPosition decide which items go where, and Measures supplies the
 * Pixel Measures items for either side.
 */
#include "QlmEnhancedCT.h"

#include "QlmCommandOutput.h"
#include "QlmJawRegion.h"
#include "QlmTestData.h"

#include <filesystem>

namespace QlmEnhancedCT {
namespace {

// Item 0 of the Shared Functional Groups Sequence, the prefix of every shared item.
const std::string Shared = "(5200,9229)[0]";

// The stacked file rewritten into `folder`/enhanced.dcm as SOP Class
// `sopClass`, its image plane and rescale taken from the top level, then
// given `shared` in the shared functional groups and `each` in each
// frame's ("(0028,9110)[0].(0028,0030)=...").
std::string Enhanced(const std::string& folder, const std::string& sopClass, const std::vector<std::string>& shared,
                     const std::vector<std::string>& each) {
  // Overwriting lets a later call rewrite the file in the same folder.
  const std::string file = folder + "/enhanced.dcm";
  std::filesystem::copy_file(QlmJawRegion::Series("stacked") + "/stacked.dcm", file,
                             std::filesystem::copy_options::overwrite_existing);
  // -nb stops dcmodify from leaving a backup copy beside the file.
  std::string command = "dcmodify -nb -m '(0008,0016)=" + sopClass + "'";
  // These are erased at the top level, so that only the functional groups hold plane and rescale.
  for (const char* element : {"(0020,0032)", "(0020,0037)", "(0028,0030)", "(0018,0050)", "(0018,0088)",
                              "(0028,1052)", "(0028,1053)"})
    command += std::string(" -e '") + element + "'";
  for (const std::string& item : shared) command += " -i '" + Shared + "." + item + "'";
  // With `each` empty, no per-frame item is written. Otherwise every frame up to JawSlices gets
  // every item, so 24 frames and 2 items give 48 -i options.
  for (int f = 0; f < QlmTestData::JawSlices && !each.empty(); ++f)
    for (const std::string& item : each) command += " -i '(5200,9230)[" + std::to_string(f) + "]." + item + "'";
  QlmCommandOutput(command + " '" + file + "'");
  return file;
}

// The Pixel Measures items: the pixel spacing and `measures`.
std::vector<std::string> Measures(const std::vector<std::string>& measures) {
  // The pixel spacing is always the first item, placed together with the caller's measures.
  std::vector<std::string> items{"(0028,9110)[0].(0028,0030)=0.9570312\\0.9570312"};
  for (const std::string& measure : measures) items.push_back("(0028,9110)[0]." + measure);
  return items;
}

}  // namespace

std::string WithoutPositions(const std::string& folder, const std::string& sopClass, bool perFrame,
                             const std::vector<std::string>& measures) {
  // Position, orientation and rescale are always shared, and the single position applies to all
  // frames, so no frame carries a position of its own.
  std::vector<std::string> shared{"(0020,9113)[0].(0020,0032)=-122\\-98.5\\-37",
                                  "(0020,9116)[0].(0020,0037)=1\\0\\0\\0\\1\\0", "(0028,9145)[0].(0028,1052)=0",
                                  "(0028,9145)[0].(0028,1053)=1"};
  const std::vector<std::string> measured = Measures(measures);
  // The measures go either all into the shared group or all into each frame's group, never both.
  if (!perFrame) shared.insert(shared.end(), measured.begin(), measured.end());
  return Enhanced(folder, sopClass, shared, perFrame ? measured : std::vector<std::string>{});
}

std::string WithoutAnyPosition(const std::string& folder, const std::string& sopClass, bool perFrame,
                               const std::string& orientation) {
  // Only rescale is shared unconditionally, and no Plane Position item is written at all.
  std::vector<std::string> shared{"(0028,9145)[0].(0028,1052)=0", "(0028,9145)[0].(0028,1053)=1"};
  // The plane items are the spacing, a slice spacing of 1.5 mm and the orientation, kept together
  // as shared or per frame.
  std::vector<std::string> plane = Measures({"(0018,0088)=1.5"});
  plane.push_back("(0020,9116)[0].(0020,0037)=" + orientation);
  if (!perFrame) shared.insert(shared.end(), plane.begin(), plane.end());
  return Enhanced(folder, sopClass, shared, perFrame ? plane : std::vector<std::string>{});
}

}  // namespace QlmEnhancedCT
