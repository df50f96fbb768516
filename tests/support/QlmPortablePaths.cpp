/*
 * Saves QlmVectorUnit's portable flag, sets it from the path, and restores it on destruction.
 */
#include "QlmPortablePaths.h"

#include "platform/QlmVectorUnit.h"

QlmPortablePaths::QlmPortablePaths(Path path) : Saved(QlmVectorUnit::IsPortable()) {
  QlmVectorUnit::SetPortable(path == Path::Portable);
}

QlmPortablePaths::~QlmPortablePaths() { QlmVectorUnit::SetPortable(this->Saved); }
