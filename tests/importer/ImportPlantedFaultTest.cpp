// The command line (-o) whose DICOM children meet a fault of the program's
// own code: an exception thrown in a file's header reading, within the
// decoder's own guard or before a file's work, and an abort. Each is the
// program's fault naming the file it was reading, never the file's damage,
// and no project is written. Run by the optimised tree's ImportCommandTests
// and the sanitized tree's ImportWireTests alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ImportRun.h"
#include "QlmPlantedFaults.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"

namespace {

TEST(ImportPlantedFault, the_programs_own_fault_in_a_dicom_child_stops_the_command_naming_the_file) {
  QLM_REQUIRE_JAW_SERIES();
  const std::string plain = ImportRun::Series("plain") + "/";
  std::vector<QlmPlantedFaults::Fault> faults = QlmPlantedFaults::Throws();
  faults.push_back(QlmPlantedFaults::Named("an abort"));
  for (const QlmPlantedFaults::Fault& fault : faults) {
    SCOPED_TRACE(fault.Name);
    QlmTempDir folder;
    const std::string project = folder.File("Paciente.qlm");
    const QlmProgramRun run({"env", std::string("QLM_PLANTED_FAULT=") + fault.Name, QLM_PLANTED_FAULT_IMPORT,
                             plain + "slice00.dcm", plain + "slice01.dcm", plain + "slice02.dcm", "-o", project});
    EXPECT_EQ(run.Status, 1) << run.Errors;
    const std::vector<std::string> said = ImportRun::Lines(run.Errors);
    ASSERT_FALSE(said.empty());
    const std::string start = fault.At == QlmDicomIsolation::Seam::Decoding ? "A decodificação do arquivo "
                                                                               : "A leitura do arquivo ";
    const std::string end = " foi interrompida por uma falha do próprio programa, não do arquivo.";
    EXPECT_EQ(said.back().substr(0, start.size() + plain.size()), start + plain) << run.Errors;
    EXPECT_TRUE(said.back().ends_with(end)) << run.Errors;
    EXPECT_EQ(run.Errors.find("danificado"), std::string::npos) << run.Errors;
    EXPECT_FALSE(std::filesystem::exists(project));
  }
}

}  // namespace
