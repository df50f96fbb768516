// Every serialised fixture cut at each item boundary and changed at random:
// read or refused, never a crash or a leak; a cut file read holds what the
// cut holds whole and no half item, and saves as an 800901 file that reads
// back. Each part of a fixture's cuts and of its mutations is a case of its own.
#include <gtest/gtest.h>
#include <vtkImageData.h>

#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "ProjectFixtures.h"
#include "QlmCorpusPart.h"
#include "SerialisedCreatorTest.h"
#include "ct/CQlmCTData.h"
#include "objects/CQlmGeometries.h"
#include "objects/CQlmImplant3DList.h"
#include "objects/CQlmImplants.h"
#include "objects/CQlmNerves.h"
#include "objects/CQlmObject.h"
#include "output/CQlmPrintPreview.h"
#include "project/CQlmProjectCreator1.h"
#include "project/CQlmProjectCreator2.h"
#include "project/CQlmProjectCreator4.h"
#include "project/CQlmRequestInfo.h"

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

// Parts that keep each case well under a minute under the sanitizers on a
// loaded machine. The cuts that are read cost a save and a reopen each: a
// part takes its share of them and of the cuts that are refused.
constexpr int CutParts = 4;
constexpr int MutationParts = 4;
// A case: a fixture of Files and a part of it, below CutParts one of its cuts, then one of its mutations.
using CutsCase = std::tuple<int, int>;

// The reserved words and prosthetic-extension value that the fixtures write.
constexpr Sections645789 Written;
static_assert(Trailer767768{}.Words[0] == Written.Words[0] && Trailer767768{}.Words[1] == Written.Words[1]);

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

  // What the project read from `file` cut at `end` holds: the items that the
  // cut holds whole as the source holds them, the others as a new project.
  // The cut and ring visibilities are applied only when the read ends
  // normally: at the file's end, as every section flag is set.
  void ExpectWhatTheCutHolds(const FileBuilder& file, size_t end) {
    const FileBuilder::ItemEnds& ends = file.Ends;
    const auto holds = [end](size_t itemEnd) { return itemEnd != 0 && itemEnd <= end; };
    const auto holdsOf = [&holds](const std::vector<size_t>& itemEnds, size_t k) {
      return k < itemEnds.size() && holds(itemEnds[k]);
    };
    const CQlmQuorvantile& q = *this->Controller;
    const CQlmQuorvantile& source = *this->Source;
    CQlmObjectList& objects = q.Geometries->GetObjectList();
    CQlmObjectList& held = source.Geometries->GetObjectList();
    ASSERT_EQ(objects.GetCount(), held.GetCount());
    const bool visibilities = holds(ends.Visibilities) && end == file.Data().size();
    for (int k = 0; k < objects.GetCount(); ++k) {
      SCOPED_TRACE("object " + std::to_string(k));
      const CQlmObject& object = *objects.GetListItemAt(k);
      const CQlmObject& heldObject = *held.GetListItemAt(k);
      const auto item = static_cast<size_t>(k);
      EXPECT_EQ(object.Name, holdsOf(ends.Names, item) ? heldObject.Name : CString());
      EXPECT_EQ(object.GetShine(), holdsOf(ends.Shines, item) ? heldObject.GetShine() : 0);
      for (int view = 0; view < 3; ++view) {
        EXPECT_EQ(object.CutShown[view], visibilities ? heldObject.CutShown[view] : 0) << view;
      }
    }
    EXPECT_EQ(q.SecondVolume, holds(ends.SecondVolume) ? 1 : 0);
    EXPECT_EQ(q.NerveContainer->GetCount(), holds(ends.Nerves) ? source.NerveContainer->GetCount() : 0);
    EXPECT_EQ(q.RequestInfo->Texts[0], holds(ends.Request) ? source.RequestInfo->Texts[0] : CString());
    if (ends.Extension) {
      EXPECT_EQ(q.ImplantContainer->GetList3D()->GetShowExtension(), holds(ends.Extension) ? Written.Extension : 1);
    }
    EXPECT_EQ(q.PrintPreview->templates.GetCount(),
              holds(ends.PrintPages) ? source.PrintPreview->templates.GetCount() : 0);
    EXPECT_EQ(q.Reserved[0], holds(ends.ReservedWords) ? Written.Words[0] : 0);
    EXPECT_EQ(q.Reserved[1], holds(ends.ReservedWords) ? Written.Words[1] : 0);
  }

  // The cuts of `part`: its share of those before `firstAccepted`, which are
  // refused, and of the others.
  void CutAtEveryBoundary(const FileBuilder& file, const Reader& read, size_t firstAccepted, QlmCorpusPart part) {
    std::vector<size_t> refused;
    std::vector<size_t> accepted;
    for (size_t end : file.Boundaries) (end >= firstAccepted ? accepted : refused).push_back(end);
    for (const std::vector<size_t>* cuts : {&refused, &accepted}) {
      for (size_t item = 0; item < cuts->size(); ++item) {
        if (part.Holds(item, cuts->size())) this->Cut(file, read, (*cuts)[item], firstAccepted);
      }
    }
  }

  void Cut(const FileBuilder& file, const Reader& read, size_t end, size_t firstAccepted) {
    SCOPED_TRACE(end);
    const Bytes cut(file.Data().begin(), file.Data().begin() + static_cast<long>(end));
    const int result = read(*this, cut);
    EXPECT_EQ(result, end >= firstAccepted ? 1 : 0);
    if (result) {
      this->ExpectWhatTheCutHolds(file, end);
      this->ExpectWholeProject(true);
    }
    this->FreshController();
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
         (what < CutParts ? "Cuts" + QlmCorpusPart{what, CutParts}.Name()
                          : "Mutations" + QlmCorpusPart{what - CutParts, MutationParts}.Name());
}

TEST_P(SerialisedCutsTest, CutOrChangedIsReadOrRefused) {
  const auto [index, what] = GetParam();
  const SerialisedFile& fixture = Files[index];
  const FileBuilder file = fixture.Build(*this->Source, ModelViewValues());
  if (what < CutParts) {
    this->CutAtEveryBoundary(file, fixture.Read, fixture.FirstAccepted(file), QlmCorpusPart{what, CutParts});
  } else {
    this->Mutate(file.Data(), fixture.Read, fixture.Seed, QlmCorpusPart{what - CutParts, MutationParts});
  }
}

INSTANTIATE_TEST_SUITE_P(Files, SerialisedCutsTest,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(Files))),
                                          testing::Range(0, CutParts + MutationParts)),
                         CaseName);

}  // namespace
