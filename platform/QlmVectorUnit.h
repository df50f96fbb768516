#pragma once
// Whether the passes written for AVX2 run: the processor has AVX2 (a run-time
// check, made once) and no test has put them aside. Each such pass has a
// portable path that gives the same result; the tests run both on the same
// cases through QlmPortablePaths (tests/support), the only one that may set it.
class QlmVectorUnit {
public:
  static bool HasAvx2();

private:
  friend class QlmPortablePaths;
  // Process-wide; set before starting work, not during.
  static void SetPortable(bool portable);
  static bool IsPortable();
};
