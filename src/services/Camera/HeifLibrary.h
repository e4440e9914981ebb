#pragma once

#include <libheif/heif.h>

// The libheif functions the app decodes with. libheif and the codecs it
// brings are many megabytes of libraries, so they are loaded at the first
// photo, not at every launch.
struct HeifLibrary
{
    decltype(&heif_init) init = nullptr;
    decltype(&heif_check_filetype) checkFiletype = nullptr;
    decltype(&heif_have_decoder_for_format) haveDecoderForFormat = nullptr;
    decltype(&heif_context_alloc) contextAlloc = nullptr;
    decltype(&heif_context_free) contextFree = nullptr;
    decltype(&heif_context_read_from_memory_without_copy) contextReadFromMemoryWithoutCopy = nullptr;
    decltype(&heif_context_get_primary_image_handle) contextGetPrimaryImageHandle = nullptr;
    decltype(&heif_image_handle_release) imageHandleRelease = nullptr;
    decltype(&heif_image_handle_get_width) imageHandleGetWidth = nullptr;
    decltype(&heif_image_handle_get_height) imageHandleGetHeight = nullptr;
    decltype(&heif_image_handle_has_alpha_channel) imageHandleHasAlphaChannel = nullptr;
    decltype(&heif_decoding_options_alloc) decodingOptionsAlloc = nullptr;
    decltype(&heif_decoding_options_free) decodingOptionsFree = nullptr;
    decltype(&heif_decode_image) decodeImage = nullptr;
    decltype(&heif_image_release) imageRelease = nullptr;
    decltype(&heif_image_get_plane_readonly) imageGetPlaneReadonly = nullptr;
    decltype(&heif_image_get_width) imageGetWidth = nullptr;
    decltype(&heif_image_get_height) imageGetHeight = nullptr;

    // Loaded and initialised once for the process, never unloaded: decoding
    // may run on any thread until exit. Null when the library or one of its
    // functions is missing, and then no HEIF file is readable.
    static const HeifLibrary *get();
};
