// 645789 files read straight into the controller: every section present or
// absent, a file that ends inside an optional item keeps nothing of it.
#include <gtest/gtest.h>
#include <vtkImageData.h>

#include <cmath>
#include <limits>

#include "SerialisedCreatorTest.h"
#include "ct/CQlmCTData.h"
#include "objects/CQlmGeometries.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplant3DList.h"
#include "objects/CQlmImplants.h"
#include "objects/CQlmNerves.h"
#include "objects/CQlmObject.h"
#include "objects/CQlmRullers.h"
#include "output/CQlmPrintPreview.h"
#include "project/CQlmProjectCreator4.h"
#include "project/CQlmRequestInfo.h"

using namespace SerialisedFixtures;

namespace {

// Build makes a 645789 file from the Source project with the stock view values and the chosen
// sections. Read runs CQlmProjectCreator4 on the bytes, checks its result, and returns the creator
// so tests can look at what it kept.
class Creator4Test : public SerialisedCreatorTest {
protected:
  FileBuilder Build(const Sections645789& sections) { return Build645789(*this->Source, ModelViewValues(), sections); }
  std::unique_ptr<CQlmProjectCreator4> Read(const Bytes& bytes, int expected = 1) {
    // The -1 start matches neither 0 nor 1, so a read that never sets the result fails the check.
    int result = -1;
    auto creator = SerialisedCreatorTest::Read<CQlmProjectCreator4>(bytes, result);
    EXPECT_EQ(result, expected);
    return creator;
  }
  // What a project without the optional items holds.
  void ExpectNoSecondVolume() const {
    EXPECT_EQ(this->Controller->SecondVolume, 0);
    EXPECT_EQ(this->Controller->CTData2->ImageData->GetNumberOfPoints(), 0);
  }
  void ExpectNewRequest() const {
    for (const CString& text : this->Controller->RequestInfo->Texts) EXPECT_EQ(text, "");
  }
  int NerveCount() const { return this->Controller->NerveContainer->GetCount(); }
};

// Section 1 with 1 has the nerves only, with 2 the second volume before them;
// every value reaches the controller's objects.
TEST_F(Creator4Test, WholeFileWithEitherSectionOneFlag) {
  // Section1 = 1 holds only the nerves; 2 puts a second volume before them.
  for (int32_t section1 : {1, 2}) {
    SCOPED_TRACE(section1);
    Sections645789 sections;
    sections.Section1 = section1;
    const auto creator = this->Read(this->Build(sections).Data());
    const CQlmQuorvantile& q = *this->Controller;
    EXPECT_EQ(creator->FormatCode, 645789);
    EXPECT_EQ(creator->ArraysValid, 1);
    EXPECT_EQ(q.SecondVolume, section1 == 2 ? 1 : 0);
    if (section1 == 2) {
      EXPECT_EQ(q.CTData2->ImageData->GetDimensions()[2], 3);
    }
    CQlmObjectList& objects = q.Geometries->GetObjectList();
    ASSERT_EQ(objects.GetCount(), 2);
    EXPECT_EQ(objects.GetListItemAt(0)->Name, "Guia cirúrgica");
    EXPECT_EQ(objects.GetListItemAt(1)->Name, "Modelo inferior");
    EXPECT_EQ(objects.GetListItemAt(0)->GetShine(), 1);
    EXPECT_EQ(objects.GetListItemAt(1)->GetShine(), 0);
    // One visibility list per cut direction and one ring list for the implants, each holding one
    // entry per object or implant in file order.
    EXPECT_EQ(creator->CutVisibility[0], (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(creator->CutVisibility[1], (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(creator->CutVisibility[2], (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(creator->RingVisibility, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(q.ImplantContainer->GetCount(), 2);
    EXPECT_EQ(q.Rullers->GetListAxial()->GetCount(), 1);
    EXPECT_EQ(q.Rullers->GetListCross()->GetCount(), 1);
    ASSERT_EQ(this->NerveCount(), 3);
    double centre[3];
    q.CTData->ImageData->GetCenter(centre);
    // Every nerve is placed at the centre of the main volume, whatever the file holds.
    q.NerveContainer->GetNerveList()->ForEach([&centre](CQlmNerve* nerve) {
      for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(nerve->GetTranslation()[i], centre[i]);
    });
    EXPECT_EQ(q.NerveContainer->GetNerveList()->GetListItemAt(2)->GetAxialLine().GetBalls().GetCount(), 10);
    EXPECT_EQ(q.RequestInfo->Texts[0], "José da Silva");
    EXPECT_EQ(q.PrintPreview->templates.GetCount(), 2);
    EXPECT_EQ(q.Reserved[0], 31);
    EXPECT_EQ(q.Reserved[1], -7);
    EXPECT_EQ(creator->ShowExtension, 0);
    EXPECT_EQ(q.ImplantContainer->GetList3D()->GetShowExtension(), 0);
    // The writer takes the implant defaults, the objects and implants their visibilities.
    const CQlmImplantDefaults& defaults = q.Creator202106->ImplantDefaults;
    EXPECT_FLOAT_EQ(defaults.Diameter, 4.5f);
    EXPECT_FLOAT_EQ(defaults.Length, 13.0f);
    EXPECT_FLOAT_EQ(defaults.ConnectorHeight, 1.5f);
    EXPECT_FLOAT_EQ(defaults.Colors[3][0], 0.25f);
    EXPECT_EQ(objects.GetListItemAt(0)->CutShown[0], 1);
    EXPECT_EQ(objects.GetListItemAt(1)->CutShown[2], 1);
    EXPECT_EQ(q.ImplantContainer->GetList3D()->GetListItemAt(1)->RingVisible, 0);
    // The view values read are handed to the 202106 creator, which the next save uses.
    EXPECT_EQ(q.Creator202106->ViewState.CurveCountValue, 11);
    // Each case reads into a new controller so no value carries over to the next one.
    this->FreshController();
  }
}

// Each optional section absent (its flag 0 ends the file): accepted with
// what came before, the visibilities valid; the extension flag stays 1
// unless the file holds it, any value but 0 giving 1.
TEST_F(Creator4Test, OptionalSectionsAbsent) {
  struct Case {
    const char* Name;
    Sections645789 Sections;
    int Nerves;
    bool Request;
    int Extension;
    int Pages;
    int32_t Reserved;
  };
  // Each variant differs from the default sections in one field only.
  Sections645789 none, noRequest, noExtension, noPrint, fiveExtension, noPrintFlag;
  none.Section1 = 0;
  noRequest.Section2 = 0;
  noExtension.Section3 = 0;
  noPrint.Section4 = 0;
  fiveExtension.Extension = 5;
  noPrintFlag.PrintFlag = 0;
  // With PrintFlag 0 the pages are skipped but the reserved words after them are still read (31).
  // Section4 = 0 ends the file, so they stay 0. An Extension of 5 reads as 1, while the default
  // file's stored value reads as 0.
  const Case cases[] = {
      {"no sections", none, 0, false, 1, 0, 0},          {"no request", noRequest, 3, false, 1, 0, 0},
      {"no extension", noExtension, 3, true, 1, 0, 0},   {"no print", noPrint, 3, true, 0, 0, 0},
      {"extension 5", fiveExtension, 3, true, 1, 2, 31}, {"print flag 0", noPrintFlag, 3, true, 0, 0, 31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto creator = this->Read(this->Build(c.Sections).Data());
    EXPECT_EQ(creator->ArraysValid, 1);
    EXPECT_EQ(this->NerveCount(), c.Nerves);
    EXPECT_EQ(this->Controller->RequestInfo->Texts[0], c.Request ? "José da Silva" : "");
    EXPECT_EQ(creator->ShowExtension, c.Extension);
    EXPECT_EQ(this->Controller->ImplantContainer->GetList3D()->GetShowExtension(), c.Extension);
    EXPECT_EQ(this->Controller->PrintPreview->templates.GetCount(), c.Pages);
    EXPECT_EQ(this->Controller->Reserved[0], c.Reserved);
    this->FreshController();
  }
}

// A file that stops inside an optional item is accepted without that item,
// and its visibilities are not applied.
TEST_F(Creator4Test, EndInsideAnItemDropsItWhole) {
  const FileBuilder file = this->Build({});
  const Bytes& whole = file.Data();
  // Offsets from the end: reserved words, print pages and request back to front.
  const size_t reservedEnd = whole.size() - 12;
  const size_t printEnd = reservedEnd - 12;  // flag and two words
  const Bytes pages = ReportFixtures::Serialized(*this->Source->PrintPreview);
  const size_t printStart = printEnd - pages.size();
  const Bytes request = ReportFixtures::Serialized(*this->Source->RequestInfo);
  const size_t requestEnd = printStart - 4 * 4;  // section 3, extension, section 4, print flag
  const size_t requestStart = requestEnd - request.size();
  const size_t nervesEnd = requestStart - 4;
  CQlmNerveList& sourceNerves = *this->Source->NerveContainer->GetNerveList();
  const size_t thirdNerve = nervesEnd - ReportFixtures::Serialized(*sourceNerves.GetListItemAt(2)).size();
  const size_t nervesStart = thirdNerve - ReportFixtures::Serialized(*sourceNerves.GetListItemAt(1)).size() -
                             ReportFixtures::Serialized(*sourceNerves.GetListItemAt(0)).size() - 4;
  // This assert makes sure a cut 30 bytes before the end of the nerves lands inside the third
  // nerve and not inside the second.
  ASSERT_GT(nervesEnd - 30, thirdNerve);
  FileBuilder volume(0);
  volume.SecondVolume(*this->Source->CTData2);
  // The second volume is serialized alone, and its length less four bytes is stepped back from the
  // start of the nerves.
  const size_t volumeStart = nervesStart - (volume.Data().size() - 4);
  struct Case {
    const char* Name;
    size_t Size;
    int Nerves;
    bool Request;
    int Pages;
  };
  // Each cut falls strictly inside one item. The midpoint of the volume's range lies inside the
  // second volume, and printEnd + 8 lies inside the final 12 bytes.
  const Case cases[] = {{"inside the second volume", (volumeStart + nervesStart) / 2, 0, false, 0},
                        {"inside the third nerve", nervesEnd - 30, 2, false, 0},
                        {"inside the request", requestStart + 20, 3, false, 0},
                        {"inside the print pages", printStart + 30, 3, true, 0},
                        {"between the reserved words", printEnd + 8, 3, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto creator = this->Read(Bytes(whole.begin(), whole.begin() + static_cast<long>(c.Size)));
    // Every cut leaves ArraysValid at 0, and the defaults stay in place: CutShown[0] is 0 and
    // RingVisible is 1. For the whole file these read 1 and 0.
    EXPECT_EQ(creator->ArraysValid, 0);
    EXPECT_EQ(this->Controller->Geometries->GetObjectList().GetListItemAt(0)->CutShown[0], 0);
    EXPECT_EQ(this->Controller->ImplantContainer->GetList3D()->GetListItemAt(1)->RingVisible, 1);
    // The second volume is only checked when the cut comes before the nerves, since a later cut
    // keeps it.
    if (c.Size < nervesStart) this->ExpectNoSecondVolume();
    EXPECT_EQ(this->NerveCount(), c.Nerves);
    if (!c.Request) this->ExpectNewRequest();
    EXPECT_EQ(this->Controller->PrintPreview->templates.GetCount(), c.Pages);
    // The reserved words come last, so every cut leaves them at 0.
    EXPECT_EQ(this->Controller->Reserved[0], 0);
    EXPECT_EQ(this->Controller->Reserved[1], 0);
    this->FreshController();
  }
}

// A nerve that holds a value that is not a number is left out, with a warning
// naming it; an imported object's colour or opacity and the implant colours
// that are not numbers become a new project's. The project then saves.
TEST_F(Creator4Test, NonNumbersLeaveANerveOutAndGiveWayInColours) {
  CQlmNerve& damaged = *this->Source->NerveContainer->GetNerveList()->GetListItemAt(0);
  CQlmNerveRecord record;
  record.CaptureFrom(damaged);
  // One panoramic x value is made infinite and written back to the Source nerve. Only that nerve's
  // line carries the bad value.
  record.Panoramic.Points[4][0] = std::numeric_limits<float>::infinity();
  ASSERT_TRUE(damaged.GetPanoramicLine().SetPoints(record.Panoramic.Count, &record.Panoramic.Points[0][0]));
  CQlmObject& object = *this->Source->Geometries->GetObjectList().GetFirst();
  object.SetColor2(1.0f, std::nanf(""), 1.0f);
  object.SetOpacity(-std::numeric_limits<float>::infinity());
  CQlmStoredViewValues values = ModelViewValues();
  values.ImplantColors[1][2] = std::nanf("");

  this->Read(Build645789(*this->Source, values, {}).Data());
  // Only the nerve raises a message. The bad colour, opacity and implant colour are replaced
  // without one.
  ASSERT_EQ(this->Prompter.Messages.size(), 1u);
  EXPECT_EQ(this->Prompter.Messages[0].Text,
            CString("O projeto está danificado: o nervo Nervo Direito tem um valor que não é um número.\n"
                    "O projeto será aberto sem esse objeto."));
  EXPECT_EQ(this->Prompter.Messages[0].Caption, CString("Carregando Projeto"));
  EXPECT_EQ(this->Prompter.Messages[0].Icon, QlmIcon::Warning);
  CQlmNerveList& nerves = *this->Controller->NerveContainer->GetNerveList();
  // The first nerve is dropped, leaving the former second and third nerves, whose axial lines have
  // 9 and 10 balls.
  ASSERT_EQ(nerves.GetCount(), 2);
  EXPECT_EQ(nerves.GetListItemAt(0)->GetAxialLine().GetBalls().GetCount(), 9);
  EXPECT_EQ(nerves.GetListItemAt(1)->GetAxialLine().GetBalls().GetCount(), 10);
  const CQlmObject& read = *this->Controller->Geometries->GetObjectList().GetFirst();
  EXPECT_FLOAT_EQ(read.GetColor()[1], 0.0f);
  EXPECT_FLOAT_EQ(read.GetColor2()[1], 1.0f);
  EXPECT_FLOAT_EQ(read.GetOpacity(), 0.65f);
  EXPECT_FLOAT_EQ(this->Controller->Creator202106->ImplantDefaults.Colors[1][2], 1.0f);
  // After the replacements the project still saves, so no bad number reaches the writer.
  EXPECT_EQ(this->Save(this->Folder.File("Salvo.qlm")), 1);
}

// Before the names a short file refuses; a file of another code is not read.
TEST_F(Creator4Test, RefusedBeforeTheNamesAndForOtherCodes) {
  FileBuilder file = this->Build({});
  const Bytes& whole = file.Data();
  // A file cut at 100 bytes ends before the names and is refused.
  this->Read(Bytes(whole.begin(), whole.begin() + 100), 0);
  Bytes other = whole;
  // Flipping the low bit of the first byte changes the format code. The creator records a code
  // other than 645789 and reads nothing more.
  other[0] ^= 1;
  const auto creator = this->Read(other, 0);
  EXPECT_NE(creator->FormatCode, 645789);
  // Neither refusal shows a message.
  EXPECT_TRUE(this->Prompter.Messages.empty());
}

}  // namespace
