// Draws the teeth library editor with the real spider read from its STL file
// in the import dialog (turned 90 degrees about X) and shown in the preview,
// for the documentation:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" QlmLibraryEditorScreenshot docs/teeth-library-editor.png
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdio>

#include "EditorDriver.h"
#include "StlFixtures.h"
#include "libraries/editors/CDialogDentesLib.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s picture.png\n", argv[0]);
    return 2;
  }
  QApplication application(argc, argv);
  CQlmScriptedPrompter prompter;
  EditorDriver::DialogScript script;
  QImage picture;
  CDialogDentesLib editor;
  script.Then([&](CDialog& open) {
    QWidget* widget = open.GetSafeHwnd();
    widget->show();
    script.Then(EditorDriver::PlaceStl(prompter, QlmTestData::Path(StlFixtures::Spider).string(), "Aranha",
                                       QlmRgb{230, 215, 170}));
    EditorDriver::Click(open, CDialogDentesLib::AddID);
    EditorDriver::Type(open, CQlmLibraryEditor::PlatformID, "Dentes Clínica");
    EditorDriver::Type(open, CQlmLibraryEditor::PasswordID, "1234");
    for (int round = 0; round < 10; ++round) QApplication::processEvents();
    picture = widget->grab().toImage();
    prompter.QueueAnswer(QlmAnswer::Yes);
    return INT_PTR(IDCANCEL);
  });
  editor.DoModal();
  if (picture.isNull() || !picture.save(argv[1])) {
    std::fprintf(stderr, "cannot draw or save %s\n", argv[1]);
    return 1;
  }
  return 0;
}
