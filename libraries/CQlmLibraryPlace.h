#pragma once
// Where the reader or writer of a library file is, as the suffix of the
// reasons it gives: " no cabeçalho", " no item 3", " no item Lima K, posição
// 1, seção K25". An item is known by its number in its list until its name
// is read or written, then by its name.
#include "platform/CString.h"

class CQlmLibraryPlace {
public:
  const CString& Text() const { return this->Current; }
  // A place outside the items (" no cabeçalho"), or where a fault found later lies.
  void Set(const CString& text) { this->Current = text; }

  // Runs `body` at item `number` of a list inside the current place, the
  // item known by `word` (" no item", ", seção") and its number until Name.
  template <class Body>
  void InItem(const char* word, int number, Body body) {
    const CString outer = this->Current;
    const CString outerItem = this->Item;
    this->Item = outer + word;
    this->Current = this->Item + CString::Formatted(" %d", number);
    body();
    this->Current = outer;
    this->Item = outerItem;
  }

  // The current item known by `name` from here on; without a name, by its number still.
  void Name(const CString& name) {
    if (!name.IsEmpty()) this->Current = this->Item + " " + name;
  }

private:
  CString Current;
  // The place up to the current item's number or name: " no item".
  CString Item;
};
