#include "services/Camera/HeifImage.h"

#include <libheif/heif.h>

#include <memory>

namespace {

struct ContextFree
{
    void operator()(heif_context *context) const { heif_context_free(context); }
};
struct HandleRelease
{
    void operator()(heif_image_handle *handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease
{
    void operator()(heif_image *image) const { heif_image_release(image); }
};
struct OptionsFree
{
    void operator()(heif_decoding_options *options) const { heif_decoding_options_free(options); }
};

void initialise()
{
    // Once for the process, never undone: decoding may run on any thread until exit.
    static const bool initialised = heif_init(nullptr).code == heif_error_Ok;
    Q_UNUSED(initialised)
}

} // namespace

namespace HeifImage {

bool isHeif(const QByteArray &head)
{
    if (head.size() < 12)
        return false;
    // "Maybe" is a file of the general brand (mif1), as many HEIF files are.
    return heif_check_filetype(reinterpret_cast<const uint8_t *>(head.constData()), int(head.size()))
           != heif_filetype_no;
}

QImage decode(const QByteArray &fileData, qint64 maximumPixels)
{
    initialise();
    const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    if (!context
        || heif_context_read_from_memory_without_copy(context.get(), fileData.constData(), size_t(fileData.size()),
                                                      nullptr).code != heif_error_Ok)
        return {};
    heif_image_handle *primary = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &primary).code != heif_error_Ok)
        return {};
    const std::unique_ptr<heif_image_handle, HandleRelease> handle(primary);
    if (qint64(heif_image_handle_get_width(primary)) * heif_image_handle_get_height(primary) > maximumPixels)
        return {};

    const bool alpha = heif_image_handle_has_alpha_channel(primary);
    const std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
    options->convert_hdr_to_8bit = 1;
    heif_image *decoded = nullptr;
    if (heif_decode_image(primary, &decoded, heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get())
            .code != heif_error_Ok)
        return {};
    const std::unique_ptr<heif_image, ImageRelease> image(decoded);
    int stride = 0;
    const uint8_t *pixels = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif_image_get_height(decoded, heif_channel_interleaved);
    if (!pixels || width <= 0 || height <= 0)
        return {};
    // A view of libheif's pixels, copied by the conversion before they go.
    const QImage view(pixels, width, height, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    return view.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QStringList readableSuffixes()
{
    initialise();
    QStringList suffixes;
    if (heif_have_decoder_for_format(heif_compression_HEVC))
        suffixes << QStringLiteral("heic") << QStringLiteral("heif");
    if (heif_have_decoder_for_format(heif_compression_AV1))
        suffixes << QStringLiteral("avif");
    return suffixes;
}

} // namespace HeifImage
