// The program's one STL read: real files in both encodings, and the files
// whose partial meshes the toolkit's reader hands back without an error.
#include <gtest/gtest.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include "QlmTempDir.h"
#include "StlFixtures.h"
#include "editors/QlmStlImport.h"

// Reads the same spider from its binary and its ASCII file; equal polygon and point counts show
// that both encodings come out as one mesh.
TEST(QlmStlImport, TheSpiderReadsTheSameInBothEncodings) {
  QLM_REQUIRE_TEST_DATA(StlFixtures::Spider);
  vtkSmartPointer<vtkPolyData> binary = QlmStlImport::Read(QlmTestData::Path(StlFixtures::Spider).string());
  vtkSmartPointer<vtkPolyData> ascii = QlmStlImport::Read(QlmTestData::Path("meshes/stl/Spider_ascii.stl").string());
  ASSERT_TRUE(binary);
  ASSERT_TRUE(ascii);
  EXPECT_GT(binary->GetNumberOfPolys(), 1000);
  EXPECT_EQ(binary->GetNumberOfPolys(), ascii->GetNumberOfPolys());
  EXPECT_EQ(binary->GetNumberOfPoints(), ascii->GetNumberOfPoints()) << "points merged";
}

// Each refused case is written into a fresh temporary folder and must read as null, with
// SCOPED_TRACE naming the case that failed.
TEST(QlmStlImport, PartialDegenerateAndNonFiniteMeshesAreRefused) {
  QLM_REQUIRE_TEST_DATA(StlFixtures::Spider);
  const QlmTempDir folder;
  for (const StlFixtures::Case& refused : StlFixtures::Refused()) {
    SCOPED_TRACE(refused.Name);
    QlmBytes::WriteFile(folder.File(refused.Name), refused.File);
    EXPECT_EQ(QlmStlImport::Read(folder.File(refused.Name)), nullptr);
  }
  // This file is never written, so a missing path must also give null.
  EXPECT_EQ(QlmStlImport::Read(folder.File("Nenhum.stl")), nullptr);
}

// One facet with three distinct corners, and a count of 1, gives 3 points and 1 polygon.
TEST(QlmStlImport, ACompleteBinaryFileOfOneTriangleIsKept) {
  const QlmTempDir folder;
  QlmBytes::WriteFile(folder.File("Um.stl"), StlFixtures::Binary({{0, 0, 0, 1, 0, 0, 0, 1, 0}}));
  vtkSmartPointer<vtkPolyData> mesh = QlmStlImport::Read(folder.File("Um.stl"));
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->GetNumberOfPoints(), 3);
  EXPECT_EQ(mesh->GetNumberOfPolys(), 1);
}

// The title is taken after either slash kind and without ".stl". Twenty-five characters stay
// whole, and twenty-six become 22 plus "...". The cut counts characters, not bytes:
// "Mandíbula_superior_esq" is 22 characters even though "í" takes two bytes in UTF-8.
TEST(QlmStlImport, LongTitlesAreCutToTwentyTwoCharactersAndDots) {
  const struct {
    const char* Path;
    const char* Name;
  } cases[] = {
      {"/a/Vinte_e_cinco_caracteres_.stl", "Vinte_e_cinco_caracteres_"},
      {"C:\\b\\Vinte_e_seis_caracteres_xy.stl", "Vinte_e_seis_caractere..."},
      {"/a/Mandíbula_superior_esquerda_01.stl", "Mandíbula_superior_esq..."},
  };
  for (const auto& c : cases) EXPECT_EQ(QlmStlImport::ObjectName(c.Path), CString(c.Name)) << c.Path;
}
