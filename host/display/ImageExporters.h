// The image exporters: BMP (the platform's own writer), PNG, JPEG, TIFF and GIF (the image libraries). Each hands out a
// memory device context holding a 24-bit top-down DIB section of the image size (IExport), and writes it and
// its world file when finished. GIF and PNG start the image filled with their colour and mark that colour
// transparent in the file; the others start white.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/display/DisplayClassIds.h"
#include "host/display/ExportInterfaces.h"
#include "host/display/ImageFileWriter.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComPtr.h"

namespace hostdisplay {

class ImageExporter : public IExport,
                      public IExportImage,
                      public IWorldFileSettings,
                      public IExportCoordinateSystem,
                      public IExportCommit {
 public:
  ImageExporter();
  ~ImageExporter();
  void FinalRelease() { Cleanup(); }

  STDMETHOD(get_ExportFileName)(BSTR* fileName) override;
  STDMETHOD(put_ExportFileName)(BSTR fileName) override;
  STDMETHOD(get_PixelBounds)(IEnvelope** bounds) override;
  STDMETHOD(put_PixelBounds)(IEnvelope* bounds) override;
  STDMETHOD(get_Resolution)(double* dpi) override;
  STDMETHOD(put_Resolution)(double dpi) override;
  STDMETHOD(StartExporting)(OLE_HANDLE* hDC) override;
  STDMETHOD(FinishExporting)() override;
  STDMETHOD(Cleanup)() override;
  STDMETHOD(get_Filter)(BSTR* filter) override;

  STDMETHOD(get_Height)(LONG* height) override;
  STDMETHOD(put_Height)(LONG height) override;
  STDMETHOD(get_Width)(LONG* width) override;
  STDMETHOD(put_Width)(LONG width) override;

  STDMETHOD(get_MapExtent)(IEnvelope** extent) override;
  STDMETHOD(put_MapExtent)(IEnvelope* extent) override;
  STDMETHOD(get_OutputWorldFile)(VARIANT_BOOL* output) override;
  STDMETHOD(put_OutputWorldFile)(VARIANT_BOOL output) override;

  STDMETHOD(put_CoordinateSystem)(BSTR definition, VARIANT_BOOL northingFirst) override;

  STDMETHOD(put_DeferCommit)(VARIANT_BOOL defer) override;
  STDMETHOD(Commit)() override;

 protected:
  // Writes the finished image's pixels to the file.
  virtual HRESULT WriteImage(const std::wstring& path, const ImagePixels& pixels) = 0;
  virtual const wchar_t* FilterText() const = 0;
  // Whether the exporter may export without a file name, into its image alone.
  virtual bool ExportsToMemory() const { return false; }
  HRESULT GetColor(IColor** color) const;
  HRESULT PutColor(IColor* color);
  // A new DIB section with the finished image (0 before FinishExporting).
  HBITMAP CopyOfImage() const;

  double m_dpi = 96.0;
  std::optional<LONG> m_keyColour;  // background and transparent colour of GIF and PNG

 private:
  HRESULT Refuse(OLE_HANDLE* hDC, const wchar_t* why);
  // E_FAIL with error information naming the export file.
  HRESULT Failed(const wchar_t* why, HRESULT hr = E_FAIL) const;

  std::wstring m_fileName;
  double m_pixelWidth = 0;
  double m_pixelHeight = 0;
  LONG m_width = 0;
  LONG m_height = 0;
  CComPtr<IEnvelope> m_mapExtent;
  VARIANT_BOOL m_worldFile = VARIANT_FALSE;
  struct CoordinateSystem {
    std::wstring definition;
    bool northingFirst = false;
  };
  std::optional<CoordinateSystem> m_coordinateSystem;  // none given: a side file is left as it is
  HDC m_dc = 0;
  HBITMAP m_bitmap = 0;
  HGDIOBJ m_previous = 0;
  void* m_bits = nullptr;
  LONG m_imageWidth = 0;
  LONG m_imageHeight = 0;
  bool m_finished = false;
  bool m_deferCommit = false;
  // The files of a finished export waiting for their commit (see IExportCommit).
  struct Written;
  std::unique_ptr<Written> m_written;
};

#define IMAGE_EXPORTER_ENTRIES()         \
  COM_INTERFACE_ENTRY(IExport)           \
  COM_INTERFACE_ENTRY(IExportImage)      \
  COM_INTERFACE_ENTRY(IWorldFileSettings) \
  COM_INTERFACE_ENTRY(IExportCoordinateSystem) \
  COM_INTERFACE_ENTRY(IExportCommit)

class ExportBMP : public CComObjectRootEx<CComSingleThreadModel>,
                  public CComCoClass<ExportBMP, &CLSID_ExportBMP>,
                  public ImageExporter,
                  public IExportBMP {
 public:
  DECLARE_REGISTRY_RESOURCEID(150)
  BEGIN_COM_MAP(ExportBMP)
    IMAGE_EXPORTER_ENTRIES()
    COM_INTERFACE_ENTRY(IExportBMP)
  END_COM_MAP()
  using ImageExporter::FinalRelease;
  STDMETHOD(get_Bitmap)(OLE_HANDLE* bitmap) override;

 protected:
  HRESULT WriteImage(const std::wstring& path, const ImagePixels& pixels) override;
  const wchar_t* FilterText() const override { return L"BMP (*.bmp)|*.bmp"; }
  // Without a file name the image is only handed out as a bitmap.
  bool ExportsToMemory() const override { return true; }
};

class ExportPNG : public CComObjectRootEx<CComSingleThreadModel>,
                  public CComCoClass<ExportPNG, &CLSID_ExportPNG>,
                  public ImageExporter,
                  public IExportPNG {
 public:
  DECLARE_REGISTRY_RESOURCEID(151)
  BEGIN_COM_MAP(ExportPNG)
    IMAGE_EXPORTER_ENTRIES()
    COM_INTERFACE_ENTRY(IExportPNG)
  END_COM_MAP()
  using ImageExporter::FinalRelease;
  STDMETHOD(get_TransparentColor)(IColor** color) override { return GetColor(color); }
  STDMETHOD(put_TransparentColor)(IColor* color) override { return PutColor(color); }

 protected:
  HRESULT WriteImage(const std::wstring& path, const ImagePixels& pixels) override {
    return WriteImageFile(path, ImageFormat::Png, pixels, m_dpi, m_keyColour);
  }
  const wchar_t* FilterText() const override { return L"PNG (*.png)|*.png"; }
};

class ExportJPEG : public CComObjectRootEx<CComSingleThreadModel>,
                   public CComCoClass<ExportJPEG, &CLSID_ExportJPEG>,
                   public ImageExporter {
 public:
  DECLARE_REGISTRY_RESOURCEID(152)
  BEGIN_COM_MAP(ExportJPEG)
    IMAGE_EXPORTER_ENTRIES()
  END_COM_MAP()
  using ImageExporter::FinalRelease;

 protected:
  HRESULT WriteImage(const std::wstring& path, const ImagePixels& pixels) override {
    return WriteImageFile(path, ImageFormat::Jpeg, pixels, m_dpi, std::nullopt);
  }
  const wchar_t* FilterText() const override { return L"JPEG (*.jpg)|*.jpg;*.jpeg"; }
};

class ExportTIFF : public CComObjectRootEx<CComSingleThreadModel>,
                   public CComCoClass<ExportTIFF, &CLSID_ExportTIFF>,
                   public ImageExporter {
 public:
  DECLARE_REGISTRY_RESOURCEID(153)
  BEGIN_COM_MAP(ExportTIFF)
    IMAGE_EXPORTER_ENTRIES()
  END_COM_MAP()
  using ImageExporter::FinalRelease;

 protected:
  HRESULT WriteImage(const std::wstring& path, const ImagePixels& pixels) override {
    return WriteImageFile(path, ImageFormat::Tiff, pixels, m_dpi, std::nullopt);
  }
  const wchar_t* FilterText() const override { return L"TIFF (*.tif)|*.tif;*.tiff"; }
};

class ExportGIF : public CComObjectRootEx<CComSingleThreadModel>,
                  public CComCoClass<ExportGIF, &CLSID_ExportGIF>,
                  public ImageExporter,
                  public IExportGIF {
 public:
  DECLARE_REGISTRY_RESOURCEID(154)
  BEGIN_COM_MAP(ExportGIF)
    IMAGE_EXPORTER_ENTRIES()
    COM_INTERFACE_ENTRY(IExportGIF)
  END_COM_MAP()
  using ImageExporter::FinalRelease;
  STDMETHOD(get_TransparentColor)(IColor** color) override { return GetColor(color); }
  STDMETHOD(put_TransparentColor)(IColor* color) override { return PutColor(color); }

 protected:
  HRESULT WriteImage(const std::wstring& path, const ImagePixels& pixels) override {
    return WriteImageFile(path, ImageFormat::Gif, pixels, m_dpi, m_keyColour);
  }
  const wchar_t* FilterText() const override { return L"GIF (*.gif)|*.gif"; }
};

}  // namespace hostdisplay
