#include "QlmEnhancedCT.h"

#include "QlmCommandOutput.h"
#include "QlmJawRegion.h"
#include "QlmTestData.h"

#include <filesystem>

namespace QlmEnhancedCT {

std::string WithoutPositions(const std::string& folder, const std::string& sopClass, bool perFrame,
                             const std::vector<std::string>& measures) {
  const std::string file = folder + "/enhanced.dcm";
  std::filesystem::copy_file(QlmJawRegion::Series("stacked") + "/stacked.dcm", file,
                             std::filesystem::copy_options::overwrite_existing);
  const std::string shared = "(5200,9229)[0]";
  std::string command = "dcmodify -nb -m '(0008,0016)=" + sopClass + "'";
  for (const char* element : {"(0020,0032)", "(0020,0037)", "(0028,0030)", "(0018,0050)", "(0018,0088)",
                              "(0028,1052)", "(0028,1053)"})
    command += std::string(" -e '") + element + "'";
  command += " -i '" + shared + ".(0020,9113)[0].(0020,0032)=-122\\-98.5\\-37'";
  command += " -i '" + shared + ".(0020,9116)[0].(0020,0037)=1\\0\\0\\0\\1\\0'";
  command += " -i '" + shared + ".(0028,9145)[0].(0028,1052)=0' -i '" + shared + ".(0028,9145)[0].(0028,1053)=1'";
  std::vector<std::string> groups{shared};
  if (perFrame) {
    groups.clear();
    for (int f = 0; f < QlmTestData::JawSlices; ++f) groups.push_back("(5200,9230)[" + std::to_string(f) + "]");
  }
  for (const std::string& group : groups) {
    command += " -i '" + group + ".(0028,9110)[0].(0028,0030)=0.9570312\\0.9570312'";
    for (const std::string& measure : measures) command += " -i '" + group + ".(0028,9110)[0]." + measure + "'";
  }
  QlmCommandOutput(command + " '" + file + "'");
  return file;
}

}  // namespace QlmEnhancedCT
