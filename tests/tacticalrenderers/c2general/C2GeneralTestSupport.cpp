/*
 * Drives a renderer through its COM interfaces and turns what it answers into plain values that
 * tests can compare. Identifiers and shapes become tactical elements or features, Build configures
 * the renderer and draws one of them, and the Built it returns carries the result code, error
 * text, geometries, symbols and placed texts. The Expect helpers combine these steps into checks
 * of acceptance, samples, dispatch and identity. Build draws against the shared screen that SetUp
 * creates, so SetUp must have run first, and the settings Build makes stay on the renderer
 * afterwards.
 */
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

#include <algorithm>
#include <cwctype>

#include "platform/atl/SupportErrorInfo.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace c2generaltest {

// Reads the function codes in the order the set yields them and keeps duplicates, so callers can
// check order and repetition. The set is rewound first, because its position may have been moved
// by an earlier reader.
std::vector<std::wstring> CatalogueCodes(IUnknown* renderer) {
  std::vector<std::wstring> codes;
  ISetPtr rows;
  IGraphicDefSetPtr(renderer)->get_GraphicDefSet(&rows);
  rows->Reset();
  IUnknownPtr member;
  // Taking the address of the smart pointer releases the row it held, so one variable can serve
  // the whole loop.
  while (rows->Next(&member) == S_OK) {
    // Declared inside the loop on purpose: CComBSTR doesn't free its old string when its address
    // is passed for output.
    CComBSTR code;
    IGraphicDefPtr(member)->get_FunctionCode(&code);
    codes.emplace_back(code.m_str, code.Length());
  }
  return codes;
}

// Searches the rows from the start and returns the first whose code matches exactly, or null when
// none does. Callers that use the result at once must pass a code from the catalogue.
IGraphicDefPtr DefinitionOf(IUnknown* renderer, const std::wstring& code) {
  ISetPtr rows;
  IGraphicDefSetPtr(renderer)->get_GraphicDefSet(&rows);
  rows->Reset();
  IUnknownPtr member;
  while (rows->Next(&member) == S_OK) {
    CComBSTR held;
    IGraphicDefPtr(member)->get_FunctionCode(&held);
    if (code == std::wstring(held.m_str, held.Length())) return IGraphicDefPtr(member);
  }
  return nullptr;
}

void C2GeneralTest::SetUp() {
  shapestest::ShapesTest::SetUp();
  // A view of 100 by 100 pixels over -50 to 50 on both axes, so one map unit is one pixel.
  screen = std::make_unique<testsupport::TestDisplay>(100, 100, -50, -50, 50, 50);
}

ICacheRendererPtr C2GeneralTest::Renderer(REFCLSID clsid) {
  // The smart pointer takes its own reference before the temporary returned by Create lets go of
  // its one at the end of the statement.
  ICacheRendererPtr renderer = Create<ICacheRenderer>(clsid).p;
  EXPECT_TRUE(renderer);
  return renderer;
}

ITacticalElementPtr C2GeneralTest::Element(const std::wstring& id, IGeometry* shape) {
  ITacticalElementPtr element = Create<ITacticalElement>(CLSID_TacticalElement).p;
  element->put_MessageString(CComBSTR(id.c_str()));
  element->putref_Shape(shape);
  return element;
}

ITacticalElementPtr C2GeneralTest::Element(const std::wstring& id, IGeometry* shape, const Texts& texts) {
  ITacticalElementPtr element = Element(id, shape);
  IPropertySetPtr properties;
  element->get_PropertySet(&properties);
  // The first entry spells out the pair type and the others follow it; the pointers avoid copying
  // the texts. An empty text is not set at all, so the property set is left as it was for that
  // key.
  for (auto [key, value] : {std::pair{L"Name", &texts.name}, {L"Name1", &texts.name1}, {L"DTG", &texts.dtg},
                            {L"Location", &texts.location}})
    if (!value->empty()) properties->SetProperty(CComBSTR(key), CComVariant(value->c_str()));
  return element;
}

quolRendererStatusEnum C2GeneralTest::Status(IUnknown* renderer) {
  // Starts from the unknown error, so a renderer that leaves the output untouched can't be taken
  // for one that reports OK.
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  IRendererInfoPtr(renderer)->get_CanRenderStatus(&status);
  return status;
}

bool C2GeneralTest::Accepts(IUnknown* renderer, ITacticalElement* element, quolRendererStatusEnum* status) {
  VARIANT_BOOL accepted = VARIANT_FALSE;
  EXPECT_EQ(S_OK, ITacticalGraphicRendererPtr(renderer)->CanRenderTacticalElement(element, &accepted));
  // Read straight after the question, because the status describes the renderer's latest test and
  // the next one may replace it. A null pointer means the caller doesn't want it.
  if (status) *status = Status(renderer);
  return accepted == VARIANT_TRUE;
}

IFeaturePtr C2GeneralTest::Feature(const std::wstring& id, IGeometry* shape) {
  // The new feature class takes its geometry type from the shape, so a shape of the wrong type for
  // a renderer still makes a valid feature of its own class.
  vexoGeometryType type = vexoGeometryNull;
  shape->get_GeometryType(&type);
  return IFeaturePtr(AddFeature(NewFeatureClass(type), shape, id.c_str()).p);
}

ISegmentPtr C2GeneralTest::Segment(double x0, double y0, double x1, double y1) {
  ILinePtr line = Create<ILine>(CLSID_Line).p;
  line->PutCoords(Point(x0, y0), Point(x1, y1));
  return ISegmentPtr(line);
}

// Accepts a feature or a tactical element as the source and draws it with the given settings.
// Failure isn't asserted here: the caller gets the result code and the reason, and the graphic
// stays null.
C2GeneralTest::Built C2GeneralTest::Build(IUnknown* renderer, IUnknown* source, double size, double textSize,
                                          bool labelled, bool affiliationColours) {
  ITacticalGraphicRendererPtr tactical(renderer);
  tactical->put_TextSize(textSize);
  ITacticalGraphicRenderer2Ptr(renderer)->put_Size(size);
  tactical->put_UsesAffiliationColor(affiliationColours ? VARIANT_TRUE : VARIANT_FALSE);
  ITacticalGraphicStylePtr style = NewStyle();
  style->put_UseFonts(labelled ? VARIANT_TRUE : VARIANT_FALSE);
  tactical->putref_Style(style);
  Built built;
  // Clears the thread's error object, so that whatever is found after the draw was left by the
  // draw and not by an earlier call.
  SetErrorInfo(0, nullptr);
  // The query for the feature interface decides the route: a source without it gives a null
  // pointer and is drawn as a tactical element.
  if (IFeaturePtr feature{source})
    built.result = ICacheRendererPtr(renderer)->GraphicByFeature(screen->Display(), feature, &built.graphic);
  else
    built.result = tactical->GraphicByTacticalElement(screen->Display(), ITacticalElementPtr(source), &built.graphic);
  // Read before the other calls on the graphic, which could replace the error object, and before
  // the early return, so a failed draw still carries its reason. GetErrorInfo also removes the
  // object from the thread.
  if (CComPtr<IErrorInfo> info; GetErrorInfo(0, &info) == S_OK && info) {
    CComBSTR description;
    info->GetDescription(&description);
    // An empty BSTR may be a null pointer, which the string can't be assigned from.
    built.reason.assign(description.m_str ? description.m_str : L"", description.Length());
    GUID kind = GUID_NULL;
    info->GetGUID(&kind);
    // A graphic may come back together with error information; this kind marks a drawing that is
    // only partly done, as distinct from a failure.
    built.inPart = kind == GUID_GraphicDrawnInPart;
  }
  if (!built.graphic) return built;
  ITacticalGraphicPtr graphic(built.graphic);
  IGeometryBagPtr bag;
  graphic->get_Geometries(&bag);
  built.set.geometries = bag;
  graphic->get_Symbols(&built.set.symbols);
  ISetPtr texts;
  ILabeledGraphicPtr(built.graphic)->get_AttributeText(&texts);
  if (texts) built.texts = frameworktest::ReadPlacedTexts(texts);
  return built;
}

// Checks that a sample yields at least one geometry, a symbol for each geometry, and bounds with
// both width and height on the shared screen.
void C2GeneralTest::ExpectSampleDraws(IUnknown* renderer, ITacticalElement* sample) {
  const Built built = Build(renderer, sample, 2, 1.5);
  EXPECT_EQ(S_OK, built.result);
  ASSERT_TRUE(built.graphic);
  EXPECT_GT(built.set.GeometryCount(), 0);
  EXPECT_EQ(built.set.GeometryCount(), built.set.SymbolCount());
  IEnvelopePtr extent = Create<IEnvelope>(CLSID_Envelope).p;
  // A plain copy of the pointer is passed because taking the address of the smart pointer would
  // release the envelope that is to be filled.
  IEnvelope* filled = extent.GetInterfacePtr();
  EXPECT_EQ(S_OK, built.graphic->QueryBounds(screen->Display(), &filled));
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  if (extent) extent->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  EXPECT_GT(xMax - xMin, 0);
  EXPECT_GT(yMax - yMin, 0);
}

void C2GeneralTest::Picture(const Built& built, double xMin, double yMin, double xMax, double yMax,
                            const std::string& name, LONG pixels) {
  ASSERT_TRUE(built.set.geometries);
  Draw(built.set, xMin, yMin, xMax, yMax, name, pixels);
}

COLORREF C2GeneralTest::ColourAt(const ShapeSet& set, LONG index) {
  IUnknownPtr symbol = set.Symbol(index);
  // For a fill the outline is what gets examined, so areas and lines can be compared by the same
  // call.
  if (IFillSymbolPtr fill{symbol}) symbol = OutlineOf(fill);
  return static_cast<COLORREF>(ColorOf(symbol));
}

bool C2GeneralTest::Dashed(const ShapeSet& set, LONG index) {
  IUnknownPtr symbol = set.Symbol(index);
  if (IFillSymbolPtr fill{symbol}) symbol = OutlineOf(fill);
  return !frameworktest::DashesOf(symbol).empty();
}

// Counts solid simple fills from the given index on. Symbols of another kind give a null pointer
// and are passed over, and the style starts as hollow so that a failed read isn't counted.
LONG C2GeneralTest::GlyphCount(const ShapeSet& set, LONG from) {
  LONG glyphs = 0;
  for (LONG i = from; i < set.SymbolCount(); ++i) {
    ISimpleFillSymbolPtr fill(set.Symbol(i));
    vexoSimpleFillStyle style = vexoSFSHollow;
    if (fill) fill->get_Style(&style);
    if (fill && style == vexoSFSSolid) ++glyphs;
  }
  return glyphs;
}

Box C2GeneralTest::BoxOf(const ShapeSet& set, LONG from, LONG to) {
  // Starts inside out, so the first envelope replaces all four edges. Boxes spanning 0 to 2 and 1
  // to 5 in x combine to 0 to 5. With no geometry in the range the inside-out box is returned.
  Box box{1e300, 1e300, -1e300, -1e300};
  // The end index is exclusive, and a negative one means up to the last geometry.
  for (LONG i = from; i < (to < 0 ? set.GeometryCount() : to); ++i) {
    const Box one = EnvelopeOf(set.Geometry(i));
    box = {std::min(box.xMin, one.xMin), std::min(box.yMin, one.yMin), std::max(box.xMax, one.xMax),
           std::max(box.yMax, one.yMax)};
  }
  return box;
}

size_t C2GeneralTest::CountOf(const std::vector<PlacedText>& texts, const std::wstring& text) {
  return static_cast<size_t>(
      std::count_if(texts.begin(), texts.end(), [&](const PlacedText& placed) { return placed.text == text; }));
}

void C2GeneralTest::ExpectSamplesDraw(IUnknown* renderer, const std::vector<std::wstring>& codes,
                                      std::initializer_list<quol2525BAffiliationsEnum> affiliations) {
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  // The samples are asked for in a frame 100 wide and 50 high around the origin, well within the
  // height of the shared screen.
  bounds->PutCoords(-50, -25, 50, 25);
  for (const std::wstring& code : codes) {
    SCOPED_TRACE(std::string(code.begin(), code.end()));
    for (quol2525BAffiliationsEnum affiliation : affiliations) {
      ITacticalElementPtr sample;
      ASSERT_EQ(S_OK, IConstructTacticalElementPtr(renderer)->ReturnSampleElement(
                          affiliation, quolEchelonBattalion, DefinitionOf(renderer, code), bounds, Point(0, 0),
                          VARIANT_TRUE, &sample));
      ASSERT_TRUE(sample);
      CComBSTR id;
      sample->get_MessageString(&id);
      // Must hold before the next check reads six characters from position 4; a failure leaves the
      // whole helper, so the remaining codes are not tried.
      ASSERT_EQ(15u, id.Length());
      EXPECT_EQ(code, std::wstring(id.m_str + 4, 6));
      // Asked for Z, the sample is Z-aware.
      IGeometryPtr shape;
      sample->get_Shape(&shape);
      VARIANT_BOOL aware = VARIANT_FALSE;
      IZAwarePtr(shape)->get_ZAware(&aware);
      EXPECT_EQ(VARIANT_TRUE, aware);
      EXPECT_TRUE(Accepts(renderer, sample));
      ExpectSampleDraws(renderer, sample);
    }
  }
}

// The all-graphics renderer must accept the element, yet the finished graphic has to name the
// given class as its renderer. This tells delegation apart from drawing by the dispatcher itself.
void C2GeneralTest::ExpectDrawnThrough(IUnknown* all, ITacticalElement* element, REFCLSID drawer) {
  EXPECT_TRUE(Accepts(all, element));
  const Built built = Build(all, element, 1, 1);
  ASSERT_TRUE(built.graphic);
  EXPECT_GT(built.set.GeometryCount(), 0);
  ITacticalGraphicRendererPtr renderer;
  ITacticalGraphicPtr(built.graphic)->get_Renderer(&renderer);
  CLSID clsid{};
  IClassIDPtr(renderer)->GetCLSID(&clsid);
  EXPECT_EQ(drawer, clsid);
}

// Compares a long line built for a close view with the same line built for a view of its full
// length. The close build must hold far fewer texts, yet look the same inside the close window.
void C2GeneralTest::ExpectSegmentMarksBuiltForTheView(IUnknown* renderer, const std::wstring& id,
                                                     const wchar_t* label) {
  constexpr int kSegments = 200;
  constexpr double kSegment = 100;
  IPointCollectionPtr path = Create<IPointCollection>(CLSID_Path).p;
  // Gives 201 points zigzagging between y -10 and 10. The first two lie at x -50 and 50, so the
  // first segment spans the shared screen exactly, and the last point lies at x 19950.
  for (int i = 0; i <= kSegments; ++i) path->AddPoint(Point(i * kSegment - kSegment / 2, i % 2 ? 10 : -10));
  IGeometryCollectionPtr line = Create<IGeometryCollection>(CLSID_Polyline).p;
  line->AddGeometry(IGeometryPtr(path));
  const ITacticalElementPtr element = Element(id, IGeometryPtr(line), Texts(L"NORTH", L"SOUTH"));
  // Both builds are drawn into the same window at the same pixel count, so equal indexes in the
  // two pixel lists mean the same spot.
  auto picture = [&](const Built& built) {
    Picture(built, -50, -50, 50, 50, "visible-boundary", 100);
    std::vector<COLORREF> pixels;
    for (LONG y = 0; y < canvas->Height(); ++y)
      for (LONG x = 0; x < canvas->Width(); ++x) pixels.push_back(canvas->Pixel(x, y));
    return pixels;
  };
  // Built twice because the labelled build supplies the placed texts to count, while Picture draws
  // just geometries and symbols and so uses the build without fonts.
  const Built seen = Build(renderer, element, 10, 2, true), seenDrawn = Build(renderer, element, 10, 2);
  const auto screenPicture = picture(seenDrawn);
  // Build reads the screen member, so the wide view has to take its place for a while. The
  // original is put back before the first assertion that could leave the function.
  std::unique_ptr<testsupport::TestDisplay> view = std::move(screen);
  screen = std::make_unique<testsupport::TestDisplay>(100, 100, -100, -10000, kSegments * kSegment, 10000);
  const Built whole = Build(renderer, element, 10, 2, true), wholeDrawn = Build(renderer, element, 10, 2);
  screen = std::move(view);
  ASSERT_EQ(S_OK, seen.result);
  ASSERT_EQ(S_OK, whole.result);
  // The full view must carry the label once per segment, 200 times in all.
  EXPECT_EQ(static_cast<size_t>(kSegments), CountOf(whole.texts, label));
  EXPECT_GE(CountOf(seen.texts, label), 1u);
  // With 200 texts in the full view, the close view could hold at most 19.
  EXPECT_LT(seen.texts.size() * 10, whole.texts.size()) << seen.texts.size() << " of " << whole.texts.size();
  const auto wholePicture = picture(wholeDrawn);
  // The canvas still holds the second picture. Two blank pictures would match, so something must
  // have been drawn before the comparison means anything.
  EXPECT_GT(canvas->CountNot(tactest::kWhite), 100);
  LONG differing = 0;
  for (size_t i = 0; i < wholePicture.size(); ++i)
    if (!testsupport::NearColour(wholePicture[i], screenPicture[i], 40)) ++differing;
  EXPECT_EQ(0, differing);
}

// Returns the identifier and shape of a friendly platoon sample without Z, placed at the given
// point. If no sample comes back, the result is an empty identifier and a null shape.
std::pair<std::wstring, IGeometryPtr> C2GeneralTest::SampleOf(IUnknown* renderer, const std::wstring& code, double x,
                                                             double y) {
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -25, 50, 25);
  ITacticalElementPtr sample;
  EXPECT_EQ(S_OK, IConstructTacticalElementPtr(renderer)->ReturnSampleElement(
                      quolAffiliationFriend, quolEchelonPlatoon, DefinitionOf(renderer, code), bounds, Point(x, y),
                      VARIANT_FALSE, &sample));
  if (!sample) return {};
  CComBSTR id;
  IGeometryPtr shape;
  sample->get_MessageString(&id);
  sample->get_Shape(&shape);
  return {std::wstring(id.m_str ? id.m_str : L"", id.Length()), shape};
}

// Asks the same question twice, as an element and as a feature, and expects the same answer and
// status both times.
void C2GeneralTest::ExpectAcceptance(IUnknown* renderer, const std::wstring& id, IGeometry* shape, bool accepted,
                                     quolRendererStatusEnum status) {
  quolRendererStatusEnum actual = quolRendererStatusUnknownError;
  EXPECT_EQ(accepted, Accepts(renderer, Element(id, shape), &actual));
  EXPECT_EQ(status, actual);
  VARIANT_BOOL featureAccepted = VARIANT_FALSE;
  EXPECT_EQ(S_OK, ICacheRendererPtr(renderer)->CanRenderFeature(Feature(id, shape), &featureAccepted));
  EXPECT_EQ(accepted, featureAccepted == VARIANT_TRUE);
  EXPECT_EQ(status, Status(renderer));
}

// Takes a valid 15-character identifier and checks what may vary and what may not. Each change
// replaces a single character, and its position must lie inside the identifier, since the index
// isn't checked.
void C2GeneralTest::ExpectCodeAcceptance(IUnknown* renderer, const std::wstring& id, IGeometry* shape,
                                         IGeometry* wrongShape,
                                         std::initializer_list<std::pair<size_t, wchar_t>> changes,
                                         std::initializer_list<std::wstring> alsoAccepted) {
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  std::vector<std::wstring> accepted{id};
  accepted.insert(accepted.end(), alsoAccepted);
  for (const std::wstring& each : accepted) {
    EXPECT_TRUE(Accepts(renderer, Element(each, shape), &status)) << each;
    EXPECT_EQ(quolRendererStatusOK, status) << each;
    // A feature's identifier is upper-cased for the test.
    std::wstring lower = each;
    for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
    VARIANT_BOOL featureAccepted = VARIANT_FALSE;
    EXPECT_EQ(S_OK, ICacheRendererPtr(renderer)->CanRenderFeature(Feature(lower, shape), &featureAccepted));
    EXPECT_EQ(VARIANT_TRUE, featureAccepted) << lower;
  }
  // The geometry is tested before the identifier is read.
  EXPECT_FALSE(Accepts(renderer, Element(id, wrongShape), &status));
  EXPECT_EQ(quolRendererStatusWrongGeometry, status);
  // One character short of 15, which must be reported as a field problem; the full-length changes
  // below must be reported as an unknown symbol instead.
  EXPECT_FALSE(Accepts(renderer, Element(id.substr(0, 14), shape), &status));
  EXPECT_EQ(quolRendererStatusSymbolIDField, status);
  for (auto [position, letter] : changes) {
    std::wstring other = id;
    other[position] = letter;
    EXPECT_FALSE(Accepts(renderer, Element(other, shape), &status)) << position;
    EXPECT_EQ(quolRendererStatusSymbolID, status) << position;
  }
}

void C2GeneralTest::ExpectRefused(IUnknown* renderer, std::initializer_list<std::wstring> ids, IGeometry* shape,
                                  quolRendererStatusEnum status) {
  for (const std::wstring& id : ids) {
    quolRendererStatusEnum actual = quolRendererStatusUnknownError;
    EXPECT_FALSE(Accepts(renderer, Element(id, shape), &actual)) << id;
    EXPECT_EQ(status, actual) << id;
  }
}

// Checks the texts by content and the class through stream persistence, then that the given
// interface is reported as supporting error information.
void C2GeneralTest::ExpectIdentity(IUnknown* renderer, const wchar_t* name, const wchar_t* description,
                                   const wchar_t* progId, REFCLSID clsid, REFIID identity) {
  CComBSTR actualName, actualDescription, actualProgId;
  ICacheRendererPtr(renderer)->get_Name(&actualName);
  ICacheRendererPtr(renderer)->get_Description(&actualDescription);
  IProgIDPtr(renderer)->get_ProgID(&actualProgId);
  EXPECT_STREQ(name, actualName);
  EXPECT_STREQ(description, actualDescription);
  EXPECT_STREQ(progId, actualProgId);
  CLSID persisted{};
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(renderer)->GetClassID(&persisted));
  EXPECT_EQ(clsid, persisted);
  EXPECT_EQ(S_OK, CComQIPtr<ISupportErrorInfo>(renderer)->InterfaceSupportsErrorInfo(identity));
}

void C2GeneralTest::ExpectBox(const Box& expected, const Box& actual, double tolerance) {
  EXPECT_NEAR(expected.xMin, actual.xMin, tolerance);
  EXPECT_NEAR(expected.yMin, actual.yMin, tolerance);
  EXPECT_NEAR(expected.xMax, actual.xMax, tolerance);
  EXPECT_NEAR(expected.yMax, actual.yMax, tolerance);
}

// Makes the glyph outlines for a text centred on the point and returns their extent, which gives
// tests the place where such a text should lie without fixed numbers for its width.
Box C2GeneralTest::TextBox(const std::wstring& text, double x, double y, double height, double angle) {
  IGraphicTextFactoryPtr factory = Create<IGraphicTextFactory>(CLSID_TextGraphicFactory).p;
  ShapeSet glyphs = NewShapeSet();
  factory->MakeTransformedRotated(CComBSTR(text.c_str()), Point(x, y), height, angle, quolTextJustifyCenter,
                                  IGeometryBagPtr(glyphs.geometries));
  EXPECT_GT(glyphs.GeometryCount(), 0);
  return BoxOf(glyphs, 0);
}

// Samples a grid with steps of a fortieth of the box, so a box 20 units wide is read every 0.5,
// and stops at the first match. The box needs both width and height for the steps to advance.
bool C2GeneralTest::AnyNear(const Box& box, COLORREF colour, int tolerance) const {
  const double stepX = (box.xMax - box.xMin) / 40, stepY = (box.yMax - box.yMin) / 40;
  for (double x = box.xMin; x <= box.xMax; x += stepX)
    for (double y = box.yMin; y <= box.yMax; y += stepY)
      if (Near(x, y, colour, tolerance)) return true;
  return false;
}

}  // namespace c2generaltest

namespace c2generaltest {

// Writes a null and then a number into the identifier field, each on a new feature. Both must be
// refused as a field problem, with the call itself succeeding.
void C2GeneralTest::ExpectIdentifierThatIsNoTextRefused(IUnknown* renderer, const std::wstring& id, IGeometry* shape) {
  CComVariant null;
  // A default CComVariant is empty, which is a different type from the null that a database field
  // without a value holds.
  null.vt = VT_NULL;
  for (const CComVariant& value : {null, CComVariant(12345678)}) {
    IFeaturePtr feature = Feature(id, shape);
    LONG field = -1;
    IFieldsPtr fields;
    feature->get_Fields(&fields);
    fields->FindField(CComBSTR(L"Symbol_ID"), &field);
    ASSERT_GE(field, 0);
    feature->put_Value(field, value);
    // Starts as true, so the refusal has to be written by the renderer and can't be left over from
    // the initial value.
    VARIANT_BOOL accepted = VARIANT_TRUE;
    EXPECT_EQ(S_OK, ICacheRendererPtr(renderer)->CanRenderFeature(feature, &accepted));
    EXPECT_EQ(VARIANT_FALSE, accepted);
    EXPECT_EQ(quolRendererStatusSymbolIDField, Status(renderer));
  }
}

}  // namespace c2generaltest
