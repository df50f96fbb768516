#pragma once
// QuorvantileImport run on a copy of the DICOM test series, its project
// written into a folder of the case's own.
#include <gtest/gtest.h>

#include <string>

#include "ImportRun.h"
#include "QlmJawRegion.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "project/CQlmProjectData.h"

class ImportCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    QLM_REQUIRE_JAW_SERIES();
    ASSERT_FALSE(QlmJawRegion::Get().IsEmpty());
    this->Output = this->Folder.File("Paciente.qlm");
  }

  // The project written, opened.
  void ExpectWritten(const QlmProgramRun& run, CQlmProjectData& project) const {
    ASSERT_EQ(run.Status, 0) << run.Errors;
    ASSERT_TRUE(project.Open(this->Output));
  }

  QlmTempDir Folder;
  std::string Output;
};
