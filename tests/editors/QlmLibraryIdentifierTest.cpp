// New library identifiers: five characters, 1 to 10000, and never one that
// a file of the kind in the library folder carries.
#include <gtest/gtest.h>

#include <set>

#include "LibraryFixtures.h"
#include "editors/QlmLibraryIdentifier.h"
#include "libraries/CDentesLibFile.h"
#include "libraries/CGeomsLibFile.h"

using namespace LibraryFixtures;

TEST(QlmLibraryIdentifier, AFirstDrawThatAFileOfTheKindCarriesIsDrawnAgain) {
  const LibraryFolder folder;
  std::mt19937 seeded(4711);
  const CString first = QlmLibraryIdentifier::Draw(CDentesLibFile(), seeded);
  const CString second = QlmLibraryIdentifier::Draw(CDentesLibFile(), seeded);
  ASSERT_NE(first, second);

  QlmBytes::WriteFile(folder.File("Ocupada.dnt"), ItemFile({"Ocupada", "", first.Str()}, TeethItems()));
  std::mt19937 again(4711);
  EXPECT_EQ(QlmLibraryIdentifier::Draw(CDentesLibFile(), again), second);
  // A mesh library does not take a teeth library's identifier.
  std::mt19937 meshes(4711);
  EXPECT_EQ(QlmLibraryIdentifier::Draw(CGeomsLibFile(), meshes), first);
}

TEST(QlmLibraryIdentifier, EveryDrawIsFiveCharactersFromOneToTenThousand) {
  const LibraryFolder folder;
  std::set<int> values;
  for (int draw = 0; draw < 200; ++draw) {
    const CString identifier = QlmLibraryIdentifier::Draw(CDentesLibFile());
    ASSERT_EQ(identifier.GetLength(), 5) << identifier.Str();
    const int value = std::stoi(identifier.Str());
    EXPECT_GE(value, 1);
    EXPECT_LE(value, 10000);
    EXPECT_EQ(identifier, CString::Formatted("%5d", value));
    values.insert(value);
  }
  EXPECT_GT(values.size(), 150u) << "fresh generators draw independently";
}
