// Draws the teeth library editor with the real spider read from its STL file
// in the import dialog (turned 90 degrees about X) and shown in the preview,
// for the documentation:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" QlmLibraryEditorScreenshot docs/teeth-library-editor.png
#include "EditorScreenshot.h"
#include "StlFixtures.h"
#include "editors/CDialogDentesLib.h"

int main(int argc, char* argv[]) {
  return EditorScreenshot::Draw(
      argc, argv, [] { return std::make_unique<CDialogDentesLib>(); },
      [](CDialog& open, EditorDriver::DialogScript& script, CQlmScriptedPrompter& prompter) {
        script.Then(EditorDriver::PlaceStl(prompter, QlmTestData::Path(StlFixtures::Spider).string(), "Aranha",
                                           QlmRgb{230, 215, 170}));
        EditorDriver::Click(open, CDialogDentesLib::AddID);
        EditorDriver::Type(open, CQlmLibraryFields::PlatformID, "Dentes Clínica");
        EditorDriver::Type(open, CQlmLibraryFields::PasswordID, "1234");
      });
}
