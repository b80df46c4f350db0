// Decoding and drawing skin images: alpha blending of premultiplied pixels, opaque copies, and
// names resolved the Windows way.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/files.h"
#include "platform/win/gdiplus_session.h"
#include "platform/win/handles.h"
#include "skin/win/skin_image.h"
#include "skin/win/skin_image_cache.h"
#include "tests/win/win_test_support.h"

namespace ventrio {
namespace {

// Writes a 2 x 1 PNG into the program folder's test-skins folder; with alpha the pixels are
// white at half opacity and fully transparent red, without alpha opaque blue and green.
void WriteTestPng(const wchar_t* name, bool alpha) {
    ASSERT_TRUE(EnsureGdiplus());
    const std::filesystem::path folder = ExecutableFolder() / L"test-skins";
    std::filesystem::create_directories(folder);
    Gdiplus::Bitmap bitmap(2, 1, alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB);
    bitmap.SetPixel(0, 0, alpha ? Gdiplus::Color(128, 255, 255, 255) : Gdiplus::Color(0, 0, 255));
    bitmap.SetPixel(1, 0, alpha ? Gdiplus::Color(0, 255, 0, 0) : Gdiplus::Color(0, 255, 0));
    UINT count = 0;
    UINT bytes = 0;
    Gdiplus::GetImageEncodersSize(&count, &bytes);
    std::vector<unsigned char> buffer(bytes);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, bytes, encoders);
    for (UINT i = 0; i < count; ++i) {
        if (wcscmp(encoders[i].MimeType, L"image/png") == 0) {
            ASSERT_EQ(bitmap.Save((folder / name).c_str(), &encoders[i].Clsid, nullptr),
                      Gdiplus::Ok);
            return;
        }
    }
    FAIL() << "no PNG encoder";
}

// A 2 x 1 surface filled with one colour, drawn on, and read back.
struct Surface {
    explicit Surface(COLORREF colour) {
        BITMAPINFO info = test::TopDownBitmapInfo(SIZE{2, 1});
        void* bits = nullptr;
        bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        dc.Reset(CreateCompatibleDC(nullptr));
        SelectObject(dc.Get(), bitmap.Get());
        SetPixel(dc.Get(), 0, 0, colour);
        SetPixel(dc.Get(), 1, 0, colour);
    }
    COLORREF At(int x) const { return GetPixel(dc.Get(), x, 0); }

    ScopedBitmap bitmap;
    ScopedMemoryDc dc;
};

TEST(SkinImageWin, AlphaImagesBlendPremultipliedAndOpaqueOnesAreCopied) {
    WriteTestPng(L"Alpha.png", true);
    WriteTestPng(L"Opaque.png", false);
    ASSERT_FALSE(HasFailure());

    const std::optional<SkinImage> alpha = LoadSkinImage("test-skins/Alpha.png");
    ASSERT_TRUE(alpha);
    EXPECT_TRUE(alpha->hasAlpha);
    EXPECT_EQ(alpha->width, 2);
    const std::optional<SkinImage> opaque = LoadSkinImage("test-skins/Opaque.png");
    ASSERT_TRUE(opaque);
    EXPECT_FALSE(opaque->hasAlpha);
    EXPECT_EQ(opaque->pixels[3], 255) << "an image without alpha must count as opaque";

    // Drawn anew from the file, and from the cache (twice, the second time from memory).
    SkinImageCache cache;
    using Draw = std::function<bool(HDC, const char*)>;
    const Draw draws[] = {
        [](HDC dc, const char* name) { return DrawSkinImage(dc, name, 0, 0); },
        [&](HDC dc, const char* name) { return cache.Draw(dc, name, 0, 0); },
        [&](HDC dc, const char* name) { return cache.Draw(dc, name, 0, 0); },
    };
    for (const Draw& draw : draws) {
        Surface onBlack(RGB(0, 0, 0));
        ASSERT_TRUE(draw(onBlack.dc.Get(), "TEST-SKINS\\\\alpha.PNG"));
        EXPECT_EQ(onBlack.At(0), RGB(128, 128, 128));  // 255 at alpha 128 stored as 128
        EXPECT_EQ(onBlack.At(1), RGB(0, 0, 0));        // fully transparent: unchanged

        Surface onGrey(RGB(90, 90, 90));
        ASSERT_TRUE(draw(onGrey.dc.Get(), "\\test-skins/Opaque.png"));
        EXPECT_EQ(onGrey.At(0), RGB(0, 0, 255));
        EXPECT_EQ(onGrey.At(1), RGB(0, 255, 0));

        Surface untouched(RGB(90, 90, 90));
        EXPECT_FALSE(draw(untouched.dc.Get(), "test-skins/Missing.png"));
        EXPECT_FALSE(draw(nullptr, "test-skins/Opaque.png"));
        EXPECT_EQ(untouched.At(0), RGB(90, 90, 90));
    }
    EXPECT_EQ(cache.Decodes(), 2) << "the cache decoded a file it holds again";
    EXPECT_FALSE(MakeBaseBitmap("test-skins/Missing.png"));
}

// A file replaced on disk shows at the next draw; one that has gone draws nothing.
TEST(SkinImageWin, TheCacheFollowsTheFileOnDisk) {
    WriteTestPng(L"Changing.png", false);
    ASSERT_FALSE(HasFailure());
    SkinImageCache cache;
    Surface first(RGB(90, 90, 90));
    ASSERT_TRUE(cache.Draw(first.dc.Get(), "test-skins/Changing.png", 0, 0));
    EXPECT_EQ(first.At(0), RGB(0, 0, 255));

    // The same size and, on a coarse clock, the same time: the time is moved on explicitly.
    const std::filesystem::path file = ExecutableFolder() / L"test-skins" / L"Changing.png";
    WriteTestPng(L"Changing.png", true);
    ASSERT_FALSE(HasFailure());
    {
        ScopedFileHandle handle(CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(handle);
        FILETIME written{};
        ASSERT_TRUE(GetFileTime(handle.Get(), nullptr, nullptr, &written));
        ULARGE_INTEGER later{};
        later.LowPart = written.dwLowDateTime;
        later.HighPart = written.dwHighDateTime;
        later.QuadPart += 20'000'000;  // two seconds
        written.dwLowDateTime = later.LowPart;
        written.dwHighDateTime = later.HighPart;
        ASSERT_TRUE(SetFileTime(handle.Get(), nullptr, nullptr, &written));
    }
    Surface second(RGB(0, 0, 0));
    ASSERT_TRUE(cache.Draw(second.dc.Get(), "test-skins/Changing.png", 0, 0));
    EXPECT_EQ(second.At(0), RGB(128, 128, 128)) << "the replaced file did not show";

    std::filesystem::remove(file);
    Surface gone(RGB(90, 90, 90));
    EXPECT_FALSE(cache.Draw(gone.dc.Get(), "test-skins/Changing.png", 0, 0));
    EXPECT_EQ(gone.At(0), RGB(90, 90, 90));
}

}  // namespace
}  // namespace ventrio
