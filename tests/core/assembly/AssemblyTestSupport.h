// Shared ground of the symbol-assembly tests: one private registry for the whole program with the host
// libraries in it, homes of the core library (the built one beside the shipped database, or a copy beside
// a fixture database), fixture content, and a test-only force-element graphic that records what the
// factory attaches.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComVariant.h"
#include "sysdb/generator/Database.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace assemblytest {

// Registers the host libraries into a registry of the program's own (once) and the built core library.
void UseBuiltLibrary();

// A home directory of its own: a copy of the core library beside a fixture system database (or none).
// Activate registers this copy, so that classes of the core library are created from it; each copy keeps
// its own process-wide state (the open system database among it).
class FixtureHome {
 public:
  // `db` null: a home without a system database.
  explicit FixtureHome(const sysdb::Database* db);
  void Activate() const;
  const std::filesystem::path& Path() const { return m_dir.Path(); }
  // The system database of this home as the core library sees it (its cached workspace).
  IWorkspacePtr Workspace() const;
  // A table of that database, and the rows of a table in order (each a row object of its own).
  ITablePtr Table(const wchar_t* name) const;
  std::vector<IRowPtr> Rows(const wchar_t* table) const;

 private:
  testsupport::TempDirectory m_dir;
};

// Fixture content.
sysdb::Database EmptyDatabase();
sysdb::Shape Polygon(std::vector<sysdb::Vertex> ring);
sysdb::Shape Line(std::vector<sysdb::Vertex> path);
// A clockwise rectangle with every vertex at drawing code z.
std::vector<sysdb::Vertex> Rectangle(double x0, double y0, double x1, double y1, double z = 0);
// A component of a kind's tables with its primitives linked in order.
void AddComponent(sysdb::Database& db, const std::string& table, const std::string& linkTable, const std::string& key,
                  bool preload, std::initializer_list<const char*> primitives,
                  std::optional<int64_t> standard = std::nullopt);
// A primitive with one area of a rectangle (drawing code z, frame flag) and optionally a line.
void AddPrimitive(sysdb::Database& db, const std::string& id, std::vector<sysdb::Vertex> area, int64_t frameFlag = 0);

// Host geometry of the tests: a polygon or polyline through the points (every vertex at z), a point.
IGeometryPtr MakePolygon(std::initializer_list<std::pair<double, double>> points, double z = 0);
IGeometryPtr MakePolyline(std::initializer_list<std::pair<double, double>> points, double z = 0);
IPointPtr MakePoint(double x, double y);

std::wstring Text(BSTR text);
std::wstring SymbolIdOf(IUnknown* component);
// The bounds of a geometry: xmin, ymin, xmax, ymax.
std::array<double, 4> Bounds(IGeometry* geometry);

// A force-element graphic of the tests: keeps what it is given and hands its record out as its own.
class RecordingGraphic : public CComObjectRootEx<CComSingleThreadModel>, public IFEGraphic {
 public:
  static constexpr bool kAggregatable = false;
  BEGIN_COM_MAP(RecordingGraphic)
  COM_INTERFACE_ENTRY(IFEGraphic)
  END_COM_MAP()
  static IFEGraphicPtr Create(RecordingGraphic** self);

  RecordingGraphic();
  void FinalRelease();

  STDMETHOD(get_ForceElement)(IForceElement**) override { return E_NOTIMPL; }
  STDMETHOD(putref_ForceElement)(IForceElement*) override { return E_NOTIMPL; }
  STDMETHOD(get_FEGraphicFactory)(IFEGraphicFactory** factory) override;
  STDMETHOD(putref_FEGraphicFactory)(IFEGraphicFactory* factory) override;
  STDMETHOD(get_Style)(IFEGraphicStyle** style) override;
  STDMETHOD(putref_Style)(IFEGraphicStyle* style) override;
  STDMETHOD(get_MessageString)(quolMessageStringType* messageString) override;
  STDMETHOD(put_MessageString)(quolMessageStringType* messageString) override;
  STDMETHOD(get_UID)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_SymbolID)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(putref_EchelonGraphicComponent)(IGraphicComponent* component) override;
  STDMETHOD(get_FrameArea)(IPolygon**) override { return E_NOTIMPL; }
  STDMETHOD(putref_FrameGraphicComponent)(IGraphicComponent* component) override;
  STDMETHOD(putref_IconGraphicComponent)(IGraphicComponent* component) override;
  STDMETHOD(putref_MobilityGraphicComponent)(IGraphicComponent* component) override;
  STDMETHOD(putref_FrameOutlineSymbol)(ILineSymbol*) override { return E_NOTIMPL; }
  STDMETHOD(put_SymbologyStandard)(quolSymbologyStandardEnum standard) override;
  STDMETHOD(get_SymbologyStandard)(quolSymbologyStandardEnum* standard) override;

  // The identifier the record holds, and the keys of the components held ("" for none).
  std::wstring Identifier() const;
  IGraphicComponentPtr echelon, mobility, icon, frame;
  IFEGraphicFactoryPtr factory;
  IFEGraphicStylePtr style;
  quolSymbologyStandardEnum standard = static_cast<quolSymbologyStandardEnum>(-1);
  int messageStringWrites = 0;

 private:
  quolMessageStringType m_record{};
};

}  // namespace assemblytest
