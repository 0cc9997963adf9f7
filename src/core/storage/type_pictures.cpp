/*
 * Draws a small icon for each section type in memory, encodes it as JPEG and writes the files a
 * folder lacks. The drawing functions paint onto a shared canvas in layers, later strokes covering
 * earlier ones, and the finished pixels go to libjpeg row by row. Errors inside libjpeg come back
 * by a long jump and end as an empty string, which the writing step skips.
 */
#include "core/storage/type_pictures.h"

#include "core/storage/atomic_file.h"

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace varnimo::storage {

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kWhite{255, 255, 255};

// A square of RGB pixels, filled with the background on construction. All drawing goes through
// set(), so shapes may reach over the edge and are clipped there.
class Canvas {
public:
    explicit Canvas(Rgb background) {
        fill(0, 0, kTypePictureSize - 1, kTypePictureSize - 1, background);
    }

    void set(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= kTypePictureSize || y >= kTypePictureSize)
            return;
        // Rows follow each other from the top, three bytes a pixel: x = 1, y = 1 starts at (1 * 32
        // + 1) * 3 = 99.
        const std::size_t at = (static_cast<std::size_t>(y) * kTypePictureSize + x) * 3;
        m_pixels[at] = c.r;
        m_pixels[at + 1] = c.g;
        m_pixels[at + 2] = c.b;
    }

    // Both corners are included; a range with x1 < x0 or y1 < y0 paints nothing.
    void fill(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                set(x, y, c);
    }

    void frame(int x0, int y0, int x1, int y1, Rgb c) {
        line(x0, y0, x1, y0, c);
        line(x0, y1, x1, y1, c);
        line(x0, y0, x0, y1, c);
        line(x1, y0, x1, y1, c);
    }

    // Bresenham's line, both ends included, in any direction. From (5, 9) to (15, 17) dx is 10, dy
    // is -8 and the error starts at 2; the next pixels are (6, 10), (7, 11) and (8, 11), the last
    // step moving in x only.
    void line(int x0, int y0, int x1, int y1, Rgb c) {
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            set(x0, y0, c);
            if (x0 == x1 && y0 == y1)
                return;
            // Taken once, so that both tests see the error as it was before either step; a
            // diagonal move passes both.
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x0 += sx;
            }
            if (twice <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    }

    const TypePicturePixels& pixels() const { return m_pixels; }

private:
    TypePicturePixels m_pixels{};
};

// A page with a folded corner and lines of text.
void drawDocument(Canvas& c) {
    const Rgb paper{250, 250, 250}, ink{60, 60, 60}, fold{200, 200, 200};
    c.fill(9, 5, 22, 26, paper);
    // The corner square is split along its diagonal: (22, 5) gives 4 > 0 and turns back to
    // background green, while (18, 9) gives 0 > 4, false, and becomes the fold.
    for (int y = 5; y <= 9; ++y)
        for (int x = 18; x <= 22; ++x)
            c.set(x, y, x - 18 > y - 5 ? kGreen : fold);
    c.line(9, 5, 18, 5, ink);
    c.line(18, 5, 22, 9, ink);
    c.line(22, 9, 22, 26, ink);
    c.line(9, 26, 22, 26, ink);
    c.line(9, 5, 9, 26, ink);
    c.line(18, 5, 18, 9, ink);
    c.line(18, 9, 22, 9, ink);
    for (int y : {13, 16, 19, 22})
        c.line(12, y, 19, y, Rgb{110, 110, 110});
}

void drawFolder(Canvas& c) {
    const Rgb tab{230, 170, 40}, body{250, 204, 72}, edge{150, 100, 0};
    c.fill(5, 8, 13, 11, tab);
    c.frame(5, 8, 13, 11, edge);
    // The body starts on the tab's last row, 11, so it must be painted after the tab to cover that
    // row.
    c.fill(5, 11, 26, 25, body);
    c.frame(5, 11, 26, 25, edge);
    c.line(6, 14, 25, 14, Rgb{215, 160, 30});
}

void drawGlobe(Canvas& c) {
    const Rgb sea{40, 110, 210}, rim{20, 50, 130}, grid{235, 245, 255};
    for (int y = 0; y < kTypePictureSize; ++y)
        for (int x = 0; x < kTypePictureSize; ++x) {
            // The centre of 32 pixels lies between 15 and 16, so 15.5 makes the disc symmetrical.
            const double dx = x - 15.5, dy = y - 15.5;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > 10.8)
                continue;
            // Equals 1 on an ellipse 5 wide and 10 high from the centre; the band around 1 gives
            // the curve its thickness. At y = 13, x = 20 yields about 0.87 and is drawn, x = 21
            // about 1.27 and is not.
            const double meridian = (dx / 5) * (dx / 5) + (dy / 10) * (dy / 10);
            const bool onGrid =
                y == 15 || x == 15 || y == 10 || y == 21 || (meridian > 0.82 && meridian < 1.18);
            // The rim is tested first, so grid lines stop at it.
            c.set(x, y, d > 9.8 ? rim : onGrid ? grid : sea);
        }
}

void drawEnvelope(Canvas& c) {
    const Rgb paper{250, 250, 250}, ink{70, 70, 70};
    c.fill(5, 9, 26, 23, paper);
    c.frame(5, 9, 26, 23, ink);
    // The strokes come in mirrored pairs, the x values of each pair adding up to 31.
    c.line(5, 9, 15, 17, ink);
    c.line(26, 9, 16, 17, ink);
    c.line(6, 22, 12, 17, ink);
    c.line(25, 22, 19, 17, ink);
}

// The manager must stay the first member: libjpeg hands back only a pointer to it, and
// onJpegError() casts that to the whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg's error_exit must not return, and its default ends the process; the jump goes back to
// the setjmp in encodeJpeg() instead.
[[noreturn]] void onJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// The buffer libjpeg allocates lives here, so a failure can free it after the jump.
struct JpegOutput {
    // Null makes jpeg_mem_dest() allocate the buffer itself, with malloc, hence the free below.
    unsigned char* data = nullptr;
    unsigned long size = 0;
    ~JpegOutput() { std::free(data); }
};

bool encodeJpeg(const TypePicturePixels& pixels, JpegOutput& output) {
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    // Must be set before the first libjpeg call that can fail. An error lands here with a nonzero
    // value; destroying works even if creation failed, because info starts zeroed.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &output.data, &output.size);
    info.image_width = kTypePictureSize;
    info.image_height = kTypePictureSize;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Reads in_color_space to choose its defaults, so the input fields come before it and the
    // quality after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg wants a non-const row but only reads it. Row 2 starts at byte 2 * 32 * 3 = 192;
        // writing a row advances next_scanline, which ends the loop.
        JSAMPROW row =
            const_cast<JSAMPROW>(pixels.data() + info.next_scanline * kTypePictureSize * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// The types that get a file; Undetermined is left out, though typePictureRgb() accepts it and
// returns a framed green square.
constexpr model::SectionType kPictureTypes[] = {
    model::SectionType::Files, model::SectionType::Folder, model::SectionType::Websites,
    model::SectionType::Email};

} // namespace

TypePicturePixels typePictureRgb(model::SectionType type) {
    Canvas canvas(kGreen);
    switch (type) {
    case model::SectionType::Files:
        drawDocument(canvas);
        break;
    case model::SectionType::Folder:
        drawFolder(canvas);
        break;
    case model::SectionType::Websites:
        drawGlobe(canvas);
        break;
    case model::SectionType::Email:
        drawEnvelope(canvas);
        break;
    case model::SectionType::Undetermined:
        break;
    }
    // Drawn last so that no icon can cover the frame.
    canvas.frame(0, 0, kTypePictureSize - 1, kTypePictureSize - 1, kWhite);
    return canvas.pixels();
}

std::string typePictureJpeg(model::SectionType type) {
    JpegOutput output;
    if (!encodeJpeg(typePictureRgb(type), output) || output.data == nullptr)
        return {};
    return std::string(reinterpret_cast<const char*>(output.data), output.size);
}

std::string typePictureFileName(model::SectionType type) {
    return std::string(typeLiteral(type)) + ".jpg";
}

std::vector<std::string> typePictureFileNames() {
    std::vector<std::string> names;
    for (model::SectionType type : kPictureTypes)
        names.push_back(typePictureFileName(type));
    return names;
}

int writeMissingTypePictures(const std::filesystem::path& folder) {
    int written = 0;
    for (model::SectionType type : kPictureTypes) {
        const auto path = folder / typePictureFileName(type);
        std::error_code error;
        // If the check itself fails, the picture is skipped rather than taken as missing.
        if (std::filesystem::exists(path, error) || error)
            continue;
        const std::string jpeg = typePictureJpeg(type);
        // A value returned by writeFileAtomically() means failure, so only an empty result is
        // counted.
        if (!jpeg.empty() && !storage::writeFileAtomically(path, jpeg))
            ++written;
    }
    return written;
}

} // namespace varnimo::storage
