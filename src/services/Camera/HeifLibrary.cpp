/*
 * Loads libheif by name and major version, resolves every function pointer HeifLibrary holds, and
 * initialises the library once for the process. A missing library, a missing symbol or a failed
 * heif_init all give no table at all. Callers therefore test get() for null and never meet a
 * half-filled table.
 */
#include "services/Camera/HeifLibrary.h"

#include <QDebug>
#include <QLibrary>

#include <optional>

namespace {

template<typename Function>
bool resolve(QLibrary &library, const char *name, Function &function)
{
    // The untyped symbol address is cast to the member's exact function-pointer type, which
    // decltype of the libheif declaration fixes.
    function = reinterpret_cast<Function>(library.resolve(name));
    if (!function)
        qWarning("HEIF photos cannot be read: libheif has no %s", name);
    return function != nullptr;
}

std::optional<HeifLibrary> load()
{
    // The second argument is the major version the build expects. A library of another major
    // version is not picked up under this name.
    QLibrary library(QStringLiteral("heif"), VARLO_LIBHEIF_MAJOR);
    if (!library.load()) {
        qWarning("HEIF photos cannot be read: %s", qPrintable(library.errorString()));
        return std::nullopt;
    }
    // Because the resolves are chained with &&, the chain stops at the first missing symbol. That
    // gives one warning at most, and the partly filled struct is then dropped.
    HeifLibrary heif;
    const bool resolved = resolve(library, "heif_init", heif.init)
        && resolve(library, "heif_check_filetype", heif.checkFiletype)
        && resolve(library, "heif_have_decoder_for_format", heif.haveDecoderForFormat)
        && resolve(library, "heif_context_alloc", heif.contextAlloc)
        && resolve(library, "heif_context_free", heif.contextFree)
        && resolve(library, "heif_context_read_from_memory_without_copy", heif.contextReadFromMemoryWithoutCopy)
        && resolve(library, "heif_context_get_primary_image_handle", heif.contextGetPrimaryImageHandle)
        && resolve(library, "heif_image_handle_release", heif.imageHandleRelease)
        && resolve(library, "heif_image_handle_get_width", heif.imageHandleGetWidth)
        && resolve(library, "heif_image_handle_get_height", heif.imageHandleGetHeight)
        && resolve(library, "heif_image_handle_has_alpha_channel", heif.imageHandleHasAlphaChannel)
        && resolve(library, "heif_decoding_options_alloc", heif.decodingOptionsAlloc)
        && resolve(library, "heif_decoding_options_free", heif.decodingOptionsFree)
        && resolve(library, "heif_decode_image", heif.decodeImage)
        && resolve(library, "heif_image_release", heif.imageRelease)
        && resolve(library, "heif_image_get_plane_readonly", heif.imageGetPlaneReadonly)
        && resolve(library, "heif_image_get_width", heif.imageGetWidth)
        && resolve(library, "heif_image_get_height", heif.imageGetHeight);
    // Initialisation only happens once every function has been resolved. Its failure, like a
    // missing symbol, makes HEIF unreadable for the rest of the run.
    if (!resolved || heif.init(nullptr).code != heif_error_Ok)
        return std::nullopt;
    // The QLibrary object goes out of scope here, but its destructor does not unload the library,
    // so the copied function pointers remain callable.
    return heif;
}

} // namespace

const HeifLibrary *HeifLibrary::get()
{
    // A function-local static is initialised once even under concurrent first calls. A failed load
    // is remembered and never retried.
    static const std::optional<HeifLibrary> loaded = load();
    return loaded ? &*loaded : nullptr;
}
