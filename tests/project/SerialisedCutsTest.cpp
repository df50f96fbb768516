// Every serialised fixture cut at each item boundary and changed at random:
// read or refused, never a crash or a leak; a file read keeps no half item
// and saves as an 800901 file that reads back.
#include <gtest/gtest.h>
#include <vtkImageData.h>

#include <functional>
#include <random>
#include <string>

#include "ProjectFixtures.h"
#include "SerialisedCreatorTest.h"
#include "ct/CQlmCTData.h"
#include "objects/CQlmNerves.h"
#include "project/CQlmProjectCreator1.h"
#include "project/CQlmProjectCreator2.h"
#include "project/CQlmProjectCreator4.h"

using namespace SerialisedFixtures;

namespace {

class SerialisedCutsTest : public SerialisedCreatorTest {
protected:
  using Reader = std::function<int(SerialisedCutsTest&, const Bytes&)>;

  template <class Creator>
  static Reader ReaderOf() {
    return [](SerialisedCutsTest& test, const Bytes& bytes) {
      int result = -1;
      test.Read<Creator>(bytes, result);
      return result;
    };
  }

  // What an accepted file leaves: whole items only, and a save that reads
  // back (checked when `reopen`).
  void ExpectWholeProject(bool reopen) {
    const CQlmQuorvantile& q = *this->Controller;
    EXPECT_EQ(q.SecondVolume, q.CTData2->ImageData->GetNumberOfPoints() > 0 ? 1 : 0);
    q.NerveContainer->GetNerveList()->ForEach([](CQlmNerve* nerve) {
      EXPECT_GE(nerve->GetAxialLine().GetBalls().GetCount(), 2);
      EXPECT_GE(nerve->GetPanoramicLine().GetBalls().GetCount(), 2);
    });
    const std::string saved = this->Folder.File("Salvo.qlm");
    ASSERT_EQ(this->Save(saved), 1);
    if (!reopen) return;
    this->FreshController();
    EXPECT_EQ(this->Open(saved), 1);
    this->ExpectSameProject(saved);
  }

  // The reopened `saved` is the project that was saved: saved again, it
  // holds the same imported objects, implants, nerves, arch and view values.
  void ExpectSameProject(const std::string& saved) {
    using ProjectFixtures::Stored;
    const std::string again = this->Folder.File("SalvoOutraVez.qlm");
    ASSERT_EQ(this->Save(again), 1);
    CQlmProjectData first;
    CQlmProjectData second;
    ASSERT_TRUE(first.Open(saved));
    ASSERT_TRUE(second.Open(again));
    const auto expectSame = [](const auto& expected, const auto& actual, const char* what) {
      ASSERT_EQ(actual.size(), expected.size()) << what;
      for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(Stored(actual[k]), Stored(expected[k])) << what << k;
    };
    expectSame(first.Geometries, second.Geometries, "imported object ");
    expectSame(first.Implants, second.Implants, "implant ");
    expectSame(first.Nerves, second.Nerves, "nerve ");
    EXPECT_EQ(Stored(second.Arch), Stored(first.Arch));
    EXPECT_EQ(Stored(second.ViewState), Stored(first.ViewState));
  }

  void CutAtEveryBoundary(const FileBuilder& file, const Reader& read, size_t firstAccepted) {
    for (size_t end : file.Boundaries) {
      SCOPED_TRACE(end);
      const Bytes cut(file.Data().begin(), file.Data().begin() + static_cast<long>(end));
      const int result = read(*this, cut);
      EXPECT_EQ(result, end >= firstAccepted ? 1 : 0);
      if (result) this->ExpectWholeProject(true);
      this->FreshController();
    }
  }

  void Mutate(const Bytes& good, const Reader& read, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> position(4, good.size() - 1);
    std::uniform_int_distribution<int> value(0, 255);
    for (int round = 0; round < 200; ++round) {
      SCOPED_TRACE(round);
      Bytes file = good;
      for (int change = 0; change < 1 + round % 4; ++change) file[position(random)] = uint8_t(value(random));
      if (read(*this, file)) this->ExpectWholeProject(false);
      this->FreshController();
    }
  }
};

TEST_F(SerialisedCutsTest, Generation767768) {
  Trailer767768 trailer;
  trailer.Reserved = true;
  const FileBuilder file = Build767768(*this->Source, trailer);
  this->CutAtEveryBoundary(file, ReaderOf<CQlmProjectCreator1>(), file.NamesStart);
  this->Mutate(file.Data(), ReaderOf<CQlmProjectCreator1>(), 7677);
}

TEST_F(SerialisedCutsTest, Generation445890) {
  const FileBuilder file = Build445890(*this->Source, ModelViewValues());
  this->CutAtEveryBoundary(file, ReaderOf<CQlmProjectCreator2>(), file.Data().size());
  this->Mutate(file.Data(), ReaderOf<CQlmProjectCreator2>(), 4458);
}

TEST_F(SerialisedCutsTest, Generation645789) {
  for (int32_t section1 : {1, 2}) {
    SCOPED_TRACE(section1);
    Sections645789 sections;
    sections.Section1 = section1;
    const FileBuilder file = Build645789(*this->Source, ModelViewValues(), sections);
    this->CutAtEveryBoundary(file, ReaderOf<CQlmProjectCreator4>(), file.NamesStart);
    this->Mutate(file.Data(), ReaderOf<CQlmProjectCreator4>(), 6457 + section1);
  }
}

}  // namespace
