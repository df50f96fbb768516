/*
 * Keeps every resource kind in its own identifier-keyed map inside one function-local static
 * registry, created on first use, so registrations from any start-up code find it initialised.
 * Registering overwrites an earlier entry with the same identifier. Find functions return a
 * pointer into a map or null, and Load functions turn a missing entry into an empty or default
 * value.
 */
#include "platform/gui/QlmResource.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <map>

#include "platform/gui/QlmQtText.h"

namespace QlmResource {

namespace {

struct CursorEntry {
  CString Path;
  int HotX;
  int HotY;
};

struct Registry {
  std::map<UINT, std::vector<MenuItem>> Menus;
  std::map<UINT, std::vector<Accelerator>> Accelerators;
  std::map<UINT, ToolBar> ToolBars;
  std::map<UINT, CString> Strings;
  std::map<UINT, CursorEntry> Cursors;
  std::map<UINT, CString> Icons;
  std::map<UINT, CString> Bitmaps;
};

Registry& Resources() {
  static Registry registry;
  return registry;
}

// Returns a pointer into the map, valid until that entry is replaced or Clear runs; null when the
// identifier is absent.
template <class Map>
const typename Map::mapped_type* Find(const Map& map, UINT id) {
  auto found = map.find(id);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

// Assignment through operator[] replaces any earlier registration under the same id.
void RegisterMenu(UINT id, std::vector<MenuItem> popups) { Resources().Menus[id] = std::move(popups); }
const std::vector<MenuItem>* FindMenu(UINT id) { return Find(Resources().Menus, id); }

void RegisterAccelerators(UINT id, std::vector<Accelerator> accelerators) {
  Resources().Accelerators[id] = std::move(accelerators);
}
const std::vector<Accelerator>* FindAccelerators(UINT id) { return Find(Resources().Accelerators, id); }

void RegisterToolBar(UINT id, ToolBar layout) { Resources().ToolBars[id] = std::move(layout); }
const ToolBar* FindToolBar(UINT id) { return Find(Resources().ToolBars, id); }

void RegisterString(UINT id, const CString& text) { Resources().Strings[id] = text; }
CString LoadString(UINT id) {
  const CString* text = Find(Resources().Strings, id);
  return text ? *text : CString();
}

void RegisterCursor(UINT id, const CString& path, int hotX, int hotY) {
  Resources().Cursors[id] = CursorEntry{path, hotX, hotY};
}

QCursor LoadCursor(UINT id) {
  const CursorEntry* entry = Find(Resources().Cursors, id);
  if (!entry) return QCursor(Qt::ArrowCursor);
  // The image is read from the path on every call; an unreadable file gives a null pixmap and so
  // the arrow cursor.
  QPixmap picture(QlmQtText::ToQt(entry->Path));
  if (picture.isNull()) return QCursor(Qt::ArrowCursor);
  return QCursor(picture, entry->HotX, entry->HotY);
}

void RegisterIcon(UINT id, const CString& path) { Resources().Icons[id] = path; }
QIcon LoadIcon(UINT id) {
  const CString* path = Find(Resources().Icons, id);
  return path ? QIcon(QlmQtText::ToQt(*path)) : QIcon();
}

void RegisterBitmap(UINT id, const CString& path) { Resources().Bitmaps[id] = path; }
QPixmap LoadBitmap(UINT id) {
  const CString* path = Find(Resources().Bitmaps, id);
  return path ? QPixmap(QlmQtText::ToQt(*path)) : QPixmap();
}

// Assigning a fresh Registry empties all seven maps, and pointers returned by earlier Find calls
// become invalid.
void Clear() { Resources() = Registry(); }

}  // namespace QlmResource
