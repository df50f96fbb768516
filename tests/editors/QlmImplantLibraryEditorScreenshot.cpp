// Draws the implant library editor for the documentation: an implant made
// from the real spider with typed washers and a component, the implant then
// brought back into the fields and the preview with "Edita":
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" QlmImplantLibraryEditorScreenshot docs/implant-library-editor.png
#include "EditorScreenshot.h"
#include "StlFixtures.h"
#include "editors/CDialogImplantLib.h"
#include "editors/CQlmLibraryFields.h"

namespace {

using namespace EditorDriver;
using Editor = CDialogImplantLib;

// The spider read and turned upright, with these item fields.
void MakeItem(Editor& editor, CQlmScriptedPrompter& prompter, const char* name, const char* diameter,
              const char* length) {
  prompter.QueueFile(CString(QlmTestData::Path(StlFixtures::Spider).string()));
  Click(editor, CQlmPlacementDialog::ImportStlID);
  Click(editor, CQlmPlacementDialog::RotateIDs[0]);
  Type(editor, Editor::NameID, QString::fromUtf8(name));
  Type(editor, Editor::DiameterID, diameter);
  Type(editor, Editor::LengthID, length);
}

}  // namespace

int main(int argc, char* argv[]) {
  return EditorScreenshot::Draw(
      argc, argv, [] { return std::make_unique<Editor>(); },
      [](CDialog& open, DialogScript&, CQlmScriptedPrompter& prompter) {
        auto& editor = static_cast<Editor&>(open);
        Type(editor, CQlmLibraryFields::PlatformID, QString::fromUtf8("Cone Morse Clínica"));
        Type(editor, CQlmLibraryFields::PasswordID, "1234");
        Click(editor, Editor::ManualWashersID);
        prompter.QueueColor(QlmRgb{40, 120, 230});
        Click(editor, Editor::WasherColorID);
        const char* washers[] = {"5.0", "1.0", "6.0", "4.2"};
        for (int k = 0; k < 4; ++k) Type(editor, Editor::WasherIDs[k], washers[k]);
        prompter.QueueColor(QlmRgb{210, 210, 200});
        Click(editor, Editor::ItemColorID);
        MakeItem(editor, prompter, "Aranha 4.0x10", "4.0", "10");
        Click(editor, Editor::AddImplantID);
        MakeItem(editor, prompter, "Aranha 3.5x13", "3.5", "13");
        Click(editor, Editor::AddImplantID);
        MakeItem(editor, prompter, "Pilar reto", "4.5", "2");
        Click(editor, Editor::AddComponentID);
        ClickEntry(editor, Editor::ImplantListID, 1);
        Click(editor, Editor::EditImplantID);
      });
}
