// Every serialised fixture cut at each item boundary and changed at random:
// read or refused, never a crash or a leak; a file read keeps no half item
// and saves as an 800901 file that reads back. Each fixture's cuts and each
// part of its mutations are cases of their own.
#include <gtest/gtest.h>
#include <vtkImageData.h>

#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <tuple>

#include "ProjectFixtures.h"
#include "QlmCorpusPart.h"
#include "SerialisedCreatorTest.h"
#include "ct/CQlmCTData.h"
#include "objects/CQlmNerves.h"
#include "project/CQlmProjectCreator1.h"
#include "project/CQlmProjectCreator2.h"
#include "project/CQlmProjectCreator4.h"

using namespace SerialisedFixtures;

namespace {

class SerialisedCutsTest;
using Reader = std::function<int(SerialisedCutsTest&, const Bytes&)>;

template <class Creator>
Reader ReaderOf();

// A fixture built from the source controller and the model's view values:
// its reader, the first cut that reads (a shorter one is refused) and the
// seed of its mutations.
struct SerialisedFile {
  const char* Name;
  std::function<FileBuilder(CQlmQuorvantile& source, const CQlmStoredViewValues& values)> Build;
  Reader Read;
  std::function<size_t(const FileBuilder&)> FirstAccepted;
  unsigned Seed;
};

FileBuilder With645789Section1(CQlmQuorvantile& source, const CQlmStoredViewValues& values, int32_t section1) {
  Sections645789 sections;
  sections.Section1 = section1;
  return Build645789(source, values, sections);
}

size_t NamesStart(const FileBuilder& file) { return file.NamesStart; }

const SerialisedFile Files[] = {
    {"Generation767768",
     [](CQlmQuorvantile& source, const CQlmStoredViewValues&) {
       Trailer767768 trailer;
       trailer.Reserved = true;
       return Build767768(source, trailer);
     },
     ReaderOf<CQlmProjectCreator1>(), NamesStart, 7677},
    {"Generation445890", Build445890, ReaderOf<CQlmProjectCreator2>(),
     [](const FileBuilder& file) { return file.Data().size(); }, 4458},
    {"Generation645789Nerves",
     [](CQlmQuorvantile& source, const CQlmStoredViewValues& values) { return With645789Section1(source, values, 1); },
     ReaderOf<CQlmProjectCreator4>(), NamesStart, 6458},
    {"Generation645789SecondVolume",
     [](CQlmQuorvantile& source, const CQlmStoredViewValues& values) { return With645789Section1(source, values, 2); },
     ReaderOf<CQlmProjectCreator4>(), NamesStart, 6459},
};

constexpr int MutationParts = 2;
// A case: a fixture of Files and what of it, 0 its cuts, 1 to MutationParts a part of its mutations.
using CutsCase = std::tuple<int, int>;

class SerialisedCutsTest : public SerialisedCreatorTest, public testing::WithParamInterface<CutsCase> {
protected:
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

  void Mutate(const Bytes& good, const Reader& read, unsigned seed, QlmCorpusPart part) {
    constexpr int Rounds = 200;
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> position(4, good.size() - 1);
    std::uniform_int_distribution<int> value(0, 255);
    for (int round = 0; round < Rounds; ++round) {
      SCOPED_TRACE(round);
      Bytes file = good;
      for (int change = 0; change < 1 + round % 4; ++change) file[position(random)] = uint8_t(value(random));
      if (!part.Holds(round, Rounds)) continue;
      if (read(*this, file)) this->ExpectWholeProject(false);
      this->FreshController();
    }
  }

  template <class Creator>
  friend Reader ReaderOf();
};

template <class Creator>
Reader ReaderOf() {
  return [](SerialisedCutsTest& test, const Bytes& bytes) {
    int result = -1;
    test.Read<Creator>(bytes, result);
    return result;
  };
}

std::string CaseName(const testing::TestParamInfo<CutsCase>& info) {
  const auto [index, what] = info.param;
  return std::string(Files[index].Name) + "_" +
         (what == 0 ? std::string("Cuts") : "Mutations" + QlmCorpusPart{what - 1, MutationParts}.Name());
}

TEST_P(SerialisedCutsTest, CutOrChangedIsReadOrRefused) {
  const auto [index, what] = GetParam();
  const SerialisedFile& fixture = Files[index];
  const FileBuilder file = fixture.Build(*this->Source, ModelViewValues());
  if (what == 0) {
    this->CutAtEveryBoundary(file, fixture.Read, fixture.FirstAccepted(file));
  } else {
    this->Mutate(file.Data(), fixture.Read, fixture.Seed, QlmCorpusPart{what - 1, MutationParts});
  }
}

INSTANTIATE_TEST_SUITE_P(Files, SerialisedCutsTest,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(Files))),
                                          testing::Range(0, 1 + MutationParts)),
                         CaseName);

}  // namespace
