/*
 * Writes geometry content to an XML serialization context and reads it back, choosing the form by
 * the model's class. Points and envelopes use named numbers, where a missing element and NaN mean
 * the same; the other kinds pack the bytes of SaveContent into hex text. Reading collects
 * everything in local values or a copy and assigns at the end, so bad input leaves the model as it
 * was.
 */
#include "host/geometry/com/GeometryXml.h"

#include "host/geometry/model/EnvelopeModel.h"
#include "host/geometry/model/PointModel.h"
#include "platform/atl/ComBSTR.h"

namespace hostgeom {
namespace {

constexpr wchar_t kHexDigits[] = L"0123456789ABCDEF";

HRESULT AddNumber(IXMLSerializeData* data, const wchar_t* name, double value) {
  // NaN is left out instead of written, and that counts as success. ReadNumber gives NaN back for
  // the missing element, so the value survives the round trip.
  return std::isnan(value) ? S_OK : data->AddDouble(CComBSTR(name), value);
}

// The number of element `name`, or NaN when there is none.
HRESULT ReadNumber(IXMLSerializeData* data, const wchar_t* name, double& value) {
  // Set before the search, so an absent element is a success with NaN, and only an element that
  // can't be read gives an error.
  value = kNaN;
  LONG index = -1;
  if (data->Find(CComBSTR(name), &index) != S_OK) return S_OK;
  return data->GetDouble(index, &value);
}

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return -1;
}

}  // namespace

HRESULT GeometryXml::SetType(const wchar_t* typeName, IXMLSerializeData* data) {
  CComBSTR current;
  // An unreadable, null or empty name all count as no type, and the type is then set.
  if (SUCCEEDED(data->get_TypeName(&current)) && current && current.Length() > 0) return S_OK;
  HRESULT hr = data->put_TypeNamespaceURI(CComBSTR(kXmlNsVexo));
  if (SUCCEEDED(hr)) hr = data->put_TypeName(CComBSTR(typeName));
  return hr;
}

HRESULT GeometryXml::Serialize(const GeometryModel& m, const wchar_t* typeName, IXMLSerializeData* data) {
  if (!data) return E_POINTER;
  HRESULT hr = SetType(typeName, data);
  if (FAILED(hr)) return hr;
  if (auto* point = dynamic_cast<const PointModel*>(&m)) {
    const Vertex& v = point->vertex;
    // X and Y are written only for a point that has a position. Z follows separately, so an empty
    // point can still carry one.
    if (!v.IsEmpty()) {
      hr = AddNumber(data, L"X", v.x);
      if (SUCCEEDED(hr)) hr = AddNumber(data, L"Y", v.y);
    }
    if (SUCCEEDED(hr)) hr = AddNumber(data, L"Z", v.z);
    return hr;
  }
  if (auto* envelope = dynamic_cast<const EnvelopeModel*>(&m)) {
    const Box& b = envelope->box;
    if (!b.IsEmpty()) {
      hr = AddNumber(data, L"XMin", b.xmin);
      if (SUCCEEDED(hr)) hr = AddNumber(data, L"YMin", b.ymin);
      if (SUCCEEDED(hr)) hr = AddNumber(data, L"XMax", b.xmax);
      if (SUCCEEDED(hr)) hr = AddNumber(data, L"YMax", b.ymax);
    }
    if (SUCCEEDED(hr)) hr = AddNumber(data, L"ZMin", b.zmin);
    if (SUCCEEDED(hr)) hr = AddNumber(data, L"ZMax", b.zmax);
    return hr;
  }
  // The bytes are the content alone, without the version and z flag that GeometryServices::Save
  // puts in front, so the two forms can't be exchanged.
  ByteWriter out;
  m.SaveContent(out);
  std::wstring hex;
  hex.reserve(out.Bytes().size() * 2);
  for (uint8_t byte : out.Bytes()) {
    // The high half comes first: byte 60 is 3 * 16 + 12 and becomes "3C".
    hex.push_back(kHexDigits[byte >> 4]);
    hex.push_back(kHexDigits[byte & 15]);
  }
  return data->AddString(CComBSTR(L"Data"), CComBSTR(hex.c_str()));
}

HRESULT GeometryXml::Deserialize(GeometryModel& m, IXMLSerializeData* data) {
  if (!data) return E_POINTER;
  if (auto* point = dynamic_cast<PointModel*>(&m)) {
    Vertex v;
    HRESULT hr = ReadNumber(data, L"X", v.x);
    if (SUCCEEDED(hr)) hr = ReadNumber(data, L"Y", v.y);
    if (SUCCEEDED(hr)) hr = ReadNumber(data, L"Z", v.z);
    if (FAILED(hr)) return hr;
    point->vertex = v;
    return S_OK;
  }
  if (auto* envelope = dynamic_cast<EnvelopeModel*>(&m)) {
    double v[6];
    const wchar_t* names[] = {L"XMin", L"YMin", L"XMax", L"YMax", L"ZMin", L"ZMax"};
    for (int i = 0; i < 6; ++i) {
      HRESULT hr = ReadNumber(data, names[i], v[i]);
      if (FAILED(hr)) return hr;
    }
    Box b;
    // A position needs all four numbers; if one is missing the box keeps its initial state. Going
    // through Include lets the box order the corners itself.
    if (!std::isnan(v[0]) && !std::isnan(v[1]) && !std::isnan(v[2]) && !std::isnan(v[3])) {
      b.Include(Vec2{v[0], v[1]});
      b.Include(Vec2{v[2], v[3]});
    }
    b.zmin = v[4];
    b.zmax = v[5];
    envelope->box = b;
    return S_OK;
  }
  LONG index = -1;
  if (data->Find(CComBSTR(L"Data"), &index) != S_OK) return E_INVALIDARG;
  CComBSTR text;
  HRESULT hr = data->GetString(index, &text);
  if (FAILED(hr)) return hr;
  // A null string counts as length 0, which gives no bytes and skips the loop, so `text` is not
  // indexed.
  size_t length = text ? text.Length() : 0;
  // Each byte takes two digits, so an odd length can't be valid.
  if (length % 2) return E_INVALIDARG;
  std::vector<uint8_t> bytes(length / 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    int hi = HexValue(text[2 * i]), lo = HexValue(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return E_INVALIDARG;
    // Undoes the split made in Serialize: "3C" gives 3 * 16 + 12 = 60. Lower-case digits are
    // accepted too.
    bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  std::unique_ptr<GeometryModel> loaded = m.Copy();
  ByteReader in(bytes.data(), bytes.size());
  loaded->LoadContent(in);
  // Bytes left over after the content are refused as well, since they show that the data belongs
  // to something else or is damaged.
  if (!in.Ok() || !in.AtEnd()) return E_INVALIDARG;
  m.AssignContent(*loaded);
  return S_OK;
}

}  // namespace hostgeom
