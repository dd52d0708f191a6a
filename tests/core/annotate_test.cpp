/*
 * Tests the drawing support for chart annotation. It covers writing a Raster as a 24-bit BMP,
 * turning a typed file name into a save path and format, the strokes a figure tool builds from an
 * anchor and a pointer point, and XOR drawing, which a second identical pass undoes. It also
 * checks how pen colours show against the money-green background, and the numbered snapshot files
 * that undo steps through and that clearing deletes. The helpers build rasters in memory, and
 * TempFolder gives each test its own empty folder.
 */
#include "annotate/bitmap.h"
#include "annotate/chart_files.h"
#include "annotate/figures.h"
#include "annotate/snapshot_history.h"
#include "common/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using xhc::FigureTool;
using xhc::Point;
using xhc::Stroke;

namespace {

// Pixels are laid out as gradient builds them: alpha in the top byte, then red, green and blue.
// The pen tests XOR against the low three bytes of this value.
constexpr std::uint32_t kMoneyGreen = 0xFFC0DCC0;

// The pixels are row-major, with index y * w + x. The cast makes the product w * h in size_t
// rather than int.
xhc::Raster filled(int w, int h, std::uint32_t colour)
{
    xhc::Raster r;
    r.width = w;
    r.height = h;
    r.pixels.assign(static_cast<std::size_t>(w) * h, colour);
    return r;
}

// A picture with some structure, so a misplaced row or channel shows.
xhc::Raster gradient(int w, int h)
{
    // Red is x * 7 mod 256, green is y * 13 mod 256, blue is (x + y) mod 256, and alpha is opaque.
    // At (2, 1) that gives red 14, green 13, blue 3, so neighbouring rows and channels differ.
    xhc::Raster r = filled(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            r.pixels[y * w + x] =
                0xFF000000u | (x * 7 % 256) << 16 | (y * 13 % 256) << 8 | ((x + y) % 256);
    return r;
}

class TempFolder {
public:
    TempFolder()
    {
        // The random seed and the test name together keep concurrently running tests apart.
        // remove_all first clears anything an interrupted earlier run left under the same name.
        path_ =
            fs::temp_directory_path() /
            ("xhc_annotate_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // The folder is removed with everything in it, even when an assertion ends the test early.
    ~TempFolder() { fs::remove_all(path_); }
    std::string str() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

} // namespace

TEST(BitmapFile, odd_width_picture_round_trips_through_a_24_bit_file_with_padded_rows)
{
    const xhc::Raster picture = gradient(7, 5);
    const std::string bytes = xhc::encodeBmp(picture.view());
    ASSERT_EQ(bytes.substr(0, 2), "BM");
    // BMP rows are padded to a multiple of 4 bytes, after a 54-byte header.
    const std::size_t row = 24; // 7 * 3 = 21 bytes, padded to 24
    EXPECT_EQ(bytes.size(), 54 + row * 5);
    // Byte 28 of the header holds the bits-per-pixel field.
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24); // bits per pixel
    // Bottom-up: the first stored pixel is the bottom-left one, blue first.
    const std::uint32_t bottomLeft = picture.pixels[4 * 7];
    EXPECT_EQ(static_cast<unsigned char>(bytes[54]), bottomLeft & 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[56]), (bottomLeft >> 16) & 0xFF);
    // The top row comes last, padded as well.
    const std::uint32_t topRight = picture.pixels[6];
    // The top row is the fifth stored row, at offset 54 + 24 * 4. Pixel x 6 starts 18 bytes into
    // it, so its red byte is at +20 and bytes +21 to +23 are padding.
    EXPECT_EQ(static_cast<unsigned char>(bytes[54 + row * 4 + 18]), topRight & 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[54 + row * 4 + 20]), (topRight >> 16) & 0xFF);
}

struct NameCase {
    const char* chosen;
    const char* saved;
    xhc::ChartFileFormat format;
};
class SaveNameTable : public testing::TestWithParam<NameCase> {};
TEST_P(SaveNameTable, a_known_extension_chooses_the_format_and_any_other_name_saves_png)
{
    const xhc::ChartFileName name = xhc::chartFileName(GetParam().chosen);
    EXPECT_EQ(name.path, GetParam().saved);
    EXPECT_EQ(name.format, GetParam().format);
}
using F = xhc::ChartFileFormat;
// Known extensions are matched without regard to case and saved in lower case. Any other
// extension, or a trailing dot, is replaced by .png. A dot in a folder name is not an extension.
// Only the last extension counts, so "a.b.c" becomes "a.b.png".
INSTANTIATE_TEST_SUITE_P(
    Names, SaveNameTable,
    testing::Values(NameCase{"/d/chart.BMP", "/d/chart.bmp", F::Bmp},
                    NameCase{"/d/chart.Bmp", "/d/chart.bmp", F::Bmp},
                    NameCase{"/d/chart", "/d/chart.png", F::Png},
                    NameCase{"/d/chart.PNG", "/d/chart.png", F::Png},
                    NameCase{"/d/chart.svg", "/d/chart.svg", F::Svg},
                    NameCase{"/d/chart.Pdf", "/d/chart.pdf", F::Pdf},
                    NameCase{"/d/chart.", "/d/chart.png", F::Png},
                    NameCase{"/d/chart.jpg", "/d/chart.png", F::Png},
                    NameCase{"/d/v1.2/chart", "/d/v1.2/chart.png", F::Png},
                    NameCase{"/d/a.b.c", "/d/a.b.png", F::Png}, NameCase{"图表", "图表.png", F::Png}));

TEST(Figures, arrow_from_100_100_to_200_100_has_barbs_ending_at_189_105_and_189_94)
{
    // The first stroke is the shaft from the anchor to the pointer. The two barbs both start at
    // the pointer.
    const xhc::Figure f = xhc::makeFigure(FigureTool::Arrow, {100, 100}, {200, 100}, false);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0], (Stroke{Stroke::Line, {100, 100}, {200, 100}}));
    EXPECT_EQ(f[1], (Stroke{Stroke::Line, {200, 100}, {189, 105}}));
    EXPECT_EQ(f[2], (Stroke{Stroke::Line, {200, 100}, {189, 94}}));
}

TEST(Figures, arrow_without_length_is_just_its_point)
{
    const xhc::Figure f = xhc::makeFigure(FigureTool::Arrow, {50, 60}, {50, 60}, false);
    ASSERT_EQ(f.size(), 1u);
    // A zero-length arrow still has one stroke, and that stroke's pixels are the single point.
    EXPECT_EQ(xhc::figurePixels(f, 0, 100, 100), (std::vector<Point>{{50, 60}}));
}

TEST(Figures, ray_runs_through_the_centre_or_ends_there)
{
    const Point c{200, 150};
    // With false, the line runs from the pointer through the centre to its mirror point: 200 - 30
    // = 170 and 150 + 40 = 190. With true, it stops at the centre. A pointer on the centre gives
    // no stroke.
    EXPECT_EQ(xhc::makeFigure(FigureTool::Ray, c, {230, 110}, false),
              (xhc::Figure{{Stroke::Line, {230, 110}, {170, 190}}}));
    EXPECT_EQ(xhc::makeFigure(FigureTool::Ray, c, {230, 110}, true),
              (xhc::Figure{{Stroke::Line, {230, 110}, {200, 150}}}));
    EXPECT_TRUE(xhc::makeFigure(FigureTool::Ray, c, c, false).empty());
}

TEST(Figures, cross_and_star_lines_are_perpendicular_and_the_star_diagonals_are_rounded)
{
    const Point c{100, 100};
    const xhc::Figure cross = xhc::makeFigure(FigureTool::Cross, c, {130, 60}, false);
    ASSERT_EQ(cross.size(), 2u);
    // The pointer offset is (30, -40), and the second line runs along (40, 30), which is
    // perpendicular because 30 * 40 - 40 * 30 = 0. It spans from (100 - 40, 100 - 30) to (100 +
    // 40, 100 + 30).
    EXPECT_EQ(cross[1], (Stroke{Stroke::Line, {60, 70}, {140, 130}}));
    // Pointer straight right of the centre (on an axis): the star still draws all four lines.
    const xhc::Figure star = xhc::makeFigure(FigureTool::Star, c, {110, 100}, false);
    ASSERT_EQ(star.size(), 4u);
    EXPECT_EQ(star[0], (Stroke{Stroke::Line, {110, 100}, {90, 100}}));
    EXPECT_EQ(star[1], (Stroke{Stroke::Line, {100, 90}, {100, 110}}));
    // 10 * cos 45 = 7.07 -> 7; the 45 degree end lies up and right (y points down on screen).
    EXPECT_EQ(star[2], (Stroke{Stroke::Line, {107, 93}, {93, 107}}));
    EXPECT_EQ(star[3], (Stroke{Stroke::Line, {93, 93}, {107, 107}}));
}

TEST(Figures, image_centre_rounds_halves_to_even)
{
    // Each halved size rounds to even: 505 / 2 = 252.5 gives 252, 507 / 2 = 253.5 gives 254, and
    // 443 / 2 = 221.5 gives 222.
    EXPECT_EQ(xhc::imageCentre(505, 445), (Point{252, 222}));
    EXPECT_EQ(xhc::imageCentre(507, 443), (Point{254, 222}));
    EXPECT_EQ(xhc::imageCentre(504, 446), (Point{252, 223}));
}

TEST(Figures, only_codes_11_to_16_are_figure_tools)
{
    // Codes outside 11 to 16 give a result that tests false, and code 14 maps to the ellipse.
    EXPECT_FALSE(xhc::figureToolFromCode(0));
    EXPECT_FALSE(xhc::figureToolFromCode(101));
    EXPECT_FALSE(xhc::figureToolFromCode(17));
    EXPECT_EQ(xhc::figureToolFromCode(14), FigureTool::Ellipse);
}

struct XorCase {
    FigureTool tool;
    Point anchor, pointer;
    int width;
};
class XorTwiceTable : public testing::TestWithParam<XorCase> {};
TEST_P(XorTwiceTable, drawing_a_figure_twice_restores_every_pixel)
{
    const XorCase& c = GetParam();
    xhc::Raster picture = gradient(120, 90);
    const std::vector<std::uint32_t> clean = picture.pixels;
    const xhc::Figure f = xhc::makeFigure(c.tool, c.anchor, c.pointer, false);
    // XOR with the same value is its own inverse, so the second pass must restore the saved
    // pixels. The returned Rect must show that the first pass changed something. The table
    // includes a drag up and to the left, a flat ellipse, a pointer beyond the picture's edge and
    // a star one pixel wide.
    const xhc::Rect changed = xhc::xorFigure(picture.view(), f, 0x3FDCC0, c.width);
    EXPECT_GT(changed.width, 0);
    EXPECT_NE(picture.pixels, clean);
    xhc::xorFigure(picture.view(), f, 0x3FDCC0, c.width);
    EXPECT_EQ(picture.pixels, clean);
}
INSTANTIATE_TEST_SUITE_P(
    Figures, XorTwiceTable,
    testing::Values(XorCase{FigureTool::Ray, {60, 45}, {90, 20}, 0},
                    XorCase{FigureTool::Arrow, {10, 10}, {100, 70}, 2},
                    XorCase{FigureTool::Rectangle, {100, 80}, {20, 5}, 1}, // up and left
                    XorCase{FigureTool::Ellipse, {110, 85}, {15, 30}, 4},
                    XorCase{FigureTool::Ellipse, {10, 40}, {100, 41}, 0}, // flat
                    XorCase{FigureTool::Cross, {60, 45}, {200, -50}, 4},  // beyond the edge
                    XorCase{FigureTool::Star, {60, 45}, {61, 46}, 2}));

TEST(Figures, crossing_strokes_are_drawn_once_so_the_star_centre_shows_the_pen_colour)
{
    xhc::Raster picture = filled(41, 41, kMoneyGreen);
    const xhc::Figure star = xhc::makeFigure(FigureTool::Star, {20, 20}, {30, 10}, false);
    xhc::xorFigure(picture.view(), star, 0x3FDCC0, 0);
    // 0x3FDCC0 XOR 0xC0DCC0 is 0xFF0000. The four star lines cross at the centre, so XORing each
    // stroke separately would toggle that pixel four times and restore the green.
    EXPECT_EQ(picture.pixels[20 * 41 + 20], 0xFFFF0000u); // red, not cancelled out
}

TEST(Figures, rectangle_outline_covers_both_corners_and_leaves_the_inside)
{
    xhc::Raster picture = filled(30, 30, kMoneyGreen);
    xhc::xorFigure(picture.view(), xhc::makeFigure(FigureTool::Rectangle, {20, 25}, {5, 10}, false),
                   0x3FDCC0, 0);
    // The corners span x 5 to 20 and y 10 to 25, which is 16 pixels each way. The top and bottom
    // rows give 2 * 16 pixels, and the side columns without their corners give 2 * 14, so 60
    // pixels turn red and (12, 17) inside keeps the background.
    for (Point p : {Point{5, 10}, Point{20, 25}, Point{5, 25}, Point{12, 10}})
        EXPECT_EQ(picture.pixels[p.y * 30 + p.x], 0xFFFF0000u) << p.x << "," << p.y;
    EXPECT_EQ(picture.pixels[17 * 30 + 12], kMoneyGreen);
    EXPECT_EQ(std::count(picture.pixels.begin(), picture.pixels.end(), 0xFFFF0000u),
              2 * 16 + 2 * 14);
}

struct PenCase {
    std::uint32_t bgr;
    std::uint32_t shown; // 0xRRGGBB
};
class PenColourTable : public testing::TestWithParam<PenCase> {};
TEST_P(PenColourTable, pen_xor_money_green_shows_the_named_colour)
{
    const xhc::Rgb pen = xhc::Rgb::fromBgr(GetParam().bgr);
    // The first case holds only if fromBgr takes red from the low byte: red 0x3F, green 0xDC, blue
    // 0xC0 give 0x3FDCC0, and XOR with the background gives 0xFF0000. The mask drops the alpha
    // byte.
    const std::uint32_t rgb = (std::uint32_t(pen.r) << 16) | (std::uint32_t(pen.g) << 8) | pen.b;
    EXPECT_EQ((rgb ^ kMoneyGreen) & 0xFFFFFF, GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(Colours, PenColourTable,
                         testing::Values(PenCase{0xC0DC3F, 0xFF0000}, PenCase{0xC05C3F, 0xFF8000},
                                         PenCase{0xC0233F, 0xFFFF00}, PenCase{0xC05CC0, 0x008000},
                                         PenCase{0x3FDCC0, 0x0000FF}));

TEST(SnapshotHistory, undo_reaches_back_as_far_as_the_ring_of_twenty_and_clear_deletes_old_files)
{
    TempFolder dir;
    // History is kept in numbered files under the folder for img6. Each advance moves the counter,
    // and stepBack succeeds only while there is an earlier figure to return to.
    xhc::SnapshotHistory h(dir.file("img6"));
    EXPECT_FALSE(h.stepBack()); // nothing drawn: nothing to undo
    for (int i = 0; i < 3; ++i)
        h.advance();
    EXPECT_EQ(h.counter(), 3);
    EXPECT_TRUE(h.stepBack());
    EXPECT_TRUE(h.stepBack());
    EXPECT_TRUE(h.stepBack());
    EXPECT_FALSE(h.stepBack());
    // The twentieth figure comes round to number 0, from where undo goes no further.
    for (int i = 0; i < 20; ++i)
        h.advance();
    EXPECT_EQ(h.counter(), 0);
    EXPECT_FALSE(h.stepBack());

    // Files an earlier version left are deleted, and the count starts again.
    fs::create_directories(h.folder());
    xhc::writeBmpFile(h.fileFor(0), filled(2, 2, 0xFF000001).view());
    xhc::writeBmpFile(h.fileFor(20), filled(2, 2, 0xFF000001).view());
    h.advance();
    h.clear();
    EXPECT_FALSE(h.exists(0));
    EXPECT_FALSE(h.exists(20));
    EXPECT_EQ(h.counter(), 0);
}

TEST(SnapshotHistory, clearing_all_folders_reaches_images_not_opened_in_this_run)
{
    TempFolder dir;
    for (const char* image : {"img4", "img8"}) {
        // The checked paths show the layout: snapshots/<image>/<number>.bmp under the base folder.
        // removeAllSnapshotFiles deletes the numbered bitmaps in every image folder and leaves
        // other files, such as keep.txt, alone.
        xhc::SnapshotHistory h(xhc::snapshotFolder(dir.str(), image));
        fs::create_directories(h.folder());
        xhc::writeBmpFile(h.fileFor(0), filled(2, 2, 0xFF000001).view());
        xhc::writeBmpFile(h.fileFor(1), filled(2, 2, 0xFF000001).view());
    }
    std::ofstream(dir.file("snapshots/img4/keep.txt")) << "x";
    xhc::removeAllSnapshotFiles(dir.str());
    EXPECT_FALSE(fs::exists(dir.file("snapshots/img4/0.bmp")));
    EXPECT_FALSE(fs::exists(dir.file("snapshots/img8/1.bmp")));
    EXPECT_TRUE(fs::exists(dir.file("snapshots/img4/keep.txt")));
}
