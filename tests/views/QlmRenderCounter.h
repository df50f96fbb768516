#pragma once
// Counts the renders of a render window while the counter lives.
#include <vtkCallbackCommand.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkWeakPointer.h>

class QlmRenderCounter {
public:
  explicit QlmRenderCounter(vtkRenderWindow* window) : Window(window) {
    this->Command->SetClientData(&this->Count);
    this->Command->SetCallback([](vtkObject*, unsigned long, void* count, void*) { ++*static_cast<int*>(count); });
    this->Tag = window->AddObserver(vtkCommand::StartEvent, this->Command);
  }
  // The window keeps the command: it must stop counting into this counter.
  ~QlmRenderCounter() {
    if (this->Window) this->Window->RemoveObserver(this->Tag);
  }
  QlmRenderCounter(const QlmRenderCounter&) = delete;
  QlmRenderCounter& operator=(const QlmRenderCounter&) = delete;

  int Count = 0;

private:
  vtkWeakPointer<vtkRenderWindow> Window;
  vtkNew<vtkCallbackCommand> Command;
  unsigned long Tag = 0;
};
