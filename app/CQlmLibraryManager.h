#pragma once
// The library folder's libraries of each kind and the library in use, kept
// in the controller's lists (LibraryNames, LibraryFiles, Libraries): listed,
// loaded at start-up, chosen, read, imported, exported, shown on the kind's
// tool bar and handed to the kind's container.
#include "app/CQlmQuorvantile.h"

class CQlmLibraryManager {
public:
  using LibraryKind = CQlmQuorvantile::LibraryKind;

  explicit CQlmLibraryManager(CQlmQuorvantile& controller) : Controller(controller) {}

  // Per kind in start-up order: a new library in use, the folder listed, the library loaded.
  void SetupLibraries();
  // The library bars emptied, then the libraries in use freed.
  void ReleaseLibraries();
  // The library folder's libraries of `kind`, each name once: a fresh
  // LibraryNames and LibraryFiles; the number found. Files left aside because
  // another file names the same library are told once a session.
  int ListLibraries(LibraryKind kind);
  // The kind's container looks library items up in the library in use, then
  // in the files of LibraryNames; done at start-up and after every scan.
  void GiveLibrariesToContainer(LibraryKind kind);
  // The library the "Lib Used" line names (its default without one) into
  // the library in use, else the first of LibraryNames, else an empty
  // library; the kind's tool bar shows it unless none could be read.
  void LoadCurrentLibrary(LibraryKind kind);
  // The chooser; the chosen library, once read, becomes the one in use and
  // its "Lib Used" line is written. One that cannot be read changes nothing.
  void SelectLibrary(LibraryKind kind);
  // The library `name` of `kind`, read from its file, becomes the one in use
  // and fills the kind's tool bar. False after the message when it cannot be
  // read; the library in use then stays.
  bool TakeLibrary(LibraryKind kind, const CString& name);
  // Copies the chosen files into the library folder (an existing library
  // is replaced only when the user says so) and lists the folder again.
  void ImportLibraries(LibraryKind kind);
  // Copies every library of LibraryNames into the chosen folder.
  void ExportLibraries(LibraryKind kind);

private:
  // The kind's tool bar showing `name` and the items of the library in use.
  void FillLibraryBar(LibraryKind kind, const CString& name);

  CQlmQuorvantile& Controller;
};
