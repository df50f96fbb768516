#pragma once
// The implant library editor on a library folder of its own, driven by
// mouse and keys: typing an item, importing its STL file, adding it.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "editors/CDialogImplantLib.h"

namespace ImplantLibEditor {

using namespace EditorDriver;
using namespace LibraryFixtures;
using Editor = CDialogImplantLib;
using Washers = std::array<float, 4>;
constexpr const char* Sphere = "meshes/stl/sphereWithHole.stl";

class ImplantLibEditorTest : public EditorFixture<Editor> {
protected:
  void SetUp() override {
    EditorFixture::SetUp();
    QLM_REQUIRE_TEST_DATA(Sphere);
  }

  // Runs `body` on the open editor, which then ends without a question.
  void Run(const std::function<void(Editor&)>& body) {
    this->Script.Then([this, body](CDialog&) {
      body(this->E());
      return INT_PTR(IDCANCEL);
    });
    this->E().DoModal();
    EXPECT_TRUE(this->Script.Done());
  }

  // "Importar  STL" of the test data's file `file`.
  void Import(const char* file = StlFixtures::Spider) {
    this->Prompter.QueueFile(CString(QlmTestData::Path(file).string()));
    Click(this->E(), CQlmPlacementDialog::ImportStlID);
  }
  void TypeItem(const QString& name, const QString& diameter, const QString& length, const QString& angle = "0") {
    Type(this->E(), Editor::NameID, name);
    Type(this->E(), Editor::DiameterID, diameter);
    Type(this->E(), Editor::LengthID, length);
    Type(this->E(), Editor::AngleID, angle);
  }
  void TypeWashers(const std::array<const char*, 4>& texts) {
    for (int k = 0; k < 4; ++k) Type(this->E(), Editor::WasherIDs[k], texts[k]);
  }
  // The spider as an implant (or component) of these values, added.
  void Add(bool implant, const QString& name, const QString& diameter, const QString& length = "10",
           const QString& angle = "0") {
    this->Import(implant ? StlFixtures::Spider : Sphere);
    this->TypeItem(name, diameter, length, angle);
    Click(this->E(), implant ? Editor::AddImplantID : Editor::AddComponentID);
  }

  std::vector<std::string> ImplantEntries() { return Entries(this->E(), Editor::ImplantListID); }
  std::vector<std::string> ComponentEntries() { return Entries(this->E(), Editor::ComponentListID); }
  vtkImplantCustom* ImplantAt(int row) {
    return static_cast<vtkImplantCustom*>(this->E().GetImplantList().GetItemDataPtr(row));
  }
  std::string Field(UINT id) { return this->E().GetDlgItemText(id).Str(); }
};

inline void ExpectWashers(const vtkImplantCustom* item, const Washers& washers, const Color& colour) {
  const float stored[4] = {item->WasherHeight, item->WasherDistance, item->WasherOuterDiameter,
                           item->WasherInnerDiameter};
  for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(stored[k], washers[k]) << item->Name.Str() << " washer " << k;
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(item->WasherColor[k], colour[k]) << item->Name.Str() << " colour " << k;
}

}  // namespace ImplantLibEditor
