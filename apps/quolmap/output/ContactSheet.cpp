/*
 * Draws prepared symbols and their identifiers into a grid and exports it as one image. The
 * sheet's size follows from the number of entries; the image file then supplies the device context
 * that both passes draw on. The first pass draws the symbols and keeps each failure by entry
 * index, and the second writes the captions, coloured by those results. The drawing session spans
 * both passes and has to end before the file is finished.
 */
#include "apps/quolmap/output/ContactSheet.h"

#include <algorithm>
#include <memory>

#include "apps/quolmap/output/ImageFile.h"
#include "host/display/HostDisplay.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiSurface.h"
#include "typelib/GraphicInterfaces.h"

namespace quolmap {
namespace {

// Writes one caption line centred under a cell.
void Caption(HDC dc, LONG centreX, LONG top, const std::string& text, COLORREF colour) {
  const std::wstring wide = platform::WidenUtf8(text);
  SetTextColor(dc, colour);
  TextOutW(dc, centreX, top, wide.c_str(), static_cast<int>(wide.size()));
}

// One drawing session over the whole sheet while its cells are drawn: the display of each cell shares it,
// instead of carrying every pixel of the sheet to the drawing surface and back for each cell.
class SheetSession {
 public:
  // A surface that did not begin leaves m_open false, so the destructor ends just what was begun.
  explicit SheetSession(HDC dc) : m_dc(dc), m_open(platform::gdi::BeginDrawingSurface(dc) != nullptr) {}
  ~SheetSession() {
    if (m_open) platform::gdi::EndDrawingSurface(m_dc);
  }
  // A copy would end the same surface a second time.
  SheetSession(const SheetSession&) = delete;
  SheetSession& operator=(const SheetSession&) = delete;

 private:
  HDC m_dc;
  bool m_open;
};

}  // namespace

bool ContactSheet::Write(const std::vector<SheetEntry>& entries, const std::string& path,
                         quolapp::ErrorReport* report) {
  if (entries.empty()) {
    report->step = "no identifiers for the contact sheet";
    return false;
  }
  const LONG count = static_cast<LONG>(entries.size());
  const LONG columns = std::min(count, kColumns);
  // Rounds up so that a part-filled last row counts: 10 entries give 8 columns and (10 + 7) / 8 =
  // 2 rows, a sheet of 1152 by 328 pixels.
  const LONG rows = (count + columns - 1) / columns;
  const LONG width = columns * kCell, height = rows * (kCell + kCaption);

  std::unique_ptr<ImageFile> file = ImageFile::Open(path, false, false, report);
  HDC dc = file ? file->Start(width, height, report) : 0;
  if (!dc) return false;

  // Symbols first, then the captions over them with GDI.
  std::vector<std::string> failures(entries.size());
  auto session = std::make_unique<SheetSession>(dc);
  for (LONG i = 0; i < count; ++i) {
    const SheetEntry& entry = entries[static_cast<size_t>(i)];
    if (!entry.symbol.graphic) continue;
    const LONG left = (i % columns) * kCell, top = (i / columns) * (kCell + kCaption);
    const RECT cell{left, top, left + kCell, top + kCell};
    std::string why;
    if (!m_renderer.DrawInSquare({entry.symbol}, dc, cell, file->Background(), &why))
      failures[static_cast<size_t>(i)] = why;
  }
  HFONT font =
      CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, L"DejaVu Sans Mono");
  HGDIOBJ previousFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  for (LONG i = 0; i < count; ++i) {
    const SheetEntry& entry = entries[static_cast<size_t>(i)];
    const LONG centre = (i % columns) * kCell + kCell / 2, top = (i / columns) * (kCell + kCaption) + kCell;
    const bool failed = !entry.symbol.graphic || !failures[static_cast<size_t>(i)].empty();
    Caption(dc, centre, top + 2, entry.identifier, failed ? RGB(200, 0, 0) : RGB(0, 0, 0));
    if (failed) Caption(dc, centre, top - kCell / 2, "not drawn", RGB(200, 0, 0));
  }
  // GDI does not delete a font properly while it is selected, so the earlier one goes back first.
  SelectObject(dc, previousFont);
  DeleteObject(font);
  // Ends the surface while the device context is still valid and before Finish exports the image.
  session.reset();
  return file->Finish(report);
}

}  // namespace quolmap
