/*
 * Gives the host one menu for each row of a table of document types, fills it with the same three
 * items, and takes the menus away again. Adding runs from table row to menu to items, and failures
 * fold into one flag. Removal walks the same table backwards. Both sides identify a menu by its
 * document type and the shared name, so the name must be the same in each call.
 */
#include "addin/menus.h"

#include <algorithm>
#include <iterator>

#include "addin/resources/ids.h"
#include "platform/com/bstr.h"

namespace flenvik {
namespace {

constexpr WideStringView kMenuName = OLESTR("&Skelmar");
constexpr LONG kItemPosition = -1;

struct MenuPlace {
  HostDocumentType type;
  LONG position;
};

// Read by both adding and removing, so a new row needs no other change here.
constexpr MenuPlace kMenuPlaces[] = {{HostDocumentType::kNone, 3},
                                     {HostDocumentType::kPart, 5},
                                     {HostDocumentType::kAssembly, 5},
                                     {HostDocumentType::kDrawing, 5}};

/// The callbacks are methods of IFlenvik.
struct MenuItem {
  WideStringView text;
  WideStringView callback;
  WideStringView enableCallback;
  WideStringView hint;
};

constexpr MenuItem kMenuItems[] = {
    {OLESTR("&Unfold Surface"), OLESTR("ShowPMP"), OLESTR("EnablePMP"),
     OLESTR("&Flatten double curvature surfaces into XY plane")},
    {OLESTR("&Flatten Ruled Surfaces"), OLESTR("ShowEdgePMP"), OLESTR("EnableEdgePMP"),
     OLESTR("Unfold ruled surfaces into XY plane")},
    {OLESTR("Unfold Gap Surfaces"), OLESTR("ShowMeshUnfoldPMP"), OLESTR("EnableMeshUnfoldPMP"),
     OLESTR("Unfold Multiple Surfaces With Gap into XY plane")},
};

// The host takes a picture only as a file, and none is installed.
WideString menuBitmapPath(UINT /*resource*/) { return {}; }

bool addMenuItem(HostApp& app, LONG cookie, HostDocumentType type, const MenuItem& item) {
  // The menu's name follows the item's own after an "@", so the first item is passed as "&Unfold
  // Surface@&Skelmar".
  const Bstr text(WideString(item.text).append(OLESTR("@")).append(kMenuName));
  LONG id = 0;
  const HRESULT result =
      app.addMenuItem(type, cookie, text.get(), kItemPosition, Bstr(item.callback).get(),
                      Bstr(item.enableCallback).get(), Bstr(item.hint).get(),
                      Bstr(menuBitmapPath(IDB_MENU)).get(), &id);
  // A success code alone does not count: an id that is still 0 means that no item was added.
  return SUCCEEDED(result) && id != 0;
}

bool addMenusForDocType(HostApp& app, LONG cookie, HostDocumentType type, LONG position) {
  LONG added = 0;
  if (FAILED(app.addMenu(type, Bstr(kMenuName).get(), position, &added)) || !added) return false;
  // Stops at the first item that fails. The menu and the items before it stay in place.
  return std::ranges::all_of(
      kMenuItems, [&](const MenuItem& item) { return addMenuItem(app, cookie, type, item); });
}

}  // namespace

bool addMenus(HostApp& app, LONG cookie) {
  bool complete = true;
  for (const auto& [type, position] : kMenuPlaces) {
    // A failure for one type does not keep the others from getting their menu.
    if (!addMenusForDocType(app, cookie, type, position)) complete = false;
  }
  return complete;
}

void removeMenus(HostApp& app) {
  // Last added goes first: drawing, assembly, part, then the menu for no document.
  for (auto place = std::rbegin(kMenuPlaces); place != std::rend(kMenuPlaces); ++place) {
    VARIANT_BOOL removed = VARIANT_FALSE;
    if (FAILED(app.removeMenu(place->type, Bstr(kMenuName).get(), nullptr, &removed))) return;
    if (!removed) return;
  }
}

}  // namespace flenvik
