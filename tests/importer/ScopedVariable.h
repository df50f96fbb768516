/*
 * Stores the variable's earlier value, if there was one, and restores it on destruction, or unsets
 * the variable when there was none; copying is deleted so that one object alone restores it.
 */
#pragma once
// An environment variable set for a while, then as it was.
#include <cstdlib>
#include <optional>
#include <string>

class ScopedVariable {
public:
  ScopedVariable(const char* name, const std::string& value) : Name(name) {
    if (const char* previous = std::getenv(name)) this->Previous = previous;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (this->Previous) ::setenv(this->Name, this->Previous->c_str(), 1);
    else ::unsetenv(this->Name);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
  // Kept as a pointer, not copied, so the caller's name must outlive the object.
  const char* Name;
  std::optional<std::string> Previous;
};
