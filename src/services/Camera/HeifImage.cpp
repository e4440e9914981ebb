/*
 * Recognises and decodes HEIF data through the libheif functions that HeifLibrary loads at run
 * time, and every entry point returns a null or empty result when that library is absent. isHeif
 * looks at the ISO box header itself before it asks libheif anything. decode keeps each libheif
 * object in a unique_ptr whose deleter releases it through the same HeifLibrary table, so every
 * early return frees what was made so far. readableSuffixes reports only the codings the loaded
 * decoders handle. prepareInBackground just runs HeifLibrary::get once, so later callers find the
 * library ready.
 */
#include "services/Camera/HeifImage.h"

#include "services/Camera/HeifLibrary.h"

#include <QThreadPool>

#include <memory>

namespace {

// Each frees through the library that made the object.
struct ContextFree
{
    // Each deleter carries the table pointer because the release functions are resolved at run
    // time. get() hands out a function-local static, so the pointer stays valid until exit.
    const HeifLibrary *heif;
    void operator()(heif_context *context) const { heif->contextFree(context); }
};
struct HandleRelease
{
    const HeifLibrary *heif;
    void operator()(heif_image_handle *handle) const { heif->imageHandleRelease(handle); }
};
struct ImageRelease
{
    const HeifLibrary *heif;
    void operator()(heif_image *image) const { heif->imageRelease(image); }
};
struct OptionsFree
{
    const HeifLibrary *heif;
    void operator()(heif_decoding_options *options) const { heif->decodingOptionsFree(options); }
};

} // namespace

namespace HeifImage {

bool isHeif(const QByteArray &head)
{
    // Twelve bytes hold the box size (4), the box type (4) and the major brand (4). The library's
    // file-type check needs the brand.
    if (head.size() < 12)
        return false;
    // Every HEIF file is an ISO media file: its first box is "ftyp". Anything
    // else is told apart without loading the library.
    if (head.mid(4, 4) != "ftyp")
        return false;
    // The library is loaded here at the earliest, so data that fails the ftyp test never loads it.
    const HeifLibrary *heif = HeifLibrary::get();
    // "Maybe" is a file of the general brand (mif1), as many HEIF files are.
    return heif
        && heif->checkFiletype(reinterpret_cast<const uint8_t *>(head.constData()), int(head.size()))
               != heif_filetype_no;
}

QImage decode(const QByteArray &fileData, qint64 maximumPixels)
{
    const HeifLibrary *heif = HeifLibrary::get();
    if (!heif)
        return {};
    // libheif reads fileData in place without copying it, so fileData must outlive the context. It
    // does, because the context is freed before this function returns.
    const std::unique_ptr<heif_context, ContextFree> context(heif->contextAlloc(), ContextFree{heif});
    if (!context
        || heif->contextReadFromMemoryWithoutCopy(context.get(), fileData.constData(), size_t(fileData.size()),
                                                  nullptr).code != heif_error_Ok)
        return {};
    heif_image_handle *primary = nullptr;
    if (heif->contextGetPrimaryImageHandle(context.get(), &primary).code != heif_error_Ok)
        return {};
    const std::unique_ptr<heif_image_handle, HandleRelease> handle(primary, HandleRelease{heif});
    // The product is taken in qint64 so that large sides cannot overflow int. For example, with
    // maximumPixels at 100,000,000, a 12000×9000 image (108,000,000 pixels) is refused before
    // anything is decoded.
    if (qint64(heif->imageHandleGetWidth(primary)) * heif->imageHandleGetHeight(primary) > maximumPixels)
        return {};

    const bool alpha = heif->imageHandleHasAlphaChannel(primary);
    const std::unique_ptr<heif_decoding_options, OptionsFree> options(heif->decodingOptionsAlloc(), OptionsFree{heif});
    // Deeper-than-8-bit images come out at one byte per channel, which is what the RGB888 and
    // RGBA8888 views below expect.
    options->convert_hdr_to_8bit = 1;
    heif_image *decoded = nullptr;
    if (heif->decodeImage(primary, &decoded, heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get())
            .code != heif_error_Ok)
        return {};
    const std::unique_ptr<heif_image, ImageRelease> image(decoded, ImageRelease{heif});
    int stride = 0;
    const uint8_t *pixels = heif->imageGetPlaneReadonly(decoded, heif_channel_interleaved, &stride);
    const int width = heif->imageGetWidth(decoded, heif_channel_interleaved);
    const int height = heif->imageGetHeight(decoded, heif_channel_interleaved);
    if (!pixels || width <= 0 || height <= 0)
        return {};
    // A view of libheif's pixels, copied by the conversion before they go.
    const QImage view(pixels, width, height, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    // The conversion allocates new pixels, so the returned image no longer points into the plane
    // that `image` releases on return. Alpha images become ARGB32 and opaque ones become RGB32.
    return view.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QStringList readableSuffixes()
{
    const HeifLibrary *heif = HeifLibrary::get();
    QStringList suffixes;
    // An HEVC decoder adds "heic" and "heif", and an AV1 decoder adds "avif". With neither
    // decoder, or with no library, the list is empty.
    if (heif && heif->haveDecoderForFormat(heif_compression_HEVC))
        suffixes << QStringLiteral("heic") << QStringLiteral("heif");
    if (heif && heif->haveDecoderForFormat(heif_compression_AV1))
        suffixes << QStringLiteral("avif");
    return suffixes;
}

void prepareInBackground()
{
    // The returned pointer is discarded, because only the static initialisation inside get
    // matters. A get on another thread meanwhile waits for that initialisation instead of loading
    // the library a second time.
    QThreadPool::globalInstance()->start([] { HeifLibrary::get(); });
}

} // namespace HeifImage
