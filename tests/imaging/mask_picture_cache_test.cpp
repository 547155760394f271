/*
 * Tests MaskPictureCache by writing random BMP pictures into a temporary folder for this process
 * and asking the cache for them by path, with decodes() counting how often a file was actually
 * read. The first test checks three things: repeated requests reuse the decoded picture, a file
 * rewritten under the same name is read again, and a removed file throws PictureError. The second
 * gives the cache a byte limit and checks that the picture asked for longest ago is the one let
 * go.
 */
#include "imaging/mask_picture_cache.h"

#include "imaging/bmp_stream.h"
#include "imaging/picture_error.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace quiltara::imaging {
namespace {

namespace fs = std::filesystem;

class MaskPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the folder name keeps test runs that start at the same time from
        // sharing files.
        m_folder = fs::temp_directory_path() / ("quiltara-masks-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path write(const char* name, int width, std::uint32_t seed)
    {
        // Pictures are 10 rows of 3 bytes per pixel, so a width of 40 gives the 1200 bytes the
        // limit test counts on.
        const Bitmap picture = testing::randomBitmap(width, 10, 3, seed);
        const auto bytes = encodeBmp(picture.view());
        const fs::path path = m_folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path m_folder;
};

TEST_F(MaskPictures, EachFileIsDecodedOnceUntilItChanges)
{
    MaskPictureCache cache;
    const fs::path oval = write("oval.bmp", 20, 1);
    const fs::path star = write("star.bmp", 30, 2);
    for (int zoomChange = 0; zoomChange < 5; ++zoomChange) {
        EXPECT_EQ(cache.picture(oval).width(), 20);
        EXPECT_EQ(cache.picture(star).width(), 30);
    }
    EXPECT_EQ(cache.decodes(), 2);

    // Another picture under the same name is read again.
    write("oval.bmp", 24, 3);
    // The new width of 24 shows the 20-wide picture decoded earlier was not handed back.
    EXPECT_EQ(cache.picture(oval).width(), 24);
    EXPECT_EQ(cache.decodes(), 3);

    fs::remove(star);
    // The star picture was decoded before, yet asking for it once the file is gone still throws.
    EXPECT_THROW(cache.picture(star), PictureError);
}

TEST_F(MaskPictures, OldPicturesAreLetGoBeyondTheLimit)
{
    // Room for about two of these 40 x 10 pictures (1200 bytes each).
    MaskPictureCache cache(2500);
    const fs::path a = write("a.bmp", 40, 1), b = write("b.bmp", 40, 2), c = write("c.bmp", 40, 3);
    cache.picture(a);
    cache.picture(b);
    cache.picture(a); // a is now the most recent
    // The limit holds two pictures, and b was asked for before a's second request, so c pushes b
    // out.
    cache.picture(c); // b goes
    EXPECT_EQ(cache.decodes(), 3);
    cache.picture(a);
    EXPECT_EQ(cache.decodes(), 3);
    cache.picture(b);
    // a was still held at the request above, but b was let go, so this request decodes a fourth
    // time.
    EXPECT_EQ(cache.decodes(), 4);
}

} // namespace
} // namespace quiltara::imaging
