// Writes a project file again in the layout of an older generation, for the
// documentation's pictures and for trying the readers by hand:
//
//   QlmMakeGenerationFile Amostra.qlm 800701 Amostra800701.qlm
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GenerationFixtures.h"
#include "QlmBytes.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: QlmMakeGenerationFile <project.qlm> <format code> <out.qlm>\n");
    return 2;
  }
  CQlmProjectData data;
  if (!data.Open(argv[1])) {
    std::fprintf(stderr, "%s cannot be read\n", argv[1]);
    return 1;
  }
  QlmBytes::WriteFile(argv[3], GenerationFixtures::File(data, std::atoi(argv[2])));
  return 0;
}
