#pragma once
// Reader of project files 767768: the CT volume, the imported geometries and
// their names, then an optional trailer with a second volume and the reserved
// words. Refuses 767767, an older converter's, with a message.
//
// A file that ends from the names on is accepted with what was read whole
// (HasTrailer 0, no message); any other failure refuses it. An imported
// object whose mesh has a point that is not a number, or lies out of reach of
// the views, is left out, with a warning naming it.
#include "platform/CString.h"

class CArchive;
class CQlmQuorvantile;

class CQlmProjectCreator1 {
public:
  static CQlmProjectCreator1* New();
  virtual ~CQlmProjectCreator1() = default;
  CQlmProjectCreator1(const CQlmProjectCreator1&) = delete;
  CQlmProjectCreator1& operator=(const CQlmProjectCreator1&) = delete;

  // 1 when the file at Path is a 767768 project and was read, else 0.
  int Load();

  CQlmQuorvantile* Controller = nullptr;  // not owned
  CString Path;
  int FormatCode;
  // 1 when the trailer flag was non-zero; 0 when it was 0 or the file ended before it.
  int HasTrailer = 0;

protected:
  CQlmProjectCreator1();

private:
  // From the names on: names, trailer, second volume, reserved words.
  void ReadTrailer(CArchive& archive);
};
