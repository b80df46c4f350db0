// Skin images decoded and premultiplied once, kept for every later paint. Each draw looks at the
// file's size and last-write time, so a skin file replaced on disk shows at the next paint and a
// file that has gone draws nothing, as if it were decoded anew every time.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/win/handles.h"
#include "skin/win/skin_image.h"

namespace ventrio {

// Decoding at every draw is how the images were always drawn; it stays for comparisons.
enum class SkinCaching { Keep, DecodeEveryDraw };

class SkinImageCache {
  public:
    explicit SkinImageCache(SkinCaching caching = SkinCaching::Keep) : m_caching(caching) {}
    SkinImageCache(const SkinImageCache&) = delete;
    SkinImageCache& operator=(const SkinImageCache&) = delete;

    // DrawSkinImage from the cache: the image at its natural size with its top-left corner at
    // (x, y), blended per pixel when it has alpha, copied otherwise. False, with nothing drawn,
    // when there is no target or the file cannot be decoded.
    bool Draw(HDC target, std::string_view name, int x, int y);

    void SetCaching(SkinCaching caching) { m_caching = caching; }
    // How many files the cache decoded so far (a replaced file counts again).
    int Decodes() const { return m_decodes; }

  private:
    struct FileVersion {
        uint64_t size = 0;
        uint64_t writeTime = 0;
        bool operator==(const FileVersion&) const = default;
    };
    struct Entry {
        FileVersion version;
        SkinImage image;      // premultiplied
        KeptBitmapDc source;  // the image stays selected in it: it is drawn at every paint
    };

    const std::filesystem::path& Resolve(std::string_view name);
    Entry* Find(const std::filesystem::path& path);

    SkinCaching m_caching;
    std::unordered_map<std::string, std::filesystem::path> m_paths;  // name as written -> file
    std::unordered_map<std::wstring, Entry> m_entries;               // file -> image
    int m_decodes = 0;
};

}  // namespace ventrio
