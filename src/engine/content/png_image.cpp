/*
 * Proves a PNG readable by running it through libpng row by row into one reused buffer, so memory
 * stays at a single row however tall the image is. decode_png opens the file and checks its
 * signature, then decode does the libpng work; both report a failure as text, with an empty string
 * for success. The caller's width and height are written only after the whole file has been read,
 * so a failure leaves them untouched.
 */
#include "engine/content/png_image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace engine {

namespace {

struct ReadState {
    std::string error;
};

// libpng does not allow an error handler to return, so this one jumps back to the setjmp in
// decode. The first message is kept.
void on_error(png_structp png, png_const_charp message) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    if (state->error.empty()) state->error = message;
    png_longjmp(png, 1);
}

// With no handler given, libpng would print its warnings to stderr.
void on_warning(png_structp, png_const_charp) {}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Plain data only between setjmp and the decoding calls: a longjmp skips destructors.
std::string decode(std::FILE* file, int* width, int* height) {
    ReadState state;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, on_error, on_warning);
    if (!png) return "out of memory";
    png_infop info = png_create_info_struct(png);
    png_bytep volatile row = nullptr;  // read again after a longjmp
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return "out of memory";
    }
    // Zero on the direct call, 1 when on_error jumps here. row is still null if the failure came
    // before its allocation, which png_free accepts.
    if (setjmp(png_jmpbuf(png))) {
        png_free(png, row);
        png_destroy_read_struct(&png, &info, nullptr);
        return state.error.empty() ? "cannot be decoded" : state.error;
    }
    png_init_io(png, file);
    // Must come before png_read_info, which applies the limits to the header: an image 8193 wide
    // fails there, before any row is allocated.
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    // Every row of every interlace pass, so a file cut anywhere in its pixels is found.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    row = static_cast<png_bytep>(png_malloc(png, png_get_rowbytes(png, info)));
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, row, nullptr);
    }
    // Reads on to the end chunk, so a file cut just after its last row fails too.
    png_read_end(png, nullptr);
    png_free(png, row);
    png_destroy_read_struct(&png, &info, nullptr);
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return {};
}

}  // namespace

std::string decode_png(const std::string& path, int* width, int* height) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return "cannot open image '" + path + "'";
    unsigned char signature[8] = {};
    if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0)
        return "image '" + path + "' is not a PNG file";
    // decode never tells libpng that signature bytes were consumed, so libpng expects to read them
    // itself.
    std::rewind(file.get());
    const std::string fault = decode(file.get(), width, height);
    if (!fault.empty()) return "image '" + path + "' cannot be decoded: " + fault;
    return {};
}

}  // namespace engine
