#pragma once
// The editors' pictures for the documentation: the editor opened and shown,
// `fill` run on it as a user would, and the window saved as `argv[1]`.
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <functional>

#include "EditorDriver.h"

namespace EditorScreenshot {

inline int Draw(int argc, char* argv[], CDialog& editor, EditorDriver::DialogScript& script,
                const std::function<void()>& fill) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s picture.png\n", argv[0]);
    return 2;
  }
  QImage picture;
  script.Then([&](CDialog&) {
    editor.GetSafeHwnd()->show();
    fill();
    for (int round = 0; round < 10; ++round) QApplication::processEvents();
    picture = editor.GetSafeHwnd()->grab().toImage();
    return INT_PTR(IDCANCEL);
  });
  editor.DoModal();
  if (picture.isNull() || !picture.save(argv[1])) {
    std::fprintf(stderr, "cannot draw or save %s\n", argv[1]);
    return 1;
  }
  return 0;
}

}  // namespace EditorScreenshot
